// The eight sequence tables as readable patterns, the printable characters
// each starts with, and the dispatch table. Character parameters (Pc) give
// their code, numbers (Pn) their value, 0 when the host left the digits
// out.
#include "stratus/stratussequences.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "emulbase/sequencecollector.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// Mode 0, normal host data. Within a list literal characters come before
// parameters, which the builder keeps: ESC e & is not ESC e c, ESC = 1 1 h
// is not ESC = Pn h, ESC = r ~ c is the wide form.
constexpr SequencePattern kNormalPatterns[] = {
    {"ESC [ ? Pn h", kGraphicsWindowOn},
    {"ENQ", kSendAnswerback},
    {"ESC f", kLoadUserLineFromHost},
    {"ESC g", kShowUserLine},
    {"ESC h", kShowStatusLine},
    {"ESC _ 0 Pc", kLoadStatusLine0},
    {"ESC _ 1 Pc", kLoadStatusLine1},
    {"ESC _ 2 Pc", kLoadStatusLine2},
    {"ESC _ 9 Pc", kLoadKeyLabel},
    {"ESC ESC", kWriteEscapeCharacter},
    {"ESC u", kMonitorExitOutsideMonitor},
    {"ESC X", kMonitorExitOutsideMonitor},
    {"ESC U", kMonitorModeOn},
    {"ESC D H", kSetHalfDuplex},
    {"ESC a", kTransparentPrintEndOutside},
    {"ESC 0x60", kTransparentPrintOn},
    {"ESC @", kCopyPrintOn},
    {"ESC A", kPrintOff},
    {"ESC P", kPrintPage},
    {"ESC L", kPrintPageAlternate},
    {"ESC D F", kSetFullDuplex},
    {"ESC &", kProtectModeOn},
    {"ESC '", kProtectModeOff},
    {"ESC )", kWriteProtectOn},
    {"ESC (", kWriteProtectOff},
    {"ESC ! 1", kProtectCursorRow},
    {"ESC ! 2", kUnprotectAllRows},
    {"ESC k", kLocalEditOn},
    {"ESC l", kDuplexEditOn},
    {"ESC c", kLocalModeOn},
    {"ESC B", kBlockModeOn},
    {"ESC C", kConversationModeOn},
    {"ESC $", kGraphicsModeOn},
    {"ESC %", kGraphicsModeOff},
    {"ESC 1", kSetTabStop},
    {"ESC 2", kClearTabStop},
    {"ESC 3", kClearAllTabStops},
    {"HT", kTab},
    {"ESC i", kFieldTab},
    {"ESC I", kBackTab},
    {"ESC q", kInsertModeOn},
    {"ESC r", kInsertModeOff},
    {"ESC N", kPageModeOn},
    {"ESC O", kPageModeOff},
    {"ESC e Pc", kSetInsertCharacter},
    {"ESC e {&'}", kInsertCharacterNoEffect},
    {"ESC Q", kInsertCharacter},
    {"ESC W", kDeleteCharacter},
    {"ESC E", kInsertLine},
    {"ESC R", kDeleteLine},
    {"VT", kCursorUp},
    {"SYN", kCursorDown},
    {"BS", kCursorLeft},
    {"RS", kCursorHome},
    {"ESC [ H", kCursorHome},
    {"FF", kCursorRight},
    {"CR", kCarriageReturn},
    {"LF", kLineFeed},
    {"ESC j", kReverseLineFeed},
    {"US", kNewLine},
    {"ESC . Pc", kSetCursorStyle},
    {"ESC [ Pn ; Pn {fH}", kCursorPositionDecimal},
    {"ESC = Pc ~ Pc", kCursorAddressWide},
    {"ESC = Pc Pc", kCursorAddress},
    {"ESC - Pc Pc ~ Pc", kPageCursorAddressWide},
    {"ESC - Pc Pc Pc", kPageCursorAddress},
    {"ESC ?", kReportCursor},
    {"ESC /", kReportPageCursor},
    {"ESC [ ? Pn n", kReportPageCursor},
    {"0x87", kBell},
    {"BEL", kBell},
    {"ESC G Pc", kSetAttribute},
    {"ESC d", kKernelMessage67Off},
    {"ESC b", kKernelMessage67On},
    {"ESC o", kKernelMessage66On},
    {"ESC n", kKernelMessage66Off},
    {"ESC V", kStatusRefresh},
    {"ESC #", kKeyboardLock},
    {"ESC 0x22", kKeyboardUnlock},
    {"ESC | Pc", kProgramFunctionKey},
    {"SUB", kClearUnprotected},
    {"ESC ;", kClearUnprotected},
    {"ESC :", kClearUnprotected},
    {"ESC ,", kClearToProtected},
    {"ESC *", kClearAll},
    {"ESC +", kClearAllOrUnprotected},
    {"ESC T", kEraseLineToInsertChar},
    {"ESC t", kEraseLineToSpace},
    {"ESC Y", kErasePageToInsertChar},
    {"ESC y", kErasePageToSpace},
    {"ESC 0 {12} {S7654s}", kDefineKeyString},
    {"ESC 0 Pc Pc Pc Pc", kDefineKeyString},
    {"ESC ] Pc", kLoadKeyStrings},
    {"ESC x Pc Pc Pc", kSetTransmitDelimiter},
    {"ESC 4", kSendLineUnprotected},
    {"ESC 5", kSendPageUnprotected},
    {"ESC 6", kSendLineAll},
    {"ESC 7", kSendPageAll},
    {"ESC S", kSendMessageUnprotected},
    {"ESC s", kSendMessageAll},
    {"ESC M", kSendTerminalId},
    {"ESC Z 1", kSendStatusLine},
    {"ESC Z 0", kSendUserLine},
    {"ESC \\ Pc", kSetPageSize},
    {"ESC H Pc Pc", kDrawBox},
    {"ESC H ~ Pc Pc", kDrawWideBox},
    {"ESC {KJ}", kNextPreviousPage},
    {"ESC v", kAutoPageOn},
    {"ESC w", kAutoPageOff},
    {"NAK Pc", kWriteMultinational},
    {"ESC [ Pn ; Pn v", kSetOption},
    {"ESC ^ Pc", kLoadAnswerback},
    {"ESC [ Pn @", kInsertCharacters},
    {"ESC [ Pn L", kInsertLines},
    {"ESC [ Pn P", kDeleteCharacters},
    {"ESC [ Pn M", kDeleteLines},
    {"ESC F {01}", kSetHideMarkers},
    {"ESC ~ !", kSetEnhancementMode},
    {"ESC ~ SP", kSetEnhancementMode},
    {"ESC [ Pn A", kCursorUpN},
    {"ESC [ Pn C", kCursorRightN},
    {"ESC [ Pn D", kCursorLeftN},
    {"ESC [ Pn K", kEraseInLine},
    {"ESC [ Pn J", kEraseInPage},
    {"ESC [ r", kSetScrollRegion},
    {"ESC [ Pn ; Pn r", kSetScrollRegion},
    {"ESC [ Pn ; Pn }", kSelectPageByNumber},
    {"ESC [ Pn B", kCursorDownN},
    {"ESC ~ {0-3}", kResetCommand},
    {"ESC [ = Pn {hl}", kSetModeSwitch},
    {"DC4", kNotImplemented},
    {"DC2", kNotImplemented},
    {"SI", kNotImplemented},
    {"SO", kNotImplemented},
    {"ESC {<>98}", kNotImplemented},
    {"ESC z Pc", kNotImplemented},
    {"ESC } Pc Pc Pc Pc", kNotImplemented},
    {"ESC { Pc Pc Pc Pc", kNotImplemented},
    {"ESC [ = 1 {1-4} {hlk}", kNotImplemented},
    {"ESC [ Pn ; Pn i", kNotImplemented},
};

// Mode 1: every character, ESC included, is the monitor's.
constexpr SequencePattern kMonitorPatterns[] = {
    {"Pc", kMonitorModeCharacter},
};

// Mode 2: a line load of the STRAT103 build.
constexpr SequencePattern kLineLoadPatterns[] = {
    {"ESC G Pc", kUserLineAttribute},
    {"HT Pc", kUserLineColumn},
    {"CR", kEndLineLoad},
};

// Mode 3: everything but ESC is printer data.
constexpr SequencePattern kTransparentPrintPatterns[] = {
    {"ESC a", kTransparentPrintOff},
    {"ESC ( s Pn H", kPrinterSequenceIgnored},
};

// Mode 4: only the CR that ends a load is recognised. Its index differs from the one CR has in
// mode 2, yet both rows of kDispatch lead to EndLineLoad, so a change in that function affects
// both modes.
constexpr SequencePattern kLineLoadEndPatterns[] = {
    {"CR", kEndLineLoadMode4},
};

// Mode 5: CR goes to EndMonitorLine here, not to the CarriageReturn that the same character
// reaches in mode 0.
constexpr SequencePattern kCountedTextPatterns[] = {
    {"CR", kEndMonitorLine},
};

// Mode 6: the h form of this sequence in mode 0 leads to GraphicsWindowOn; here only the l form is
// known. Other sequences of mode 0, even a cursor address, have no pattern while this mode is in
// force.
constexpr SequencePattern kGraphicsWindowPatterns[] = {
    {"ESC [ ? Pn l", kGraphicsWindowOff},
};

// Mode 7 has the same three patterns as mode 2 but its own indices, so that attribute, column and
// end of line go to the label functions. A pattern added to one list does not appear in the other.
constexpr SequencePattern kLabelLoadPatterns[] = {
    {"ESC G Pc", kLabelAttribute},
    {"HT Pc", kLabelColumn},
    {"CR", kEndLabelLoad},
};

// Every mode starts with 32 to 126; Start widens modes 0 and 3 and empties
// mode 1.
constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

// The position in this array is the parser mode, so the rows must stay in the order of modes 0 to
// 7. kPrintable is only the starting state of each mode: Start changes the ranges of modes 0, 1
// and 3 in the session afterwards, so a change here has to be weighed against those calls.
constexpr SequenceTableSource kTables[] = {
    {kNormalPatterns, kPrintable},         {kMonitorPatterns, kPrintable},
    {kLineLoadPatterns, kPrintable},       {kTransparentPrintPatterns, kPrintable},
    {kLineLoadEndPatterns, kPrintable},    {kCountedTextPatterns, kPrintable},
    {kGraphicsWindowPatterns, kPrintable}, {kLabelLoadPatterns, kPrintable},
};
// This catches a missing or extra mode but not two rows that changed places: such a swap still
// compiles and gives a mode the other's sequences.
static_assert(std::size(kTables) == kParserModeCount);

// Indexed by parser mode like kTables and read by SequenceModeOf. SetupScreen sets
// kSequenceModeDrop, the value of mode 0, directly, so a change to the first entry needs the same
// change there.
constexpr int32_t kSequenceModes[] = {
    kSequenceModeDrop,          kSequenceModeShowSequence, kSequenceModeShowSequence, kSequenceModeShowSequence,
    kSequenceModeShowSequence,  kSequenceModeShowSequence, kSequenceModeShowCharacter, kSequenceModeShowSequence,
};
static_assert(std::size(kSequenceModes) == kParserModeCount);

using T = TviStratusEx;

// A control function of the terminal, which does nothing when it could
// not start, with the last marker's extent on the display first.
template <auto Member>
void CallWhenReady(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  // The cast is unchecked: these functions may only be called for an emulation that is a
  // TviStratusEx, since any other type would make the calls below undefined.
  auto& terminal = static_cast<TviStratusEx&>(emulation);
  if (!terminal.Ready()) return;
  terminal.TakingHostData();
  // The flush comes before the member runs because the member may write, erase or move cells.
  // Flushed afterwards, the attribute of the waiting marker could land on text other than the text
  // it was set for.
  terminal.FlushMarkerExtent();
  Control<Member>(emulation, parameters);
}
template <auto Member>
constexpr ControlFunction WhenReady = &CallWhenReady<Member>;

// The functions that set markers or only move the cursor (scrolls and page
// changes put the extent on the display themselves): the extent of a
// marker waits for the next marker, which may cut it short.
template <auto Member>
void CallKeepingExtent(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  // Leaving out FlushMarkerExtent is the only difference from CallWhenReady. A member used here
  // has to flush by itself before it moves cells, as ScrollRows does in its first statement;
  // otherwise the waiting extent would be drawn over rows that have moved.
  auto& terminal = static_cast<TviStratusEx&>(emulation);
  if (!terminal.Ready()) return;
  terminal.TakingHostData();
  Control<Member>(emulation, parameters);
}
// For ESC G, a cursor address and another ESC G, the functions called all use this wrapper, so the
// first marker's extent is still waiting when the second marker arrives. With WhenReady on the
// cursor address it would already be on the display.
template <auto Member>
constexpr ControlFunction KeepingExtent = &CallKeepingExtent<Member>;

// A row's position is the index that the patterns name, so a new function needs its index
// constant, a pattern and a row at the matching place. Several patterns may share a row: SUB, ESC
// ; and ESC : all give kClearUnprotected. Rows with IgnoreSequence bypass both wrappers, so
// neither Ready nor TakingHostData is called by a wrapper for them; they keep the index filled.
constexpr DispatchEntry kDispatch[] = {
    {kGraphicsWindowOn, WhenReady<&T::GraphicsWindowOn>},
    {kSendAnswerback, WhenReady<&T::SendAnswerback>},
    {kLoadUserLineFromHost, WhenReady<&T::LoadUserLineFromHost>},
    {kShowUserLine, WhenReady<&T::ShowUserLine>},
    {kShowStatusLine, WhenReady<&T::ShowStatusLine>},
    {kLoadStatusLine0, WhenReady<&T::LoadStatusLine0>},
    {kLoadStatusLine1, WhenReady<&T::LoadStatusLine1>},
    {kLoadStatusLine2, WhenReady<&T::LoadStatusLine2>},
    {kLoadKeyLabel, WhenReady<&T::LoadKeyLabel>},
    {kWriteEscapeCharacter, WhenReady<&T::WriteEscapeCharacter>},
    {kMonitorExitOutsideMonitor, IgnoreSequence},
    {kMonitorModeOn, WhenReady<&T::MonitorModeOn>},
    {kSetHalfDuplex, WhenReady<&T::SetHalfDuplex>},
    {kTransparentPrintEndOutside, IgnoreSequence},
    {kTransparentPrintOn, WhenReady<&T::TransparentPrintOn>},
    {kCopyPrintOn, WhenReady<&T::CopyPrintOn>},
    {kPrintOff, WhenReady<&T::PrintOff>},
    {kPrintPage, WhenReady<&T::PrintPage>},
    {kPrintPageAlternate, WhenReady<&T::PrintPageAlternate>},
    {kSetFullDuplex, WhenReady<&T::SetFullDuplex>},
    {kProtectModeOn, WhenReady<&T::ProtectModeOn>},
    {kProtectModeOff, WhenReady<&T::ProtectModeOff>},
    {kWriteProtectOn, WhenReady<&T::WriteProtectOn>},
    {kWriteProtectOff, WhenReady<&T::WriteProtectOff>},
    {kProtectCursorRow, WhenReady<&T::ProtectCursorRow>},
    {kUnprotectAllRows, WhenReady<&T::UnprotectAllRows>},
    {kLocalEditOn, WhenReady<&T::LocalEditOn>},
    {kDuplexEditOn, WhenReady<&T::DuplexEditOn>},
    {kLocalModeOn, WhenReady<&T::LocalModeOn>},
    {kBlockModeOn, WhenReady<&T::BlockModeOn>},
    {kConversationModeOn, WhenReady<&T::ConversationModeOn>},
    {kGraphicsModeOn, WhenReady<&T::GraphicsModeOn>},
    {kGraphicsModeOff, WhenReady<&T::GraphicsModeOff>},
    {kSetTabStop, WhenReady<&T::SetTabStop>},
    {kClearTabStop, WhenReady<&T::ClearTabStop>},
    {kClearAllTabStops, WhenReady<&T::ClearAllTabStops>},
    {kTab, WhenReady<&T::Tab>},
    {kFieldTab, WhenReady<&T::FieldTab>},
    {kBackTab, WhenReady<&T::BackTab>},
    {kInsertModeOn, WhenReady<&T::InsertModeOn>},
    {kInsertModeOff, WhenReady<&T::InsertModeOff>},
    {kPageModeOn, WhenReady<&T::PageModeOn>},
    {kPageModeOff, WhenReady<&T::PageModeOff>},
    {kSetInsertCharacter, WhenReady<&T::SetInsertCharacter>},
    {kInsertCharacterNoEffect, IgnoreSequence},
    {kInsertCharacter, WhenReady<&T::InsertCharacter>},
    {kDeleteCharacter, WhenReady<&T::DeleteCharacter>},
    {kInsertLine, WhenReady<&T::InsertLine>},
    {kDeleteLine, WhenReady<&T::DeleteLine>},
    {kCursorUp, WhenReady<&T::CursorUp>},
    {kCursorDown, WhenReady<&T::CursorDown>},
    {kCursorLeft, WhenReady<&T::CursorLeft>},
    {kCursorHome, KeepingExtent<&T::CursorHome>},
    {kCursorRight, WhenReady<&T::CursorRight>},
    {kCarriageReturn, KeepingExtent<&T::CarriageReturn>},
    {kLineFeed, KeepingExtent<&T::LineFeed>},
    {kReverseLineFeed, WhenReady<&T::ReverseLineFeed>},
    {kNewLine, KeepingExtent<&T::NewLine>},
    {kSetCursorStyle, WhenReady<&T::SetCursorStyle>},
    {kCursorPositionDecimal, KeepingExtent<&T::CursorPositionDecimal>},
    {kCursorAddressWide, KeepingExtent<&T::CursorAddressWide>},
    {kCursorAddress, KeepingExtent<&T::CursorAddress>},
    {kPageCursorAddressWide, WhenReady<&T::PageCursorAddressWide>},
    {kPageCursorAddress, WhenReady<&T::PageCursorAddress>},
    {kReportCursor, WhenReady<&T::ReportCursor>},
    {kReportPageCursor, WhenReady<&T::ReportPageCursor>},
    {kBell, WhenReady<&T::Bell>},
    {kSetAttribute, KeepingExtent<&T::SetAttribute>},
    {kKernelMessage67Off, WhenReady<&T::KernelMessage67Off>},
    {kKernelMessage67On, WhenReady<&T::KernelMessage67On>},
    {kKernelMessage66On, WhenReady<&T::KernelMessage66On>},
    {kKernelMessage66Off, WhenReady<&T::KernelMessage66Off>},
    {kStatusRefresh, WhenReady<&T::StatusRefresh>},
    {kKeyboardLock, WhenReady<&T::KeyboardLock>},
    {kKeyboardUnlock, WhenReady<&T::KeyboardUnlock>},
    {kProgramFunctionKey, WhenReady<&T::ProgramFunctionKey>},
    {kClearUnprotected, WhenReady<&T::ClearUnprotected>},
    {kClearToProtected, WhenReady<&T::ClearToProtected>},
    {kClearAll, WhenReady<&T::ClearAll>},
    {kClearAllOrUnprotected, WhenReady<&T::ClearAllOrUnprotected>},
    {kEraseLineToInsertChar, WhenReady<&T::EraseLineToInsertChar>},
    {kEraseLineToSpace, WhenReady<&T::EraseLineToSpace>},
    {kErasePageToInsertChar, WhenReady<&T::ErasePageToInsertChar>},
    {kErasePageToSpace, WhenReady<&T::ErasePageToSpace>},
    {kDefineKeyString, WhenReady<&T::DefineKeyString>},
    {kLoadKeyStrings, WhenReady<&T::LoadKeyStrings>},
    {kSetTransmitDelimiter, WhenReady<&T::SetTransmitDelimiter>},
    {kSendLineUnprotected, WhenReady<&T::SendLineUnprotected>},
    {kSendPageUnprotected, WhenReady<&T::SendPageUnprotected>},
    {kSendLineAll, WhenReady<&T::SendLineAll>},
    {kSendPageAll, WhenReady<&T::SendPageAll>},
    {kSendMessageUnprotected, WhenReady<&T::SendMessageUnprotected>},
    {kSendMessageAll, WhenReady<&T::SendMessageAll>},
    {kSendTerminalId, WhenReady<&T::SendTerminalId>},
    {kSendStatusLine, WhenReady<&T::SendStatusLine>},
    {kSendUserLine, WhenReady<&T::SendUserLine>},
    {kSetPageSize, WhenReady<&T::SetPageSize>},
    {kDrawBox, WhenReady<&T::DrawBox>},
    {kDrawWideBox, WhenReady<&T::DrawWideBox>},
    {kNextPreviousPage, WhenReady<&T::NextPreviousPage>},
    {kAutoPageOn, WhenReady<&T::AutoPageOn>},
    {kAutoPageOff, WhenReady<&T::AutoPageOff>},
    {kWriteMultinational, WhenReady<&T::WriteMultinational>},
    {kSetOption, WhenReady<&T::SetOption>},
    {kLoadAnswerback, WhenReady<&T::LoadAnswerback>},
    {kInsertCharacters, WhenReady<&T::InsertCharacters>},
    {kInsertLines, WhenReady<&T::InsertLines>},
    {kDeleteCharacters, WhenReady<&T::DeleteCharacters>},
    {kDeleteLines, WhenReady<&T::DeleteLines>},
    {kSetHideMarkers, WhenReady<&T::SetHideMarkers>},
    {kSetEnhancementMode, WhenReady<&T::SetEnhancementMode>},
    {kCursorUpN, WhenReady<&T::CursorUpN>},
    {kCursorRightN, WhenReady<&T::CursorRightN>},
    {kCursorLeftN, WhenReady<&T::CursorLeftN>},
    {kEraseInLine, WhenReady<&T::EraseInLine>},
    {kEraseInPage, WhenReady<&T::EraseInPage>},
    {kSetScrollRegion, WhenReady<&T::SetScrollRegion>},
    {kSelectPageByNumber, WhenReady<&T::SelectPageByNumber>},
    {kCursorDownN, WhenReady<&T::CursorDownN>},
    {kResetCommand, WhenReady<&T::ResetCommand>},
    {kSetModeSwitch, WhenReady<&T::SetModeSwitch>},
    {kNotImplemented, WhenReady<&T::NotImplemented>},
    {kMonitorModeCharacter, WhenReady<&T::MonitorModeCharacter>},
    {kUserLineAttribute, WhenReady<&T::UserLineAttribute>},
    {kUserLineColumn, WhenReady<&T::UserLineColumn>},
    {kEndLineLoad, WhenReady<&T::EndLineLoad>},
    {kTransparentPrintOff, WhenReady<&T::TransparentPrintOff>},
    {kPrinterSequenceIgnored, IgnoreSequence},
    {kEndLineLoadMode4, WhenReady<&T::EndLineLoad>},
    {kEndMonitorLine, WhenReady<&T::EndMonitorLine>},
    {kGraphicsWindowOff, WhenReady<&T::GraphicsWindowOff>},
    {kLabelAttribute, WhenReady<&T::LabelAttribute>},
    {kLabelColumn, WhenReady<&T::LabelColumn>},
    {kEndLabelLoad, WhenReady<&T::EndLabelLoad>},
};
// kLastDispatchIndex is the highest index, so the count is one more, index 0 included. This finds
// a forgotten row; InIndexOrder finds a misplaced one.
static_assert(std::size(kDispatch) == kLastDispatchIndex + 1);

// Row n of the table is dispatch index n.
constexpr bool InIndexOrder() {
  // Evaluated by the compiler. kGraphicsWindowOn is 0 and kSendAnswerback is 1, so exchanging the
  // first two rows would give handler 1 at i = 0 and the result false. Without the check such a
  // table would compile and run another sequence's function.
  for (size_t i = 0; i < std::size(kDispatch); ++i)
    if (kDispatch[i].handler != i) return false;
  return true;
}
static_assert(InIndexOrder());

}  // namespace

// A mode outside 0 to 7 is no error but gets kSequenceModeDrop, the value of mode 0: 6 gives
// kSequenceModeShowCharacter, while 8 and -1 both give kSequenceModeDrop.
int32_t SequenceModeOf(int32_t parserMode) {
  return parserMode >= 0 && parserMode < kParserModeCount ? kSequenceModes[parserMode] : kSequenceModeDrop;
}

// The span refers to a constant that lives as long as the program, so a caller may keep it. A
// handler index found in these tables has its meaning only in DispatchTable, not in
// ScreenRowsDispatchTable.
std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

// ---- the tables with ESC e selecting the screen's rows ---------------------------

namespace {

template <size_t N>
constexpr std::array<SequencePattern, N> Renumbered(const SequencePattern (&patterns)[N]) {
  std::array<SequencePattern, N> renumbered{};
  // ScreenRowsIndex translates an index of kDispatch into its place in kScreenRowsDispatch. The
  // same function fills that table, which keeps pattern and function paired. The text and the
  // order of the patterns stay as they are.
  for (size_t i = 0; i < N; ++i) renumbered[i] = {patterns[i].pattern, ScreenRowsIndex(patterns[i].handler)};
  return renumbered;
}

// The added patterns are copied unchanged behind the kept ones, so they must already carry indices
// of kScreenRowsDispatch. Passing them through ScreenRowsIndex as well would treat their numbers
// as indices of kDispatch.
template <size_t N, size_t Added>
constexpr std::array<SequencePattern, N + Added> Renumbered(const SequencePattern (&patterns)[N],
                                                           const SequencePattern (&added)[Added]) {
  std::array<SequencePattern, N + Added> renumbered{};
  const std::array<SequencePattern, N> kept = Renumbered(patterns);
  std::copy(kept.begin(), kept.end(), renumbered.begin());
  std::copy(std::begin(added), std::end(added), renumbered.begin() + N);
  return renumbered;
}

// These four characters would otherwise match ESC e Pc and become the insert character. The
// pattern stands after ESC e Pc in the joined list, as ESC e {&'} does, and relies on the rule
// that literals go before parameters. The set has to agree with the codes in SelectScreenRows: a
// character listed only here would be recognised and then change nothing.
constexpr SequencePattern kScreenRowsPatterns[] = {
    {"ESC e {()*+}", kSelectScreenRows},
};

constexpr auto kNormalWithScreenRows = Renumbered(kNormalPatterns, kScreenRowsPatterns);
// Modes 1 to 7 gain no sequence but have to be renumbered all the same. Their handlers are indices
// into the dispatch table too, and a list left with the old numbers could call whatever function
// stands at that place in kScreenRowsDispatch.
constexpr auto kMonitorRenumbered = Renumbered(kMonitorPatterns);
constexpr auto kLineLoadRenumbered = Renumbered(kLineLoadPatterns);
constexpr auto kTransparentPrintRenumbered = Renumbered(kTransparentPrintPatterns);
constexpr auto kLineLoadEndRenumbered = Renumbered(kLineLoadEndPatterns);
constexpr auto kCountedTextRenumbered = Renumbered(kCountedTextPatterns);
constexpr auto kGraphicsWindowRenumbered = Renumbered(kGraphicsWindowPatterns);
constexpr auto kLabelLoadRenumbered = Renumbered(kLabelLoadPatterns);

// Same mode order and same printable characters as kTables, so a mode added there needs its
// renumbered list at the same position here.
constexpr SequenceTableSource kScreenRowsTables[] = {
    {kNormalWithScreenRows, kPrintable},       {kMonitorRenumbered, kPrintable},
    {kLineLoadRenumbered, kPrintable},         {kTransparentPrintRenumbered, kPrintable},
    {kLineLoadEndRenumbered, kPrintable},      {kCountedTextRenumbered, kPrintable},
    {kGraphicsWindowRenumbered, kPrintable},   {kLabelLoadRenumbered, kPrintable},
};
static_assert(std::size(kScreenRowsTables) == kParserModeCount);

// The lambda runs at compile time. The table is filled by index and not in row order, so it needs
// no check like InIndexOrder: each entry is written at the place its own handler names. An index
// beyond the end would not be a constant expression and would stop the build.
constexpr auto kScreenRowsDispatch = [] {
  // The one extra element is for kSelectScreenRows. The elements start out empty, and all of them
  // get filled only as long as ScreenRowsIndex gives different handlers different indices and
  // leaves kSelectScreenRows free; two handlers on one index would leave an empty entry elsewhere.
  std::array<DispatchEntry, std::size(kDispatch) + 1> dispatch{};
  for (const DispatchEntry& entry : kDispatch)
    dispatch[ScreenRowsIndex(entry.handler)] = {ScreenRowsIndex(entry.handler), entry.function};
  // Added separately because kDispatch has no row for it. It goes through WhenReady, so a waiting
  // marker extent is flushed before SelectScreenRows sets up the screen and clears the markers.
  dispatch[kSelectScreenRows] = {kSelectScreenRows, WhenReady<&T::SelectScreenRows>};
  return dispatch;
}();

}  // namespace

// To be used together with ScreenRowsDispatchTable. Pairing these tables with DispatchTable would
// compile, but the indices would no longer belong to the same functions.
std::span<const SequenceTableSource> ScreenRowsSequenceTables() { return kScreenRowsTables; }
std::span<const DispatchEntry> ScreenRowsDispatchTable() { return kScreenRowsDispatch; }

}  // namespace ql::stratus
