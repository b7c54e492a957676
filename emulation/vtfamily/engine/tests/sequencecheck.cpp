/*
 * Checks a module's sequence tables by feeding sample bytes for their patterns to a VtHarness. One
 * check records the handlers dispatched and compares them with the pattern's own; the other
 * confirms that sequences bound to IgnoreSequence leave no effect. Both return the number of
 * strings tried, so a caller can notice that nothing was checked.
 */
#include "sequencecheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patternexpander.h"
#include "vtengine/vtsequences.h"
#include "vtharness.h"

namespace ql::vt::testing {
namespace {

// The dispatch hook is a plain function without a context argument, so it records here; the list
// must be cleared before each string.
std::vector<uint16_t> g_dispatched;

void RecordDispatch(EmulSession&, uint16_t handler) { g_dispatched.push_back(handler); }

// Returns the first entry for the handler, or null if the table has none.
ControlFunction FunctionOf(const EmModuleDescriptor& descriptor, uint16_t handler) {
  for (const DispatchEntry& entry : descriptor.EmDispatchTable)
    if (entry.handler == handler) return entry.function;
  return nullptr;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  // Unsigned, so that byte 0x9B prints as <155> and not as a negative number.
  for (unsigned char c : bytes)
    text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
  return text;
}

}  // namespace

int ExpectEveryPatternReachesItsFunction(const EmModuleDescriptor& descriptor) {
  VtHarness vt(descriptor);
  const auto& dispatch = vt.Session().Module().Tables().Dispatch();
  const auto tables = descriptor.EmSequenceTables;
  int checked = 0;
  for (size_t table = 0; table < tables.size(); ++table) {
    for (const SequencePattern& pattern : tables[table].patterns) {
      EXPECT_EQ(dispatch[pattern.handler], FunctionOf(descriptor, pattern.handler)) << pattern.pattern;
      for (const std::string& bytes : ExpandPattern(pattern.pattern)) {
        // A fresh terminal, whatever the last case left.
        vt.Session().SelectSequenceTable(kAnsiTable);
        // The literal is split because c is a hex digit and would otherwise be read as part of the
        // escape.
        vt.Feed(
            "\x1b"
            "c");
        // Selected after the reset, as HardReset goes back to kAnsiTable. The hook also comes
        // later, so that the reset's own dispatch is not recorded.
        vt.Session().SelectSequenceTable(static_cast<int32_t>(table));
        vt.Session().SetBeforeDispatchHook(&RecordDispatch);
        g_dispatched.clear();
        vt.Feed(bytes);
        vt.Session().SetBeforeDispatchHook(nullptr);
        // Exactly one dispatch must occur; none, or a second one, fails as well.
        EXPECT_EQ(g_dispatched, std::vector<uint16_t>{pattern.handler})
            << "table " << table << ", pattern \"" << pattern.pattern << "\", bytes " << Printable(bytes);
        ++checked;
      }
    }
  }
  return checked;
}

// Text around a discarded sequence joins up: nothing shown, nothing moved,
// nothing sent, the attribute untouched.
int ExpectDiscardedSequencesLeaveNoTrace(const EmModuleDescriptor& descriptor) {
  const auto tables = descriptor.EmSequenceTables;
  int checked = 0;
  for (size_t table = 0; table < tables.size(); ++table) {
    for (const SequencePattern& pattern : tables[table].patterns) {
      if (FunctionOf(descriptor, pattern.handler) != &IgnoreSequence) continue;
      for (const std::string& bytes : ExpandPattern(pattern.pattern)) {
        VtHarness vt(descriptor);
        // Sets an attribute other than the default, so that a sequence which wrongly resets it
        // shows up in the cell of the B written afterwards.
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
  return checked;
}

}  // namespace ql::vt::testing
