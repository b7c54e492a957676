// The six sequence sets as readable patterns, and the dispatch table.
//
// The parameterised families keep a sequence open while its characters are
// numbers, signs, blanks or the family's lower-case letters, and end it at
// an upper-case letter: ESC & a 5c 10R. A number may be left out before
// its letter (the module's descriptor allows empty numbers), so ESC & a R
// and ESC & k B are complete. The control functions read the numbers with
// their signs and letters back from the sequence (hpparameters.h).
#include "termhp/hpsequences.h"

#include "termhp/hpemex.h"

namespace ql::termhp {
namespace {

// HP mode.
constexpr SequencePattern kHpPatterns[] = {
    {"BEL", kBell},
    {"ENQ", kEnquiry},
    {"SO", kLineDrawing},
    {"SI", kLineDrawing},
    {"HT", kTab},
    {"LF", kLineFeed},
    {"FF", kFormFeed},
    {"CR", kCarriageReturn},
    {"BS", kBackspace},
    {"ESC & A", kIgnoredAmpersandA},
    {"ESC & a (Pn|{cry+-}|SP)* {CRY}", kCursorAddress},
    {"ESC & d s Pc", kSecureEnhancement},
    {"ESC & d Pc", kEnhancement},
    {"ESC & e Pn (e|{jprt} Pn)* {EJPRT}", kIgnoredAmpersandE},
    {"ESC & f (Pn|{abdeklm+-}|SP)* {ABDEKLPR}", kSoftkeyDefinition},
    {"ESC & {jkpsvwx} (Pn {a-z{})* Pn {@A-Z[\\]^}", kFamily},
    {"ESC & o Pc Pt CR", kConfigurationCommand},
    {"ESC & q Pc t d* e Pc { Pn {A-JLNP-UX-Z}", kConfigurationValue},
    {"ESC & q Pc t d* Pc { Pn W", kIgnoredConfigurationW},
    {"ESC & D", kIgnoredAmpersandD},
    {"ESC * s -* Pn ^", kIdentityRequest},
    {"ESC * d ({eqr}|Pn)* {EQR}", kCursorDisplay},
    {"ESC * y Pc", kStatusRequest},
    {"ESC 0", kCopyToDevice},
    {"ESC 1", kSetTab},
    {"ESC 2", kClearTab},
    {"ESC 3", kClearAllTabs},
    {"ESC 4", kLeftMargin},
    {"ESC 5", kRightMargin},
    {"ESC {678}", kIgnoredEsc678},
    {"ESC 9", kClearMargins},
    {"ESC :", kIgnoredColon},
    {"ESC ;", kIgnoredSemicolon},
    {"ESC a", kAbsoluteSensing},
    {"ESC b", kKeyboardUnlock},
    {"ESC c", kKeyboardLock},
    {"ESC d", kTransmitBlock},
    {"ESC g", kSoftReset},
    {"ESC i", kBackTab},
    {"ESC j", kDefinitionModeOn},
    {"ESC k", kDefinitionModeOff},
    {"ESC l", kMemoryLockOn},
    {"ESC m", kMemoryLockOff},
    {"ESC {p-w}", kRestoreUserKey},
    {"ESC z", kIgnoredEscZ},
    {"ESC 0x60", kRelativeSensing},
    {"ESC ^", kPrimaryStatus},
    {"ESC ~", kSecondaryStatus},
    {"ESC A", kCursorUp},
    {"ESC B", kCursorDown},
    {"ESC C", kCursorRight},
    {"ESC D", kCursorLeft},
    {"ESC E", kHardReset},
    {"ESC F", kHomeDown},
    {"ESC G", kToLeftMargin},
    {"ESC {Hh}", kHomeUp},
    {"ESC I", kHorizontalTab},
    {"ESC J", kClearDisplay},
    {"ESC K", kClearLine},
    {"ESC L", kInsertLine},
    {"ESC M", kDeleteLine},
    {"ESC N", kInsertWrapOn},
    {"ESC O", kDeleteWithWrap},
    {"ESC P", kDeleteCharacter},
    {"ESC Q", kInsertCharacterOn},
    {"ESC R", kInsertCharacterOff},
    {"ESC S", kRollUp},
    {"ESC T", kRollDown},
    {"ESC U", kNextPage},
    {"ESC V", kPreviousPage},
    {"ESC W", kFormatOn},
    {"ESC X", kFormatOff},
    {"ESC Y", kDisplayFunctionsOn},
    {"ESC Z", kDisplayFunctionsOff},
    {"ESC @", kIgnoredAt},
    {"ESC {[{}", kFieldStart},
    {"ESC ]", kFieldEnd},
    {"ESC {()} Pc", kIgnoredCharacterSet},
};

// Display functions: every character is shown but CR, which is shown and
// ends the line, and ESC Z.
constexpr SequencePattern kDisplayFunctionsPatterns[] = {
    {"CR", kDisplayFunctionsReturn},
    {"ESC Z", kDisplayFunctionsEnd},
};

// VT100 and VT52 modes, with the HP sequences the terminal keeps in them.
constexpr SequencePattern kVtPatterns[] = {
    {"BEL", kVtBell},
    {"ENQ", kVtEnquiry},
    {"SO", kVtShift},
    {"SI", kVtShift},
    {"HT", kVtTab},
    {"LF", kVtLineFeed},
    {"CR", kVtCarriageReturn},
    {"BS", kVtBackspace},
    {"ESC ~", kVtEscTilde},
    {"ESC c", kVtEscC},
    {"ESC A", kVtEscUpperA},
    {"ESC B", kVtEscUpperB},
    {"ESC C", kVtEscUpperC},
    {"ESC D", kVtEscUpperD},
    {"ESC E", kVtEscUpperE},
    {"ESC F", kVtEscUpperF},
    {"ESC G", kVtEscUpperG},
    {"ESC H", kVtEscUpperH},
    {"ESC I", kVtEscUpperI},
    {"ESC J", kVtEscUpperJ},
    {"ESC K", kVtEscUpperK},
    {"ESC M", kVtEscUpperM},
    {"ESC Y Pc Pc", kVtEscUpperY},
    {"ESC Z", kVtEscUpperZ},
    {"ESC {()} Pc", kVtDesignate},
    {"ESC # {34568}", kVtLineSize},
    {"ESC {<>=87}", kVtKeypadAndCursor},
    {"ESC & {jkpsw} (Pn {a-z{})* Pn {@A-Z[\\]^}", kVtFamily},
    {"ESC & f (Pn|{abdeklm+-}|SP)* {ABDEKLPR}", kVtSoftkeyDefinition},
    {"ESC & q Pn L", kVtIgnoredAmpersandQ},
    {"ESC [ ?* {Hf}", kVtHome},
    {"ESC [ ?* r", kVtScrollRegionAll},
    {"ESC [ ?* c", kVtDeviceAttributes},
    {"ESC [ ?* > Pn (; Pn)* {hl}", kVtIgnoredPrivateMode},
    {"ESC [ ?* > Pn (; Pn)* s", kVtPrivateSave},
    {"ESC [ ?* Pn (; ?* Pn)* n", kVtDeviceStatus},
    {"ESC [ ?* Pn (; ?* Pn)* {ABCDJKPcgi}", kVtControl},
    {"ESC [ ?* Pn (; ?* Pn)* {Hf}", kVtCursorPosition},
    {"ESC [ ?* Pn (; ?* Pn)* r", kVtScrollRegion},
    {"ESC [ ?* Pn (; ?* Pn)* m", kVtGraphicRendition},
    {"ESC [ ?* Pn (; ?* Pn)* h", kVtSetMode},
    {"ESC [ ?* Pn (; ?* Pn)* l", kVtResetMode},
    {"ESC [ ?* Pn (; ?* Pn)* d", kVtRowAbsolute},
    {"ESC [ ?* Pn (; ?* Pn)* G", kVtColumnAbsolute},
    {"ESC [ ?* Pn (; ?* Pn)* 0x22 p", kVtIgnoredQuoteP},
};

// Printer controller mode: everything goes to the printer until ESC [ 4 i.
constexpr SequencePattern kPrinterControllerPatterns[] = {
    {"ESC [ 4 i", kPrinterControllerOff},
};

// The key a host's definition names: ESC < ! number > or ESC < >.
constexpr SequencePattern kKeyNamePatterns[] = {
    {"ESC < >", kKeyNameEmpty},
    {"ESC < ! 1 4 9 >", kKeyNameReturn},
    {"ESC < ! 1 5 0 >", kKeyNameTab},
    {"ESC < ! 2 1 1 >", kKeyNameTab},
    {"ESC < ! 1 5 4 >", kKeyNameEnter},
    {"ESC Pc", kKeyNameOther},
};

// Record mode: only LF acts.
constexpr SequencePattern kRecordPatterns[] = {
    {"LF", kRecordLineEnd},
};

// Codes 32-126 are text in every set when the object is built; the
// emulation's start widens sets 0, 1, 2 and 5.
constexpr PrintableTable kAscii = PrintableRange(0x20, 0x7E);

// A set is known by its position here: 0 is HP mode, 1 display functions, 2 the VT modes, 3
// printer controller, 4 key names and 5 record mode. New sets belong at the end, since moving a
// row renumbers those behind it and the emulation's start widens sets by number. Sets 3 and 4
// aren't among those, so their text stays at the 95 codes from 0x20 to 0x7E. The same characters
// may carry another code in each set: BEL is kBell in set 0, kVtBell in set 2, and no sequence at
// all in sets 1, 3, 4 and 5.
constexpr SequenceTableSource kTables[] = {
    {kHpPatterns, kAscii},
    {kDisplayFunctionsPatterns, kAscii},
    {kVtPatterns, kAscii},
    {kPrinterControllerPatterns, kAscii},
    {kKeyNamePatterns, kAscii},
    {kRecordPatterns, kAscii},
};

// A control function acts on the display as the text before it left it:
// the text held back and the cursor go to the display first. An
// enhancement changes only the cells from the cursor on, after that text:
// the text after it goes on with it.
template <auto Member>
inline constexpr ControlFunction Settled = SettledControl<&HPEmEx::SettleText, Member>;
// One that places the cursor itself (unless it does nothing): the text
// goes first, the cursor it left waits for that.
template <auto Member>
inline constexpr ControlFunction Placing = SettledControl<&HPEmEx::FlushText, Member>;

// Joins the code a pattern yields to the function that acts on it. ESC Z shows the path: set 0
// gives kDisplayFunctionsOff and set 1 kDisplayFunctionsEnd, both handled by
// OnDisplayFunctionsOff, while set 2 gives kVtEscUpperZ, one of many codes that share OnVtEscape.
// Settled is the usual wrapper. Only the cursor address uses Placing, and only the two
// enhancements use plain Control, so that held-back text isn't sent out for a change that doesn't
// touch it. Sequences without an effect still need their row, with IgnoreSequence. A handler that
// reads or moves the cursor must not go in with plain Control.
constexpr DispatchEntry kDispatch[] = {
    {kBell, Settled<&HPEmEx::OnBell>},
    {kEnquiry, Settled<&HPEmEx::OnEnquiry>},
    {kLineDrawing, Settled<&HPEmEx::OnLineDrawing>},
    {kTab, Settled<&HPEmEx::OnTab>},
    {kLineFeed, Settled<&HPEmEx::OnLineFeed>},
    {kFormFeed, Settled<&HPEmEx::OnFormFeed>},
    {kCarriageReturn, Settled<&HPEmEx::OnCarriageReturn>},
    {kBackspace, Settled<&HPEmEx::OnBackspace>},
    {kIgnoredAmpersandA, IgnoreSequence},
    {kCursorAddress, Placing<&HPEmEx::OnCursorAddress>},
    {kEnhancement, Control<&HPEmEx::OnEnhancement>},
    {kSecureEnhancement, Control<&HPEmEx::OnSecureEnhancement>},
    {kIgnoredAmpersandE, IgnoreSequence},
    {kSoftkeyDefinition, Settled<&HPEmEx::OnSoftkeyDefinition>},
    {kFamily, Settled<&HPEmEx::OnFamily>},
    {kConfigurationCommand, Settled<&HPEmEx::OnConfigurationCommand>},
    {kConfigurationValue, Settled<&HPEmEx::OnConfigurationValue>},
    {kIgnoredConfigurationW, IgnoreSequence},
    {kIdentityRequest, Settled<&HPEmEx::OnIdentityRequest>},
    {kCursorDisplay, Settled<&HPEmEx::OnCursorDisplay>},
    {kStatusRequest, Settled<&HPEmEx::OnStatusRequest>},
    {kCopyToDevice, IgnoreSequence},
    {kSetTab, Settled<&HPEmEx::OnSetTab>},
    {kClearTab, Settled<&HPEmEx::OnClearTab>},
    {kClearAllTabs, Settled<&HPEmEx::OnClearAllTabs>},
    {kLeftMargin, Settled<&HPEmEx::OnLeftMargin>},
    {kRightMargin, Settled<&HPEmEx::OnRightMargin>},
    {kIgnoredEsc678, IgnoreSequence},
    {kClearMargins, Settled<&HPEmEx::OnClearMargins>},
    {kIgnoredColon, IgnoreSequence},
    {kIgnoredSemicolon, IgnoreSequence},
    {kAbsoluteSensing, Settled<&HPEmEx::OnAbsoluteSensing>},
    {kKeyboardUnlock, Settled<&HPEmEx::OnKeyboardUnlock>},
    {kKeyboardLock, Settled<&HPEmEx::OnKeyboardLock>},
    {kTransmitBlock, Settled<&HPEmEx::OnTransmitBlock>},
    {kSoftReset, Settled<&HPEmEx::OnSoftReset>},
    {kBackTab, Settled<&HPEmEx::OnBackTab>},
    {kDefinitionModeOn, Settled<&HPEmEx::OnDefinitionModeOn>},
    {kDefinitionModeOff, Settled<&HPEmEx::OnDefinitionModeOff>},
    {kMemoryLockOn, Settled<&HPEmEx::OnMemoryLockOn>},
    {kMemoryLockOff, Settled<&HPEmEx::OnMemoryLockOff>},
    {kRestoreUserKey, Settled<&HPEmEx::OnRestoreUserKey>},
    {kIgnoredEscZ, IgnoreSequence},
    {kRelativeSensing, Settled<&HPEmEx::OnRelativeSensing>},
    {kPrimaryStatus, Settled<&HPEmEx::OnPrimaryStatus>},
    {kSecondaryStatus, Settled<&HPEmEx::OnSecondaryStatus>},
    {kCursorUp, Settled<&HPEmEx::OnCursorUp>},
    {kCursorDown, Settled<&HPEmEx::OnCursorDown>},
    {kCursorRight, Settled<&HPEmEx::OnCursorRight>},
    {kCursorLeft, Settled<&HPEmEx::OnCursorLeft>},
    {kHardReset, Settled<&HPEmEx::OnHardReset>},
    {kHomeDown, Settled<&HPEmEx::OnHomeDown>},
    {kToLeftMargin, Settled<&HPEmEx::OnToLeftMargin>},
    {kHomeUp, Settled<&HPEmEx::OnHomeUp>},
    {kHorizontalTab, Settled<&HPEmEx::OnTab>},
    {kClearDisplay, Settled<&HPEmEx::OnClearDisplay>},
    {kClearLine, Settled<&HPEmEx::OnClearLine>},
    {kInsertLine, Settled<&HPEmEx::OnInsertLine>},
    {kDeleteLine, Settled<&HPEmEx::OnDeleteLine>},
    {kInsertWrapOn, Settled<&HPEmEx::OnInsertWrapOn>},
    {kDeleteWithWrap, Settled<&HPEmEx::OnDeleteWithWrap>},
    {kDeleteCharacter, Settled<&HPEmEx::OnDeleteCharacter>},
    {kInsertCharacterOn, Settled<&HPEmEx::OnInsertCharacterOn>},
    {kInsertCharacterOff, Settled<&HPEmEx::OnInsertCharacterOff>},
    {kRollUp, Settled<&HPEmEx::OnRollUp>},
    {kRollDown, Settled<&HPEmEx::OnRollDown>},
    {kNextPage, Settled<&HPEmEx::OnNextPage>},
    {kPreviousPage, Settled<&HPEmEx::OnPreviousPage>},
    {kFormatOn, Settled<&HPEmEx::OnFormatModeOn>},
    {kFormatOff, Settled<&HPEmEx::OnFormatModeOff>},
    {kDisplayFunctionsOn, Settled<&HPEmEx::OnDisplayFunctionsOn>},
    {kDisplayFunctionsOff, Settled<&HPEmEx::OnDisplayFunctionsOff>},
    {kIgnoredAt, IgnoreSequence},
    {kFieldStart, Settled<&HPEmEx::OnFieldStart>},
    {kFieldEnd, Settled<&HPEmEx::OnFieldEnd>},
    {kIgnoredCharacterSet, IgnoreSequence},
    {kIgnoredAmpersandD, IgnoreSequence},
    {kVtBell, Settled<&HPEmEx::OnVtBell>},
    {kVtEnquiry, Settled<&HPEmEx::OnVtEnquiry>},
    {kVtShift, Settled<&HPEmEx::OnVtShift>},
    {kVtEscTilde, Settled<&HPEmEx::OnVtEscape>},
    {kVtTab, Settled<&HPEmEx::OnVtTab>},
    {kVtLineFeed, Settled<&HPEmEx::OnVtLineFeed>},
    {kVtCarriageReturn, Settled<&HPEmEx::OnVtCarriageReturn>},
    {kVtBackspace, Settled<&HPEmEx::OnVtBackspace>},
    {kVtEscC, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperA, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperB, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperC, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperD, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperE, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperF, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperG, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperH, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperI, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperJ, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperK, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperM, Settled<&HPEmEx::OnVtEscape>},
    {kVtEscUpperY, Settled<&HPEmEx::OnVtAddress>},
    {kVtEscUpperZ, Settled<&HPEmEx::OnVtEscape>},
    {kVtDesignate, Settled<&HPEmEx::OnVtDesignate>},
    {kVtLineSize, Settled<&HPEmEx::OnVtLineSize>},
    {kVtIgnoredQuoteP, IgnoreSequence},
    {kVtIgnoredPrivateMode, IgnoreSequence},
    {kVtPrivateSave, Settled<&HPEmEx::OnVtPrivateSave>},
    {kVtColumnAbsolute, Settled<&HPEmEx::OnVtColumnAbsolute>},
    {kVtRowAbsolute, Settled<&HPEmEx::OnVtRowAbsolute>},
    {kVtResetMode, Settled<&HPEmEx::OnVtResetMode>},
    {kVtSetMode, Settled<&HPEmEx::OnVtSetMode>},
    {kVtGraphicRendition, Settled<&HPEmEx::OnVtGraphicRendition>},
    {kVtDeviceAttributes, Settled<&HPEmEx::OnVtDeviceAttributes>},
    {kVtScrollRegionAll, Settled<&HPEmEx::OnVtScrollRegionAll>},
    {kVtScrollRegion, Settled<&HPEmEx::OnVtScrollRegion>},
    {kVtHome, Settled<&HPEmEx::OnVtHome>},
    {kVtCursorPosition, Settled<&HPEmEx::OnVtCursorPosition>},
    {kVtControl, Settled<&HPEmEx::OnVtControl>},
    {kVtDeviceStatus, Settled<&HPEmEx::OnVtDeviceStatus>},
    {kVtKeypadAndCursor, Settled<&HPEmEx::OnVtEscape>},
    {kVtSoftkeyDefinition, Settled<&HPEmEx::OnSoftkeyDefinition>},
    {kVtFamily, Settled<&HPEmEx::OnFamily>},
    {kVtIgnoredAmpersandQ, IgnoreSequence},
    {kPrinterControllerOff, Settled<&HPEmEx::OnPrinterControllerOff>},
    {kDisplayFunctionsReturn, Settled<&HPEmEx::OnDisplayFunctionsReturn>},
    {kDisplayFunctionsEnd, Settled<&HPEmEx::OnDisplayFunctionsOff>},
    {kKeyNameEmpty, Settled<&HPEmEx::OnKeyName>},
    {kKeyNameReturn, Settled<&HPEmEx::OnKeyName>},
    {kKeyNameTab, Settled<&HPEmEx::OnKeyName>},
    {kKeyNameEnter, Settled<&HPEmEx::OnKeyName>},
    {kKeyNameOther, Settled<&HPEmEx::OnKeyName>},
    {kRecordLineEnd, Settled<&HPEmEx::OnRecordLineEnd>},
};
// Compares the number of rows with the number of codes, so a code added without a row, or a row
// dropped by itself, stops the build. It counts rows and doesn't look at which codes they hold:
// when one row is replaced by another, the total stays the same and the match has to be checked by
// reading. Ignored sequences count like the others. Two codes may share a handler, as kTab and
// kHorizontalTab share OnTab, but each still has its own row, so the number of rows says nothing
// about the number of handlers.
static_assert(std::size(kDispatch) == kDispatchCount);
// Pins the number itself, so adding a code is a change in several places: the code, its pattern in
// each set that should know it, its row in kDispatch and this figure. A further pattern for a code
// that exists needs none of the last two. The key names 150 and 211 both give kKeyNameTab through
// one row, and SO and SI both give kLineDrawing, so their handler must tell them apart by the
// sequence received. A sequence that should act in HP and VT modes needs a pattern in both sets,
// as the ESC & f patterns have, each with a code of its own.
static_assert(kDispatchCount == 130);

}  // namespace

// Hands out a view of the array and copies nothing. The array, the pattern lists and the printable
// table have static storage, so the span may be kept for as long as the program runs. Its elements
// are const: a set is widened elsewhere, never through this view. The order of the six elements is
// part of the result, because a set's number is its index in the span.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
// Also a view of a constant array with static storage, one element for each of the 130 codes. It
// belongs together with SequenceTables(): the codes in those patterns are the ones looked up here,
// so both must come from the same build of this table pair. The entries hold handlers bound to
// HPEmEx members at compile time and no state of any terminal, so several terminals can share
// them.
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::termhp
