// The three sequence tables as readable patterns, and the dispatch table.
// A parameter character (Pc) may be any code at all; a number (Pn) ends at
// the first character that is not a digit. Where a state has literal
// characters beside a parameter (ESC w @, ESC ~ 2, ESC z DEL, the letters
// after ESC) the literals are tried first, so "ESC Pc" takes only what no
// other sequence does.
#include "prime25/prime25sequences.h"

#include "prime25/prime25ex.h"

namespace ql::prime25 {
namespace {

// Several spellings may share one id and so one handler: BS and NAK both run kBackspace. Braces
// hold a set of characters, with ranges, and SP* takes any number of spaces, none included. The
// characters {, } and * belong to this notation, so as literals they appear as 0x7B, 0x7D and
// 0x2A. After ESC z the sets split the selectors: "5" and "U" lie in 0-? and P-_ and name labels,
// while "@" lies between the two ranges and falls to kProgramFunctionKey. With a label selector, a
// CR at once is kShowShiftedLabels; text before the CR makes it kProgramLabel.
constexpr SequencePattern kMainPatterns[] = {
    // Control characters.
    {"ENQ", kEnquire},
    {"ACK", kCursorForward},
    {"BEL", kBell},
    {"BS", kBackspace},
    {"NAK", kBackspace},
    {"HT", kTab},
    {"LF", kLineFeed},
    {"VT Pc", kSetRow},
    {"FF", kClearAll},
    {"CR", kCarriageReturn},
    {"SO", kWriteProtectOn},
    {"SI", kWriteProtectOff},
    {"DLE Pc", kSetColumn},
    {"DC2", kIgnored},
    {"DC4", kIgnored},
    {"SYN", kCursorDownStop},
    {"SUB", kCursorUpLoop},
    {"RS", kHome},
    {"US", kNewLine},
    // Addressing and reports.
    {"ESC Y Pc Pc", kAddressCursor},
    {"ESC - Pc Pc Pc", kAddressCursorPage},
    {"ESC w @ Pc Pc Pc", kAddressCursorPage},
    {"ESC a SP* Pn SP* R SP* Pn SP* C", kAddressCursorDecimal},
    {"ESC 0x7B", kHome},
    {"ESC ?", kReportCursor},
    {"ESC c", kReportCursorDecimal},
    {"ESC /", kReportPage},
    {"ESC w `", kReportPage},
    {"ESC SP", kSendTerminalId},
    {"ESC [ 0 c", kSendTerminalId},
    // Erase, insert and delete.
    {"ESC 0x2A", kClearAll},
    {"ESC +", kClearAll},
    {"ESC ,", kClearAllProtected},
    {"ESC :", kClearUnprotectedScreen},
    {"ESC ;", kClearUnprotectedScreen},
    {"ESC . Pc", kClearUnprotectedScreen},
    {"ESC K", kEraseLine},
    {"ESC t", kEraseLine},
    {"ESC k", kErasePage},
    {"ESC y", kErasePage},
    {"ESC ! Pc", kClearUnprotectedAttribute},
    {"ESC M", kInsertLine},
    {"ESC l", kDeleteLine},
    {"ESC Q", kInsertCharacter},
    {"ESC W", kDeleteCharacter},
    // Attributes, protection and display.
    {"ESC 0 Pc", kSetAttribute},
    {"ESC A Pc Pc", kSetAreaAttribute},
    {"ESC &", kProtectModeOn},
    {"ESC '", kProtectModeOff},
    {"ESC )", kWriteProtectOn},
    {"ESC (", kWriteProtectOff},
    {"ESC V", kProtectColumn},
    {"ESC ` {67A}", kSetProtectedAttribute},
    {"ESC ` {01}", kCursorVisibility},
    {"ESC ` {25}", kCursorShapeLine},
    {"ESC ` {34}", kCursorShapeBlock},
    {"ESC ` :", kColumns80},
    {"ESC ` ;", kColumns132},
    {"ESC 1", kGraphicsOn},
    {"ESC 2", kGraphicsOff},
    {"ESC H Pc", kGraphicsCharacter},
    // Modes, tabs, keyboard and printing.
    {"ESC 5", kLockKeyboard},
    {"ESC 6", kUnlockKeyboard},
    {"ESC N", kPageMode},
    {"ESC O", kScrollMode},
    {"ESC d .", kAutoWrapOff},
    {"ESC d /", kAutoWrapOn},
    {"ESC i", kTab},
    {"ESC I", kBackTab},
    {"ESC e", kClearAllTabs},
    {"ESC f", kSetTab},
    {"ESC g", kClearTab},
    {"ESC ~ 2", kFunctionKeys7Bit},
    {"ESC ~ 3", kFunctionKeys8Bit},
    {"ESC 3", kTransparentPrintOn},
    {"ESC U", kLimitedModeOn},
    {"ESC F Pc", kStatusMessage},
    {"ESC E", kNoEffect},
    // The label line and the programmable keys.
    {"ESC z {0-?P-_} CR", kShowShiftedLabels},
    {"ESC z {0-?P-_} Pt DEL", kProgramLabel},
    {"ESC z {0-?P-_} Pt CR", kProgramLabel},
    {"ESC z ( Pt CR", kLoadLabelLine},
    {"ESC z ) Pt CR", kLoadShiftedLabelLine},
    {"ESC z DEL", kShiftedLabelsOff},
    {"ESC z Pc Pt DEL", kProgramFunctionKey},
    // Recognised without effect.
    {"ESC 0x7D", kIgnored},
    {"ESC {s]SB@98}", kIgnored},
    {"ESC x {A31C} Pc", kIgnored},
    {"ESC x {RP@0}", kIgnored},
    {"ESC h Pt CR", kIgnored},
    {"ESC D H ESC B", kIgnored},
    {"ESC C ESC D {FH}", kIgnored},
    {"ESC ~ Pc", kIgnored},
    {"ESC ` {89<=>?@}", kIgnored},
    {"ESC d SP", kIgnored},
    {"ESC d {!$%&'*+}", kIgnored},
    {"ESC w Pc", kIgnored},
    // ESC and a control character: its graphic; any other: nothing.
    {"ESC Pc", kGraphicsControl},
};

// In limited mode these two are the only sequences that run anything. There are no rows for
// control characters or addressing, so after ESC U the host's ESC Y % % does not move the cursor
// and its two percent signs show as text.
constexpr SequencePattern kLimitedPatterns[] = {
    {"ESC X", kLimitedModeOff},
    {"ESC u", kLimitedModeOff},
};

// Only ESC 4 is recognised while the host prints. Everything else, CR, LF and other escape
// sequences included, has to reach the printer unchanged, so a pattern added here would be taken
// out of the print data.
constexpr SequencePattern kTransparentPrintPatterns[] = {
    {"ESC 4", kTransparentPrintOff},
};

// DEL (0x7F) stays outside the range; in the main table it ends the text of a label or a function
// key.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// The rows carry no id, so position alone tells the tables apart: the main one first, then the one
// for limited mode, then the one for transparent print. Keep this order when adding a table.
constexpr SequenceTableSource kTables[] = {
    {kMainPatterns, kPrintable},
    {kLimitedPatterns, kPrintable},
    {kTransparentPrintPatterns, kPrintable},
};

// A session whose start could not get its buffers runs no control
// function. The others find the display with a pending repaint flushed,
// but for the moves of the cursor alone and ESC 0, which sees to it.
template <auto Member, bool kFlushes>
void WhenStarted(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  // The cast is not checked at run time, so this dispatch table may serve only sessions whose
  // emulation is a Prime25Ex.
  auto& terminal = static_cast<Prime25Ex&>(emulation);
  if (!terminal.Started()) return;
  // A pending repaint covers everything from pendingFrom_ to the end of the screen with one set of
  // flags. If a control erased, moved or recoloured cells first, the late repaint would paint over
  // its result. For example, ESC 0 4 at the home position of a 24 by 80 screen leaves cells 1 to
  // 1919 pending, and an ESC K after it must find them painted. With nothing pending, FlushRepaint
  // returns at once.
  if constexpr (kFlushes) terminal.FlushRepaint();
  Control<Member>(emulation, parameters);
}

// The usual choice for a control: whatever reads, writes or shifts cells, or changes markers or
// protection, needs the display up to date.
template <auto Member>
inline constexpr ControlFunction Guarded = &WhenStarted<Member, true>;
// Leaving the repaint pending saves work when the host places one attribute after another. With a
// marker at cell 0, cells 1 to 1919 are pending; ESC Y moves to cell 80 and the next ESC 0 paints
// only cells 1 to 79 with the old flags, then defers from cell 81. Flushing on the ESC Y would
// paint nearly the whole screen for each marker. A control may use this only if it neither touches
// cells nor depends on what they show.
template <auto Member>
inline constexpr ControlFunction Unflushed = &WhenStarted<Member, false>;

// Each id used in the patterns has one row here, however many patterns lead to it. kNoEffect and
// kIgnored go straight to IgnoreSequence, without the check for a started session or the flush,
// since they touch neither the terminal nor the display. A new control should take Guarded unless
// it meets the condition of Unflushed; kSetAttribute qualifies because SetAttribute settles the
// pending repaint itself, either cutting it short at the new marker or flushing it.
constexpr DispatchEntry kDispatch[] = {
    {kEnquire, Guarded<&Prime25Ex::OnEnquire>},
    {kCursorForward, Guarded<&Prime25Ex::OnCursorForward>},
    {kBell, Guarded<&Prime25Ex::OnBell>},
    {kBackspace, Guarded<&Prime25Ex::OnBackspace>},
    {kTab, Guarded<&Prime25Ex::OnTab>},
    {kLineFeed, Guarded<&Prime25Ex::OnLineFeed>},
    {kSetRow, Guarded<&Prime25Ex::OnSetRow>},
    {kClearAll, Guarded<&Prime25Ex::OnClearAll>},
    {kCarriageReturn, Guarded<&Prime25Ex::OnCarriageReturn>},
    {kWriteProtectOn, Guarded<&Prime25Ex::OnWriteProtectOn>},
    {kWriteProtectOff, Guarded<&Prime25Ex::OnWriteProtectOff>},
    {kSetColumn, Guarded<&Prime25Ex::OnSetColumn>},
    {kCursorDownStop, Guarded<&Prime25Ex::OnCursorDownStop>},
    {kCursorUpLoop, Guarded<&Prime25Ex::OnCursorUpLoop>},
    {kHome, Unflushed<&Prime25Ex::OnHome>},
    {kNewLine, Guarded<&Prime25Ex::OnNewLine>},
    {kAddressCursor, Unflushed<&Prime25Ex::OnAddressCursor>},
    {kAddressCursorPage, Unflushed<&Prime25Ex::OnAddressCursorPage>},
    {kAddressCursorDecimal, Unflushed<&Prime25Ex::OnAddressCursorDecimal>},
    {kReportCursor, Guarded<&Prime25Ex::OnReportCursor>},
    {kReportCursorDecimal, Guarded<&Prime25Ex::OnReportCursorDecimal>},
    {kReportPage, Guarded<&Prime25Ex::OnReportPage>},
    {kSendTerminalId, Guarded<&Prime25Ex::OnSendTerminalId>},
    {kClearAllProtected, Guarded<&Prime25Ex::OnClearAllProtected>},
    {kClearUnprotectedScreen, Guarded<&Prime25Ex::OnClearUnprotectedScreen>},
    {kEraseLine, Guarded<&Prime25Ex::OnEraseLine>},
    {kErasePage, Guarded<&Prime25Ex::OnErasePage>},
    {kClearUnprotectedAttribute, Guarded<&Prime25Ex::OnClearUnprotectedAttribute>},
    {kInsertLine, Guarded<&Prime25Ex::OnInsertLine>},
    {kDeleteLine, Guarded<&Prime25Ex::OnDeleteLine>},
    {kInsertCharacter, Guarded<&Prime25Ex::OnInsertCharacter>},
    {kDeleteCharacter, Guarded<&Prime25Ex::OnDeleteCharacter>},
    {kSetAttribute, Unflushed<&Prime25Ex::OnSetAttribute>},
    {kSetAreaAttribute, Guarded<&Prime25Ex::OnSetAreaAttribute>},
    {kProtectModeOn, Guarded<&Prime25Ex::OnProtectModeOn>},
    {kNoEffect, IgnoreSequence},
    {kProtectModeOff, Guarded<&Prime25Ex::OnProtectModeOff>},
    {kProtectColumn, Guarded<&Prime25Ex::OnProtectColumn>},
    {kSetProtectedAttribute, Guarded<&Prime25Ex::OnSetProtectedAttribute>},
    {kCursorVisibility, Guarded<&Prime25Ex::OnCursorVisibility>},
    {kCursorShapeLine, Guarded<&Prime25Ex::OnCursorShapeLine>},
    {kCursorShapeBlock, Guarded<&Prime25Ex::OnCursorShapeBlock>},
    {kColumns80, Guarded<&Prime25Ex::OnColumns80>},
    {kColumns132, Guarded<&Prime25Ex::OnColumns132>},
    {kGraphicsOn, Guarded<&Prime25Ex::OnGraphicsOn>},
    {kGraphicsOff, Guarded<&Prime25Ex::OnGraphicsOff>},
    {kGraphicsCharacter, Guarded<&Prime25Ex::OnGraphicsCharacter>},
    {kGraphicsControl, Guarded<&Prime25Ex::OnGraphicsControl>},
    {kLockKeyboard, Guarded<&Prime25Ex::OnLockKeyboard>},
    {kUnlockKeyboard, Guarded<&Prime25Ex::OnUnlockKeyboard>},
    {kPageMode, Guarded<&Prime25Ex::OnPageMode>},
    {kScrollMode, Guarded<&Prime25Ex::OnScrollMode>},
    {kAutoWrapOff, Guarded<&Prime25Ex::OnAutoWrapOff>},
    {kAutoWrapOn, Guarded<&Prime25Ex::OnAutoWrapOn>},
    {kBackTab, Guarded<&Prime25Ex::OnBackTab>},
    {kClearAllTabs, Guarded<&Prime25Ex::OnClearAllTabs>},
    {kSetTab, Guarded<&Prime25Ex::OnSetTab>},
    {kClearTab, Guarded<&Prime25Ex::OnClearTab>},
    {kFunctionKeys7Bit, Guarded<&Prime25Ex::OnFunctionKeys7Bit>},
    {kFunctionKeys8Bit, Guarded<&Prime25Ex::OnFunctionKeys8Bit>},
    {kTransparentPrintOn, Guarded<&Prime25Ex::OnTransparentPrintOn>},
    {kLimitedModeOn, Guarded<&Prime25Ex::OnLimitedModeOn>},
    {kStatusMessage, Guarded<&Prime25Ex::OnStatusMessage>},
    {kProgramLabel, Guarded<&Prime25Ex::OnProgramLabel>},
    {kShowShiftedLabels, Guarded<&Prime25Ex::OnShowShiftedLabels>},
    {kLoadLabelLine, Guarded<&Prime25Ex::OnLoadLabelLine>},
    {kLoadShiftedLabelLine, Guarded<&Prime25Ex::OnLoadShiftedLabelLine>},
    {kShiftedLabelsOff, Guarded<&Prime25Ex::OnShiftedLabelsOff>},
    {kProgramFunctionKey, Guarded<&Prime25Ex::OnProgramFunctionKey>},
    {kIgnored, IgnoreSequence},
    {kLimitedModeOff, Guarded<&Prime25Ex::OnLimitedModeOff>},
    {kTransparentPrintOff, Guarded<&Prime25Ex::OnTransparentPrintOff>},
};
// Ties the table to the list of ids: an id added without its row here, or a row without its id,
// stops the build. This relies on kTransparentPrintOff staying the last id, so new ones go before
// it. Only the number of rows is compared, not which id each row holds.
static_assert(std::size(kDispatch) == kTransparentPrintOff + 1);

}  // namespace

// Both functions return views of constexpr arrays with static storage, so the spans stay valid for
// as long as the module is loaded and the caller has nothing to free.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::prime25
