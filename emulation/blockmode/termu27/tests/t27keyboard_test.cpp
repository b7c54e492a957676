// The T27 keyboard where a script cannot reach: a field's checks, the
// type-ahead's bounds and its setting, Specify on a poll/select line, and
// the keys the host programs.
#include <gtest/gtest.h>

#include <string>

#include "api/commsmessages.h"
#include "emulbase/emulsession.h"
#include "t27harness.h"
#include "termu27/t27keys.h"

namespace ql::t27::test {
namespace {

// Ends the host's record. The tests rely on it to unlock the keyboard, which text fed without it
// leaves locked.
const std::string kEnd = "\xfe\x1e\x1f";
constexpr int32_t kTab = 43;
constexpr int32_t kTransmit = 45;
constexpr int32_t kSpecify = 47;
constexpr int32_t kKeyNextPage = 82;

// A form of one unprotected field at row 0, column 6, the cursor in it.
void OneFieldForm(T27Harness& t) {
  // RS takes column 0, NAME: columns 1 to 5, US column 6, the field's blanks 7 to 11 and the
  // closing RS 12; ESC W then turns forms mode on.
  t.Feed("\x1b\x22  \x1eNAME:\x1f     \x1e\x1bW" + kEnd);
  t.PressKey(kTab);
}

// The five cells of that field, trailing blanks dropped.
std::string FieldText(const T27Harness& t) {
  std::string text;
  // Leading blanks stay, so a right-justified entry can be told from a left one.
  for (int32_t column = 7; column < 12; ++column) text += static_cast<char>(t.Char(0, column));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One check: flags are added to the form's field, row is the field's text after typing, and bells
// counts the characters refused.
struct FieldCase {
  const char* name;
  uint32_t flags;
  std::u16string typed;
  std::string row;
  int32_t bells;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class T27FieldChecks : public ::testing::TestWithParam<FieldCase> {};

TEST_P(T27FieldChecks, TakeOrRefuseTheCharacter) {
  const FieldCase& c = GetParam();
  T27Harness t;
  OneFieldForm(t);
  BlockField* field = t.Store().FieldAtCursor();
  ASSERT_NE(field, nullptr);
  // Added to the flags the field already has, so one form serves each case without a host sequence
  // of its own.
  field->flags |= c.flags;
  t.Type(c.typed);
  EXPECT_EQ(FieldText(t), c.row);
  EXPECT_EQ(t.Bells(), c.bells);
}

// A refused character rings once and leaves the cursor where it was: in A1b the 1 is refused and b
// takes the second cell, giving "Ab" and one bell.
const FieldCase kFieldCases[] = {
    {"NumericRefusesALetter", kFieldN, u"x", "", 1},
    {"NumericTakesDigitsAndSigns", kFieldN, u"-1.5", "-1.5", 0},
    {"AlphabeticRefusesADigit", kFieldA, u"A1b", "Ab", 1},
    {"AlphabeticTakesTheFullStopAndComma", kFieldA, u"a.,", "a.,", 0},
    {"ProtectedRefusesAll", kFieldProtected, u"ab", "", 2},
    {"RightJustifiedEntersFromTheRight", kFieldRightJustified, u"12", "   12", 0},
};
INSTANTIATE_TEST_SUITE_P(Forms, T27FieldChecks, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(T27TypeAhead, HoldsEightyKeysAndLosesTheRestWithTheBell) {
  T27Harness t;
  // Text without a record's end leaves the keyboard locked, so of the 85 keys typed next 80 are
  // held and 5 ring the bell.
  t.Feed("X");
  ASSERT_FALSE(t.Terminal().KeyboardUnlocked());
  t.Type(std::u16string(85, u'a'));
  EXPECT_EQ(t.Terminal().typeAhead.Count(), T27TypeAhead::kEntries);
  EXPECT_EQ(t.Bells(), 5);
  EXPECT_TRUE(t.Terminal().keystrokeLost);
  t.Feed(kEnd);
  EXPECT_EQ(t.Terminal().typeAhead.Count(), 0);
  EXPECT_FALSE(t.Terminal().keystrokeLost) << "a key typed again clears it";
}

TEST(T27TypeAhead, WithoutItAKeyWhileLockedIsLost) {
  T27Harness t;
  t.SetFlag(u"TypeAhead", false);
  t.Feed("X");
  t.Type(u"a");
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_TRUE(t.Terminal().keystrokeLost);
  t.Feed(kEnd);
  EXPECT_EQ(t.Shown(0), "X");
}

TEST(T27TypeAhead, ProgramResetActsAtOnceWhileLocked) {
  T27Harness t;
  t.Feed("X");
  t.Type(u"ab");
  t.PressKey(kKeyProgramReset);
  EXPECT_EQ(t.Terminal().typeAhead.Count(), 0);
  EXPECT_TRUE(t.Terminal().KeyboardUnlocked());
  // Held keys ring nothing, so the one bell belongs to the reset.
  EXPECT_EQ(t.Bells(), 1);
}

TEST(T27Keyboard, TheFirstKeyAfterAReceiveErrorOnlyClearsIt) {
  T27Harness t;
  t.Feed(kEnd);
  t.Terminal().receiveError = true;
  t.Type(u"ab");
  EXPECT_FALSE(t.Terminal().receiveError);
  EXPECT_EQ(t.Shown(0), "b");
}

TEST(T27Keyboard, SpecifyOnAPollSelectLineWaitsForThePollFramed) {
  T27Harness t;
  t.SetNumber(u"Telnet", T27Properties::kPollSelect);
  t.SetText(u"TerminalAddress", u"00");
  t.PressKey(kSpecify);
  EXPECT_EQ(t.Sent(), "");
  // The literal is split because a hex escape takes in the hex digits after it, and the address
  // would become part of the first character.
  t.Feed("\x04" "00p\x05");
  const std::string body = "00\x02\x1b\x22\x01\x01\x03";
  uint8_t check = 0;
  // The check character is the exclusive or of the bytes after SOH, ETX included; here it comes to
  // 0x38.
  for (char c : body) check ^= static_cast<uint8_t>(c);
  EXPECT_EQ(t.Sent(), "\x01" + body + std::string(1, static_cast<char>(check)));
}

TEST(T27Keyboard, SpecifyASCIICountsFrom32AndThePageFrom31) {
  T27Harness t;
  t.SetFlag(u"SpecifyASCII", true);
  // The dollar sign is 36 and the exclamation mark 33, which puts the cursor at column 4, row 1.
  t.Feed("\x1b\x22$!" + kEnd);
  t.PressKey(kSpecify);
  EXPECT_EQ(t.Sent(), "\x1b\x22$!");
  t.SetFlag(u"SpecifyInclPage", true);
  t.PressKey(kKeyNextPage);
  t.PressKey(kSpecify);
  // Sent() keeps the first answer. The second is column 0 and row 0 as two blanks, then page 2 as
  // 31 + 2 = 33, the exclamation mark.
  EXPECT_EQ(t.Sent(), "\x1b\x22$!\x1b\x22  !");
}

// ---- the keys the host programs ------------------------------------------------

TEST(T27KeyStrings, CodesTypeCharactersAndPressKeys) {
  T27Harness t;
  // Each load is a key's two digits and its codes in hex, closed by 0x: 95 gets 41 42, the letters
  // A and B, 96 gets AB, and 00 ends the list.
  t.Feed("\x1bRD954142" "0x" "96AB" "0x" "00" + kEnd);
  t.PressKey(kKeyF1);
  EXPECT_EQ(t.Shown(0), "AB");
  EXPECT_EQ(t.Sent(), "");
  t.PressKey(kKeyF1 + 1);
  EXPECT_EQ(t.Sent(), "AB") << "0xAB is Transmit";
}

TEST(T27KeyStrings, AClearProgrammedWithItsOwnCodeClearsOnce) {
  T27Harness t;
  OneFieldForm(t);
  t.Type(u"JOE");
  // Key 54 programmed with 0x1B, the code that names key 54 itself.
  t.Feed("\x1bRD901B" "0x" "00" + kEnd);
  t.PressKey(kTab);
  ASSERT_EQ(FieldText(t), "JOE");
  // The string presses the very key that plays it, so that inner press has to act as a plain
  // Clear; playing the string again would never end.
  t.PressKey(kKeyClear);
  EXPECT_EQ(FieldText(t), "");
}

TEST(T27KeyStrings, ALongTextPlaysWhole) {
  T27Harness t;
  std::string codes;
  for (int i = 0; i < 254; ++i) codes += "41";
  codes += "4";  // 509 characters: the last digit has no pair
  t.Feed("\x1bRD95" + codes + "0x" "00" + kEnd);
  ASSERT_EQ(t.KeyString(kKeyF1, true).size(), 509u);
  t.PressKey(kKeyF1);
  size_t typed = 0;
  // On 80 columns the 254 letters fill three rows and 14 cells of a fourth, so five rows hold them
  // all.
  for (int32_t row = 0; row < 5; ++row)
    for (char c : t.Shown(row)) typed += c == 'A';
  EXPECT_EQ(typed, 254u);
}

}  // namespace
}  // namespace ql::t27::test
