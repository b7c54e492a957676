/*
 * Compiles textual patterns of control sequences into flat tables and checks both the tables and
 * what they recognise. A table is an array of entries cut into lists, the first list being the
 * root; each entry names the list to go on with or the handler to call. Small tables are compared
 * entry by entry, larger ones are run through the collector by Match, which steps one character at
 * a time and reports where it ends. The error cases fix the wording of the builder's and the
 * validator's messages. The last test covers a module's tables, where an empty table is allowed.
 */
#include "emulbase/sequencebuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/moduletables.h"
#include "emulbase/sequencecollector.h"
#include "framework/controlchars.h"
#include "text/utf16.h"

namespace ql::emulation::test {

namespace {

using ql::kSeqAny;
using ql::kSeqHandlerBase;
using ql::kSeqLiteral;
using ql::kSeqNumber;
using ql::kSeqText;
using ql::SequenceFlags;
using ql::SequencePattern;

// The argument next is either the index of the list to go on with or a value from Handler. An
// entry with last set closes its list, and the entry after it starts a new one.
SequenceEntry Literal(char16_t c, uint32_t next, bool last = false) {
  return {c, SequenceFlags(kSeqLiteral, last, next)};
}
// Unlike Literal, this closes its list unless told otherwise, since a number often stands alone in
// a list.
SequenceEntry Number(uint32_t next, bool last = true) { return {0xFE, SequenceFlags(kSeqNumber, last, next)}; }
// Handlers share the field with list indices: values from kSeqHandlerBase up are handlers, lower
// ones are positions in the table.
uint32_t Handler(uint32_t k) { return kSeqHandlerBase + k; }

// Builds a table that must be good and passes it through the validator as well, with room for
// handlers 0 to 99. The checks are EXPECT because ASSERT cannot be used in a function that returns
// a value, so after a failed build the caller still gets the entries there are.
std::vector<SequenceEntry> Compiled(std::initializer_list<SequencePattern> patterns) {
  const std::vector<SequencePattern> list(patterns);
  ql::SequenceBuild build = ql::BuildSequenceTable(list);
  EXPECT_EQ(build.error, "");
  EXPECT_EQ(ql::ValidateSequenceTable(build.entries, 100), "");
  return build.entries;
}

TEST(SequenceBuilder, SharedPrefixesShareLists) {
  // The root is entries 0 and 1, the list after ESC starts at 2, the one after ESC "[" at 4 and
  // the one after the number at 5. The two patterns that start with ESC share its entry and part
  // only at the next character.
  const std::vector<SequenceEntry> expected = {
      Literal(kBel, Handler(0)),
      Literal(kEsc, 2, true),  // root
      Literal(u'D', Handler(1)),
      Literal(u'[', 4, true),           // after ESC
      Number(5),                        // after ESC [
      Literal(u'A', Handler(2), true),  // after the number
  };
  EXPECT_EQ(Compiled({{"BEL", 0}, {"ESC D", 1}, {"ESC [ Pn A", 2}}), expected);
}

TEST(SequenceBuilder, CsiFormsMeetAndNumberListsLoop) {
  // ESC "[" and 8-bit CSI lead to the same list; ";" returns to the number.
  const std::vector<SequenceEntry> expected = {
      Literal(kEsc, 2), Literal(kCsi, 3, true), Literal(u'[', 3, true),
      Number(4),        Literal(u';', 3),       Literal(u'm', Handler(7), true),
  };
  EXPECT_EQ(Compiled({{"CSI Pm m", 7}}), expected);
}

TEST(SequenceBuilder, LiteralsComeBeforeNumbersTextAndAnyCharacter) {
  // The patterns are given in the opposite order on purpose. Entry 0 is ESC; the list after it is
  // sorted to '7', the number and then any character, so the wider entries cannot take what a
  // narrower one accepts.
  const std::vector<SequenceEntry> table = Compiled({{"ESC Pc", 1}, {"ESC Pn x", 2}, {"ESC 7", 3}});
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[1], Literal(u'7', Handler(3)));
  EXPECT_EQ(table[2].Kind(), kSeqNumber);
  EXPECT_EQ(table[3].Kind(), kSeqAny);
  EXPECT_TRUE(table[3].IsLast());
}

TEST(SequenceBuilder, TextRunsUpToTheLiteralsAfterIt) {
  // Both patterns call handler 4 and share everything up to the text, so their endings meet in one
  // list.
  const std::vector<SequenceEntry> table = Compiled({{"OSC Pt BEL", 4}, {"OSC Pt ST", 4}});
  // The list after the text holds BEL, ESC (then "\") and 8-bit ST.
  size_t text = 0;
  while (table[text].Kind() != kSeqText) ++text;
  // ST has two spellings, ESC followed by a backslash and the single 8-bit character. The middle
  // entry is therefore an ESC that leads on, while the other two call the handler at once.
  const uint32_t after = table[text].Next();
  EXPECT_EQ(table[after], Literal(kBel, Handler(4)));
  EXPECT_EQ(table[after + 1].character, kEsc);
  EXPECT_EQ(table[after + 2], Literal(kSt, Handler(4), true));
}

// Where the parser's collector (empty numbers allowed) ends after the
// characters: a handler (kSeqHandlerBase + k), a list, or
// kSeqNoContinuation.
uint32_t Match(const std::vector<SequenceEntry>& table, std::u16string_view characters) {
  // An empty printable table, so no character counts as printable and each one has to go through
  // the sequence table.
  static const ql::PrintableTable kNothingPrintable{};
  SequenceCollector collector;
  collector.SetTable(table, &kNothingPrintable);
  collector.SetAllowEmptyParameters(true);
  for (char16_t c : characters) {
    collector.Step(c);
    // Stops at the first character that fits nowhere, so that the characters after it cannot
    // change the answer.
    if (collector.ListIndex() == ql::kSeqNoContinuation) break;
  }
  return collector.ListIndex();
}

TEST(SequenceBuilder, ClassesRepeatsQuotesAndCodes) {
  // Braces hold a class of ranges and single characters, so {a-cx} takes a, b, c and x. A star
  // allows none or many, and a number such as 0x1C names a character by its code.
  const std::vector<SequenceEntry> table =
      Compiled({{"ESC {a-cx}", 1}, {"CSI ?* Pm h", 2}, {"ESC \"#8\"", 3}, {"0x1C SP", 4}, {"DCS Pn | Pt ST", 5}});
  for (char16_t letter : {u'a', u'c', u'x'}) EXPECT_EQ(Match(table, std::u16string{kEsc, letter}), Handler(1));
  EXPECT_EQ(Match(table, std::u16string{kEsc, u'd'}), ql::kSeqNoContinuation);
  for (std::u16string_view input : {u"\x1b[1h", u"\x1b[??12;3h", u"\x9b?5h"})
    EXPECT_EQ(Match(table, input), Handler(2));
  EXPECT_EQ(Match(table, u"\x1b#8"), Handler(3));
  EXPECT_EQ(Match(table, u"\x1c "), Handler(4));
  // The DCS is joined on as a character because in one literal the '1' after its hexadecimal
  // escape would be read as another digit of it.
  EXPECT_EQ(Match(table, kDcs + std::u16string(u"1|abc\x1b\\")), Handler(5));
  EXPECT_EQ(Match(table, u"\x1bP1|abc\x9c"), Handler(5));
}

// Groups: alternatives of word lists, once or repeated, a number among
// them looping like a character; "(" alone stays the character.
TEST(SequenceBuilder, GroupsMatchAlternativesOnceOrRepeated) {
  const std::vector<SequenceEntry> table =
      Compiled({{"ESC & a (Pn|{cry+-}|SP)* {CRY}", 1},
                {"ESC & k (Pn {a-z})* Pn {A-Z}", 2},
                {"ESC & e Pn (e|{jprt} Pn)* {EJPRT}", 3},
                {"ESC ( Pc", 4},
                {"ESC (0x7C|\"ab\") Z", 5}});
  for (std::u16string_view input : {u"\x1b&aR", u"\x1b&a5c10R", u"\x1b&a10r5C", u"\x1b&a+ 3c-2Y"})
    EXPECT_EQ(Match(table, input), Handler(1)) << Utf16ToUtf8(input);
  // A result below the handler base is a list index: the sequence is not finished and more
  // characters may follow.
  EXPECT_LT(Match(table, u"\x1b&a5c"), kSeqHandlerBase) << "a lower-case letter keeps the sequence open";
  for (std::u16string_view input : {u"\x1b&k1B", u"\x1b&kB", u"\x1b&k1a2B", u"\x1b&k1a2b3C"})
    EXPECT_EQ(Match(table, input), Handler(2)) << Utf16ToUtf8(input);
  // Equal indices show that the repeat is a real loop back into the same list, not a copy of it
  // for each round.
  EXPECT_EQ(Match(table, u"\x1b&k1a"), Match(table, u"\x1b&k")) << "a lower-case letter leads back to the number";
  for (std::u16string_view input : {u"\x1b&e1P", u"\x1b&e1eJ", u"\x1b&e1r2eT"})
    EXPECT_EQ(Match(table, input), Handler(3)) << Utf16ToUtf8(input);
  EXPECT_EQ(Match(table, u"\x1b&e1rP"), Handler(3)) << "an empty number after r";
  EXPECT_EQ(Match(table, u"\x1b(x"), Handler(4));
  EXPECT_EQ(Match(table, u"\x1b|Z"), Handler(5));
  // The literal is split because 'a' and 'b' are hexadecimal digits and would otherwise become
  // part of the escape before them.
  EXPECT_EQ(Match(table, u"\x1b" u"abZ"), Handler(5));
  // A quoted alternative has to match as a whole, so 'a' without the 'b' leads nowhere.
  EXPECT_EQ(Match(table, u"\x1b" u"aZ"), ql::kSeqNoContinuation);
}

// A marked number list: any number of its marker before each number, the
// numbers collected as in a plain list, each record's start just after
// its markers.
TEST(SequenceBuilder, MarkedNumberListsTakeTheMarkerBeforeEveryNumber) {
  const std::vector<SequenceEntry> table = Compiled({{"CSI Pm< l", 1}, {"CSI Pm< ; Pc ; Pc q", 2}, {"CSI x", 3}});
  for (std::u16string_view input : {u"\x1b[<0;<1;<2;4l", u"\x1b[<<3l", u"\x1b[1;<2l", u"\x1b[l", u"\x9b<l"})
    EXPECT_EQ(Match(table, input), Handler(1)) << std::string(input.begin(), input.end());
  EXPECT_EQ(Match(table, u"\x1b[5;!;#q"), Handler(2));
  EXPECT_EQ(Match(table, u"\x1b[x"), Handler(3));
  // The marker may stand before a number but not after one: following the 1, only ';' or the
  // closing character can go on.
  EXPECT_EQ(Match(table, u"\x1b[1<2l"), ql::kSeqNoContinuation);

  static const ql::PrintableTable kNothingPrintable{};
  SequenceCollector collector;
  collector.SetTable(table, &kNothingPrintable);
  collector.SetAllowEmptyParameters(true);
  // The numbers are 0, 6 and 2, the second without a marker and the third with two.
  for (char16_t c : std::u16string_view(u"\x1b[<0;6;<<2l")) collector.Step(c);
  const ControlParameters& parameters = collector.Parameters();
  ASSERT_EQ(parameters.count, 3);
  EXPECT_EQ(parameters.Number(1), 6);
  EXPECT_EQ(parameters.Number(2), 2);
  EXPECT_EQ(parameters.privateMarker, u'<');
  ASSERT_EQ(parameters.records.size(), 3u);
  // The character just before each record's start shows what was skipped: the marker for the first
  // and third numbers, and the separator for the second, which has no marker.
  EXPECT_EQ(parameters.sequence[static_cast<size_t>(parameters.records[0].start) - 1], u'<');
  EXPECT_EQ(parameters.sequence[static_cast<size_t>(parameters.records[1].start) - 1], u';');
  EXPECT_EQ(parameters.sequence[static_cast<size_t>(parameters.records[2].start) - 1], u'<');
}

TEST(SequenceBuilder, RefusesMalformedTablesNamingThePattern) {
  struct Case {
    std::vector<SequencePattern> patterns;
    std::string message;
  };
  // Conflicts between patterns are refused as well as bad spelling. "ESC Pm" alone fails because
  // after a number the sequence could be over or go on with ';', and "ESC [" fails beside "ESC [
  // A" because the handler would be due before the 'A' is seen.
  const Case cases[] = {
      {{{"ESC [ Pq", 1}}, "sequence pattern \"ESC [ Pq\" (handler 1): unknown word \"Pq\""},
      {{{"", 1}}, "sequence pattern \"\" (handler 1): the pattern is empty"},
      {{{"ESC \"ab", 1}}, "sequence pattern \"ESC \"ab\" (handler 1): a quoted text has no closing quote"},
      {{{"ESC Pn*", 1}}, "sequence pattern \"ESC Pn*\" (handler 1): \"Pn*\": only characters and groups repeat"},
      {{{"ESC (Pn A", 1}}, "sequence pattern \"ESC (Pn A\" (handler 1): a group has no closing parenthesis"},
      {{{"ESC (A|)*", 1}}, "sequence pattern \"ESC (A|)*\" (handler 1): \"(A|)*\": a group has an empty alternative"},
      {{{"ESC (Pn|Pt) BEL", 1}}, "sequence pattern \"ESC (Pn|Pt) BEL\" (handler 1): Pt must be followed by a literal"},
      {{{"ESC (A|B)*", 1}}, "sequence pattern \"ESC (A|B)*\" (handler 1): the sequence can end where it also goes on"},
      {{{"OSC Pt", 1}}, "sequence pattern \"OSC Pt\" (handler 1): Pt must be followed by a literal character"},
      {{{"ESC {z-a}", 1}}, "sequence pattern \"ESC {z-a}\" (handler 1): unknown word \"{z-a}\""},
      {{{"ESC A", 5000}}, "sequence pattern \"ESC A\" (handler 5000): handler 5000 is above 4094"},
      {{{"ESC [", 1}, {"ESC [ A", 2}},
       "sequence pattern \"ESC [\" (handler 1) and sequence pattern \"ESC [ A\" (handler 2): one sequence is the "
       "start of the other"},
      {{{"ESC A", 1}, {"ESC A", 2}},
       "sequence pattern \"ESC A\" (handler 1) and sequence pattern \"ESC A\" (handler 2): the same sequence calls "
       "two handlers"},
      {{{"ESC Pc", 1}, {"ESC Pt BEL", 2}},
       "sequence pattern \"ESC Pc\" (handler 1) and sequence pattern \"ESC Pt BEL\" (handler 2): a text and any "
       "character at the same place"},
      {{{"ESC Pm", 1}}, "sequence pattern \"ESC Pm\" (handler 1): the sequence can end where it also goes on"},
      {{{"ESC ?*", 1}}, "sequence pattern \"ESC ?*\" (handler 1): the sequence can end where it also goes on"},
      {{}, "the sequence table has no patterns"},
  };
  for (const Case& c : cases) {
    const ql::SequenceBuild build = ql::BuildSequenceTable(c.patterns);
    // Only as much of the error as the expected message is long gets compared, so the builder may
    // add more after it.
    EXPECT_EQ(build.error.substr(0, c.message.size()), c.message);
    // A failed build hands out no entries, so a half-built table cannot be used by mistake.
    EXPECT_TRUE(build.entries.empty());
  }
}

TEST(SequenceBuilder, SameSequenceForTheSameHandlerIsOneEntry) {
  // The two entries are ESC and 'A'; only a repeat with a different handler is an error.
  EXPECT_EQ(Compiled({{"ESC A", 1}, {"ESC A", 1}}).size(), 2u);
}

TEST(SequenceValidator, FindsBrokenTables) {
  const SequenceEntry handler = Literal(u'A', Handler(1), true);
  struct Case {
    std::vector<SequenceEntry> entries;
    std::string message;
  };
  // With 10 handlers the highest valid one is 9, so 10 is refused. In the case with two entries
  // the first is not marked last, so both form one list starting at 0, and continuing at 1 would
  // enter it in the middle.
  const Case cases[] = {
      {{}, "the table has no root list"},
      {{Literal(u'A', Handler(1))}, "the list holding entry 0 does not end"},
      {{Literal(u'A', Handler(10), true)}, "entry 0 calls handler 10, beyond the 10 handlers"},
      {{Literal(u'A', 7, true)}, "entry 0 continues at 7, beyond the table's 1 entries"},
      {{Literal(u'A', 1), Literal(u'B', Handler(0), true)}, "entry 0 continues at 1, which does not start a list"},
      {{{u'A', SequenceFlags(kSeqLiteral, true, Handler(1)) | 0x10000}}, "entry 0 has flag bits above bit 15"},
  };
  for (const Case& c : cases) EXPECT_EQ(ql::ValidateSequenceTable(c.entries, 10), c.message);
  // Continuing at 0 is allowed, as the root is the start of a list like any other. The second
  // entry is accepted although nothing leads to it.
  EXPECT_EQ(ql::ValidateSequenceTable(std::vector<SequenceEntry>{handler, Literal(u'B', 0, true)}, 10), "");
}

}  // namespace

namespace {

// A good part of a VT control-sequence vocabulary compiles and each string
// reaches its handler.
TEST(SequenceBuilder, CompilesAVtVocabulary) {
  // Several patterns may share a handler, as LF and VT do. The class {34569} leaves out 8, which
  // has a handler of its own; with 8 in both, the builder would refuse the table.
  const std::vector<SequencePattern> patterns = {
      {"ENQ", 1},
      {"BS", 2},
      {"LF", 3},
      {"VT", 3},
      {"IND", 5},
      {"ESC D", 5},
      {"ESC # {34569}", 13},
      {"CSI Pm H", 14},
      {"CSI Pm f", 14},
      {"CSI Pm 0x22 p", 19},
      {"ESC SP F", 20},
      {"CSI ?* Pm J", 27},
      {"ESC ( Pc", 30},
      {"CSI Pm m", 37},
      {"CSI Pm Pc m", 37},
      {"CSI = Pm m", 37},
      {"CSI = Pm Pc m", 37},
      {"CSI ?* Pm h", 47},
      {"CSI > Pm h", 51},
      {"CSI > Pm l", 51},
      {"CSI r", 54},
      {"CSI Pm r", 55},
      {"DCS ; Pn |", 59},
      {"DCS Pm |", 60},
      {"CSI Pm c", 62},
      {"CSI > Pm c", 63},
      {"CSI & u", 67},
      {"CSI ! p", 69},
      {"ESC # 8", 70},
      {"DCS $ q Pt ST", 71},
      {"DCS Pm { Pt ST", 71},
      {"CSI Pm $ }", 52},
      {"CSI ! Pn ; Pn !", 0},
  };
  const ql::SequenceBuild build = ql::BuildSequenceTable(patterns);
  // Stops here on a failed build, since matching against an empty table would only bury the real
  // error.
  ASSERT_EQ(build.error, "");
  EXPECT_EQ(ql::ValidateSequenceTable(build.entries, 100), "");
  struct Case {
    std::u16string input;
    uint32_t handler;
  };
  // Some inputs fit two patterns because numbers may be empty, and the literal then wins: "CSI r"
  // reaches 54 and not the 55 of "CSI Pm r", and "DCS ;1|" reaches 59 while "DCS 0;1|" reaches 60.
  // The 8-bit CSI is joined on as a character because the '1' after it would be read as part of a
  // hexadecimal escape.
  const Case cases[] = {
      {u"\x1b#3", 13},
      {u"\x1b#8", 70},
      {u"\x1b[12;40H", 14},
      {kCsi + std::u16string(u"1;1f"), 14},
      {u"\x1b[61\"p", 19},
      {u"\x1b F", 20},
      {u"\x1b[?2J", 27},
      {u"\x1b(B", 30},
      {u"\x1b[1;31m", 37},
      {u"\x1b[1*m", 37},
      {u"\x1b[=5m", 37},
      {u"\x1b[?25h", 47},
      {u"\x1b[>1h", 51},
      {u"\x1b[r", 54},
      {u"\x1b[3;20r", 55},
      {u"\x1bP;1|", 59},
      {u"\x1bP0;1|", 60},
      {u"\x1b[c", 62},
      {u"\x1b[>c", 63},
      {u"\x1b[&u", 67},
      {u"\x1b[!p", 69},
      {u"\x1bP$qm\x1b\\", 71},
      {u"\x1bP1{x\x9c", 71},
      {u"\x1b[2$}", 52},
      {u"\x1b[!24;80!", 0},
  };
  // A literal of the same list comes first: "$" leads to "CSI Pm $ }", not
  // to the any-character entry of "CSI Pm Pc m".
  EXPECT_EQ(Match(build.entries, u"\x1b[1$m"), ql::kSeqNoContinuation);
  for (const Case& c : cases) EXPECT_EQ(Match(build.entries, c.input), Handler(c.handler)) << c.handler;
}

}  // namespace

}  // namespace ql::emulation::test

// A module's table without patterns is kept and recognises nothing, where
// the builder alone refuses it.
TEST(ModuleTables, KeepATableWithoutPatterns) {
  // These arrays are static because the constexpr table below refers to the patterns, and a
  // constant may only refer to objects of static storage.
  static constexpr ql::SequencePattern kPatterns[] = {{"ESC a", 0}};
  static constexpr ql::SequenceTableSource kTables[] = {
      {kPatterns, ql::PrintableRange(0x20, 0x7E)},
      {{}, ql::PrintableRange(0x20, 0x7E)},
  };
  static constexpr ql::DispatchEntry kDispatch[] = {{0, ql::IgnoreSequence}};
  ql::EmModuleDescriptor descriptor;
  descriptor.EmSequenceTables = kTables;
  descriptor.EmDispatchTable = kDispatch;
  const ql::ModuleTables tables(descriptor);
  ASSERT_EQ(tables.Error(), "");
  // The empty table keeps its place, so the position of a table in the descriptor stays its index
  // here.
  ASSERT_EQ(tables.Sequences().size(), 2u);
  EXPECT_TRUE(tables.Sequences()[1].entries.empty());
}
