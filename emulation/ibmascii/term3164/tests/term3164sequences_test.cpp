// The command table: every sequence of the five tables reaches its entry
// with its parameter characters (control characters among them), the
// encodings of addresses, sizes and key numbers, the parameter bytes taken
// after ESC 3, ESC 4 and ESC x 9, the unknown sequence, and the commands
// the keyboard may not use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "term3164/term3164encodings.h"
#include "term3164/term3164sequences.h"
#include "term3164harness.h"
#include "text/utf16.h"

namespace ql::term3164::test {
namespace {

// Byte sequences are fed to a terminal harness, and a hook records which handler the session
// dispatches and with what parameters. One list of cases supplies the bytes, the parse table and
// the expected result; the dispatch test, the check for completeness and the operator context test
// all read it, so a new command is added in one place. The remaining tests look at the decoding
// functions, or at the effects seen on the page, the status line and the bell count. The record is
// shared by the whole file and has to be emptied before a feed whose dispatches are counted.
struct Dispatched {
  uint16_t handler;
  // The character parameters, then the text, in their order.
  std::u16string parameters;
};
// Kept outside the tests because the hook is a plain function and has no argument through which a
// test could pass its own list.
std::vector<Dispatched> dispatched;

// Walks the collected records in order and joins them into one string: a text is appended whole,
// any other record as a single character. For ESC ! = with key character '!' and the text "list"
// and CR, the result is "!list" and CR.
void RecordDispatch(EmulSession& session, uint16_t handler) {
  Dispatched entry{handler, {}};
  for (const SequenceParam& record : session.CollectedParameters().records) {
    if (record.text)
      entry.parameters += record.text;
    else
      entry.parameters += static_cast<char16_t>(record.value);
  }
  dispatched.push_back(entry);
}

// The parameters are only the characters handed to the handler. What merely selects the command is
// left out, which is why ESC SP q B expects an empty string.
struct SequenceCase {
  int32_t table;
  std::string bytes;
  uint16_t handler;
  std::string parameters;
};

// Used by the test framework and by the failure messages to name a case.
std::ostream& operator<<(std::ostream& out, const SequenceCase& c) {
  std::string shown;
  // Control characters appear in caret form, 0x1B as ^[ and 0x10 as ^P, so that a failure message
  // does not send them raw to the console. The loop variable is unsigned because a signed char
  // would make bytes from 0x80 negative, and they would count as below 0x20.
  for (unsigned char b : c.bytes) shown += b < 0x20 ? "^" + std::string(1, static_cast<char>(b + 0x40)) : std::string(1, static_cast<char>(b));
  return out << "table " << c.table << " \"" << shown << "\" -> " << c.handler;
}

// Joined to the following text at run time on purpose: within one literal, a hex escape swallows
// the hex digits after it, so "\x1bA" would not be ESC and A.
const std::string kEsc = "\x1b";

// One sequence of every pattern, the classes by some of their characters.
const std::vector<SequenceCase>& Cases() {
  // Built on the first call and then kept. Fixed and marker characters of a pattern are missing
  // from the expected parameters: ESC SP r!! 8#0 hands over only " 8#0", and the letters after ESC
  // SP r#! arrive joined, without the markers between the groups.
  static const std::vector<SequenceCase> cases = {
      {kMainTable, "\x07", kBell, ""},
      {kMainTable, "\x08", kBackspace, ""},
      {kMainTable, "\x09", kTabForward, ""},
      {kMainTable, "\x0a", kLineFeed, ""},
      {kMainTable, "\x0b", kVerticalTab, ""},
      {kMainTable, "\x0c", kFormFeed, ""},
      {kMainTable, "\x0d", kCarriageReturn, ""},
      {kMainTable, "\x13", kHostBusyOn, ""},
      {kMainTable, "\x11", kHostBusyOff, ""},
      {kMainTable, "\x10\x12", kBeginPassThrough, ""},
      {kMainTable, "\x10\x02", kBeginTransparent, ""},
      {kMainTable, "\x10\x03", kEndTransparentFromHost, ""},
      {kMainTable, kEsc + " 7", kReportSetup, ""},
      {kMainTable, kEsc + "!7", kReportSetup, ""},
      {kMainTable, kEsc + "&7", kReportSetup, ""},
      {kMainTable, kEsc + " 9A", kChangeSetup, "A"},
      {kMainTable, kEsc + "%9A", kChangeSetup, "A"},
      {kMainTable, kEsc + " r!! 8#0", kDefineLayout1, " 8#0"},
      {kMainTable, kEsc + " r\"! (!x\" (!x", kDefineLayout2, " (!x (!x"},
      {kMainTable, kEsc + " r$! 8!'\" 8!'", kDefineLayout2, " 8!' 8!'"},
      {kMainTable, kEsc + " r#!abcd\"efgh#ijkl", kDefineLayout3, "abcdefghijkl"},
      {kMainTable, kEsc + " r(!abcd\"efgh#ijkl", kDefineLayout3, "abcdefghijkl"},
      {kMainTable, kEsc + "q! 8\"pA", kDefinePages1, " 8\"p"},
      {kMainTable, kEsc + "q!abcd!\"efghD", kDefinePages2, "abcdefgh"},
      {kMainTable, kEsc + "q!abcd$\"efgh\"#ijklB", kDefinePages3, "abcdefghijkl"},
      {kMainTable, kEsc + " qB", kSelectPartition, ""},
      {kMainTable, kEsc + "!qC", kSelectPartition, ""},
      {kMainTable, kEsc + "pD", kSelectPage, ""},
      {kMainTable, kEsc + " pA", kSelectPage, ""},
      {kMainTable, kEsc + "\"A", kShowNextPartition, ""},
      {kMainTable, kEsc + "!A", kShowNextPage, ""},
      {kMainTable, kEsc + "r !\" ", kViewportOrigin, " !\" "},
      {kMainTable, kEsc + " A", kViewportUp, ""},
      {kMainTable, kEsc + " B", kViewportDown, ""},
      {kMainTable, kEsc + " C", kViewportRight, ""},
      {kMainTable, kEsc + " D", kViewportLeft, ""},
      {kMainTable, kEsc + "3@", kDefineField, "@"},
      {kMainTable, kEsc + "4A", kCharacterAttribute, "A"},
      {kMainTable, kEsc + "$:", kReadCharAttributesOn, ""},
      {kMainTable, kEsc + "$;", kReadCharAttributesOff, ""},
      {kMainTable, kEsc + "$4", kEndCharacterAttribute, ""},
      {kMainTable, kEsc + " 4", kNormalLine, ""},
      {kMainTable, kEsc + "!4", kDoubleWidthLine, ""},
      {kMainTable, kEsc + "\"4", kDoubleHeightLine, ""},
      {kMainTable, kEsc + "#4", kDoubleSizeLine, ""},
      {kMainTable, kEsc + "W", kPrintViewport, ""},
      {kMainTable, kEsc + " W", kPrintScreen, ""},
      {kMainTable, kEsc + "!W", kPrintPage, ""},
      {kMainTable, kEsc + "V", kPrintMessage, ""},
      {kMainTable, kEsc + "U", kPrintLine, ""},
      {kMainTable, kEsc + "I", kEraseLineOrField, ""},
      {kMainTable, kEsc + "K", kEraseUnprotectedHome, ""},
      {kMainTable, kEsc + "J", kEraseToPageEnd, ""},
      {kMainTable, kEsc + "L", kClearPage, ""},
      {kMainTable, kEsc + " L", kClearPartition, ""},
      {kMainTable, kEsc + "!L", kClearEverything, ""},
      {kMainTable, kEsc + "N", kInsertLine, ""},
      {kMainTable, kEsc + "O", kDeleteLine, ""},
      {kMainTable, kEsc + "P*", kInsertCharacter, "*"},
      {kMainTable, kEsc + "Q", kDeleteCharacter, ""},
      {kMainTable, kEsc + "0", kSetTabStop, ""},
      {kMainTable, kEsc + "1", kClearTabStop, ""},
      {kMainTable, kEsc + " 1", kClearAllTabStops, ""},
      {kMainTable, kEsc + "2", kTabBackward, ""},
      {kMainTable, kEsc + "X\x01\x1b", kBufferAddress, "\x01\x1b"},
      {kMainTable, kEsc + "x !\"#", kBufferAddressLong, " !\"#"},
      {kMainTable, kEsc + " Z", kBufferToCursor, ""},
      {kMainTable, kEsc + "Y\x0d\x0a", kCursorAddress, "\x0d\x0a"},
      {kMainTable, kEsc + "y !\"#", kCursorAddressLong, " !\"#"},
      {kMainTable, kEsc + "A", kCursorUp, ""},
      {kMainTable, kEsc + "B", kCursorDown, ""},
      {kMainTable, kEsc + "C", kCursorRight, ""},
      {kMainTable, kEsc + "D", kCursorLeft, ""},
      {kMainTable, kEsc + "H", kHome, ""},
      {kMainTable, kEsc + "M", kNewLine, ""},
      {kMainTable, kEsc + " M", kIndex, ""},
      {kMainTable, kEsc + "!M", kReverseIndex, ""},
      {kMainTable, kEsc + "Z", kCursorToBuffer, ""},
      {kMainTable, kEsc + "!6", kReportTerminalId, ""},
      {kMainTable, kEsc + "5", kReportCursor, ""},
      {kMainTable, kEsc + "%:", kReadFieldAttributesOn, ""},
      {kMainTable, kEsc + "%;", kReadFieldAttributesOff, ""},
      {kMainTable, kEsc + "8", kRead, ""},
      {kMainTable, kEsc + " 8", kReadSpace, ""},
      {kMainTable, kEsc + "!8", kReadBang, ""},
      {kMainTable, kEsc + "\"8", kReadField, ""},
      {kMainTable, kEsc + "#8", kReadAll, ""},
      {kMainTable, kEsc + "!=! list\r" + kEsc + "=", kProgramKey, "!list\r"},
      {kMainTable, kEsc + "!=8!" + kEsc + "=", kProgramKey, "8"},
      {kMainTable, kEsc + "tA", kResetKey, "A"},
      {kMainTable, kEsc + " t", kResetAllKeys, ""},
      {kMainTable, kEsc + "s*+,\"", kExchangeKeys, "*+,\""},
      {kMainTable, kEsc + "s)?!!", kExchangeKeys, ")?!!"},
      {kMainTable, kEsc + " s*+,\"", kCopyKey, "*+,\""},
      {kMainTable, kEsc + "\"s", kResetKeyStrings, ""},
      {kMainTable, kEsc + "!S", kCompleteMdtLock, ""},
      {kMainTable, kEsc + "S", kCancelMdtLock, ""},
      {kMainTable, kEsc + ":", kLockKeyboard, ""},
      {kMainTable, kEsc + ";", kUnlockKeyboard, ""},
      {kMainTable, kEsc + "<@", kSelectCharSet, ""},
      {kMainTable, kEsc + ">B", kSelectCharSet, ""},
      {kMainTable, kEsc + "\":", kNulAsSpace, ""},
      {kMainTable, kEsc + "\";", kNulAsNul, ""},
      {kMainTable, kEsc + "!:", kVerticalWriteOn, ""},
      {kMainTable, kEsc + "!;", kVerticalWriteOff, ""},
      {kMainTable, kEsc + " :", kTraceOn, ""},
      {kMainTable, kEsc + " ;", kTraceOff, ""},
      {kMainTable, kEsc + "=", kBeginStatusText, ""},
      {kMainTable, kEsc + "#;", kShowStatusText, ""},
      {kMainTable, kEsc + "#:", kShowIndicators, ""},
      {kMainTable, kEsc + "E", kMessageMarker, ""},
      {kMainTable, kEsc + "z !\"#x", kFillToAddress, " !\"#x"},
      {kMainTable, kEsc + " S", kResetTerminal, ""},
      {kMainTable, kEsc + "6", kStatusReport, ""},
      {kMainTable, kEsc + " 6", kShortStatusReport, ""},
      {kMainTable, kEsc + " =text" + kEsc + "=", kNoFunction, "text"},
      {kMainTable, kEsc + "!s*+", kNoFunction, "*+"},
      {kMainTable, kEsc + " ~", kUnknownSequence, "~"},
      {kMainTable, kEsc + "$~", kUnknownSequence, "~"},
      {kMainTable, kEsc + "\"~", kUnknownSequence, "~"},
      {kMainTable, kEsc + "!~", kUnknownSequence, "~"},
      {kMainTable, kEsc + "~", kUnknownSequence, "~"},
      {kMainTable, kEsc + "\x01", kUnknownSequence, "\x01"},
      {kTransparentTable, "\x10\x03", kEndTransparent, ""},
      {kTransparentTable, "\x10\x12", kTransparentPassThrough, ""},
      {kPrintPassThroughTable, "\x10\x14", kEndPassThroughLevel, ""},
      {kPrintPassThroughTable, "\x10\x12", kNestedPassThrough, ""},
      {kPrintPassThroughTable, "\x10x", kPassThroughDle, "x"},
      {kPrintPassThroughTable, "\x01", kPassThroughCharacter, "\x01"},
      {kPrintPassThroughTable, kEsc, kPassThroughCharacter, "\x1b"},
      {kStatusTextTable, kEsc + "=", kEndStatusText, ""},
      {kStatusTextTable, kEsc + "4A", kStatusTextAttribute, "A"},
      {kStatusTextTable, kEsc + "I", kEraseStatusText, ""},
      {kStatusTextTable, kEsc + "!4", kStatusTextLineSize, ""},
      {kStatusTextTable, kEsc + " 4", kStatusTextLineSize, ""},
      {kStatusTextTable, kEsc + "X", kStatusTextOtherEscape, "X"},
      {kStatusTextTable, kEsc + "!x", kStatusTextOtherEscape, "x"},
      {kStatusTextTable, kEsc + " x", kStatusTextOtherEscape, "x"},
      {kLocalTable, "\x10\x14", kLocalEndPassThroughLevel, ""},
      {kLocalTable, "\x10\x12", kLocalPassThrough, ""},
      {kLocalTable, kEsc + "6", kLocalStatusReport, ""},
  };
  return cases;
}

// A harness parsing with the table, as the terminal selects it.
void UseTable(Term3164Harness& t, int32_t table) {
  t.Terminal().SetRequestedTable(table);
  // The hook only watches. The handler still runs afterwards, so a case can change the page, and
  // the test has to allow for that.
  t.Session().SetBeforeDispatchHook(&RecordDispatch);
}

// The framework makes a separate test of each case, so a failing sequence does not hide the ones
// after it.
class Term3164Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Term3164Sequences, ReachItsEntryWithItsParameters) {
  const SequenceCase& c = GetParam();
  Term3164Harness t;
  UseTable(t, c.table);
  // The previous case ran in the same process and left its dispatch in the shared list.
  dispatched.clear();
  t.Feed(c.bytes);
  // Exactly one dispatch is demanded: none means that the sequence was not recognised or is still
  // waiting for characters, two that it was split. It also guards the index used below.
  ASSERT_EQ(dispatched.size(), 1u) << c;
  EXPECT_EQ(dispatched[0].handler, c.handler) << c;
  EXPECT_EQ(Utf16ToUtf8(dispatched[0].parameters), c.parameters) << c;
  // Nothing but what the function itself writes: a field's marker, an
  // inserted character, the message marker (SEND MESSAGE places a new one)
  // and a fill.
  const std::set<uint16_t> writers = {kDefineField, kInsertCharacter, kMessageMarker, kFillToAddress, kReadSpace};
  // A parameter character that the pattern failed to take would be written to the page as text. An
  // empty first row shows that the whole sequence was consumed.
  if (writers.count(c.handler) == 0) {
    EXPECT_EQ(t.PageRow(0), "") << c << ": nothing written as text";
  }
}

INSTANTIATE_TEST_SUITE_P(AllTables, Term3164Sequences, ::testing::ValuesIn(Cases()));

TEST(Term3164SequenceTables, EveryEntryHasACase) {
  std::set<uint16_t> reached;
  // A set, because several sequences share one handler: ESC SP 7, ESC ! 7 and ESC & 7 all reach
  // kReportSetup.
  for (const SequenceCase& c : Cases()) reached.insert(c.handler);
  // The handlers are numbered from 0 to kLast, so a handler added without a case leaves the set
  // one short and fails here.
  EXPECT_EQ(reached.size(), size_t{kLast} + 1);
  // The dispatch table needs one entry for each handler number, or the numbers and the entries no
  // longer match.
  EXPECT_EQ(DispatchTable().size(), size_t{kLast} + 1);
  EXPECT_EQ(SequenceTables().size(), size_t{kTableCount});
}

TEST(Term3164Encodings, AddressesSizesAndKeyNumbers) {
  EXPECT_EQ(ShortValue(u' '), 0);
  // A single character counts from the space: '7' is 0x37, and 0x37 less 0x20 is 23.
  EXPECT_EQ(ShortValue(u'7'), 23);
  EXPECT_EQ(LongValue(u' ', u'8'), 24);
  // The first character counts in steps of 32: '#' is 3 and '0' is 16, so 3 * 32 + 16 = 112. The
  // biased form takes 32 off again and gives 80.
  EXPECT_EQ(LongValue(u'#', u'0'), 112);
  EXPECT_EQ(LongValueBiased(u'#', u'0'), 80);
  // ESC s: key 0 both ways, key 23, and out of range.
  EXPECT_EQ(FunctionKeyNumber(u'*', u'+'), 0);
  // Two different pairs stand for key 0, so a key's number cannot be turned back into one
  // particular pair.
  EXPECT_EQ(FunctionKeyNumber(u')', u'?'), 0);
  EXPECT_EQ(FunctionKeyNumber(u',', u'"'), 23);
  // Out of range shows at either end, as a negative number or as one from kFunctionKeys up, so a
  // caller has to test both. The parser does not do it: ESC s with "!!" as its second key is
  // dispatched like a valid exchange.
  EXPECT_LT(FunctionKeyNumber(u'!', u'!'), 0);
  EXPECT_GE(FunctionKeyNumber(u'~', u'~'), kFunctionKeys);
}

// The bytes after ESC 3, ESC 4 and ESC x 9: each of the form 0x20-0x3F or
// 0xA0-0xBF announces another; the first four are kept.
struct ParameterCase {
  std::string bytes;
  std::vector<uint8_t> kept;
  // Counts the bytes taken, including those beyond the four that are kept, so it can be larger
  // than the size of the kept list.
  int32_t count;
  // What row 0 holds afterwards; it shows where the parameters stopped and ordinary text began
  // again.
  std::string after;
};

TEST(Term3164ParameterBytes, AreTakenWhileTheyAnnounceMore) {
  // In the third case 0xA0, 0x3F and two 0x21 each announce another byte and 'Z' ends the run:
  // five taken, four kept. In the fourth, ESC follows an announcing space and is taken as the last
  // parameter, so it starts no new sequence. The strings with a zero character are given their
  // length, because construction from the bare literal would stop at it.
  const ParameterCase kCases[] = {
      {kEsc + "4@x", {0x40}, 1, "x"},
      {kEsc + "4 !@x", {0x20, 0x21, 0x40}, 3, "x"},
      // The field's attribute shows as a cell of character 0.
      {kEsc + "3\xa0\x3f\x21!Zx", {0xA0, 0x3F, 0x21, 0x21}, 5, std::string("\0x", 2)},
      {kEsc + "3 \x1bx", {0x20, 0x1B}, 2, std::string("\0x", 2)},
      {kEsc + " 9!\"Az", {0x21, 0x22, 0x41}, 3, "z"},
  };
  for (const ParameterCase& c : kCases) {
    Term3164Harness t;
    t.Feed(c.bytes);
    const auto bytes = t.Terminal().ParameterBytes();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), c.kept) << c.bytes;
    EXPECT_EQ(t.Terminal().ParameterCount(), c.count) << c.bytes;
    EXPECT_EQ(t.Line(0), c.after) << c.bytes;
  }
  // Split across host data.
  Term3164Harness t;
  // The wait for further bytes has to outlive a block of host data: the space and the '!' arrive
  // in different blocks, each announces one more, and '@' ends the run at three.
  t.Feed(kEsc + "4 ").Feed("!").Feed("@y");
  EXPECT_EQ(t.Terminal().ParameterCount(), 3);
  EXPECT_EQ(t.Line(0), "y");
}

TEST(Term3164UnknownSequence, ShowsHostProgramWrongAndConsumesBothCharacters) {
  Term3164Harness t;
  t.Feed(kEsc + "~AB");
  // Only ESC and '~' disappear; the characters after them are text again. From the host the
  // message comes without the bell, unlike a refusal in the operator context.
  EXPECT_EQ(t.Line(0), "AB");
  EXPECT_EQ(t.StatusLine().substr(13, 14), "HOST PRG WRONG");
  EXPECT_EQ(t.Bells(), 0);
  // A character after ESC # that starts nothing is written alone.
  Term3164Harness u;
  // The case list has ESC SP, ESC !, ESC " and ESC $ followed by '~' as unknown sequences, but
  // none for ESC #. Here 'Q' becomes text and the message field stays blank.
  u.Feed(kEsc + "#QR");
  EXPECT_EQ(u.Line(0), "QR");
  EXPECT_EQ(u.StatusLine().substr(13, 14), std::string(14, ' '));
}

// The functions the host alone may use, refused when a key string
// executed locally reaches them.
const std::set<uint16_t> kHostOnly = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 19, 20, 22, 23, 24, 25, 26, 27,
                                      45, 46, 47, 48, 49, 58, 59, 60, 61, 62, 66, 67, 68, 69, 70, 71, 72, 73, 74,
                                      76, 77, 79, 80, 81, 82, 83, 84, 85, 86, 87, 89, 97, 98};

TEST(Term3164OperatorContext, HostOnlyFunctionsShowInvalidKeyWithTheBell) {
  for (const SequenceCase& c : Cases()) {
    // The refusals are checked for the main table only.
    if (c.table != kMainTable) continue;
    Term3164Harness t;
    // The context has to be selected before the bytes arrive, since the same bytes from the host
    // are accepted. A new harness for each case keeps one refusal's message and bell out of the
    // next.
    t.Terminal().SelectOperatorContext();
    t.Feed(c.bytes);
    // ESC 3 from the keyboard only in Block mode.
    const bool refused = kHostOnly.count(c.handler) != 0 || c.handler == kUnknownSequence ||
                         c.handler == kEndTransparentFromHost || c.handler == kDefineField;
    const std::string message = t.StatusLine().substr(13, 11);
    // The host-only set holds bare handler numbers, so inserting a handler in the middle of the
    // numbering shifts their meaning and the set has to be renumbered with it.
    if (refused) {
      EXPECT_EQ(message, "INVALID KEY") << c;
      EXPECT_EQ(t.Bells(), 1) << c;
      EXPECT_TRUE(t.Terminal().ErrorShown()) << c;
    } else {
      // A permitted command may fail to do anything visible, but it must leave neither this
      // message nor the error state.
      EXPECT_NE(message, "INVALID KEY") << c;
      EXPECT_FALSE(t.Terminal().ErrorShown()) << c;
    }
  }
}

TEST(Term3164OperatorContext, RefusedCommandsChangeNothing) {
  Term3164Harness t;
  t.Terminal().SelectOperatorContext();
  // Accepted, these would move the cursor to row 5, column 10 ('%' and '*' counted from the
  // space), show NUL as a space and start the trace. The three bells show that the sequences after
  // the first refusal are still parsed and refused one by one.
  t.Feed(kEsc + "Y%*" + kEsc + "\":" + kEsc + " :");
  EXPECT_EQ(t.Terminal().Cursor(), (PagePosition{0, 0}));
  EXPECT_FALSE(t.Terminal().NulShownAsSpace());
  EXPECT_FALSE(t.Terminal().TraceOn());
  EXPECT_EQ(t.Bells(), 3);
}

}  // namespace
}  // namespace ql::term3164::test
