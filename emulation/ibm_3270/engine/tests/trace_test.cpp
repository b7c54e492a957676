// The engine's data-stream trace: the element lines with their names and
// state changes, the lines of a send, notes and the name tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "ibm3270/tracenames.h"
#include "testengine.h"

namespace ql::ibm3270::test {
namespace {

// The state is printed on a line only when it differs from the line before: C1 enters
// ST_ORDER_DATA, C2 stays in it and so ends with a blank.
TEST(Trace, ElementsCarryTheirNamesAndTheStateOnlyWhenItChanges) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  session.Feed("F1 C3 C1 C2");
  EXPECT_TRUE(engine.trace.empty());
  engine.Settings().dataStreamTrace = true;
  session.Feed("F1 C3 C1 C2 1B");
  const std::vector<std::string> expected{
      "\n            CM_WRITE f1 | 31  1 ST_COMMAND",
      "\n                     c3 | 43  C ST_WCC",
      "\n                     c1 | 41  A ST_ORDER_DATA",
      "\n                     c2 | 42  B ",
  };
  // One line more than the list, for the 1B element checked below. The assertion ends the test
  // before a missing line could be indexed.
  ASSERT_GE(engine.trace.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(engine.trace[i], expected[i]) << i;
  // 0x1B outside the Fujitsu order set is a Start Field, padded to 20.
  EXPECT_EQ(engine.trace[4].rfind("\n      OD_START_FIELD 1b | ", 0), 0u) << engine.trace[4];
}

// The block is the AID 7D followed by two appended units, hence three bytes in the heading and one
// line for each of them after it.
TEST(Trace, ASendShowsEachUnitWithItsTranslation) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  engine.Settings().dataStreamTrace = true;
  engine.Outbound().Start(0x7D);
  engine.Outbound().Append({0x05, 0xC1});
  engine.SendBlock();
  const uint8_t tab = engine.HostToPc()[0x05];
  // The expected picture is a caret and the code plus 64, which gives a letter or sign only for
  // codes below 32; a translation of 9 would show as ^I.
  ASSERT_LT(tab, 32);
  char line[32];
  std::snprintf(line, sizeof line, "05 | %02x ^%c\n", tab, tab + 64);
  ASSERT_GE(engine.trace.size(), 4u);
  EXPECT_EQ(engine.trace[0], "\n\n< Send 3 bytes >\n\n");
  EXPECT_EQ(engine.trace[1], "7d | 27  '\n");
  EXPECT_EQ(engine.trace[2], line);
  EXPECT_EQ(engine.trace[3], "c1 | 41  A\n");
  // The same unit asked for directly must give the translation and picture that the send printed.
  const Engine::TracedUnit traced = engine.PrintableForm(0x05);
  EXPECT_EQ(traced.ascii, tab);
  const std::string picture{'^', static_cast<char>(tab + 64)};
  EXPECT_EQ(std::string(traced.form), picture);
}

TEST(Trace, AReadBufferHidesTheCharactersOfNonDisplayFields) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  // A non-display field at 0 holding "AB", a normal one at 5 holding "C".
  session.Feed("F5 C3 11 40 40 1D 4C C1 C2 11 40 C5 1D 40 C3");
  // Switched on after the write, so the trace holds the Read Buffer command and its reply alone.
  engine.Settings().dataStreamTrace = true;
  session.Feed("F2");
  const std::string sent = session.TakeSent();
  // Only the trace is masked; the reply to the host still carries the hidden characters.
  EXPECT_NE(sent.find("C1 C2"), std::string::npos) << sent;
  const auto count = [&](const std::string& line) { return std::count(engine.trace.begin(), engine.trace.end(), line); };
  // Positions 1 to 4 of the field: "AB" and two nulls.
  EXPECT_EQ(count("** | **  *\n"), 4);
  EXPECT_EQ(count("c1 | 41  A\n"), 0);
  EXPECT_EQ(count("c2 | 42  B\n"), 0);
  // The C stands at position 6, in the displayed field, and keeps its normal line.
  EXPECT_EQ(count("c3 | 43  C\n"), 1);
}

TEST(Trace, NotesAreSetApartByBlankLines) {
  EngineSession session;
  TestEngine& engine = session.Engine();
  // The same command runs first with the trace off, to show that notes too depend on the setting.
  session.Feed("6F");
  EXPECT_TRUE(engine.trace.empty());
  engine.Settings().dataStreamTrace = true;
  session.Feed("6F");
  EXPECT_NE(std::find(engine.trace.begin(), engine.trace.end(), "\n\nSetting fScreenToHistory = true\n\n"),
            engine.trace.end());
}

// The second argument chooses the set of names: with false the ids 0x21 and 0xEF count as Fujitsu
// mode fields. The id 0x0F21 has its name even then, and an unknown id gives an empty string, not
// null.
TEST(TraceNames, FujitsuNamesDependOnTheMode) {
  EXPECT_STREQ(StructuredFieldName(0x21, false), "#Fujitsu mode SF#");
  EXPECT_STREQ(StructuredFieldName(0xEF, false), "#Fujitsu mode SF#");
  EXPECT_STREQ(StructuredFieldName(0x21, true), "SF_QUERY_REPLY");
  EXPECT_STREQ(StructuredFieldName(0xEF, true), "SF_EXTENDED_FUNCTION");
  EXPECT_STREQ(StructuredFieldName(0x0F21, false), "SF_DATA_CHAIN");
  EXPECT_STREQ(StructuredFieldName(0x7777, false), "");
}

}  // namespace
}  // namespace ql::ibm3270::test
