// The one sequence table as readable patterns, in the terminal's state
// order, and the dispatch table. A number may be omitted wherever one is
// expected (it then counts as 0), and in a CSI sequence any number of ">"
// may stand before each number: the controls that care look at the
// character just before a number's digits. A character parameter (Pc)
// takes any code at all, control characters included.
#include "prime250/prime250sequences.h"

#include <array>
#include <string_view>

#include "prime250/prime250ex.h"

namespace ql::prime250 {
namespace {

// ESC < and the 96 characters of a character-set load.
constexpr auto kLoadPattern = [] {
  constexpr std::string_view kHead = "ESC <";
  constexpr std::string_view kCharacter = " Pc";
  std::array<char, kHead.size() + 96 * kCharacter.size()> text{};
  size_t at = 0;
  for (char c : kHead) text[at++] = c;
  for (int i = 0; i < 96; ++i)
    for (char c : kCharacter) text[at++] = c;
  return text;
}();

constexpr SequencePattern kPatterns[] = {
    // State 0: the controls.
    {"SO", kShiftOut},
    {"SI", kShiftIn},
    {"LF", kLineFeed},
    {"CR", kCarriageReturn},
    {"BS", kBackspace},
    {"BEL", kBell},
    {"HT", kHorizontalTab},
    // ESC and one character.
    {"ESC _ Pn ESC \\", kIgnore},
    {"ESC W", kIgnore},
    {"ESC V", kIgnore},
    {"ESC S", kIgnore},
    {"ESC O Pc", kIgnore},
    {"ESC N Pc", kIgnore},
    {"ESC G", kIgnore},
    {"ESC F", kIgnore},
    {"ESC =", kIgnore},
    {"ESC 6", kIgnore},
    {"ESC 5", kIgnore},
    {"ESC ] Pn ESC \\", kIgnore},
    {"ESC 4 Pc", kIgnore},
    {"ESC 1 Pc Pc Pc Pc", kIgnore},
    {"ESC 3 Pc", kIgnore},
    {{kLoadPattern.data(), kLoadPattern.size()}, kAcknowledgeLoad},
    {"ESC : Pt ESC \\", kStatusMessage},
    {"ESC c", kHardReset},
    {"ESC ;", kReadCharacter},
    {"ESC b", kUnlockKeyboard},
    {"ESC 0x60", kLockKeyboard},
    {"ESC P ESC \\", kStatusReport},
    {"ESC P Pt ~ Pt ~ Pt ~ Pt ~ Pt ~ Pt ESC \\", kConfigure},
    {"ESC M", kReverseIndex},
    {"ESC H", kSetTabStop},
    {"ESC E", kNextLine},
    {"ESC D", kIndex},
    {"ESC 2 Pc Pc Pc Pc", kRenditionArea},
    {"ESC 0 Pc Pc", kAddressCursor},
    {"ESC ?", kClearScreenHome},
    {"ESC Pn i", kIgnore},
    {"ESC Pn o", kIgnore},
    {"ESC Pn ; Pn R", kIgnore},
    // ESC $ and one character.
    {"ESC $ {baXWMLJCZPEK}", kIgnore},
    {"ESC $ V", kEnterStatusLine},
    {"ESC $ U", kLeaveStatusLine},
    {"ESC $ T", kRedrawStatusLine},
    {"ESC $ Q", kRestoreCursorPosition},
    {"ESC $ O", kSaveCursorPosition},
    {"ESC $ R", kCursorOn},
    {"ESC $ S", kCursorOff},
    {"ESC $ I", kEnableEscapeKey},
    {"ESC $ H", kDisableEscapeKey},
    {"ESC $ G", kSystemReady},
    {"ESC $ F", kSoftLock},
    {"ESC $ B", kHomeCursorKey},
    {"ESC $ A", kHomeCursorKey},
    {"ESC $ 1", kDesignateG1Standard},
    {"ESC $ 3", kDesignateG1Alternate},
    {"ESC $ 0", kDesignateG0Standard},
    {"ESC $ 2", kDesignateG0Alternate},
    // CSI without a number, then with numbers.
    {"CSI >* H", kHomeCursor},
    {"CSI >* d", kRowHome},
    {"CSI >* f", kHomeCursor},
    {"CSI Pm> {kjgevVUySTuOp}", kIgnore},
    {"CSI Pm> b", kRepeatCharacter},
    {"CSI Pm> N", kSelectScreenSize},
    {"CSI Pm> Q", kSetEditExtent},
    {"CSI Pm> K", kEraseLine},
    {"CSI Pm> J", kEraseDisplay},
    {"CSI Pm> X", kEraseCharacters},
    {"CSI Pm> c", kDeviceAttributes},
    {"CSI Pm> L", kInsertLinesN},
    {"CSI Pm> M", kDeleteLinesN},
    {"CSI Pm> @", kInsertCharacters},
    {"CSI Pm> P", kDeleteCharacters},
    {"CSI Pm> A", kCursorUpN},
    {"CSI Pm> W", kTabControl},
    {"CSI Pm> F", kCursorPrecedingLine},
    {"CSI Pm> n", kDeviceStatusReport},
    {"CSI Pm> f", kCursorPosition},
    {"CSI Pm> H", kCursorPosition},
    {"CSI Pm> E", kCursorNextLine},
    {"CSI Pm> I", kHorizontalTabN},
    {"CSI Pm> d", kRowAbsolute},
    {"CSI Pm> G", kColumnAbsolute},
    {"CSI Pm> C", kCursorForward},
    {"CSI Pm> B", kCursorDownN},
    {"CSI Pm> Z", kBackTab},
    {"CSI Pm> D", kCursorBackward},
    {"CSI Pm> t", kRenditionLine},
    {"CSI Pm> r", kRenditionScreen},
    {"CSI Pm> q", kRenditionChars},
    {"CSI Pm> l", kResetModes},
    {"CSI Pm> h", kSetModes},
    {"CSI Pm> m", kSelectRendition},
};

constexpr PrintableTable kPrintable = PrintableRange(0x20, 0x7E);

constexpr SequenceTableSource kTables[] = {
    {kPatterns, kPrintable},
};

constexpr DispatchEntry kDispatch[] = {
    {kSelectRendition, Control<&Prime250Ex::SelectRendition>},
    {kSetModes, Control<&Prime250Ex::SetModes>},
    {kResetModes, Control<&Prime250Ex::ResetModes>},
    {kBell, Control<&Prime250Ex::Bell>},
    {kBackspace, Control<&Prime250Ex::Backspace>},
    {kCarriageReturn, Control<&Prime250Ex::CarriageReturn>},
    {kLineFeed, Control<&Prime250Ex::LineFeed>},
    {kShiftIn, Control<&Prime250Ex::ShiftIn>},
    {kShiftOut, Control<&Prime250Ex::ShiftOut>},
    {kDesignateG0Alternate, Control<&Prime250Ex::DesignateG0Alternate>},
    {kDesignateG0Standard, Control<&Prime250Ex::DesignateG0Standard>},
    {kDesignateG1Alternate, Control<&Prime250Ex::DesignateG1Alternate>},
    {kDesignateG1Standard, Control<&Prime250Ex::DesignateG1Standard>},
    {kRenditionChars, Control<&Prime250Ex::RenditionChars>},
    {kRenditionScreen, Control<&Prime250Ex::RenditionScreen>},
    {kRenditionLine, Control<&Prime250Ex::RenditionLine>},
    {kClearScreenHome, Control<&Prime250Ex::ClearScreenHome>},
    {kAddressCursor, Control<&Prime250Ex::AddressCursor>},
    {kRenditionArea, Control<&Prime250Ex::RenditionArea>},
    {kHomeCursorKey, Control<&Prime250Ex::HomeCursor>},
    {kCursorBackward, Control<&Prime250Ex::CursorBackward>},
    {kBackTab, Control<&Prime250Ex::BackTab>},
    {kIndex, Control<&Prime250Ex::Index>},
    {kCursorDownN, Control<&Prime250Ex::CursorDownN>},
    {kCursorForward, Control<&Prime250Ex::CursorForward>},
    {kColumnAbsolute, Control<&Prime250Ex::ColumnAbsolute>},
    {kRowHome, Control<&Prime250Ex::RowHome>},
    {kRowAbsolute, Control<&Prime250Ex::RowAbsolute>},
    {kHorizontalTab, Control<&Prime250Ex::HorizontalTab>},
    {kHorizontalTabN, Control<&Prime250Ex::HorizontalTab>},
    {kNextLine, Control<&Prime250Ex::NextLine>},
    {kCursorNextLine, Control<&Prime250Ex::CursorNextLine>},
    {kHomeCursor, Control<&Prime250Ex::HomeCursor>},
    {kCursorPosition, Control<&Prime250Ex::CursorPosition>},
    {kDeviceStatusReport, Control<&Prime250Ex::DeviceStatusReport>},
    {kCursorPrecedingLine, Control<&Prime250Ex::CursorPrecedingLine>},
    {kSetTabStop, Control<&Prime250Ex::SetTabStop>},
    {kTabControl, Control<&Prime250Ex::TabControl>},
    {kReverseIndex, Control<&Prime250Ex::ReverseIndex>},
    {kCursorUpN, Control<&Prime250Ex::CursorUpN>},
    {kDeleteCharacters, Control<&Prime250Ex::DeleteCharacters>},
    {kInsertCharacters, Control<&Prime250Ex::InsertCharacters>},
    {kDeleteLinesN, Control<&Prime250Ex::DeleteLinesN>},
    {kInsertLinesN, Control<&Prime250Ex::InsertLinesN>},
    {kDeviceAttributes, Control<&Prime250Ex::DeviceAttributes>},
    {kStatusReport, Control<&Prime250Ex::StatusReport>},
    {kConfigure, Control<&Prime250Ex::Configure>},
    {kLockKeyboard, Control<&Prime250Ex::LockKeyboard>},
    {kUnlockKeyboard, Control<&Prime250Ex::UnlockKeyboard>},
    {kSoftLock, Control<&Prime250Ex::SoftLock>},
    {kSystemReady, Control<&Prime250Ex::SystemReady>},
    {kEraseCharacters, Control<&Prime250Ex::EraseCharacters>},
    {kEraseDisplay, Control<&Prime250Ex::EraseDisplay>},
    {kEraseLine, Control<&Prime250Ex::EraseLine>},
    {kDisableEscapeKey, Control<&Prime250Ex::DisableEscapeKey>},
    {kEnableEscapeKey, Control<&Prime250Ex::EnableEscapeKey>},
    {kReadCharacter, Control<&Prime250Ex::ReadCharacter>},
    {kCursorOff, Control<&Prime250Ex::CursorOff>},
    {kCursorOn, Control<&Prime250Ex::CursorOn>},
    {kHardReset, Control<&Prime250Ex::HardReset>},
    {kSaveCursorPosition, Control<&Prime250Ex::SaveCursorPosition>},
    {kRestoreCursorPosition, Control<&Prime250Ex::RestoreCursorPosition>},
    {kSetEditExtent, Control<&Prime250Ex::SetEditExtent>},
    {kRedrawStatusLine, Control<&Prime250Ex::RedrawStatusLine>},
    {kLeaveStatusLine, Control<&Prime250Ex::LeaveStatusLine>},
    {kEnterStatusLine, Control<&Prime250Ex::EnterStatusLine>},
    {kStatusMessage, Control<&Prime250Ex::StatusMessage>},
    {kSelectScreenSize, Control<&Prime250Ex::SelectScreenSize>},
    {kRepeatCharacter, Control<&Prime250Ex::RepeatCharacter>},
    {kAcknowledgeLoad, Control<&Prime250Ex::AcknowledgeLoad>},
    {kIgnore, IgnoreSequence},
};
static_assert(std::size(kDispatch) == kIgnore + 1);

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::prime250
