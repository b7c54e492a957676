// The parameters of the Tandem 6530's host sequences as its control
// functions read them: one character, a position sent as a character from
// 32 on, or a text.
#pragma once

#include <cstdint>
#include <string_view>

#include "emulbase/controlparameters.h"

namespace ql::tandem {

// Row and column 0 come as a space.
inline constexpr int32_t kPositionBias = 32;

// The character of parameter i; 0 when there is none.
inline char16_t CharacterParameter(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? static_cast<char16_t>(parameters.records[i].value) : char16_t{0};
}

// The 0-based position parameter i carries.
inline int32_t PositionParameter(const ControlParameters& parameters, size_t i) {
  return CharacterParameter(parameters, i) - kPositionBias;
}

// The text of parameter i; empty when there is none.
inline std::u16string_view TextParameter(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() && parameters.records[i].text ? std::u16string_view(parameters.records[i].text)
                                                                     : std::u16string_view{};
}

}  // namespace ql::tandem
