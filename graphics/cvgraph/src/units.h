// The 800 x 480 units of requests and the pixels of the drawing area:
// integer arithmetic, the multiplication first, nothing converted for an
// area of exactly 800 x 480 pixels.
#pragma once

#include <cstdint>

#include "windowstate.h"

namespace ql::gsc {

inline constexpr int kUnitsWide = 800;
inline constexpr int kUnitsHigh = 480;

inline bool Unscaled(const GscWindowState& state) {
  return state.width == kUnitsWide && state.height == kUnitsHigh;
}
inline int PixelX(const GscWindowState& state, int x) {
  return Unscaled(state) ? x : static_cast<int>(int64_t{state.width} * x / kUnitsWide);
}
inline int PixelY(const GscWindowState& state, int y) {
  return Unscaled(state) ? y : static_cast<int>(int64_t{state.height} * y / kUnitsHigh);
}
inline int UnitX(const GscWindowState& state, int x) {
  if (Unscaled(state) || state.width == 0) return x;
  return static_cast<int>(int64_t{x} * kUnitsWide / state.width);
}
inline int UnitY(const GscWindowState& state, int y) {
  if (Unscaled(state) || state.height == 0) return y;
  return static_cast<int>(int64_t{y} * kUnitsHigh / state.height);
}

}  // namespace ql::gsc
