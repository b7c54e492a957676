// The 97801's four sequence tables: every pattern reaches the control
// function of its handler, and the sequences the build discards leave no
// trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patternexpander.h"
#include "vtengine/vtsequences.h"
#include "vtharness.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

using ql::vt::testing::ExpandPattern;
using ql::vt::testing::VtHarness;

std::vector<uint16_t> g_dispatched;

void RecordDispatch(EmulSession&, uint16_t handler) { g_dispatched.push_back(handler); }

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes)
    text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
  return text;
}

TEST(Term97801Sequences, TheDispatchHasOneHundredSixteenHandlers) {
  const auto dispatch = Dispatch();
  ASSERT_EQ(dispatch.size(), 116u);
  for (size_t k = 0; k < dispatch.size(); ++k) {
    EXPECT_EQ(dispatch[k].handler, k);
    EXPECT_NE(dispatch[k].function, nullptr) << k;
  }
  // The engine's VT52 and printer handlers, fourteen places on.
  EXPECT_EQ(dispatch[kVt52Bell + 14].function, StandardDispatch()[kVt52Bell].function);
  EXPECT_EQ(dispatch[kStripIgnored + 14].function, &IgnoreSequence);
  for (size_t k : {48u, 50u, 51u, 58u, 71u, 85u, 115u}) EXPECT_EQ(dispatch[k].function, &IgnoreSequence) << k;
}

TEST(Term97801Sequences, EveryPatternReachesTheFunctionOfItsHandler) {
  VtHarness vt(Descriptor());
  const auto& dispatch = vt.Session().Module().Tables().Dispatch();
  const auto tables = SequenceTables();
  ASSERT_EQ(tables.size(), 4u);
  int checked = 0;
  for (size_t table = 0; table < tables.size(); ++table) {
    for (const SequencePattern& pattern : tables[table].patterns) {
      ASSERT_EQ(dispatch[pattern.handler], Dispatch()[pattern.handler].function) << pattern.pattern;
      for (const std::string& bytes : ExpandPattern(pattern.pattern)) {
        vt.Session().SelectSequenceTable(kAnsiTable);
        vt.Feed("\x1b" "c");
        vt.Session().SelectSequenceTable(static_cast<int32_t>(table));
        vt.Session().SetBeforeDispatchHook(&RecordDispatch);
        g_dispatched.clear();
        vt.Feed(bytes);
        vt.Session().SetBeforeDispatchHook(nullptr);
        EXPECT_EQ(g_dispatched, std::vector<uint16_t>{pattern.handler})
            << "table " << table << ", pattern \"" << pattern.pattern << "\", bytes " << Printable(bytes);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 320);
}

TEST(Term97801Sequences, DiscardedSequencesAreConsumedWithoutEffect) {
  const auto tables = SequenceTables();
  int checked = 0;
  for (size_t table = 0; table < tables.size(); ++table) {
    for (const SequencePattern& pattern : tables[table].patterns) {
      if (Dispatch()[pattern.handler].function != &IgnoreSequence) continue;
      for (const std::string& bytes : ExpandPattern(pattern.pattern)) {
        VtHarness vt(Descriptor());
        vt.Session().SelectSequenceTable(static_cast<int32_t>(table));
        vt.Feed("A" + bytes + "B");
        const std::string where = "table " + std::to_string(table) + ", bytes " + Printable(bytes);
        EXPECT_EQ(vt.Line(0), "AB") << where;
        EXPECT_EQ(vt.Cursor(), std::make_pair(0, 2)) << where;
        EXPECT_EQ(vt.Sent(), "") << where;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace ql::vt::term97801::test
