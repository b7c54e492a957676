// Local execution of the operator's key strings: queued ahead of host data
// with host input paused while more than one character waits, run by the
// local set in the cursor partition, and ended by the next host character;
// and the local set's own rules: the refusals with INVALID KEY, the cursor
// keys' wrap, ESC H, ESC P with an ESC, and the partial reset.
#include <gtest/gtest.h>

#include <string>

#include "api/eventflags.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// The key's characters run as the next poll takes them.
void RunLocally(Term3151Harness& t, std::u16string_view characters) {
  t.Terminal().ExecuteLocally(characters);
  t.Feed("");
}

std::string Message(Term3151Harness& t) { return t.StatusLine().substr(14, 11); }

TEST(Term3151Local, ALongKeyStringRunsWholeThenHostInputComesBack) {
  Term3151Harness t;
  const std::u16string text = u"abcdefghijklmnopqrstuvwxyz0123";
  t.Terminal().ExecuteLocally(text);
  EXPECT_TRUE(t.Terminal().LocalExecution());
  EXPECT_EQ(t.Terminal().LocalCharsPending(), 30);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 0) << "host data wait";
  t.Feed("");
  EXPECT_EQ(t.Line(0), "abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(t.Terminal().LocalCharsPending(), 0);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
  // The next host character ends local execution and is the host's.
  t.Feed("\x1b!6");
  EXPECT_FALSE(t.Terminal().LocalExecution());
  EXPECT_EQ(t.Terminal().CurrentSet(), kHostSet);
  EXPECT_EQ(Message(t), std::string(11, ' ')) << "the host's ESC ! 6 is no refusal";
}

TEST(Term3151Local, OneCharacterLeavesHostInputOn) {
  Term3151Harness t;
  t.Terminal().ExecuteLocally(u"x");
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1);
  t.Feed("y");
  EXPECT_EQ(t.Line(0), "xy");
}

TEST(Term3151Local, TheLocalSetsRefusalsShowInvalidKey) {
  struct Case {
    const char* name;
    std::u16string keys;
  };
  const Case cases[] = {
      {"DLE STX with EnableTransparent off", u"\x10\x02"},
      {"DLE ETX outside transparent mode", u"\x10\x03"},
      {"a report", u"\x1b!6"},
      {"a setup group", u"\x1b 7"},
      {"a partition command", u"\x1b\x22" "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    ASSERT_EQ(t.SetFlag(u"EnableTransparent", false), TE_OK);
    RunLocally(t, c.keys);
    EXPECT_EQ(Message(t), "INVALID KEY");
    EXPECT_EQ(t.Bells(), 1);
    EXPECT_EQ(t.Sent(), "");
    EXPECT_FALSE(t.Terminal().Transparent());
  }
  // From the host DLE STX does nothing.
  Term3151Harness t;
  ASSERT_EQ(t.SetFlag(u"EnableTransparent", false), TE_OK);
  t.Feed("\x10\x02");
  EXPECT_FALSE(t.Terminal().Transparent());
  EXPECT_EQ(Message(t), std::string(11, ' '));
}

TEST(Term3151Local, TransparentModeFromAKey) {
  Term3151Harness t;
  RunLocally(t, u"\x10\x02");
  EXPECT_TRUE(t.Terminal().Transparent());
  EXPECT_EQ(t.Terminal().LocalSet(), kTransparentSet);
  t.Feed("x");
  RunLocally(t, u"\x10\x03");
  EXPECT_FALSE(t.Terminal().Transparent());
}

TEST(Term3151Local, TheCursorKeysByTheLocalRules) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kCharMode), TE_OK);
  t.Feed(At(0, 79));
  RunLocally(t, u"\x1b" "C");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 79)) << "without LineWrap the key stops at the edge";
  t.Feed("\x1b" "C");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0)) << "the host's ESC C wraps within the row";
  ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
  t.Feed(At(0, 79));
  RunLocally(t, u"\x1b" "C");
  EXPECT_EQ(t.Cursor(), std::make_pair(1, 0)) << "with LineWrap it goes on to the next row";
  RunLocally(t, u"\b");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 79));
}

TEST(Term3151Local, EscHLeavesTheBufferAddressMode) {
  Term3151Harness t;
  ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kCharMode), TE_OK);
  t.Feed(At(5, 5) + "\x1bX\x28\x28");
  ASSERT_TRUE(t.Terminal().BufferAddressMode());
  RunLocally(t, u"\x1bH");
  EXPECT_EQ(t.Terminal().Cursor(), (ScreenPoint{0, 0}));
  EXPECT_TRUE(t.Terminal().BufferAddressMode());
}

TEST(Term3151Local, EscPWithAnEscInsertsItAndPutsNothingBack) {
  Term3151Harness t;
  t.Feed("bc" + At(0, 0));
  RunLocally(t, u"\x1bP\x1b" "A");
  // The ESC went in before "bc"; the A after it is a character written
  // over the b, not ESC A.
  EXPECT_NE(t.Char(0, 0), u' ');
  EXPECT_EQ(t.Cells(0, 1, 2), "Ac");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 2));
}

TEST(Term3151Local, EscBangZIsThePartialReset) {
  Term3151Harness t;
  t.Feed("\x1b:");
  ASSERT_TRUE(t.Terminal().HostKeyboardLock());
  RunLocally(t, u"\x1b!z");
  EXPECT_FALSE(t.Terminal().HostKeyboardLock());
  EXPECT_EQ(Message(t), std::string(11, ' '));
}

TEST(Term3151Local, KeysRunInTheCursorPartitionAndTheAddressedOneComesBack) {
  Term3151Harness t;
  t.Feed("\x1b r\"! ,\"0\" ,\"P" "\x1b!qB");
  ASSERT_EQ(t.Terminal().CursorPartition(), 1);
  ASSERT_EQ(t.Terminal().AddressedPartition(), 0);
  RunLocally(t, u"key");
  EXPECT_EQ(t.Line(12), "key");
  EXPECT_EQ(t.Terminal().AddressedPartition(), 1);
  t.Feed("host");
  EXPECT_EQ(t.Terminal().AddressedPartition(), 0);
  EXPECT_EQ(t.Line(0), "host");
}

}  // namespace
// Transparent mode on repaints every partition: empty cells show the
// glyph of code 7 (never the control itself), written ones keep their text;
// off brings the blanks back. The addressed partition and the cursor stay.
TEST(Term3151Local, TransparentModeMarksEmptyCellsInEveryPartition) {
  Term3151Harness t;
  ASSERT_EQ(t.SetFlag(u"EnableTransparent", true), 0);
  t.Feed("\x1b r\"! ,\"0\" ,\"P" "ab" "\x1b!qB");
  ASSERT_EQ(t.Terminal().CursorPartition(), 1);
  const auto cursor = t.Cursor();
  t.Feed("\x10\x02");
  ASSERT_TRUE(t.Terminal().Transparent());
  EXPECT_EQ(t.Line(0).substr(0, 2), "ab");
  EXPECT_EQ(t.Char(0, 2), kEmptyTransparentCell);
  EXPECT_EQ(t.Char(11, 79), kEmptyTransparentCell);
  EXPECT_EQ(t.Char(13, 0), kEmptyTransparentCell);
  for (int32_t row = 0; row < t.Terminal().ScreenRows(); ++row)
    for (int32_t column = 0; column < t.Terminal().ScreenColumns(); ++column)
      ASSERT_NE(t.Char(row, column), u'\a') << row << " " << column;
  EXPECT_EQ(t.Terminal().AddressedPartition(), 0);
  EXPECT_EQ(t.Cursor(), cursor);
  t.Feed("\x10\x03");
  EXPECT_EQ(t.Line(0), "ab");
  EXPECT_EQ(t.Char(13, 0), u' ');
  EXPECT_EQ(t.Terminal().AddressedPartition(), 0);
  EXPECT_EQ(t.Cursor(), cursor);
}

}  // namespace ql::term3151::test
