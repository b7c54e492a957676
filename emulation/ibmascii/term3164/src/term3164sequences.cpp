// The five sequence tables as readable patterns, and the dispatch table.
// Every parameter is a single character (Pc), control characters included,
// or a text ended by ESC (Pt ESC). In every list the literal characters are
// tried before a parameter, so the catch-alls (ESC Pc, ESC SP Pc …) take
// only what no other sequence of their list starts with. Sequences whose
// control function comes with a later part of the module are recognised and
// consumed; those the host alone may send are refused from the keyboard all
// the same.
#include "term3164/term3164sequences.h"

#include "term3164/term3164ex.h"

namespace ql::term3164 {
namespace {

// A pattern lists its characters separated by blanks. Braces hold a set, with ranges such as
// {!-&}, and 0x22 is the quotation mark, written as a code so that it need not be escaped. ESC SP
// A moves the viewport, while ESC SP G matches no literal and falls to ESC SP Pc, the unknown
// sequence. The layout and page definitions come in three lengths, with one, two or three groups
// of four parameters; 0x22 opens the second group and "#" the third. A new sequence needs its
// handler in kDispatch too.
constexpr SequencePattern kMainPatterns[] = {
    {"BEL", kBell},
    {"BS", kBackspace},
    {"HT", kTabForward},
    {"LF", kLineFeed},
    {"VT", kVerticalTab},
    {"FF", kFormFeed},
    {"CR", kCarriageReturn},
    {"DC3", kHostBusyOn},
    {"DC1", kHostBusyOff},
    {"DLE DC2", kBeginPassThrough},
    {"DLE STX", kBeginTransparent},
    {"DLE ETX", kEndTransparentFromHost},
    {"ESC SP 7", kReportSetup},
    {"ESC {!-&} 7", kReportSetup},
    {"ESC SP 9 Pc", kChangeSetup},
    {"ESC {!-&} 9 Pc", kChangeSetup},
    {"ESC SP r ! ! Pc Pc Pc Pc", kDefineLayout1},
    {"ESC SP r {\"$} ! Pc Pc Pc Pc 0x22 Pc Pc Pc Pc", kDefineLayout2},
    {"ESC SP r {#%-(} ! Pc Pc Pc Pc 0x22 Pc Pc Pc Pc # Pc Pc Pc Pc", kDefineLayout3},
    {"ESC q ! Pc Pc Pc Pc {A-D}", kDefinePages1},
    {"ESC q ! Pc Pc Pc Pc {!-$} 0x22 Pc Pc Pc Pc {A-D}", kDefinePages2},
    {"ESC q ! Pc Pc Pc Pc {!-$} 0x22 Pc Pc Pc Pc {!-$} # Pc Pc Pc Pc {A-D}", kDefinePages3},
    {"ESC SP q {A-C}", kSelectPartition},
    {"ESC ! q {A-C}", kSelectPartition},
    {"ESC p {A-D}", kSelectPage},
    {"ESC SP p {A-D}", kSelectPage},
    {"ESC 0x22 A", kShowNextPartition},
    {"ESC ! A", kShowNextPage},
    {"ESC r Pc Pc Pc Pc", kViewportOrigin},
    {"ESC SP A", kViewportUp},
    {"ESC SP B", kViewportDown},
    {"ESC SP C", kViewportRight},
    {"ESC SP D", kViewportLeft},
    {"ESC 3 Pc", kDefineField},
    {"ESC 4 Pc", kCharacterAttribute},
    {"ESC $ :", kReadCharAttributesOn},
    {"ESC $ ;", kReadCharAttributesOff},
    {"ESC $ 4", kEndCharacterAttribute},
    {"ESC SP 4", kNormalLine},
    {"ESC ! 4", kDoubleWidthLine},
    {"ESC 0x22 4", kDoubleHeightLine},
    {"ESC # 4", kDoubleSizeLine},
    {"ESC W", kPrintViewport},
    {"ESC SP W", kPrintScreen},
    {"ESC ! W", kPrintPage},
    {"ESC V", kPrintMessage},
    {"ESC U", kPrintLine},
    {"ESC I", kEraseLineOrField},
    {"ESC K", kEraseUnprotectedHome},
    {"ESC J", kEraseToPageEnd},
    {"ESC L", kClearPage},
    {"ESC SP L", kClearPartition},
    {"ESC ! L", kClearEverything},
    {"ESC N", kInsertLine},
    {"ESC O", kDeleteLine},
    {"ESC P Pc", kInsertCharacter},
    {"ESC Q", kDeleteCharacter},
    {"ESC 0", kSetTabStop},
    {"ESC 1", kClearTabStop},
    {"ESC SP 1", kClearAllTabStops},
    {"ESC 2", kTabBackward},
    {"ESC X Pc Pc", kBufferAddress},
    {"ESC x Pc Pc Pc Pc", kBufferAddressLong},
    {"ESC SP Z", kBufferToCursor},
    {"ESC Y Pc Pc", kCursorAddress},
    {"ESC y Pc Pc Pc Pc", kCursorAddressLong},
    {"ESC A", kCursorUp},
    {"ESC B", kCursorDown},
    {"ESC C", kCursorRight},
    {"ESC D", kCursorLeft},
    {"ESC H", kHome},
    {"ESC M", kNewLine},
    {"ESC SP M", kIndex},
    {"ESC ! M", kReverseIndex},
    {"ESC Z", kCursorToBuffer},
    {"ESC ! 6", kReportTerminalId},
    {"ESC 5", kReportCursor},
    {"ESC % :", kReadFieldAttributesOn},
    {"ESC % ;", kReadFieldAttributesOff},
    {"ESC 8", kRead},
    {"ESC SP 8", kReadSpace},
    {"ESC ! 8", kReadBang},
    {"ESC 0x22 8", kReadField},
    {"ESC # 8", kReadAll},
    {"ESC ! = Pc SP Pt ESC =", kProgramKey},
    {"ESC ! = Pc ! Pt ESC =", kProgramKey},
    {"ESC t Pc", kResetKey},
    {"ESC SP t", kResetAllKeys},
    {"ESC s Pc Pc Pc Pc", kExchangeKeys},
    {"ESC SP s Pc Pc Pc Pc", kCopyKey},
    {"ESC 0x22 s", kResetKeyStrings},
    {"ESC ! S", kCompleteMdtLock},
    {"ESC S", kCancelMdtLock},
    {"ESC :", kLockKeyboard},
    {"ESC ;", kUnlockKeyboard},
    {"ESC < {@A-C}", kSelectCharSet},
    {"ESC > {@A-C}", kSelectCharSet},
    {"ESC 0x22 :", kNulAsSpace},
    {"ESC 0x22 ;", kNulAsNul},
    {"ESC ! :", kVerticalWriteOn},
    {"ESC ! ;", kVerticalWriteOff},
    {"ESC SP :", kTraceOn},
    {"ESC SP ;", kTraceOff},
    {"ESC =", kBeginStatusText},
    {"ESC # ;", kShowStatusText},
    {"ESC # :", kShowIndicators},
    {"ESC E", kMessageMarker},
    {"ESC z Pc Pc Pc Pc Pc", kFillToAddress},
    {"ESC SP S", kResetTerminal},
    {"ESC 6", kStatusReport},
    {"ESC SP 6", kShortStatusReport},
    {"ESC SP = Pt ESC =", kNoFunction},
    {"ESC ! s Pc Pc", kNoFunction},
    {"ESC SP Pc", kUnknownSequence},
    {"ESC $ Pc", kUnknownSequence},
    {"ESC 0x22 Pc", kUnknownSequence},
    {"ESC ! Pc", kUnknownSequence},
    {"ESC Pc", kUnknownSequence},
};

// Transparent mode knows no ESC sequence, so none can run a control function there. DLE DC2 has
// its own handler here, OnTransparentPassThrough, which acts only while no pass-through level is
// counted. DLE ETX likewise has a handler apart from the one in the main table, where it arrives
// outside transparent mode.
constexpr SequencePattern kTransparentPatterns[] = {
    {"DLE ETX", kEndTransparent},
    {"DLE DC2", kTransparentPassThrough},
};

// Every character that reaches the collector is printed.
constexpr SequencePattern kPrintPassThroughPatterns[] = {
    {"DLE DC4", kEndPassThroughLevel},
    {"DLE DC2", kNestedPassThrough},
    {"DLE Pc", kPassThroughDle},
    {"Pc", kPassThroughCharacter},
};

// Any other ESC sequence is consumed without effect, those after ESC ! and
// ESC SP too.
constexpr SequencePattern kStatusTextPatterns[] = {
    {"ESC =", kEndStatusText},
    {"ESC 4 Pc", kStatusTextAttribute},
    {"ESC I", kEraseStatusText},
    {"ESC ! 4", kStatusTextLineSize},
    {"ESC SP 4", kStatusTextLineSize},
    {"ESC ! Pc", kStatusTextOtherEscape},
    {"ESC SP Pc", kStatusTextOtherEscape},
    {"ESC Pc", kStatusTextOtherEscape},
};

// Local mode answers to three sequences only. Pass-through started here does not switch to the
// pass-through table, so this table has to recognise DLE DC4 itself, and nested levels are kept by
// the depth count alone. The status report stays available, and its reply carries the local mode
// bit.
constexpr SequencePattern kLocalPatterns[] = {
    {"DLE DC4", kLocalEndPassThroughLevel},
    {"DLE DC2", kLocalPassThrough},
    {"ESC 6", kLocalStatusReport},
};

// The same in all five tables.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// A table is chosen by number through SetRequestedTable, so the rows here have to follow the order
// of the table constants: main, transparent, print pass-through, status text, local. All five
// share one printable range, 0x20 to 0x7E.
constexpr SequenceTableSource kTables[] = {
    {kMainPatterns, kPrintable},
    {kTransparentPatterns, kPrintable},
    {kPrintPassThroughPatterns, kPrintable},
    {kStatusTextPatterns, kPrintable},
    {kLocalPatterns, kPrintable},
};
// Compares the number of rows only. Two rows that changed places would still pass, so their order
// has to be kept by hand.
static_assert(std::size(kTables) == kTableCount);

// A control function the host alone may use: from a key string executed
// locally it shows INVALID KEY and changes nothing.
template <auto Member>
void CallForHost(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  // The test comes before the call, so a refused function does not run even in part. The cast
  // relies on these handlers being run for a Term3164Ex and nothing else, since static_cast makes
  // no check at run time.
  if (static_cast<Term3164Ex&>(emulation).RefusedForOperator()) return;
  CallControlFunction<Member>(emulation, parameters);
}
// Lets a table row read ForHost<member> in the same way as Control<member>. Each member gets its
// own instance of CallForHost, and the value is a plain function pointer that can stand in a
// constexpr table.
template <auto Member>
inline constexpr ControlFunction ForHost = &CallForHost<Member>;

// Joins each handler number from the patterns to its function. ForHost rows refuse the operator
// before the call; Control rows call the member directly, and some of those, such as
// OnReportCursor, make the same test themselves. Several numbers may share a function: the three
// layout lengths all reach OnDefineLayout, which gets the received sequence as its parameters, and
// a DLE pair in pass-through is written by the same function as a single character. IgnoreSequence
// rows are recognised so that their characters are consumed, but do nothing.
constexpr DispatchEntry kDispatch[] = {
    {kReportSetup, Control<&Term3164Ex::OnReportSetup>},
    {kChangeSetup, Control<&Term3164Ex::OnChangeSetup>},
    {kDefineLayout1, ForHost<&Term3164Ex::OnDefineLayout>},
    {kDefineLayout2, ForHost<&Term3164Ex::OnDefineLayout>},
    {kDefineLayout3, ForHost<&Term3164Ex::OnDefineLayout>},
    {kDefinePages1, ForHost<&Term3164Ex::OnDefinePages>},
    {kDefinePages2, ForHost<&Term3164Ex::OnDefinePages>},
    {kDefinePages3, ForHost<&Term3164Ex::OnDefinePages>},
    {kSelectPartition, ForHost<&Term3164Ex::OnSelectPartition>},
    {kSelectPage, ForHost<&Term3164Ex::OnSelectPage>},
    {kShowNextPartition, Control<&Term3164Ex::OnShowNextPartition>},
    {kShowNextPage, Control<&Term3164Ex::OnShowNextPage>},
    {kViewportOrigin, ForHost<&Term3164Ex::OnViewportOrigin>},
    {kViewportUp, Control<&Term3164Ex::OnViewportUp>},
    {kViewportDown, Control<&Term3164Ex::OnViewportDown>},
    {kViewportRight, Control<&Term3164Ex::OnViewportRight>},
    {kViewportLeft, Control<&Term3164Ex::OnViewportLeft>},
    {kDefineField, Control<&Term3164Ex::OnDefineField>},
    {kCharacterAttribute, Control<&Term3164Ex::OnCharacterAttribute>},
    {kReadCharAttributesOn, Control<&Term3164Ex::OnReadCharAttributesOn>},
    {kReadCharAttributesOff, Control<&Term3164Ex::OnReadCharAttributesOff>},
    {kEndCharacterAttribute, Control<&Term3164Ex::OnEndCharacterAttribute>},
    {kNormalLine, ForHost<&Term3164Ex::OnNormalLine>},
    {kDoubleWidthLine, ForHost<&Term3164Ex::OnDoubleWidthLine>},
    {kDoubleHeightLine, ForHost<&Term3164Ex::OnDoubleHeightLine>},
    {kDoubleSizeLine, ForHost<&Term3164Ex::OnDoubleSizeLine>},
    {kPrintViewport, Control<&Term3164Ex::OnPrintViewport>},
    {kPrintScreen, Control<&Term3164Ex::OnPrintScreen>},
    {kPrintPage, Control<&Term3164Ex::OnPrintPage>},
    {kPrintMessage, Control<&Term3164Ex::OnPrintMessage>},
    {kPrintLine, Control<&Term3164Ex::OnPrintLine>},
    {kEraseLineOrField, Control<&Term3164Ex::OnEraseLineOrField>},
    {kEraseUnprotectedHome, Control<&Term3164Ex::OnEraseUnprotectedHome>},
    {kEraseToPageEnd, Control<&Term3164Ex::OnEraseToPageEnd>},
    {kClearPage, Control<&Term3164Ex::OnClearPage>},
    {kClearPartition, Control<&Term3164Ex::OnClearPartition>},
    {kClearEverything, Control<&Term3164Ex::OnClearEverything>},
    {kInsertLine, Control<&Term3164Ex::OnInsertLine>},
    {kDeleteLine, Control<&Term3164Ex::OnDeleteLine>},
    {kInsertCharacter, Control<&Term3164Ex::OnInsertCharacter>},
    {kDeleteCharacter, Control<&Term3164Ex::OnDeleteCharacter>},
    {kSetTabStop, Control<&Term3164Ex::OnSetTabStop>},
    {kClearTabStop, Control<&Term3164Ex::OnClearTabStop>},
    {kClearAllTabStops, Control<&Term3164Ex::OnClearAllTabStops>},
    {kTabBackward, Control<&Term3164Ex::OnTabBackward>},
    {kBufferAddress, ForHost<&Term3164Ex::OnBufferAddress>},
    {kBufferAddressLong, ForHost<&Term3164Ex::OnBufferAddressLong>},
    {kBufferToCursor, ForHost<&Term3164Ex::OnBufferToCursor>},
    {kCursorAddress, ForHost<&Term3164Ex::OnCursorAddress>},
    {kCursorAddressLong, ForHost<&Term3164Ex::OnCursorAddressLong>},
    {kCursorUp, Control<&Term3164Ex::OnCursorUp>},
    {kCursorDown, Control<&Term3164Ex::OnCursorDown>},
    {kCursorRight, Control<&Term3164Ex::OnCursorRight>},
    {kCursorLeft, Control<&Term3164Ex::OnCursorLeft>},
    {kHome, Control<&Term3164Ex::OnHome>},
    {kNewLine, Control<&Term3164Ex::OnNewLine>},
    {kIndex, Control<&Term3164Ex::OnIndex>},
    {kReverseIndex, Control<&Term3164Ex::OnReverseIndex>},
    {kCursorToBuffer, ForHost<&Term3164Ex::OnCursorToBuffer>},
    {kReportTerminalId, Control<&Term3164Ex::OnReportTerminalId>},
    {kReportCursor, Control<&Term3164Ex::OnReportCursor>},
    {kReadFieldAttributesOn, Control<&Term3164Ex::OnReadFieldAttributesOn>},
    {kReadFieldAttributesOff, Control<&Term3164Ex::OnReadFieldAttributesOff>},
    {kRead, Control<&Term3164Ex::SendPage>},
    {kReadSpace, Control<&Term3164Ex::SendMessage>},
    {kReadBang, Control<&Term3164Ex::SendLine>},
    {kReadField, Control<&Term3164Ex::ReadField>},
    {kReadAll, Control<&Term3164Ex::ReadAll>},
    {kProgramKey, Control<&Term3164Ex::OnProgramKey>},
    {kResetKey, Control<&Term3164Ex::OnResetKey>},
    {kResetAllKeys, Control<&Term3164Ex::OnResetAllKeys>},
    {kExchangeKeys, Control<&Term3164Ex::OnExchangeKeys>},
    {kCopyKey, Control<&Term3164Ex::OnCopyKey>},
    {kResetKeyStrings, Control<&Term3164Ex::OnResetKeyStrings>},
    {kCompleteMdtLock, Control<&Term3164Ex::OnCompleteMdtLock>},
    {kCancelMdtLock, Control<&Term3164Ex::OnCancelMdtLock>},
    {kLockKeyboard, Control<&Term3164Ex::OnLockKeyboard>},
    {kUnlockKeyboard, Control<&Term3164Ex::OnUnlockKeyboard>},
    {kSelectCharSet, Control<&Term3164Ex::OnSelectCharSet>},
    {kNulAsSpace, ForHost<&Term3164Ex::OnNulAsSpace>},
    {kNulAsNul, ForHost<&Term3164Ex::OnNulAsNul>},
    {kVerticalWriteOn, ForHost<&Term3164Ex::OnVerticalWriteOn>},
    {kVerticalWriteOff, ForHost<&Term3164Ex::OnVerticalWriteOff>},
    {kTraceOn, ForHost<&Term3164Ex::OnTraceOn>},
    {kTraceOff, ForHost<&Term3164Ex::OnTraceOff>},
    {kBeginStatusText, Control<&Term3164Ex::OnBeginStatusText>},
    {kShowStatusText, Control<&Term3164Ex::OnShowStatusText>},
    {kShowIndicators, Control<&Term3164Ex::OnShowIndicators>},
    {kMessageMarker, Control<&Term3164Ex::OnMessageMarker>},
    {kFillToAddress, ForHost<&Term3164Ex::OnFillToAddress>},
    {kBell, Control<&Term3164Ex::OnBell>},
    {kBackspace, Control<&Term3164Ex::OnBackspace>},
    {kTabForward, Control<&Term3164Ex::OnTabForward>},
    {kLineFeed, Control<&Term3164Ex::OnLineFeed>},
    {kVerticalTab, Control<&Term3164Ex::OnVerticalTab>},
    {kFormFeed, Control<&Term3164Ex::OnFormFeed>},
    {kCarriageReturn, Control<&Term3164Ex::OnCarriageReturn>},
    {kHostBusyOn, ForHost<&Term3164Ex::OnHostBusyOn>},
    {kHostBusyOff, ForHost<&Term3164Ex::OnHostBusyOff>},
    {kBeginPassThrough, Control<&Term3164Ex::OnBeginPassThrough>},
    {kBeginTransparent, Control<&Term3164Ex::OnBeginTransparent>},
    {kEndTransparentFromHost, Control<&Term3164Ex::OnEndTransparentFromHost>},
    {kResetTerminal, Control<&Term3164Ex::OnResetTerminal>},
    {kStatusReport, Control<&Term3164Ex::OnStatusReport>},
    {kShortStatusReport, Control<&Term3164Ex::OnShortStatusReport>},
    {kNoFunction, IgnoreSequence},
    {kUnknownSequence, Control<&Term3164Ex::OnUnknownSequence>},
    {kEndTransparent, Control<&Term3164Ex::OnEndTransparent>},
    {kTransparentPassThrough, Control<&Term3164Ex::OnTransparentPassThrough>},
    {kEndPassThroughLevel, Control<&Term3164Ex::OnEndPassThroughLevel>},
    {kNestedPassThrough, Control<&Term3164Ex::OnNestedPassThrough>},
    {kPassThroughCharacter, Control<&Term3164Ex::OnPassThroughCharacter>},
    {kPassThroughDle, Control<&Term3164Ex::OnPassThroughCharacter>},
    {kEndStatusText, Control<&Term3164Ex::OnEndStatusText>},
    {kStatusTextAttribute, Control<&Term3164Ex::OnStatusTextAttribute>},
    {kEraseStatusText, Control<&Term3164Ex::OnEraseStatusText>},
    {kStatusTextLineSize, IgnoreSequence},
    {kStatusTextOtherEscape, IgnoreSequence},
    {kLocalEndPassThroughLevel, Control<&Term3164Ex::OnEndPassThroughLevel>},
    {kLocalPassThrough, Control<&Term3164Ex::OnLocalPassThrough>},
    {kLocalStatusReport, Control<&Term3164Ex::OnStatusReport>},
};
// Handler numbers start at 0, so kLast + 1 rows are needed. A handler added to the list without a
// row here stops the build.
static_assert(std::size(kDispatch) == kLast + 1);

// Checks at compile time that the row at position i carries number i. Together with the count
// above this rules out gaps, duplicates and swapped rows, so the table can be indexed directly
// with a handler number.
constexpr bool InOrder() {
  // A row left out in the middle shows at its own position: without row 5, position 5 holds number
  // 6 and the check fails there, even if a row added elsewhere made the count right again.
  for (size_t i = 0; i < std::size(kDispatch); ++i)
    if (kDispatch[i].handler != i) return false;
  return true;
}
static_assert(InOrder(), "entry i of the dispatch table is handler i");

}  // namespace

// Hands out a view, not a copy. The arrays are constants at namespace scope, so the span stays
// valid for the whole run of the program and may be shared by several sessions.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
// Like SequenceTables, a view of constant data. The position of an entry is its handler number, as
// the assertions above make sure.
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::term3164
