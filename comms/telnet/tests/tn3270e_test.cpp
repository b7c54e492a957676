// TN3270E through the module's exports, with the fake kernel answering as a
// 3270 display or a 3287 printer would: the device-type exchange and its
// retries, the functions, the printer association, and records with their
// header in both directions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/communication.h"
#include "commsbase/commslog.h"
#include "framework/kernelerrors.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "telnettesting.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

constexpr uint8_t kDeviceTypeSend[] = {kTn3270eSend, kTn3270eDeviceType};

// IAC SB TN3270E, the data, IAC SE.
std::string Sub(const std::string& data) { return Bytes({IAC, SB, kOptTn3270e}) + data + Bytes({IAC, SE}); }
std::string SendDeviceType() { return Sub(std::string(std::begin(kDeviceTypeSend), std::end(kDeviceTypeSend))); }
std::string DeviceTypeIs(const std::string& name) {
  return Sub(Bytes({kTn3270eDeviceType, kTn3270eIs}) + "IBM-3278-2-E" + Bytes({kTn3270eConnect}) + name);
}
std::string Request(const std::string& type, int how, const std::string& name) {
  return Sub(Bytes({kTn3270eDeviceType, kTn3270eRequest}) + type + Bytes({how}) + name);
}

class Tn3270eTest : public TelnetTest {
 protected:
  // A 3270 session of the emulation kind, connected in packet mode as the
  // kernel connects it, its connect notice read.
  void Start3270(bool printer = false) {
    kernel_.terminalTypes[0] = u"IBM-3278-2-E";
    kernel_.emulationKind = 2;
    kernel_.printer = printer;
    uint8_t capable = 0;
    ASSERT_EQ(CmPacketCapable(handle_, kMode3270, &capable, 0), TE_OK);
    ASSERT_EQ(capable, 1);
    Connect();
    ReadAll();
  }
  std::string Answer(const std::string& received) {
    Receive({received});
    return TakeSent();
  }
  // The host's DO: WILL answers, and the notice that records now run.
  void EnterTn3270e() {
    EXPECT_EQ(Receive({Bytes({IAC, DO, kOptTn3270e})}), Bytes({0x40, kNoticeRecordMode}));
    EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptTn3270e}));
  }
  // What CmReadPacket delivers: each record whole, each notice as a block.
  std::vector<std::string> ReadRecords() {
    std::vector<std::string> records;
    std::string current;
    for (int idle = 0; idle < 3;) {
      char buffer[4096];
      uint32_t status = 0;
      uint64_t count = 0;
      if (CmReadPacket(handle_, buffer, sizeof buffer, &status, &count) != TE_OK) break;
      current.append(buffer, count);
      const bool ended = status == kPacketRecordEnd || status == kPacketBlock;
      if (ended) {
        records.push_back(current);
        current.clear();
      }
      idle = count == 0 && !ended ? idle + 1 : 0;
    }
    if (!current.empty()) records.push_back(current);
    return records;
  }
  // CmWritePacket, then a read as the kernel's next poll makes (which
  // sends what was gathered); what went to the host.
  std::string WritePacket(const std::string& bytes) {
    uint64_t written = 0;
    EXPECT_EQ(CmWritePacket(handle_, bytes.data(), bytes.size(), &written), TE_OK);
    EXPECT_EQ(written, bytes.size());
    EXPECT_TRUE(ReadRecords().empty());
    return TakeSent();
  }
};

TEST_F(Tn3270eTest, ADisplayAgreesItsDeviceAndFunctions) {
  Properties().LUname = u"LU01";
  Start3270();
  EnterTn3270e();
  EXPECT_EQ(TheChannel().flags2 & (kCh2Tn3270e | kCh2EndOfRecord), kCh2Tn3270e | kCh2EndOfRecord);
  // A repeated DO changes nothing, and the host's side is agreed once
  // however often it is offered.
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptTn3270e})), "");
  std::string offers;
  for (int i = 0; i < 50; ++i) offers += Bytes({IAC, WILL, kOptTn3270e});
  EXPECT_EQ(Answer(offers), Bytes({IAC, DO, kOptTn3270e}));
  EXPECT_EQ(Answer(offers), "");
  EXPECT_EQ(Answer(SendDeviceType()), Request("IBM-3278-2-E", kTn3270eConnect, "LU01"));
  EXPECT_EQ(Answer(DeviceTypeIs("LU07")),
            Sub(Bytes({kTn3270eFunctions, kTn3270eRequest, kTn3270eResponses, kTn3270eBindImage, kTn3270eSysreq})));
  EXPECT_EQ(Properties().Device, u"LU07");
  EXPECT_EQ(Answer(Sub(Bytes({kTn3270eFunctions, kTn3270eRequest, 2, 0}))),
            Sub(Bytes({kTn3270eFunctions, kTn3270eIs, 2, 0})));
  EXPECT_EQ(Answer(Sub(Bytes({kTn3270eFunctions, kTn3270eIs, 2, 0}))), "");
  // Without a printer session nothing is associated.
  EXPECT_TRUE(kernel_.appMessages.empty());
}

TEST_F(Tn3270eTest, APrinterAsksForThePrinterFunctions) {
  Properties().LUname = u"PRT07";
  Start3270(true);
  EnterTn3270e();
  EXPECT_EQ(Answer(SendDeviceType()), Request("IBM-3278-2-E", kTn3270eConnect, "PRT07"));
  EXPECT_EQ(Answer(DeviceTypeIs("PRT07")), Sub(Bytes({kTn3270eFunctions, kTn3270eRequest, kTn3270eResponses,
                                                      kTn3270eBindImage, kTn3270eScsCtlCodes, kTn3270eDataStreamCtl})));
}

TEST_F(Tn3270eTest, AnAssociateNameIsAskedForInsteadOfTheLuName) {
  Properties().LUname = u"LU01";
  Properties().Associate = u"DISP9";
  Start3270(true);
  EnterTn3270e();
  EXPECT_EQ(Answer(SendDeviceType()), Request("IBM-3278-2-E", kTn3270eAssociate, "DISP9"));
}

TEST_F(Tn3270eTest, WithoutANameTheRequestCarriesTheTypeAlone) {
  Start3270();
  EnterTn3270e();
  EXPECT_EQ(Answer(SendDeviceType()), Sub(Bytes({kTn3270eDeviceType, kTn3270eRequest}) + "IBM-3278-2-E"));
}

struct RejectionCase {
  const char* name;
  std::u16string luName;
  bool printer;
  // Requests made before the session gives up.
  int requests;
};

// Rejections, with and without a known reason, are answered with a new
// request until the requests allowed are used; then TN3270E is turned off
// and the records lose their header again.
TEST_F(Tn3270eTest, RejectionsTable) {
  const RejectionCase cases[] = {
      {"a display with an LU name asks three times", u"LU01", false, 3},
      {"a display without an LU name asks once", u"", false, 1},
      {"a printer with an LU name asks twice", u"PRT01", true, 2},
      {"a printer without an LU name asks once", u"", true, 1},
  };
  const std::string rejections[] = {
      Sub(Bytes({kTn3270eDeviceType, kTn3270eReject, kTn3270eReason, 1})),
      Sub(Bytes({kTn3270eDeviceType, kTn3270eReject, kTn3270eReason, 9})),
      Sub(Bytes({kTn3270eDeviceType, kTn3270eReject})),
  };
  for (const RejectionCase& test : cases) {
    SCOPED_TRACE(test.name);
    Properties().LUname = test.luName;
    Start3270(test.printer);
    EnterTn3270e();
    const std::string request =
        test.luName.empty() ? Sub(Bytes({kTn3270eDeviceType, kTn3270eRequest}) + "IBM-3278-2-E")
                            : Request("IBM-3278-2-E", kTn3270eConnect, ql::Utf16ToUtf8(test.luName));
    EXPECT_EQ(Answer(SendDeviceType()), request);
    for (int made = 1; made < test.requests; ++made) EXPECT_EQ(Answer(rejections[made % 3]), request);
    EXPECT_EQ(Answer(rejections[0]), Bytes({IAC, WONT, kOptTn3270e}));
    EXPECT_EQ(TheChannel().flags2 & (kCh2Tn3270e | kCh2EndOfRecord), 0);
    EXPECT_EQ(TheChannel().streams->hold.reload, 0);
    // The host confirms; nothing more is said, later subnegotiations are
    // ignored.
    EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptTn3270e})), "");
    EXPECT_EQ(Answer(SendDeviceType()), "");
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

// A new SEND DEVICE-TYPE gives the session its requests again.
TEST_F(Tn3270eTest, ASendRenewsTheRequestsAllowed) {
  Properties().LUname = u"LU01";
  Start3270();
  EnterTn3270e();
  const std::string request = Request("IBM-3278-2-E", kTn3270eConnect, "LU01");
  const std::string reject = Sub(Bytes({kTn3270eDeviceType, kTn3270eReject, kTn3270eReason, 1}));
  EXPECT_EQ(Answer(SendDeviceType()), request);
  EXPECT_EQ(Answer(reject), request);
  EXPECT_EQ(Answer(SendDeviceType()), request);
  EXPECT_EQ(Answer(reject), request);
  EXPECT_EQ(Answer(reject), request);
  EXPECT_EQ(Answer(reject), Bytes({IAC, WONT, kOptTn3270e}));
}

TEST_F(Tn3270eTest, OtherSendsAreTracedAndNotAnswered) {
  Properties().DoDebug = true;
  Properties().Verbose = 3;
  Properties().DebugFile = u"tn3270e.log";
  kernel_.answers = {kAnswerYes};
  Start3270();
  EnterTn3270e();
  EXPECT_EQ(Answer(Sub(Bytes({kTn3270eSend, 5}))), "");
  // A DEVICE-TYPE IS cut short has no name to take.
  EXPECT_EQ(Answer(Sub(Bytes({kTn3270eDeviceType}))), Sub(Bytes({kTn3270eDeviceType, kTn3270eRequest}) + "IBM-3278-2-E"));
  ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  const std::string log = ql::testing::TempHome::ReadFile(ql::Utf16ToUtf8(ql::CommsLogPath(u"tn3270e.log")));
  EXPECT_NE(log.find("TN3270E sub SEND (\x05) - ignored"), std::string::npos) << log;
  EXPECT_NE(log.find("TN3270E sub DEVICE_TYPE"), std::string::npos) << log;
}

TEST_F(Tn3270eTest, AConfirmedDeviceIsAssociatedWithThePrinterSession) {
  Properties().LUname = u"LU01";
  kernel_.printerSession = u"Printer for LU01";
  Start3270();
  EnterTn3270e();
  const std::string functions =
      Sub(Bytes({kTn3270eFunctions, kTn3270eRequest, kTn3270eResponses, kTn3270eBindImage, kTn3270eSysreq}));
  EXPECT_EQ(Answer(DeviceTypeIs("LU07")), functions);
  ASSERT_EQ(kernel_.appMessages.size(), 1u);
  EXPECT_EQ(kernel_.appMessages[0].message, kAppMsgPrinterAssociation);
  ASSERT_EQ(kernel_.appMessages[0].data.size(), sizeof(PrinterAssociationRecord));
  PrinterAssociationRecord association{};
  std::memcpy(&association, kernel_.appMessages[0].data.data(), sizeof association);
  EXPECT_EQ(association.size, sizeof association);
  EXPECT_EQ(ql::View(association.printerSession), u"Printer for LU01");
  EXPECT_EQ(ql::View(association.device), u"LU07");
  // Without CONNECT there is no device name: Device keeps its value, the
  // functions are still asked for, and nothing is associated.
  EXPECT_EQ(Answer(Sub(Bytes({kTn3270eDeviceType, kTn3270eIs}) + "IBM-3278-2-E")), functions);
  EXPECT_EQ(Properties().Device, u"LU07");
  EXPECT_EQ(kernel_.appMessages.size(), 1u);
}

// Once TN3270E is on, records carry the five-byte header both ways: the
// header is taken off what the host sends (a new data type is marked) and
// put before what the emulation writes. DONT turns both back.
TEST_F(Tn3270eTest, RecordsCarryTheirHeaderWhileTheModeLasts) {
  Start3270();
  EnterTn3270e();
  Transport().chunks.push_back(Bytes({0, 0, 0, 0, 1}) + "screen" + Bytes({IAC, EOR}));
  Transport().chunks.push_back(Bytes({7, 0, 0, 0, 2}) + "sscp" + Bytes({IAC, EOR}));
  EXPECT_EQ(ReadRecords(), (std::vector<std::string>{"screen", Bytes({0xFF, 3, 0, 0}) + "sscp"}));
  EXPECT_EQ(WritePacket("aid"), Bytes({0, 0, 0, 0, 0}) + "aid" + Bytes({IAC, EOR}));
  EXPECT_EQ(WritePacket("next"), Bytes({0, 0, 0, 0, 1}) + "next" + Bytes({IAC, EOR}));

  EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptTn3270e})), Bytes({IAC, WONT, kOptTn3270e}));
  Transport().chunks.push_back(Bytes({0, 0, 0, 0, 3}) + "plain");
  EXPECT_EQ(ReadRecords(), (std::vector<std::string>{Bytes({0, 0, 0, 0, 3}) + "plain"}));
  EXPECT_EQ(WritePacket("typed"), "typed");
}

// Plain TN3270 ends records with IAC EOR alone. An empty record is a record
// of its own, and no split of the host's segment joins two records or loses
// an end: the host's Read Buffer after the empty record gets its answer.
TEST_F(Tn3270eTest, AnEmptyRecordEndsOnItsOwnInEverySplitOfTheSegment) {
  Properties().Tn3270eEnabled = false;
  Start3270();
  Receive({Bytes({IAC, DO, kOptEndOfRecord, IAC, WILL, kOptEndOfRecord})});
  EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptEndOfRecord, IAC, DO, kOptEndOfRecord}));
  ReadRecords();
  const std::string segment = Bytes({0xF1, IAC, EOR, IAC, EOR, 0xF5, IAC, EOR, 0xF2, IAC, EOR});
  const std::vector<std::string> expected = {"\xF1", "", "\xF5", "\xF2"};
  std::vector<std::vector<std::string>> splits = {{segment}};
  for (size_t cut = 1; cut < segment.size(); ++cut) splits.push_back({segment.substr(0, cut), segment.substr(cut)});
  std::vector<std::string> bytes;
  for (const char b : segment) bytes.emplace_back(1, b);
  splits.push_back(bytes);
  for (const std::vector<std::string>& chunks : splits) {
    SCOPED_TRACE(::testing::Message() << chunks.size() << " pieces, the first of " << chunks[0].size());
    for (const std::string& chunk : chunks) Transport().chunks.push_back(chunk);
    EXPECT_EQ(ReadRecords(), expected);
  }
}

// In record mode every record end is marked in the data, the empty
// record's too, however the host's segment is split.
TEST_F(Tn3270eTest, InRecordModeEveryRecordEndIsMarked) {
  kernel_.terminalTypes[0] = u"records";
  kernel_.emulationKind = 4;
  Connect();
  ReadAll();
  ASSERT_EQ(TheChannel().telnetMode, kModeRecord);
  Receive({Bytes({IAC, DO, kOptEndOfRecord, IAC, WILL, kOptEndOfRecord})});
  EXPECT_EQ(TakeSent(), Bytes({IAC, WILL, kOptEndOfRecord, IAC, DO, kOptEndOfRecord}));
  const std::string marker(std::begin(kEndMarker), std::end(kEndMarker));
  const std::string segment = Bytes({0xF1, IAC, EOR, IAC, EOR, 0xF5, IAC, EOR, 0xF2, IAC, EOR});
  for (size_t cut = 1; cut < segment.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Receive({segment.substr(0, cut), segment.substr(cut)}),
              "\xF1" + marker + marker + "\xF5" + marker + "\xF2" + marker);
  }
}

struct RefusalCase {
  const char* name;
  uint8_t option;
  int32_t emulationKind;
  bool tn3270eEnabled;
  // The host's request for the option's data, not answered either.
  std::string send;
};

// A host that asks for TN3270E or NEW-ENVIRON where the session does not
// want it is refused, every time it asks, and never left waiting.
TEST_F(Tn3270eTest, UnwantedRequestsAreRefused) {
  const std::string environSend = Bytes({IAC, SB, kOptNewEnviron, kEnvironSend, IAC, SE});
  const RefusalCase cases[] = {
      {"TN3270E for a character terminal", kOptTn3270e, 1, true, SendDeviceType()},
      {"TN3270E for a 3270 display with TN3270E off", kOptTn3270e, 2, false, SendDeviceType()},
      {"TN3270E for a 5250 display", kOptTn3270e, 3, true, SendDeviceType()},
      {"NEW-ENVIRON for a character terminal", kOptNewEnviron, 1, true, environSend},
      {"NEW-ENVIRON for a 3270 display with TN3270E off", kOptNewEnviron, 2, false, environSend},
  };
  for (const RefusalCase& test : cases) {
    SCOPED_TRACE(test.name);
    kernel_.terminalTypes[0] = u"IBM-3278-2-E";
    kernel_.emulationKind = test.emulationKind;
    Properties().Tn3270eEnabled = test.tn3270eEnabled;
    Connect();
    ReadAll();
    for (int attempt = 0; attempt < 2; ++attempt)
      EXPECT_EQ(Answer(Bytes({IAC, DO, test.option})), Bytes({IAC, WONT, test.option}));
    EXPECT_EQ(Answer(test.send), "");
    EXPECT_EQ(TheChannel().flags2 & kCh2Tn3270e, 0);
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
  }
}

TEST_F(Tn3270eTest, TheHostOfferingItsSideIsAcceptedAndItsRefusalTraced) {
  Start3270();
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptTn3270e})), Bytes({IAC, DO, kOptTn3270e}));
  EXPECT_EQ(Answer(Bytes({IAC, WONT, kOptTn3270e})), "");
}

}  // namespace
}  // namespace ql::telnet::test
