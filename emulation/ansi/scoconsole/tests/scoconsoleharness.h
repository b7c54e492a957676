// An SCO console session for tests: the module opened on the display kernel
// (testing/emulationharness.h), with its terminal's state at hand. Unless
// asked otherwise the session has loaded an empty configuration, as the
// kernel loads one before the host's data, so that the settings' defaults
// are in force (before the first load the wrap mode is off).
#pragma once

#include <string>

#include "scoconsole/scoconsoleex.h"
#include "scoconsole/scoconsolemodule.h"
#include "testing/emulationharness.h"

namespace ql::scoconsole::test {

using ql::testing::Attribute;

class ScoConsoleHarness : public ql::testing::EmulationHarness {
 public:
  enum class Start { kLoaded, kUnloaded };

  explicit ScoConsoleHarness(Start start = Start::kLoaded);

  ScoConsoleEmEx& Terminal() const { return static_cast<ScoConsoleEmEx&>(Emulation()); }
  // Every row of the screen, as Line() gives them, one a line.
  std::string Screen() const;
  // The session's configuration loaded from a file of that text.
  void LoadConfiguration(const std::string& text);
};

// The attribute the terminal starts with on a kernel without a window:
// bright white (15) on black.
inline const CellAttr kNormal = Attribute(0, 0, 15);

}  // namespace ql::scoconsole::test
