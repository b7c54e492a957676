// The command table: every sequence of the six sets reaches its entry with
// its parameter characters, what the sets do with what they do not know,
// ESC ESC, and the sets of transparent mode and local execution.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3151/term3151sequences.h"
#include "term3151harness.h"

namespace ql::term3151::test {
namespace {

// One call of a table entry as the hook saw it. The parameters are copied out, so they can still
// be compared after the session has moved on to further input.
struct Dispatched {
  uint16_t handler;
  std::u16string parameters;
};
// Shared between hook and test because the hook is a plain function and can carry no state of its
// own. Whoever uses it must empty it before feeding.
std::vector<Dispatched> dispatched;

// Called with the entry's number before the entry runs, while the characters collected for it are
// still there to read.
void RecordDispatch(EmulSession& session, uint16_t handler) {
  Dispatched entry{handler, {}};
  // Each collected character is a record of its own; joining their values gives a string that
  // compares in one step.
  for (const SequenceParam& record : session.CollectedParameters().records)
    entry.parameters += static_cast<char16_t>(record.value);
  dispatched.push_back(entry);
}

// A byte sequence, the set it is read in, and what should come of it. The parameters list what the
// table collects, not each character after ESC: ESC ! = a SP yields just "a".
struct SequenceCase {
  int32_t set;
  std::string bytes;
  uint16_t handler;
  std::string parameters;
};

// Used in the failure messages below, and by gtest when it prints a parameter. Without it gtest
// would dump the object's raw bytes.
std::ostream& operator<<(std::ostream& out, const SequenceCase& c) {
  std::string shown;
  // Control bytes are shown as a caret and the character 0x40 higher, so ESC (0x1B) reads ^[ and
  // CR reads ^M. The loop uses unsigned char because a byte from 0x80 up could be negative as char
  // and pass for a control byte.
  for (unsigned char b : c.bytes)
    shown += b < 0x20 ? "^" + std::string(1, static_cast<char>(b + 0x40)) : std::string(1, static_cast<char>(b));
  return out << "set " << c.set << " \"" << shown << "\" -> " << c.handler;
}

// Joined with + instead of being written into each literal, because a hex escape swallows the hex
// digits after it: "\x1bA" would be one character.
const std::string E = "\x1b";

// Serves two tests: one feeds each row, the other checks that the rows together cover the command
// table. A new table entry therefore needs a row here.
const std::vector<SequenceCase>& Cases() {
  // Several rows probe where one sequence ends and the next begins. In ESC 3 ESC the second ESC is
  // the attribute character, and in ESC X ! CR the CR is a column character; neither may act as a
  // control. Some entries are reached by several sequences, such as VT and LF for the line feed.
  // The setup groups yield no parameter for their group character, and the partition definitions
  // yield just the row counts.
  static const std::vector<SequenceCase> cases = {
      {kHostSet, E + E, kEscapeEscape, ""},
      {kHostSet, E + "0", kSetTabStop, ""},
      {kHostSet, E + "1", kClearTabStop, ""},
      {kHostSet, E + " 1", kClearAllTabStops, ""},
      {kHostSet, E + "2", kTabBackward, ""},
      {kHostSet, E + "3@", kDefineField, "@"},
      {kHostSet, E + "3\x1b", kDefineField, "\x1b"},
      {kHostSet, E + "4(", kCharacterAttribute, "("},
      {kHostSet, E + "5", kReportCursor, ""},
      {kHostSet, E + "6", kReportStatus, ""},
      {kHostSet, E + "7", kReportStatusShort, ""},
      {kHostSet, E + "!6", kReportTerminalId, ""},
      {kHostSet, E + " 6", kReportShortModel, ""},
      {kHostSet, E + "F2", kCursorShape, "2"},
      {kHostSet, E + "\"6", kReportExtendedModel, ""},
      {kHostSet, E + "%7", kReadSetupGroup, ""},
      {kHostSet, E + "&7", kReadSetupGroup, ""},
      {kHostSet, E + "$7", kReadSetupGroup, ""},
      {kHostSet, E + "#7", kReadSetupGroup, ""},
      {kHostSet, E + "\"7", kReadSetupGroup, ""},
      {kHostSet, E + "!7", kReadSetupGroup, ""},
      {kHostSet, E + " 7", kReadSetupGroup, ""},
      {kHostSet, E + "%9A", kWriteSetupGroup, "A"},
      {kHostSet, E + "&9B", kWriteSetupGroup, "B"},
      {kHostSet, E + "$9C", kWriteSetupGroup, "C"},
      {kHostSet, E + "#9D", kWriteSetupGroup, "D"},
      {kHostSet, E + "\"9E", kWriteSetupGroup, "E"},
      {kHostSet, E + "!9F", kWriteSetupGroup, "F"},
      {kHostSet, E + " 9G", kWriteSetupGroup, "G"},
      {kHostSet, E + "9#", kReadMode3101, "#"},
      {kHostSet, E + ":", kLockKeyboard, ""},
      {kHostSet, E + ";", kUnlockKeyboard, ""},
      {kHostSet, E + " :", kTraceOn, ""},
      {kHostSet, E + " ;", kTraceOff, ""},
      {kHostSet, E + "%:", kReadAttributesOn, ""},
      {kHostSet, E + "%;", kReadAttributesOff, ""},
      {kHostSet, E + "&:", kProtectedWritesOn, ""},
      {kHostSet, E + "&;", kProtectedWritesOff, ""},
      {kHostSet, E + "':", kNoWrapOn, ""},
      {kHostSet, E + "';", kNoWrapOff, ""},
      {kHostSet, E + "\":", kNulAsSpaceOn, ""},
      {kHostSet, E + "\";", kNulAsSpaceOff, ""},
      {kHostSet, E + "):", kPrintKeysOn, ""},
      {kHostSet, E + ");", kPrintKeysOff, ""},
      {kHostSet, E + "(:", kResetKeyStringOn, ""},
      {kHostSet, E + "(;", kResetKeyStringOff, ""},
      {kHostSet, E + "=", kBeginStatusWrite, ""},
      {kHostSet, E + "#;", kShowHostStatus, ""},
      {kHostSet, E + "#:", kShowModuleStatus, ""},
      {kHostSet, E + ",:", kFieldDisplayOn, ""},
      {kHostSet, E + ",;", kFieldDisplayOff, ""},
      {kHostSet, E + "+:", kPlusOnIgnored, ""},
      {kHostSet, E + "+;", kPlusOffIgnored, ""},
      {kHostSet, E + "A", kCursorUp, ""},
      {kHostSet, E + "\"A", kNextCursorPartition, ""},
      {kHostSet, E + "B", kCursorDown, ""},
      {kHostSet, E + "C", kCursorRight, ""},
      {kHostSet, "\x08", kBackspace, ""},
      {kHostSet, E + "D", kCursorLeft, ""},
      {kHostSet, E + "E", kInsertMarker, ""},
      {kHostSet, E + "H", kHome, ""},
      {kHostSet, E + "I", kEraseLineOrField, ""},
      {kHostSet, E + "J", kEraseToPartitionEnd, ""},
      {kHostSet, E + "K", kEraseUnprotectedHome, ""},
      {kHostSet, E + "L", kClearPartition, ""},
      {kHostSet, E + "!L", kClearEverything, ""},
      {kHostSet, E + "M", kNewLine, ""},
      {kHostSet, E + " M", kIndex, ""},
      {kHostSet, E + "!M", kReverseIndex, ""},
      {kHostSet, E + "N", kInsertLine, ""},
      {kHostSet, E + "O", kDeleteLine, ""},
      {kHostSet, E + "P*", kInsertCharacter, "*"},
      {kHostSet, E + "Q", kDeleteCharacter, ""},
      {kHostSet, E + "S", kUnlockAfterRead, ""},
      {kHostSet, E + "!S", kUnlockAfterReadBang, ""},
      {kHostSet, E + "8", kReadAll, ""},
      {kHostSet, E + " 8", kReadMessage, ""},
      {kHostSet, E + "!8", kReadLine, ""},
      {kHostSet, E + "#8", kReadAllFields, ""},
      {kHostSet, E + "W", kPrintAll, ""},
      {kHostSet, E + " W", kPrintAll, ""},
      {kHostSet, E + "!W", kPrintCursorPartition, ""},
      {kHostSet, E + "V", kPrintMessage, ""},
      {kHostSet, E + "U", kPrintLine, ""},
      {kHostSet, E + "X!\x0d", kBufferAddress, "!\x0d"},
      {kHostSet, E + "x !\"#", kBufferAddressLong, " !\"#"},
      {kHostSet, E + "Y\x0d\x0a", kCursorAddress, "\x0d\x0a"},
      {kHostSet, E + "y !\"A", kCursorAddressLong, " !\"A"},
      {kHostSet, E + "Z", kCursorToBuffer, ""},
      {kHostSet, E + " Z", kBufferToCursor, ""},
      {kHostSet, E + " qB", kAddressPartition, ""},
      {kHostSet, E + "!qC", kCursorPartition, ""},
      {kHostSet, E + " r!! 8\"P", kDefineOnePartition, ""},
      {kHostSet, E + " r!! 9$D", kDefineOnePartition, ""},
      {kHostSet, E + " r\"! ,\"0\" ,\"P", kDefineTwoPartitions, ",,"},
      {kHostSet, E + " r\"! ,$$\" ,$D", kDefineTwoPartitions, ",,"},
      {kHostSet, E + " r#! (\"0\" (\"0# (\"P", kDefineThreePartitions, "((("},
      {kHostSet, E + " r#! ($$\" ($$# ($D", kDefineThreePartitions, "((("},
      {kHostSet, E + "!=a ", kProgramKey, "a"},
      {kHostSet, E + "!=b!", kProgramKey, "b"},
      {kHostSet, E + "ta", kResetKey, "a"},
      {kHostSet, E + " t", kResetAllKeys, ""},
      {kHostSet, E + ">A", kSelectCharSet, ""},
      {kHostSet, E + "<@", kSelectCharSet, ""},
      {kHostSet, "\x07", kBell, ""},
      {kHostSet, "\x09", kTabForward, ""},
      {kHostSet, "\x0b", kLineFeed, ""},
      {kHostSet, "\x0a", kLineFeed, ""},
      {kHostSet, "\x0c", kFormFeed, ""},
      {kHostSet, "\x0d", kCarriageReturn, ""},
      {kHostSet, "\x1a", kSubstitute, ""},
      {kHostSet, "\x10\x01", kDataLinkEscape, "\x01"},
      {kHostSet, E + " S", kFullReset, ""},
      {kTransparentSet, "\x10\x03", kTransparentDle, "\x03"},
      {kPassThroughSet, "\x10Q", kPassThroughDle, "Q"},
      {kStatusWriteSet, E + "=", kEndStatusWrite, ""},
      {kStatusWriteSet, E + "4A", kStatusAttribute, "A"},
      {kStatusWriteSet, E + "<C", kStatusCharSet, ""},
      {kStatusWriteSet, E + "I", kEraseStatus, ""},
      {kLocalExecutionSet, E + "0", kLocalSetTabStop, ""},
      {kLocalExecutionSet, E + "1", kLocalClearTabStop, ""},
      {kLocalExecutionSet, E + " 1", kLocalClearAllTabStops, ""},
      {kLocalExecutionSet, E + "2", kLocalTabBackward, ""},
      {kLocalExecutionSet, E + "4b", kLocalCharacterAttribute, "b"},
      {kLocalExecutionSet, E + "A", kLocalCursorUp, ""},
      {kLocalExecutionSet, E + "\"A", kLocalNextCursorPartition, ""},
      {kLocalExecutionSet, E + "B", kLocalCursorDown, ""},
      {kLocalExecutionSet, E + "C", kLocalCursorRight, ""},
      {kLocalExecutionSet, "\x08", kLocalCursorLeft, ""},
      {kLocalExecutionSet, E + "D", kLocalCursorLeft, ""},
      {kLocalExecutionSet, E + "E", kLocalInsertMarker, ""},
      {kLocalExecutionSet, E + "H", kLocalHome, ""},
      {kLocalExecutionSet, E + "I", kLocalEraseLineOrField, ""},
      {kLocalExecutionSet, E + "J", kLocalEraseToPartitionEnd, ""},
      {kLocalExecutionSet, E + "K", kLocalEraseUnprotectedHome, ""},
      {kLocalExecutionSet, E + "L", kLocalClearPartition, ""},
      {kLocalExecutionSet, E + "!L", kLocalClearEverything, ""},
      {kLocalExecutionSet, E + "M", kLocalNewLine, ""},
      {kLocalExecutionSet, E + " M", kLocalIndex, ""},
      {kLocalExecutionSet, E + "!M", kLocalReverseIndex, ""},
      {kLocalExecutionSet, E + "N", kLocalInsertLine, ""},
      {kLocalExecutionSet, E + "O", kLocalDeleteLine, ""},
      {kLocalExecutionSet, E + "Pz", kLocalInsertCharacter, "z"},
      {kLocalExecutionSet, E + "Q", kLocalDeleteCharacter, ""},
      {kLocalExecutionSet, "\x07", kLocalBell, ""},
      {kLocalExecutionSet, "\x09", kLocalTabForward, ""},
      {kLocalExecutionSet, "\x0b", kLocalLineFeed, ""},
      {kLocalExecutionSet, "\x0a", kLocalLineFeed, ""},
      {kLocalExecutionSet, "\x0c", kLocalFormFeed, ""},
      {kLocalExecutionSet, "\x0d", kLocalCarriageReturn, ""},
      {kLocalExecutionSet, E + "!8", kLocalReadLine, ""},
      {kLocalExecutionSet, E + "8", kLocalReadAll, ""},
      {kLocalExecutionSet, E + " 8", kLocalReadMessage, ""},
      {kLocalExecutionSet, E + "V", kLocalPrintMessage, ""},
      {kLocalExecutionSet, E + "U", kLocalPrintLine, ""},
      {kLocalExecutionSet, E + "<@", kLocalG0LineDrawing, ""},
      {kLocalExecutionSet, E + ">C", kLocalG1LineDrawing, ""},
      {kLocalExecutionSet, "\x10\x02", kLocalTransparentOn, ""},
      {kLocalExecutionSet, "\x10\x03", kLocalTransparentOff, ""},
      {kLocalExecutionSet, E + "!z", kLocalPartialReset, ""},
      {kLocalExecutionSet, E + "W", kLocalPrintAll, ""},
      {kLocalExecutionSet, E + " W", kLocalPrintAll, ""},
      {kLocalExecutionSet, E + "!W", kLocalPrintCursorPartition, ""},
      {kLocalExecutionSet, E + "!X", kLocalInvalidKey, "X"},
      {kLocalExecutionSet, E + "\"q", kLocalInvalidKey, "q"},
      {kLocalExecutionSet, E + " 9", kLocalInvalidKey, "9"},
      {kLocalExecutionSet, E + "5", kLocalInvalidKey, "5"},
      {kLocalModeSet, "\x10\x14", kLocalModePassThroughEnd, ""},
      {kLocalModeSet, "\x10\x12", kLocalModePassThroughNest, ""},
      {kLocalModeSet, E + "6", kLocalModeStatusReply, ""},
  };
  return cases;
}

class Term3151Sequences : public ::testing::TestWithParam<SequenceCase> {};

// Feeds one row's bytes with the hook in place and compares the first entry reached, along with
// its parameters. What the entry then does to the screen is left to other tests.
TEST_P(Term3151Sequences, ReachTheirEntryWithTheirParameters) {
  const SequenceCase& c = GetParam();
  Term3151Harness t;
  // The set decides how the same bytes are read: ESC A is kCursorUp in the host set and
  // kLocalCursorUp in local execution. It must be chosen before the bytes arrive.
  t.Terminal().SetWantedSet(c.set);
  // Installed after the terminal is built, so nothing dispatched during construction is recorded.
  t.Session().SetBeforeDispatchHook(&RecordDispatch);
  // The list outlives each test and would still hold the previous row's calls.
  dispatched.clear();
  t.Feed(c.bytes);
  // Fatal, since front() on an empty vector is undefined.
  ASSERT_FALSE(dispatched.empty()) << c;
  // The first call counts. Anything dispatched after it does not affect the result.
  EXPECT_EQ(dispatched.front().handler, c.handler) << c;
  // Widened byte by byte to match the recorded UTF-16 string. Going through unsigned char keeps a
  // high byte from being sign-extended.
  std::u16string parameters;
  for (unsigned char b : c.parameters) parameters += static_cast<char16_t>(b);
  EXPECT_EQ(dispatched.front().parameters, parameters) << c;
}

// There is no name function here, so gtest numbers the rows, and the printed row tells which
// sequence failed.
INSTANTIATE_TEST_SUITE_P(EverySet, Term3151Sequences, ::testing::ValuesIn(Cases()));

// Guards the table against entries that no sequence leads to. The check works in both directions:
// a handler without a row fails, and so does a row that claims kUnreached.
TEST(Term3151CommandTable, EveryEntryButTheUnreachedOneHasASequence) {
  std::set<uint16_t> reached;
  // A set, because several rows share a handler: count() then gives 0 or 1 however many sequences
  // lead there.
  for (const SequenceCase& c : Cases()) reached.insert(c.handler);
  // Handlers are taken as running from 0 to kLast without gaps, so a new one placed after kLast
  // would escape this loop.
  for (uint16_t handler = 0; handler <= kLast; ++handler)
    EXPECT_EQ(reached.count(handler), handler == kUnreached ? 0u : 1u) << handler;
  // Fixed totals: a table entry or a set that is added or lost shows up here and has to be
  // acknowledged by changing the number.
  EXPECT_EQ(DispatchTable().size(), 145u);
  EXPECT_EQ(SequenceTables().size(), 6u);
}

// Each set's handling of what it does not know, and of the ESC ESC pair.
const HarnessCase kStreamCases[] = {
    {"ESC q, not in set 0, writes q and drops the ESC",
     [](Term3151Harness& t) {
       // The host set gives up the ESC but not the character after it, so one cell is written, not
       // two.
       t.Feed("\x1bq");
       EXPECT_EQ(t.Line(0), "q");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
     }},
    {"ESC ( ESC writes the second ESC as a character",
     [](Term3151Harness& t) {
       // ESC ( is the start of a known sequence that goes on with : or ;. When another character
       // comes, it is written, even an ESC, and the cursor at column 1 shows that the first two
       // characters left nothing behind.
       t.Feed("\x1b(\x1b");
       EXPECT_EQ(t.Char(0, 0), u'\x1b');
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
     }},
    {"ESC ESC A moves the cursor up once",
     [](Term3151Harness& t) {
       // The pair must neither swallow the command nor run it twice: one row up from 5 is 4. The
       // empty row shows that A was not written as text either.
       t.Feed(At(5, 3) + "\x1b\x1b" "A");
       EXPECT_EQ(t.Cursor(), std::make_pair(4, 3));
       EXPECT_EQ(t.Line(4), "");
     }},
    {"set 1 writes CR as a character and DLE ETX leaves it",
     [](Term3151Harness& t) {
       t.Feed("ab\x10\x02");
       // Fatal, because the bytes that follow would mean something else outside transparent mode.
       ASSERT_TRUE(t.Terminal().Transparent());
       EXPECT_EQ(t.StatusLine().substr(7, 6), "TRANSP");
       // CR, ESC and A go to columns 2-4 as characters. DLE ETX is still recognised and ends the
       // mode, so the next CR is a control again and z replaces the a in column 0.
       t.Feed("\r\x1b" "A\x10\x03" "\rz");
       EXPECT_FALSE(t.Terminal().Transparent());
       // CR and ESC shown as their glyphs; then CR returns the cursor again.
       EXPECT_EQ(t.Cells(0, 0, 5), "zb\u266A\u2190A");
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 1));
       EXPECT_EQ(t.StatusLine().substr(7, 6), "      ");
     }},
    {"DLE STX with EnableTransparent off changes nothing",
     [](Term3151Harness& t) {
       ASSERT_EQ(t.SetFlag(u"EnableTransparent", false), TE_OK);
       // The CR is the probe: in transparent mode it would be written and move the cursor to
       // column 1, while here it acts as a control and leaves column 0.
       t.Feed("\x10\x02\r");
       EXPECT_FALSE(t.Terminal().Transparent());
       EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
     }},
    {"set 4: ESC ! W reaches its entry while ESC ! X refuses, silently outside local execution",
     [](Term3151Harness& t) {
       // The set is switched directly, without starting local execution, which is the condition
       // for the refusal to stay silent.
       t.Terminal().SetWantedSet(kLocalExecutionSet);
       t.Feed("\x1b!W\x1b!X");
       // Columns 14-24 are the message field; eleven blanks mean that no message was put up.
       EXPECT_EQ(t.StatusLine().substr(14, 11), std::string(11, ' '));
       EXPECT_EQ(t.Bells(), 0);
       EXPECT_EQ(t.Line(0), "");
     }},
    {"set 4 writes what it does not know whole",
     [](Term3151Harness& t) {
       t.Terminal().SetWantedSet(kLocalExecutionSet);
       // Unlike the host set, this one keeps the ESC: ESC < is known here with @ alone, so with B
       // the three characters fill three cells.
       t.Feed("\x1b<B");
       EXPECT_EQ(t.Cells(0, 0, 3), "\x1b<B");
     }},
    {"set 5 shows no host text",
     [](Term3151Harness& t) {
       t.Terminal().SetWantedSet(kLocalModeSet);
       t.Feed("hidden\r\n");
       // Both rows are checked, so text that was shown after the line end would be noticed as well
       // as text before it.
       EXPECT_EQ(t.Line(0), "");
       EXPECT_EQ(t.Line(1), "");
     }},
};

class Term3151Streams : public ::testing::TestWithParam<HarnessCase> {};

// Each case gets its own terminal, which matters here because several cases leave it in another
// set or in a changed mode.
TEST_P(Term3151Streams, Case) {
  Term3151Harness t;
  GetParam().check(t);
}

INSTANTIATE_TEST_SUITE_P(Cases, Term3151Streams, ::testing::ValuesIn(kStreamCases),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace ql::term3151::test
