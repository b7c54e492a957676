// The status line: its fields and what clearing each blanks, the mode
// indicator by personality and mode, the cursor indicator, the module's
// line kept while the host's text is on the row, the shift indicator, and
// the operator messages only local execution shows.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "term3151harness.h"
#include "text/utf16.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// One clear and its result: `first` goes to ClearStatusField, and columns `from` to `to`, both
// included, must turn blank. Nine of the ten cases start blanking at `first` and stop before the
// next field; {1, 1, 80} blanks the whole row.
struct FieldCase {
  int32_t first;
  // The status columns the clear blanks, counted from 1.
  int32_t from;
  int32_t to;
};

TEST(Term3151Status, EachFieldClearsItsColumnsOn80Columns) {
  const FieldCase cases[] = {
      {1, 1, 80},   {2, 2, 7},    {8, 8, 14},   {15, 15, 26}, {27, 27, 33},
      {34, 34, 48}, {49, 49, 57}, {58, 58, 62}, {63, 63, 71}, {72, 72, 80},
  };
  for (const FieldCase& c : cases) {
    Term3151Harness t;
    // A row full of x makes each blanked column visible, and the new harness of each pass keeps
    // one clear from hiding another.
    t.Terminal().WriteStatus(1, std::u16string(80, u'x'));
    t.Terminal().ClearStatusField(c.first);
    // For {8, 8, 14} this gives 7 x, 7 spaces and 66 x, 80 characters in all.
    const std::string expected = std::string(static_cast<size_t>(c.from - 1), 'x') +
                                 std::string(static_cast<size_t>(c.to - c.from + 1), ' ') +
                                 std::string(static_cast<size_t>(80 - c.to), 'x');
    EXPECT_EQ(Utf16ToUtf8(std::u16string(t.Terminal().SavedStatusText())), expected) << c.first;
    // Line leaves out trailing spaces, unlike the saved text, so the expected string is cut after
    // its last x. For {1, 1, 80} find_last_not_of finds nothing and returns npos; adding 1 wraps
    // to 0, which gives the empty string.
    EXPECT_EQ(t.Line(24), expected.substr(0, expected.find_last_not_of(' ') + 1)) << c.first;
  }
  // Any other first column does nothing.
  Term3151Harness t;
  t.Terminal().WriteStatus(1, std::u16string(80, u'x'));
  // Column 3 lies inside the field of columns 2 to 7 but does not start it, so the whole row must
  // keep its x.
  t.Terminal().ClearStatusField(3);
  EXPECT_EQ(t.Line(24), std::string(80, 'x'));
}

TEST(Term3151Status, TheFieldsOfAWideScreenFollowItsLastColumn) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"SizeMode", 1), TE_OK);
  t.Terminal().SetTrace(true);
  // 5 + 57 + 5 + 56 + 9 = 132 characters: TRACE still starts at column 63, while the cursor
  // indicator has moved from column 72 to 124, the last nine columns.
  EXPECT_EQ(t.StatusLine(), " ECHO" + std::string(57, ' ') + "TRACE" + std::string(56, ' ') + "(001,001)");
  t.Terminal().WriteStatus(1, std::u16string(132, u'x'));
  t.Terminal().ClearStatusField(63);
  // The field at 63 now reaches column 123, just before the cursor indicator, so 61 columns go
  // blank instead of the 9 of an 80-column row.
  EXPECT_EQ(t.StatusLine(), std::string(62, 'x') + std::string(61, ' ') + std::string(9, 'x'));
}

// `shown` is padded to 11 characters, so a longer indicator left behind by a shorter one would
// fail the comparison.
struct ModeCase {
  int32_t personality;
  int32_t mode;
  std::string shown;
};

TEST(Term3151Status, TheModeIndicatorByPersonalityAndMode) {
  const ModeCase cases[] = {
      {T::kPersonality3151, T::kCharMode, " CHAR      "},  {T::kPersonality3151, T::kBlockMode, " BLOCK     "},
      {T::kPersonality3151, T::kEchoMode, " ECHO      "},  {T::kPersonality3101, T::kBlockMode, " 3101 BLOCK"},
      {T::kPersonality3101, T::kCharMode, " 3101 CHAR "},
  };
  for (const ModeCase& c : cases) {
    Term3151Harness t;
    ASSERT_EQ(t.SetInteger(u"personality", c.personality), TE_OK);
    ASSERT_EQ(t.SetInteger(u"OperatingMode", c.mode), TE_OK);
    EXPECT_EQ(Utf16ToUtf8(std::u16string(t.Terminal().SavedStatusText().substr(0, 11))), c.shown) << c.shown;
  }
  Term3151Harness t;
  // The assignment does not go through SetInteger, so the test draws the indicator itself. Mode 7
  // matches none of the named modes and shows a question mark in column 4.
  t.Terminal().OperatingMode = 7;
  t.Terminal().ShowModeIndicator();
  EXPECT_EQ(t.StatusLine().substr(0, 11), "   ?       ");
}

TEST(Term3151Status, TheCursorIndicator) {
  // The row and column passed in count from 0 and are shown from 1, with three digits each: (23,
  // 131) becomes (024,132). The text is always nine characters, hence the explicit length.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(Term3151::FormatCursorIndicator(0, 0).data(), 9)), "(001,001)");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(Term3151::FormatCursorIndicator(23, 131).data(), 9)), "(024,132)");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(Term3151::FormatCursorIndicator(79, 199).data(), 9)), "(080,200)");
  Term3151Harness t;
  t.Feed(At(9, 40));
  // Offset 71 is column 72, where the indicator starts on 80 columns.
  EXPECT_EQ(t.StatusLine().substr(71), "(010,041)");
}

TEST(Term3151Status, WhileTheHostsTextIsShownOnlyTheSavedLineChanges) {
  Term3151Harness t;
  // The first ESC = sends the following text to the status row, the second sends it back to the
  // screen.
  t.Feed("\x1b=HOST TEXT\x1b=");
  EXPECT_FALSE(t.Terminal().ModuleStatusShown());
  EXPECT_EQ(t.StatusLine(), "HOST TEXT");
  t.Terminal().WriteStatus(kStatusInsert, u"INSERT");
  EXPECT_EQ(t.StatusLine(), "HOST TEXT");
  // The saved line takes the change although the row still shows the host's text; offset 26 is
  // column 27, the start of the INSERT field.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(t.Terminal().SavedStatusText().substr(26, 6))), "INSERT");
  t.Feed("after");
  EXPECT_EQ(t.Line(0), "after") << "host text after ESC = goes to the screen";
  EXPECT_EQ(t.StatusLine(), "HOST TEXT") << "the indicator waits too";
  t.Feed("\x1b#:");
  // ESC # : brings back the module's line with both changes made meanwhile: INSERT at column 27,
  // and column 6 in the indicator, because the five letters of "after" moved the cursor.
  EXPECT_EQ(t.StatusLine(), " ECHO" + std::string(21, ' ') + "INSERT" + std::string(39, ' ') + "(001,006)");
  t.Feed("\x1b#;");
  EXPECT_EQ(t.StatusLine(), "HOST TEXT") << "the host's text again";
}

TEST(Term3151Status, TheHostsTextStopsAtTheLastColumnAndErases) {
  Term3151Harness t;
  // Five of the 85 characters lie beyond column 80 and are dropped; they neither wrap nor
  // overwrite the last column.
  t.Feed("\x1b=" + std::string(85, 'h') + "\x1b=");
  EXPECT_EQ(t.StatusLine(), std::string(80, 'h'));
  t.Feed("\x1b=abc\x1bI\x1b=");
  EXPECT_EQ(t.StatusLine(), "abc");
  // ESC > A chooses the set for codes with the high bit, so q stays a letter while 0xF1 becomes a
  // horizontal line.
  t.Feed("\x1b=\x1b>Aq\xf1\x1b=");
  EXPECT_EQ(t.Cells(24, 0, 2), "q\u2500") << "the status G1 set";
}

TEST(Term3151Status, CtrlWithShiftHeldShowsControlAndReleasingItBlanksTheField) {
  Term3151Harness t;
  constexpr uint32_t kShift = 0x01;
  constexpr uint32_t kCtrl = 0x02;
  // The arguments are the state before, the state after and the bits that changed.
  t.Emulation().ShiftStateChanged(0, kShift, kShift);
  EXPECT_EQ(t.StatusLine().substr(48, 9), "SHIFT    ");
  t.Emulation().ShiftStateChanged(kShift, kShift | kCtrl, kCtrl);
  EXPECT_EQ(t.StatusLine().substr(48, 9), "CONTROL  ");
  // Shift is still held here, yet the field goes blank: releasing a key does not bring back the
  // name of another one that is down.
  t.Emulation().ShiftStateChanged(kShift | kCtrl, kShift, kCtrl);
  EXPECT_EQ(t.StatusLine().substr(48, 9), std::string(9, ' '));
  t.Emulation().ShiftStateChanged(0, 0x08, 0x08);
  EXPECT_EQ(t.StatusLine().substr(48, 9), "CAP LOCK ");
  // Bit 0x08 stays set, but the key that has just gone down decides the text, so ALT replaces CAP
  // LOCK.
  t.Emulation().ShiftStateChanged(0x08, 0x0C, 0x04);
  EXPECT_EQ(t.StatusLine().substr(48, 9), "ALT      ");
}

TEST(Term3151Status, AnErrorFromHostDataShowsNothing) {
  Term3151Harness t;
  // The call comes outside any local execution, so the error state, the message field and the bell
  // must all stay untouched.
  t.Terminal().ShowErrorMessage(u"WRONG PLACE");
  EXPECT_FALSE(t.Terminal().ErrorShown());
  EXPECT_EQ(t.StatusLine().substr(14, 11), std::string(11, ' '));
  EXPECT_EQ(t.Bells(), 0);
}

TEST(Term3151Status, TraceOnAndOffFromTheHost) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"PassOutDevice", TTerm3151Properties::kPassOutPrinter), TE_OK);
  t.Feed("\x1b :");
  EXPECT_TRUE(t.Terminal().Trace());
  EXPECT_EQ(t.StatusLine().substr(62, 5), "TRACE");
  t.Feed("ab");
  // The comparison is exact, so the sequence that switched the trace on must not be printed
  // itself.
  EXPECT_EQ(t.Printed(), "ab") << "each received character is printed too";
  t.Feed("\x1b ;");
  EXPECT_EQ(t.StatusLine().substr(62, 5), "     ");
}

}  // namespace
}  // namespace ql::term3151::test
