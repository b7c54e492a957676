/*
 * Turns the screen into plain text that tests can compare, Screen() being built row by row from
 * Shown(), and supplies the maker of sessions for script cases.
 */
#include "bull7800harness.h"

#include <algorithm>
#include <memory>

#include "teststore.h"

namespace ql::bull::test {

std::string Bull7800Harness::Disagreement() const { return block::test::Disagreement(*this, Store()); }

std::string Bull7800Harness::Shown(int32_t row) const {
  std::string text = Line(row);
  // NULs become spaces first, so that the trimming below also drops empty cells.
  std::replace(text.begin(), text.end(), '\0', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Bull7800Harness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Shown(row) + "\n";
  return screen;
}

ql::testing::EmulationScript::HarnessMaker Harness() {
  return [] { return std::make_unique<Bull7800Harness>(); };
}

}  // namespace ql::bull::test
