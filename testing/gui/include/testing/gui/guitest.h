// The base of GUI tests: each runs in its own temporary home, in a process
// that has its own X server and wx (set up once per test program by the
// GUI environment). A failing test leaves a screenshot in the artifact
// directory.
#pragma once

#include <gtest/gtest.h>

#include "testing/temphome.h"

namespace ql::testing {

class GuiTest : public TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Saves the screen of a failed test, once; a fixture that closes its
  // windows in its own TearDown calls it first.
  void KeepScreenOfFailure();

 private:
  bool screenKept_ = false;
};

}  // namespace ql::testing
