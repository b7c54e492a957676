// The IBM 3164's cases written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness.
#include <gtest/gtest.h>

#include "term3164harness.h"
#include "testing/scripttesting.h"

namespace ql::term3164::test {
namespace {

using ql::testing::ExpectScriptPasses;

// Steps and expectations live in the script files; a test here only pairs one script with this
// module's harness type and reports its result under the script's subject. The paths start at the
// emulation directory, so moving or renaming a script means changing its path here, and a new
// script needs a test of its own.
TEST(Term3164Scripts, Frame) {
  ExpectScriptPasses<Term3164Harness>("emulation/ibmascii/term3164/tests/scripts/frame.script");
}

TEST(Term3164Scripts, Pages) {
  ExpectScriptPasses<Term3164Harness>("emulation/ibmascii/term3164/tests/scripts/pages.script");
}

TEST(Term3164Scripts, Editing) {
  ExpectScriptPasses<Term3164Harness>("emulation/ibmascii/term3164/tests/scripts/editing.script");
}

TEST(Term3164Scripts, Fields) {
  ExpectScriptPasses<Term3164Harness>("emulation/ibmascii/term3164/tests/scripts/fields.script");
}

TEST(Term3164Scripts, Keys) {
  ExpectScriptPasses<Term3164Harness>("emulation/ibmascii/term3164/tests/scripts/keys.script");
}

TEST(Term3164Scripts, Reports) {
  ExpectScriptPasses<Term3164Harness>("emulation/ibmascii/term3164/tests/scripts/reports.script");
}

}  // namespace
}  // namespace ql::term3164::test
