// The eleven Wyse character sets: what the host codes 0x00-0x7E show in
// each, and the set codes of the ESC c controls that name them.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/charmap.h"

namespace ql::wyse {

enum : int32_t {
  kNativeMode = 0,
  kGraphicsOverlay = 1,
  kMultinational = 2,
  kPcEquivalent = 3,
  kStandardAscii = 4,
  kGraphics1 = 5,
  kGraphics2 = 6,
  kGraphics3 = 7,
  kStandardAnsi = 8,
  kAnsiGraphics = 9,
  kUkAnsi = 10,
  kCharSetCount = 11,
};
inline constexpr int32_t kCharSetCodes = 0x7F;

// In map index order, each from host code 0.
std::span<const CharSetSource> CharSets();

// The map a set code of ESC c @, B and C names; -1 for no set.
int32_t CharSetOfCode(char16_t code);

}  // namespace ql::wyse
