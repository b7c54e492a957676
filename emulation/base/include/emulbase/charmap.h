// The character maps of an emulation, on the framework's maps.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/widecharmap.h"

namespace ql {

// A named map of an emulation with built-in default contents, which its
// range never leaves when loaded.
class TEmCharMap : public TWideCharMap {
 public:
  // Fixed range, not cleared before a load, holding the defaults.
  TEmCharMap(std::u16string name, std::span<const uint16_t> defaults, uint16_t defaultFirst);
  // A copy that a later Load starts from the defaults.
  TEmCharMap(const TEmCharMap& other);
  TEmCharMap& operator=(const TEmCharMap&) = delete;

  const std::u16string& Name() const { return name_; }
  std::span<const uint16_t> Defaults() const { return defaults_; }
  uint16_t DefaultFirst() const { return defaultFirst_; }

  // Back to the defaults.
  void Clear() override { ResetToDefault(); }
  void ResetToDefault();
  // False only when the code lies in the defaults and its entry differs from
  // the default value.
  bool IsDefault(uint16_t code) const;

 private:
  std::u16string name_;
  std::span<const uint16_t> defaults_;
  uint16_t defaultFirst_;
};

// A character set as a module's tables give it: the name it is kept under
// in the character-map file, the first host code it maps, and the images of
// that code and the ones after it.
struct CharSetSource {
  const char16_t* name;
  uint16_t first;
  std::span<const uint16_t> images;
};

}  // namespace ql
