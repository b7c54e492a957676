// The registry's keys and values in memory: a tree whose names match without
// regard to case and keep the spelling they were created with.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32types.h"

namespace ql::registry {

constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;

// 1 to 255 units, no "\" and no NUL.
bool IsValidKeyName(std::u16string_view name);
// At most 16383 units, no NUL; the empty name is the default value.
bool IsValidValueName(std::u16string_view name);

struct Value {
  std::u16string name;
  DWORD type = 0;
  std::string data;
};

class Key {
 public:
  Key(std::u16string name, bool isVolatile) : name_(std::move(name)), isVolatile_(isVolatile) {}
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  const std::u16string& Name() const { return name_; }
  bool IsVolatile() const { return isVolatile_; }
  // Persistent subkeys first, then volatile ones, each in the order added.
  const std::vector<std::unique_ptr<Key>>& Subkeys() const { return subkeys_; }
  // In the order added.
  const std::vector<Value>& Values() const { return values_; }

  Key* FindSubkey(std::u16string_view name) const;
  const Value* FindValue(std::u16string_view name) const;

  // Adds a subkey that does not exist yet, at the end of its group.
  Key& AddSubkey(std::u16string name, bool isVolatile);
  // Removes the subkey (with everything below it); false when missing.
  bool RemoveSubkey(std::u16string_view name);
  // Replaces the value of that name in its place (keeping its spelling) or
  // adds it at the end.
  void SetValue(std::u16string_view name, DWORD type, std::string data);
  // False when missing.
  bool RemoveValue(std::u16string_view name);

 private:
  std::u16string name_;
  bool isVolatile_;
  std::vector<std::unique_ptr<Key>> subkeys_;
  std::vector<Value> values_;
};

}  // namespace ql::registry
