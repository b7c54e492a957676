#include "platform/reentryguard.h"

#include <gtest/gtest.h>

#include <functional>

namespace ql {
namespace {

// A call that runs `inner` while it runs: the callback that calls again.
struct Reentrant {
  bool busy = false;
  int runs = 0;
  std::function<void()> inner;

  void Call() {
    const ReentryGuard guard(busy);
    if (!guard.Entered()) return;
    ++runs;
    if (inner) inner();
  }
};

TEST(ReentryGuard, ACallInsideItselfReturnsAtOnceAndLeavesTheOuterOneBusy) {
  Reentrant call;
  bool busyAfterInner = false;
  call.inner = [&] {
    call.Call();
    busyAfterInner = call.busy;
  };
  call.Call();
  EXPECT_EQ(call.runs, 1);
  EXPECT_TRUE(busyAfterInner) << "the inner call must not end the outer one's guard";
  EXPECT_FALSE(call.busy);
  call.inner = nullptr;
  call.Call();
  EXPECT_EQ(call.runs, 2) << "a later call runs again";
}

}  // namespace
}  // namespace ql
