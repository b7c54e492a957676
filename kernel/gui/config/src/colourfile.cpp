#include "guiconfig/colourfile.h"

#include <array>

#include "framework/profilestore.h"
#include "framework/textutil.h"
#include "text/utf16.h"

namespace ql::guiconfig {
namespace {

constexpr char16_t kListSection[] = u"ColourSchemes";
constexpr char16_t kSchemePrefix[] = u"Colours_";
// The units of the list of scheme names.
constexpr uint32_t kListUnits = 1024;

std::u16string SchemeSection(std::u16string_view name) { return kSchemePrefix + std::u16string(name); }

// The key names of a section of the store's file, each with its NUL.
std::vector<std::u16string> KeyNames(TProfileStore& store, const char16_t* section) {
  std::array<char16_t, kListUnits + 2> buffer{};
  store.GetKeyNames(section, buffer.data(), kListUnits);
  std::vector<std::u16string> names;
  for (const char16_t* name = buffer.data(); *name && name < buffer.data() + kListUnits; name += Length(name) + 1)
    names.emplace_back(name);
  return names;
}

}  // namespace

std::vector<std::u16string> NamedSchemes(int32_t storeKind, std::u16string_view colourFile) {
  TProfileStore store(storeKind);
  std::vector<std::u16string> names;
  if (store.Open(colourFile, false) != 0) return names;
  for (const std::u16string& key : KeyNames(store, kListSection)) {
    std::u16string name = TrimString(key);
    if (!name.empty()) names.push_back(std::move(name));
  }
  store.CloseKeys();
  return names;
}

bool IsStorableSchemeName(std::u16string_view name) {
  if (name.empty()) return false;
  for (const char16_t unit : name)
    if (unit < 32 || unit == u'=' || unit == u'[' || unit == u']' || unit == u'\\') return false;
  return true;
}

void SaveNamedScheme(AttrMap& scheme, std::u16string_view colourFile, std::u16string_view name) {
  scheme.SaveScheme(colourFile, SchemeSection(name));
  TProfileStore store(scheme.ColourStoreKind());
  if (store.Open(colourFile, false) != 0) return;
  store.WriteString(kListSection, std::u16string(name).c_str(), u"1");
  store.CloseKeys();
}

void DeleteNamedScheme(int32_t storeKind, std::u16string_view colourFile, std::u16string_view name) {
  TProfileStore store(storeKind);
  if (store.Open(colourFile, false) != 0) return;
  const std::u16string key(name);
  const std::u16string section = SchemeSection(name);
  bool listed = false;
  for (const std::u16string& listedName : KeyNames(store, kListSection)) listed = listed || listedName == key;
  const bool stored = !KeyNames(store, section.c_str()).empty();
  if (listed) store.WriteString(kListSection, key.c_str(), nullptr);
  if (stored) store.DeleteGroup(section.c_str());
  store.CloseKeys();
}

}  // namespace ql::guiconfig
