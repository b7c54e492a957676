// The four sequence tables: every pattern reaches the control function of
// its handler in both introducer forms, and the sequences the engine
// recognises only to discard them leave no trace.
#include "vtengine/vtsequences.h"

#include <gtest/gtest.h>

#include <vector>

#include "patternexpander.h"
#include "vtharness.h"

namespace ql::vt::test {
namespace {

std::vector<uint16_t> g_dispatched;

void RecordDispatch(EmulSession&, uint16_t handler) { g_dispatched.push_back(handler); }

ControlFunction FunctionOf(uint16_t handler) {
  for (const DispatchEntry& entry : StandardDispatch())
    if (entry.handler == handler) return entry.function;
  return nullptr;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes)
    text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
  return text;
}

TEST(VtSequenceTables, EveryPatternReachesTheFunctionOfItsHandler) {
  VtHarness vt;
  const auto& dispatch = vt.Session().Module().Tables().Dispatch();
  ASSERT_EQ(dispatch.size(), size_t{kHandlerCount});
  const auto tables = StandardSequenceTables();
  ASSERT_EQ(tables.size(), 4u);
  int checked = 0;
  for (size_t table = 0; table < tables.size(); ++table) {
    for (const SequencePattern& pattern : tables[table].patterns) {
      ASSERT_EQ(dispatch[pattern.handler], FunctionOf(pattern.handler)) << pattern.pattern;
      for (const std::string& bytes : ExpandPattern(pattern.pattern)) {
        // A VT300 in 8-bit mode, whatever the last case left.
        vt.Session().SelectSequenceTable(kAnsiTable);
        vt.Feed(
            "\x1b"
            "c");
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
  EXPECT_GT(checked, 300);
}

// Text around an ignored sequence joins up: nothing shown, nothing moved,
// nothing sent, the attribute untouched.
TEST(VtSequenceTables, IgnoredSequencesAreConsumedWithoutEffect) {
  const auto tables = StandardSequenceTables();
  int checked = 0;
  for (size_t table = 0; table < tables.size(); ++table) {
    for (const SequencePattern& pattern : tables[table].patterns) {
      if (FunctionOf(pattern.handler) != &IgnoreSequence) continue;
      for (const std::string& bytes : ExpandPattern(pattern.pattern)) {
        VtHarness vt;
        vt.Feed("\x1b[1m");
        vt.Session().SelectSequenceTable(static_cast<int32_t>(table));
        vt.Feed("A" + bytes + "B");
        const std::string where = "table " + std::to_string(table) + ", bytes " + Printable(bytes);
        EXPECT_EQ(vt.Line(0), "AB") << where;
        EXPECT_EQ(vt.Cursor(), std::make_pair(0, 2)) << where;
        EXPECT_EQ(vt.Sent(), "") << where;
        EXPECT_EQ(vt.Attr(0, 1), Attribute(0x04, 0, 7)) << where;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);
}

// A wrap pending at the end of a line survives an ignored sequence.
TEST(VtSequenceTables, IgnoredSequenceKeepsAPendingWrap) {
  VtHarness vt;
  vt.Feed("\x1b[?7h" + std::string(80, 'x') +
          "\x1b]0;title\x07"
          "y");
  EXPECT_EQ(vt.Line(1), "y");
}

}  // namespace
}  // namespace ql::vt::test
