#include "scoconsoleharness.h"

namespace ql::scoconsole::test {

std::string ScoConsoleHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

}  // namespace ql::scoconsole::test
