// The version-2 text of a version-1 character map: charset definitions
// renumbered, conversion entries rewritten from slot-and-byte codes to
// characters through the tables of the section's charset record, then the
// default sections and the new version section. Lines end in CR LF.
#include <cstdio>
#include <string>
#include <vector>

#include "qln4conv/charmapconverter.h"
#include "qln4conv/charmapv1.h"

namespace ql::charmapconv {
namespace {

constexpr std::string_view kValueSeparators = " \t\r\n";

std::string_view DropHexPrefix(std::string_view text) { return text.starts_with("0x") ? text.substr(2) : text; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A hexadecimal number as strtoul reads it: leading blanks, an optional
// "0x", the digits up to the first other character; 0 for no digits, the
// largest 32-bit value on overflow.
uint32_t ParseHex(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r\n\v\f");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && HexDigit(text[2]) >= 0)
    text.remove_prefix(2);
  uint64_t value = 0;
  for (const char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = value * 16 + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(value);
}

std::vector<std::string_view> SplitValues(std::string_view text) {
  std::vector<std::string_view> values;
  while (true) {
    const size_t start = text.find_first_not_of(kValueSeparators);
    if (start == std::string_view::npos) return values;
    text.remove_prefix(start);
    const size_t end = text.find_first_of(kValueSeparators);
    values.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return values;
    text.remove_prefix(end);
  }
}

std::string HexCode(uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, code <= 0xFF ? "%2.2X" : "%4.4X", code);
  return text;
}

// The charset record whose slots decide a conversion section's tables: in
// the first definition section whose name begins the section's name, the
// last record whose definition name, a blank and record name begin it. A
// record without a name is not written, so it is no charset a section can
// name (it would otherwise match every section of the definition).
const CharsetRecord* RecordFor(const std::vector<CharmapSection>& sections, const std::string& name) {
  for (const CharmapSection& definition : sections) {
    if (definition.kind != SectionKind::kDefinition || !name.starts_with(definition.name)) continue;
    const CharsetRecord* found = nullptr;
    for (const CharsetRecord& record : definition.records) {
      if (!record.name.empty() && name.starts_with(definition.name + " " + record.name)) found = &record;
    }
    return found;
  }
  return nullptr;
}

// The character a coded value (slot in bits 8 to 15, byte in bits 0 to 7)
// stands for.
uint16_t Character(const CharsetRecord* record, uint32_t coded) {
  const uint32_t slot = (coded >> 8) & 0xFF;
  const TableId table = record && slot < kSlotCount ? record->slots[slot] : TableId::kWindows1252;
  return Table(table)[coded & 0xFF];
}

std::string WithoutTrailingBlank(std::string text) {
  if (text.ends_with(' ')) text.pop_back();
  return text;
}

std::string FromHostEntry(const CharsetRecord* record, std::string_view entry) {
  const size_t equals = entry.find('=');
  std::string line = UpperCase(DropHexPrefix(entry.substr(0, equals))) + "=";
  if (equals == std::string_view::npos) return line;
  for (const std::string_view value : SplitValues(entry.substr(equals + 1)))
    line += HexCode(Character(record, ParseHex(DropHexPrefix(value)))) + " ";
  return WithoutTrailingBlank(line);
}

std::string ToHostEntry(const CharsetRecord* record, std::string_view entry) {
  const size_t equals = entry.find('=');
  std::string line = HexCode(Character(record, ParseHex(DropHexPrefix(entry.substr(0, equals))))) + "=";
  if (equals == std::string_view::npos) return line;
  for (const std::string_view value : SplitValues(entry.substr(equals + 1))) line += UpperCase(DropHexPrefix(value)) + " ";
  return WithoutTrailingBlank(line);
}

bool IsConversion(SectionKind kind) { return kind == SectionKind::kFromHost || kind == SectionKind::kToHost; }

// "\n" line ends as CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string ConvertText(std::string_view version1) {
  std::vector<CharmapSection> sections = ReadSections(version1);
  for (CharmapSection& section : sections) {
    section.kind = Classify(section);
    if (section.kind != SectionKind::kDefinition) continue;
    for (const std::string& entry : section.entries) section.records.push_back(ParseCharsetRecord(entry));
  }

  std::string text;
  for (const CharmapSection& section : sections) {
    if (section.kind != SectionKind::kDefinition) continue;
    text += "[" + section.name + "]\n";
    int number = 0;
    for (const CharsetRecord& record : section.records) {
      if (!record.name.empty()) text += std::to_string(++number) + "=" + record.name + "\n";
    }
    text += "\n";
  }
  for (const CharmapSection& section : sections) {
    if (!IsConversion(section.kind)) continue;
    const CharsetRecord* record = RecordFor(sections, section.name);
    text += "[" + section.name + "]\n";
    for (const std::string& entry : section.entries) {
      text += (section.kind == SectionKind::kFromHost ? FromHostEntry(record, entry) : ToHostEntry(record, entry)) + "\n";
    }
    text += "\n";
  }
  text += DefaultBlock();
  text += "[Version]\nMajor=2\n\n";
  return WithCrLf(text);
}

}  // namespace ql::charmapconv
