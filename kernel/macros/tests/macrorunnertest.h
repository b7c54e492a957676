// A runner on a test session, loaded as the session loads it (Load, then
// one step), with the tick counter under the test's control.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macros/keystringoptions.h"
#include "macros/macrorunner.h"
#include "platform/ticks.h"
#include "testmacrosession.h"

namespace ql::macros::test {

class MacroRunnerTest : public ::testing::Test {
 protected:
  void TearDown() override { ql::SetTickOffset(0); }

  // As the session types a text: load it, then one step at once.
  int32_t Type(std::u16string_view text, uint32_t tag = 0, uint32_t options = KEYSTRING_FULL_MACRO) {
    const int32_t result = runner.Load(text, tag, options);
    if (result == 0) runner.Run();
    return result;
  }
  // Steps until the runner stops, waits or pauses (a pause that is over
  // ends with the first step).
  void RunOut() {
    for (int steps = 0; steps < 1000 && runner.Running(); ++steps) {
      runner.Run();
      if (runner.Wait() != MacroRunner::kNoWait || runner.Pausing()) break;
    }
  }
  // Types the text and steps until the runner stops, waits or pauses; the
  // journal of it all.
  std::vector<std::string> TypeOut(std::u16string_view text, uint32_t tag = 0) {
    EXPECT_EQ(Type(text, tag), 0);
    RunOut();
    return session.Take();
  }
  // Sets the clock to `milliseconds` after the tick count `since`.
  static void ClockAt(DWORD since, int64_t milliseconds) {
    ql::SetTickOffset(ql::TickOffset() + static_cast<int32_t>(since + milliseconds - GetTickCount()));
  }

  TestMacroSession session;
  MacroRunner runner{session};
};

using Journal = std::vector<std::string>;

}  // namespace ql::macros::test
