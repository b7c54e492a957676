// A capture of a live session, as a host program runs it: qln4core.so with
// telnet.dll and termvt.dll against a real telnetd on 127.0.0.1. The same
// run captured without compression and compressed at levels 1 and 9 reads
// back to the same start records and the same host data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/capturefile.h"
#include "api/telnetcodes.h"
#include "api/kernelmessages.h"
#include "capturereader.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "terminalhosttest.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

namespace cf = ql::capture;

// What must agree between the captures of one run: the start records (but
// the global INI file, which each session rewrites as it closes) and the
// host's bytes, however the reads split them.
struct CapturedRun {
  std::vector<ql::testing::CaptureRecord> startRecords;
  std::string received;
};

class LiveCapture : public ql::testing::TelnetTerminalTest {
 protected:
  LiveCapture() : TelnetTerminalTest({"termvt.dll", "DEC VT series", "vt420"}) {}

  // A session on the configuration, captured into the file from before it
  // connects until the host's screen is drawn.
  void CaptureRun(const std::string& file, uint32_t flags, int32_t level) {
    session_ = StartSession("terminal");
    ASSERT_NE(session_, 0u);
    ASSERT_EQ(api.PropSetValueW(session_, u"CompressionLevel", kPropInteger, &level), TE_OK);
    const std::u16string path = Home().WidePath(file);
    CaptureStartRecord record;
    record.flags = flags;
    record.fileName = path.c_str();
    ASSERT_EQ(api.CustomMessage(session_, kKernelMsgCaptureStart, 0, reinterpret_cast<uint64_t>(&record)), TE_OK);
    ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
    ASSERT_TRUE(ScreenShows(u"READY")) << Screen();
    Type(u"typed text\r");
    // The tty echoes the next Return as it comes: typed only once the host
    // has reported its size, it lands at one place in every run's bytes.
    ASSERT_TRUE(ScreenShows(u"SIZE=24 80")) << Screen();
    Type(u"\r");
    ASSERT_TRUE(ScreenShows(u"END")) << Screen();
    ASSERT_EQ(api.CustomMessage(session_, kKernelMsgCaptureStop, 0, 0), TE_OK);
    EXPECT_EQ(ShutDown(session_), TE_OK);
  }

  CapturedRun Read(const std::string& file, uint16_t compressed) {
    const ql::testing::CaptureFile capture = ql::testing::ReadCaptureFile(Home().Path(file));
    EXPECT_EQ(capture.error, "") << file;
    EXPECT_EQ(capture.header.compressed, compressed) << file;
    CapturedRun run;
    for (const ql::testing::CaptureRecord& record : capture.records) {
      if (record.type <= cf::kKeyList && record.type != cf::kGlobalIniFile) run.startRecords.push_back(record);
      if (record.type == cf::kReceived) run.received += record.data;
      if (record.type == cf::kReceivedPacket) run.received += record.data.substr(sizeof(cf::PacketPrefix));
    }
    return run;
  }
};

TEST_F(LiveCapture, CompressedCapturesReadBackAsTheUncompressedOne) {
  ASSERT_NO_FATAL_FAILURE(WriteConfig(TelnetdPort(), ""));
  ASSERT_NO_FATAL_FAILURE(CaptureRun("plain.cap", kCaptureFormatDiagnostic, 9));
  ASSERT_NO_FATAL_FAILURE(CaptureRun("fastest.cap", kCaptureCompress, 1));
  ASSERT_NO_FATAL_FAILURE(CaptureRun("best.cap", kCaptureCompress, 9));

  const CapturedRun plain = Read("plain.cap", 0);
  ASSERT_FALSE(plain.startRecords.empty());
  EXPECT_EQ(plain.startRecords.front().type, cf::kVersionReport);
  EXPECT_NE(plain.startRecords.front().data.find("Emulation : termvt.dll 4.8.1.3848\r\n"), std::string::npos)
      << plain.startRecords.front().data;
  EXPECT_NE(plain.startRecords.front().data.find("Communications : telnet.dll "), std::string::npos);
  EXPECT_NE(plain.received.find("PLACED"), std::string::npos);
  EXPECT_NE(plain.received.find("GOT=typed text"), std::string::npos);
  for (const std::string file : {"fastest.cap", "best.cap"}) {
    SCOPED_TRACE(file);
    const CapturedRun compressed = Read(file, 1);
    ASSERT_EQ(compressed.startRecords.size(), plain.startRecords.size());
    for (size_t index = 0; index < plain.startRecords.size(); ++index) {
      EXPECT_EQ(compressed.startRecords[index].type, plain.startRecords[index].type);
      EXPECT_EQ(compressed.startRecords[index].data, plain.startRecords[index].data);
    }
    EXPECT_EQ(compressed.received, plain.received);
  }
  // zlib's stream header tells the level each capture was written at.
  const std::string fastest = ql::testing::ReadBytes(Home().Path("fastest.cap"));
  const std::string best = ql::testing::ReadBytes(Home().Path("best.cap"));
  EXPECT_EQ(static_cast<uint8_t>(fastest[sizeof(cf::FileHeader) + 1]) >> 6, 0);
  EXPECT_EQ(static_cast<uint8_t>(best[sizeof(cf::FileHeader) + 1]) >> 6, 3);
}

// A login script that asks for a password as login does, the terminal's
// echo off before the prompt shows (were it turned off after, a secret
// typed at once on a busy machine could still be echoed), and then reads a
// command with the echo on again.
constexpr char kPasswordLoginScript[] =
    "#!/bin/sh\nstty -echo\nprintf 'Password: '\nread secret\nstty echo\nprintf '\\r\\nGOT %s\\r\\n$ ' ${#secret}\n"
    "read command\nprintf 'RAN %s\\r\\n' \"$command\"\nexec cat\n";

// What a capture recorded as sent (in its sent-data records) and as typed
// (its character records), and every byte of the file.
struct TypedRecords {
  std::string sent;
  std::string characters;
  std::string file;
};

TypedRecords ReadTyped(const std::string& path) {
  const ql::testing::CaptureFile capture = ql::testing::ReadCaptureFile(path);
  EXPECT_EQ(capture.error, "") << path;
  TypedRecords typed;
  for (const ql::testing::CaptureRecord& record : capture.records) {
    if (record.type == cf::kSent) typed.sent += record.data;
    if (record.type == cf::kSentPacket) typed.sent += record.data.substr(sizeof(cf::PacketPrefix));
    if (record.type == cf::kCharacter && record.data.size() == 2) typed.characters += record.data[0];
  }
  typed.file = ql::testing::ReadBytes(path);
  return typed;
}

// What is typed where the host does not show it is blanked in the capture,
// as the traces keep no typed text: at a password prompt whose echo the
// host has turned off (telnetd's terminal, as login asks), and while the
// host has the telnet ECHO option off; what is typed where it shows stays
// as it was typed.
TEST_F(LiveCapture, WhatIsTypedWhereTheHostDoesNotShowItIsBlanked) {
  constexpr char16_t kSecret[] = u"Zq7Wx9Pv";
  const auto startCapture = [&](const std::string& file) {
    const std::u16string path = Home().WidePath(file);
    CaptureStartRecord record;
    record.flags = kCaptureFormatDiagnostic;
    record.fileName = path.c_str();
    ASSERT_EQ(api.CustomMessage(session_, kKernelMsgCaptureStart, 0, reinterpret_cast<uint64_t>(&record)), TE_OK);
  };
  const auto finish = [&] {
    ASSERT_EQ(api.CustomMessage(session_, kKernelMsgCaptureStop, 0, 0), TE_OK);
    EXPECT_EQ(ShutDown(session_), TE_OK);
  };

  // telnetd: the prompt is known by its text.
  RestartTelnetd(kPasswordLoginScript);
  ASSERT_NO_FATAL_FAILURE(WriteConfig("prompt", TelnetdPort(), ""));
  session_ = StartSession("prompt");
  ASSERT_NE(session_, 0u);
  ASSERT_NO_FATAL_FAILURE(startCapture("prompt.cap"));
  ASSERT_TRUE(ScreenShows(u"Password:")) << Screen();
  Type(std::u16string(kSecret) + u"\r");
  ASSERT_TRUE(ScreenShows(u"GOT 8")) << Screen();
  Type(u"visible\r");
  ASSERT_TRUE(ScreenShows(u"RAN visible")) << Screen();
  ASSERT_NO_FATAL_FAILURE(finish());
  const TypedRecords prompt = ReadTyped(Home().Path("prompt.cap"));
  EXPECT_EQ(prompt.file.find("Zq7Wx9Pv"), std::string::npos);
  EXPECT_NE(prompt.sent.find("********\r"), std::string::npos) << prompt.sent;
  EXPECT_NE(prompt.sent.find("visible\r"), std::string::npos) << prompt.sent;

  // A host with ECHO off: the telnet module says the host does not echo.
  const std::string wontEcho{static_cast<char>(IAC), static_cast<char>(WONT), static_cast<char>(kOptEcho)};
  const std::string willEcho{static_cast<char>(IAC), static_cast<char>(WILL), static_cast<char>(kOptEcho)};
  ql::testing::ScriptedHost host({ql::testing::HostStep::Send(wontEcho + "Code? "),
                                  ql::testing::HostStep::Expect("Zq7Wx9Pv\r"),
                                  ql::testing::HostStep::Send(willEcho + "\r\nOK\r\n$ "),
                                  ql::testing::HostStep::Expect("visible\r"),
                                  ql::testing::HostStep::Send("visible\r\nRAN\r\n")});
  ASSERT_TRUE(host.Started());
  ASSERT_NO_FATAL_FAILURE(WriteConfig("echo", host.Port(), ""));
  session_ = StartSession("echo");
  ASSERT_NE(session_, 0u);
  ASSERT_NO_FATAL_FAILURE(startCapture("echo.cap"));
  ASSERT_TRUE(ScreenShows(u"Code?")) << Screen();
  Type(std::u16string(kSecret) + u"\r");
  ASSERT_TRUE(ScreenShows(u"OK")) << Screen();
  Type(u"visible\r");
  ASSERT_TRUE(ScreenShows(u"RAN")) << Screen();
  ASSERT_NO_FATAL_FAILURE(finish());
  EXPECT_TRUE(host.Succeeded()) << host.Transcript();
  const TypedRecords echo = ReadTyped(Home().Path("echo.cap"));
  EXPECT_EQ(echo.sent.find("Zq7Wx9Pv"), std::string::npos) << echo.sent;
  EXPECT_EQ(echo.characters.find("Zq7Wx9Pv"), std::string::npos) << echo.characters;
  EXPECT_NE(echo.sent.find("********\r"), std::string::npos) << echo.sent;
  EXPECT_NE(echo.sent.find("visible\r"), std::string::npos) << echo.sent;
}

}  // namespace
}  // namespace ql::kernel::test
