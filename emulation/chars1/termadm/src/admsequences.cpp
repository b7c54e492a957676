// The seven sequence tables as readable patterns, and the dispatch table.
// Parameters are single characters (Pc): their value is the character's
// code. Characters the pattern syntax reads otherwise (", *, {, |, `) are
// written by their codes.
#include "termadm/admsequences.h"

#include "termadm/admex.h"

namespace ql::termadm {
namespace {

// The control characters of every personality.
#define ADM_COMMON_CONTROLS                                                                          \
  {"BEL", kBell}, {"ACK", kCursorRight}, {"LF", kLineFeed}, {"CR", kCarriageReturn}, {"SOH", kHome}, \
      {"VT Pc", kRowAddress}, {"DLE Pc", kColumnAddress}, {"FF", kFormFeed}, {"DC1", kIgnored},      \
      {"STX", kIgnored}, {"ETX", kIgnored}

// The escape sequences of every personality.
#define ADM_COMMON_ESCAPES                                                                       \
  {"ESC g", kWriteStx}, {"ESC h", kWriteEtx}, {"ESC ESC Pc", kPersonality}, {"ESC 2", kClearAllTabs}, \
      {"ESC 1", kSetTab}, {"ESC 0x60 :", kWidth}, {"ESC 0x60 ;", kWidth}, {"ESC f", kIgnored},     \
      {"ESC H", kIgnored}

// The escape sequences of R-, H- and LSI mode.
#define ADM_FULL_ESCAPES                                                                                   \
  {"ESC 5", kBell2}, {"ESC ]", kEditKeysOn}, {"ESC [", kEditKeysOff}, {"ESC 0x22", kKeyboardUnlock},      \
      {"ESC #", kKeyboardLock}, {"ESC A", kLowerCaseOff}, {"ESC D", kLowerCaseOn}, {"ESC S Pc", kIgnored2}, \
      {"ESC (", kHalfIntensityOff}, {"ESC )", kHalfIntensityOn}, {"ESC '", kProtectOff},                  \
      {"ESC &", kProtectOn}, {"ESC M", kCursorUpNoWrap}, {"ESC >", kCursorRight2},                       \
      {"ESC L", kCursorDownStop}, {"ESC F", kLineFeed2}, {"ESC 6", kCarriageReturn2},                    \
      {"ESC 0x2A", kNewLine}, {"ESC s", kStatusText}, {"ESC e Pc Pc", kRepeat}, {"ESC Z", kHome2},        \
      {"ESC I", kBackTab}, {"ESC 3", kBackTab}, {"ESC 4", kTab}, {"ESC % Pc", kRowAddress2},             \
      {"ESC $ Pc", kColumnAddress2}, {"ESC = Pc Pc", kCursorAddress}, {"ESC V", kSetTab2},               \
      {"ESC Q", kInsertChar}, {"ESC E", kInsertLine}, {"ESC i", kInsertLine}, {"ESC W", kDeleteChar},    \
      {"ESC m", kDeleteChar}, {"ESC R", kDeleteLine}, {"ESC l", kDeleteLine}, {"ESC r", kIgnored3},      \
      {"ESC q", kIgnored3}, {"ESC +", kClearScreen}, {"ESC T", kEraseLine}, {"ESC -", kEraseLine},       \
      {"ESC Y", kErasePage}, {"ESC ,", kErasePage}, {"ESC p", kClearField}, {"ESC o", kClearDelimitedField}, \
      {"ESC v", kBreakOn}, {"ESC w", kBreakOff}

// R-mode is the only table with the page switches, the normal and blink markers, ESC G with
// kAttribute, and the way into monitor mode. BS and ESC SP share the destructive backspace, while
// NAK and ESC < only move left. The shared macros end without a comma, so each use needs its own.
// A sequence added to a macro reaches all the tables that use it, so one meant for R-mode alone
// belongs in this list.
constexpr SequencePattern kRPatterns[] = {
    ADM_COMMON_CONTROLS,
    {"SUB", kCursorUp},
    {"SI", kHalfIntensityOff},
    {"SO", kHalfIntensityOn},
    {"HT", kTab},
    {"BS", kDestructiveBackspace},
    {"NAK", kCursorLeft2},
    ADM_COMMON_ESCAPES,
    ADM_FULL_ESCAPES,
    {"ESC ~ Pc", kPersonality},
    {"ESC O", kNormalMarker},
    {"ESC N", kBlinkMarker},
    {"ESC G Pc", kAttribute},
    {"ESC U", kMonitorOn},
    {"ESC z", kPage1},
    {"ESC 0x7C", kPage0},
    {"ESC J", kOtherPage},
    {"ESC K", kOtherPage},
    {"ESC 9", kClearBlink},
    {"ESC SP", kDestructiveBackspace},
    {"ESC <", kCursorLeft2},
};

// H-mode takes the full escape set, but here BS only moves the cursor, as NAK does. ESC O and ESC
// N, which place markers in R-mode, are listed as ignored, so they are still recognised as
// sequences. ESC X fills the screen for alignment here, whereas in the monitor table the same
// sequence leaves monitor mode; the selected table alone decides the meaning.
constexpr SequencePattern kHPatterns[] = {
    ADM_COMMON_CONTROLS,
    {"SUB", kCursorUp},
    {"SI", kHalfIntensityOff},
    {"SO", kHalfIntensityOn},
    {"HT", kTab},
    {"BS", kCursorLeft},
    {"NAK", kCursorLeft},
    ADM_COMMON_ESCAPES,
    ADM_FULL_ESCAPES,
    {"ESC ~ Pc", kPersonality},
    {"ESC X", kAlignmentFill},
    {"ESC O", kIgnored4},
    {"ESC N", kIgnored4},
};

// P- and W-mode know the controls and the common escapes only.
constexpr SequencePattern kPWPatterns[] = {
    ADM_COMMON_CONTROLS,
    {"SUB", kCursorUp},
    {"HT", kTabStopsOnly},
    {"BS", kCursorLeft},
    {"NAK", kCursorLeft},
    ADM_COMMON_ESCAPES,
    {"ESC ~ Pc", kPersonality},
    {"ESC X", kAlignmentFill},
    {"ESC O", kIgnored4},
    {"ESC N", kIgnored4},
};

// Monitor mode shows every other control as a character.
constexpr SequencePattern kMonitorPatterns[] = {
    {"ESC X", kMonitorOff},
};

// LSI mode differs from H-mode in three places. SUB clears the screen where the other
// personalities move the cursor up. ESC ~ Pc sets the cursor's visibility instead of choosing a
// personality, so that choice is left to ESC ESC Pc from the common escapes. ESC G Pc is known
// here too, but under an id of its own, so that it reaches a different handler from R-mode's.
constexpr SequencePattern kLsiPatterns[] = {
    ADM_COMMON_CONTROLS,
    {"SUB", kClearScreen2},
    {"SI", kHalfIntensityOff},
    {"SO", kHalfIntensityOn},
    {"HT", kTab},
    {"BS", kCursorLeft},
    {"NAK", kCursorLeft},
    ADM_COMMON_ESCAPES,
    ADM_FULL_ESCAPES,
    {"ESC ~ Pc", kCursorVisibility},
    {"ESC X", kAlignmentFill},
    {"ESC O", kIgnored4},
    {"ESC N", kIgnored4},
    {"ESC G Pc", kLsiAttribute},
};

#undef ADM_COMMON_CONTROLS
#undef ADM_COMMON_ESCAPES
#undef ADM_FULL_ESCAPES

// Codes 0x20 to 0x7E count as text; 0x7F is left out. The seven tables share this range.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// A table's position is its number: 0 is R-mode, 1 H-mode, 2 and 3 the list shared by P- and
// W-mode, 4 and 5 monitor mode's, and 6 LSI mode. Code that selects a table does so by number, so
// inserting or reordering rows changes what a number selects without any error from the compiler.
constexpr SequenceTableSource kTables[] = {
    {kRPatterns, kPrintable},   {kHPatterns, kPrintable},       {kPWPatterns, kPrintable},
    // No personality selects table 4; the base's tables are never empty,
    // so it holds monitor mode's one sequence.
    {kPWPatterns, kPrintable},  {kMonitorPatterns, kPrintable}, {kMonitorPatterns, kPrintable},
    {kLsiPatterns, kPrintable},
};
// Catches a table added or dropped without its constant, but not two rows that have changed
// places.
static_assert(std::size(kTables) == kTableCount);

// Joins the ids of the pattern tables to the handlers. Several ids may share a handler: kBell and
// kBell2 both lead to OnBell, kCursorLeft and kCursorLeft2 to OnCursorLeft. "ESC 0x2A", for
// example, matches as kNewLine and so calls OnNewLine. Ids paired with IgnoreSequence are
// recognised and then have no effect, and kUnreached is used by no pattern above. A new sequence
// with a new id needs its row here as well as its pattern.
constexpr DispatchEntry kDispatch[] = {
    {kBell, Control<&TermAdmEx::OnBell>},
    {kWriteStx, Control<&TermAdmEx::OnWriteStx>},
    {kWriteEtx, Control<&TermAdmEx::OnWriteEtx>},
    {kPersonality, Control<&TermAdmEx::OnPersonality>},
    {kCursorRight, Control<&TermAdmEx::OnCursorRight>},
    {kCursorUp, Control<&TermAdmEx::OnCursorUp>},
    {kLineFeed, Control<&TermAdmEx::OnLineFeed>},
    {kCarriageReturn, Control<&TermAdmEx::OnCarriageReturn>},
    {kHome, Control<&TermAdmEx::OnHome>},
    {kRowAddress, Control<&TermAdmEx::OnRowAddress>},
    {kColumnAddress, Control<&TermAdmEx::OnColumnAddress>},
    {kClearAllTabs, Control<&TermAdmEx::OnClearAllTabs>},
    {kSetTab, Control<&TermAdmEx::OnSetTab>},
    {kWidth, Control<&TermAdmEx::OnWidth>},
    {kFormFeed, Control<&TermAdmEx::OnFormFeed>},
    {kIgnored, IgnoreSequence},
    {kBell2, Control<&TermAdmEx::OnBell>},
    {kEditKeysOn, Control<&TermAdmEx::OnEditKeysOn>},
    {kEditKeysOff, Control<&TermAdmEx::OnEditKeysOff>},
    {kKeyboardUnlock, Control<&TermAdmEx::OnKeyboardUnlock>},
    {kKeyboardLock, Control<&TermAdmEx::OnKeyboardLock>},
    {kLowerCaseOff, Control<&TermAdmEx::OnLowerCaseOff>},
    {kLowerCaseOn, Control<&TermAdmEx::OnLowerCaseOn>},
    {kIgnored2, IgnoreSequence},
    {kHalfIntensityOff, Control<&TermAdmEx::OnHalfIntensityOff>},
    {kHalfIntensityOn, Control<&TermAdmEx::OnHalfIntensityOn>},
    {kProtectOff, Control<&TermAdmEx::OnProtectOff>},
    {kProtectOn, Control<&TermAdmEx::OnProtectOn>},
    {kCursorUpNoWrap, Control<&TermAdmEx::OnCursorUpNoWrap>},
    {kCursorRight2, Control<&TermAdmEx::OnCursorRight>},
    {kCursorDownStop, Control<&TermAdmEx::OnCursorDownStop>},
    {kLineFeed2, Control<&TermAdmEx::OnLineFeed>},
    {kCarriageReturn2, Control<&TermAdmEx::OnCarriageReturn>},
    {kNewLine, Control<&TermAdmEx::OnNewLine>},
    {kHome2, Control<&TermAdmEx::OnHome>},
    {kBackTab, Control<&TermAdmEx::OnBackTab>},
    {kTab, Control<&TermAdmEx::OnTab>},
    {kRowAddress2, Control<&TermAdmEx::OnRowAddress>},
    {kColumnAddress2, Control<&TermAdmEx::OnColumnAddress>},
    {kCursorAddress, Control<&TermAdmEx::OnCursorAddress>},
    {kSetTab2, Control<&TermAdmEx::OnSetTab>},
    {kInsertChar, Control<&TermAdmEx::OnInsertChar>},
    {kInsertLine, Control<&TermAdmEx::OnInsertLine>},
    {kDeleteChar, Control<&TermAdmEx::OnDeleteChar>},
    {kDeleteLine, Control<&TermAdmEx::OnDeleteLine>},
    {kIgnored3, IgnoreSequence},
    {kClearScreen, Control<&TermAdmEx::OnClearScreen>},
    {kEraseLine, Control<&TermAdmEx::OnEraseLine>},
    {kErasePage, Control<&TermAdmEx::OnErasePage>},
    {kClearField, Control<&TermAdmEx::OnClearField>},
    {kClearDelimitedField, Control<&TermAdmEx::OnClearDelimitedField>},
    {kBreakOn, Control<&TermAdmEx::OnBreakOn>},
    {kBreakOff, Control<&TermAdmEx::OnBreakOff>},
    {kRepeat, Control<&TermAdmEx::OnRepeat>},
    {kStatusText, Control<&TermAdmEx::OnStatusText>},
    {kIgnored4, IgnoreSequence},
    {kAlignmentFill, Control<&TermAdmEx::OnAlignmentFill>},
    {kCursorLeft, Control<&TermAdmEx::OnCursorLeft>},
    {kMonitorOn, Control<&TermAdmEx::OnMonitorOn>},
    {kPage1, Control<&TermAdmEx::OnPage1>},
    {kPage0, Control<&TermAdmEx::OnPage0>},
    {kOtherPage, Control<&TermAdmEx::OnOtherPage>},
    {kBlinkMarker, Control<&TermAdmEx::OnBlinkMarker>},
    {kNormalMarker, Control<&TermAdmEx::OnNormalMarker>},
    {kClearBlink, Control<&TermAdmEx::OnClearBlink>},
    {kAttribute, Control<&TermAdmEx::OnAttribute>},
    {kDestructiveBackspace, Control<&TermAdmEx::OnDestructiveBackspace>},
    {kCursorLeft2, Control<&TermAdmEx::OnCursorLeft>},
    {kTabStopsOnly, Control<&TermAdmEx::OnTabStopsOnly>},
    {kMonitorOff, Control<&TermAdmEx::OnMonitorOff>},
    {kUnreached, IgnoreSequence},
    {kClearScreen2, Control<&TermAdmEx::OnClearScreen>},
    {kCursorVisibility, Control<&TermAdmEx::OnCursorVisibility>},
    {kLsiAttribute, Control<&TermAdmEx::OnLsiAttribute>},
};
// Ties three things together: the number of rows, the declared count and the last id. An id added
// after kLsiAttribute fails to compile until the count, the row and this line agree. Only totals
// are compared, so a handler paired with the wrong id still builds.
static_assert(std::size(kDispatch) == kDispatchCount && kLsiAttribute + 1 == kDispatchCount);

}  // namespace

// The span takes its length from the array and points to static storage, so callers may keep it
// for the life of the program.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
// As above, a view of static data and not a copy; the table is constexpr and cannot be changed at
// run time.
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::termadm
