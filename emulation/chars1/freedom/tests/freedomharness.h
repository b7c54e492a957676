// A Freedom session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "freedom/freeex.h"
#include "freedom/freedommodule.h"
#include "testing/emulationharness.h"

namespace ql::freedom::test {

// ESC = with the row and column as the terminal encodes them.
inline std::string At(int row, int column) {
  return std::string("\x1b=") + static_cast<char>(row + 32) + static_cast<char>(column + 32);
}

class FreedomHarness : public ql::testing::EmulationHarness {
 public:
  FreedomHarness() : EmulationHarness(Descriptor()) {}

  FreeEx& Terminal() const { return static_cast<FreeEx&>(Emulation()); }
  // The kernel's periodic notification of one session poll.
  FreedomHarness& Poll() {
    Terminal().PeriodicNotify(4, 0, 0);
    return *this;
  }
  // The row with NUL cells shown as blanks and trailing blanks removed.
  std::string Text(int32_t row) const;
  // The status row as it stands, blanks kept, in UTF-8.
  std::string StatusRow() const;
  std::string Screen() const;
  // The cursor as the terminal keeps it.
  std::pair<int32_t, int32_t> At() const { return {Terminal().CursorRow(), Terminal().CursorColumn()}; }
  // Row r of the host rows labelled "rowNN" for each r.
  FreedomHarness& LabelRows();
  // Every host cell protected but for the fields given as (row, first
  // column, last column), then protect mode.
  FreedomHarness& Fields(std::initializer_list<std::array<int32_t, 3>> fields);
};

}  // namespace ql::freedom::test
