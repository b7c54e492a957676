// A wx assertion in a test program fails the running test instead of
// opening a box that would wait for an answer until the time-out.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>

namespace ql::gui::test {
namespace {

TEST(WxAssertions, FailTheRunningTestInsteadOfWaitingForAnAnswer) {
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("checked by the test"), "checked by the test");
}

}  // namespace
}  // namespace ql::gui::test
