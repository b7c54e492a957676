// The tiny module's two sequence tables as readable patterns, and the
// dispatch table of their handlers.
#include "tiny/tinyemulation.h"
#include "tiny/tinytables.h"

namespace ql::tiny {
namespace {

constexpr PrintableTable kTextCharacters = [] {
  PrintableTable table = PrintableRange(0x20, 0x7E);
  for (int c = 0xA0; c < 256; ++c) table[c] = 1;
  return table;
}();

constexpr SequencePattern kAnsiPatterns[] = {
    {"BEL", kBell},
    {"BS", kBackspace},
    {"HT", kTab},
    {"LF", kLineFeed},
    {"VT", kLineFeed},
    {"CR", kCarriageReturn},
    {"IND", kIndex},
    {"ESC D", kIndex},
    {"ESC 7", kSaveCursor},
    {"ESC ( Pc", kDesignate},
    {"ESC <", kIgnored},
    {"ESC Z", kEnterTable1},
    {"CSI Pm H", kCursorPosition},
    {"CSI Pm f", kCursorPosition},
    {"CSI Pm J", kEraseDisplay},
    {"CSI Pm: m", kSelectGraphic},
    {"CSI Pm n", kDeviceStatus},
    {"CSI ?* Pm h", kSetMode},
    {"CSI ?* Pm l", kResetMode},
    {"OSC Pt BEL", kOperatingSystem},
    {"OSC Pt ST", kOperatingSystem},
};

constexpr SequencePattern kVt52Patterns[] = {
    {"BEL", kBell},
    {"ESC A", kCursorUp},
    {"ESC Y Pc Pc", kDirectAddress},
    {"ESC <", kLeaveTable1},
};

constexpr SequenceTableSource kTables[] = {
    {kAnsiPatterns, kTextCharacters},
    {kVt52Patterns, PrintableRange(0x20, 0x7E)},
};

constexpr DispatchEntry kDispatch[] = {
    {kBell, Control<&TinyEmulation::Bell>},
    {kBackspace, Control<&TinyEmulation::Backspace>},
    {kTab, Control<&TinyEmulation::Recorded<kTab>>},
    {kLineFeed, Control<&TinyEmulation::LineFeed>},
    {kCarriageReturn, Control<&TinyEmulation::CarriageReturn>},
    {kIndex, Control<&TinyEmulation::Recorded<kIndex>>},
    {kSaveCursor, Control<&TinyEmulation::Recorded<kSaveCursor>>},
    {kDesignate, Control<&TinyEmulation::Recorded<kDesignate>>},
    {kIgnored, IgnoreSequence},
    {kCursorPosition, Control<&TinyEmulation::CursorPosition>},
    {kEraseDisplay, Control<&TinyEmulation::EraseDisplay>},
    {kSelectGraphic, Control<&TinyEmulation::SelectGraphic>},
    {kDeviceStatus, Control<&TinyEmulation::DeviceStatus>},
    {kSetMode, Control<&TinyEmulation::Recorded<kSetMode>>},
    {kResetMode, Control<&TinyEmulation::Recorded<kResetMode>>},
    {kOperatingSystem, Control<&TinyEmulation::Recorded<kOperatingSystem>>},
    {kCursorUp, Control<&TinyEmulation::Recorded<kCursorUp>>},
    {kDirectAddress, Control<&TinyEmulation::Recorded<kDirectAddress>>},
    {kLeaveTable1, Control<&TinyEmulation::LeaveTable1>},
    {kEnterTable1, Control<&TinyEmulation::EnterTable1>},
};
static_assert(std::size(kDispatch) == kEnterTable1 + 1);

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::tiny
