// The display's fourteen terminal models: their status text, the terminal
// type the comms module announces and their screen size.
#pragma once

#include <cstdint>
#include <span>

#include "ibm3270/engineprofile.h"

namespace ql::ibm3270 {

struct DisplayModel {
  const char16_t* statusText;
  const char16_t* terminalType;
  int32_t rows;
  int32_t columns;
};

// Indexed by the Personality setting.
std::span<const DisplayModel> DisplayModels();
// The same rows, as the engine reads them.
std::span<const TerminalModel> EngineModels();
// The models without an alternate screen size (the 24 × 80 ones).
bool HasAlternateSize(int32_t model);
inline constexpr int32_t kModelDynamic = 8;
inline constexpr int32_t kFirstFujitsuModel = 9;

}  // namespace ql::ibm3270
