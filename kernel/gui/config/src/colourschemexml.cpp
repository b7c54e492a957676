#include "guiconfig/colourschemexml.h"

#include <optional>
#include <string>

#include "framework/configxml.h"
#include "framework/textreader.h"
#include "guiconfig/configitems.h"
#include "text/utf16.h"

namespace ql::guiconfig {
namespace {

constexpr uint32_t kEntriesPerRow = 16;
constexpr uint32_t kFeatureRows = AttrMap::kEntries / kEntriesPerRow;
constexpr uint32_t kColourMask = 0x00FFFFFF;
constexpr int32_t kFieldKindShift = 28;

uint32_t EntryWord(uint32_t foreground, uint32_t background, uint32_t features) {
  return ((background & 0xFF) << 24) | ((foreground & 0xFF) << 16) | (features & 0xFFFF);
}

std::u16string Flag(uint8_t on) { return on ? u"1 " : u"0 "; }

void AppendValueChild(pugi::xml_node parent, const char* name, uint32_t index, const std::u16string& value) {
  pugi::xml_node child = parent.append_child(name);
  child.append_attribute("index").set_value(index);
  child.append_attribute("value").set_value(Utf16ToUtf8(value).c_str());
}

// The numbers of one value text in turn; after the first that does not
// read, none reads.
class ValueNumbers {
 public:
  explicit ValueNumbers(pugi::xml_node node) : text_(AttributeText(node, "value")), reader_(text_) {}
  std::optional<uint32_t> Hex() { return Take(reader_.ReadUInt32(16)); }
  std::optional<uint32_t> Decimal() { return Take(reader_.ReadUInt32(10)); }
  std::optional<uint8_t> Flag() {
    const std::optional<uint32_t> value = Decimal();
    if (!value) return std::nullopt;
    return static_cast<uint8_t>(*value != 0 ? 1 : 0);
  }

 private:
  std::optional<uint32_t> Take(std::optional<uint32_t> value) {
    if (!value) failed_ = true;
    return failed_ ? std::nullopt : value;
  }
  const std::u16string text_;
  TextReader reader_;
  bool failed_ = false;
};

void ReadPalette(pugi::xml_node node, AttrMap& map) {
  ValueNumbers numbers(node);
  for (uint32_t index = 0; index < ColourPalette::kColours; ++index) {
    const std::optional<uint32_t> colour = numbers.Hex();
    if (!colour) return;
    map.Palette().SetColour(index, *colour);
  }
}

void ReadColourNumbers(pugi::xml_node node, AttrMap& map) {
  ValueNumbers numbers(node);
  for (uint32_t number = 0; number < AttrMap::kEntries; ++number) {
    const std::optional<uint32_t> index = numbers.Decimal();
    if (!index) return;
    map.SetColourNumber(number, *index);
  }
}

void ReadFeatures(pugi::xml_node node, AttrMap& map) {
  const int32_t row = AttributeDecimal(node, "index");
  if (row < 0 || static_cast<uint32_t>(row) >= kFeatureRows) return;
  ValueNumbers numbers(node);
  for (uint32_t i = 0; i < kEntriesPerRow; ++i) {
    const uint32_t index = static_cast<uint32_t>(row) * kEntriesPerRow + i;
    AttrColour entry = map.GetAttrColour(index);
    const std::optional<uint32_t> word = numbers.Hex();
    if (!word) return;
    entry.foreground = (*word >> 16) & 0xFF;
    entry.background = *word >> 24;
    entry.features = *word & 0xFFFF;
    const std::optional<uint8_t> enabled = numbers.Flag();
    if (enabled) entry.explicitColours = *enabled;
    map.SetAttrColour(index, entry);
    if (!enabled) return;
  }
}

void ReadField(pugi::xml_node node, AttrMap& map) {
  const int32_t kind = AttributeDecimal(node, "index");
  if (kind < 0 || static_cast<uint32_t>(kind) >= AttrMap::kFieldKinds) return;
  ValueNumbers numbers(node);
  FieldColour entry = map.GetFieldColour(static_cast<uint32_t>(kind));
  const std::optional<uint32_t> word = numbers.Hex();
  if (!word) return;
  entry.foreground = (*word >> 16) & 0xFF;
  entry.background = *word >> 24;
  entry.features = *word & 0xFFFF;
  if (const std::optional<uint8_t> colours = numbers.Flag()) {
    entry.overrideColours = *colours;
    if (const std::optional<uint8_t> features = numbers.Flag()) entry.overrideFeatures = *features;
  }
  map.SetFieldColour(static_cast<uint32_t>(kind), entry);
}

void ReadItem(pugi::xml_node item, AttrMap& map) {
  const std::string_view name = item.attribute("Element").value();
  const std::string_view value = item.attribute("Value").value();
  if (name == "DimMode") {
    map.SetIntensityModes(map.BoldMode(), DecimalValue(value));
  } else if (name == "BoldMode") {
    map.SetIntensityModes(DecimalValue(value), map.DimMode());
  } else if (name == "UseBgGraphic") {
    map.SetBackgroundGraphic(DecimalValue(value) != 0, map.GraphicFile(), map.GraphicMode());
  } else if (name == "GraphicFile") {
    map.SetBackgroundGraphic(map.UseBgGraphic(), Utf8ToUtf16(value), map.GraphicMode());
  } else if (name == "GraphicMode") {
    map.SetBackgroundGraphic(map.UseBgGraphic(), map.GraphicFile(), DecimalValue(value));
  }
}

}  // namespace

void WriteColourSchemeXml(pugi::xml_node parent, const AttrMap& map, std::u16string_view name) {
  pugi::xml_node scheme = parent.append_child("ColourScheme");
  scheme.append_attribute("Element").set_value(Utf16ToUtf8(name).c_str());

  std::u16string palette;
  for (uint32_t index = 0; index < ColourPalette::kColours; ++index)
    palette += ToHexString(map.PaletteColour(index) & kColourMask) + u' ';
  AppendValueChild(scheme, "palette", 0, palette);

  std::u16string colours;
  for (uint32_t number = 0; number < map.EntryCount(); ++number) colours += ToStringU(map.GetColourNumber(number)) + u' ';
  AppendValueChild(scheme, "colours", 0, colours);

  for (uint32_t row = 0; row < kFeatureRows; ++row) {
    std::u16string entries;
    for (uint32_t i = 0; i < kEntriesPerRow; ++i) {
      const AttrColour entry = map.GetAttrColour(row * kEntriesPerRow + i);
      entries += ToHexString(EntryWord(entry.foreground, entry.background, entry.features)) + u' ' +
                 Flag(entry.explicitColours);
    }
    AppendValueChild(scheme, "features", row, entries);
  }
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind) {
    const FieldColour entry = map.GetFieldColour(kind);
    AppendValueChild(scheme, "fields", kind,
                     ToHexString(EntryWord(entry.foreground, entry.background, entry.features)) + u' ' +
                         Flag(entry.overrideColours) + Flag(entry.overrideFeatures));
  }

  XmlAddItemInt(scheme, u"BoldMode", map.BoldMode());
  XmlAddItemInt(scheme, u"DimMode", map.DimMode());
  XmlAddItemInt(scheme, u"UseBgGraphic", map.UseBgGraphic() ? 1 : 0);
  XmlAddItem(scheme, u"GraphicFile", map.GraphicFile().c_str());
  XmlAddItemInt(scheme, u"GraphicMode", map.GraphicMode());
}

void ReadColourSchemeXml(pugi::xml_node scheme, AttrMap& map) {
  ForEachElement(scheme, [&](pugi::xml_node child) {
    const std::string_view name = child.name();
    if (name == "palette") {
      ReadPalette(child, map);
    } else if (name == "colours") {
      ReadColourNumbers(child, map);
    } else if (name == "features") {
      ReadFeatures(child, map);
    } else if (name == "fields") {
      ReadField(child, map);
    } else if (name == "Item") {
      ReadItem(child, map);
    }
  });
  // Entry 0 decides the normal colours and those of the entries that are
  // not explicit, as a loaded scheme's does.
  map.UpdateNormal();
  map.PropagateNormal();
}

void WriteAttrNames(pugi::xml_node parent, const AttrMap& map) {
  XmlAddItem(parent, u"AttrNames", nullptr);
  pugi::xml_node item = parent.last_child();
  for (uint32_t code = 0; code < 16; ++code) {
    const std::u16string shortName = map.GetAttrText(code, false);
    const std::u16string longName = map.GetAttrText(code, true);
    if (shortName.empty() && longName.empty()) continue;
    pugi::xml_node feature = item.append_child("feature");
    feature.append_attribute("index").set_value(code);
    feature.append_attribute("short").set_value(Utf16ToUtf8(shortName).c_str());
    feature.append_attribute("long").set_value(Utf16ToUtf8(longName).c_str());
  }
  if (map.DisplayMode() != 0) {
    for (uint32_t number = 0; number < map.EntryCount(); ++number) {
      const std::u16string name = map.GetEntryName(number);
      if (!map.IsEntryUsed(number) || name.empty()) continue;
      pugi::xml_node colour = item.append_child("colour");
      colour.append_attribute("index").set_value(number);
      colour.append_attribute("descr").set_value(Utf16ToUtf8(name).c_str());
    }
  }
  for (uint32_t kind = 0; kind < AttrMap::kFieldKinds; ++kind) {
    if (!map.IsFieldKindMarked(kind << kFieldKindShift)) continue;
    pugi::xml_node field = item.append_child("field");
    field.append_attribute("index").set_value(kind);
    field.append_attribute("descr").set_value(Utf16ToUtf8(map.GetFieldKindName(kind)).c_str());
  }
}

}  // namespace ql::guiconfig
