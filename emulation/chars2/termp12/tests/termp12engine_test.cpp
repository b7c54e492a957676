#include <gtest/gtest.h>

#include "termp12harness.h"

namespace ql::termp12::test {
namespace {

TEST(TermP12Engine, Smoke) {
  TermP12Harness p12;
  p12.Feed("hello\x1b[5;10HX");
  EXPECT_EQ(p12.Line(0), "hello");
  EXPECT_EQ(p12.Line(4), "         X");
}

}  // namespace
}  // namespace ql::termp12::test
