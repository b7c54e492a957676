#include "cfgrunner/charmaprecord.h"

#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "framework/configxml.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

constexpr size_t kValuesPerBlock = 32;

// An attribute number, hexadecimal; an empty text reads as 0.
uint32_t HexAttribute(pugi::xml_node node, const char* name) {
  return ParseUInt32A(node.attribute(name).value(), nullptr, 16);
}

// A table holds at most one entry per 16-bit code: a reply's start and
// length beyond that do not make it larger.
constexpr uint64_t kMostEntries = 0x10000;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One value of a block: hexadecimal digits only, at most 16 bits.
bool ReadBlockValue(std::string_view text, uint16_t& value) {
  uint32_t number = 0;
  for (const char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    number = number * 16 + static_cast<uint32_t>(digit);
    if (number > 0xFFFF) return false;
  }
  value = static_cast<uint16_t>(number);
  return true;
}

// The blocks of one element into one table: each from its "idx", counted
// from code 0, up to its first text that is no value or the table's end.
void ReadBlocks(pugi::xml_node parent, std::vector<uint16_t>& table) {
  for (pugi::xml_node block = parent.first_child(); block; block = block.next_sibling()) {
    if (block.type() != pugi::node_element || std::string_view(block.name()) != "block") continue;
    size_t position = HexAttribute(block, "idx");
    std::istringstream items(block.attribute("map").value());
    for (std::string item; position < table.size() && items >> item; ++position) {
      uint16_t value = 0;
      if (!ReadBlockValue(item, value)) break;
      table[position] = value;
    }
  }
}

std::string Hex(uint64_t value) { return FormatA("%x", value); }

}  // namespace

CharMapRecord::CharMapRecord(std::u16string emName, std::u16string mapName, std::u16string language)
    : EmName(std::move(emName)), MapName(std::move(mapName)), Language(std::move(language)) {}

bool CharMapRecord::SameKey(const CharMapRecord& other) const {
  return EmName == other.EmName && MapName == other.MapName && Language == other.Language;
}

void CharMapRecord::Resize(size_t count) {
  for (size_t i = Values.size(); i < count; ++i) {
    Values.push_back(static_cast<uint16_t>(i));
    Defaults.push_back(static_cast<uint16_t>(i));
  }
}

void CharMapRecord::SetValueGrowing(size_t index, uint16_t value) {
  Resize(index + 1);
  Values[index] = value;
}

uint16_t CharMapRecord::ValueAt(size_t index) const { return index < Values.size() ? Values[index] : 0; }

void CharMapRecord::SetValueAt(size_t index, uint16_t value) {
  if (index < Values.size()) Values[index] = value;
}

bool CharMapRecord::IsDefaultAt(size_t index) const { return index < Values.size() && Values[index] == Defaults[index]; }

size_t CharMapRecord::ResetToDefaults() {
  Values = Defaults;
  return Values.size();
}

int32_t CharMapRecord::ParseReply(std::u16string_view reply) {
  pugi::xml_document document;
  const std::string text = Utf16ToUtf8(reply);
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return kCharMapUnreadable;
  const pugi::xml_node root = document.document_element();
  if (!root) return kCharMapUnreadable;
  if (*root.attribute("error").value() != '\0') return kCharMapRefused;
  Flags = HexAttribute(root, "flags");
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "map") {
      Start = HexAttribute(child, "start");
      Length = HexAttribute(child, "length");
      Resize((Flags & kCharMapWide) ? kWideCharMapEntries : std::min(uint64_t{Start} + Length, kMostEntries));
      ReadBlocks(child, Values);
    } else if (name == "defmap") {
      ReadBlocks(child, Defaults);
    }
  }
  return 0;
}

std::u16string CharMapRecord::BuildPutDocument() const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("charmap");
  root.append_attribute("op") = "put";
  root.append_attribute("emname") = Utf16ToUtf8(EmName).c_str();
  root.append_attribute("mapname") = Utf16ToUtf8(MapName).c_str();
  root.append_attribute("language") = Utf16ToUtf8(Language).c_str();
  root.append_attribute("flags") = "0";
  pugi::xml_node map = root.append_child("map");
  map.append_attribute("start") = Hex(Start).c_str();
  map.append_attribute("length") = Hex(Length).c_str();
  for (size_t i = 0; i < Values.size();) {
    if (Values[i] == Defaults[i]) {
      ++i;
      continue;
    }
    std::string values;
    const size_t first = i;
    for (; i < Values.size() && i - first < kValuesPerBlock && Values[i] != Defaults[i]; ++i) values += Hex(Values[i]) + " ";
    pugi::xml_node block = map.append_child("block");
    block.append_attribute("idx") = Hex(first).c_str();
    block.append_attribute("map") = values.c_str();
  }
  std::ostringstream text;
  document.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return Utf8ToUtf16(text.str());
}

std::u16string CharMapGetRequest(std::u16string_view emName, std::u16string_view mapName,
                                 std::u16string_view language) {
  return u"<charmap op=\"get\" emname=\"" + XmlEscape(emName) + u"\" mapname = \"" + XmlEscape(mapName) +
         u"\" language=\"" + XmlEscape(language) + u"\"/>";
}

}  // namespace ql::cfg
