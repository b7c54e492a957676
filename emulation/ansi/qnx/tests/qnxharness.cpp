/*
 * Renders the harness's whole screen as text, one line per row.
 */
#include "qnxharness.h"

namespace ql::qnx::test {

std::string QnxHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

}  // namespace ql::qnx::test
