// The two sequence tables as readable patterns, and the dispatch table.
// Parameters are single characters (Pc): their value is the character's
// code.
#include "qnx/qnxsequences.h"

#include "qnx/qnxex.h"

namespace ql::qnx {
namespace {

// Each pattern yields an id for kDispatch, and several may share one: 0xA6 and ESC C both give
// kRight. Braces hold a set of which one character matches, so ESC h and ESC i both give
// kWrapMode; the brace characters themselves are therefore written 0x7B and 0x7D. ESC | SP b also
// fits the start of the kProgramKey pattern, but the literal one wins, as the key programming
// tests rely on. In that pattern Pt is a text of any length up to EM (0x19). For ESC Y 8 0x7F the
// parameters are 56 and 127, which place the cursor at row 24, column 95.
constexpr SequencePattern kNormalPatterns[] = {
    {"CR", kCarriageReturn},
    {"HT", kTab},
    {"BEL", kBell},
    {"BS", kBackspace},
    {"LF", kLineFeed},
    {"FF", kFormFeed},
    // The console's 8-bit cursor codes.
    {"0xA1", kReverseIndex},
    {"0xA4", kLeft},
    {"0xA6", kRight},
    {"0xA9", kDown},
    {"ESC SO", kAsciiSet},
    {"ESC SI", kAlternateSet},
    {"ESC ^", kPrinterEchoOn},
    {"ESC _", kPrintControllerOn},
    {"ESC /", kPrintScreen},
    {"ESC a", kUpWrapping},
    {"ESC A", kUp},
    {"ESC b", kDownWrapping},
    {"ESC B", kDown},
    {"ESC c", kRightWrapping},
    {"ESC C", kRight},
    {"ESC d", kLeftWrapping},
    {"ESC D", kLeft},
    {"ESC e", kInsertCharacter},
    {"ESC E", kInsertLine},
    {"ESC f", kDeleteCharacter},
    {"ESC F", kDeleteLine},
    {"ESC g Pc Pc", kRepeatCharacter},
    {"ESC H", kHome},
    {"ESC {hi}", kWrapMode},
    {"ESC I", kReverseIndex},
    {"ESC J", kEraseToEndOfScreen},
    {"ESC K", kEraseToEndOfLine},
    {"ESC V", kPrintCursorLine},
    {"ESC W", kPrinterEchoOff},
    {"ESC {Y=} Pc Pc", kCursorPosition},
    {"ESC # 6", kLineAttribute1},
    {"ESC # 3", kLineAttribute3},
    {"ESC # 4", kLineAttribute5},
    {"ESC # 5", kLineAttribute0},
    {"ESC | SP a", kKeyProgrammingOn},
    {"ESC | SP b", kKeyProgrammingOff},
    {"ESC | |", kClearKeyStrings},
    {"ESC | Pc Pc Pt EM", kProgramKey},
    {"ESC (", kReverseOn},
    {"ESC )", kReverseOff},
    {"ESC [", kUnderlineOn},
    {"ESC ]", kUnderlineOff},
    {"ESC 0x7B", kBlinkOn},
    {"ESC 0x7D", kBlinkOff},
    {"ESC <", kBoldOn},
    {"ESC >", kBoldOff},
    {"ESC S", kSaveAttribute},
    {"ESC R", kRestoreAttribute},
    {"ESC {1-4}", kIgnored},
    {"ESC @ Pc Pc", kColours},
    {"ESC ! Pc Pc", kEraseColours},
    {"ESC y {012}", kCursorShape},
};

// In print-controller mode everything but ESC X is printer data.
constexpr SequencePattern kPrintControllerPatterns[] = {
    {"ESC X", kPrintControllerOff},
};

// Both tables share this range, so a change made for the console also reaches print-controller
// mode.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// These are the tables for kNormalTable and kPrintControllerTable, between which
// StartPrintController and EndPrintController switch the session.
constexpr SequenceTableSource kTables[] = {
    {kNormalPatterns, kPrintable},
    {kPrintControllerPatterns, kPrintable},
};

// Maps each id to its QNXEx handler; both tables' ids are served here, so kPrintControllerOff has
// its entry although only the second table yields it. A tab and ESC 1 to ESC 4 are recognised and
// dropped, which keeps their characters off the screen. A new sequence needs an id, a pattern
// above and an entry here.
constexpr DispatchEntry kDispatch[] = {
    {kCarriageReturn, Control<&QNXEx::OnCarriageReturn>},
    {kTab, IgnoreSequence},
    {kBell, Control<&QNXEx::OnBell>},
    {kBackspace, Control<&QNXEx::OnBackspace>},
    {kLineFeed, Control<&QNXEx::OnLineFeed>},
    {kFormFeed, Control<&QNXEx::OnFormFeed>},
    {kAsciiSet, Control<&QNXEx::OnAsciiSet>},
    {kAlternateSet, Control<&QNXEx::OnAlternateSet>},
    {kPrinterEchoOn, Control<&QNXEx::OnPrinterEchoOn>},
    {kPrintControllerOn, Control<&QNXEx::OnPrintControllerOn>},
    {kPrintScreen, Control<&QNXEx::OnPrintScreen>},
    {kUpWrapping, Control<&QNXEx::OnUpWrapping>},
    {kUp, Control<&QNXEx::OnUp>},
    {kDownWrapping, Control<&QNXEx::OnDownWrapping>},
    {kDown, Control<&QNXEx::OnDown>},
    {kRightWrapping, Control<&QNXEx::OnRightWrapping>},
    {kRight, Control<&QNXEx::OnRight>},
    {kLeftWrapping, Control<&QNXEx::OnLeftWrapping>},
    {kLeft, Control<&QNXEx::OnLeft>},
    {kInsertCharacter, Control<&QNXEx::OnInsertCharacter>},
    {kInsertLine, Control<&QNXEx::OnInsertLine>},
    {kDeleteCharacter, Control<&QNXEx::OnDeleteCharacter>},
    {kDeleteLine, Control<&QNXEx::OnDeleteLine>},
    {kRepeatCharacter, Control<&QNXEx::OnRepeatCharacter>},
    {kHome, Control<&QNXEx::OnHome>},
    {kWrapMode, Control<&QNXEx::OnWrapMode>},
    {kReverseIndex, Control<&QNXEx::OnReverseIndex>},
    {kEraseToEndOfScreen, Control<&QNXEx::OnEraseToEndOfScreen>},
    {kEraseToEndOfLine, Control<&QNXEx::OnEraseToEndOfLine>},
    {kPrintCursorLine, Control<&QNXEx::OnPrintCursorLine>},
    {kPrinterEchoOff, Control<&QNXEx::OnPrinterEchoOff>},
    {kCursorPosition, Control<&QNXEx::OnCursorPosition>},
    {kLineAttribute1, Control<&QNXEx::OnLineAttribute1>},
    {kLineAttribute3, Control<&QNXEx::OnLineAttribute3>},
    {kLineAttribute5, Control<&QNXEx::OnLineAttribute5>},
    {kLineAttribute0, Control<&QNXEx::OnLineAttribute0>},
    {kKeyProgrammingOn, Control<&QNXEx::OnKeyProgrammingOn>},
    {kKeyProgrammingOff, Control<&QNXEx::OnKeyProgrammingOff>},
    {kClearKeyStrings, Control<&QNXEx::OnClearKeyStrings>},
    {kReverseOn, Control<&QNXEx::OnReverseOn>},
    {kReverseOff, Control<&QNXEx::OnReverseOff>},
    {kUnderlineOn, Control<&QNXEx::OnUnderlineOn>},
    {kUnderlineOff, Control<&QNXEx::OnUnderlineOff>},
    {kBlinkOn, Control<&QNXEx::OnBlinkOn>},
    {kBlinkOff, Control<&QNXEx::OnBlinkOff>},
    {kBoldOn, Control<&QNXEx::OnBoldOn>},
    {kBoldOff, Control<&QNXEx::OnBoldOff>},
    {kSaveAttribute, Control<&QNXEx::OnSaveAttribute>},
    {kRestoreAttribute, Control<&QNXEx::OnRestoreAttribute>},
    {kIgnored, IgnoreSequence},
    {kColours, Control<&QNXEx::OnColours>},
    {kEraseColours, Control<&QNXEx::OnEraseColours>},
    {kCursorShape, Control<&QNXEx::OnCursorShape>},
    {kProgramKey, Control<&QNXEx::OnProgramKey>},
    {kPrintControllerOff, Control<&QNXEx::OnPrintControllerOff>},
};
// The 55 entries require kPrintControllerOff to be 54. An id added before it without an entry
// stops the build, but the check compares only the number of entries: a swapped or doubled entry
// passes.
static_assert(std::size(kDispatch) == kPrintControllerOff + 1);

}  // namespace

// The spans view arrays that live as long as the module is loaded, so they own nothing and need no
// copy.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::qnx
