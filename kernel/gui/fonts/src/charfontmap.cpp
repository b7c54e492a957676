#include "guifonts/charfontmap.h"

#include <algorithm>
#include <vector>

#include "framework/inicache.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr char16_t kFontSelectSection[] = u"FontSelect";
constexpr char16_t kLoadOrderKey[] = u"load_order";
constexpr char16_t kRangeKeyword[] = u"range";
// Characters read of "load_order", of a section's key list and of a value.
constexpr DWORD kLoadOrderUnits = 200;
constexpr DWORD kKeyListUnits = 4096;
constexpr DWORD kValueUnits = 1024;

// The assigning sections and their font indices.
struct AssigningSection {
  const char16_t* name;
  uint8_t fontIndex;
};
constexpr AssigningSection kAssigningSections[] = {
    {u"Base_chars", kBaseFontIndex},
    {u"DBCS_chars", kDbcsFontIndex},
    {u"QuillonS_chars", kSymbolFontIndex},
};

// The text split at blanks and tabs.
std::vector<std::u16string> Tokens(std::u16string_view text) {
  std::vector<std::u16string> tokens;
  size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
    size_t end = start;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t') ++end;
    if (end > start) tokens.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return tokens;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads a token as a "%x" scan does (a sign, an optional "0x", hexadecimal
// digits up to the first other character); false when no digit reads.
bool ReadHex(const std::u16string& token, uint32_t& value) {
  size_t at = 0;
  bool negative = false;
  if (at < token.size() && (token[at] == u'+' || token[at] == u'-')) negative = token[at++] == u'-';
  if (at + 1 < token.size() && token[at] == u'0' && (token[at + 1] == u'x' || token[at + 1] == u'X') &&
      at + 2 < token.size() && HexValue(token[at + 2]) >= 0)
    at += 2;
  if (at >= token.size() || HexValue(token[at]) < 0) return false;
  uint32_t read = 0;
  for (; at < token.size() && HexValue(token[at]) >= 0; ++at) read = read * 16 + static_cast<uint32_t>(HexValue(token[at]));
  value = negative ? 0u - read : read;
  return true;
}

// The NUL-separated names a key-list read gives.
std::vector<std::u16string> KeyNames(const std::u16string& list) {
  std::vector<std::u16string> names;
  size_t start = 0;
  while (start < list.size() && list[start] != u'\0') {
    const size_t end = std::min(list.find(u'\0', start), list.size());
    names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace

TCharFontMap::TCharFontMap() { Fill(kDbcsFontIndex); }

void TCharFontMap::Reset() {
  Fill(kDbcsFontIndex);
  Set(kBaseFontIndex, u'\u20AC');
}

void TCharFontMap::SetRange(uint8_t fontIndex, char16_t first, char16_t last) {
  for (uint32_t code = first; code <= last; ++code) table_[code] = fontIndex;
}

void TCharFontMap::Load(const std::u16string& iniPath) {
  std::u16string order(kLoadOrderUnits, u'\0');
  order.resize(IniReadString(kFontSelectSection, kLoadOrderKey, u"", order.data(), kLoadOrderUnits, iniPath.c_str()));
  for (const std::u16string& name : Tokens(order))
    for (const AssigningSection& section : kAssigningSections)
      if (ql::EqualsNoCase(name, section.name)) ApplySection(section.fontIndex, name, iniPath);
}

void TCharFontMap::ApplySection(uint8_t fontIndex, const std::u16string& section, const std::u16string& iniPath) {
  std::u16string keys(kKeyListUnits, u'\0');
  keys.resize(IniReadString(section.c_str(), nullptr, u"", keys.data(), kKeyListUnits, iniPath.c_str()));
  for (const std::u16string& key : KeyNames(keys)) {
    std::u16string value(kValueUnits, u'\0');
    value.resize(IniReadString(section.c_str(), key.c_str(), u"", value.data(), kValueUnits, iniPath.c_str()));
    ApplyLine(fontIndex, value);
  }
}

void TCharFontMap::ApplyLine(uint8_t fontIndex, const std::u16string& line) {
  const std::vector<std::u16string> tokens = Tokens(line);
  if (tokens.empty()) return;
  if (ql::EqualsNoCase(tokens[0], kRangeKeyword)) {
    uint32_t first = 0;
    uint32_t last = 0;
    if (tokens.size() >= 3 && ReadHex(tokens[1], first) && ReadHex(tokens[2], last))
      SetRange(fontIndex, static_cast<char16_t>(first & 0xFFFF), static_cast<char16_t>(last & 0xFFFF));
    return;
  }
  for (const std::u16string& token : tokens) {
    uint32_t code = 0;
    if (ReadHex(token, code)) Set(fontIndex, static_cast<char16_t>(code & 0xFFFF));
  }
}

}  // namespace ql
