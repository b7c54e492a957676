#include "cfgeditors/keymapconfig.h"

#include "cfgrunner/configrunner.h"
#include "keymaplists.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

bool Truth(std::u16string_view text) {
  for (const std::u16string_view word : {u"true", u"on", u"yes"})
    if (EqualsNoCase(text, word)) return true;
  return ParseInt32(text) != 0;
}

// The value of the first data value of the name, case aside; null when
// there is none.
const std::u16string* DataValue(const TConfigRunner& runner, std::u16string_view name) {
  for (const TDataValue& value : runner.DataValues)
    if (EqualsNoCase(value.Name, name)) return &value.Value;
  return nullptr;
}

void StoreValue(TConfigRunner& runner, std::u16string_view name, std::u16string value) {
  if (TConfigElement* element = runner.FindElement(name))
    element->Value = std::move(value);
}

std::u16string Decimal(int32_t value) { return Utf8ToUtf16(std::to_string(value)); }
std::u16string Flag(bool value) { return value ? u"1" : u"0"; }

}  // namespace

void SetKeyString(std::vector<KeyStringEntry>& list, int32_t code, const std::u16string& text) {
  if (KeyStringEntry* entry = FirstOfKey(list, code)) {
    entry->string = text;
    return;
  }
  list.push_back({code, text});
}

const KeyDef* KeyOfId(const std::vector<KeyDef>& keys, int32_t id) {
  for (const KeyDef& key : keys)
    if (key.Id == id) return &key;
  return nullptr;
}

KeyMapEditState::KeyMapEditState(TConfigRunner* runner) : runner(runner) { Load(); }

void KeyMapEditState::Load() {
  const auto read = [this](std::u16string_view name, auto apply) {
    if (const std::u16string* value = DataValue(*runner, name)) apply(*value);
  };
  read(u"numpadshift", [this](const std::u16string& v) { numpadshift = Truth(v); });
  read(u"numpad", [this](const std::u16string& v) { numpad = ParseInt32(v); });
  read(u"capslock", [this](const std::u16string& v) { capslock = ParseInt32(v); });
  read(u"UseOldKeymap", [this](const std::u16string& v) { UseOldKeymap = ParseInt32(v) != 0; });
  read(u"Keyboard", [this](const std::u16string& v) { Keyboard = v; });
  read(u"KdfPath", [this](const std::u16string& v) { KdfPath = v; });
  read(u"EmName", [this](const std::u16string& v) { EmName = v; });
  read(u"EmKbLang", [this](const std::u16string& v) { EmKbLang = ParseInt32(v); });
  read(u"PCKbLang", [this](const std::u16string& v) { PCKbLang = ParseInt32(v); });
}

void KeyMapEditState::Store() const {
  StoreValue(*runner, u"numpadshift", Flag(numpadshift));
  StoreValue(*runner, u"numpad", Decimal(numpad));
  StoreValue(*runner, u"capslock", Decimal(capslock));
  StoreValue(*runner, u"EmKbLang", Decimal(EmKbLang));
  StoreValue(*runner, u"PCKbLang", Decimal(PCKbLang));
  StoreValue(*runner, u"UseOldKeymap", Flag(UseOldKeymap));
}

std::u16string PhysicalKeyName(const std::vector<KeyDef>& keys, int32_t code) {
  const KeyDef* key = KeyOfId(keys, code & ~kKeyModifierBits);
  if (!key) return u"unknown key (" + Decimal(code) + u")";
  std::u16string name = key->Name;
  if (code & kKeyCtrlBit) name += u" + Ctrl";
  if (code & kKeyShiftBit) name += u" + Shift";
  if (code & kKeyAltBit) name += u" + Alt";
  return name;
}

std::u16string EmulationKeyName(const std::vector<KeyDef>& keys, int32_t id) {
  const KeyDef* key = KeyOfId(keys, id);
  return key ? key->Name : u"Unknown key (" + Decimal(id) + u")";
}

}  // namespace ql::cfg
