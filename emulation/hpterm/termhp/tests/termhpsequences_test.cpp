// The command table: every path of the six sequence sets reaches its
// dispatch entry with its numbers, signs and letters; sequences that break
// start again from the character that broke them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "termhp/hpparameters.h"
#include "termhp/hpsequences.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// What the dispatcher was asked to call, with the collected sequence.
struct Dispatched {
  // Index of the entry in DispatchTable(); TheTableIsComplete checks that number and position
  // agree.
  uint16_t handler;
  // An owning string, because the parameters are read from it after Feed has returned and the
  // session may be collecting something else.
  std::u16string sequence;
};
// At namespace scope because the hook is a plain function that receives only the session and the
// handler, so it has nowhere else to put what it sees. Handlers() empties it before each feed, so
// it describes the latest call only.
std::vector<Dispatched> dispatched;

// Appends rather than replaces, so that a stream which dispatches twice shows up as two entries.
void RecordDispatch(EmulSession& session, uint16_t handler) {
  dispatched.push_back({handler, std::u16string(session.CollectedParameters().sequence)});
}

// The parameters of a sequence as "5c,10R": sign, digits when given, the
// letter.
std::string Shown(const HpParameters& parameters) {
  std::string text;
  for (const HpParameter& parameter : parameters) {
    if (!text.empty()) text += ',';
    // The value holds the magnitude and the sign stands apart, zero when none was sent. "-5Y" is
    // therefore sign '-', value 5, letter 'Y'; a negative value would print the minus twice.
    if (parameter.sign) text += static_cast<char>(parameter.sign);
    // Without this test a missing number could not be told from a written one: "\x1b&aR" has to
    // read "R", while the first part of "\x1b*d0q1R" has to read "0q".
    if (parameter.given) text += std::to_string(parameter.value);
    text += static_cast<char>(parameter.letter);
  }
  return text;
}

// Gives each test its own terminal with the recording hook in place. Within one test the cases
// share that terminal, so its state carries over from one case to the next.
class TermHpSequences : public ::testing::Test {
 protected:
  TermHpSequences() {
    // The record outlives the fixture, so entries of an earlier test would still be in it.
    dispatched.clear();
    hp.Session().SetBeforeDispatchHook(&RecordDispatch);
  }
  // Feeds the bytes with the given sequence table selected and returns the handlers in the order
  // they were dispatched, empty when nothing was. The full entries stay in the record for a caller
  // that also wants the sequence text.
  std::vector<uint16_t> Handlers(int32_t set, std::string_view bytes) {
    // Selected anew for each call, so that a case does not depend on the table in force after the
    // one before it.
    hp.Session().SelectSequenceTable(set);
    dispatched.clear();
    hp.Feed(bytes);
    std::vector<uint16_t> handlers;
    for (const Dispatched& entry : dispatched) handlers.push_back(entry.handler);
    return handlers;
  }
  TermHpHarness hp;
};

// One stream and the single dispatch it must cause. The bytes are views of string literals, which
// live as long as the program; a view made from a literal this way ends at its first NUL, so a
// case cannot contain one.
struct SequenceCase {
  int32_t set;
  std::string_view bytes;
  uint16_t handler;
  // Where the parameters start (0: none read) and how they read.
  size_t introducer = 0;
  // Compared only when the introducer is not 0, in the form Shown() writes.
  std::string parameters = {};
};

// Literals are split after the escape where the next character is a hexadecimal digit: "\x1bc"
// would be read as one number, so it is written "\x1b" "c", while "\x1bg" needs no split. An
// introducer of 3 skips the escape, the family character and the family letter, so "\x1b&a5c10R"
// is read from the '5'.
const SequenceCase kCases[] = {
    // HP mode: controls.
    {kHpSet, "\x07", kBell},
    {kHpSet, "\x05", kEnquiry},
    {kHpSet, "\x0e", kLineDrawing},
    {kHpSet, "\x0f", kLineDrawing},
    {kHpSet, "\t", kTab},
    {kHpSet, "\n", kLineFeed},
    {kHpSet, "\f", kFormFeed},
    {kHpSet, "\r", kCarriageReturn},
    {kHpSet, "\b", kBackspace},
    // ESC & families.
    {kHpSet, "\x1b&A", kIgnoredAmpersandA},
    {kHpSet, "\x1b&a5c10R", kCursorAddress, 3, "5c,10R"},
    {kHpSet, "\x1b&a10r5C", kCursorAddress, 3, "10r,5C"},
    {kHpSet, "\x1b&aR", kCursorAddress, 3, "R"},
    {kHpSet, "\x1b&a+ 3c-2Y", kCursorAddress, 3, "+3c,-2Y"},
    {kHpSet, "\x1b&a-5Y", kCursorAddress, 3, "-5Y"},
    {kHpSet, "\x1b&dB", kEnhancement, 3, "B"},
    {kHpSet, "\x1b&d@", kEnhancement, 3, "@"},
    {kHpSet, "\x1b&dsD", kSecureEnhancement},
    {kHpSet, "\x1b&e1P", kIgnoredAmpersandE},
    {kHpSet, "\x1b&e12r3eT", kIgnoredAmpersandE},
    // A definition's label and string are taken from what follows.
    {kHpSet, "\x1b&f1k2a16d2L" "label 1 label 2 \x1bp", kSoftkeyDefinition, 3, "1k,2a,16d,2L"},
    {kHpSet, "\x1b&fR", kSoftkeyDefinition, 3, "R"},
    {kHpSet, "\x1b&k1\\", kFamily, 3, "1\\"},
    {kHpSet, "\x1b&k1a2B", kFamily, 3, "1a,2B"},
    {kHpSet, "\x1b&kB", kFamily, 3, "B"},
    {kHpSet, "\x1b&j@", kFamily, 3, "@"},
    {kHpSet, "\x1b&s1A", kFamily, 3, "1A"},
    {kHpSet, "\x1b&w6f132X", kFamily, 3, "6f,132X"},
    {kHpSet, "\x1b&x1C", kFamily, 3, "1C"},
    {kHpSet, "\x1b&p4u0C", kFamily, 3, "4u,0C"},
    {kHpSet, "\x1b&v0[", kFamily, 3, "0["},
    {kHpSet, "\x1b&k1{2]", kFamily, 3, "1{,2]"},
    {kHpSet, "\x1b&o3text of the command\r", kConfigurationCommand},
    {kHpSet, "\x1b&qAte1{13A", kConfigurationValue},
    {kHpSet, "\x1b&qAtdde0{1B", kConfigurationValue},
    {kHpSet, "\x1b&q8tx{1W", kIgnoredConfigurationW},
    {kHpSet, "\x1b&D", kIgnoredAmpersandD},
    // ESC * families.
    {kHpSet, "\x1b*s^", kIdentityRequest},
    {kHpSet, "\x1b*s12345^", kIdentityRequest},
    {kHpSet, "\x1b*s-1^", kIdentityRequest},
    {kHpSet, "\x1b*dQ", kCursorDisplay},
    {kHpSet, "\x1b*d0q1R", kCursorDisplay, 3, "0q,1R"},
    {kHpSet, "\x1b*y^", kStatusRequest},
    // ESC and one character.
    {kHpSet, "\x1b" "0", kCopyToDevice},
    {kHpSet, "\x1b" "1", kSetTab},
    {kHpSet, "\x1b" "2", kClearTab},
    {kHpSet, "\x1b" "3", kClearAllTabs},
    {kHpSet, "\x1b" "4", kLeftMargin},
    {kHpSet, "\x1b" "5", kRightMargin},
    {kHpSet, "\x1b" "6", kIgnoredEsc678},
    {kHpSet, "\x1b" "7", kIgnoredEsc678},
    {kHpSet, "\x1b" "8", kIgnoredEsc678},
    {kHpSet, "\x1b" "9", kClearMargins},
    {kHpSet, "\x1b:", kIgnoredColon},
    {kHpSet, "\x1b;", kIgnoredSemicolon},
    {kHpSet, "\x1b" "a", kAbsoluteSensing},
    {kHpSet, "\x1b" "b", kKeyboardUnlock},
    {kHpSet, "\x1b" "c", kKeyboardLock},
    {kHpSet, "\x1b" "d", kTransmitBlock},
    {kHpSet, "\x1bg", kSoftReset},
    {kHpSet, "\x1bi", kBackTab},
    {kHpSet, "\x1bj", kDefinitionModeOn},
    {kHpSet, "\x1bk", kDefinitionModeOff},
    {kHpSet, "\x1bl", kMemoryLockOn},
    {kHpSet, "\x1bm", kMemoryLockOff},
    {kHpSet, "\x1bp", kRestoreUserKey},
    {kHpSet, "\x1bw", kRestoreUserKey},
    {kHpSet, "\x1bz", kIgnoredEscZ},
    {kHpSet, "\x1b`", kRelativeSensing},
    {kHpSet, "\x1b^", kPrimaryStatus},
    {kHpSet, "\x1b~", kSecondaryStatus},
    {kHpSet, "\x1b" "A", kCursorUp},
    {kHpSet, "\x1b" "B", kCursorDown},
    {kHpSet, "\x1b" "C", kCursorRight},
    {kHpSet, "\x1b" "D", kCursorLeft},
    {kHpSet, "\x1b" "E", kHardReset},
    {kHpSet, "\x1b" "F", kHomeDown},
    {kHpSet, "\x1bG", kToLeftMargin},
    {kHpSet, "\x1bH", kHomeUp},
    {kHpSet, "\x1bh", kHomeUp},
    {kHpSet, "\x1bI", kHorizontalTab},
    {kHpSet, "\x1bJ", kClearDisplay},
    {kHpSet, "\x1bK", kClearLine},
    {kHpSet, "\x1bL", kInsertLine},
    {kHpSet, "\x1bM", kDeleteLine},
    {kHpSet, "\x1bN", kInsertWrapOn},
    {kHpSet, "\x1bO", kDeleteWithWrap},
    {kHpSet, "\x1bP", kDeleteCharacter},
    {kHpSet, "\x1bQ", kInsertCharacterOn},
    {kHpSet, "\x1bR", kInsertCharacterOff},
    {kHpSet, "\x1bS", kRollUp},
    {kHpSet, "\x1bT", kRollDown},
    {kHpSet, "\x1bU", kNextPage},
    {kHpSet, "\x1bV", kPreviousPage},
    {kHpSet, "\x1bW", kFormatOn},
    {kHpSet, "\x1bX", kFormatOff},
    {kHpSet, "\x1bY", kDisplayFunctionsOn},
    {kHpSet, "\x1bZ", kDisplayFunctionsOff},
    {kHpSet, "\x1b@", kIgnoredAt},
    {kHpSet, "\x1b[", kFieldStart},
    {kHpSet, "\x1b{", kFieldStart},
    {kHpSet, "\x1b]", kFieldEnd},
    {kHpSet, "\x1b(8", kIgnoredCharacterSet},
    {kHpSet, "\x1b)0", kIgnoredCharacterSet},
    // Display functions.
    {kDisplayFunctionsSet, "\r", kDisplayFunctionsReturn},
    {kDisplayFunctionsSet, "\x1bZ", kDisplayFunctionsEnd},
    // VT100 and VT52 modes.
    {kVtSet, "\x07", kVtBell},
    {kVtSet, "\x05", kVtEnquiry},
    {kVtSet, "\x0e", kVtShift},
    {kVtSet, "\t", kVtTab},
    {kVtSet, "\n", kVtLineFeed},
    {kVtSet, "\r", kVtCarriageReturn},
    {kVtSet, "\b", kVtBackspace},
    {kVtSet, "\x1b~", kVtEscTilde},
    {kVtSet, "\x1b" "c", kVtEscC},
    {kVtSet, "\x1b" "A", kVtEscUpperA},
    {kVtSet, "\x1bM", kVtEscUpperM},
    {kVtSet, "\x1bY%*", kVtEscUpperY},
    {kVtSet, "\x1bZ", kVtEscUpperZ},
    {kVtSet, "\x1b(B", kVtDesignate},
    {kVtSet, "\x1b#8", kVtLineSize},
    {kVtSet, "\x1b=", kVtKeypadAndCursor},
    {kVtSet, "\x1b" "8", kVtKeypadAndCursor},
    {kVtSet, "\x1b&k0\\", kVtFamily, 3, "0\\"},
    {kVtSet, "\x1b&f1k0L", kVtSoftkeyDefinition},
    {kVtSet, "\x1b&q1L", kVtIgnoredAmpersandQ},
    {kVtSet, "\x1b[H", kVtHome},
    {kVtSet, "\x1b[f", kVtHome},
    {kVtSet, "\x1b[r", kVtScrollRegionAll},
    {kVtSet, "\x1b[c", kVtDeviceAttributes},
    {kVtSet, "\x1b[>1;2h", kVtIgnoredPrivateMode},
    {kVtSet, "\x1b[>1s", kVtPrivateSave},
    {kVtSet, "\x1b[6n", kVtDeviceStatus},
    {kVtSet, "\x1b[2J", kVtControl},
    {kVtSet, "\x1b[5;10H", kVtCursorPosition},
    {kVtSet, "\x1b[1;24r", kVtScrollRegion},
    {kVtSet, "\x1b[1;7m", kVtGraphicRendition},
    {kVtSet, "\x1b[?7h", kVtSetMode},
    {kVtSet, "\x1b[?2l", kVtResetMode},
    {kVtSet, "\x1b[1;?5h", kVtSetMode},
    {kVtSet, "\x1b[12d", kVtRowAbsolute},
    {kVtSet, "\x1b[40G", kVtColumnAbsolute},
    {kVtSet, "\x1b[62;1\"p", kVtIgnoredQuoteP},
    // Printer controller, key names, record mode.
    {kPrinterControllerSet, "\x1b[4i", kPrinterControllerOff},
    {kKeyNameSet, "\x1b<>", kKeyNameEmpty},
    {kKeyNameSet, "\x1b<!149>", kKeyNameReturn},
    {kKeyNameSet, "\x1b<!150>", kKeyNameTab},
    {kKeyNameSet, "\x1b<!211>", kKeyNameTab},
    {kKeyNameSet, "\x1b<!154>", kKeyNameEnter},
    {kKeyNameSet, "\x1bx", kKeyNameOther},
    {kRecordSet, "\n", kRecordLineEnd},
};

TEST_F(TermHpSequences, EveryPathReachesItsEntryWithItsParameters) {
  for (const SequenceCase& c : kCases) {
    const std::string shown = "set " + std::to_string(c.set) + " \\e" + std::string(c.bytes.substr(1));
    // Comparing the whole list also catches a second dispatch from the tail of the bytes. It has
    // to be an ASSERT, since the parameter check below indexes the first entry.
    ASSERT_EQ(Handlers(c.set, c.bytes), std::vector<uint16_t>{c.handler}) << shown;
    if (c.introducer > 0) {
      EXPECT_EQ(Shown(ReadHpParameters(dispatched[0].sequence, c.introducer)), c.parameters) << shown;
    }
  }
}

TEST_F(TermHpSequences, TheTableIsComplete) {
  // The sizes are fixed here on purpose of the count: adding or removing an entry or a set means
  // changing these numbers too.
  EXPECT_EQ(DispatchTable().size(), 130u);
  EXPECT_EQ(SequenceTables().size(), 6u);
  // A handler's number doubles as its position, so an entry inserted in the middle of the table
  // without renumbering fails from that point on.
  for (size_t i = 0; i < DispatchTable().size(); ++i) EXPECT_EQ(DispatchTable()[i].handler, i);
}

TEST_F(TermHpSequences, EscSixAndEscZAreConsumed) {
  hp.Feed("\x1b" "6\x1bz");
  // An empty line shows that neither the '6' nor the 'z' was put on the screen as text, and the
  // next check that no sequence is left open to swallow later characters.
  EXPECT_EQ(hp.Line(0), "");
  EXPECT_FALSE(hp.Session().CollectingSequence());
}

// In HP mode a character that breaks a sequence starts again from the root.
TEST_F(TermHpSequences, ABrokenSequenceRestartsFromTheBreakingCharacter) {
  // The second escape breaks the sequence after '&' and itself opens the next one. If it were
  // dropped with the broken part, the 'c' would arrive alone and no lock would be dispatched.
  EXPECT_EQ(Handlers(kHpSet, "\x1b&\x1b" "c"), std::vector<uint16_t>{kKeyboardLock});
  // The same with the break inside a number; the unfinished address dispatches nothing.
  EXPECT_EQ(Handlers(kHpSet, "\x1b&a5\x1b" "c"), std::vector<uint16_t>{kKeyboardLock});
  // Here the breaking character is the 'x', which opens no sequence itself, so the escape after it
  // starts from the root.
  EXPECT_EQ(Handlers(kHpSet, "\x1bx\x1b" "b"), std::vector<uint16_t>{kKeyboardUnlock});
}

TEST_F(TermHpSequences, DisplayFunctionsKnowOnlyCarriageReturnAndEscZ) {
  // The bell, ESC c and the line feed all have entries in the HP set; under this table none of
  // them may dispatch.
  EXPECT_EQ(Handlers(kDisplayFunctionsSet, "\x1bx\x07\x1b" "c\n"), std::vector<uint16_t>{});
  EXPECT_EQ(Handlers(kDisplayFunctionsSet, "\x1bZ"), std::vector<uint16_t>{kDisplayFunctionsEnd});
}

// The parameter reader alone: blanks between the parts, large numbers.
TEST(TermHpParameters, SignsBlanksAndLargeNumbers) {
  // Blanks are skipped between sign, digits and letter alike.
  EXPECT_EQ(Shown(ReadHpParameters(u"\x1b&a - 5 y + 12 C", 3)), "-5y,+12C");
  // The number is held at 99999 rather than cut to its first five digits, which would give 12345.
  EXPECT_EQ(Shown(ReadHpParameters(u"\x1b&a123456789C", 3)), "99999C");
  EXPECT_EQ(ReadHpParameters(u"\x1b&a", 3).count, 0u);
  // The introducer lies past the end of this one-character sequence, so the reader has to check
  // the length before it starts.
  EXPECT_EQ(ReadHpParameters(u"\x1b", 3).count, 0u);
  std::u16string many = u"\x1b&k";
  for (int i = 0; i < 30; ++i) many += u"1a";
  // Thirty parameters go in and the count stops at the capacity: the surplus is dropped, not
  // written past the array.
  EXPECT_EQ(ReadHpParameters(many, 3).count, HpParameters::kMax);
}

}  // namespace
}  // namespace ql::termhp::test
