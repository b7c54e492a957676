/*
 * Joins the terminal's rows into one text, each ended by a newline, the last included.
 */
#include "console386harness.h"

namespace ql::console386::test {

std::string Console386Harness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Terminal().Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

}  // namespace ql::console386::test
