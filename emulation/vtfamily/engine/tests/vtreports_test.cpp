// Answers to the host, byte for byte in 7-bit and 8-bit form, the
// answerback, the terminal-type names and VT52 mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "text/utf16.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

struct AnswerCase {
  const char* name;
  std::string setup;
  std::string request;
  std::string answer;
};

constexpr char kEightBit[] = "\x1b G";

class VtAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(VtAnswer, IsSentByteForByte) {
  const AnswerCase& c = GetParam();
  VtHarness vt;
  vt.Feed(c.setup);
  const size_t before = vt.Sent().size();
  vt.Feed(c.request);
  EXPECT_EQ(vt.Sent().substr(before), c.answer);
}

const AnswerCase kAnswers[] = {
    {"DaSevenBit", "", "\x1b[c", "\x1b[?62;1;2;6;7;8;9c"},
    {"DaZero", "", "\x1b[0c", "\x1b[?62;1;2;6;7;8;9c"},
    {"DaEightBit", kEightBit, "\x9b" "c", "\x9b?62;1;2;6;7;8;9c"},
    {"DaPrivateForm", "", "\x1b[?c", "\x1b[?62;1;2;6;7;8;9c"},
    {"SecondaryDa", "", "\x1b[>c", "\x1b[>24;12;0c"},
    {"SecondaryDaEightBit", kEightBit, "\x1b[>0c", "\x9b>24;12;0c"},
    {"Dsr5", "", "\x1b[5n", "\x1b[0n"},
    {"Dsr5EightBit", kEightBit, "\x1b[5n", "\x9b" "0n"},
    {"Dsr6", "\x1b[5;10H", "\x1b[6n", "\x1b[5;10R"},
    {"Dsr6EightBit", std::string(kEightBit) + "\x1b[5;10H", "\x1b[6n", "\x9b" "5;10R"},
    {"Dsr6PrivateFormLikeAnsi", "\x1b[12;80H", "\x1b[?6n", "\x1b[12;80R"},
    {"Dsr15", "", "\x1b[?15n", "\x1b[?10n"},
    {"Dsr15EightBit", kEightBit, "\x9b?15n", "\x9b?10n"},
    {"Dsr25Unlocked", "", "\x1b[?25n", "\x1b[?20n"},
    {"Dsr25EightBit", kEightBit, "\x1b[?25n", "\x9b?20n"},
    {"Dsr26", "", "\x1b[?26n", "\x1b[?27;1n"},
    {"Dsr26EightBit", kEightBit, "\x1b[?26n", "\x9b?27;1n"},
    {"Dsr75First", "", "\x1b[?75n", "\x1b[?73n"},
    {"Dsr75Later", "\x1b[?75n", "\x1b[?75n", "\x1b[?70n"},
    {"Dsr75EightBit", kEightBit, "\x1b[?75n\x1b[?75n", "\x9b?73n\x9b?70n"},
    {"DsrUnknown", "", "\x1b[7n\x1b[?99n", ""},
    {"SupplementalSetDec", "", "\x1b[&u", "\x1bP0!u%5\x1b\\"},
    {"SupplementalSetDecEightBit", kEightBit, "\x1b[&u", "\x90" "0!u%5\x9c"},
    {"Vt52Identify", "\x1b[?2l", "\x1bZ", "\x1b/Z"},
    {"AnswerbackEmpty", "", "\x05", ""},
};

INSTANTIATE_TEST_SUITE_P(Reports, VtAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VtReports, Dsr75AnswersSeventyThreeAgainAfterAHardReset) {
  VtHarness vt;
  vt.Feed("\x1b[?75n\x1b[?75n\x1b" "c\x1b[?75n");
  EXPECT_EQ(vt.Sent(), "\x1b[?73n\x1b[?70n\x1b[?73n");
}

TEST(VtReports, Dsr25AnswersLockedKeys) {
  VtHarness vt;
  vt.Engine().KeydefsLocked = true;
  vt.Feed("\x1b[?25n");
  EXPECT_EQ(vt.Sent(), "\x1b[?21n");
}

TEST(VtReports, IsoLatinSupplementalSetReport) {
  VtHarness vt;
  vt.Engine().SuppCharSet = 6;
  vt.Feed("\x1b[&u\x1b G\x1b[&u");
  EXPECT_EQ(vt.Sent(), "\x1bP1!uA\x1b\\\x90" "1!uA\x9c");
}

// The custom answers replace the live one for their parameter only, whatever
// UseCustomDA says.
TEST(VtReports, CustomDaAnswersGoOutUnchanged) {
  for (bool useCustom : {false, true}) {
    VtHarness vt;
    VTEx& engine = vt.Engine();
    engine.UseCustomDA = useCustom;
    engine.CustomDApar1 = 0;
    engine.CustomDAres1 = u"first";
    engine.CustomDApar2 = 5;
    engine.CustomDAres2 = u"second";
    engine.GroupAfterSet();
    vt.Feed("\x1b[c\x1b[5c\x1b[1;5c\x1b[3c");
    EXPECT_EQ(vt.Sent(), "firstsecondsecond\x1b[?62;1;2;6;7;8;9c") << useCustom;
  }
}

TEST(VtReports, TheLiveDaAnswerFollowsTheProperty) {
  VtHarness vt;
  vt.Engine().DAResponseStr = u"?1;2";
  vt.Engine().GroupAfterSet();
  vt.Feed("\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?1;2c");
}

TEST(VtReports, DaAnswerTextsByTerminalId) {
  const char16_t* expected[] = {u"?1;2",
                                u"?1;0",
                                u"?6",
                                u"?62;1;2;6;7;8;9",
                                u"?62;1;2;3;4;6;7;8;9",
                                u"?63;1;2;6;7;8;9",
                                u"?63;1;2;3;4;6;7;8;9;13;15;16",
                                u"?64;1;2;6;7;8;9;15;21",
                                u"?77;1;1",
                                u"?77;2;1",
                                u"?62;1;2;6;7;8;9",
                                u""};
  for (int32_t id = 0; id < 12; ++id) EXPECT_EQ(View(VT::DAResponseText(id)), View(expected[id])) << id;
  EXPECT_EQ(View(VT::DAResponseText(-1)), u"");
}

struct AnswerbackCase {
  const char16_t* source;
  std::string sent;
};

TEST(VtReports, AnswerbackEscapesAreResolved) {
  const AnswerbackCase cases[] = {
      {u"abc\\r\\x41", "abc\rA"},
      {u"\\b\\f\\n\\t\\q\\\\", "\b\f\n\tq\\"},
      {u"\\x4a\\xZ1", std::string("J\x01", 2)},
      {u"12345678901234567890123456789012", "12345678901234567890123456789"},
  };
  for (const AnswerbackCase& c : cases) {
    VtHarness vt;
    vt.Engine().Answerback = c.source;
    vt.Engine().GroupAfterSet();
    vt.Feed("\x05");
    EXPECT_EQ(vt.Sent(), c.sent) << Utf16ToUtf8(c.source);
  }
}

TerminalInfoRecord AskTerminalType(VtHarness& vt) {
  TerminalInfoRecord record{};
  record.size = sizeof record;
  EXPECT_EQ(vt.Session().Message(kEmMsgTerminalType, 0, &record), 0);
  return record;
}

TEST(VtReports, TerminalTypeNamesFollowTheTerminalIdAndVt52Mode) {
  VtHarness vt;
  TerminalInfoRecord record = AskTerminalType(vt);
  EXPECT_EQ(std::u16string(record.names, 17), std::u16string(u"vt220\0DEC-VT220\0", 16) + u'\0');
  EXPECT_EQ(record.rows, 24);
  EXPECT_EQ(record.columns, 80);
  EXPECT_EQ(record.kind, 1);
  vt.Feed("\x1b[?2l");
  record = AskTerminalType(vt);
  EXPECT_EQ(std::u16string(record.names, 14), std::u16string(u"vt52\0DEC-VT52\0", 14));
}

TEST(VtReports, TerminalTypeLeavesAShortRecordAndGivenNames) {
  VtHarness vt;
  TerminalInfoRecord record{};
  record.size = 500;
  vt.Session().Message(kEmMsgTerminalType, 0, &record);
  EXPECT_EQ(record.names[0], 0);
  EXPECT_EQ(record.rows, 0);
  record.size = sizeof record;
  std::memcpy(record.names, u"xterm", 10);
  record.rows = 30;
  vt.Session().Message(kEmMsgTerminalType, 0, &record);
  EXPECT_EQ(std::u16string(record.names), u"xterm");
  EXPECT_EQ(record.rows, 30);
  EXPECT_EQ(record.columns, 80);
}

// ---- VT52 mode ----------------------------------------------------------------

struct Vt52Case {
  const char* name;
  std::string stream;
  int32_t row;
  int32_t column;
  std::string line0;
};

class VtVt52 : public ::testing::TestWithParam<Vt52Case> {};

TEST_P(VtVt52, Stream) {
  const Vt52Case& c = GetParam();
  VtHarness vt;
  vt.Feed("\x1b[?2l" + c.stream);
  EXPECT_EQ(vt.Cursor(), std::make_pair(c.row, c.column));
  EXPECT_EQ(vt.Line(0), c.line0);
}

const Vt52Case kVt52Cases[] = {
    {"DirectAddress", "\x1bY!0", 1, 16, ""},
    {"DirectAddressClamps", "\x1bY~~", 23, 79, ""},
    {"UpDownRightLeft", "\x1bY%%\x1b" "A\x1b" "A\x1b" "B\x1b" "C\x1b" "C\x1b" "D", 4, 6, ""},
    {"HomeAndText", "\x1bY%%\x1bHab", 0, 2, "ab"},
    {"EraseToEndOfLine", "abcdef\x1bY  \x1b" "C\x1b" "C\x1bK", 0, 2, "ab"},
    {"EraseToEndOfScreen", "abc\x1bY  \x1b" "C\x1bJ", 0, 1, "a"},
    {"GraphicsOnAndOff", "q\x1b" "Fq\x1bGq", 0, 3, "q\xe2\x94\x80q"},
    {"ReverseLineFeedAtTop", "a\x1bI", 0, 1, ""},
    {"LeaveVt52", "\x1b<\x1b[2;3H", 1, 2, ""},
};

INSTANTIATE_TEST_SUITE_P(Vt52Mode, VtVt52, ::testing::ValuesIn(kVt52Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VtReports, TheDefaultAttributeIsAskedAgainOnRequest) {
  VtHarness vt;
  vt.Kernel().windowAttribute = Attribute(0, 4, 14);
  vt.Session().Message(kEmMsgDefaultAttribute, 0, nullptr);
  EXPECT_EQ(vt.Engine().DefaultAttribute(), Attribute(0, 4, 14));
  vt.Feed("x");
  EXPECT_EQ(vt.Attr(0, 0), Attribute(0, 4, 14));
}

TEST(VtReports, ATypedWideCharacterGoesOutInTheCodePage) {
  VtHarness vt;
  vt.Engine().CodePage = 1252;
  vt.Session().Message(kEmMsgTypedCharacter, 0x20AC, nullptr);
  EXPECT_EQ(vt.Sent(), "\x80");
}

TEST(VtReports, LeavingVt52ModeGivesVt100ModeWithSevenBitControls) {
  VtHarness vt;
  vt.Feed("\x1b G\x1b[?2l\x1b<");
  EXPECT_EQ(vt.Engine().OperatingMode, 51);
  EXPECT_EQ(vt.Engine().ControlBits, 7);
  vt.Feed("\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?62;1;2;6;7;8;9c");
}

}  // namespace
}  // namespace ql::vt::test
