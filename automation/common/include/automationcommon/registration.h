// A class's registration for the user: its keys under HKEY_CURRENT_USER
// "Software\Classes" of the platform's registry (the per-user form of the
// classes root), where a host looks a ProgID up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "automation/automation.h"

namespace ql::automation {

// The classes root of the user: "Software\Classes".
extern const char16_t kClassesRoot[];

struct RegistryValue {
  std::u16string name;
  std::u16string text;
};

// A key below the classes root ("CLSID\{...}\InprocServer32"), its default
// text (none: the key holds none) and its named texts.
struct RegistryKey {
  std::u16string path;
  std::optional<std::u16string> text;
  std::vector<RegistryValue> named;
};

struct ClassRegistration {
  std::vector<RegistryKey> keys;
  // Keys removed whole, with their subkeys: before the keys are written
  // (the class's keys replaced whole) and by the unregistration. The
  // "CLSID" key itself is never among them.
  std::vector<std::u16string> owned;
};

// The identifier in the registry's form, "{DE70E873-4A3E-4C5E-9206-AC97469B650B}".
std::u16string GuidText(const GUID& id);
// The full path of the library whose image holds the address.
std::u16string LibraryPath(const void* address);

// S_OK, or the registry's error as an HRESULT.
HRESULT Register(const ClassRegistration& registration);
HRESULT Unregister(const ClassRegistration& registration);

}  // namespace ql::automation
