#include "keytree.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql::registry {

bool IsValidKeyName(std::u16string_view name) {
  return !name.empty() && name.size() <= kMaxKeyNameLength &&
         name.find_first_of(std::u16string_view(u"\\\0", 2)) == name.npos;
}

bool IsValidValueName(std::u16string_view name) {
  return name.size() <= kMaxValueNameLength && name.find(u'\0') == name.npos;
}

Key* Key::FindSubkey(std::u16string_view name) const {
  for (const std::unique_ptr<Key>& subkey : subkeys_)
    if (EqualsNoCase(subkey->name_, name)) return subkey.get();
  return nullptr;
}

const Value* Key::FindValue(std::u16string_view name) const {
  for (const Value& value : values_)
    if (EqualsNoCase(value.name, name)) return &value;
  return nullptr;
}

Key& Key::AddSubkey(std::u16string name, bool isVolatile) {
  // A persistent key goes before the first volatile one, so that every
  // process, whichever file it read first, enumerates the same order.
  auto place = isVolatile ? subkeys_.end()
                          : std::find_if(subkeys_.begin(), subkeys_.end(),
                                         [](const std::unique_ptr<Key>& subkey) { return subkey->isVolatile_; });
  return **subkeys_.insert(place, std::make_unique<Key>(std::move(name), isVolatile));
}

bool Key::RemoveSubkey(std::u16string_view name) {
  auto found = std::find_if(subkeys_.begin(), subkeys_.end(),
                            [name](const std::unique_ptr<Key>& subkey) { return EqualsNoCase(subkey->name_, name); });
  if (found == subkeys_.end()) return false;
  subkeys_.erase(found);
  return true;
}

void Key::SetValue(std::u16string_view name, DWORD type, std::string data) {
  for (Value& value : values_) {
    if (EqualsNoCase(value.name, name)) {
      value.type = type;
      value.data = std::move(data);
      return;
    }
  }
  values_.push_back(Value{std::u16string(name), type, std::move(data)});
}

bool Key::RemoveValue(std::u16string_view name) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [name](const Value& value) { return EqualsNoCase(value.name, name); });
  if (found == values_.end()) return false;
  values_.erase(found);
  return true;
}

}  // namespace ql::registry
