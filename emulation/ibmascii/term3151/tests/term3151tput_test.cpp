// The ibm3151 and ibm3101 terminfo entries as hosts use them: each
// capability reaches the entries of the command table with its parameter
// characters, and the entry's box drawn with its acsc codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "term3151/term3151sequences.h"
#include "term3151harness.h"
#include "testing/temphome.h"
#include "testing/tput.h"

namespace ql::term3151::test {
namespace {

using ql::testing::Tput;

// One dispatch as the hook saw it: the handler's number and its parameter characters joined in
// order.
struct Reached {
  uint16_t handler;
  std::string parameters;
  bool operator==(const Reached&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Reached& r) { return out << r.handler << " \"" << r.parameters << '"'; }

// RecordDispatch is a plain function without a place for state of its own, so its records go here.
// They outlive a test, and each one must clear them before it feeds.
std::vector<Reached> reached;

void RecordDispatch(EmulSession& session, uint16_t handler) {
  Reached entry{handler, {}};
  // Each collected value becomes one character, so a cursor address with the values 0x25 and 0x2A
  // is recorded as "%*".
  for (const SequenceParam& record : session.CollectedParameters().records)
    entry.parameters += static_cast<char>(record.value);
  reached.push_back(entry);
}

// `set` is the command table the bytes are parsed with, and `entries` lists the dispatches
// expected, in order.
struct CapabilityCase {
  std::string name;
  std::string bytes;
  int32_t set;
  std::vector<Reached> entries;
};

std::ostream& operator<<(std::ostream& out, const CapabilityCase& c) { return out << c.name; }

std::string Entry(std::string_view capability) { return Tput("ibm3151", capability); }

// The cursor addresses are each coordinate plus 0x20: row 5 and column 10 give 0x25 and 0x2A,
// "%*"; row 23 and column 79 give 0x37 and 0x6F, "7o". A capability made of several sequences
// lists one entry for each, as ich1 does with its insert and backspace. mc4 arrives while data is
// passing through to the printer, so it alone needs the pass-through table.
std::vector<CapabilityCase> Cases() {
  return {
      {"cup", Tput("ibm3151", "cup", 5, 10), kHostSet, {{kCursorAddress, "%*"}}},
      {"clear", Entry("clear"), kHostSet, {{kHome, ""}, {kEraseToPartitionEnd, ""}}},
      {"el", Entry("el"), kHostSet, {{kEraseLineOrField, ""}}},
      {"ed", Entry("ed"), kHostSet, {{kEraseToPartitionEnd, ""}}},
      {"il1", Entry("il1"), kHostSet, {{kInsertLine, ""}}},
      {"dl1", Entry("dl1"), kHostSet, {{kDeleteLine, ""}}},
      {"dch1", Entry("dch1"), kHostSet, {{kDeleteCharacter, ""}}},
      {"ich1", Entry("ich1"), kHostSet, {{kInsertCharacter, " "}, {kBackspace, ""}}},
      {"bold", Entry("bold"), kHostSet, {{kCharacterAttribute, "("}}},
      {"rev", Entry("rev"), kHostSet, {{kCharacterAttribute, "!"}}},
      {"smul", Entry("smul"), kHostSet, {{kCharacterAttribute, "\""}}},
      {"rmul", Entry("rmul"), kHostSet, {{kCharacterAttribute, "="}}},
      {"smso", Entry("smso"), kHostSet, {{kCharacterAttribute, "!"}}},
      {"rmso", Entry("rmso"), kHostSet, {{kCharacterAttribute, ">"}}},
      {"invis", Entry("invis"), kHostSet, {{kCharacterAttribute, "0"}}},
      {"blink", Entry("blink"), kHostSet, {{kCharacterAttribute, "$"}}},
      {"sgr0", Entry("sgr0"), kHostSet, {{kCharacterAttribute, "@"}, {kSelectCharSet, ""}}},
      {"smacs", Entry("smacs"), kHostSet, {{kSelectCharSet, ""}}},
      {"rmacs", Entry("rmacs"), kHostSet, {{kSelectCharSet, ""}}},
      {"is2", Entry("is2"), kHostSet, {{kFullReset, ""}}},
      {"rs2", Entry("rs2"), kHostSet, {{kFullReset, ""}}},
      {"mc5", Entry("mc5"), kHostSet, {{kDataLinkEscape, "\x12"}}},
      {"mc4", Entry("mc4"), kPassThroughSet, {{kPassThroughDle, "\x14"}}},
      {"ibm3101 clear", Tput("ibm3101", "clear"), kHostSet, {{kEraseUnprotectedHome, ""}}},
      {"ibm3101 cup", Tput("ibm3101", "cup", 23, 79), kHostSet, {{kCursorAddress, "7o"}}},
      {"ibm3101 nel", Tput("ibm3101", "nel"), kHostSet, {{kCarriageReturn, ""}, {kLineFeed, ""}}},
      {"ibm3101 cub1", Tput("ibm3101", "cub1"), kHostSet, {{kBackspace, ""}}},
  };
}

class Term3151TputCapabilities : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(Term3151TputCapabilities, ReachTheirEntries) {
  const CapabilityCase& c = GetParam();
  // A capability without bytes stops here, instead of looking like a parser that reached nothing.
  ASSERT_FALSE(c.bytes.empty());
  Term3151Harness t;
  // The table has to be chosen before the bytes arrive, since the same byte can lead to another
  // handler in another table.
  t.Terminal().SetWantedSet(c.set);
  t.Session().SetBeforeDispatchHook(&RecordDispatch);
  reached.clear();
  t.Feed(c.bytes);
  // Vector equality covers number, order and parameters, so an extra dispatch fails as surely as a
  // missing one.
  EXPECT_EQ(reached, c.entries) << c;
}

// gtest calls Cases() while it registers the tests, before any of them runs, so the Tput calls
// there happen outside every fixture.
INSTANTIATE_TEST_SUITE_P(Entries, Term3151TputCapabilities, ::testing::ValuesIn(Cases()));

TEST(Term3151TputScreens, TheCursorAddressOfTheEntryPlacesTheCursor) {
  Term3151Harness t;
  // The first element fixes the list's type as a pair of int, which lets the later ones be bare
  // braces. {23, 79} is the last cell of a 24 by 80 screen, where the star must stay readable and
  // not be scrolled away.
  for (const auto& [row, column] : {std::pair{0, 0}, {5, 10}, {23, 79}, {12, 40}}) {
    t.Feed(Tput("ibm3151", "cup", row, column) + "*");
    EXPECT_EQ(t.Char(row, column), u'*') << row << "," << column;
  }
  // From home the path is (1,0), (1,1), (1,2), (0,2) and (0,1), so each motion changes the result
  // and a lost one shows.
  t.Feed(Tput("ibm3151", "home") + Tput("ibm3151", "cud1") + Tput("ibm3151", "cuf1") + Tput("ibm3151", "cuf1") +
         Tput("ibm3151", "cuu1") + Tput("ibm3151", "cub1"));
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
}

class Term3151TputFiles : public ql::testing::TempHomeTest {};

TEST_F(Term3151TputFiles, TheEntrysBoxDrawsLinesWithTheDefaultG1Set) {
  Term3151Harness t;
  Home().WriteFile("session.qlc", "[term3151]\r\nG1CharMap=1\r\n");
  // The G1 set comes from the session file, so it must be loaded before the box is fed.
  t.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  // The codes are the usual acsc letters with the high bit set: l is 0x6C and becomes 0xEC, q
  // 0xF1, k 0xEB, m 0xED and j 0xEA.
  const std::string top = "\xec\xf1\xeb";
  const std::string bottom = "\xed\xf1\xea";
  // Both cursor addresses come after smacs, so they must still work as commands while the line
  // characters are selected.
  t.Feed(Tput("ibm3151", "smacs") + Tput("ibm3151", "cup", 2, 4) + top + Tput("ibm3151", "cup", 3, 4) + bottom +
         Tput("ibm3151", "rmacs"));
  EXPECT_EQ(t.Cells(2, 4, 3), "\u250c\u2500\u2510");
  EXPECT_EQ(t.Cells(3, 4, 3), "\u2514\u2500\u2518");
}

}  // namespace
}  // namespace ql::term3151::test
