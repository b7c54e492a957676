// The registry calls: argument checks, key handles and the buffer rules, on
// top of the store's tree.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../handles.h"
#include "keytree.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "store.h"
#include "text/utf16.h"

namespace ql::registry {
namespace {

enum class Root { CurrentUser, LocalMachine };

// A key named by its root and path, and whether it may be changed through
// the handle that names it.
struct KeyName {
  Root root = Root::CurrentUser;
  std::vector<std::u16string> path;
  bool writable = false;
};

class KeyHandle : public HandleObject {
 public:
  static constexpr HandleKind kKind = HandleKind::RegistryKey;
  explicit KeyHandle(KeyName name) : HandleObject(kKind), name_(std::move(name)) {}
  const KeyName& Name() const { return name_; }

 private:
  const KeyName name_;
};

bool IsWritableAccess(REGSAM access) { return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | GENERIC_WRITE)) != 0; }

// The key a handle names; false for anything that is not a key handle.
bool NameOf(HKEY key, KeyName& name) {
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
    name.root = key == HKEY_CURRENT_USER ? Root::CurrentUser : Root::LocalMachine;
    name.path.clear();
    name.writable = key == HKEY_CURRENT_USER;
    return true;
  }
  std::shared_ptr<KeyHandle> handle = FindHandleOf<KeyHandle>(reinterpret_cast<HANDLE>(key));
  if (!handle) return false;
  name = handle->Name();
  return true;
}

HKEY NewHandle(KeyName name) {
  return reinterpret_cast<HKEY>(RegisterHandle(std::make_shared<KeyHandle>(std::move(name))));
}

// Splits a path below a key into its key names.
LONG SplitPath(LPCWSTR subKey, std::vector<std::u16string>& names) {
  names.clear();
  const std::u16string_view path = View(subKey);
  if (path.empty()) return ERROR_SUCCESS;
  for (size_t start = 0;;) {
    const size_t end = std::min(path.find(u'\\', start), path.size());
    const std::u16string_view name = path.substr(start, end - start);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    if (!IsValidKeyName(name)) return ERROR_INVALID_PARAMETER;
    names.emplace_back(name);
    if (end == path.size()) return ERROR_SUCCESS;
    start = end + 1;
  }
}

// The key `count` names below `key`, or null.
template <class AnyKey>
AnyKey* Walk(AnyKey* key, const std::vector<std::u16string>& names, size_t count) {
  for (size_t i = 0; i < count && key; ++i) key = key->FindSubkey(names[i]);
  return key;
}

// HKEY_LOCAL_MACHINE: nothing in it, and nothing may be put there.
const Key& MachineRoot() {
  static const Key* root = new Key(u"", false);
  return *root;
}

// Runs `read` on the key, or answers ERROR_KEY_DELETED when it is gone.
LONG ReadKey(const KeyName& name, const std::function<LONG(const Key&)>& read) {
  if (name.root == Root::LocalMachine) return read(MachineRoot());
  return ReadRegistry([&](const Key& root) -> LONG {
    const Key* key = Walk(&root, name.path, name.path.size());
    if (!key) return ERROR_KEY_DELETED;
    return read(*key);
  });
}

LONG ChangeKey(const KeyName& name, const std::function<LONG(Key&, Changes&)>& change) {
  if (name.root == Root::LocalMachine) return ERROR_ACCESS_DENIED;
  return ChangeRegistry([&](Key& root, Changes& changes) -> LONG {
    Key* key = Walk(&root, name.path, name.path.size());
    if (!key) return ERROR_KEY_DELETED;
    return change(*key, changes);
  });
}

// Copies a name with its NUL when it fits the buffer of *length units;
// *length receives its length, or the size it needs when it does not fit.
bool CopyName(std::u16string_view name, LPWSTR buffer, LPDWORD length) {
  if (name.size() + 1 > *length) {
    *length = static_cast<DWORD>(name.size() + 1);
    return false;
  }
  std::memcpy(buffer, name.data(), name.size() * sizeof(char16_t));
  buffer[name.size()] = u'\0';
  *length = static_cast<DWORD>(name.size());
  return true;
}

// Copies a value's data when it fits the buffer of *size bytes (or only
// reports its size, without a buffer); *size receives the data's size.
bool CopyData(const Value& value, BYTE* data, LPDWORD size) {
  if (!size) return true;
  const bool fits = !data || value.data.size() <= *size;
  if (data && fits) std::memcpy(data, value.data.data(), value.data.size());
  *size = static_cast<DWORD>(value.data.size());
  return fits;
}

}  // namespace
}  // namespace ql::registry

using namespace ql::registry;

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     const void* security, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!subKey || reserved != 0 || (keyClass && keyClass[0]) || security || (options & ~REG_OPTION_VOLATILE) != 0)
    return ERROR_INVALID_PARAMETER;
  KeyName base;
  if (!NameOf(key, base)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> names;
  if (const LONG status = SplitPath(subKey, names); status != ERROR_SUCCESS) return status;

  const bool isVolatile = (options & REG_OPTION_VOLATILE) != 0;
  KeyName opened{base.root, base.path, base.root == Root::CurrentUser && IsWritableAccess(access)};
  DWORD outcome = REG_OPENED_EXISTING_KEY;
  // Walks down the path, creating the keys that are missing.
  auto createPath = [&](Key& parent, Changes& changes) -> LONG {
    Key* current = &parent;
    for (const std::u16string& name : names) {
      Key* next = current->FindSubkey(name);
      if (!next) {
        if (!base.writable) return ERROR_ACCESS_DENIED;
        if (current->IsVolatile() && !isVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
        next = &current->AddSubkey(name, isVolatile);
        changes.Touch(*next);
        outcome = REG_CREATED_NEW_KEY;
      }
      opened.path.push_back(next->Name());
      current = next;
    }
    return ERROR_SUCCESS;
  };
  const LONG status =
      names.empty() ? ReadKey(base, [](const Key&) -> LONG { return ERROR_SUCCESS; }) : ChangeKey(base, createPath);
  if (status != ERROR_SUCCESS) return status;
  *result = NewHandle(std::move(opened));
  if (disposition) *disposition = outcome;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (options != 0) return ERROR_INVALID_PARAMETER;
  KeyName base;
  if (!NameOf(key, base)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> names;
  if (const LONG status = SplitPath(subKey, names); status != ERROR_SUCCESS) return status;

  KeyName opened{base.root, base.path, base.root == Root::CurrentUser && IsWritableAccess(access)};
  const LONG status = ReadKey(base, [&](const Key& parent) -> LONG {
    const Key* current = &parent;
    for (const std::u16string& name : names) {
      current = current->FindSubkey(name);
      if (!current) return ERROR_FILE_NOT_FOUND;
      opened.path.push_back(current->Name());
    }
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  *result = NewHandle(std::move(opened));
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  if (!ql::FindHandleOf<KeyHandle>(reinterpret_cast<HANDLE>(key))) return ERROR_INVALID_HANDLE;
  return CloseHandle(reinterpret_cast<HANDLE>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY key) {
  KeyName name;
  return NameOf(key, name) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, BYTE* data, LPDWORD dataSize) {
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  KeyName name;
  if (!NameOf(key, name)) return ERROR_INVALID_HANDLE;
  return ReadKey(name, [&](const Key& found) -> LONG {
    const Value* value = found.FindValue(ql::View(valueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    return CopyData(*value, data, dataSize) ? ERROR_SUCCESS : ERROR_MORE_DATA;
  });
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize) {
  if (reserved != 0 || (!data && dataSize != 0)) return ERROR_INVALID_PARAMETER;
  const std::u16string_view valueNameText = ql::View(valueName);
  if (!IsValidValueName(valueNameText)) return ERROR_INVALID_PARAMETER;
  KeyName name;
  if (!NameOf(key, name)) return ERROR_INVALID_HANDLE;
  if (!name.writable) return ERROR_ACCESS_DENIED;
  return ChangeKey(name, [&](Key& found, Changes& changes) -> LONG {
    std::string bytes(reinterpret_cast<const char*>(data), dataSize);
    const Value* old = found.FindValue(valueNameText);
    if (old && old->type == type && old->data == bytes) return ERROR_SUCCESS;
    found.SetValue(valueNameText, type, std::move(bytes));
    changes.Touch(found);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  KeyName name;
  if (!NameOf(key, name)) return ERROR_INVALID_HANDLE;
  if (!name.writable) return ERROR_ACCESS_DENIED;
  return ChangeKey(name, [&](Key& found, Changes& changes) -> LONG {
    if (!found.RemoveValue(ql::View(valueName))) return ERROR_FILE_NOT_FOUND;
    changes.Touch(found);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  KeyName base;
  if (!NameOf(key, base)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> names;
  if (const LONG status = SplitPath(subKey, names); status != ERROR_SUCCESS) return status;
  if (names.empty()) return ERROR_INVALID_PARAMETER;
  return ChangeKey(base, [&](Key& start, Changes& changes) -> LONG {
    Key* parent = Walk(&start, names, names.size() - 1);
    Key* doomed = parent ? parent->FindSubkey(names.back()) : nullptr;
    if (!doomed) return ERROR_FILE_NOT_FOUND;
    if (!doomed->Subkeys().empty()) return ERROR_ACCESS_DENIED;
    changes.Touch(*doomed);
    parent->RemoveSubkey(names.back());
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
                   LPDWORD classLength, void* lastWriteTime) {
  if (!name || !nameLength || reserved || lastWriteTime || (keyClass && !classLength)) return ERROR_INVALID_PARAMETER;
  KeyName keyName;
  if (!NameOf(key, keyName)) return ERROR_INVALID_HANDLE;
  return ReadKey(keyName, [&](const Key& found) -> LONG {
    if (index >= found.Subkeys().size()) return ERROR_NO_MORE_ITEMS;
    if (!CopyName(found.Subkeys()[index]->Name(), name, nameLength)) return ERROR_MORE_DATA;
    if (keyClass && *classLength > 0) keyClass[0] = u'\0';
    if (classLength) *classLength = 0;
    return ERROR_SUCCESS;
  });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type, BYTE* data,
                   LPDWORD dataSize) {
  if (!name || !nameLength || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  KeyName keyName;
  if (!NameOf(key, keyName)) return ERROR_INVALID_HANDLE;
  return ReadKey(keyName, [&](const Key& found) -> LONG {
    if (index >= found.Values().size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = found.Values()[index];
    if (type) *type = value.type;
    const bool nameFits = CopyName(value.name, name, nameLength);
    const bool dataFits = CopyData(value, data, dataSize);
    return nameFits && dataFits ? ERROR_SUCCESS : ERROR_MORE_DATA;
  });
}
