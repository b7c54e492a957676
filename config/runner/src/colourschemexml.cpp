// A colour scheme in a configuration document: the description reader's
// <ColourSchemeList> and <AttrNames> items, and the content of an updated
// scheme in a result, which the reader reads back.
#include <optional>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/resultdocuments.h"
#include "cfgrunner/xmlnodes.h"
#include "framework/configxml.h"
#include "framework/textreader.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

constexpr size_t kStylesPerRow = 16;
constexpr size_t kFeatureRows = 16;

// The blank-separated numbers of a value attribute in turn; after the
// first one that is missing or does not read, none does, and the entries
// it would have given keep what they held.
class ValueNumbers {
 public:
  explicit ValueNumbers(pugi::xml_node node) : text_(AttributeText(node, "value")), reader_(text_) {}
  std::optional<uint32_t> Hex() { return Take(reader_.ReadUInt32(16)); }
  std::optional<int32_t> Decimal() { return Take(reader_.ReadInt32()); }
  std::optional<bool> Flag() {
    const std::optional<int32_t> value = Decimal();
    return value ? std::optional<bool>(*value != 0) : std::nullopt;
  }

 private:
  template <typename T>
  std::optional<T> Take(std::optional<T> value) {
    if (!value) failed_ = true;
    return failed_ ? std::nullopt : value;
  }
  const std::u16string text_;
  TextReader reader_;
  bool failed_ = false;
};

// An index attribute of 0 to 15, or none.
std::optional<size_t> RowIndex(pugi::xml_node node) {
  const auto index = static_cast<uint32_t>(AttributeNumber(node, "index"));
  return index < 16 ? std::optional<size_t>(index) : std::nullopt;
}

void ReadPalette(pugi::xml_node node, ColourScheme& scheme) {
  ValueNumbers numbers(node);
  for (COLORREF& colour : scheme.Palette) {
    const std::optional<uint32_t> value = numbers.Hex();
    if (!value) return;
    colour = *value;
  }
}

void ReadColours(pugi::xml_node node, ColourScheme& scheme) {
  ValueNumbers numbers(node);
  for (int32_t& index : scheme.Colours) {
    const std::optional<int32_t> value = numbers.Decimal();
    if (!value) return;
    index = *value;
  }
}

void ReadFeatures(pugi::xml_node node, ColourScheme& scheme) {
  const std::optional<size_t> row = RowIndex(node);
  if (!row) return;
  ValueNumbers numbers(node);
  for (size_t i = 0; i < kStylesPerRow; ++i) {
    AttributeStyle& style = scheme.Features[*row * kStylesPerRow + i];
    const std::optional<uint32_t> word = numbers.Hex();
    if (!word) return;
    style.SetColourWord(*word);
    const std::optional<bool> ownColours = numbers.Flag();
    if (!ownColours) return;
    style.overrideColours = *ownColours;
  }
}

void ReadField(pugi::xml_node node, ColourScheme& scheme) {
  const std::optional<size_t> kind = RowIndex(node);
  if (!kind) return;
  AttributeStyle& style = scheme.Fields[*kind];
  ValueNumbers numbers(node);
  const std::optional<uint32_t> word = numbers.Hex();
  if (!word) return;
  style.SetColourWord(*word);
  const std::optional<bool> ownColours = numbers.Flag();
  if (!ownColours) return;
  style.overrideColours = *ownColours;
  if (const std::optional<bool> second = numbers.Flag()) style.secondFlag = *second;
}

void ReadSetting(pugi::xml_node item, ColourScheme& scheme) {
  const std::u16string name = AttributeText(item, "Element");
  const std::u16string value = AttributeText(item, "Value");
  if (EqualsAsciiNoCase(name, u"BoldMode")) {
    scheme.BoldMode = ParseInt32(value);
  } else if (EqualsAsciiNoCase(name, u"DimMode")) {
    scheme.DimMode = ParseInt32(value);
  } else if (EqualsAsciiNoCase(name, u"GraphicMode")) {
    scheme.GraphicMode = ParseInt32(value);
  } else if (EqualsAsciiNoCase(name, u"UseBgGraphic")) {
    scheme.UseBgGraphic = ParseInt32(value) != 0;
  } else if (EqualsAsciiNoCase(name, u"GraphicFile")) {
    scheme.GraphicFile = value;
  }
}

void ReadScheme(pugi::xml_node node, ColourScheme& scheme) {
  struct Part {
    const char* tag;
    void (*read)(pugi::xml_node, ColourScheme&);
  };
  static constexpr Part kParts[] = {
      {"palette", &ReadPalette}, {"colours", &ReadColours}, {"features", &ReadFeatures},
      {"fields", &ReadField},    {"Item", &ReadSetting},
  };
  ForEachElement(node, [&](pugi::xml_node child) {
    for (const Part& part : kParts) {
      if (XmlNameIs(child, part.tag)) {
        part.read(child, scheme);
        return;
      }
    }
  });
}

void SetValueChild(pugi::xml_node parent, const char* tag, size_t index, const std::u16string& value) {
  pugi::xml_node child = parent.append_child(tag);
  child.append_attribute("index").set_value(Utf16ToUtf8(ToStringU(index)).c_str());
  child.append_attribute("value").set_value(Utf16ToUtf8(value).c_str());
}

std::u16string FlagText(bool on) { return on ? u"1" : u"0"; }

}  // namespace

// Each child, whatever its tag, is a scheme named by its Element.
void TConfigRunner::LoadColourSchemes(pugi::xml_node item, std::u16string_view /*name*/) {
  ColourData.Present = true;
  ForEachElement(item, [&](pugi::xml_node node) {
    ColourScheme& scheme = ColourData.Schemes.emplace_back(AttributeText(node, "Element"));
    ReadScheme(node, scheme);
  });
}

void TConfigRunner::LoadAttributeNames(pugi::xml_node item, std::u16string_view /*name*/) {
  ColourData.Present = true;
  ForEachElement(item, [&](pugi::xml_node node) {
    const std::optional<size_t> index = RowIndex(node);
    if (!index) return;
    if (XmlNameIs(node, "feature")) {
      ColourData.LongNames[*index] = AttributeText(node, "long");
      ColourData.ShortNames[*index] = AttributeText(node, "short");
    } else if (XmlNameIs(node, "colour")) {
      ColourData.ColourNames[*index] = AttributeText(node, "descr");
    } else if (XmlNameIs(node, "field")) {
      ColourData.FieldNames[*index] = AttributeText(node, "descr");
    }
  });
}

void WriteColourSchemeContent(pugi::xml_node element, const ColourScheme& scheme) {
  std::u16string palette;
  for (const COLORREF colour : scheme.Palette) palette += ToHexString(colour) + u' ';
  SetValueChild(element, "palette", 0, palette);
  std::u16string colours;
  for (const int32_t index : scheme.Colours) colours += ToString(index) + u' ';
  SetValueChild(element, "colours", 0, colours);
  for (size_t row = 0; row < kFeatureRows; ++row) {
    std::u16string styles;
    for (size_t i = 0; i < kStylesPerRow; ++i) {
      const AttributeStyle& style = scheme.Features[row * kStylesPerRow + i];
      styles += ToHexString(style.ColourWord()) + u' ' + FlagText(style.overrideColours) + u' ';
    }
    SetValueChild(element, "features", row, styles);
  }
  for (size_t kind = 0; kind < scheme.Fields.size(); ++kind) {
    const AttributeStyle& style = scheme.Fields[kind];
    SetValueChild(element, "fields", kind,
                  ToHexString(style.ColourWord()) + u' ' + FlagText(style.overrideColours) + u' ' +
                      FlagText(style.secondFlag));
  }
  XmlAddItemInt(element, u"BoldMode", scheme.BoldMode);
  XmlAddItemInt(element, u"DimMode", scheme.DimMode);
  XmlAddItemInt(element, u"UseBgGraphic", scheme.UseBgGraphic ? 1 : 0);
  XmlAddItem(element, u"GraphicFile", scheme.GraphicFile.c_str());
  XmlAddItemInt(element, u"GraphicMode", scheme.GraphicMode);
}

}  // namespace ql::cfg
