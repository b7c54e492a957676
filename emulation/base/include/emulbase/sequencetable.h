// A module's control-sequence vocabulary: the compiled tables the host-data
// parser walks, the parameters its control functions read, and the readable
// patterns the tables are compiled from.
//
// A compiled table is an array of entries grouped into lists; a list is a
// run of consecutive entries ending with the entry marked last, and the
// root list starts at index 0. The parser matches a character against the
// current list, taking the first entry that matches, and follows its next:
// another list, a complete sequence (4096 + handler number), or nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct SequenceEntry {
  // The character of a literal entry; a marker for the other kinds, which
  // the parser ignores.
  uint16_t character;
  // Bits 0-1 the kind, bit 2 the last entry of its list, bits 3-15 next.
  uint32_t flags;

  constexpr uint32_t Kind() const { return flags & 3; }
  constexpr bool IsLast() const { return (flags & 4) != 0; }
  constexpr uint32_t Next() const { return (flags >> 3) & 0x1FFF; }
  bool operator==(const SequenceEntry&) const = default;
};

// One parameter of the sequence being collected: where it began in the
// collected sequence, how many characters it spans, its kind (number, text
// or character) and its value: the number (low 16 bits), the character, or
// for a text the zero-terminated text in the session's text store.
struct SequenceParam {
  int16_t start;
  int16_t length;
  uint16_t kind;
  uint16_t value;
  const char16_t* text;
};

namespace ql {

// Entry kinds.
inline constexpr uint32_t kSeqLiteral = 0;
inline constexpr uint32_t kSeqNumber = 1;
inline constexpr uint32_t kSeqText = 2;
inline constexpr uint32_t kSeqAny = 3;
inline constexpr uint32_t kSeqLastEntry = 4;
// Values of next: a list index below kSeqHandlerBase, a complete sequence
// calling handler next - kSeqHandlerBase, or no continuation.
inline constexpr uint32_t kSeqHandlerBase = 4096;
inline constexpr uint32_t kSeqNoContinuation = 8191;
inline constexpr uint32_t kSeqMaxHandler = kSeqNoContinuation - 1 - kSeqHandlerBase;
// Markers in the character field of number, text and any-character entries.
inline constexpr uint16_t kSeqNumberMarker = 0xFE;
inline constexpr uint16_t kSeqAnyMarker = 0xFF;

constexpr uint32_t SequenceFlags(uint32_t kind, bool last, uint32_t next) {
  return kind | (last ? kSeqLastEntry : 0) | (next << 3);
}

// The list that starts at entry `first`: its entries through the one marked
// last, or to the table's end when none is; empty from beyond the table.
constexpr std::span<const SequenceEntry> SequenceList(std::span<const SequenceEntry> entries, size_t first) {
  size_t end = first;
  while (end < entries.size() && !entries[end++].IsLast()) {
  }
  return first < entries.size() ? entries.subspan(first, end - first) : std::span<const SequenceEntry>{};
}

// The list's first literal entry for the character; null when none.
constexpr const SequenceEntry* FindLiteral(std::span<const SequenceEntry> entries, size_t list, uint32_t c) {
  for (const SequenceEntry& entry : SequenceList(entries, list))
    if (entry.Kind() == kSeqLiteral && entry.character == c) return &entry;
  return nullptr;
}

// Which characters of 0 to 255 count as text while no sequence is being
// collected: entry c nonzero.
using PrintableTable = std::array<uint8_t, 256>;

// The table with characters first to last printable.
constexpr PrintableTable PrintableRange(int first, int last) {
  PrintableTable table{};
  for (int c = first; c <= last && c < 256; ++c) table[c] = 1;
  return table;
}

// One control sequence and the handler it calls. Patterns are words
// separated by blanks:
//  - a single character stands for itself ("[", "H", ";", "?");
//  - "quoted text" stands for its characters, "0x1B" for a code in hex;
//  - {A-Za-hj-z} for any one of the characters listed (ranges with "-");
//  - names of controls: NUL ... US, SP, DEL, ESC; the single codes IND, NEL,
//    HTS, RI, SS2, SS3; and CSI, DCS, ST, OSC, each both its 7-bit form
//    (ESC "[", ESC "P", ESC "\", ESC "]") and its 8-bit code;
//  - parameters: Pn one number; Pm one or more numbers separated by ";";
//    Pm: the same, where ":" separates numbers too (sub-parameters);
//    Pm< the same, where any number of "<" may come before each number
//    (CSI < 0 ; < 1 l), and so for "=", ">" and "?";
//    Pt a text, up to the literal characters that may follow it; Pc any
//    one character, kept as a parameter;
//  - a character, code, class or control name followed by "*" repeats zero
//    or more times ("?*");
//  - a group, "(" with no blank after it up to its ")", matches one of its
//    alternatives, lists of words separated by "|" (a literal "|" inside a
//    group is written 0x7C); followed by "*" it repeats zero or more times:
//    "ESC & a (Pn|{cry+-}|SP)* {CRY}", "ESC & k (Pn {a-z})* Pn {A-Z}".
// A character matching both a literal entry and a parameter takes the
// literal: literals come first in every list, then numbers, text and any
// character.
struct SequencePattern {
  std::string_view pattern;
  uint16_t handler;
};

// A table as a module writes it: its patterns and its initial printable
// characters.
struct SequenceTableSource {
  std::span<const SequencePattern> patterns;
  PrintableTable printable;
};

}  // namespace ql
