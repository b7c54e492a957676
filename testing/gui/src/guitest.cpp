/*
 * Wraps each test in its temporary home, serving waiting events before the body runs and taking a
 * failed test's picture before the home is torn down.
 */
#include "testing/gui/guitest.h"

#include <iostream>

#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::testing {

void GuiTest::SetUp() {
  TempHomeTest::SetUp();
  RunPending();
}

void GuiTest::TearDown() {
  KeepScreenOfFailure();
  TempHomeTest::TearDown();
}

void GuiTest::KeepScreenOfFailure() {
  if (HasFailure() && !screenKept_) {
    // Set before the attempt, so a later call in the teardown does not take a second picture.
    screenKept_ = true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = FailureArtifactPath(std::string(test->test_suite_name()) + "." + test->name() + ".png");
    if (SaveScreenshot(path)) std::cerr << "Screenshot: " << path << "\n";
  }
}

}  // namespace ql::testing
