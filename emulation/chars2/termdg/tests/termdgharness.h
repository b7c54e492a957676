// A Data General session for tests: the module opened on the display
// kernel (testing/emulationharness.h), with its terminal's state and
// operations at hand.
#pragma once

#include <cstdint>
#include <string>

#include "termdg/dgemex.h"
#include "termdg/dgmodule.h"
#include "testing/emulationharness.h"

namespace ql::termdg::test {

using ql::testing::Attribute;

class DgHarness : public ql::testing::EmulationHarness {
 public:
  DgHarness() : EmulationHarness(Descriptor()) {}

  DGEmEx& Terminal() const { return static_cast<DGEmEx&>(Emulation()); }
  // Rows 0-23, as Line() gives them, one a line.
  std::string Screen() const;
  // A setting written as the configuration dialogs write it, which applies
  // it.
  DgHarness& Set(const char16_t* property, int32_t value);
  // The image row's characters (400 class) without trailing blanks.
  std::string ImageLine(int32_t row) const;
  // Where the display's window differs from the image's cells it shows
  // ("row r column c: ..."), empty when it shows them all (400 class).
  std::string WindowMismatch() const;
};

}  // namespace ql::termdg::test
