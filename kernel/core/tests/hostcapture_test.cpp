// Capture of a session as a host program starts it: the kernel messages
// 2079 to 2084 and 2050 through CustomMessage, host data from a peer on
// 127.0.0.1 through the fake comms modules, and the files the capture
// writes read back from the temporary home (zlib inflating the compressed
// ones). Also the version report of messages 2051 and 2052.
#include <sys/utsname.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "api/capturefile.h"
#include "api/events.h"
#include "api/kernelcallbacks.h"
#include "api/kernelmessages.h"
#include "capturereader.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "testing/otheruser.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using kernel::test::DataPathTest;
using kernel::test::EventRecorder;
using kernel::test::PumpUntil;
using ql::testing::CaptureFile;
using ql::testing::CaptureRecord;
namespace cf = ql::capture;

// The pointer is good only while the string lives. A literal passed here makes a temporary that
// lasts to the end of the full expression, enough for a call that uses the bytes at once but not
// for keeping the pointer.
const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Copies the bytes because fields in a record may lie at odd offsets, such as 1 and 5 in a packet
// record. There is no range check, so the caller first makes sure that the data is long enough.
template <typename T>
T Read(const std::string& data, size_t offset) {
  T value{};
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return value;
}

// Adds the capture messages to the data path fixture. The helpers send a record through
// CustomMessage on the current session and the tests then read the files back from the temporary
// home. They are public because TraceLineCaptured, a free function, uses them too.
class HostCapture : public DataPathTest {
 public:
  std::string PathInHome(const std::string& name) const { return Home().Path(name); }
  // The kernel also writes into some records, those for the state and the version report, although
  // the pointer is const here. The object passed must therefore be a modifiable one.
  int64_t Send(uint32_t id, const void* record) {
    return api.CustomMessage(session, id, 0, reinterpret_cast<uint64_t>(record));
  }
  // Message 2081 for a file of the home.
  int64_t StartFile(const std::string& name, uint32_t flags) { return StartPath(Home().WidePath(name), flags); }
  int64_t StartPath(const std::u16string& path, uint32_t flags) {
    // A record made this way already carries the size the kernel checks, so only the other fields
    // are set. It borrows the path's characters, which live until the call returns.
    CaptureStartRecord record;
    record.flags = flags;
    record.fileName = path.c_str();
    return Send(kKernelMsgCaptureStart, &record);
  }
  int64_t Stop() { return api.CustomMessage(session, kKernelMsgCaptureStop, 0, 0); }
  CaptureStateRecord State() {
    // A new record for each query, because the kernel clears the size word of the one it fills and
    // would refuse it a second time. The fileName in the returned copy is a pointer the kernel
    // filled in, not a copy of the name.
    CaptureStateRecord record;
    EXPECT_EQ(Send(kKernelMsgCaptureState, &record), TE_OK);
    return record;
  }
  std::string FileBytes(const std::string& name) const { return ql::testing::ReadBytes(Home().Path(name)); }
  // Waits until the file holds the text (files that are not compressed are
  // written at once).
  bool FileHolds(const std::string& name, const std::string& text) {
    return PumpUntil([&] { return FileBytes(name).find(text) != std::string::npos; });
  }
  // The version report of message 2051.
  std::u16string VersionReport() {
    char16_t buffer[2000] = {};
    VersionReportRecord record;
    record.buffer = buffer;
    record.capacity = std::size(buffer);
    EXPECT_EQ(Send(kKernelMsgVersionReport, &record), TE_OK);
    // The return type makes a string of the text up to its NUL, so nothing refers to the local
    // array after the return.
    return buffer;
  }
  // Waits until the emulation has been offered host data (a few bytes the
  // peer sent at once arrive in one block), as text or as a packet; the
  // packet's status when it was one.
  bool HostDataOffered(int32_t* packetStatus = nullptr) {
    return PumpUntil([&] {
      int32_t status = 0;
      // Asks for at most one status, and a count other than zero means that a packet was offered.
      // When the data came as text, packetStatus is not written, so a caller sees the value it put
      // there.
      if (EmulationHook<uint32_t (*)(int32_t*, uint32_t)>("FakeEmulTakePacketStatuses")(&status, 1) != 0) {
        if (packetStatus) *packetStatus = status;
        return true;
      }
      return EmulationHook<uint32_t (*)()>("FakeEmulTakeOffers")() != 0;
    });
  }
  // Waits until a row of the screen reads the text.
  bool ScreenShows(const std::u16string& text) {
    return PumpUntil([&] {
      for (int32_t row = 0; row < 25; ++row)
        if (Row(row) == text) return true;
      return false;
    });
  }
  void WriteModuleRecord(int32_t type, const std::string& data) {
    // Succeeds whether or not a capture is running. As this is an ASSERT in a helper, callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE to stop their own test.
    ASSERT_EQ(Bind<ExpWriteLogInfoFn>("ExpWriteLogInfo")(context, type, data.data(), static_cast<uint32_t>(data.size())),
              TE_OK);
  }
};

// ---- starting ------------------------------------------------------------------------

// The older request's fields make the flags; the newer passes them as they
// are; the narrow forms take narrow names; a wrong size changes nothing.
TEST_F(HostCapture, RequestsMakeTheFlagsTheyStand) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  // One request and the state expected after it. The append and mode fields are used by the older
  // messages only; flags is what the state record must show, for a refused start as well.
  struct Case {
    const char* name;
    uint32_t message;
    uint8_t append;
    uint32_t mode;
    uint32_t target;  // flags for 2081 and 2082
    int32_t size;
    int64_t result;
    uint32_t flags;
  };
  // In the first row append gives 0x200 and mode 1 gives 0x10, together 0x210. Mode 6 gives 0x100,
  // mode 0 gives 0x20 and mode 3 no bits; target 1 adds 0x01 and target 7 adds nothing. The order
  // matters: the refused rows at the end expect the 0x20 left by the last start that succeeded.
  const Case cases[] = {
      {"text file, appended", kKernelMsgCaptureRequest, 1, 1, 2, 24, TE_OK, 0x210},
      {"compressed diagnostic", kKernelMsgCaptureRequest, 0, 6, 0, 24, TE_OK, 0x100},
      {"raw data", kKernelMsgCaptureRequestNarrow, 0, 0, 0, 24, TE_OK, 0x20},
      {"diagnostic, mode 3", kKernelMsgCaptureRequestNarrow, 0, 3, 7, 24, TE_OK, 0x00},
      {"clipboard", kKernelMsgCaptureRequest, 0, 1, 1, 24, TE_OK, 0x11},
      {"flags as given", kKernelMsgCaptureStart, 0, 0, 0x110, 24, TE_OK, 0x110},
      {"narrow flags as given", kKernelMsgCaptureStartNarrow, 0, 0, 0x20, 24, TE_OK, 0x20},
      {"no such target", kKernelMsgCaptureStart, 0, 0, 0x02, 24, TE_INVALID_PARAM, 0x20},
      {"older, short record", kKernelMsgCaptureRequest, 0, 0, 0, 23, TE_PARAM_SIZE_ERROR, 0x20},
      {"older narrow, long record", kKernelMsgCaptureRequestNarrow, 0, 0, 0, 32, TE_PARAM_SIZE_ERROR, 0x20},
      {"newer, short record", kKernelMsgCaptureStart, 0, 0, 0, 0, TE_PARAM_SIZE_ERROR, 0x20},
      {"newer narrow, short record", kKernelMsgCaptureStartNarrow, 0, 0, 0, 8, TE_PARAM_SIZE_ERROR, 0x20},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file name for each case, so that a file made by an earlier case cannot satisfy or spoil
    // the check for existence.
    const std::string file = "request" + std::to_string(index++);
    const std::u16string wide = Home().WidePath(file);
    const std::string narrow = Home().Path(file);
    const bool narrowName = c.message == kKernelMsgCaptureRequestNarrow || c.message == kKernelMsgCaptureStartNarrow;
    // The record holds an untyped pointer, so the message number alone tells the kernel whether
    // the name is narrow or wide. A name of the wrong width would be misread, not rejected by the
    // compiler.
    const void* name = narrowName ? static_cast<const void*>(narrow.c_str()) : static_cast<const void*>(wide.c_str());
    int64_t result = 0;
    if (c.message == kKernelMsgCaptureRequest || c.message == kKernelMsgCaptureRequestNarrow) {
      CaptureRequestRecord record;
      record.size = c.size;
      record.append = c.append;
      record.mode = c.mode;
      record.target = c.target;
      record.fileName = name;
      result = Send(c.message, &record);
    } else {
      CaptureStartRecord record;
      record.size = c.size;
      record.flags = c.target;
      record.fileName = name;
      result = Send(c.message, &record);
    }
    EXPECT_EQ(result, c.result);
    const CaptureStateRecord state = State();
    EXPECT_EQ(state.flags, c.flags) << "a refused start leaves the last start's flags";
    EXPECT_EQ(state.capturing, c.result == TE_OK ? 1 : 0);
    // A clipboard capture is accepted with a file name but must not create that file, so success
    // alone is not enough to expect one.
    const bool toFile = c.result == TE_OK && (c.flags & kCaptureTargetMask) == kCaptureTargetFile;
    EXPECT_EQ(std::filesystem::exists(narrow), toFile);
    if (toFile) {
      EXPECT_EQ(std::u16string(static_cast<const char16_t*>(state.fileName)), wide);
      // A new capture file may be read and written by its owner and by nobody else.
      EXPECT_EQ(std::filesystem::status(narrow).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    if (c.result == TE_OK) {
      // The capture must end here or the next case would be refused as already capturing. For the
      // clipboard Stop reports a failure, yet the capture has ended: the case that follows it
      // starts normally.
      const int64_t stopped = Stop();
      EXPECT_EQ(stopped, (c.flags & kCaptureTargetMask) == kCaptureTargetClipboard ? TE_CLIPBOARD_OPEN_FAILED : TE_OK);
    }
  }
}

// A second start is refused and the first capture goes on untouched.
TEST_F(HostCapture, ASecondStartIsRefusedAndTheFirstGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(StartFile("first", kCaptureFormatRaw), TE_OK);
  EXPECT_EQ(StartFile("second", kCaptureFormatText | kCaptureAppend), TE_ALREADY_CAPTURING);
  // The error names the file of the refused request, while the state below still names the file
  // being written.
  EXPECT_EQ(LastError(session), std::make_pair(TE_ALREADY_CAPTURING, Home().WidePath("second")));
  EXPECT_FALSE(std::filesystem::exists(Home().Path("second")));
  const CaptureStateRecord state = State();
  EXPECT_EQ(state.flags, kCaptureFormatRaw);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(state.fileName)), Home().WidePath("first"));
  ASSERT_TRUE(host.Send("still\r\n"));
  EXPECT_TRUE(FileHolds("first", "still\r\n"));
  EXPECT_EQ(Stop(), TE_OK);
  // Stopping with no capture running is not an error.
  EXPECT_EQ(Stop(), TE_OK) << "nothing runs any more";
}

TEST_F(HostCapture, AFileThatCannotBeOpenedIsReported) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  // The directory does not exist and the start does not create it. The error keeps the full path
  // that was asked for.
  EXPECT_EQ(StartFile("missing/capture", kCaptureFormatRaw), TE_FILE_OPEN_FAILED);
  EXPECT_EQ(LastError(session), std::make_pair(TE_FILE_OPEN_FAILED, Home().WidePath("missing/capture")));
  EXPECT_EQ(State().capturing, 0);
}

// A capture file name that another user made a link in a directory anyone
// may write is refused, in every format, and the file the link leads to
// keeps what it held.
TEST_F(HostCapture, NoCaptureIsWrittenThroughAnotherUsersLink) {
  ql::testing::OtherUser other;
  // Checked before a session is started, since planting the link needs rights that an ordinary
  // test run does not have.
  if (!other.Available()) GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  const std::string victim = Home().WriteFile("victim", "kept");
  ASSERT_TRUE(other.PlantLink("capture", victim));
  ASSERT_NO_FATAL_FAILURE(StartSession());
  const std::u16string planted = ql::Utf8ToUtf16(other.Path("capture"));
  for (const uint32_t flags : {kCaptureFormatDiagnostic, kCaptureFormatDiagnostic | kCaptureCompress,
                               kCaptureFormatText, kCaptureFormatRaw | kCaptureAppend}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(StartPath(planted, flags), TE_FILE_OPEN_FAILED);
    EXPECT_EQ(LastError(session), std::make_pair(TE_FILE_OPEN_FAILED, planted));
    EXPECT_EQ(State().capturing, 0);
    // Checked after each format, because merely opening the target for a new file would empty it,
    // even if no capture data followed.
    EXPECT_EQ(FileBytes("victim"), "kept");
  }
}

// The state record: the size word cleared (so the same record is refused
// next time), the flags, the running flag, the name; bytes 9 to 15 kept.
TEST_F(HostCapture, TheStateRecordsClearTheirSizeWord) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_EQ(StartFile("state", kCaptureFormatRaw | kCaptureAppend), TE_OK);
  for (const uint32_t message : {kKernelMsgCaptureState, kKernelMsgCaptureStateNarrow}) {
    CaptureStateRecord record;
    // Marks the unused bytes so that a write to them would show. The first and the last of the
    // seven are checked below.
    std::memset(record.reserved1, 0xAA, sizeof(record.reserved1));
    ASSERT_EQ(Send(message, &record), TE_OK);
    EXPECT_EQ(record.size, 0);
    EXPECT_EQ(record.flags, kCaptureFormatRaw | kCaptureAppend);
    EXPECT_EQ(record.capturing, 1);
    EXPECT_EQ(record.reserved1[0], 0xAA);
    EXPECT_EQ(record.reserved1[6], 0xAA);
    if (message == kKernelMsgCaptureStateNarrow) {
      EXPECT_EQ(std::string(static_cast<const char*>(record.fileName)), Home().Path("state"));
    } else {
      EXPECT_EQ(std::u16string(static_cast<const char16_t*>(record.fileName)), Home().WidePath("state"));
    }
    const CaptureStateRecord before = record;
    // The same record goes in again with the size word the kernel has just cleared, and is
    // refused. The comparison with the copy shows that the size is checked before any field is
    // written.
    EXPECT_EQ(Send(message, &record), TE_PARAM_SIZE_ERROR);
    EXPECT_EQ(std::memcmp(&before, &record, sizeof(record)), 0) << "a refused record is left as it was";
  }
  ASSERT_EQ(Stop(), TE_OK);
  // After the stop the flags still describe the last capture, while the running flag and the name
  // are reset. A caller must go by capturing, not by the flags, to know whether one is active.
  const CaptureStateRecord ended = State();
  EXPECT_EQ(ended.capturing, 0);
  EXPECT_EQ(ended.flags, kCaptureFormatRaw | kCaptureAppend);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(ended.fileName)), u"") << "emptied when the file capture ends";
}

// ---- host data -------------------------------------------------------------------------

struct DataCase {
  const char* name;
  const char* comms;
  const char* emulation;
  uint32_t flags;
  std::string existing;  // the file's bytes before the start; none when empty
  std::function<void(const std::string& file, const std::string& received, const std::string& sent,
                     int32_t packetStatus)>
      check;
};

// Two bytes from the host and two sent to it, in each format: diagnostic
// records in stream and packet mode, raw and text files (without sent data,
// appended or not, compression ignored), and a diagnostic file made anew.
TEST_F(HostCapture, HostDataInEachFormat) {
  const auto diagnosticStream = [](const std::string& file, const std::string& received, const std::string& sent, int32_t) {
    // The parser wants records, so the header is cut off first. A file shorter than the header
    // would make substr throw instead of failing an expectation.
    const CaptureFile capture = ql::testing::ParseRecords(file.substr(sizeof(cf::FileHeader)));
    ASSERT_EQ(capture.error, "");
    EXPECT_EQ(Read<uint16_t>(file, 0), cf::kMagic) << "the file starts anew with the header";
    const std::vector<CaptureRecord> in = capture.OfType(cf::kReceived);
    // One record, because the two bytes the peer sends at once arrive in a single block. For sent
    // data the records are joined, so their number does not matter.
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].data, received);
    EXPECT_EQ(capture.Joined(cf::kSent), sent);
    EXPECT_TRUE(capture.OfType(cf::kReceivedPacket).empty());
  };
  const auto text = [](const std::string& prefix) {
    // The prefix is captured by value, since the returned lambda is stored in the table and
    // outlives this call.
    return [prefix](const std::string& file, const std::string&, const std::string&, int32_t) {
      EXPECT_EQ(file, prefix + "a\tb\r\n") << "ESC, DEL and bytes from 0x80 left out; the sent data never";
    };
  };
  // Nine bytes, of which five survive: a, TAB, b, CR and LF. A hex escape takes in as many hex
  // digits as follow it, so writing the b directly after \xfe would change that byte.
  const std::string textBytes = "a\x1b\x7f\x80\xfe\tb\r\n";
  const DataCase cases[] = {
      {"diagnostic, stream comms", "fakestreamcomms", "fakeemul", 0, "", diagnosticStream},
      {"diagnostic made anew despite 0x200", "fakestreamcomms", "fakeemul", kCaptureAppend, "old bytes", diagnosticStream},
      {"diagnostic, packet comms", "fakecomms", "fakepacketemul", 0, "",
       [](const std::string& file, const std::string& received, const std::string& sent, int32_t status) {
         const CaptureFile capture = ql::testing::ParseRecords(file.substr(sizeof(cf::FileHeader)));
         const std::vector<CaptureRecord> in = capture.OfType(cf::kReceivedPacket);
         ASSERT_EQ(in.size(), 1u);
         // The prefix is 9 bytes: one letter, four of ticks, two of status and two of length. With
         // the two bytes of data that makes 11. The size is asserted first because the reads below
         // do not check it.
         ASSERT_EQ(in[0].data.size(), 11u);
         EXPECT_EQ(in[0].data[0], 'R');
         EXPECT_EQ(Read<uint32_t>(in[0].data, 1), in[0].ticks);
         // The file keeps 16 bits of the status, so the value the emulation returned is cut to the
         // same width before comparing.
         EXPECT_EQ(Read<uint16_t>(in[0].data, 5), static_cast<uint16_t>(status)) << "the packet status";
         EXPECT_EQ(Read<uint16_t>(in[0].data, 7), 2u);
         EXPECT_EQ(in[0].data.substr(9), received);
         const std::vector<CaptureRecord> out = capture.OfType(cf::kSentPacket);
         ASSERT_EQ(out.size(), 1u);
         EXPECT_EQ(out[0].data[0], 'T');
         EXPECT_EQ(Read<uint16_t>(out[0].data, 5), 2u) << "the value of sent data";
         EXPECT_EQ(out[0].data.substr(9), sent);
         EXPECT_TRUE(capture.OfType(cf::kReceived).empty());
       }},
      {"text", "fakecomms", "fakeemul", kCaptureFormatText, "", text("")},
      {"text, appended", "fakecomms", "fakeemul", kCaptureFormatText | kCaptureAppend, "old\n", text("old\n")},
      {"text, never compressed", "fakecomms", "fakeemul", kCaptureFormatText | kCaptureCompress, "", text("")},
      {"raw", "fakecomms", "fakeemul", kCaptureFormatRaw, "old",
       [](const std::string& file, const std::string& received, const std::string&, int32_t) {
         EXPECT_EQ(file, received);
       }},
      {"raw, appended", "fakecomms", "fakeemul", kCaptureFormatRaw | kCaptureAppend, "old",
       [](const std::string& file, const std::string& received, const std::string&, int32_t) {
         EXPECT_EQ(file, "old" + received);
       }},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The peer of the previous case is closed before the next session is started and connected.
    host.Close();
    ASSERT_NO_FATAL_FAILURE(StartSession("", c.emulation, "", c.comms));
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Communications module and flags together make the name unique among the cases. Two rows that
    // agree in both would write to the same file, and the later one would find the earlier one's
    // bytes.
    const std::string file = std::string("data-") + c.comms + std::to_string(c.flags);
    if (!c.existing.empty()) Home().WriteFile(file, c.existing);
    const bool textFormat = (c.flags & kCaptureFormatMask) == kCaptureFormatText;
    const std::string received = textFormat ? textBytes : "AB";
    ASSERT_EQ(StartFile(file, c.flags), TE_OK);
    ASSERT_TRUE(host.Send(received));
    int32_t packetStatus = -1;
    // Waits for the received data to pass through before anything is sent, which fixes the order
    // of the records and fetches the status for the check.
    ASSERT_TRUE(HostDataOffered(&packetStatus));
    ASSERT_EQ(commSendData(session, Bytes("cd"), 2), TE_OK);
    // The peer must have the two bytes before the capture stops, or the sent data could be missing
    // from the file.
    ASSERT_TRUE(HostReceives(2));
    ASSERT_EQ(Stop(), TE_OK);
    c.check(FileBytes(file), received, "cd", packetStatus);
    EXPECT_EQ(ShutDown(session), TE_OK);
  }
}

// A host-data write that falls short ends the capture with 830 at level 2;
// the session's data flow goes on.
TEST_F(HostCapture, AShortWriteEndsTheCaptureButNotTheSession) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  EventRecorder captures;
  ASSERT_EQ(captures.Listen(api, session, NEV_CAPTURE), TE_OK);
  // This Linux device can be opened, but each write to it fails for lack of space, so the start
  // succeeds and the first host data fails.
  const std::u16string full = u"/dev/full";
  CaptureStartRecord record;
  record.flags = kCaptureFormatRaw | kCaptureAppend;
  record.fileName = full.c_str();
  ASSERT_EQ(Send(kKernelMsgCaptureStart, &record), TE_OK);
  ASSERT_TRUE(host.Send("lost\r\nshown"));
  // The second line of the same data reaches the screen although its capture failed, which shows
  // that the session still processes host data.
  ASSERT_TRUE(PumpUntil([&] { return Row(1) == u"shown"; }));
  ASSERT_TRUE(PumpUntil([&] { return captures.events.size() == 2; }));
  // The event carries 1 when a capture starts and 0 when it ends. No Stop is sent here, so the
  // second event comes from the failed write.
  EXPECT_EQ(captures.events[0].wParam, 1u);
  EXPECT_EQ(captures.events[1].wParam, 0u);
  EXPECT_EQ(State().capturing, 0);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().id, TE_CAPTURE_FILE_FAIL);
}

// ---- the diagnostic file ---------------------------------------------------------------

// The header, then the version and file-name reports, the session files
// that exist (not the hotspot file, removed), and the emulation's key list.
TEST_F(HostCapture, ADiagnosticFileStartsWithTheSessionsReportsAndFiles) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  const std::string configDir = ".config/Corvane/Quillon4/";
  // The removal must return true, which also shows that the file was there. Its missing record is
  // then due to the removal and not to a session that never had one.
  ASSERT_TRUE(std::filesystem::remove(Home().Path(configDir + "default.hsp")));
  ASSERT_EQ(StartFile("diagnostic", kCaptureFormatDiagnostic), TE_OK);
  // Taken while the modules that were bound at the start of the capture are still bound, so it can
  // be compared with the report in the file.
  const std::u16string report = VersionReport();
  ASSERT_EQ(Stop(), TE_OK);

  const CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path("diagnostic"));
  ASSERT_EQ(capture.error, "");
  const cf::FileHeader& header = capture.header;
  EXPECT_EQ(header.magic, 0xE421);
  EXPECT_EQ(header.version, 3);
  EXPECT_EQ(header.compressed, 0);
  EXPECT_EQ(std::string(header.title, 32), "Quillon Capture File Date/Time: ");
  const std::string stamp(header.timeStamp, 25);
  EXPECT_TRUE(std::regex_match(stamp.substr(0, 18), std::regex(R"(\d\d-\d\d-\d\d \d\d:\d\d:\d\d )"))) << stamp;
  // The date and time take 18 of the 25 bytes, including the space at the end. The remaining seven
  // contain NULs, so the expected string needs its length stated or it would end at the first one.
  EXPECT_EQ(stamp.substr(18), std::string("\0 \0\0\0\0\0", 7)) << "the template's later bytes stay";
  EXPECT_EQ(std::string(header.revision, 56), "$Revision:   00.00  $$Modtime:   Unarchived capture    $");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.reserved), 14), std::string(14, '\0'));

  std::vector<uint16_t> startTypes;
  // Records of higher types, such as trace lines, may be mixed in and are left out. The list is
  // compared as a whole, so the order of the start records is checked along with their presence.
  for (const CaptureRecord& record : capture.records)
    if (record.type <= cf::kKeyList) startTypes.push_back(record.type);
  EXPECT_EQ(startTypes, (std::vector<uint16_t>{1, 2, 3, 4, 6, 7, 8, 10}));
  EXPECT_EQ(capture.Joined(cf::kKeyFile), FileBytes(configDir + "default.key"));
  EXPECT_EQ(capture.Joined(cf::kCharMapFile), FileBytes(configDir + "default.cmp"));
  EXPECT_EQ(capture.Joined(cf::kVersionReport), ql::Utf16ToUtf8(report));
  const std::string sessionFile = FileBytes(".config/Corvane/Quillon4/datapath.qlc");
  EXPECT_EQ(capture.Joined(cf::kSessionFile), sessionFile);
  EXPECT_EQ(capture.Joined(cf::kSessionFileAgain), sessionFile);
  EXPECT_EQ(capture.Joined(cf::kGlobalIniFile), FileBytes("quillon.ini"));
  EXPECT_EQ(capture.Joined(cf::kKeyList), "1=Enter\n2=PF1\n");

  const std::string names = capture.Joined(cf::kFileNames);
  const std::string labels[] = {"\nPrograms Directory: ", "Global Config Directory: ", "User Config Directory: ",
                                "User Local Config Directory: ", "INI File Name: ", "Session File Name: ",
                                "Scroll History File Name: ", "Character Map File Name: ", "KEY File Name: ",
                                "HotSpot File Name: "};
  size_t at = 0;
  for (const std::string& label : labels) {
    ASSERT_EQ(names.compare(at, label.size(), label), 0) << label << " in " << names;
    // The search begins behind the label, which skips the newline that the first label itself
    // starts with. If a line had no end, npos plus 1 would wrap to 0 and the next label, or the
    // length check after the loop, would fail.
    at = names.find('\n', at + label.size()) + 1;
  }
  EXPECT_EQ(at, names.size()) << "ten lines";
  EXPECT_NE(names.find("Session File Name: " + Home().Path(".config/Corvane/Quillon4/datapath.qlc") + "\n"),
            std::string::npos);
  EXPECT_NE(names.find("INI File Name: " + Home().Path("quillon.ini") + "\n"), std::string::npos);
}

// The copy of the session file keeps every setting but the values of its
// passwords, stored scrambled or not.
TEST_F(HostCapture, TheSessionFilesCopyHoldsNoPassword) {
  // The password line has a leading space and spaces around its equals sign, so the key must be
  // recognised in spite of them. The copy keeps the line up to and including the sign and drops
  // what follows, down to the line's CR LF.
  ASSERT_NO_FATAL_FAILURE(StartSession("\r\n[UserDetails]\r\nLoginName=operator\r\n Password = Zq7Wx9Pv\r\n"));
  ASSERT_EQ(StartFile("diagnostic", kCaptureFormatDiagnostic), TE_OK);
  ASSERT_EQ(Stop(), TE_OK);
  const CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path("diagnostic"));
  ASSERT_EQ(capture.error, "");
  // The session file is written as two records, and both copies must lack the value.
  for (const uint16_t type : {cf::kSessionFile, cf::kSessionFileAgain}) {
    const std::string copy = capture.Joined(type);
    EXPECT_EQ(copy.find("Zq7Wx9Pv"), std::string::npos) << copy;
    EXPECT_NE(copy.find("[UserDetails]\r\nLoginName=operator\r\n Password =\r\n"), std::string::npos) << copy;
  }
  std::string file = FileBytes(".config/Corvane/Quillon4/datapath.qlc");
  EXPECT_NE(file.find("Zq7Wx9Pv"), std::string::npos) << "the file itself is as it was";
}

// A session without an emulation module has no key list: no record 10.
TEST_F(HostCapture, NoKeyListWithoutAnEmulation) {
  WriteConfig("bare", "", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  session = StartWith("bare");
  ASSERT_EQ(StartFile("bare", kCaptureFormatDiagnostic), TE_OK);
  ASSERT_EQ(Stop(), TE_OK);
  const CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path("bare"));
  ASSERT_EQ(capture.error, "");
  EXPECT_TRUE(capture.OfType(cf::kKeyList).empty());
  EXPECT_EQ(capture.OfType(cf::kVersionReport).size(), 1u);
}

// Keys handed to the emulation (a named key and typed text) and a module's
// records; records too long
// for one record go in several.
TEST_F(HostCapture, KeysAndModuleRecords) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  // This call succeeds but leaves nothing behind: the single type 99 record found below is the one
  // written after the start.
  ASSERT_NO_FATAL_FAILURE(WriteModuleRecord(99, "before")) << "no capture runs: nothing is written";
  ASSERT_EQ(StartFile("keys", kCaptureFormatDiagnostic), TE_OK);
  ASSERT_EQ(kbdMacroW(session, u"{PF1}", 5), TE_OK);
  ASSERT_EQ(kbdTextW(session, u"xy", 2), TE_OK);
  // The typed text also goes to the host. Waiting for it makes sure that the sent packets are
  // recorded before the stop.
  ASSERT_TRUE(HostReceives(2));
  ASSERT_NO_FATAL_FAILURE(WriteModuleRecord(99, "module"));
  ASSERT_NO_FATAL_FAILURE(WriteModuleRecord(200, std::string(70000, 'z')));
  ASSERT_EQ(Stop(), TE_OK);

  const CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path("keys"));
  ASSERT_EQ(capture.error, "");
  const std::vector<CaptureRecord> keys = capture.OfType(cf::kEmulationKey);
  ASSERT_EQ(keys.size(), 1u);
  // The named key is stored as a 16-bit number with the low byte first, here 2, the number PF1 has
  // in the emulation's key list. The length is given because the second byte is a NUL.
  EXPECT_EQ(keys[0].data, std::string("\x02\x00", 2));
  // Typed characters are stored as 16-bit units, two bytes for each letter.
  EXPECT_EQ(capture.Joined(cf::kCharacter), std::string("x\0y\0", 4));
  std::string sent;
  for (const CaptureRecord& record : capture.OfType(cf::kSentPacket)) sent += record.data.substr(sizeof(cf::PacketPrefix));
  EXPECT_EQ(sent, "xy");
  const std::vector<CaptureRecord> module = capture.OfType(99);
  ASSERT_EQ(module.size(), 1u);
  EXPECT_EQ(module[0].data, "module");
  const std::vector<CaptureRecord> split = capture.OfType(200);
  // The first part is filled to the limit and the second holds the rest, so a reader has to join
  // records of one type to get the module's data back.
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].data.size(), cf::kMaxRecordData);
  EXPECT_EQ(split[1].data.size(), 70000 - cf::kMaxRecordData);
}

// Whether a line written to the session's trace log during a diagnostic
// capture became a type 24 record: its zero word, its level and the line
// (as the log emits it, indented by its depth) with its NUL.
bool TraceLineCaptured(HostCapture& test) {
  const char16_t text[] = u"a line for the capture";
  TraceWriteRecord trace{};
  trace.level = 1;
  trace.group = -1;
  trace.text = text;
  EXPECT_EQ(test.Send(kKernelMsgWriteTrace, &trace), TE_OK);
  EXPECT_EQ(test.Stop(), TE_OK);
  const CaptureFile capture = ql::testing::ReadCaptureFile(test.PathInHome("traced"));
  EXPECT_EQ(capture.error, "");
  const std::u16string line(ql::View(text));
  bool found = false;
  for (const CaptureRecord& record : capture.OfType(cf::kTraceLine)) {
    // A record has four bytes of prefix and at least the NUL unit, so 6 bytes is the least, and
    // the units make the size even. Skipping a bad record keeps the subtraction below from
    // wrapping around and the copy within the data.
    if (record.data.size() < 6 || record.data.size() % 2 != 0) {
      ADD_FAILURE() << "a trace record of " << record.data.size() << " bytes";
      continue;
    }
    std::u16string units((record.data.size() - 4) / 2, u'\0');
    std::memcpy(units.data(), record.data.data() + 4, units.size() * 2);
    EXPECT_EQ(units.back(), u'\0') << "the line ends with its NUL";
    EXPECT_EQ(Read<uint16_t>(record.data, 0), 0u);
    // Searches within the record rather than comparing it, since the line may be indented and the
    // kernel may trace lines of its own. The level is checked for this line only, as others may
    // have another.
    if (units.find(line) != std::u16string::npos) {
      found = true;
      EXPECT_EQ(Read<uint16_t>(record.data, 2), 1u) << "the level";
    }
  }
  return found;
}

TEST_F(HostCapture, TraceLinesAreRecordedWhileTraceOutputIsOn) {
  // Written before the session starts, so that the trace settings are in place when the kernel
  // looks for them.
  Home().WriteFile(".config/Corvane/monitor/monitor.ini",
                   "[DebugLog]\r\nDbgToFile=1\r\nDbgFileName=" + Home().Path("trace") + "\r\n");
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_EQ(StartFile("traced", kCaptureFormatDiagnostic), TE_OK);
  EXPECT_TRUE(TraceLineCaptured(*this));
}

TEST_F(HostCapture, NoTraceRecordsWithTraceOutputOff) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_EQ(StartFile("traced", kCaptureFormatDiagnostic), TE_OK);
  EXPECT_FALSE(TraceLineCaptured(*this));
  // Stricter than the check above it: the file may hold no trace record at all, not merely none
  // with this line.
  EXPECT_TRUE(ql::testing::ReadCaptureFile(Home().Path("traced")).OfType(cf::kTraceLine).empty());
}

// The compression level of the settings reaches the next capture: zlib
// writes it into its stream's second byte.
TEST_F(HostCapture, CompressedCapturesTakeTheLevelOfTheSettings) {
  ASSERT_NO_FATAL_FAILURE(StartSession("CompressionLevel=1\r\n"));
  ASSERT_NO_FATAL_FAILURE(Connect());
  // The level to set and the value expected in the top two bits of the second zlib byte. zlib
  // stores 0 for level 1, 1 for levels 2 to 5, 2 for level 6 and 3 for levels 7 to 9.
  struct Case {
    int32_t level;  // 0: as the configuration file set it
    int zlibLevelBits;
  };
  for (const Case c : {Case{0, 0}, Case{9, 3}, Case{4, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.level);
    // The first round sets nothing and so tests the level 1 from the configuration. The later ones
    // change the property on the running session, and each new capture must pick it up.
    if (c.level != 0) {
      ASSERT_EQ(api.PropSetValueW(session, u"CompressionLevel", kPropInteger, &c.level), TE_OK);
    }
    const std::string file = "compressed" + std::to_string(c.level);
    ASSERT_EQ(StartFile(file, kCaptureCompress), TE_OK);
    // The mark contains the level, so text left on the screen by an earlier round cannot end the
    // wait early. As it comes last, seeing it means that the 3000 characters before it have been
    // processed.
    const std::string data = std::string(3000, 'q') + "\r\nMARK" + std::to_string(c.level) + "\r\n";
    ASSERT_TRUE(host.Send(data));
    ASSERT_TRUE(ScreenShows(u"MARK" + ql::Utf8ToUtf16(std::to_string(c.level))));
    ASSERT_EQ(Stop(), TE_OK);
    const std::string bytes = FileBytes(file);
    ASSERT_GT(bytes.size(), sizeof(cf::FileHeader) + 2);
    // The file header is not compressed, so the zlib stream begins right behind it. The shift
    // leaves the top two bits of its second byte; the size check above keeps the index in range.
    EXPECT_EQ(static_cast<uint8_t>(bytes[sizeof(cf::FileHeader) + 1]) >> 6, c.zlibLevelBits);
    const CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path(file));
    ASSERT_EQ(capture.error, "");
    EXPECT_EQ(capture.header.compressed, 1);
    EXPECT_EQ(capture.OfType(cf::kVersionReport).size(), 1u);
    std::string received;
    // Data this long may arrive in several blocks, each with its own record, so the parts are
    // joined without their 9-byte prefixes.
    for (const CaptureRecord& record : capture.OfType(cf::kReceivedPacket)) received += record.data.substr(9);
    EXPECT_EQ(received, data);
  }
}

// ---- the clipboard --------------------------------------------------------------------

// The kernel without a window: the text is discarded with 700 at the end.
TEST_F(HostCapture, AClipboardCaptureEndsWithoutAWindow) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  EventRecorder captures;
  ASSERT_EQ(captures.Listen(api, session, NEV_CAPTURE), TE_OK);
  ASSERT_EQ(StartFile("never", kCaptureTargetClipboard), TE_OK);
  ASSERT_TRUE(host.Send("clip\r\n"));
  // Waits until the text has passed through the session, so that the capture has something to
  // discard when it stops.
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"clip"; }));
  EXPECT_EQ(Stop(), TE_CLIPBOARD_OPEN_FAILED);
  ASSERT_TRUE(PumpUntil([&] { return captures.events.size() == 2; }));
  EXPECT_EQ(captures.events[0].wParam, 1u);
  EXPECT_EQ(captures.events[1].wParam, 0u);
  ASSERT_FALSE(reports.empty());
  // The failure reaches the host in two ways, as the result of the stop and as a report, and the
  // end event is sent all the same.
  EXPECT_EQ(reports.back().id, TE_CLIPBOARD_OPEN_FAILED);
  EXPECT_FALSE(std::filesystem::exists(Home().Path("never")));
}

// ---- the version report -----------------------------------------------------------------

std::vector<std::u16string> Lines(const std::u16string& report) {
  std::vector<std::u16string> lines;
  size_t at = 0;
  while (at < report.size()) {
    const size_t end = report.find(u"\r\n", at);
    if (end == std::u16string::npos) {
      lines.push_back(report.substr(at) + u"<no CR LF>");
      break;
    }
    lines.push_back(report.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST_F(HostCapture, VersionReportOfTheModulesBound) {
  struct utsname system {};
  ASSERT_EQ(uname(&system), 0);
  struct Case {
    const char* fileTransfer;
    const char16_t* fileTransferLine;
  };
  for (const Case c : {Case{"fakeft", u"File Transfer : fakeft  no version info"},
                       Case{"", u"File Transfer :   not loaded"}}) {
    SCOPED_TRACE(c.fileTransfer);
    ASSERT_NO_FATAL_FAILURE(StartSession("", "fakeemul", c.fileTransfer));
    const std::vector<std::u16string> lines = Lines(VersionReport());
    ASSERT_EQ(lines.size(), 5u);
    const std::string system16 = ql::Utf16ToUtf8(lines[0]);
    // The first line depends on the machine, so only the part that can be derived from uname is
    // looked for. The other lines are compared in full.
    EXPECT_NE(system16.find(std::string(" (kernel ") + system.release + "), 64-bit"), std::string::npos) << system16;
    EXPECT_EQ(lines[1], u"Emulation : fakeemul.dll 4.8.1.3848");
    EXPECT_EQ(lines[2], u"Communications : fakecomms.dll 4.8.1.3848");
    EXPECT_EQ(lines[3], c.fileTransferLine);
    EXPECT_EQ(lines[4], u"Kernel : qln4gui.dll 4.8.1.3848");
    EXPECT_EQ(ShutDown(session), TE_OK);
  }
}

// The needed size always; the report only into a buffer that holds it with
// its terminator.
TEST_F(HostCapture, VersionReportMessagesCheckTheBuffer) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  const std::u16string report = VersionReport();
  for (const uint32_t message : {kKernelMsgVersionReport, kKernelMsgVersionReportNarrow}) {
    SCOPED_TRACE(message);
    const bool narrow = message == kKernelMsgVersionReportNarrow;
    VersionReportRecord record;
    EXPECT_EQ(Send(message, &record), TE_OK) << "no buffer";
    // Counted in characters with the terminator included. The narrow form expects the same number,
    // which holds as long as each character of the report takes one byte.
    EXPECT_EQ(record.needed, report.size() + 1);

    std::u16string wide(report.size() + 1, u'#');
    std::string bytes(report.size() + 1, '#');
    record.buffer = narrow ? static_cast<void*>(bytes.data()) : static_cast<void*>(wide.data());
    // One short of what is needed: the text would fit but its terminator would not. The mark still
    // in the first place shows that no partial report was written.
    record.capacity = report.size();
    EXPECT_EQ(Send(message, &record), TE_BUFFTOOSMALL) << "no room for the terminator";
    EXPECT_EQ(narrow ? bytes[0] : static_cast<char>(wide[0]), '#');

    record.capacity = report.size() + 1;
    // Reset so that the size checked below must come from this call. The record itself is used
    // again, because its size word is not cleared as that of a state record is.
    record.needed = 0;
    EXPECT_EQ(Send(message, &record), TE_OK);
    EXPECT_EQ(record.needed, report.size() + 1);
    if (narrow) {
      EXPECT_EQ(std::string(bytes.c_str()), ql::Utf16ToUtf8(report));
    } else {
      EXPECT_EQ(std::u16string(wide.c_str()), report);
    }

    // The record was accepted a moment ago, so the changed size word alone causes the refusal. The
    // line below passes no record at all, which has its own error.
    record.size = 24;
    EXPECT_EQ(Send(message, &record), TE_PARAM_SIZE_ERROR);
    EXPECT_EQ(api.CustomMessage(session, message, 0, 0), TE_INVALID_PARAM);
  }
}

}  // namespace
}  // namespace ql::kernel::test
