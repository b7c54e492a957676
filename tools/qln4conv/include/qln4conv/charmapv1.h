// A character map of format version 1 as the converter reads it: sections in
// file order (several may bear one name), their kind, and the charset records
// of the definition sections.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "qln4conv/codetables.h"

namespace ql::charmapconv {

enum class SectionKind {
  kDropped = 0,
  kDefinition = 1,
  kFromHost = 2,
  kToHost = 3,
  kQls1ToQls1 = 4,
  kQlseToQls1 = 5,
  kQlsnToQls1 = 6,
  kPrinter = 7,
  kPrinter1 = 8,
};

inline constexpr size_t kSlotCount = 6;

// A named charset of a definition section: the table of each of its slots.
struct CharsetRecord {
  std::string name;
  std::array<TableId, kSlotCount> slots{TableId::kWindows1252, TableId::kTableE,      TableId::kTableN,
                                        TableId::kWindows1252, TableId::kWindows1252, TableId::kWindows1252};
};

struct CharmapSection {
  SectionKind kind = SectionKind::kDropped;
  std::string name;
  std::vector<std::string> entries;
  std::vector<CharsetRecord> records;
};

// The sections of a version-1 file, read line by line (a line longer than
// 1023 bytes arrives as several), each line trimmed, empty and ";" lines
// skipped, entries before the first section dropped. Kinds not yet decided.
std::vector<CharmapSection> ReadSections(std::string_view bytes);

// The kind of a section by its name and first entry.
SectionKind Classify(const CharmapSection& section);

// The record one entry of a definition section gives: "n=name,slot=charset,...".
CharsetRecord ParseCharsetRecord(std::string_view entry);

}  // namespace ql::charmapconv
