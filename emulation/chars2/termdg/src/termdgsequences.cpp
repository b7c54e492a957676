// The three sequence tables as readable patterns, and the dispatch table.
// Parameters are single characters (Pc, whose value is the character's
// code; the collector runs in sequence mode 2, so any code at all) unless
// a number is read (Pn, Pm< with its "<" markers). Characters the pattern
// syntax reads otherwise (", *, |, `) are written by their codes.
#include "termdg/dgsequences.h"

#include "termdg/dgemex.h"

namespace ql::termdg {
namespace {

constexpr SequencePattern kDgPatterns[] = {
    {"DC1", kIgnored},
    {"SOH", kIgnored},
    {"DLE Pc Pc", kCursorAddress},
    {"BS", kCursorHome},
    {"DC4", kUnderlineOn},
    {"NAK", kUnderlineOff},
    {"DC2", kRollEnable},
    {"DC3", kRollDisable},
    {"SYN", kReverseOn},
    {"STX", kReverseOff},
    {"ENQ", kReadCursorAddress},
    {"LF", kNewLine},
    {"FF", kEraseScreen},
    {"VT", kEraseLine},
    {"FS", kDimOn},
    {"GS", kDimOff},
    {"ETB", kCursorUp},
    {"CAN", kCursorRight},
    {"EM", kCursorLeft},
    {"SUB", kCursorDown},
    {"CR", kCarriageReturn},
    {"SO", kBlinkOn},
    {"SI", kBlinkOff},
    {"ETX", kBlinkEnable},
    {"EOT", kBlinkDisable},
    {"BEL", kBell},
    {"RS N", kShiftOut},
    {"RS O", kShiftIn},
    {"RS A Pc", kForeground},
    {"RS B Pc", kBackground},
    {"RS I", kScrollDown},
    {"RS H", kScrollUp},
    {"RS D", kReverseOn},
    {"RS E", kReverseOff},
    {"RS C", kReadModelId},
    {"RS L Pc", kGraphicsOf460},
    {"RS J", kInsertCharacter},
    {"RS K", kDeleteCharacter},
    {"RS F T Pc", kIgnored},
    {"RS F f Pc", kIgnored},
    {"RS F e Pc Pc", kIgnored},
    {"RS F <", kIgnored},
    {"RS F 9", kIgnored},
    {"RS F =", kIgnored},
    {"RS F :", kIgnored},
    {"RS F 8", kIgnored},
    {"RS F J", kNarrow},
    {"RS F K", kWide},
    {"RS F 0x60", kStartPrinting},
    {"RS F ? 6", kIgnored},
    {"RS F ? 3", kStartPrinting},
    {"RS F ? 5", kIgnored},
    // A host waits for the ACK of the end of printing even when the
    // printer refused the start.
    {"RS F ? 2", kStopPrinting},
    {"RS F a", kStopPrinting},
    {"RS F P Pc Pc Pc Pc", kCursorPosition},
    {"RS F _ Pc Pc Pc Pc", kShowColumns},
    {"RS F B Pc", kWindowDefinitions},
    {"RS F g Pc", kIgnored},
    {"RS F X Pc", kMargins},
    {"RS F c Pc Pc Pc Pc", kAttributeTable},
    {"RS F Q Pc", kCursorType},
    {"RS F Y Pc Pc Pc Pc Pc Pc", kTemporaryMargins},
    // One digit: a number would wait for the byte after it, which the
    // character filter would take under the old data width.
    {"RS F U Pc", kDataBits},
    {"RS F S Pc Pc", kSelectSet},
    {"RS F @", kEnterAnsiMode},
    {"RS F D Pc Pc", kWindowLeft},
    {"RS F C Pc Pc", kWindowRight},
    {"RS F G", kCursorToTopRow},
    {"RS F Z", kRestoreMargins},
    {"RS F A", kReset},
    {"RS F d", kReadSaveDetails},
    {"RS F b", kReadCursorPosition},
    {"RS F O", kReadWindowPosition},
    {"RS F i", kPopState},
    {"RS F h", kPushState},
    {"RS F M", kProtectOff},
    {"RS F L", kProtectOn},
    {"RS F W", kProtectDisable},
    {"RS F V", kProtectEnable},
    {"RS F [", kInsertLineInMargins},
    {"RS F H", kInsertLine},
    {"RS F ^", kHorizontalScrollOn},
    {"RS F ]", kHorizontalScrollOff},
    {"RS F > Pc", kFillScreen},
    {"RS F F", kEraseUnprotected},
    {"RS F E", kClearAndHome},
    {"RS F \\", kDeleteLineInMargins},
    {"RS F I", kDeleteLine},
    {"RS F R Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc Pc", kIgnored},
    {"RS F N Pc Pc Pc Pc Pc", kChangeAttributes},
    {"RS G ? 0x7C", kIgnored},
    {"RS G H Pc", kIgnored},
    {"RS G > 0x7C", kIgnored},
    {"RS G p 1 Pc", kGraphicsPattern},
    {"RS G : Pc", kGraphicsOf470},
    {"RS G 8 Pc", kGraphicsOf460},
    {"RS G A", kDisplayCursorHome},
    {"RS G B", kCursorOn},
    {"RS G C", kCursorOff},
    {"RS G I Pc", kIgnored},
    {"RS G @", kReadCursorAttributes},
    {"RS G 1 Pc", kGraphicsOf460Group},
    {"RS G 0 Pc", kGraphicsOf470},
};

constexpr SequencePattern kAnsiPatterns[] = {
    {"SO", kAnsiShiftOut},
    {"SI", kAnsiShiftIn},
    {"LF", kAnsiLineFeed},
    {"FF", kAnsiFormFeed},
    {"CR", kCarriageReturn},
    {"BEL", kBell},
    {"BS", kAnsiBackspace},
    {"ESC V", kAnsiProtectOn},
    {"ESC O", kSingleShift3},
    {"ESC N", kSingleShift2},
    {"ESC P D Pc", kAnsiWindowDefinitions},
    {"ESC + Pc", kDesignateG3},
    {"ESC 0x2A Pc", kDesignateG2},
    {"ESC ) Pc", kDesignateG1},
    {"ESC ( Pc", kDesignateG0},
    {"ESC M", kReverseIndex},
    {"ESC c", kAnsiReset},
    {"ESC W", kAnsiProtectOff},
    {"ESC E", kAnsiLineFeed},
    {"ESC D", kIndex},
    {"ESC Pc ; Pc s", kIgnored},
    {"CSI x", kAnsiTerminalReport},
    {"CSI SP r", kIgnored},
    {"CSI SP 0x7C", kAnsiPushState},
    {"CSI SP }", kAnsiPopState},
    {"CSI SP v", kAnsiCursorOn},
    {"CSI SP u", kAnsiCursorOff},
    {"CSI SP x", kIgnored},
    {"CSI SP w", kIgnored},
    {"CSI SP q", kIgnored},
    {"CSI Pc SP s", kIgnored},
    {"CSI Pc ; Pc ; Pc ; Pc z", kIgnored},
    {"CSI Pm< v", kAnsiCursorAndData},
    {"CSI Pm< h", kAnsiSetModes},
    {"CSI Pm< w", kAnsiMargins},
    {"CSI Pm< m", kAnsiRendition},
    {"CSI Pm< SP A", kAnsiWindowLeft},
    {"CSI Pm< SP @", kAnsiWindowRight},
    {"CSI Pm< SP t", kIgnored},
    {"CSI Pm< S", kAnsiScrollUp},
    {"CSI Pm< T", kAnsiScrollDown},
    {"CSI Pm< u", kAnsiCursorToCell},
    {"CSI Pm< l", kAnsiResetModes},
    {"CSI Pm< t", kAnsiWindowPosition},
    {"CSI Pm< H", kAnsiCursorPosition},
    {"CSI Pm< f", kAnsiCursorPositionFromColumn0},
    {"CSI Pm< i", kIgnored},
    {"CSI Pm< L", kAnsiInsertLines},
    {"CSI Pm< @", kAnsiInsertCharacters},
    {"CSI Pm< K", kAnsiEraseLine},
    {"CSI Pm< J", kAnsiEraseDisplay},
    {"CSI Pm< n", kAnsiDeviceStatus},
    {"CSI Pm< M", kAnsiDeleteLines},
    {"CSI Pm< P", kAnsiDeleteCharacters},
    {"CSI Pm< A", kAnsiCursorUp},
    {"CSI Pm< C", kAnsiCursorForward},
    {"CSI Pm< B", kAnsiCursorDown},
    {"CSI Pm< D", kAnsiCursorBackward},
    {"CSI Pm< ; Pc ; Pc q", kAnsiChangeAttributes},
};

// While host text is printed only these end it; the characters of every
// other sequence go to the printer.
constexpr SequencePattern kPrintPatterns[] = {
    {"RS F ? 2", kStopPrinting},
    {"RS F a", kStopPrinting},
};

// DG and ANSI mode: 32-127 and 160-255; printing: everything but RS.
constexpr PrintableTable Printable() {
  PrintableTable table = PrintableRange(32, 127);
  for (int c = 160; c < 256; ++c) table[static_cast<size_t>(c)] = 1;
  return table;
}
constexpr PrintableTable PrintingPrintable() {
  PrintableTable table = PrintableRange(0, 255);
  table[0x1E] = 0;
  return table;
}

constexpr SequenceTableSource kTables[] = {
    {kDgPatterns, Printable()},
    {kAnsiPatterns, Printable()},
    {kPrintPatterns, PrintingPrintable()},
};
static_assert(std::size(kTables) == kTableCount);

using E = DGEmEx;

// A control function acts on the display as the text before it left it:
// the pending run and the cursor go to the display first.
template <auto Member>
void SettleThenCall(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  static_cast<E&>(emulation).SettleText();
  CallControlFunction<Member>(emulation, parameters);
}
template <auto Member>
inline constexpr ControlFunction Settled = &SettleThenCall<Member>;
// A control function that ends by placing the display's cursor: the
// pending run goes first, and the cursor the text left is not shown on
// the way.
template <auto Member>
void SettleRunThenCall(EmulWrapperBase& emulation, const ControlParameters& parameters) {
  static_cast<E&>(emulation).SettleRun();
  CallControlFunction<Member>(emulation, parameters);
}
template <auto Member>
inline constexpr ControlFunction Placing = &SettleRunThenCall<Member>;
// An attribute change only: the text after it goes on in the same run.
template <auto Member>
inline constexpr ControlFunction AttributeControl = Control<Member>;

constexpr DispatchEntry kDispatch[] = {
    {kIgnored, IgnoreSequence},
    {kBell, Settled<&E::OnBell>},
    {kCursorHome, Settled<&E::OnCursorHome>},
    {kCarriageReturn, Settled<&E::OnCarriageReturn>},
    {kNewLine, Settled<&E::OnNewLine>},
    {kCursorDown, Settled<&E::OnCursorDown>},
    {kCursorUp, Settled<&E::OnCursorUp>},
    {kCursorRight, Settled<&E::OnCursorRight>},
    {kCursorLeft, Settled<&E::OnCursorLeft>},
    {kCursorAddress, Placing<&E::OnCursorAddress>},
    {kEraseScreen, Placing<&E::OnEraseScreen>},
    {kEraseLine, Settled<&E::OnEraseLine>},
    {kBlinkOn, AttributeControl<&E::OnBlinkOn>},
    {kBlinkOff, AttributeControl<&E::OnBlinkOff>},
    {kUnderlineOn, AttributeControl<&E::OnUnderlineOn>},
    {kUnderlineOff, AttributeControl<&E::OnUnderlineOff>},
    {kReverseOn, AttributeControl<&E::OnReverseOn>},
    {kReverseOff, AttributeControl<&E::OnReverseOff>},
    {kDimOn, AttributeControl<&E::OnDimOn>},
    {kDimOff, AttributeControl<&E::OnDimOff>},
    {kBlinkEnable, Settled<&E::OnBlinkEnable>},
    {kBlinkDisable, Settled<&E::OnBlinkDisable>},
    {kRollEnable, Settled<&E::OnRollEnable>},
    {kRollDisable, Settled<&E::OnRollDisable>},
    {kReadCursorAddress, Settled<&E::OnReadCursorAddress>},
    {kForeground, Settled<&E::OnForeground>},
    {kBackground, Settled<&E::OnBackground>},
    {kReadModelId, Settled<&E::OnReadModelId>},
    {kScrollUp, Settled<&E::OnScrollUp>},
    {kScrollDown, Settled<&E::OnScrollDown>},
    {kInsertCharacter, Settled<&E::OnInsertCharacter>},
    {kDeleteCharacter, Settled<&E::OnDeleteCharacter>},
    {kGraphicsOf460, Settled<&E::OnGraphicsOf460>},
    {kShiftOut, Settled<&E::OnShiftOut>},
    {kShiftIn, Settled<&E::OnShiftIn>},
    {kEnterAnsiMode, Settled<&E::OnEnterAnsiMode>},
    {kReset, Settled<&E::OnReset>},
    {kWindowDefinitions, Settled<&E::OnWindowDefinitions>},
    {kWindowRight, Settled<&E::OnWindowRight>},
    {kWindowLeft, Settled<&E::OnWindowLeft>},
    {kCursorToTopRow, Settled<&E::OnCursorToTopRow>},
    {kClearAndHome, Settled<&E::OnClearAndHome>},
    {kEraseUnprotected, Settled<&E::OnEraseUnprotected>},
    {kInsertLine, Settled<&E::OnInsertLine>},
    {kInsertLineInMargins, Settled<&E::OnInsertLineInMargins>},
    {kDeleteLine, Settled<&E::OnDeleteLine>},
    {kDeleteLineInMargins, Settled<&E::OnDeleteLineInMargins>},
    {kNarrow, Settled<&E::OnNarrow>},
    {kWide, Settled<&E::OnWide>},
    {kProtectOn, Settled<&E::OnProtectOn>},
    {kProtectOff, Settled<&E::OnProtectOff>},
    {kProtectEnable, Settled<&E::OnProtectEnable>},
    {kProtectDisable, Settled<&E::OnProtectDisable>},
    {kChangeAttributes, Settled<&E::OnChangeAttributes>},
    {kReadWindowPosition, Settled<&E::OnReadWindowPosition>},
    {kCursorPosition, Settled<&E::OnCursorPosition>},
    {kCursorType, Settled<&E::OnCursorType>},
    {kSelectSet, Settled<&E::OnSelectSet>},
    {kDataBits, Settled<&E::OnDataBits>},
    {kMargins, Settled<&E::OnMargins>},
    {kTemporaryMargins, Settled<&E::OnTemporaryMargins>},
    {kRestoreMargins, Settled<&E::OnRestoreMargins>},
    {kHorizontalScrollOff, Settled<&E::OnHorizontalScrollOff>},
    {kHorizontalScrollOn, Settled<&E::OnHorizontalScrollOn>},
    {kShowColumns, Settled<&E::OnShowColumns>},
    {kStartPrinting, Settled<&E::OnStartPrinting>},
    {kStopPrinting, Settled<&E::OnStopPrinting>},
    {kReadCursorPosition, Settled<&E::OnReadCursorPosition>},
    {kAttributeTable, Settled<&E::OnAttributeTable>},
    {kReadSaveDetails, Settled<&E::OnReadSaveDetails>},
    {kPushState, Settled<&E::OnPushState>},
    {kPopState, Settled<&E::OnPopState>},
    {kFillScreen, Settled<&E::OnFillScreen>},
    {kGraphicsOf470, Settled<&E::OnGraphicsOf470>},
    {kGraphicsOf460Group, Settled<&E::OnGraphicsOf460Group>},
    {kGraphicsPattern, Settled<&E::OnGraphicsPattern>},
    {kDisplayCursorHome, Settled<&E::OnDisplayCursorHome>},
    {kCursorOn, Settled<&E::OnCursorOn>},
    {kCursorOff, Settled<&E::OnCursorOff>},
    {kReadCursorAttributes, Settled<&E::OnReadCursorAttributes>},
    {kAnsiBackspace, Settled<&E::OnAnsiBackspace>},
    {kAnsiLineFeed, Settled<&E::OnAnsiLineFeed>},
    {kAnsiFormFeed, Settled<&E::OnAnsiFormFeed>},
    {kAnsiShiftOut, Settled<&E::OnAnsiShiftOut>},
    {kAnsiShiftIn, Settled<&E::OnAnsiShiftIn>},
    {kSingleShift2, Settled<&E::OnSingleShift2>},
    {kSingleShift3, Settled<&E::OnSingleShift3>},
    {kDesignateG0, Settled<&E::OnDesignateG0>},
    {kDesignateG1, Settled<&E::OnDesignateG1>},
    {kDesignateG2, Settled<&E::OnDesignateG2>},
    {kDesignateG3, Settled<&E::OnDesignateG3>},
    {kIndex, Settled<&E::OnIndex>},
    {kReverseIndex, Settled<&E::OnReverseIndex>},
    {kAnsiReset, Settled<&E::OnAnsiReset>},
    {kAnsiProtectOn, Settled<&E::OnAnsiProtectOn>},
    {kAnsiProtectOff, Settled<&E::OnAnsiProtectOff>},
    {kAnsiWindowDefinitions, Settled<&E::OnAnsiWindowDefinitions>},
    {kAnsiCursorPosition, Settled<&E::OnAnsiCursorPosition>},
    {kAnsiCursorPositionFromColumn0, Settled<&E::OnAnsiCursorPositionFromColumn0>},
    {kAnsiCursorUp, Settled<&E::OnAnsiCursorUp>},
    {kAnsiCursorDown, Settled<&E::OnAnsiCursorDown>},
    {kAnsiCursorForward, Settled<&E::OnAnsiCursorForward>},
    {kAnsiCursorBackward, Settled<&E::OnAnsiCursorBackward>},
    {kAnsiInsertCharacters, Settled<&E::OnAnsiInsertCharacters>},
    {kAnsiDeleteCharacters, Settled<&E::OnAnsiDeleteCharacters>},
    {kAnsiInsertLines, Settled<&E::OnAnsiInsertLines>},
    {kAnsiDeleteLines, Settled<&E::OnAnsiDeleteLines>},
    {kAnsiEraseDisplay, Settled<&E::OnAnsiEraseDisplay>},
    {kAnsiEraseLine, Settled<&E::OnAnsiEraseLine>},
    {kAnsiRendition, Settled<&E::OnAnsiRendition>},
    {kAnsiDeviceStatus, Settled<&E::OnAnsiDeviceStatus>},
    {kAnsiChangeAttributes, Settled<&E::OnAnsiChangeAttributes>},
    {kAnsiWindowPosition, Settled<&E::OnAnsiWindowPosition>},
    {kAnsiTerminalReport, Settled<&E::OnAnsiTerminalReport>},
    {kAnsiWindowRight, Settled<&E::OnAnsiWindowRight>},
    {kAnsiWindowLeft, Settled<&E::OnAnsiWindowLeft>},
    {kAnsiScrollUp, Settled<&E::OnAnsiScrollUp>},
    {kAnsiScrollDown, Settled<&E::OnAnsiScrollDown>},
    {kAnsiCursorToCell, Settled<&E::OnAnsiCursorToCell>},
    {kAnsiMargins, Settled<&E::OnAnsiMargins>},
    {kAnsiSetModes, Settled<&E::OnAnsiSetModes>},
    {kAnsiResetModes, Settled<&E::OnAnsiResetModes>},
    {kAnsiCursorAndData, Settled<&E::OnAnsiCursorAndData>},
    {kAnsiCursorOff, Settled<&E::OnAnsiCursorOff>},
    {kAnsiCursorOn, Settled<&E::OnAnsiCursorOn>},
    {kAnsiPushState, Settled<&E::OnAnsiPushState>},
    {kAnsiPopState, Settled<&E::OnAnsiPopState>},
};
static_assert(std::size(kDispatch) == kLast + 1);

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::termdg
