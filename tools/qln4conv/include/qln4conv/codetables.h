// The six byte-to-character tables a version-1 character map names by the
// fourth character of a charset code: four Windows code pages and the two
// terminal-graphics tables in the private-use range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ql::charmapconv {

using CodeTable = std::array<uint16_t, 256>;

enum class TableId { kWindows1252, kWindows1250, kWindows1251, kWindows1253, kTableN, kTableE };

const CodeTable& Table(TableId id);
// The table a charset code selects by its fourth character ("1", "2",
// "C", "G", "N", "E", letters in either case); none for another character.
std::optional<TableId> TableForSelector(char selector);

}  // namespace ql::charmapconv
