// A session's map from PC keys to emulation keys, kept sorted by PC key and
// followed by the sentinel {0, -1}, and saved in the keyboard file's section
// named by the module word followed by "_Keys".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emulbase/keys.h"

namespace ql {

class EmulSession;

class EmulKeyMap {
 public:
  static constexpr size_t kMaxPcKeysListed = 128;

  explicit EmulKeyMap(EmulSession& owner);

  // The pairs of a list ending at PC key 0, sorted.
  void Install(const KeyPair* pairs);
  // The emulation key of a PC key, 0 when unmapped.
  int16_t Lookup(uint16_t pcKey) const;
  // An emulation key above 0 maps the PC key; 0 or below removes its
  // mapping.
  void SetMapping(uint16_t pcKey, int16_t emulationKey);
  void RemoveAt(int32_t index);
  // The PC keys of an emulation key in pair order, at most 128, then 0. The
  // list is overwritten by the next call.
  const uint32_t* PcKeysOf(int16_t emulationKey);

  // The section of the word followed by "_Keys" is replaced by "Count" and
  // one key per pair.
  void Save(const char16_t* file, const char16_t* word);
  // Replaces the pairs by those of the section, when its "Count" is above 0.
  // Keys whose value is empty, or whose name is no PC key, are skipped.
  void Load(const char16_t* file, const char16_t* word);

  // The sorted pairs followed by the sentinel.
  const KeyPair* Pairs() const { return pairs_.data(); }
  int32_t Count() const { return static_cast<int32_t>(pairs_.size() - 1); }

 private:
  static std::u16string SectionOf(const char16_t* word);
  void Sort();

  EmulSession& owner_;
  std::vector<KeyPair> pairs_;
  uint32_t listed_[kMaxPcKeysListed + 1] = {};
};

// A session's own key strings, which take precedence over the module's
// defaults.
class KeyStringTable {
 public:
  void Add(uint16_t key, std::u16string_view text) { entries_.push_back({key, std::u16string(text)}); }
  // Removes every string of the key.
  void Remove(uint16_t key);
  void Clear() { entries_.clear(); }
  // The first string of the key, or null.
  const std::u16string* Find(uint16_t key) const;

 private:
  struct Entry {
    uint16_t key;
    std::u16string text;
  };
  std::vector<Entry> entries_;
};

}  // namespace ql
