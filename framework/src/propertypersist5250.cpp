// The 5250 colour map kept as four number keys per attribute.
#include <string>

#include "framework/propertyvalue5250.h"
#include "propertypersist.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The key of a field of the entry at `position`: its attribute in lower-case
// hexadecimal, "Curr" and the field's name.
std::u16string FieldKey(size_t position, std::u16string_view field) {
  std::u16string key = ql::ToHexString(T5250ColourMap::kFirstAttribute + position);
  key += u"Curr";
  key += field;
  return key;
}

// Replaces the field with the key's decimal value unless the key holds
// nothing.
template <typename Field>
void ReadField(TProfileStore& store, const char16_t* section, const std::u16string& key, Field& field) {
  const std::u16string text = ql::ReadStoredValue(store, section, key.c_str(), u"");
  if (!text.empty()) field = static_cast<Field>(ql::ParseInt32(text));
}

}  // namespace

void Read5250ColourMap(TProfileStore& store, const char16_t* section, T5250ColourMap& map) {
  for (size_t position = 0; position < map.entries.size(); ++position) {
    T5250ColourMapEntry& entry = map.entries[position];
    ReadField(store, section, FieldKey(position, u"Mono"), entry.mono);
    ReadField(store, section, FieldKey(position, u"Feat"), entry.feat);
    ReadField(store, section, FieldKey(position, u"Fore"), entry.fore);
    ReadField(store, section, FieldKey(position, u"Back"), entry.back);
  }
}

void Write5250ColourMap(TProfileStore& store, const char16_t* section, const T5250ColourMap& map) {
  for (size_t position = 0; position < map.entries.size(); ++position) {
    const T5250ColourMapEntry& entry = map.entries[position];
    store.WriteInt(section, FieldKey(position, u"Mono").c_str(), entry.mono);
    store.WriteInt(section, FieldKey(position, u"Feat").c_str(), entry.feat);
    store.WriteInt(section, FieldKey(position, u"Fore").c_str(), entry.fore);
    store.WriteInt(section, FieldKey(position, u"Back").c_str(), entry.back);
  }
}

}  // namespace ql
