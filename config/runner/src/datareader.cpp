// The <Data> reader: plain values, and the trees of the items whose
// element is of a special type (keys, key map, key strings, colours,
// hotspots, mouse map).
#include <utility>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/xmlnodes.h"
#include "framework/configxml.h"
#include "text/utf16.h"

namespace ql::cfg {

void TConfigRunner::LoadData(pugi::xml_node data) {
  struct Reader {
    int32_t type;
    void (TConfigRunner::*read)(pugi::xml_node item, std::u16string_view name);
  };
  static constexpr Reader kReaders[] = {
      {kElementKeyList, &TConfigRunner::LoadKeyList},
      {kElementKeyMapList, &TConfigRunner::LoadKeyMap},
      {kElementKeyStringList, &TConfigRunner::LoadKeyStrings},
      {kElementColourSchemeList, &TConfigRunner::LoadColourSchemes},
      {kElementAttrNames, &TConfigRunner::LoadAttributeNames},
      {kElementHotspots, &TConfigRunner::LoadHotspots},
      {kElementMouseMap, &TConfigRunner::LoadMouseMap},
  };
  ForEachElement(data, [&](pugi::xml_node item) {
    if (!XmlNameIs(item, "Item")) throw ExpectedTag(u"Item", item);
    const std::u16string name = AttributeText(item, "Element");
    const TConfigElement* element = FindElement(name);
    const int32_t type = element ? element->Type : kElementUndefined;
    for (const Reader& reader : kReaders) {
      if (reader.type == type) {
        (this->*reader.read)(item, name);
        return;
      }
    }
    DataValues.push_back({name, AttributeText(item, "Value")});
  });
}

// The key lists do not mark the key data present: only a map or strings
// go back to the host.
void TConfigRunner::LoadKeyList(pugi::xml_node item, std::u16string_view name) {
  std::vector<KeyDef>* keys = EqualsAsciiNoCase(name, u"PhysicalKeys")    ? &KeyData.PhysicalKeys
                              : EqualsAsciiNoCase(name, u"EmulationKeys") ? &KeyData.EmulationKeys
                                                                          : nullptr;
  if (!keys) return;
  ForEachElement(item, [&](pugi::xml_node key) {
    if (XmlNameIs(key, "Key"))
      keys->push_back({AttributeText(key, "Name"), AttributeNumber(key, "Id"), AttributeNumber(key, "Shift")});
  });
}

void TConfigRunner::LoadKeyMap(pugi::xml_node item, std::u16string_view /*name*/) {
  KeyData.Present = true;
  ForEachElement(item, [&](pugi::xml_node map) {
    if (XmlNameIs(map, "Map")) KeyData.KeyMap.push_back({AttributeNumber(map, "pkey"), AttributeNumber(map, "emkey")});
  });
}

void TConfigRunner::LoadKeyStrings(pugi::xml_node item, std::u16string_view name) {
  KeyData.Present = true;
  std::vector<KeyStringEntry>* strings = EqualsAsciiNoCase(name, u"KeyStrings")         ? &KeyData.KeyStrings
                                         : EqualsAsciiNoCase(name, u"GlobalKeyStrings") ? &KeyData.GlobalKeyStrings
                                                                                        : nullptr;
  if (!strings) return;
  ForEachElement(item, [&](pugi::xml_node map) {
    if (XmlNameIs(map, "Map")) strings->push_back({AttributeNumber(map, "pkey"), AttributeText(map, "string")});
  });
}

void TConfigRunner::LoadHotspots(pugi::xml_node item, std::u16string_view /*name*/) {
  HotspotSettings.Present = true;
  ForEachElement(item, [&](pugi::xml_node setting) {
    if (!XmlNameIs(setting, "Item")) return;
    const std::u16string name = AttributeText(setting, "Element");
    for (const auto& [settingName, field] :
         {std::pair{u"filename", &HotspotSettings.FileName}, std::pair{u"directory", &HotspotSettings.Directory},
          std::pair{u"emulation", &HotspotSettings.Emulation}}) {
      if (EqualsAsciiNoCase(name, settingName)) *field = AttributeText(setting, "Value");
    }
  });
}

void TConfigRunner::LoadMouseMap(pugi::xml_node item, std::u16string_view /*name*/) {
  MouseData.Present = true;
  MouseData.Map.Clear();
  ForEachElement(item, [&](pugi::xml_node map) {
    if (XmlNameIs(map, "Map"))
      MouseData.Map.Append({MouseEvent::Parse(AttributeText(map, "Event")), MouseAction::Parse(AttributeText(map, "Action"))});
  });
}

}  // namespace ql::cfg
