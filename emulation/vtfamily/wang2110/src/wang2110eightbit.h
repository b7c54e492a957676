// The 8-bit forms of the 2110's 7-bit key strings and scancodes, made at
// compile time from the 7-bit tables: ESC "[" becomes CSI (0x9B), ESC "O"
// SS3 (0x8F), and in scancodes ESC "N" c the single code c + 0x80.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/keys.h"

namespace ql::vt::wang2110 {

enum class EightBit { kCsi, kCsiAndSs3, kScancode };

// Texts of up to kTextUnits units; a longer one does not compile.
inline constexpr size_t kTextUnits = 12;

template <size_t N>
struct KeyTexts {
  std::array<uint16_t, N> keys{};
  std::array<std::array<char16_t, kTextUnits>, N> texts{};
  std::array<size_t, N> lengths{};
};

constexpr size_t EightBitForm(std::u16string_view seven, EightBit form, std::array<char16_t, kTextUnits>& out) {
  size_t length = 0;
  for (size_t i = 0; i < seven.size(); ++i) {
    const bool escape = seven[i] == 0x1B && i + 1 < seven.size();
    const char16_t next = escape ? seven[i + 1] : 0;
    if (escape && form != EightBit::kScancode && next == u'[') {
      out[length++] = 0x9B;
      ++i;
    } else if (escape && form == EightBit::kCsiAndSs3 && next == u'O') {
      out[length++] = 0x8F;
      ++i;
    } else if (escape && form == EightBit::kScancode && next == u'N' && i + 2 < seven.size()) {
      out[length++] = static_cast<char16_t>(seven[i + 2] + 0x80);
      i += 2;
    } else {
      out[length++] = seven[i];
    }
  }
  return length;
}

// Each entry of the table in its 8-bit form, except the keys `own` gives an
// 8-bit text of their own.
template <size_t N>
constexpr KeyTexts<N> EightBitForms(const KeyStringEntry (&seven)[N], EightBit form,
                                    std::span<const KeyStringEntry> own = {}) {
  KeyTexts<N> result;
  for (size_t i = 0; i < N; ++i) {
    result.keys[i] = seven[i].key;
    result.lengths[i] = EightBitForm(seven[i].text, form, result.texts[i]);
    for (const KeyStringEntry& entry : own) {
      if (entry.key != seven[i].key) continue;
      for (size_t unit = 0; unit < entry.text.size(); ++unit) result.texts[i][unit] = entry.text[unit];
      result.lengths[i] = entry.text.size();
    }
  }
  return result;
}

// The entries over texts that live as long as the program.
template <size_t N>
constexpr std::array<KeyStringEntry, N> Entries(const KeyTexts<N>& texts) {
  std::array<KeyStringEntry, N> entries{};
  for (size_t i = 0; i < N; ++i)
    entries[i] = {texts.keys[i], std::u16string_view(texts.texts[i].data(), texts.lengths[i])};
  return entries;
}

}  // namespace ql::vt::wang2110
