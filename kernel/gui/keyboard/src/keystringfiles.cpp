// The keyboard's two lists of key strings: lookup, binding, and their
// sections in the configuration and keyboard files (or the host's registry
// profiles of them).
#include <array>
#include <memory>

#include "framework/profilestore.h"
#include "guikeyboard/keyboard.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {
namespace {

// Units of the list of a section's value names.
constexpr uint32_t kNameListUnits = 1024;
constexpr char16_t kGlobalSection[] = u"KeyStrings";
constexpr char16_t kEmulationSectionSuffix[] = u"_KeyStrings";
// The file kind of the session's keyboard file.
constexpr int32_t kKeyboardFileKind = 6;

KeyString* FindIn(const DataList& list, int32_t code) {
  return static_cast<KeyString*>(list.Find(KeyString(code, u"")));
}

}  // namespace

const std::u16string* Keyboard::FindKeyString(int32_t code) const {
  for (const DataList* list : {&global_, &emulation_})
    if (const KeyString* found = FindIn(*list, code)) return &found->Text();
  return nullptr;
}

void Keyboard::SetKeyString(List which, int32_t code, std::u16string text) {
  DataList& list = which == List::kGlobal ? global_ : emulation_;
  if (KeyString* found = FindIn(list, code)) {
    found->SetText(std::move(text));
    return;
  }
  list.Add(std::make_unique<KeyString>(code, std::move(text)));
}

void Keyboard::ClearKeyStrings() {
  global_.Clear();
  emulation_.Clear();
}

void Keyboard::ClearKeyStrings(List list) { (list == List::kGlobal ? global_ : emulation_).Clear(); }

std::u16string Keyboard::EmulationSection() const {
  const std::u16string shortName = session_.GetEmulationShortName();
  return shortName.empty() ? std::u16string() : shortName + kEmulationSectionSuffix;
}

void Keyboard::LoadGlobalKeyStrings(const std::u16string& configFile) {
  LoadKeyStringSection(owner_.KeyStringStoreKind(), configFile, kGlobalSection, global_);
}

void Keyboard::LoadKeyStrings(const std::u16string& keyboardFile) {
  const std::u16string section = EmulationSection();
  if (section.empty()) {
    emulation_.Clear();
    return;
  }
  LoadKeyStringSection(owner_.KeyStringStoreKind(), keyboardFile, section, emulation_);
}

void Keyboard::SaveKeyStrings(const std::u16string& configFile) {
  const int32_t kind = owner_.KeyStringStoreKind();
  SaveKeyStringSection(kind, configFile, kGlobalSection, global_);
  const std::u16string section = EmulationSection();
  if (!section.empty()) SaveKeyStringSection(kind, session_.GetFileName(kKeyboardFileKind), section, emulation_);
}

void Keyboard::LoadKeyStringSection(int32_t storeKind, const std::u16string& file, const std::u16string& section,
                                    DataList& list) {
  TProfileStore store(storeKind);
  list.Clear();
  if (store.Open(file, false) != 0) return;
  // Two units more than the list may fill: a cut list still ends.
  std::array<char16_t, kNameListUnits + 2> names{};
  store.GetKeyNames(section.c_str(), names.data(), kNameListUnits);
  for (const char16_t* name = names.data(); *name; name += Length(name) + 1) {
    std::u16string text;
    store.ReadText(section.c_str(), name, u"", text);
    if (text.empty()) continue;
    if (text.size() > kKeyStringUnits) text.resize(kKeyStringUnits);
    list.Add(std::make_unique<KeyString>(ParseInt32(View(name)), std::move(text)));
  }
}

void Keyboard::SaveKeyStringSection(int32_t storeKind, const std::u16string& file, const std::u16string& section,
                                    const DataList& list) {
  TProfileStore store(storeKind);
  if (store.Open(file, false) != 0) return;
  store.DeleteGroup(section.c_str());
  for (int32_t i = 0; i < list.Count(); ++i) {
    const auto& entry = static_cast<const KeyString&>(list.At(i));
    store.WriteString(section.c_str(), ToString(entry.KeyNumber()).c_str(), entry.Text().c_str());
  }
}

}  // namespace ql
