// The BULL7800's host tables as readable patterns, and the dispatch table.
// Decimal positions are written digit by digit: the terminal reads them in
// fixed places, and digits also begin other ESC [ commands, which a
// number parameter would swallow.
#include "bull7800/bull7800sequences.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "bull7800/vipex.h"

namespace ql::bull {
namespace {

// Patterns are tokens set apart by spaces, which are not themselves input. A token is a control
// character's name, a literal character, Pc for one parameter character, or a list or range in
// braces that stands for one character out of it. DLE EOT is thus two characters long. The name on
// the right is a handler number, and several patterns may share one: SOH, SI and DEL are
// recognised and then dropped through kIgnored, which kDispatch leads to IgnoreSequence.
constexpr SequencePattern kControlPatterns[] = {
    {"SOH", kIgnored},
    {"STX", kHostBlockOpen},
    {"ETX", kHostBlockClose},
    {"ENQ", kEnquiry},
    {"BEL", kBell},
    {"BS", kBackspace},
    {"HT", kTab},
    {"LF", kLineFeed},
    {"CR", kCarriageReturn},
    {"SI", kIgnored},
    {"DEL", kIgnored},
    {"DLE EOT", kDisconnect},
};

// A brace standing alone is the character itself, as in ESC { Pc, while braces around characters
// make a set, as in the last row. Case matters: ESC H is kHome but ESC h is kBellOn. Parameters
// are taken by count, not by a terminator: ESC f Pc Pc is complete at its fourth character, so
// changing the number of Pc tokens in a row also moves the point where the text after the command
// begins.
constexpr SequencePattern kEscapePatterns[] = {
    {"ESC A", kCursorUp},
    {"ESC B", kCursorDown},
    {"ESC C", kCursorRight},
    {"ESC D", kCursorLeft},
    {"ESC F", kIgnored},
    {"ESC G", kGraphicsOn},
    {"ESC H", kHome},
    {"ESC I", kTransmitNextBlock},
    {"ESC J", kEraseToPageEnd},
    {"ESC K", kEraseToFieldEnd},
    {"ESC M", kTextStart},
    {"ESC O", kKeepHostMessage},
    {"ESC X Pc", kPadCharacter},
    {"ESC Y", kResetModified},
    {"ESC Z", kTestResults},
    {"ESC a", kAuxiliaryConnect},
    {"ESC b", kAuxiliaryDisconnect},
    {"ESC d", kAuxiliaryParallel},
    {"ESC c", kTerminalReset},
    {"ESC e", kResetError},
    {"ESC f Pc Pc", kCursorAddress},
    {"ESC g", kBellOff},
    {"ESC h", kBellOn},
    {"ESC i", kTransmit},
    {"ESC k", kCharacterMode},
    {"ESC l", kEchoplexOff},
    {"ESC m", kEchoplexOn},
    {"ESC n", kCursorReport},
    {"ESC p", kSetTab},
    {"ESC q", kRollOff},
    {"ESC r", kRollOn},
    {"ESC s Pc", kFieldAttribute},
    {"ESC t", kTransmitPage},
    {"ESC v", kShowStatusLine},
    {"ESC w", kMessageLine},
    {"ESC z", kClearPage},
    {"ESC `", kClearPage},
    {"ESC { Pc", kRemoveAttribute},
    // The function keys' strings coming back do nothing.
    {"ESC 0x22", kIgnored},
    {"ESC {!_]VSQ?=;9751^\\TRP><:8620}", kIgnored},
};

// ESC [ and a letter, and the print and time commands.
constexpr SequencePattern kBracketPatterns[] = {
    {"ESC [ A", kTransmitOnReturnOff},
    {"ESC [ B", kTransmitOnReturnOn},
    {"ESC [ E", kResetBlockMode},
    {"ESC [ H", kHomeTop},
    {"ESC [ I", kInsertOn},
    {"ESC [ J", kInsertOff},
    {"ESC [ K", kIgnored},
    {"ESC [ L", kInsertLine},
    {"ESC [ M", kDeleteLine},
    {"ESC [ N", kClearAllTabs},
    {"ESC [ P", kDeleteCharacter},
    {"ESC [ Q", kDeleteAttribute},
    {"ESC [ R", kCursorReportDecimal},
    {"ESC [ S", kBlockTransmitAutomatically},
    {"ESC [ T", kBlockTransmitOnCommand},
    {"ESC [ U", kProcessBeforeVerify},
    {"ESC [ V", kVerifyBeforeProcess},
    {"ESC [ W", kUnlockKeyboard},
    {"ESC [ X", kLockKeyboard},
    {"ESC [ Z", kBackTab},
    {"ESC [ ]", kIgnored},
    {"ESC [ d", kSpaceSuppressOff},
    {"ESC [ e", kSpaceSuppressOn},
    {"ESC [ g", kClearTab},
    {"ESC [ h", kFormMode},
    {"ESC [ i", kFunctionKeysAllowed},
    {"ESC [ j", kFunctionKeysBarred},
    {"ESC [ l", kTextMode},
    {"ESC [ t", kClearTimeOfDay},
    {"ESC [ u", kIgnored},
    {"ESC [ x", kIgnored},
    {"ESC [ y", kStatusWithPrefix},
    {"ESC [ {", kIdentification},
    {"ESC [ 0 s", kScrollUp},
    {"ESC [ 1 s", kScrollDown},
    {"ESC [ 2 s", kNextSegment},
    {"ESC [ 3 s", kPreviousSegment},
    {"ESC [ 1 q", kSetBull7800Mode},
    {"ESC [ 2 q", kSetVip7700Mode},
    {"ESC [ 0 m", kIgnored},
    {"ESC [ 0 p", kPrintDataSpace},
    {"ESC [ 2 p", kPrinterAdapterReset},
    {"ESC [ 3 p", kPrintHostData},
    {"ESC [ 4 p", kPrintTransparentData},
    {"ESC [ 4 Pc", kIgnored},
    {"ESC [ 5 Pc p", kPrintModeSet},
    {"ESC [ 5 {0-9} p", kPrintModeSet},
    {"ESC [ 6 p", kPrintTransmitAll},
    {"ESC [ 7 {0-9} p", kPrintMultipleCopies},
    {"ESC [ 7 {0-9} {0-9} p", kPrintMultipleCopies},
    {"ESC [ 8 p", kPrinterAdapterEnquiry},
    {"ESC [ 9 p", kPrinterAdapterDelayedEnquiry},
    {"ESC [ = Pc p", kPrintControlCharacter},
    {"ESC [ ; ? p", kPrinterDeviceStatusRequest},
    {"ESC [ ; 0 p", kPrintKeyUnlock},
    {"ESC [ ; 1 p", kPrintKeyLock},
    {"ESC [ ; 2 p", kPrintLogModeReset},
    {"ESC [ ; 3 p", kPrintLogModeSet},
    {"ESC [ ; 4 p", kPrintLogAllReset},
    {"ESC [ ; 5 p", kPrintLogAllSet},
    {"ESC [ ; H", kCursorOrigin},
    {"ESC [ < p", kPrintDataTerminal},
    {"ESC [ ? Pc Pc Pc Pc Pc p", kPrintRepeatedCharacters},
    {"ESC [ Pc Pc Pc Pc F", kSetBlockTransmit},
    {"ESC [ {0-9} {0-9} {0-9} {0-9} F", kSetBlockTransmit},
    {"ESC [ Pc Pc Pc Pc t", kTimeOfDay},
    {"ESC [ {0-9} {0-9} {0-9} {0-9} t", kTimeOfDay},
    // Row and column from 1, in fixed places: ESC [ 0 r r c c c f.
    {"ESC [ 0 {0-9} {0-9} {0-9} {0-9} {0-9} f", kCursorAddressFixed},
};

// ESC [ r ; c H from 0: a row of one or two digits (or three, the first
// "0"), a column of one to three.
constexpr SequencePattern kDecimalAddressPatterns[] = {
    {"ESC [ {0-9} ; {0-9} H", kCursorAddressDecimal},
    {"ESC [ {0-9} ; {0-9} {0-9} H", kCursorAddressDecimal},
    {"ESC [ {0-9} ; {0-9} {0-9} {0-9} H", kCursorAddressDecimal},
    {"ESC [ {0-9} {0-9} ; {0-9} H", kCursorAddressDecimal},
    {"ESC [ {0-9} {0-9} ; {0-9} {0-9} H", kCursorAddressDecimal},
    {"ESC [ {0-9} {0-9} ; {0-9} {0-9} {0-9} H", kCursorAddressDecimal},
    {"ESC [ 0 {0-9} {0-9} ; {0-9} H", kCursorAddressDecimal},
    {"ESC [ 0 {0-9} {0-9} ; {0-9} {0-9} H", kCursorAddressDecimal},
    {"ESC [ 0 {0-9} {0-9} ; {0-9} {0-9} {0-9} H", kCursorAddressDecimal},
};

// Used instead of the main patterns while graphics mode is on. The digits 0 to 3 are commands
// here, not text, and lead to OnGraphicsAttribute. ESC F, which the main table ignores, ends the
// mode. Line feed and the two home commands have graphics handlers of their own, while backspace,
// return and the cursor moves share the main table's. ESC c must be listed here too:
// VIP::TerminalReset gets back to the main table through ClearPage.
constexpr SequencePattern kGraphicsPatterns[] = {
    {"{0-3}", kGraphicsAttribute},
    {"BS", kBackspace},
    {"LF", kGraphicsLineFeed},
    {"CR", kCarriageReturn},
    {"ESC A", kCursorUp},
    {"ESC B", kCursorDown},
    {"ESC C", kCursorRight},
    {"ESC D", kCursorLeft},
    {"ESC F", kGraphicsOff},
    {"ESC H", kGraphicsHome},
    {"ESC [ H", kGraphicsHomeTop},
    {"ESC c", kTerminalReset},
    {"ESC f Pc Pc", kCursorAddress},
    // ESC [ x r r x c c f: the row and column from 1 in fixed places.
    {"ESC [ {0-9} {0-9} {0-9} Pc {0-9} {0-9} f", kCursorAddressFixed},
    {"ESC [ Pc {0-9} {0-9} Pc {0-9} {0-9} f", kCursorAddressFixed},
};

// In force while an error stands, because EnterError selects this table. ESC e runs ClearError,
// which returns to the table used before the error, ESC c resets the terminal, and ENQ still
// reaches the enquiry handler. A command that has to work during an error must be listed here as
// well as in its usual table.
constexpr SequencePattern kLockedPatterns[] = {
    {"ENQ", kEnquiry},
    {"ESC e", kResetError},
    {"ESC c", kTerminalReset},
};

// Puts pattern arrays end to end in the order given. They are taken by reference so that each
// length is deduced as one of N, and the whole runs at compile time, which lets the results be
// constexpr tables.
template <size_t... N>
constexpr auto Joined(const SequencePattern (&... parts)[N]) {
  // The fold adds the lengths: 15 graphics patterns and 9 decimal address patterns make an array
  // of 24.
  std::array<SequencePattern, (N + ...)> joined{};
  // The comma fold below copies the parts from left to right, and each copy moves this index to
  // the end of what it wrote: 0, then 15, then 24 for the graphics table.
  size_t at = 0;
  ((at = static_cast<size_t>(std::copy(std::begin(parts), std::end(parts), joined.begin() + at) - joined.begin())), ...);
  return joined;
}

// The four parts end up in one parser table, so patterns with a common beginning may come from
// different parts: ESC [ 0 begins scrolling, a print command, the fixed-place cursor address and a
// three-digit decimal row. Compare a new ESC [ pattern with the decimal addresses too, not just
// with its own list.
constexpr auto kMainPatterns = Joined(kControlPatterns, kEscapePatterns, kBracketPatterns, kDecimalAddressPatterns);
// Decimal addressing stays available in graphics mode, so both tables take the same nine patterns
// from one list.
constexpr auto kGraphicsTablePatterns = Joined(kGraphicsPatterns, kDecimalAddressPatterns);

// A row's place is the table number given to SelectSequenceTable (kMainTable, kGraphicsTable,
// kLockedTable), so rows and constants have to change together. The second member chooses the
// printable characters: graphics has its own set, while the locked table keeps the main one.
constexpr SequenceTableSource kTables[] = {
    {kMainPatterns, kMainPrintable},
    {kGraphicsTablePatterns, kGraphicsPrintable},
    {kLockedPatterns, kMainPrintable},
};
// Makes kLockedTable the last index, 2 for three tables. It checks the count but not the order of
// the rows before it.
static_assert(std::size(kTables) == kLockedTable + 1);

// The titles of the commands that are not carried out, from
// kFirstNotImplemented on.
constexpr std::u16string_view kTitles[] = {
    u"DEOT - DISCONNECT",
    u"TNB - TRANSMIT NEXT BLOCK",
    u"APC - AUXILIARY PORT CONNECT",
    u"APD - AUXILIARY PORT DISCONNECT",
    u"APP - AUXILIARY PORT PARALLEL",
    u"RBM - RESET BLOCK MODE",
    u"BTA - BLOCK TRANSMIT AUTOMATICALLY",
    u"BTC - BLOCK TRANSMIT ON COMMAND",
    u"PBV - PROCESS BEFORE VERIFY",
    u"VBP - VERIFY BEFORE PROCESS",
    u"TOD - CLEAR TIME OF DAY",
    u"SM78 - SET BULL7800 MODE",
    u"SM77 - SET VIP7700 MODE",
    u"PDS - PRINT DATA SPACE",
    u"PRES - PRINTER ADAPTER RESET",
    u"PHD - PRINT HOST DATA",
    u"PTD - PRINT TRANSPARENT DATA",
    u"PMS - PRINT MODE SET",
    u"PTA- PRINT TRANSMIT ALL",
    u"PMC - PRINT MULTIPLE COPIES",
    u"PENQ - PRINTER ADAPTER ENQUIRY",
    u"PDENQ - PRINTER ADAPTER DELAYED ENQUIRY",
    u"PCC - PRINT CONTROL CHARACTER",
    u"PDSR - PRINTER DEVICE STATUS REQUEST",
    u"PKU - PRINT KEY UNLOCK",
    u"PKL - PRINT KEY LOCK",
    u"PLMR - PRINT LOG MODE RESET",
    u"PLMS - PRINT LOG MODE SET",
    u"PLAR - PRINT LOG ALL RESET",
    u"PLAS - PRINT LOG ALL SET",
    u"PDT - PRINT REPEATED CHARACTERS",
    u"PRC - PRINT REPEATED CHARACTERS",
    u"SBT - SET BLOCK TRANSMIT",
    u"TOD - TIME OF DAY",
};
// One title for each handler number from kFirstNotImplemented to kLastHandler, both included,
// hence the + 1: 109 - 76 + 1 = 34. Only the count is checked here; the titles must also stand in
// handler order, because NotImplementedTitle finds them by index.
static_assert(std::size(kTitles) == kLastHandler - kFirstNotImplemented + 1);
// The trace line "\n<Command not implemented: %s>\n" holds at most 128
// characters.
static_assert(std::ranges::all_of(kTitles, [](std::u16string_view title) { return title.size() <= 128 - 30; }));

using T = VIPEx;

// Every command but those that note the cursor's position on every path
// after moving it first settles a position noted from the window, which
// it may move.
template <auto Member>
inline constexpr ControlFunction Settled = SettledControl<&T::SettlePosition, Member>;

// Makes one entry per number in Rest, each with its own instance of OnNotImplemented. The handler
// number is the template argument, so the method knows at compile time which command it stands
// for, and one member template serves them all.
template <uint16_t First, uint16_t... Rest>
constexpr auto NotImplementedEntries(std::integer_sequence<uint16_t, Rest...>) {
  // First + Rest turns the offsets into handler numbers: with First 76, the offsets 0, 1, 2 give
  // 76, 77, 78. The casts are needed because the sum of two uint16_t values is an int, which
  // braces would not narrow silently.
  return std::array<DispatchEntry, sizeof...(Rest)>{
      DispatchEntry{static_cast<uint16_t>(First + Rest), Control<&T::OnNotImplemented<First + Rest>>}...};
}

// The rows stand in the order of the handler numbers, from kTerminalReset at 0, and the assertions
// below hold them to it. Five rows use Control without the settling step: the three cursor
// addresses, kCursorOrigin and kFieldAttribute. A new command belongs under Settled unless it
// notes the cursor's position itself on every path; otherwise it could work from a position noted
// earlier and not yet settled.
constexpr DispatchEntry kImplemented[] = {
    {kTerminalReset, Settled<&T::TerminalReset>},
    {kIgnored, IgnoreSequence},
    {kHostBlockOpen, Settled<&T::OnHostBlockOpen>},
    {kHostBlockClose, Settled<&T::OnHostBlockClose>},
    {kEnquiry, Settled<&T::OnEnquiry>},
    {kBell, Settled<&T::OnBell>},
    {kBackspace, Settled<&T::OnBackspace>},
    {kTab, Settled<&T::OnTab>},
    {kLineFeed, Settled<&T::OnLineFeed>},
    {kCarriageReturn, Settled<&T::OnCarriageReturn>},
    {kCursorUp, Settled<&T::OnCursorUp>},
    {kCursorDown, Settled<&T::OnCursorDown>},
    {kCursorRight, Settled<&T::OnCursorRight>},
    {kCursorLeft, Settled<&T::OnCursorLeft>},
    {kGraphicsOn, Settled<&T::OnGraphicsOn>},
    {kHome, Settled<&T::OnHome>},
    {kEraseToPageEnd, Settled<&T::OnEraseToPageEnd>},
    {kEraseToFieldEnd, Settled<&T::OnEraseToFieldEnd>},
    {kTextStart, Settled<&T::OnTextStart>},
    {kKeepHostMessage, Settled<&T::OnKeepHostMessage>},
    {kPadCharacter, Settled<&T::OnPadCharacter>},
    {kResetModified, Settled<&T::OnResetModified>},
    {kTestResults, Settled<&T::OnTestResults>},
    {kResetError, Settled<&T::ClearError>},
    {kCursorAddress, Control<&T::OnCursorAddress>},
    {kBellOff, Settled<&T::OnBellOff>},
    {kBellOn, Settled<&T::OnBellOn>},
    {kTransmit, Settled<&T::Transmit>},
    {kCharacterMode, Settled<&T::OnCharacterMode>},
    {kEchoplexOff, Settled<&T::OnEchoplexOff>},
    {kEchoplexOn, Settled<&T::OnEchoplexOn>},
    {kCursorReport, Settled<&T::OnCursorReport>},
    {kSetTab, Settled<&T::OnSetTab>},
    {kRollOff, Settled<&T::OnRollOff>},
    {kRollOn, Settled<&T::OnRollOn>},
    {kFieldAttribute, Control<&T::OnFieldAttribute>},
    {kTransmitPage, Settled<&T::OnTransmitPage>},
    {kShowStatusLine, Settled<&T::OnShowStatusLine>},
    {kMessageLine, Settled<&T::OnMessageLine>},
    {kClearPage, Settled<&T::OnClearPage>},
    {kRemoveAttribute, Settled<&T::OnRemoveAttribute>},
    {kTransmitOnReturnOff, Settled<&T::OnTransmitOnReturnOff>},
    {kTransmitOnReturnOn, Settled<&T::OnTransmitOnReturnOn>},
    {kHomeTop, Settled<&T::OnHomeTop>},
    {kInsertOn, Settled<&T::OnInsertOn>},
    {kInsertOff, Settled<&T::OnInsertOff>},
    {kInsertLine, Settled<&T::OnInsertLine>},
    {kDeleteLine, Settled<&T::OnDeleteLine>},
    {kClearAllTabs, Settled<&T::OnClearAllTabs>},
    {kDeleteCharacter, Settled<&T::OnDeleteCharacter>},
    {kDeleteAttribute, Settled<&T::OnDeleteAttribute>},
    {kCursorReportDecimal, Settled<&T::OnCursorReportDecimal>},
    {kUnlockKeyboard, Settled<&T::OnUnlockKeyboard>},
    {kLockKeyboard, Settled<&T::OnLockKeyboard>},
    {kBackTab, Settled<&T::OnBackTab>},
    {kSpaceSuppressOff, Settled<&T::OnSpaceSuppressOff>},
    {kSpaceSuppressOn, Settled<&T::OnSpaceSuppressOn>},
    {kClearTab, Settled<&T::OnClearTab>},
    {kFormMode, Settled<&T::OnFormMode>},
    {kFunctionKeysAllowed, Settled<&T::OnFunctionKeysAllowed>},
    {kFunctionKeysBarred, Settled<&T::OnFunctionKeysBarred>},
    {kTextMode, Settled<&T::OnTextMode>},
    {kStatusWithPrefix, Settled<&T::OnStatusWithPrefix>},
    {kIdentification, Settled<&T::OnIdentification>},
    {kScrollUp, Settled<&T::OnScrollUp>},
    {kScrollDown, Settled<&T::OnScrollDown>},
    {kNextSegment, Settled<&T::OnNextSegment>},
    {kPreviousSegment, Settled<&T::OnPreviousSegment>},
    {kCursorAddressDecimal, Control<&T::OnCursorAddressDecimal>},
    {kCursorAddressFixed, Control<&T::OnCursorAddressFixed>},
    {kCursorOrigin, Control<&T::OnCursorOrigin>},
    {kGraphicsAttribute, Settled<&T::OnGraphicsAttribute>},
    {kGraphicsOff, Settled<&T::OnGraphicsOff>},
    {kGraphicsHome, Settled<&T::OnGraphicsHome>},
    {kGraphicsHomeTop, Settled<&T::OnGraphicsHomeTop>},
    {kGraphicsLineFeed, Settled<&T::OnGraphicsLineFeed>},
};
// The 76 rows take the numbers 0 to 75, so the commands that are not carried out begin at 76.
// Giving one of those a real handler means moving its number below kFirstNotImplemented, adding a
// row here and taking out its title.
static_assert(std::size(kImplemented) == kFirstNotImplemented);

// kLastHandler is itself a handler, hence the + 1. The sequence 0 to 33 becomes the entries for
// handlers 76 to 109.
constexpr auto kNotImplemented = NotImplementedEntries<kFirstNotImplemented>(
    std::make_integer_sequence<uint16_t, kLastHandler - kFirstNotImplemented + 1>());

// Sets the implemented entries first and the others after them, so that a handler's number is also
// its index. The lambda is called on the spot, which lets the array be filled by copying and still
// be constexpr.
constexpr auto kDispatch = [] {
  std::array<DispatchEntry, std::size(kImplemented) + kNotImplemented.size()> all{};
  std::copy(std::begin(kImplemented), std::end(kImplemented), all.begin());
  // The second group starts right behind the first, at index 76.
  std::copy(kNotImplemented.begin(), kNotImplemented.end(), all.begin() + std::size(kImplemented));
  return all;
}();
// 110 entries for the handlers 0 to 109.
static_assert(std::size(kDispatch) == kLastHandler + 1);
// The size checks above only count, so two swapped rows in kImplemented would pass them; this one
// compares each entry's number with its index and stops the build.
static_assert([] {
  for (size_t i = 0; i < std::size(kDispatch); ++i)
    if (kDispatch[i].handler != i) return false;
  return true;
}(), "each entry at its handler's place");

}  // namespace

// Gives an empty view for a number outside the range, so a caller may ask about any handler: 75
// gives nothing, 76 the first title, 78 the one for APC, 109 the last, and 110 nothing again. The
// range test has to come first, because the subtraction below would give an index outside kTitles.
std::u16string_view NotImplementedTitle(uint16_t handler) {
  if (handler < kFirstNotImplemented || handler > kLastHandler) return {};
  return kTitles[handler - kFirstNotImplemented];
}

// Both spans view constexpr arrays of static storage, so no copy is made and they stay valid while
// the module is loaded. The handler numbers in these patterns are indexes into the dispatch table.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::bull
