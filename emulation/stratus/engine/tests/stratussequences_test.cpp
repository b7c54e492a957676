// The host data the terminal recognises: every sequence of the eight parser
// modes reaches its control function's dispatch index, and what fits no
// sequence goes as each mode's sequence mode says.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "strat102/strat102profile.h"
#include "stratus/stratussequences.h"
#include "stratusharness.h"

namespace ql::stratus::test {
namespace {

// One row of the table: bytes fed in a given parser mode and the one control function they must
// reach. Rows may share an index, as the byte 0x1a, ESC ; and ESC : do.
struct Sequence {
  // The same bytes can mean different things by mode: ESC G 4 is kSetAttribute in mode 0,
  // kUserLineAttribute in mode 2 and kLabelAttribute in mode 7.
  int32_t mode;
  // Where the character after ESC is a hexadecimal digit, the literal has to be split, as in
  // "\x1b" "f": a \x escape takes in every such digit that follows, so "\x1bf" would be a single,
  // too large code. A NUL cannot be written in a row, since the view made from a literal ends at
  // the first one.
  std::string_view bytes;
  // The dispatch index alone is compared, so a row does not tell whether the parameters were read
  // correctly.
  uint16_t index;
};

// The Part's table, sequence by sequence (parameters as examples).
constexpr Sequence kSequences[] = {
    {0, "\x1b[?38h", kGraphicsWindowOn},
    {0, "\x05", kSendAnswerback},
    {0, "\x1b" "f", kLoadUserLineFromHost},
    {0, "\x1bg", kShowUserLine},
    {0, "\x1bh", kShowStatusLine},
    {0, "\x1b_0a", kLoadStatusLine0},
    {0, "\x1b_1a", kLoadStatusLine1},
    {0, "\x1b_2a", kLoadStatusLine2},
    {0, "\x1b_9a", kLoadKeyLabel},
    {0, "\x1b\x1b", kWriteEscapeCharacter},
    {0, "\x1bu", kMonitorExitOutsideMonitor},
    {0, "\x1bX", kMonitorExitOutsideMonitor},
    {0, "\x1bU", kMonitorModeOn},
    {0, "\x1b" "DH", kSetHalfDuplex},
    {0, "\x1b" "a", kTransparentPrintEndOutside},
    {0, "\x1b`", kTransparentPrintOn},
    {0, "\x1b@", kCopyPrintOn},
    {0, "\x1b" "A", kPrintOff},
    {0, "\x1bP", kPrintPage},
    {0, "\x1bL", kPrintPageAlternate},
    {0, "\x1b" "DF", kSetFullDuplex},
    {0, "\x1b&", kProtectModeOn},
    {0, "\x1b'", kProtectModeOff},
    {0, "\x1b)", kWriteProtectOn},
    {0, "\x1b(", kWriteProtectOff},
    {0, "\x1b!1", kProtectCursorRow},
    {0, "\x1b!2", kUnprotectAllRows},
    {0, "\x1bk", kLocalEditOn},
    {0, "\x1bl", kDuplexEditOn},
    {0, "\x1b" "c", kLocalModeOn},
    {0, "\x1b" "B", kBlockModeOn},
    {0, "\x1b" "C", kConversationModeOn},
    {0, "\x1b$", kGraphicsModeOn},
    {0, "\x1b%", kGraphicsModeOff},
    {0, "\x1b" "1", kSetTabStop},
    {0, "\x1b" "2", kClearTabStop},
    {0, "\x1b" "3", kClearAllTabStops},
    {0, "\t", kTab},
    {0, "\x1bi", kFieldTab},
    {0, "\x1bI", kBackTab},
    {0, "\x1bq", kInsertModeOn},
    {0, "\x1br", kInsertModeOff},
    {0, "\x1bN", kPageModeOn},
    {0, "\x1bO", kPageModeOff},
    {0, "\x1b" "ex", kSetInsertCharacter},
    {0, "\x1b" "e ", kSetInsertCharacter},
    {0, "\x1b" "e&", kInsertCharacterNoEffect},
    {0, "\x1b" "e'", kInsertCharacterNoEffect},
    {0, "\x1bQ", kInsertCharacter},
    {0, "\x1bW", kDeleteCharacter},
    {0, "\x1b" "E", kInsertLine},
    {0, "\x1bR", kDeleteLine},
    {0, "\x0b", kCursorUp},
    {0, "\x16", kCursorDown},
    {0, "\x08", kCursorLeft},
    {0, "\x1e", kCursorHome},
    {0, "\x1b[H", kCursorHome},
    {0, "\x0c", kCursorRight},
    {0, "\r", kCarriageReturn},
    {0, "\n", kLineFeed},
    {0, "\x1bj", kReverseLineFeed},
    {0, "\x1f", kNewLine},
    {0, "\x1b.1", kSetCursorStyle},
    {0, "\x1b[5;7f", kCursorPositionDecimal},
    {0, "\x1b[5;7H", kCursorPositionDecimal},
    {0, "\x1b=!~!", kCursorAddressWide},
    {0, "\x1b=!!", kCursorAddress},
    {0, "\x1b-1!~!", kPageCursorAddressWide},
    {0, "\x1b-1!!", kPageCursorAddress},
    {0, "\x1b?", kReportCursor},
    {0, "\x1b/", kReportPageCursor},
    {0, "\x1b[?5n", kReportPageCursor},
    {0, "\x87", kBell},
    {0, "\a", kBell},
    {0, "\x1bG4", kSetAttribute},
    {0, "\x1b" "d", kKernelMessage67Off},
    {0, "\x1b" "b", kKernelMessage67On},
    {0, "\x1bo", kKernelMessage66On},
    {0, "\x1bn", kKernelMessage66Off},
    {0, "\x1bV", kStatusRefresh},
    {0, "\x1b#", kKeyboardLock},
    {0, "\x1b\"", kKeyboardUnlock},
    {0, "\x1b|1", kProgramFunctionKey},
    {0, "\x1a", kClearUnprotected},
    {0, "\x1b;", kClearUnprotected},
    {0, "\x1b:", kClearUnprotected},
    {0, "\x1b,", kClearToProtected},
    {0, "\x1b*", kClearAll},
    {0, "\x1b+", kClearAllOrUnprotected},
    {0, "\x1bT", kEraseLineToInsertChar},
    {0, "\x1bt", kEraseLineToSpace},
    {0, "\x1bY", kErasePageToInsertChar},
    {0, "\x1by", kErasePageToSpace},
    {0, "\x1b" "02S", kDefineKeyString},
    {0, "\x1b" "027", kDefineKeyString},
    {0, "\x1b" "026", kDefineKeyString},
    {0, "\x1b" "025", kDefineKeyString},
    {0, "\x1b" "024", kDefineKeyString},
    {0, "\x1b" "02s", kDefineKeyString},
    {0, "\x1b" "01S", kDefineKeyString},
    {0, "\x1b" "017", kDefineKeyString},
    {0, "\x1b" "016", kDefineKeyString},
    {0, "\x1b" "015", kDefineKeyString},
    {0, "\x1b" "014", kDefineKeyString},
    {0, "\x1b" "01s", kDefineKeyString},
    {0, "\x1b" "0P1ab", kDefineKeyString},
    {0, "\x1b]1", kLoadKeyStrings},
    {0, "\x1bx0\x1c!", kSetTransmitDelimiter},
    {0, "\x1b" "4", kSendLineUnprotected},
    {0, "\x1b" "5", kSendPageUnprotected},
    {0, "\x1b" "6", kSendLineAll},
    {0, "\x1b" "7", kSendPageAll},
    {0, "\x1bS", kSendMessageUnprotected},
    {0, "\x1bs", kSendMessageAll},
    {0, "\x1bM", kSendTerminalId},
    {0, "\x1bZ1", kSendStatusLine},
    {0, "\x1bZ0", kSendUserLine},
    {0, "\x1b\\1", kSetPageSize},
    {0, "\x1bH)\"", kDrawBox},
    {0, "\x1bH~)\"", kDrawWideBox},
    {0, "\x1bK", kNextPreviousPage},
    {0, "\x1bJ", kNextPreviousPage},
    {0, "\x1bv", kAutoPageOn},
    {0, "\x1bw", kAutoPageOff},
    {0, "\x15" "a", kWriteMultinational},
    {0, "\x1b[3;2v", kSetOption},
    {0, "\x1b^a", kLoadAnswerback},
    {0, "\x1b[2@", kInsertCharacters},
    {0, "\x1b[2L", kInsertLines},
    {0, "\x1b[2P", kDeleteCharacters},
    {0, "\x1b[2M", kDeleteLines},
    {0, "\x1b" "F0", kSetHideMarkers},
    {0, "\x1b" "F1", kSetHideMarkers},
    {0, "\x1b~!", kSetEnhancementMode},
    {0, "\x1b~ ", kSetEnhancementMode},
    {0, "\x1b[2A", kCursorUpN},
    {0, "\x1b[2C", kCursorRightN},
    {0, "\x1b[2D", kCursorLeftN},
    {0, "\x1b[1K", kEraseInLine},
    {0, "\x1b[1J", kEraseInPage},
    {0, "\x1b[r", kSetScrollRegion},
    {0, "\x1b[2;9r", kSetScrollRegion},
    {0, "\x1b[1;2}", kSelectPageByNumber},
    {0, "\x1b[2B", kCursorDownN},
    {0, "\x1b~0", kResetCommand},
    {0, "\x1b~1", kResetCommand},
    {0, "\x1b~2", kResetCommand},
    {0, "\x1b~3", kResetCommand},
    {0, "\x1b[=5h", kSetModeSwitch},
    {0, "\x1b[=5l", kSetModeSwitch},
    {0, "\x1b[=012l", kSetModeSwitch},
    {0, "\x14", kNotImplemented},
    {0, "\x12", kNotImplemented},
    {0, "\x0f", kNotImplemented},
    {0, "\x0e", kNotImplemented},
    {0, "\x1b<", kNotImplemented},
    {0, "\x1b>", kNotImplemented},
    {0, "\x1b" "9", kNotImplemented},
    {0, "\x1b" "8", kNotImplemented},
    {0, "\x1bza", kNotImplemented},
    {0, "\x1b}abcd", kNotImplemented},
    {0, "\x1b{abcd", kNotImplemented},
    {0, "\x1b[=13l", kNotImplemented},
    {0, "\x1b[=13h", kNotImplemented},
    {0, "\x1b[=13k", kNotImplemented},
    {0, "\x1b[=12l", kNotImplemented},
    {0, "\x1b[=12h", kNotImplemented},
    {0, "\x1b[=12k", kNotImplemented},
    {0, "\x1b[=11l", kNotImplemented},
    {0, "\x1b[=11h", kNotImplemented},
    {0, "\x1b[=11k", kNotImplemented},
    {0, "\x1b[=14l", kNotImplemented},
    {0, "\x1b[=14h", kNotImplemented},
    {0, "\x1b[=14k", kNotImplemented},
    {0, "\x1b[1;2i", kNotImplemented},
    {1, "a", kMonitorModeCharacter},
    {1, "\x1b", kMonitorModeCharacter},
    {2, "\x1bG4", kUserLineAttribute},
    {2, "\t!", kUserLineColumn},
    {2, "\r", kEndLineLoad},
    {3, "\x1b" "a", kTransparentPrintOff},
    {3, "\x1b(s12H", kPrinterSequenceIgnored},
    {4, "\r", kEndLineLoadMode4},
    {5, "\r", kEndMonitorLine},
    {6, "\x1b[?38l", kGraphicsWindowOff},
    {7, "\x1bG4", kLabelAttribute},
    {7, "\t!", kLabelColumn},
    {7, "\r", kEndLabelLoad},
};

// A session in the sequence's parser mode, recording what its host data
// reached.
struct Recorder {
  // The mode is chosen before the recording starts, so what is recorded comes from the bytes fed
  // afterwards. The harness member is built before this body runs, although it is declared last.
  explicit Recorder(int32_t mode) {
    f.Terminal().SelectParserMode(mode);
    f.RecordDispatch();
  }
  // Feeds the bytes and returns the indexes dispatched, in order; an empty list means that no
  // control function was reached.
  std::vector<uint16_t> Reached(std::string_view bytes) {
    f.Feed(bytes);
    return f.Dispatched();
  }
  StratusHarness f{strat102::Descriptor()};
};

// A new recorder for each row keeps a mode change or a half-read sequence from reaching the next
// one, which matters because many rows switch modes.
TEST(StratusSequences, EverySequenceReachesItsDispatchIndex) {
  for (const Sequence& sequence : kSequences) {
    Recorder r(sequence.mode);
    // Comparing with a list of one fails on a missing, a wrong and an extra dispatch alike. ESC =
    // ! ~ ! must be taken whole as kCursorAddressWide, not as the shorter kCursorAddress with a
    // '!' left over as text. The message drops the first byte, mostly an unprintable ESC; this
    // needs rows of at least one byte, or substr would throw.
    EXPECT_EQ(r.Reached(sequence.bytes), std::vector<uint16_t>{sequence.index})
        << "mode " << sequence.mode << " \"" << sequence.bytes.substr(1) << "\"";
  }
}

// A number left out is 0; its digits give its value.
TEST(StratusSequences, NumberParametersMayBeLeftOut) {
  // One session for the whole test, since each step moves on from the cursor the last one left.
  StratusHarness f(strat102::Descriptor());
  f.Feed("\x1b[5;1H");
  // Row 5 counts from 1, so it is host row 4; the 1 added is the upper information line, which
  // takes display row 0.
  EXPECT_EQ(f.Cursor(), std::make_pair(1 + 4, 0));
  // The number is missing here, so it is 0 and the cursor stays, unlike the ANSI rule, where a
  // missing count means 1.
  f.Feed("\x1b[B");
  EXPECT_EQ(f.Cursor(), std::make_pair(1 + 4, 0)) << "ESC [ B moves down 0 rows";
  f.Feed("\x1b[12B");
  // 12 rows down from host row 4 is host row 16, which also shows that both digits were read as
  // one number.
  EXPECT_EQ(f.Cursor(), std::make_pair(1 + 16, 0));
}

// A case for bytes that are no sequence, or only in part: it tells both what was dispatched and
// what was left on the screen, because dropped bytes and written ones may look the same in the
// dispatch list.
struct Unmatched {
  const char* name;
  int32_t mode;
  std::string_view bytes;
  // Empty when no control function may be reached.
  std::vector<uint16_t> reached;
  // The text of display row 1, the first host row, since row 0 is the upper information line.
  std::string shown;
};

// What fits no sequence: dropped in mode 0 (the character that broke the
// sequence with it), written out in transparent print, and every
// character the monitor's in monitor mode.
TEST(StratusSequences, WhatFitsNoSequenceGoesAsTheModeSays) {
  // In the first case ESC [ = 1 is followed by 5, which is not allowed there: the sequence and the
  // 5 are dropped, and h and X are written as text. The X, Y or Z at the end of a case shows that
  // the parser is back at text and has not swallowed too much. In mode 3 the same kind of failure
  // writes the ESC and everything after it.
  const Unmatched kCases[] = {
      // The character that breaks a sequence goes with it; the next is text.
      {"an ESC [ = 1 takes only 1 to 4", 0, "\x1b[=15hX", {}, "hX"},
      {"ESC [ = 1 h is dropped", 0, "\x1b[=1hX", {}, "X"},
      {"ESC [ = 5 h is an option", 0, "\x1b[=5hX", {kSetModeSwitch}, "X"},
      {"ESC m is no sequence", 0, "\x1bmX", {}, "X"},
      {"codes 128 to 160 but 0x87 start none", 0, "\x80\x9f\xa0X", {}, "X"},
      {"0x87 rings", 0, "\x87", {kBell}, ""},
      {"ESC 0 1 takes only the key letters", 0, "\x1b" "01xY", {}, "Y"},
      {"ESC x in transparent print is text", 3, "\x1bqZ", {}, "\x1bqZ"},
      {"ESC ( in transparent print waits for s", 3, "\x1b(xZ", {}, "\x1b(xZ"},
      // Here in the text map: ESC with what follows shows as the glyph of
      // 0xB2 before it.
      {"every character is the monitor's", 1, "A\x1b\x7f\xff", std::vector<uint16_t>(4, kMonitorModeCharacter),
       "A\u2593\x7f"},
  };
  for (const Unmatched& c : kCases) {
    // A new session for each case, so display row 1 starts out blank and the shown text is that of
    // the case alone.
    Recorder r(c.mode);
    // Has to come before the check of the screen, because this call is what feeds the bytes.
    EXPECT_EQ(r.Reached(c.bytes), c.reached) << c.name;
    EXPECT_EQ(r.f.Line(1), c.shown) << c.name;
  }
}

// Each mode's sequence mode comes with it.
TEST(StratusSequences, EachParserModeHasItsSequenceMode) {
  // Indexed by parser mode: mode 0 drops, mode 6 shows the character, and the other six show the
  // sequence. The loop runs to kParserModeCount, so a new mode needs an entry here or the array is
  // read past its end.
  const int32_t kModes[] = {kSequenceModeDrop,         kSequenceModeShowSequence, kSequenceModeShowSequence,
                            kSequenceModeShowSequence, kSequenceModeShowSequence, kSequenceModeShowSequence,
                            kSequenceModeShowCharacter, kSequenceModeShowSequence};
  // One session goes through all the modes in turn, so each switch has to replace what the mode
  // before it had set.
  StratusHarness f(strat102::Descriptor());
  for (int32_t mode = 0; mode < kParserModeCount; ++mode) {
    f.Terminal().SelectParserMode(mode);
    // The sequence table has the same number as the parser mode, and both must change together
    // with the sequence mode.
    EXPECT_EQ(f.Session().CurrentSequenceTable(), mode);
    EXPECT_EQ(f.Session().GetSequenceMode(), kModes[mode]) << mode;
  }
}

// Start makes 161 to 255 text in mode 0, nothing in monitor mode and all
// but ESC in transparent print; the other modes keep 32 to 126.
TEST(StratusSequences, ThePrintableCharactersOfEachMode) {
  StratusHarness f(strat102::Descriptor());
  // A table for each mode, indexed by character code; a value other than 0 means that the
  // character is text and starts no sequence.
  const auto printable = [&](int32_t mode, int32_t c) { return (*f.Session().PrintableTable(mode))[c] != 0; };
  EXPECT_TRUE(printable(0, 'A'));
  // 0xA1 is 161, the first code of the added range, and 0xA0 below is 160, the last one left out,
  // so the two checks fix the boundary from both sides.
  EXPECT_TRUE(printable(0, 0xA1));
  EXPECT_TRUE(printable(0, 0xFF));
  EXPECT_FALSE(printable(0, 0xA0));
  // 0x87 has to stay out of the text because it rings the bell as a sequence of one byte; ESC has
  // to stay out because it begins the others.
  EXPECT_FALSE(printable(0, 0x87));
  EXPECT_FALSE(printable(0, 0x1B));
  // Even a letter is no text in monitor mode; that is how each character reaches
  // kMonitorModeCharacter.
  EXPECT_FALSE(printable(1, 'A'));
  EXPECT_TRUE(printable(3, 0x01));
  EXPECT_TRUE(printable(3, 0xFF));
  // ESC must not be text in transparent print, or ESC a, which ends it, would never be recognised.
  EXPECT_FALSE(printable(3, 0x1B));
  // Space and ~ are the codes 32 and 126, the two ends of the range these modes keep; 0xA1 shows
  // that the range from 161 up was not added to them.
  for (int32_t mode : {2, 4, 5, 6, 7}) {
    EXPECT_TRUE(printable(mode, ' ')) << mode;
    EXPECT_TRUE(printable(mode, '~')) << mode;
    EXPECT_FALSE(printable(mode, 0xA1)) << mode;
  }
}

}  // namespace
}  // namespace ql::stratus::test
