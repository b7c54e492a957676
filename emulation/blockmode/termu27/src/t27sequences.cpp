// The T27's host tables as readable patterns, and the dispatch table. The
// host's text runs through state 0; the line protocol's state 1 takes what
// follows a received block; states 2 to 5 take every byte of a load. The
// sequences the terminal ignores are bound to IgnoreSequence: they are
// consumed and nothing happens.
#include "termu27/t27sequences.h"

#include <iterator>

#include "termu27/t27emex.h"

namespace ql::t27 {
namespace {

constexpr SequencePattern kHostPatterns[] = {
    {"EOT", kEndOfTransmission},
    {"BEL", kBell},
    {"BS Pc", kBackspace},
    {"HT", kHorizontalTab},
    {"LF", kLineFeed},
    {"VT", kVerticalTab},
    {"FF", kFormFeed},
    {"CR", kCarriageReturn},
    {"SO", kShiftOutIn},
    {"SI", kShiftOutIn},
    {"DC1", kDeviceControl1},
    {"DC2", kDeviceControl2},
    {"DC3", kBufferUp},
    {"DC4", kDeviceControl4},
    {"ETB", kEndOfBlockControls},
    {"CAN", kEndOfBlockControls},
    {"EM", kEndOfBlockControls},
    {"SUB", kEndOfBlockControls},
    {"FS", kFieldDelimiter},
    {"GS", kFieldDelimiter},
    {"RS", kFieldDelimiter},
    {"US", kFieldDelimiter},
    {"0xFE RS US", kEndOfRecord},
    // The host character filter passes ETX, the end of a message, on.
    {"ETX", kEndOfRecord},
    {"ESC 0x29 1", kSendIdentity},
    {"ESC FF", kClearPageKeepingForms},
    {"ESC SO", kAlternateCharacterSet},
    {"ESC SI", kAlternateCharacterSet},
    {"ESC SP {CDEF}", kIgnoredEscSpace},
    {"ESC SP V", kEscSpaceV},
    {"ESC @", kInsertSpace},
    {"ESC !", kInsertSpace},
    {"ESC 0x7C P", kDeleteToPageEnd},
    {"ESC <", kEscLessGreater},
    {"ESC >", kEscLessGreater},
    {"ESC 0x22 Pc Pc", kBufferAddress},
    {"ESC ^ Pc Pc", kEscCaret},
    {"ESC #", kEscHash},
    {"ESC $ Pc", kEscDollar},
    {"ESC &", kEscAmpersand},
    {"ESC '", kIgnoredEscApostrophe},
    {"ESC 0x28", kTransmitMark},
    {"ESC .", kEscFullStop},
    {"ESC 3", kEscThreeFour},
    {"ESC 4", kEscThreeFour},
    {"ESC 6", kHandler33Mark},
    {"ESC =", kEscEquals},
    {"ESC ?", kEscQuestion},
    {"ESC E", kEscE},
    {"ESC F", kEscF},
    {"ESC - ESC SO Pc ESC SI", kEscMinusShifted},
    {"ESC - Pc", kEscMinus},
    {"ESC ]", kPrint},
    {"ESC ;", kPrintWithFormFeed},
    {"ESC :", kEscColon},
    {"ESC C", kEscC},
    {"ESC D", kMobileHome},
    {"ESC J", kEscJK},
    {"ESC K", kEscJK},
    {"ESC L", kEscLM},
    {"ESC M", kEscLM},
    {"ESC N", kIgnoredEscNO},
    {"ESC O", kIgnoredEscNO},
    {"ESC R A", kEscRA},
    {"ESC R B Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc", kEscRB},
    {"ESC R C", kEscRC},
    {"ESC R D", kEscRD},
    {"ESC R H", kEscRH},
    {"ESC R K", kEscRK},
    {"ESC R L", kEscRL},
    {"ESC R P", kIgnoredEscRP},
    {"ESC R S", kEscRS},
    {"ESC R T Pc Pc Pc Pc Pc Pc", kEscRT},
    {"ESC S", kEscST},
    {"ESC T", kEscST},
    {"ESC W", kEscWX},
    {"ESC X", kEscWX},
    {"ESC Y", kEscYZ},
    {"ESC Z", kEscYZ},
    {"ESC _ Pc", kEscUnderscore},
};

constexpr SequencePattern kLinePatterns[] = {
    {"ESC R S", kLineStatusLoad},
    {"ESC 0x29 1", kSendIdentity},
    {"ESC [ Pn a", kLineEscBracket},
    {"Pc", kLineOther},
};

constexpr SequencePattern kStatusLoadPatterns[] = {{"Pc", kStatusLoadByte}};
constexpr SequencePattern kFunctionKeyLoadPatterns[] = {{"Pc", kFunctionKeyLoadByte}};
constexpr SequencePattern kFunctionKeyLoad2Patterns[] = {{"Pc", kFunctionKeyLoad2Byte}};
constexpr SequencePattern kDataLoadPatterns[] = {{"Pc", kDataLoadByte}};

// Codes 32 to 126 are text in every state; a state that takes every byte
// makes them sequence characters when it is entered.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

constexpr SequenceTableSource kTables[] = {
    {kHostPatterns, kPrintable},
    {kLinePatterns, kPrintable},
    {kStatusLoadPatterns, kPrintable},
    {kFunctionKeyLoadPatterns, kPrintable},
    {kFunctionKeyLoad2Patterns, kPrintable},
    {kDataLoadPatterns, kPrintable},
};
static_assert(std::size(kTables) == kStateCount);

using T = T27EmEx;

// The handlers of the sequences that begin with ESC take the filter's steps
// for the ESC first: over telnet the T27's pass table lets ESC by.
template <auto Member>
constexpr ControlFunction Escape = SettledControl<&T::NotePassedEscape, Member>;
constexpr ControlFunction IgnoredEscape = Control<&T::NotePassedEscape>;

constexpr DispatchEntry kDispatch[] = {
    {kSendIdentity, Escape<&T::OnSendIdentity>},
    {kEndOfRecord, Control<&T::OnEndOfRecord>},
    {kEndOfTransmission, Control<&T::OnEndOfTransmission>},
    {kBell, Control<&T::OnBell>},
    {kBackspace, Control<&T::OnBackspace>},
    {kHorizontalTab, Control<&T::OnHorizontalTab>},
    {kLineFeed, Control<&T::OnLineFeed>},
    {kVerticalTab, Control<&T::OnVerticalTab>},
    {kFormFeed, Control<&T::OnFormFeed>},
    {kClearPageKeepingForms, Escape<&T::OnClearPageKeepingForms>},
    {kCarriageReturn, Control<&T::OnCarriageReturn>},
    {kShiftOutIn, Control<&T::OnShiftOutIn>},
    {kDeviceControl1, Control<&T::OnDeviceControl1>},
    {kDeviceControl2, Control<&T::OnDeviceControl2>},
    {kBufferUp, Control<&T::OnBufferUp>},
    {kDeviceControl4, Control<&T::OnDeviceControl4>},
    {kEndOfBlockControls, Control<&T::OnAttributeControl>},
    {kFieldDelimiter, Control<&T::OnFieldDelimiter>},
    {kAlternateCharacterSet, Escape<&T::OnAlternateCharacterSet>},
    {kIgnoredEscSpace, IgnoredEscape},
    {kEscSpaceV, Escape<&T::OnIdentification>},
    {kInsertSpace, Escape<&T::OnInsertSpace>},
    {kDeleteToPageEnd, Escape<&T::OnDeleteToPageEnd>},
    {kEscLessGreater, Escape<&T::OnSwapRow>},
    {kBufferAddress, Escape<&T::OnBufferAddress>},
    {kEscCaret, Escape<&T::OnBufferAddressFromOne>},
    {kEscHash, Escape<&T::OnClearTabs>},
    {kEscDollar, Escape<&T::OnSelectHostPage>},
    {kEscAmpersand, Escape<&T::OnCursorToHostPage>},
    {kIgnoredEscApostrophe, IgnoredEscape},
    {kTransmitMark, Escape<&T::OnTransmitMark>},
    {kEscFullStop, Escape<&T::OnToggleTab>},
    {kEscThreeFour, Escape<&T::OnEscAttribute>},
    {kHandler33Mark, Escape<&T::OnHandler33Mark>},
    {kEscEquals, Escape<&T::OnUnlockKeyboard>},
    {kEscQuestion, Escape<&T::OnBell>},
    {kEscE, Escape<&T::OnSearchMode>},
    {kEscF, Escape<&T::OnSearchMode>},
    {kEscMinus, Escape<&T::OnSearchCharacter>},
    {kEscMinusShifted, Escape<&T::OnShiftedSearchCharacter>},
    {kPrint, Escape<&T::OnPrint>},
    {kPrintWithFormFeed, Escape<&T::OnPrintWithFormFeed>},
    {kEscColon, Escape<&T::OnPrintPage>},
    {kEscC, Escape<&T::OnBufferRight>},
    {kMobileHome, Escape<&T::OnMobileHome>},
    {kEscJK, Escape<&T::OnErase>},
    {kEscLM, Escape<&T::OnInsertDeleteLine>},
    {kIgnoredEscNO, IgnoredEscape},
    {kEscRA, Escape<&T::OnHexDataLoad>},
    {kEscRB, Escape<&T::OnClearAndTransmit>},
    {kEscRC, Escape<&T::OnResetAndTransmit>},
    {kEscRD, Escape<&T::OnFunctionKeyLoad>},
    {kEscRH, Escape<&T::OnPlainDataLoad>},
    {kEscRK, Escape<&T::OnFunctionKeyLoadSecondForm>},
    {kEscRL, Escape<&T::OnTenBlanks>},
    {kIgnoredEscRP, IgnoredEscape},
    {kEscRS, Escape<&T::OnStatusLineLoad>},
    {kEscRT, Escape<&T::OnEmptyTransmission>},
    {kEscST, Escape<&T::OnScroll>},
    {kEscWX, Escape<&T::OnFormsMode>},
    {kEscYZ, Escape<&T::OnLowercaseLockout>},
    {kEscUnderscore, Escape<&T::OnFillPage>},
    {kLineStatusLoad, Control<&T::OnStatusLineLoad>},
    {kLineEscBracket, Control<&T::OnPrinterBlanks>},
    {kLineOther, Control<&T::OnPrinterByte>},
    {kStatusLoadByte, Control<&T::OnStatusLineByte>},
    {kFunctionKeyLoadByte, Control<&T::OnLoadByte>},
    {kFunctionKeyLoad2Byte, Control<&T::OnLoadByte>},
    {kDataLoadByte, Control<&T::OnLoadByte>},
};
static_assert(std::size(kDispatch) == kLast + 1);
static_assert([] {
  for (size_t i = 0; i < std::size(kDispatch); ++i)
    if (kDispatch[i].handler != i) return false;
  return true;
}(), "entry n calls control function n");

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::t27
