// The IBM 3151's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "term3151harness.h"
#include "testing/scripttesting.h"

namespace ql::term3151::test {
namespace {

using ql::testing::ExpectScriptPasses;

TEST(Term3151Scripts, Frame) {
  ExpectScriptPasses<Term3151Harness>("emulation/ibmascii/term3151/tests/scripts/frame.script");
}

TEST(Term3151Scripts, Screen) {
  ExpectScriptPasses<Term3151Harness>("emulation/ibmascii/term3151/tests/scripts/screen.script");
}

TEST(Term3151Scripts, Fields) {
  ExpectScriptPasses<Term3151Harness>("emulation/ibmascii/term3151/tests/scripts/fields.script");
}

TEST(Term3151Scripts, Reports) {
  ExpectScriptPasses<Term3151Harness>("emulation/ibmascii/term3151/tests/scripts/reports.script");
}

TEST(Term3151Scripts, Keys) {
  ExpectScriptPasses<Term3151Harness>("emulation/ibmascii/term3151/tests/scripts/keys.script");
}

}  // namespace
}  // namespace ql::term3151::test
