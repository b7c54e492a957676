/*
 * Joins the screen's rows from the top, each ended by a newline.
 */
#include "ansiharness.h"

namespace ql::ansi::test {

std::string AnsiHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

}  // namespace ql::ansi::test
