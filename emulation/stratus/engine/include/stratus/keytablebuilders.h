// What the builds' key tables are made with at compile time: tables joined
// one after the other, and the pairs of a host's key designators.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "emulbase/emulsession.h"

namespace ql::stratus {

// Tables one after the other, as one array.
template <typename T, size_t... N>
constexpr std::array<T, (N + ...)> Concatenated(const T (&... parts)[N]) {
  std::array<T, (N + ...)> joined{};
  size_t at = 0;
  ((std::copy(std::begin(parts), std::end(parts), joined.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return joined;
}

// A run of designators from `first` to `last` naming keys from `key` on,
// `step` apart.
struct DesignatorRun {
  char16_t first;
  char16_t last;
  int16_t key;
  int16_t step = 1;
};

template <size_t N>
constexpr std::array<CodePair, N> Designators(std::initializer_list<DesignatorRun> runs) {
  std::array<CodePair, N> pairs{};
  size_t at = 0;
  for (const DesignatorRun& run : runs)
    for (char16_t c = run.first; c <= run.last; ++c)
      pairs[at++] = {static_cast<int16_t>(c), static_cast<int16_t>(run.key + (c - run.first) * run.step)};
  return pairs;
}

template <size_t N>
constexpr CodePairTable TableOf(const std::array<CodePair, N>& pairs) {
  return {static_cast<int16_t>(N), pairs.data()};
}

}  // namespace ql::stratus
