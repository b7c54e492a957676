// Reading and classifying the sections of a version-1 character map.
#include <string>

#include "qln4conv/charmapv1.h"

namespace ql::charmapconv {
namespace {

// The reader's line buffer holds 1024 bytes with the terminator.
constexpr size_t kLineBytes = 1023;

// The line end is among these characters, so the "\n" that ReadSections leaves in each piece, and
// a "\r" before it, go with the blanks.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// The result is a view into text, so it lasts only as long as the bytes behind it; text made up
// wholly of the given characters gives an empty view.
std::string_view Trim(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(characters);
  return text.substr(first, last - first + 1);
}

// The section name of a "[" line: without the leading "[", blanks and tabs
// and without the trailing "]", blanks, tabs and line ends.
std::string SectionName(std::string_view line) {
  const size_t first = line.find_first_not_of("[ \t");
  if (first == std::string_view::npos) return {};
  line.remove_prefix(first);
  const size_t last = line.find_last_not_of("] \t\r\n");
  // For "[]" the first step leaves "]", which holds nothing but trimmed characters, and the name
  // is empty. "[ D ]" gives "D".
  return std::string(last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1));
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The kinds of the sections dropped by the end of their name, in the order
// the endings are tried.
struct NamedKind {
  std::string_view ending;
  SectionKind kind;
};
// No ending is the end of another ("Printer1" does not end in "Printer"), so at most one row fits
// a name.
constexpr NamedKind kDroppedEndings[] = {
    {"QLS1 to QLS1", SectionKind::kQls1ToQls1}, {"QLSe to QLS1", SectionKind::kQlseToQls1},
    {"QLSn to QLS1", SectionKind::kQlsnToQls1}, {"Printer", SectionKind::kPrinter},
    {"Printer1", SectionKind::kPrinter1},
};

// A decimal slot number 0 to 5 (leading blanks allowed), or -1.
int SlotNumber(std::string_view text) {
  text = Trim(text, " \t");
  // Three digits at most keep the value at 999 or less, so the sum below cannot overflow; "005"
  // still gives 5.
  if (text.empty() || text.size() > 3) return -1;
  int value = 0;
  for (const char c : text) {
    if (!IsAsciiDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value < static_cast<int>(kSlotCount) ? value : -1;
}

}  // namespace

std::vector<CharmapSection> ReadSections(std::string_view bytes) {
  std::vector<CharmapSection> sections;
  while (!bytes.empty()) {
    size_t length = bytes.find('\n');
    length = length == std::string_view::npos ? bytes.size() : length + 1;
    // The limit counts the "\n" too. With 1023 bytes before the "\n", the "\n" is a piece of its
    // own, which trims to nothing and is skipped.
    if (length > kLineBytes) length = kLineBytes;
    const std::string_view line = Trim(bytes.substr(0, length), kWhiteSpace);
    bytes.remove_prefix(length);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      sections.push_back(CharmapSection{.name = SectionName(line)});
    } else if (!sections.empty()) {
      sections.back().entries.emplace_back(line);
    }
  }
  return sections;
}

SectionKind Classify(const CharmapSection& section) {
  if (section.entries.empty()) return SectionKind::kDropped;
  // Names are tried before entries: "[X Printer]" with the entry "0x41=0x42" would otherwise count
  // as a from-host section.
  for (const auto& [ending, kind] : kDroppedEndings) {
    if (section.name.ends_with(ending)) return kind;
  }
  const std::string& first = section.entries.front();
  if (first.starts_with("0x")) return section.name.ends_with("to host") ? SectionKind::kToHost : SectionKind::kFromHost;
  const size_t equals = first.find('=');
  if (equals != std::string::npos) {
    // The first letter or digit after the "=" decides, other characters being passed over:
    // "1=Name" makes a definition, "Major=1" and "41=0x42" meet a digit first and are dropped.
    for (size_t i = equals + 1; i < first.size(); ++i) {
      if (IsAsciiLetter(first[i])) return SectionKind::kDefinition;
      if (IsAsciiDigit(first[i])) break;
    }
  }
  return SectionKind::kDropped;
}

// The number before the first "=" is ignored, as ConvertText numbers the records anew.
// "1=VT,1=QLSN" gives the name "VT" and table N in slot 1, the other slots keeping their defaults.
CharsetRecord ParseCharsetRecord(std::string_view entry) {
  CharsetRecord record;
  const size_t equals = entry.find('=');
  if (equals == std::string_view::npos) return record;
  std::string_view rest = entry.substr(equals + 1);
  bool first = true;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (first) {
      record.name = piece;
      first = false;
    } else if (const size_t pieceEquals = piece.find('='); pieceEquals != std::string_view::npos) {
      const int slot = SlotNumber(piece.substr(0, pieceEquals));
      const std::string_view charset = piece.substr(pieceEquals + 1);
      if (slot >= 0 && charset.size() >= 4) {
        // The length check above makes index 3 valid. An unknown selector leaves the slot as it
        // was, and a later piece for the same slot replaces an earlier one.
        if (const auto table = TableForSelector(charset[3])) record.slots[slot] = *table;
      }
    }
    // This must come before the removal: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return record;
}

}  // namespace ql::charmapconv
