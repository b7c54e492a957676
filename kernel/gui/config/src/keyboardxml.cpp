/*
 * Moves key maps, key names and key strings between the emulation module, the session's keyboard
 * and the Item nodes of a configuration document. On the way out, ReadEmulationKeyMap copies the
 * module's pairs and WriteKeyMapItem lists them. On the way in, KeyMapTableOf turns an item into a
 * terminated table of the form InstallEmulationKeyMap hands to the module. Key strings take
 * another path: they are written from a DataList and applied straight to the Keyboard.
 */
#include "guiconfig/keyboardxml.h"

#include "api/moduleexports.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "guiconfig/configitems.h"
#include "session/modulelinks.h"
#include "text/utf16.h"

namespace ql::guiconfig {
namespace {

void SetText(pugi::xml_node node, const char* name, std::u16string_view text) {
  node.append_attribute(name).set_value(Utf16ToUtf8(text).c_str());
}

}  // namespace

// No value means the module has no key map function or did not answer TE_OK; an empty vector means
// it answered with no pairs. The table is copied up to the first pcKey of 0, and that end entry is
// left out.
std::optional<std::vector<EmKeyMapEntry>> ReadEmulationKeyMap(EmulLink& link) {
  if (!link.EmKeyMapMngr) return std::nullopt;
  uint64_t address = 0;
  if (link.EmKeyMapMngr(link.Handle, kKeyMapRequestKeyPairs, 0, nullptr, &address) != TE_OK) return std::nullopt;
  std::vector<EmKeyMapEntry> pairs;
  for (const auto* pair = reinterpret_cast<const EmKeyMapEntry*>(address); pair && pair->pcKey != 0; ++pair)
    pairs.push_back(*pair);
  return pairs;
}

// The table must carry its own end entry, as no length is passed. True says only that the module
// has the function; its answer is not looked at.
bool InstallEmulationKeyMap(EmulLink& link, const std::vector<EmKeyMapEntry>& table) {
  if (!link.EmKeyMapMngr) return false;
  uint64_t ignored = 0;
  link.EmKeyMapMngr(link.Handle, kKeyMapRequestInstallKeyPairs, 0, const_cast<EmKeyMapEntry*>(table.data()), &ignored);
  return true;
}

void WriteKeyMapItem(pugi::xml_node parent, const std::optional<std::vector<EmKeyMapEntry>>& keyMap) {
  XmlAddItem(parent, u"KeyMap", nullptr);
  // XmlAddItem is relied on to append at the end, which is how last_child finds the new item.
  pugi::xml_node item = parent.last_child();
  if (!keyMap) return;
  for (const EmKeyMapEntry& pair : *keyMap) {
    pugi::xml_node map = item.append_child("Map");
    map.append_attribute("pkey").set_value(pair.pcKey);
    map.append_attribute("emkey").set_value(pair.emulationKey);
  }
}

void WritePhysicalKeysItem(pugi::xml_node parent, const TKeyNames& keyNames) {
  XmlAddItem(parent, u"PhysicalKeys", nullptr);
  pugi::xml_node item = parent.last_child();
  for (const int32_t code : keyNames.KeyCodes()) {
    if (code < 0) break;
    pugi::xml_node key = item.append_child("Key");
    key.append_attribute("Id").set_value(code);
    SetText(key, "Name", keyNames.GetKeyName(code));
    key.append_attribute("Shift").set_value(TKeyNames::GetShiftMask(code));
  }
}

void WriteEmulationKeysItem(pugi::xml_node parent, const EmKeyListEntry* entries, int32_t count) {
  XmlAddItem(parent, u"EmulationKeys", nullptr);
  pugi::xml_node item = parent.last_child();
  // All count entries are written, whatever their ids; an unnamed one gets an empty Name.
  for (int32_t index = 0; entries && index < count; ++index) {
    pugi::xml_node key = item.append_child("Key");
    key.append_attribute("Id").set_value(entries[index].id);
    SetText(key, "Name", entries[index].name ? View(entries[index].name) : std::u16string_view());
  }
}

void WriteKeyStringsItem(pugi::xml_node parent, const char16_t* name, const DataList& list) {
  XmlAddItem(parent, name, nullptr);
  pugi::xml_node item = parent.last_child();
  for (int32_t index = 0; index < list.Count(); ++index) {
    const auto& keyString = static_cast<const KeyString&>(list.At(index));
    pugi::xml_node map = item.append_child("Map");
    map.append_attribute("pkey").set_value(keyString.KeyNumber());
    SetText(map, "string", keyString.Text());
  }
}

std::vector<EmKeyMapEntry> KeyMapTableOf(pugi::xml_node item) {
  std::vector<EmKeyMapEntry> table;
  ForEachElement(item, [&](pugi::xml_node child) {
    EmKeyMapEntry entry{0, 0};
    if (std::string_view(child.name()) == "Map") {
      // Narrowing to 16 bits wraps: 65537 becomes 1 and -1 becomes 0xFFFF.
      entry.pcKey = static_cast<uint16_t>(AttributeDecimal(child, "pkey"));
      entry.emulationKey = static_cast<uint16_t>(AttributeDecimal(child, "emkey"));
    }
    table.push_back(entry);
  });
  table.push_back(kEmKeyMapEnd);
  return table;
}

void ApplyKeyStrings(pugi::xml_node item, Keyboard& keyboard, Keyboard::List list) {
  // Clearing first makes the item replace the list, so an empty item empties it.
  keyboard.ClearKeyStrings(list);
  ForEachElement(item, [&](pugi::xml_node child) {
    keyboard.SetKeyString(list, AttributeDecimal(child, "pkey"), AttributeText(child, "string"));
  });
}

}  // namespace ql::guiconfig
