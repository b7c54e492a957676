// The ICL 7561's forms written as emulation scripts (tests/scripts/*.script),
// each run on the module's harness, and each script's host streams replayed
// in pieces of every size.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "term7561harness.h"
#include "testing/emulationscript.h"
#include "testing/scripttesting.h"

namespace ql::term7561::test {
namespace {

using ql::testing::ExpectScriptPasses;

constexpr const char* kForms = "emulation/chars2/term7561/tests/scripts/forms.script";

TEST(Term7561Scripts, Forms) { ExpectScriptPasses<Term7561Harness>(kForms); }
TEST(Term7561Scripts, Validation) {
  ExpectScriptPasses<Term7561Harness>("emulation/chars2/term7561/tests/scripts/validation.script");
}
TEST(Term7561Scripts, Keys) { ExpectScriptPasses<Term7561Harness>("emulation/chars2/term7561/tests/scripts/keys.script"); }

// What a stream leaves: every cell, the cursor, what was sent, the form.
std::string Outcome(Term7561Harness& t) {
  std::string outcome;
  for (int32_t row = 0; row < t.Rows(); ++row) {
    outcome += t.Line(row) + "|";
    for (int32_t column = 0; column < t.Columns(); ++column) outcome += std::to_string(t.Attr(row, column).flags) + ",";
    outcome += "\n";
  }
  const auto [row, column] = t.Cursor();
  return outcome + "cursor " + std::to_string(row) + " " + std::to_string(column) + " sent " + t.Sent() +
         " fields " + t.FieldStarts();
}

TEST(Term7561Scripts, EachStreamInPiecesOfEverySizeLeavesWhatItLeavesWhole) {
  const auto script = ql::testing::EmulationScript::FromFile(std::string(QL_SOURCE_DIR) + "/" + kForms);
  const std::vector<std::string> streams = script.HostStreams();
  ASSERT_FALSE(streams.empty());
  for (const std::string& stream : streams) {
    Term7561Harness whole;
    whole.Feed(stream);
    const std::string expected = Outcome(whole);
    for (size_t piece = 1; piece < stream.size(); ++piece) {
      Term7561Harness t;
      for (size_t at = 0; at < stream.size(); at += piece) t.Feed(std::string_view(stream).substr(at, piece));
      ASSERT_EQ(Outcome(t), expected) << "pieces of " << piece << " of " << stream;
      ASSERT_EQ(t.FormMismatch(), "");
    }
  }
}

}  // namespace
}  // namespace ql::term7561::test
