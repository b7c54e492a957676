// An ADM 11 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand.
#pragma once

#include <string>

#include "termadm/admex.h"
#include "termadm/admmodule.h"
#include "testing/emulationharness.h"

namespace ql::termadm::test {

using ql::testing::Attribute;

class AdmHarness : public ql::testing::EmulationHarness {
 public:
  AdmHarness() : EmulationHarness(Descriptor()) {}

  TermAdmEx& Terminal() const { return static_cast<TermAdmEx&>(Emulation()); }
  // Rows 0-23, as Line() gives them, one a line.
  std::string Screen() const;
  // The status line without trailing blanks.
  std::string StatusLine() const { return Line(TermAdm::kStatusRow); }
  // The host's personality switch, ESC ESC and the mode letter, with its
  // table put in force as the next settings change would.
  AdmHarness& Personality(char mode);
};

}  // namespace ql::termadm::test
