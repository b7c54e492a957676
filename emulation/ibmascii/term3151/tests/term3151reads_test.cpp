// Reads and prints: the cells of a range with held-back empty cells and
// send-null, the fields a read sends with their address or attribute
// prefixes, the row separators, the modified-data tags with the lock that
// keeps them until ESC S, the message between the insert marker and the
// cursor, the rows a print writes, and a long read leaving a piece a poll.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/eventflags.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// ESC 3 for an unprotected field without and with its modified-data tag.
const std::string kField = "\x1b" "3\x40";
// Two attribute bytes follow ESC 3 here where the form above has one. The literal is split because
// "\x1b3" would be read as a single hex escape.
const std::string kModifiedField = "\x1b" "3\x20\x41";

// ESC X for a partition-relative row and column.
std::string Address(int32_t row, int32_t column) {
  // Each coordinate is sent as one byte offset by 32: row 3, column 5 gives 35 and 37, "#" and
  // "%". Column 94 gives 126, the last printable code, so a greater one needs another form.
  return std::string("\x1bX") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
}

void Poll(Term3151Harness& t) { t.Feed(""); }

std::string Repeated(const std::string& text, int32_t count) {
  std::string all;
  for (int32_t i = 0; i < count; ++i) all += text;
  return all;
}

std::string SentBy(Term3151Harness& t, const std::string& command) {
  // Clearing first leaves only what goes out during this one feed. A read longer than one piece of
  // 132 would need polls as well, so the long read has a test of its own.
  t.Kernel().sent.clear();
  t.Feed(command);
  return t.Sent();
}

// Bit 0x20 of the stored attribute is the modified-data tag. It is the internal form, not the byte
// that ESC 3 carries.
bool Modified(Term3151Harness& t, int32_t entry) { return (t.Terminal().Field(entry).Attribute & 0x20) != 0; }

TEST(Term3151Reads, TheCasesOfAReadToTheHost) {
  struct Case {
    const char* name;
    std::function<void(Term3151Harness&)> check;
  };
  const Case cases[] = {
      {"a line of AB, two empty cells and C sends AB, two spaces and C",
       [](Term3151Harness& t) {
         // The gap at columns 2 and 3 goes out as spaces because a character follows it, while the
         // empty cells behind the "C" are held back. The last address puts the cursor on the row
         // that ESC ! 8 reads.
         t.Feed("AB" + At(0, 4) + "C" + At(0, 0));
         EXPECT_EQ(SentBy(t, "\x1b!8"), "AB  C\r");
         EXPECT_EQ(t.Cursor(), std::make_pair(1, 0)) << "the cursor to the next line";
       }},
      {"with SendNull on the line goes out the full width",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetFlag(u"SendNull", true), TE_OK);
         t.Feed("AB" + At(0, 4) + "C" + At(0, 0));
         // 5 characters and 75 spaces fill the 80 columns.
         EXPECT_EQ(SentBy(t, "\x1b!8"), "AB  C" + std::string(75, ' ') + "\r");
       }},
      {"the IBM 3101 in Block mode sends empty cells as spaces whatever SendNull says",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetInteger(u"personality", T::kPersonality3101), TE_OK);
         ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kBlockMode), TE_OK);
         t.Feed("AB" + At(0, 0));
         EXPECT_EQ(SentBy(t, "\x1b!8"), "AB" + std::string(78, ' ') + "\r");
       }},
      {"an unformatted read with CR separates the rows with RS",
       [](Term3151Harness& t) {
         t.Feed("a" + At(1, 0) + "b" + At(2, 0) + "c");
         // 24 rows have 23 separators: one after "a", one after "b" and 21 after "c". Empty rows
         // send nothing but their separator.
         EXPECT_EQ(SentBy(t, "\x1b" "8"), "a\x1e" "b\x1e" "c" + std::string(21, '\x1e') + "\r");
         EXPECT_EQ(t.Cursor(), std::make_pair(0, 0)) << "then the cursor home";
       }},
      {"with another turnaround rows end CR LF, or CR with Auto LF",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetInteger(u"TurnaroundCh", 3), TE_OK);
         t.Feed("a" + At(1, 0) + "b");
         // One CR LF here and 22 from the loop are the 23 separators of 24 rows. The last row ends
         // with the turnaround character alone.
         std::string rows = "a\r\nb";
         for (int32_t i = 2; i < 24; ++i) rows += "\r\n";
         EXPECT_EQ(SentBy(t, "\x1b" "8"), rows + "\x03");
         ASSERT_EQ(t.SetFlag(u"AutoLF", true), TE_OK);
         EXPECT_EQ(SentBy(t, "\x1b" "8"), "a\rb" + std::string(22, '\r') + "\x03");
       }},
      {"a formatted partition without MDTs: ESC 8 sends only the turnaround",
       [](Term3151Harness& t) {
         t.Feed(At(3, 4) + kField + "ab" + At(10, 4) + kField + "cd");
         // No field has its tag set, so the read has nothing to send, but the turnaround still
         // goes out so that the host knows it has ended.
         EXPECT_EQ(SentBy(t, "\x1b" "8"), "\r");
       }},
      {"ESC # 8 sends every field with its address and leaves the MDTs",
       [](Term3151Harness& t) {
         t.Feed(At(3, 4) + kModifiedField + "ab" + At(10, 4) + kField + "cd");
         // Entry 0 covers the cells before the first ESC 3, so the fields the host made are
         // numbered from 1.
         ASSERT_EQ(t.Terminal().FieldCount(), 3);
         // The attribute takes a cell of its own at column 4, so the data and the address sent for
         // them start at column 5.
         EXPECT_EQ(SentBy(t, "\x1b#8"), Address(3, 5) + "ab" + Address(10, 5) + "cd\r");
         EXPECT_TRUE(Modified(t, 1));
         EXPECT_FALSE(Modified(t, 2));
         EXPECT_FALSE(t.Terminal().ReadKeyboardLock());
       }},
      {"ESC 8 with LockKeepMDT off sends the modified fields and resets their tags",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetFlag(u"LockKeepMDT", false), TE_OK);
         // The last address moves the cursor off the home position, so that the move to (0,0)
         // after the read can be seen.
         t.Feed(At(3, 4) + kModifiedField + "ab" + At(10, 4) + kField + "cd" + At(12, 7));
         EXPECT_EQ(SentBy(t, "\x1b" "8"), Address(3, 5) + "ab\r");
         EXPECT_FALSE(Modified(t, 1));
         EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
       }},
      {"with ReadWithAttributes every field goes with its two attribute bytes",
       [](Term3151Harness& t) {
         t.Feed(At(3, 4) + "\x1b" "3\x28\x43" "ab" + "\x1b%:");
         // Visual 0x08, protected and modified.
         EXPECT_EQ(SentBy(t, "\x1b" "8"), "\x1b" "3\x28\x43" "ab\r");
         EXPECT_TRUE(Modified(t, 1)) << "no MDT handling";
         t.Feed("\x1b%;");
         EXPECT_FALSE(t.Terminal().ReadWithAttributes());
       }},
      {"the IBM 3101 prefixes a field with ESC 3 and its one byte",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetInteger(u"personality", T::kPersonality3101), TE_OK);
         // Changes CHAR mode only for this case. The one attribute byte and the fields chosen
         // through ESC 9 belong to the 3101 personality.
         ASSERT_EQ(t.SetInteger(u"OperatingMode", T::kCharMode), TE_OK);
         // Bold, then all fields (ESC 9 with bits 4-5 clear).
         t.Feed(At(3, 4) + "\x1b" "3\x44" "ab" + "\x1b" "9\x40");
         ASSERT_EQ(t.Terminal().ReadMode3101(), 0);
         EXPECT_EQ(SentBy(t, "\x1b" "8"), "\x1b" "3\x44" "ab\r");
         t.Feed("\x1b" "9\x70");
         EXPECT_EQ(t.Terminal().ReadMode3101(), 2);
         EXPECT_EQ(SentBy(t, "\x1b" "8"), "\r") << "modified fields only";
       }},
      {"at 132 columns a column above 94 takes ESC x",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetInteger(u"SizeMode", 1), TE_OK);
         // ESC y: row 2, column 100, as the host's long address gives them.
         t.Feed("\x1by\x20\x22\x24\x24" + kField + "z");
         // The attribute stands at column 100, so the data start at 101. The reply's column bytes
         // 0x23 and 0x25 carry 3 and 5, and 3 x 32 + 5 = 101.
         ASSERT_EQ(t.Terminal().Field(1).Column, 100);
         EXPECT_EQ(SentBy(t, "\x1b#8"), "\x1bx\x20\x22\x23\x25" "z\r");
       }},
      {"a field prefix is relative to its partition",
       [](Term3151Harness& t) {
         t.Feed("\x1b r\"! ,\"0\" ,\"P" "\x1b qB\x1b!qB" + At(3, 4) + kField + "ab");
         // Two partitions of 12 rows: B starts at absolute row 12, so its row 3 is absolute row
         // 15. The read sends back 3.
         ASSERT_EQ(t.Terminal().Field(t.Terminal().FieldCount() - 1).Row, 15) << "absolute row 15";
         EXPECT_EQ(SentBy(t, "\x1b#8"), Address(3, 5) + "ab\r");
         // A received ESC X is absolute: the address the read gave names row
         // 3, which partition B does not hold.
         t.Feed(Address(3, 5) + "Z");
         // The "ab" is unchanged, which shows that the "Z" did not land on the field whose address
         // had just been read.
         EXPECT_EQ(t.Cells(15, 5, 2), "ab");
       }},
      {"a formatted line read: the fields crossing the row, clipped, each with its address",
       [](Term3151Harness& t) {
         ASSERT_EQ(t.SetFlag(u"LockKeepMDT", false), TE_OK);
         ASSERT_EQ(t.SetFlag(u"LineWrap", true), TE_OK);
         // The attribute is at column 70, so 9 of the 20 characters fill columns 71 to 79 and 11
         // wrap to the start of row 3. The line read sends those 11 from (3,0), then the field
         // that begins on the row itself.
         t.Feed(At(2, 70) + kModifiedField + std::string(20, 'x') + At(3, 30) + kModifiedField + "yy" + At(3, 0));
         EXPECT_EQ(SentBy(t, "\x1b!8"), Address(3, 0) + std::string(11, 'x') + Address(3, 31) + "yy\r");
         // The tag is reset although only the part of the field on row 3 was sent.
         EXPECT_FALSE(Modified(t, 1));
         EXPECT_FALSE(Modified(t, 2));
         EXPECT_EQ(t.Cursor(), std::make_pair(4, 0));
       }},
  };
  for (const Case& c : cases) {
    // The table is walked with a new harness for each case. An ASSERT inside a lambda leaves that
    // lambda only, and the next case still runs.
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    c.check(t);
  }
}

TEST(Term3151Reads, TheMessageFromTheInsertMarkerToTheCursor) {
  struct Case {
    const char* name;
    std::string screen;
    std::string sent;
    std::pair<int32_t, int32_t> cursorAfter;
  };
  // ESC E puts the marker in a cell of its own, and the marker's position decides where the
  // message starts. The end is the cell before the cursor throughout. In the second case the
  // marker cell itself is read as a space, hence " thr".
  const Case cases[] = {
      {"the marker on an earlier row: from the row after it",
       At(1, 0) + "one" + At(2, 0) + "\x1b" "E" + At(3, 0) + "two" + At(4, 0) + "thr", "two\x1ethr\r", {5, 0}},
      {"the marker before the cursor on its row: from the marker's row", At(4, 0) + "\x1b" "Ethr", " thr\r", {5, 0}},
      {"the marker at the cursor", At(4, 0) + "thr\x1b" "E" + At(4, 3), "thr\r", {5, 0}},
      {"the marker after the cursor: from the partition's first cell",
       "zero" + At(1, 0) + "one" + At(10, 0) + "\x1b" "E" + At(1, 3), "zero\x1eone\r", {2, 0}},
      {"no marker: from the partition's first cell", "zero" + At(1, 0) + "one", "zero\x1eone\r", {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    t.Feed(c.screen);
    // Taken before the read because the read moves the cursor on. The marker is expected at this
    // earlier position.
    const std::pair<int32_t, int32_t> before = t.Cursor();
    EXPECT_EQ(SentBy(t, "\x1b 8"), c.sent);
    EXPECT_EQ(t.Cursor(), c.cursorAfter);
    // The marker now stands where the cursor was.
    EXPECT_EQ(t.Terminal().CellFlag(before.first, before.second), kFlagInsertMarker);
  }
}

TEST(Term3151Reads, TheLockThatKeepsTheTagsLetsHostDataInAndWaitsForEscS) {
  Term3151Harness t;
  ASSERT_TRUE(t.Terminal().LockKeepMDT);
  // The cursor is left at (12,7), away from home, so that both the delayed move and the place
  // where host text lands can be told apart.
  t.Feed(At(3, 4) + kModifiedField + "ab" + At(12, 7));
  EXPECT_EQ(SentBy(t, "\x1b" "8"), Address(3, 5) + "ab\r");
  EXPECT_TRUE(t.Terminal().ReadKeyboardLock());
  EXPECT_TRUE(Modified(t, 1)) << "kept until the unlock";
  EXPECT_EQ(t.Cursor(), std::make_pair(12, 7)) << "the move waits";
  EXPECT_EQ(t.StatusLine().substr(14, 11), "KEYS LOCKED");
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1) << "host data keeps coming";
  // The lock holds back the keyboard, not the host: the text goes to the cursor, which the waiting
  // move has not yet taken home.
  t.Feed("host");
  EXPECT_EQ(t.Cells(12, 7, 4), "host");
  // ESC S does at once what the read put off: it unlocks, resets the tags and moves the cursor
  // home.
  t.Feed("\x1bS");
  EXPECT_FALSE(t.Terminal().ReadKeyboardLock());
  EXPECT_FALSE(Modified(t, 1));
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(t.StatusLine().substr(14, 11), std::string(11, ' '));
  // The unlock only acts on a read's lock.
  t.Feed(At(5, 5) + "\x1b!S");
  // No read has locked the keyboard since, so nothing waits and the cursor stays where the address
  // put it.
  EXPECT_EQ(t.Cursor(), std::make_pair(5, 5));
}

TEST(Term3151Reads, TheWaitingMovesOfTheUnlockRunInOrder) {
  Term3151Harness t;
  t.Feed(At(3, 4) + kModifiedField + "ab" + At(5, 2) + "\x1b 8");
  ASSERT_TRUE(t.Terminal().ReadKeyboardLock());
  // ESC SP 8 is the message read, which sets the marker at the cursor and moves to the next line.
  // With the tags kept, both steps wait as bits until the unlock.
  EXPECT_EQ(t.Terminal().WaitingActions(), Term3151::kWaitMarker | Term3151::kWaitNextLine);
  t.Feed("\x1b!S");
  // The order matters because the marker goes to wherever the cursor is. After the move it would
  // land at (6,0) and not at (5,2).
  EXPECT_EQ(t.Terminal().CellFlag(5, 2), kFlagInsertMarker) << "the marker first";
  EXPECT_EQ(t.Cursor(), std::make_pair(6, 0)) << "then the next line";
}

TEST(Term3151Reads, AReadOf300CharactersLeavesAPieceAPoll) {
  Term3151Harness t;
  // 4 rows of 69, 23 separators and the turnaround.
  for (int32_t row = 0; row < 4; ++row) t.Feed(At(row, 0) + std::string(69, static_cast<char>('a' + row)));
  // 4 x 69 = 276 characters, 23 separators and the turnaround make 300, which leave as 132, 132
  // and 36. ESC 8 itself sends the first piece.
  t.Kernel().sent.clear();
  t.Feed("\x1b" "8");
  EXPECT_EQ(t.Sent().size(), 132u);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 0) << "host input paused";
  EXPECT_EQ(t.StatusLine().substr(14, 7), "SENDING");
  Poll(t);
  EXPECT_EQ(t.Sent().size(), 264u);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 0);
  Poll(t);
  // Fatal because the check of the last character below needs a text that is not empty.
  ASSERT_EQ(t.Sent().size(), 300u);
  EXPECT_EQ(t.Kernel().eventFlags[kEventFlagHostInput], 1) << "on again after the last";
  // The turnaround is the very last character, so the host is not told to answer while pieces
  // still wait.
  EXPECT_EQ(t.Sent().back(), '\r');
  EXPECT_EQ(t.StatusLine().substr(14, 7), "       ");
  EXPECT_FALSE(t.Terminal().TransferRunning());
}

// The pass-out device is left at its default, the aux printer, and the output is still found at
// the kernel's printer.
TEST(Term3151Prints, TheRowsAPrintWrites) {
  struct Case {
    const char* name;
    std::string screen;
    std::string command;
    std::string printed;
  };
  // A partition is printed with a CR LF after each row, empty ones included: 23 between "top" in
  // row 0 and "end" in row 23, and one to close. With two partitions of 12 rows each has 12.
  const Case cases[] = {
      {"ESC U: A, an empty cell, B", "A" + At(0, 2) + "B" + At(0, 0), "\x1bU", "A B\r\n"},
      {"ESC U: a field-attribute cell as ESC 4 and its flag bits", "A\x1b" "3\x20\x43" "B" + At(0, 0), "\x1bU",
       "A\x1b" "4\x4b" "B\r\n"},
      {"ESC U: the insert marker is skipped", "A\x1b" "EB" + At(0, 0), "\x1bU", "AB\r\n"},
      {"ESC V: from the row after the marker to the cell before the cursor",
       "\x1b" "E" + At(1, 0) + "one" + At(2, 0) + "two", "\x1bV", "one\r\ntwo\r\n"},
      {"ESC ! W: every row of the cursor partition", "top" + At(23, 0) + "end", "\x1b!W",
       "top" + Repeated("\r\n", 23) + "end\r\n"},
      {"ESC W: every partition, one after the other", "\x1b r\"! ,\"0\" ,\"P" "top\x1b qBbottom", "\x1bW",
       "top" + Repeated("\r\n", 12) + "bottom" + Repeated("\r\n", 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term3151Harness t;
    t.Feed(c.screen);
    t.Feed(c.command);
    EXPECT_EQ(t.Printed(), c.printed);
    // One open also for ESC W: the partitions follow each other within a single job. All outputs
    // here are shorter than a piece of 132, so no poll is needed before the close.
    EXPECT_EQ(t.Kernel().printOpens.size(), 1u);
    EXPECT_EQ(t.Kernel().printCloses, 1) << "a host print is a job of its own";
    EXPECT_FALSE(t.Terminal().PrintInProgress());
  }
}

}  // namespace
}  // namespace ql::term3151::test
