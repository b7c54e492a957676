// The BULL7800's host tables: the main table, the graphics table of graphics
// mode and the table of the error state, each with the printable
// characters it starts with, and the dispatch table of their control
// functions. The terminal reset (ESC c) is heard in all three.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::bull {

// Host tables.
inline constexpr int32_t kMainTable = 0;
inline constexpr int32_t kGraphicsTable = 1;
inline constexpr int32_t kLockedTable = 2;

// Dispatch entries.
enum : uint16_t {
  kTerminalReset = 0,
};

// The main and locked tables print 0x20-0x7E; the graphics table the same
// but "0" to "3", its attribute commands; Display8Bit adds 0xA0-0xFF to the
// main table.
inline constexpr PrintableTable kMainPrintable = PrintableRange(0x20, 0x7E);
inline constexpr PrintableTable kGraphicsPrintable = [] {
  PrintableTable table = PrintableRange(0x20, 0x7E);
  for (int c = '0'; c <= '3'; ++c) table[c] = 0;
  return table;
}();
inline constexpr int32_t kEightBitFirst = 0xA0;
inline constexpr int32_t kEightBitLast = 0xFF;
inline constexpr int32_t kGraphicsCommandFirst = '0';
inline constexpr int32_t kGraphicsCommandLast = '3';

std::span<const SequenceTableSource> SequenceTables();
std::span<const DispatchEntry> DispatchTable();

}  // namespace ql::bull
