// The codes of a select-graphic-rendition sequence for a terminal without
// extended colours. Hosts send the extended colour selections whatever the
// terminal: 38 (foreground) and 48 (background) with "5;n" or "2;r;g;b", or
// the same as sub-parameters joined with ":". Those selections change
// nothing here, and their numbers must not be read as codes of their own
// ("38;5;46" is not a cyan background), so they are left out; so is every
// sub-parameter after a ":".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/controlparameters.h"
#include "emulbase/sequencecollector.h"

namespace ql {

class SgrCodes {
 public:
  // The sequence's numbers in order, with which of them are joined to the
  // one before by a ":".
  explicit SgrCodes(const ControlParameters& parameters);

  std::span<const uint16_t> Codes() const { return {codes_.data(), count_}; }
  // 38 or 48: an extended colour selection, whose numbers follow it.
  static bool SelectsExtendedColour(uint16_t code) { return code == 38 || code == 48; }

 private:
  std::array<uint16_t, SequenceCollector::kMaxParameters> codes_{};
  size_t count_ = 0;
};

}  // namespace ql
