// The three sequence tables as readable patterns, and the dispatch table.
// A parameter character (Pc) may be any code at all; a number (Pn) may be
// empty, the character after it then ending it. Where a state has literal
// characters beside a parameter (ESC grave a / b / c, ESC z DEL) the
// literals are tried first.
#include "termvpa/addssequences.h"

#include "termvpa/addsex.h"

namespace ql::termvpa {
namespace {

// Pc takes exactly one character of any code, so VT followed by CR is a row address with parameter
// 13 and no carriage return. Pt runs up to the terminator written after it, and braces list
// alternatives for one position. Several patterns may share an action, as ESC K and ESC t do.
// Since literals win, ESC ` a turns the status line on while ESC ` d reaches the screen settings
// with d as parameter. ESC F takes only the first character, because StartUserMessage collects the
// rest itself and can also stop when the row is full.
constexpr SequencePattern kNormalPatterns[] = {
    // Control characters.
    {"BEL", kBell},
    {"STX", kUnlockKeyboard},
    {"EOT", kLockKeyboard},
    {"SOH", kCursorHome},
    {"ENQ", kEnquiry},
    {"ACK", kCursorRight},
    {"BS", kCursorLeft},
    {"NAK", kCursorLeft},
    {"HT", kTab},
    {"LF", kLineFeed},
    {"VT Pc", kRowAddress},
    {"FF", kClearScreen},
    {"CR", kCarriageReturn},
    {"SO", kWriteProtectOn},
    {"SI", kWriteProtectOff},
    {"DLE Pc", kColumnAddress},
    {"ETB", kCursorOff},
    {"CAN", kCursorOn},
    {"SUB", kCursorUpLoop},
    {"US", kNewLine},
    // Addressing and reports.
    {"ESC Y Pc Pc", kCursorAddress},
    {"ESC a Pn R Pn C", kDecimalCursorAddress},
    {"ESC c Pc Pc Pc", kLeadCursorAddress},
    {"ESC ?", kCursorReport},
    {"ESC /", kPageCursorReport},
    {"ESC b", kDecimalCursorReport},
    // Tabs.
    {"ESC i", kTab},
    {"ESC I", kBackTab},
    {"ESC 1", kSetTab},
    {"ESC 2", kClearTab},
    {"ESC j", kReverseLineFeed},
    // Clears and erases.
    {"ESC 0x2A", kClearScreen},
    {"ESC +", kClearScreenPlus},
    {"ESC ;", kClearUnprotected},
    {"ESC :", kClearUnprotected},
    {"ESC ,", kClearToProtected},
    {"ESC K", kEraseLine},
    {"ESC t", kEraseLine},
    {"ESC k", kErasePage},
    {"ESC y", kErasePage},
    {"ESC ! Pc", kEraseToAttribute},
    {"ESC . Pc", kFill},
    // Insert and delete.
    {"ESC Q", kInsertBlank},
    {"ESC W", kDeleteCharacter},
    {"ESC q", kInsertModeOn},
    {"ESC r", kInsertModeOff},
    {"ESC M", kInsertLine},
    {"ESC l", kDeleteLine},
    // Scroll and protect modes, attributes, line size, graphics.
    {"ESC O", kScrollMode},
    {"ESC N", kLoopMode},
    {"ESC &", kProtectModeOn},
    {"ESC '", kProtectModeOff},
    {"ESC )", kWriteProtectOn},
    {"ESC (", kWriteProtectOff},
    {"ESC G Pc", kEmbeddedAttribute},
    {"ESC 0 Pc", kProtectedFieldAttribute},
    {"ESC V", kColumnProtect},
    {"ESC HT Pc", kLineSize},
    {"ESC H Pc", kGraphics},
    // The status line and the label row.
    {"ESC ` a", kStatusLineOn},
    {"ESC ` b", kStatusLineOn},
    {"ESC ` c", kStatusLineOff},
    {"ESC ` Pc", kScreenSettings},
    {"ESC A Pc Pc", kStatusAttribute},
    {"ESC F Pc", kUserMessage},
    {"ESC f Pt CR", kLabelMessage},
    {"ESC z DEL", kShiftedLabels},
    {"ESC z Pc Pt CR", kLabelText},
    {"ESC z Pc Pt DEL", kLabelText},
    // Keys, sends, prints, transparent print and monitor mode.
    {"ESC % Pc Pc Pc Pt EM", kProgramKey},
    {"ESC s", kSendPage},
    {"ESC S", kSendUnprotected},
    {"ESC 7", kSendToCursor},
    {"ESC P", kPrintWithLineEnds},
    {"ESC p", kPrintWithoutLineEnds},
    {"ESC L", kPrintWithoutLineEnds},
    {"ESC @", kPrintProtectedAsBlanks},
    {"ESC 3", kTransparentPrintOn},
    {"ESC U", kMonitorOn},
    // Second forms of the home and keyboard controls.
    {"ESC 0x7B", kCursorHome},
    {"ESC 6", kUnlockKeyboard},
    {"ESC 0x22", kUnlockKeyboard},
    {"ESC 5", kLockKeyboard},
    {"ESC #", kLockKeyboard},
    // Recognised without effect.
    {"ESC {CBJ89]}", kIgnored},
    {"ESC 0x7D", kIgnored},
    {"ESC D {FH}", kIgnored},
    {"ESC - Pn Pc Pc", kIgnored},
    {"ESC x 1 r", kIgnored},
    {"ESC x 0", kIgnored},
};

// StartMonitor selects this table, so only the two ways out are still recognised; ESC Y, for
// example, matches nothing here and moves no cursor. Either sequence leads to kMonitorOff. The
// normal table has no entry for them, and without one here the host would have no sequence to
// leave the mode with.
constexpr SequencePattern kMonitorPatterns[] = {
    {"ESC X", kMonitorOff},
    {"ESC u", kMonitorOff},
};

// Counterpart of ESC 3 in the normal table. Data meant for the printer may hold controls that the
// normal table would obey, such as FF, which would clear the screen; with this table selected only
// ESC 4 is acted on, and EndTransparentPrint then selects the normal table again.
constexpr SequencePattern kTransparentPrintPatterns[] = {
    {"ESC 4", kTransparentPrintOff},
};

// The range is inclusive and covers 95 codes, space to tilde. DEL (0x7F) lies just outside it, and
// the normal patterns use it as a literal after ESC z and as a terminator of label text.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// The order is part of the contract: kNormalTable, kMonitorTable and kTransparentPrintTable, which
// the mode changes pass to SelectSequenceTable, have to agree with the positions here. The three
// share one printable range, so a mode change swaps the patterns only.
constexpr SequenceTableSource kTables[] = {
    {kNormalPatterns, kPrintable},
    {kMonitorPatterns, kPrintable},
    {kTransparentPrintPatterns, kPrintable},
};

// One row for each action, whichever of the three pattern tables produced it; the two that end a
// mode come last. An action used by any pattern needs its row here, even when nothing is to
// happen: kLabelText and kIgnored go to IgnoreSequence, so such a sequence is still matched as a
// whole, a label's text up to its CR or DEL included, and then has no effect. kClearScreen and
// kClearScreenPlus stay separate actions although they share OnClearScreen.
constexpr DispatchEntry kDispatch[] = {
    {kBell, Control<&ADDSEx::OnBell>},
    {kUnlockKeyboard, Control<&ADDSEx::OnUnlockKeyboard>},
    {kLockKeyboard, Control<&ADDSEx::OnLockKeyboard>},
    {kTransparentPrintOn, Control<&ADDSEx::OnTransparentPrintOn>},
    {kLineFeed, Control<&ADDSEx::OnLineFeed>},
    {kCursorHome, Control<&ADDSEx::OnCursorHome>},
    {kCursorUpLoop, Control<&ADDSEx::OnCursorUpLoop>},
    {kReverseLineFeed, Control<&ADDSEx::OnReverseLineFeed>},
    {kCursorRight, Control<&ADDSEx::OnCursorRight>},
    {kCursorLeft, Control<&ADDSEx::OnCursorLeft>},
    {kCarriageReturn, Control<&ADDSEx::OnCarriageReturn>},
    {kNewLine, Control<&ADDSEx::OnNewLine>},
    {kTab, Control<&ADDSEx::OnTab>},
    {kColumnAddress, Control<&ADDSEx::OnColumnAddress>},
    {kRowAddress, Control<&ADDSEx::OnRowAddress>},
    {kCursorAddress, Control<&ADDSEx::OnCursorAddress>},
    {kDecimalCursorAddress, Control<&ADDSEx::OnDecimalCursorAddress>},
    {kClearScreenPlus, Control<&ADDSEx::OnClearScreen>},
    {kClearScreen, Control<&ADDSEx::OnClearScreen>},
    {kClearUnprotected, Control<&ADDSEx::OnClearUnprotected>},
    {kEraseLine, Control<&ADDSEx::OnEraseLine>},
    {kErasePage, Control<&ADDSEx::OnErasePage>},
    {kDeleteLine, Control<&ADDSEx::OnDeleteLine>},
    {kInsertLine, Control<&ADDSEx::OnInsertLine>},
    {kGraphics, Control<&ADDSEx::OnGraphics>},
    {kLineSize, Control<&ADDSEx::OnLineSize>},
    {kLeadCursorAddress, Control<&ADDSEx::OnLeadCursorAddress>},
    {kClearToProtected, Control<&ADDSEx::OnClearToProtected>},
    {kProtectedFieldAttribute, Control<&ADDSEx::OnProtectedFieldAttribute>},
    {kDeleteCharacter, Control<&ADDSEx::OnDeleteCharacter>},
    {kInsertBlank, Control<&ADDSEx::OnInsertBlank>},
    {kInsertModeOn, Control<&ADDSEx::OnInsertModeOn>},
    {kInsertModeOff, Control<&ADDSEx::OnInsertModeOff>},
    {kScrollMode, Control<&ADDSEx::OnScrollMode>},
    {kLoopMode, Control<&ADDSEx::OnLoopMode>},
    {kBackTab, Control<&ADDSEx::OnBackTab>},
    {kEnquiry, Control<&ADDSEx::OnEnquiry>},
    {kCursorReport, Control<&ADDSEx::OnCursorReport>},
    {kCursorOff, Control<&ADDSEx::OnCursorOff>},
    {kCursorOn, Control<&ADDSEx::OnCursorOn>},
    {kPageCursorReport, Control<&ADDSEx::OnPageCursorReport>},
    {kDecimalCursorReport, Control<&ADDSEx::OnDecimalCursorReport>},
    {kSetTab, Control<&ADDSEx::OnSetTab>},
    {kClearTab, Control<&ADDSEx::OnClearTab>},
    {kMonitorOn, Control<&ADDSEx::OnMonitorOn>},
    {kStatusLineOn, Control<&ADDSEx::OnStatusLineOn>},
    {kStatusLineOff, Control<&ADDSEx::OnStatusLineOff>},
    {kLabelMessage, Control<&ADDSEx::OnLabelMessage>},
    {kEmbeddedAttribute, Control<&ADDSEx::OnEmbeddedAttribute>},
    {kStatusAttribute, Control<&ADDSEx::OnStatusAttribute>},
    {kProtectModeOff, Control<&ADDSEx::OnProtectModeOff>},
    {kProtectModeOn, Control<&ADDSEx::OnProtectModeOn>},
    {kWriteProtectOff, Control<&ADDSEx::OnWriteProtectOff>},
    {kWriteProtectOn, Control<&ADDSEx::OnWriteProtectOn>},
    {kColumnProtect, Control<&ADDSEx::OnColumnProtect>},
    {kFill, Control<&ADDSEx::OnFill>},
    {kShiftedLabels, Control<&ADDSEx::OnShiftedLabels>},
    // The label texts stay blank.
    {kLabelText, IgnoreSequence},
    {kScreenSettings, Control<&ADDSEx::OnScreenSettings>},
    {kSendUnprotected, Control<&ADDSEx::OnSendUnprotected>},
    {kSendToCursor, Control<&ADDSEx::OnSendToCursor>},
    {kSendPage, Control<&ADDSEx::OnSendPage>},
    {kPrintWithoutLineEnds, Control<&ADDSEx::OnPrintWithoutLineEnds>},
    {kPrintWithLineEnds, Control<&ADDSEx::OnPrintWithLineEnds>},
    {kPrintProtectedAsBlanks, Control<&ADDSEx::OnPrintProtectedAsBlanks>},
    {kProgramKey, Control<&ADDSEx::OnProgramKey>},
    {kUserMessage, Control<&ADDSEx::OnUserMessage>},
    {kEraseToAttribute, Control<&ADDSEx::OnEraseToAttribute>},
    {kIgnored, IgnoreSequence},
    {kMonitorOff, Control<&ADDSEx::OnMonitorOff>},
    {kTransparentPrintOff, Control<&ADDSEx::OnTransparentPrintOff>},
};
// With 71 rows kTransparentPrintOff has to be 70, so actions count from 0 and it stays the last
// one. Adding an action without its row, or a row without its action, stops the build. Only the
// count is compared, so the order of the rows needs its own care when one is inserted.
static_assert(std::size(kDispatch) == kTransparentPrintOff + 1);

}  // namespace

// Both functions return views of constant arrays with static storage, so the spans stay valid for
// the whole run and the caller has nothing to free.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::termvpa
