// The record of module message 8202, by which a comms module asks the
// emulation for the terminal-type names to announce and the screen size.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct TerminalTypeRecord {
  // The record's size in bytes; at least 528 for an answer.
  uint16_t size;
  // The short name, a NUL, the long name and a NUL.
  char16_t names[256];
  uint8_t reserved[2];
  uint32_t rows;
  uint32_t columns;
  uint32_t flag;
};
#pragma pack(pop)
static_assert(sizeof(TerminalTypeRecord) == 528);
static_assert(offsetof(TerminalTypeRecord, rows) == 516);
static_assert(offsetof(TerminalTypeRecord, columns) == 520);
static_assert(offsetof(TerminalTypeRecord, flag) == 524);
