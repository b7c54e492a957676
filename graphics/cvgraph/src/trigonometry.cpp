// Integer trigonometry in whole degrees from two tables: cosines times
// 10000 for 0 to 90 degrees and tangents times 100 for 0 to 89, each the
// floor of the exact value.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "api/graphicsrequests.h"

namespace ql::gsc {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Each entry is the floor of the value in double arithmetic: tan 45
// computes just below 1, so its entry is 99.
struct Tables {
  std::array<int, 91> cosine{};
  std::array<int, 90> tangent{};
  Tables() {
    for (int i = 0; i <= 90; ++i) cosine[i] = static_cast<int>(std::floor(10000.0 * std::cos(i * kPi / 180.0)));
    for (int i = 0; i < 90; ++i) tangent[i] = static_cast<int>(std::floor(100.0 * std::tan(i * kPi / 180.0)));
  }
};

const Tables& Table() {
  static const Tables tables;
  return tables;
}

int Reduced(int angle) {
  const int reduced = angle % 360;
  return reduced < 0 ? reduced + 360 : reduced;
}

}  // namespace
}  // namespace ql::gsc

using ql::gsc::Reduced;
using ql::gsc::Table;

int gscCos(int angle) {
  const auto& cos = Table().cosine;
  const int a = Reduced(angle);
  if (a < 90) return cos[a];
  if (a < 180) return -cos[180 - a];
  if (a < 270) return -cos[a - 180];
  return cos[360 - a];
}

int gscSin(int angle) {
  const auto& cos = Table().cosine;
  const int a = Reduced(angle);
  if (a < 90) return cos[90 - a];
  if (a < 180) return cos[a - 90];
  if (a < 270) return -cos[270 - a];
  return -cos[a - 270];
}

int gscTan(int angle) {
  const auto& tan = Table().tangent;
  int a = Reduced(angle);
  if (a == 90) a = 89;
  if (a == 270) a = 269;
  if (a < 90) return tan[a];
  if (a < 180) return -tan[180 - a];
  if (a < 270) return tan[a - 180];
  return -tan[360 - a];
}

int gscArcCos(int value) {
  const auto& cos = Table().cosine;
  const int v = std::min(std::abs(value), 10000);
  int found = 0;
  for (int i = 0; i <= 90; ++i)
    if (cos[i] >= v) found = i;
  return found;
}

int gscArcTan(int value) {
  if (value == 0) return 0;
  const auto& tan = Table().tangent;
  const int v = std::abs(value);
  for (int i = 0; i < 90; ++i)
    if (tan[i] > v) return i;
  return 90;
}

int gscDist(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  if (dx == 0) return dy;
  if (dy == 0) return dx;
  const int cosine = gscCos(gscArcTan(static_cast<int>(int64_t{dy} * 100 / dx)));
  // Within a degree of vertical the cosine is 0: the distance is dy.
  if (cosine == 0) return dy;
  return static_cast<int>(int64_t{dx} * 10000 / cosine);
}

int gscSlope(int x1, int y1, int x2, int y2, int swap) {
  if ((swap & 0xFF) != 0) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int k = 0;
  if (y1 == y2)
    k = 0;
  else if (x1 == x2)
    k = 90;
  else
    k = gscArcTan(std::abs(static_cast<int>(int64_t{y2 - y1} * 100 / (x2 - x1))));
  if (x1 < x2) return y1 < y2 ? 360 - k : k;
  return y1 < y2 ? 180 + k : 180 - k;
}
