// The BULL7800's host tables as readable patterns, and the dispatch table.
#include "bull7800/bull7800sequences.h"

#include <iterator>

#include "bull7800/vipex.h"

namespace ql::bull {
namespace {

constexpr SequencePattern kResetPatterns[] = {
    {"ESC c", kTerminalReset},
};

constexpr SequenceTableSource kTables[] = {
    {kResetPatterns, kMainPrintable},
    {kResetPatterns, kGraphicsPrintable},
    {kResetPatterns, kMainPrintable},
};
static_assert(std::size(kTables) == kLockedTable + 1);

using T = VIPEx;

constexpr DispatchEntry kDispatch[] = {
    {kTerminalReset, Control<&T::OnTerminalReset>},
};
static_assert(std::size(kDispatch) == kTerminalReset + 1);

}  // namespace

std::span<const SequenceTableSource> SequenceTables() { return kTables; }
std::span<const DispatchEntry> DispatchTable() { return kDispatch; }

}  // namespace ql::bull
