#include "emulbase/keymap.h"

#include <algorithm>

#include "emulbase/emulsession.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr KeyPair kSentinel{0, -1};
constexpr uint32_t kKeyNamesUnits = 4096;
constexpr uint32_t kKeyValueUnits = 40;

}  // namespace

EmulKeyMap::EmulKeyMap(EmulSession& owner) : owner_(owner), pairs_{kSentinel} {}

std::u16string EmulKeyMap::SectionOf(const char16_t* word) { return std::u16string(ql::View(word)) + u"_Keys"; }

void EmulKeyMap::Sort() {
  std::stable_sort(pairs_.begin(), pairs_.end() - 1,
                   [](const KeyPair& a, const KeyPair& b) { return a.pcKey < b.pcKey; });
}

void EmulKeyMap::Install(const KeyPair* pairs) {
  pairs_.clear();
  for (const KeyPair* pair = pairs; pair && pair->pcKey != 0; ++pair) pairs_.push_back(*pair);
  pairs_.push_back(kSentinel);
  Sort();
}

int16_t EmulKeyMap::Lookup(uint16_t pcKey) const {
  const auto end = pairs_.end() - 1;
  const auto found =
      std::lower_bound(pairs_.begin(), end, pcKey, [](const KeyPair& pair, uint16_t key) { return pair.pcKey < key; });
  return found != end && found->pcKey == pcKey ? found->emulationKey : 0;
}

void EmulKeyMap::SetMapping(uint16_t pcKey, int16_t emulationKey) {
  for (int32_t i = 0; i < Count(); ++i)
    if (pairs_[i].pcKey == pcKey) {
      if (emulationKey > 0) {
        pairs_[i].emulationKey = emulationKey;
      } else {
        RemoveAt(i);
      }
      return;
    }
  if (emulationKey <= 0) return;
  pairs_.insert(pairs_.end() - 1, KeyPair{pcKey, emulationKey});
  Sort();
}

void EmulKeyMap::RemoveAt(int32_t index) {
  if (index < 0 || index >= Count()) return;
  pairs_.erase(pairs_.begin() + index);
}

const uint32_t* EmulKeyMap::PcKeysOf(int16_t emulationKey) {
  size_t listed = 0;
  for (int32_t i = 0; i < Count() && listed < kMaxPcKeysListed; ++i)
    if (pairs_[i].emulationKey == emulationKey) listed_[listed++] = pairs_[i].pcKey;
  listed_[listed] = 0;
  return listed_;
}

void EmulKeyMap::Save(const char16_t* file, const char16_t* word) {
  const std::u16string section = SectionOf(word);
  owner_.WriteProfileString(section.c_str(), nullptr, nullptr, file);
  owner_.WriteProfileString(section.c_str(), u"Count", ql::Format(u"%d", Count()).c_str(), file);
  for (int32_t i = 0; i < Count(); ++i)
    owner_.WriteProfileString(section.c_str(), ql::Format(u"%u", pairs_[i].pcKey).c_str(),
                              ql::Format(u"%d", pairs_[i].emulationKey).c_str(), file);
}

void EmulKeyMap::Load(const char16_t* file, const char16_t* word) {
  const std::u16string section = SectionOf(word);
  const int32_t count = owner_.ReadProfileInt(section.c_str(), u"Count", 0, file);
  if (count <= 0) return;
  std::u16string names(kKeyNamesUnits, u'\0');
  if (owner_.ReadProfileString(section.c_str(), nullptr, u"", names.data(), kKeyNamesUnits, file) <= 0) return;

  std::vector<KeyPair> loaded;
  std::u16string value(kKeyValueUnits, u'\0');
  for (const char16_t* name = names.data(); *name && loaded.size() < static_cast<size_t>(count);
       name += ql::Length(name) + 1) {
    if (ql::EqualsNoCase(ql::View(name), u"Count")) continue;
    const int32_t read = owner_.ReadProfileString(section.c_str(), name, u"", value.data(), kKeyValueUnits, file);
    const auto pcKey = static_cast<uint16_t>(ql::ParseInt32(ql::View(name)));
    // A key without a value, or whose name is no PC key, maps nothing.
    if (read <= 0 || pcKey == 0) continue;
    loaded.push_back({pcKey, static_cast<int16_t>(ql::ParseInt32(ql::View(value.data())))});
  }
  loaded.push_back(kSentinel);
  pairs_ = std::move(loaded);
  Sort();
}

void KeyStringTable::Remove(uint16_t key) {
  std::erase_if(entries_, [key](const Entry& entry) { return entry.key == key; });
}

const std::u16string* KeyStringTable::Find(uint16_t key) const {
  for (const Entry& entry : entries_)
    if (entry.key == key) return &entry.text;
  return nullptr;
}

}  // namespace ql
