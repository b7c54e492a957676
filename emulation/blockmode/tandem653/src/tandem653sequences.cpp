// The Tandem 6530's host tables as readable patterns, and the dispatch
// table. Both modes share the line's messages and the common escape
// sequences; each adds those of its own. Character positions come as one
// character each (code - 32), numbers after ESC "-" as decimal digits. An
// extended field definition takes every character through table 2.
#include "tandem653/tandem653sequences.h"

#include <algorithm>
#include <array>

#include "tandem653/tandem653ex.h"

namespace ql::tandem {
namespace {

// Each row pairs a pattern with the number of its control function. Pc takes one character, Pt a
// run of text and Pn a decimal number; the other words are literal characters or names of control
// codes. For DC1 followed by a space and a percent sign, the two Pc give 32 - 32 = 0 and 37 - 32 =
// 5, so row 0, column 5. Several rows may share a number: the five SOH forms differ in how the
// message ends, yet all reach OnHostMessage.
constexpr SequencePattern kCommonPatterns[] = {
    {"BEL", kBell},
    {"BS", kBackspace},
    {"HT", kHorizontalTab},
    {"LF", kLineFeed},
    {"CR", kCarriageReturn},
    {"SI", kShiftIn},
    {"CAN", kCancel},
    {"RS ETX", kRecordSeparator},
    {"DC1 Pc Pc", kBufferAddress},
    {"DC3 Pc Pc", kCursorAddress},
    {"GS Pc Pc", kDefineField},
    {"SOH Pc LF", kHostMessage},
    {"SOH Pc CR", kHostMessage},
    {"SOH Pc Pt LF", kHostMessage},
    {"SOH Pc Pt CR", kHostMessage},
    {"SOH Pc ETX Pc", kHostMessage},
    {"ESC A", kCursorUp},
    {"ESC C", kCursorRight},
    {"ESC H", kCursorHome},
    {"ESC F", kCursorHomeDown},
    {"ESC i", kBackTab},
    {"ESC 1", kSetTab},
    {"ESC 2", kClearTab},
    {"ESC 3", kClearAllTabs},
    {"ESC S", kRollUp},
    {"ESC T", kRollDown},
    {"ESC V", kPageBack},
    {"ESC U", kPageForward},
    {"ESC ; Pc", kSelectDisplayPage},
    {"ESC 6 Pc", kVideoAttribute},
    {"ESC 7 Pc", kDefaultVideoAttribute},
    {"ESC t", kFortyColumns},
    {"ESC - X", kEightyColumns},
    {"ESC - Y", kTwentyFiveRows},
    {"ESC - Z", kTwentyEightRows},
    {"ESC ?", kReadConfiguration},
    {"ESC v Pt CR", kWriteConfiguration},
    {"ESC y T 0", kReadStatus},
    {"ESC x T 0 Pt CR", kWriteStatus},
    {"ESC ^", kReadIdentity},
    {"ESC _", kReadFirmware},
    {"ESC 0", kPrintWindow},
    {"ESC f", kIgnoredEscF},
    {"ESC @", kIgnoredEscAt},
    {"ESC e", kIgnoredEscE},
    {"ESC b", kUnlockKeyboard},
    {"ESC c", kLockKeyboard},
    {"ESC d Pc", kSimulateFunctionKey},
    {"ESC o Pt CR", kStatusMessage},
    {"ESC u Pc", kDefineReturnKey},
    {"ESC : Pc", kSelectWritePage},
    {"ESC p Pc", kSetPageCount},
    {"ESC W", kEnterProtectSubmode},
    {"ESC X", kLeaveProtectSubmode},
    {"ESC [ Pc Pc Pc", kDefineFieldWithProperties},
    {"ESC `", kStartExtendedField},
    {"ESC >", kResetModified},
    {"ESC r", kLoadCharacterClasses},
    {"ESC <", kReadWritePage},
    {"ESC = Pc Pc Pc Pc", kReadRegion},
    {"ESC - Pn ; Pn SP Pn ; Pn J", kReadRegionNumbers},
    {"ESC - J", kReadPage},
    {"ESC ] Pc Pc Pc Pc", kReadRegionFields},
    {"ESC - Pn ; Pn SP Pn ; Pn K", kReadRegionFieldsNumbers},
    {"ESC J", kEraseToEnd},
    {"ESC K", kEraseToLineEnd},
    {"ESC a", kReadCursorAddress},
    {"ESC - Pn ; Pn C", kBufferAddressNumbers},
    {"ESC - Pn ; Pn D", kCursorAddressNumbers},
    {"ESC - Pn x", kSetExtendedColours},
    {"ESC - v", kReadColourMap},
    {"ESC - Pn ; Pn ; Pn q", kLoadColourMap},
    {"ESC - u", kReadVersion},
    {"ESC - Pn ; Pn ; Pn t", kDropStatusData},
};

constexpr SequencePattern kConversationalPatterns[] = {
    {"ESC I", kClearPage},
};

// Sequences recognised in block mode alone. ESC N does nothing, but it still has its own number
// and so needs an entry in kDispatch, where the numbers run without a gap.
constexpr SequencePattern kBlockPatterns[] = {
    {"ESC I Pc Pc Pc Pc", kEraseRegion},
    {"ESC - Pn ; Pn SP Pn ; Pn I", kEraseRegionNumbers},
    {"ESC L", kInsertLine},
    {"ESC M", kDeleteLine},
    {"ESC O", kInsertSpace},
    {"ESC P", kDeleteCharacter},
    {"ESC N", kIgnoredEscN},
    {"ESC q", kReinitialise},
};

// One pattern of a single character: while this table is selected, each character goes to
// OnExtendedFieldCharacter by itself, and an ESC opens no sequence. No pattern here names another
// table, so a call of SelectSequenceTable has to end this state, as the mode switches and
// SoftReset do.
constexpr SequencePattern kFieldDefinitionPatterns[] = {
    {"Pc", kExtendedFieldCharacter},
};

// Joins two lists at compile time, with both lengths deduced from the arrays, so adding a pattern
// to either list needs no count changed.
template <size_t N, size_t M>
constexpr std::array<SequencePattern, N + M> Joined(const SequencePattern (&first)[N],
                                                    const SequencePattern (&second)[M]) {
  std::array<SequencePattern, N + M> joined{};
  std::copy(std::begin(first), std::end(first), joined.begin());
  // The second list starts right behind the first: 74 common patterns fill indexes 0 to 73, and
  // the block patterns follow from 74 to 81.
  std::copy(std::begin(second), std::end(second), joined.begin() + N);
  return joined;
}

// Named constants at namespace scope, because kTables refers to their storage rather than holding
// the patterns itself.
constexpr auto kConversationalTablePatterns = Joined(kCommonPatterns, kConversationalPatterns);
constexpr auto kBlockTablePatterns = Joined(kCommonPatterns, kBlockPatterns);

// Codes 32 to 126 are text; an extended definition makes every code of its
// own table a sequence character while it runs.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// The position in this array is the table number given to SelectSequenceTable, so the order must
// match the constants kConversationalTable, kBlockTable and kFieldDefinitionTable.
constexpr SequenceTableSource kTables[] = {
    {kConversationalTablePatterns, kPrintable},
    {kBlockTablePatterns, kPrintable},
    {kFieldDefinitionPatterns, kPrintable},
};
// Ties the count to the last table number: three tables, with kFieldDefinitionTable being 2. The
// order of the entries is not checked, so a new table needs care on both sides.
static_assert(std::size(kTables) == kFieldDefinitionTable + 1);

using T = Tandem653EmEx;

// One entry for each control function number, in the order of the numbers and not of the patterns
// above. A new sequence needs a number, a pattern in the right list and an entry at the matching
// position. IgnoreSequence serves those that are recognised but have no effect. Control takes the
// member function as a template argument, so an entry carries no object of its own.
constexpr DispatchEntry kDispatch[] = {
    {kSetExtendedColours, Control<&T::OnSetExtendedColours>},
    {kReadColourMap, Control<&T::OnReadColourMap>},
    {kLoadColourMap, Control<&T::OnLoadColourMap>},
    {kReadVersion, Control<&T::OnReadVersion>},
    {kDropStatusData, Control<&T::OnDropStatusData>},
    {kIgnoredEscE, IgnoreSequence},
    {kShiftIn, IgnoreSequence},
    {kRecordSeparator, IgnoreSequence},
    {kHostMessage, Control<&T::OnHostMessage>},
    {kBell, Control<&T::OnBell>},
    {kBackspace, Control<&T::OnBackspace>},
    {kHorizontalTab, Control<&T::OnHorizontalTab>},
    {kBackTab, Control<&T::OnBackTab>},
    {kLineFeed, Control<&T::OnLineFeed>},
    {kCarriageReturn, Control<&T::OnCarriageReturn>},
    {kBufferAddress, Control<&T::OnBufferAddress>},
    {kBufferAddressNumbers, Control<&T::OnBufferAddressNumbers>},
    {kCancel, IgnoreSequence},
    {kCursorAddress, Control<&T::OnCursorAddress>},
    {kCursorAddressNumbers, Control<&T::OnCursorAddressNumbers>},
    {kReadCursorAddress, Control<&T::OnReadCursorAddress>},
    {kCursorUp, Control<&T::OnCursorUp>},
    {kCursorRight, Control<&T::OnCursorRight>},
    {kCursorHome, Control<&T::OnCursorHome>},
    {kCursorHomeDown, Control<&T::OnCursorHomeDown>},
    {kSetTab, Control<&T::OnSetTab>},
    {kClearTab, Control<&T::OnClearTab>},
    {kClearAllTabs, Control<&T::OnClearAllTabs>},
    {kRollUp, Control<&T::OnRollUp>},
    {kRollDown, Control<&T::OnRollDown>},
    {kPageBack, Control<&T::OnPageBack>},
    {kPageForward, Control<&T::OnPageForward>},
    {kSelectDisplayPage, Control<&T::OnSelectDisplayPage>},
    {kVideoAttribute, Control<&T::OnVideoAttribute>},
    {kDefaultVideoAttribute, Control<&T::OnDefaultVideoAttribute>},
    {kFortyColumns, Control<&T::OnFortyColumns>},
    {kEightyColumns, Control<&T::OnEightyColumns>},
    {kTwentyFiveRows, Control<&T::OnTwentyFiveRows>},
    {kTwentyEightRows, Control<&T::OnTwentyEightRows>},
    {kReadConfiguration, Control<&T::OnReadConfiguration>},
    {kWriteConfiguration, Control<&T::OnWriteConfiguration>},
    {kReadStatus, Control<&T::OnReadStatus>},
    // The host's status write changes nothing here: its pairs are dropped.
    {kWriteStatus, IgnoreSequence},
    {kReadIdentity, Control<&T::OnReadIdentity>},
    {kReadFirmware, Control<&T::OnReadFirmware>},
    {kPrintWindow, Control<&T::OnPrintWindow>},
    {kIgnoredEscF, IgnoreSequence},
    {kIgnoredEscAt, IgnoreSequence},
    {kUnlockKeyboard, Control<&T::OnUnlockKeyboard>},
    {kLockKeyboard, Control<&T::OnLockKeyboard>},
    {kSimulateFunctionKey, Control<&T::OnSimulateFunctionKey>},
    {kStatusMessage, Control<&T::OnStatusMessage>},
    {kDefineReturnKey, Control<&T::OnDefineReturnKey>},
    {kSelectWritePage, Control<&T::OnSelectWritePage>},
    {kSetPageCount, Control<&T::OnSetPageCount>},
    {kEnterProtectSubmode, Control<&T::OnEnterProtectSubmode>},
    {kLeaveProtectSubmode, Control<&T::OnLeaveProtectSubmode>},
    {kDefineField, Control<&T::OnDefineField>},
    {kDefineFieldWithProperties, Control<&T::OnDefineFieldWithProperties>},
    {kStartExtendedField, Control<&T::OnStartExtendedField>},
    {kResetModified, Control<&T::OnResetModified>},
    {kLoadCharacterClasses, Control<&T::OnLoadCharacterClasses>},
    {kReadWritePage, Control<&T::OnReadWritePage>},
    {kReadRegion, Control<&T::OnReadRegion>},
    {kReadRegionNumbers, Control<&T::OnReadRegionNumbers>},
    {kReadPage, Control<&T::OnReadPage>},
    {kReadRegionFields, Control<&T::OnReadRegionFields>},
    {kReadRegionFieldsNumbers, Control<&T::OnReadRegionFieldsNumbers>},
    {kEraseToEnd, Control<&T::OnEraseToEnd>},
    {kEraseToLineEnd, Control<&T::OnEraseToLineEnd>},
    {kClearPage, Control<&T::OnClearPage>},
    {kEraseRegion, Control<&T::OnEraseRegion>},
    {kEraseRegionNumbers, Control<&T::OnEraseRegionNumbers>},
    {kInsertLine, Control<&T::OnInsertLine>},
    {kDeleteLine, Control<&T::OnDeleteLine>},
    {kInsertSpace, Control<&T::OnInsertSpace>},
    {kDeleteCharacter, Control<&T::OnDeleteCharacter>},
    {kIgnoredEscN, IgnoreSequence},
    {kReinitialise, Control<&T::OnReinitialise>},
    {kExtendedFieldCharacter, Control<&T::OnExtendedFieldCharacter>},
};
// kExtendedFieldCharacter has to remain the highest number. Adding a number without its entry, or
// an entry without its number, stops the build here.
static_assert(std::size(kDispatch) == kExtendedFieldCharacter + 1);
// Run by the compiler, this checks that each entry sits at the index equal to its number. Two
// swapped entries would otherwise compile and call each other's functions; together with the size
// check it also rules out gaps and duplicates.
static_assert([] {
  for (size_t i = 0; i < std::size(kDispatch); ++i)
    if (kDispatch[i].handler != i) return false;
  return true;
}(), "entry n calls control function n");

}  // namespace

// Both functions return views of constant arrays that last as long as the program, so callers may
// keep the spans and have nothing to free.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

// Gives the patterns of one table, and an empty span for a number outside the list instead of
// reading past it: 2 yields the single field definition pattern, -1 and 3 yield nothing.
std::span<const SequencePattern> Patterns(int32_t table) {
  // The size is cast to a signed type so that both comparisons are made on signed values.
  return table >= 0 && table < static_cast<int32_t>(std::size(kTables)) ? kTables[table].patterns
                                                                         : std::span<const SequencePattern>{};
}

}  // namespace ql::tandem
