// The 5250 module's side of the print engine, with the recording engine
// (prt5250.so beside the tests, the real engine behind a record of its
// calls): which export is called when and with what, in printer and
// display sessions.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "api/packetstatus.h"
#include "recordingengine.h"
#include "term5250session.h"

namespace ql::ibm5250::test {
namespace {

// Drives printer and display sessions with hand-built 5250 records and checks the print engine's
// exports through a call record kept inside the loaded prt5250.so. Fixture helpers switch the
// model and send the start-up, then each test sends its own records and compares the counts, flags
// and replies. The call record is shared state: it is cleared in the set-up, and again in a test
// where the start-up's own calls must not count.
constexpr int32_t kPrinterModel = 63;

// RTLD_NOLOAD yields a handle only if the engine is already loaded, so this never loads it by
// itself. The handle is closed at once; the returned reference relies on the session keeping the
// module loaded. Without the module or its export, the caller gets a static, writable stand-by
// record.
RecordedEngineCalls& Calls() {
  char exe[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
  path = path.substr(0, path.rfind('/') + 1) + "prt5250.so";
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  static RecordedEngineCalls none{};
  if (!module) return none;
  const auto calls = reinterpret_cast<RecordedEngineCallsFn>(dlsym(module, "RecordedCalls"));
  dlclose(module);
  return calls ? *calls() : none;
}

// A record with its whole variable header.
std::string RawRecord(const std::string& headerHex, const std::string& data) {
  // The length counts its own two bytes and the four fixed ones: header 04 08 00 01 with one data
  // byte gives 6 + 4 + 1 = 11, sent as 00 0B.
  const std::string header = HexBytes(headerHex);
  const size_t length = 6 + header.size() + data.size();
  std::string record;
  record += static_cast<char>(length >> 8);
  record += static_cast<char>(length & 0xFF);
  return record + HexBytes("12 A0 00 00") + header + data;
}

// Five filler bytes put the code at offset 16: 6 fixed, 5 of variable header, 5 zeros.
std::string StartupResponse(const std::string& code) {
  return RawRecord("05 60 06 00 00", std::string(5, '\0') + Ebcdic(code));
}

class PrintEngineCalls : public Term5250Test {
 protected:
  void SetUp() override {
    // Checked first because the fallback record of an unloaded engine holds zeros, which would
    // satisfy the tests that expect no calls.
    ASSERT_TRUE(Em().PrintEngine().Loaded()) << "the recording engine beside the tests";
    Calls() = RecordedEngineCalls{};
  }
  void PrinterModel() {
    Apply([](auto& s) { s.Model = kPrinterModel; });
    ASSERT_FALSE(Em().DisplayMode());
  }
  // The comms module's notice outside a record, then the start-up.
  void Start() {
    Packet(std::string(2, '\0'), static_cast<int32_t>(kPacketBlock));
    Packet(StartupResponse("I902"), 2);
    ASSERT_TRUE(Em().PrinterStarted());
  }
};

TEST_F(PrintEngineCalls, ARecordOfAHundredBytesIsSetUpAndPrintedOnce) {
  PrinterModel();
  EXPECT_EQ(Calls().load, 1);
  Start();
  EXPECT_EQ(Calls().processPrint, 0) << "the start-up's data is not printed";
  Calls() = RecordedEngineCalls{};
  RecordBytes(Ebcdic(std::string(100, 'P')));
  EXPECT_EQ(Calls().setup, 1);
  EXPECT_EQ(Calls().processPrint, 1);
  EXPECT_EQ(Calls().lastCount, 100);
  EXPECT_EQ(Calls().lastFlags & kPrintEndOfJob, kPrintEndOfJob);
  EXPECT_EQ(Calls().lastFlags & kPrintRecordComplete, 0u);
  // The inner cast stops sign extension: EBCDIC P is 0xD7, expected as 0x00D7 and not 0xFFD7.
  EXPECT_EQ(Calls().firstWord, static_cast<uint16_t>(static_cast<uint8_t>(Ebcdic("P")[0])));
}

// 4000 bytes exceed the 1920 positions of a 24 by 80 screen.
TEST_F(PrintEngineCalls, ARecordLongerThanTheScreenReachesTheEngineWhole) {
  PrinterModel();
  Start();
  RecordBytes(Ebcdic(std::string(4000, 'L')));
  EXPECT_EQ(Calls().lastCount, 4000);
}

TEST_F(PrintEngineCalls, AnInvitationSetsPrintPendingAndIsAnswered) {
  PrinterModel();
  Start();
  ClearSent();
  Packet(RawRecord("04 08 00 01", Ebcdic("X")), 2);
  EXPECT_EQ(SentRecords(), std::vector<std::string>{HexBytes("00 0A 12 A0 01 02 04 00 00 01")});
  // Comparing with the same mask demands both bits, whereas the plain record above has end of job
  // without record complete.
  EXPECT_EQ(Calls().lastFlags & (kPrintEndOfJob | kPrintRecordComplete), kPrintEndOfJob | kPrintRecordComplete);
  // Without the print bit the flags byte is answered back.
  ClearSent();
  Packet(RawRecord("04 04 00 01", ""), 2);
  EXPECT_EQ(SentRecords(), std::vector<std::string>{HexBytes("00 0A 12 A0 01 02 04 04 00 01")});
  EXPECT_FALSE(Em().PrintPending());
}

TEST_F(PrintEngineCalls, OutputOnlyDiscardsAndTheStopClosesTheEngine) {
  PrinterModel();
  Start();
  Calls() = RecordedEngineCalls{};
  Record("", 2);
  // Even an empty record reaches the engine, as one call with count 0 and no flag but discard.
  EXPECT_EQ(Calls().processPrint, 1);
  EXPECT_EQ(Calls().lastFlags, kPrintDiscardData);
  EXPECT_EQ(Calls().lastCount, 0);
  Em().Stop();
  EXPECT_GE(Calls().close, 1);
  EXPECT_EQ(Calls().lastCloseFlag, 0);
}

// The same start-up and invitation that print in a printer session must leave both counters at
// zero here.
TEST_F(PrintEngineCalls, ADisplaySessionNeverPrintsAndClosesTheEngineWhenItsModelIsApplied) {
  Packet(std::string(2, '\0'), static_cast<int32_t>(kPacketBlock));
  Packet(StartupResponse("I902"), 0 + 2);
  RecordBytes(HexBytes("04 11 00 18") + Ebcdic(std::string(100, 'D')));
  Packet(RawRecord("04 08 00 01", Ebcdic("X")), 2);
  EXPECT_EQ(Calls().processPrint, 0);
  EXPECT_EQ(Calls().setup, 0);
  PrinterModel();
  Apply([](auto& s) { s.Model = 54; });
  EXPECT_GE(Calls().close, 1);
}

TEST_F(PrintEngineCalls, AFailedStartUpIsShownAndCheckedAgain) {
  PrinterModel();
  Packet(std::string(2, '\0'), static_cast<int32_t>(kPacketBlock));
  Packet(StartupResponse("8902"), 2);
  EXPECT_FALSE(Em().PrinterStarted());
  ASSERT_FALSE(harness.Kernel().queries.empty());
  EXPECT_EQ(harness.Kernel().queries.back().first, u"SUR Response Code 8902:\nDevice not available.");
  EXPECT_EQ(harness.Kernel().queries.back().second, u"Quillon IBM Printer");
  // Sent without a second block notice: the failed response alone leaves the check open for the
  // next one.
  Packet(StartupResponse("I906"), 2);
  EXPECT_TRUE(Em().PrinterStarted());
}

}  // namespace
}  // namespace ql::ibm5250::test
