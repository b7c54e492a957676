/*
 * Checks that an ArithmeticTrap replaces the SIGFPE handler while it lives: a raised signal prints
 * a message and still kills the process, and the destructor puts the previous handler back.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "scriptcompiler/tcmath.h"

namespace ql::script::compiler::test {
namespace {

using sighandler = void (*)(int);

sighandler CurrentHandler() {
  struct sigaction current = {};
  // With a null new action, sigaction only reports the current one.
  sigaction(SIGFPE, nullptr, &current);
  return current.sa_handler;
}

TEST(ArithmeticTrapDeathTest, NamesAnIntegerFaultAndEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const ArithmeticTrap trap;
        std::raise(SIGFPE);
      },
      testing::KilledBySignal(SIGFPE), "Integer error in signal");
}

TEST(ArithmeticTrap, DisarmingRestoresThePreviousAction) {
  const sighandler before = CurrentHandler();
  {
    const ArithmeticTrap trap;
    EXPECT_NE(CurrentHandler(), before);
  }
  EXPECT_EQ(CurrentHandler(), before);
}

}  // namespace
}  // namespace ql::script::compiler::test
