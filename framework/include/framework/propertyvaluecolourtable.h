// The colour table of property sets: 32 colour attribute bytes, with their
// one-line text form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/textreader.h"

namespace ql {

struct TColourTable {
  static constexpr size_t kEntries = 32;

  // Each entry: bits 0-2 the foreground colour, bit 3 its intensity, bits
  // 4-6 the background colour, bit 7 a further attribute bit.
  std::array<uint8_t, kEntries> entries;
  uint8_t background;
  uint8_t foreground;

  // Background 0 and foreground 15, with the entries SetDefaults makes of
  // them.
  TColourTable();

  // Builds the entries from a background and a foreground colour (byte
  // arithmetic): every entry (f | 8) + 16 b; the even entries without the
  // intensity bit; entries 15-18 and 23-26 masked with 0xF6; entries 2, 7,
  // 12, 17, 22 and 27 with bit 7 set; entry 8 the background in both
  // nibbles.
  void SetDefaults(uint8_t backgroundColour, uint8_t foregroundColour);

  // The 32 entries in unsigned decimal, each followed by ";".
  void WriteText(std::u16string& out) const;
  void WriteText(std::string& out) const;
  // For each entry: a decimal number (low 8 bits kept), then exactly one
  // character skipped, whatever it is. Reading stops at the first entry
  // without a number, leaving it and the later ones as they were.
  void ReadText(ql::TextReader& in);
};
static_assert(sizeof(TColourTable) == 34);

}  // namespace ql
