/*
 * Checks the pieces a script error report is built from, without running a script. Texts are
 * looked up by number, both built in and through a table fed by a language file. The call history
 * is pushed and popped by hand with a recording fault sink, so a fatal message can be read back as
 * text. Line and file lookups run on tables assembled here byte by byte.
 */
#include <gtest/gtest.h>

#include "imagebuilder.h"
#include "recordingfaults.h"
#include "script/callhistory.h"
#include "script/errortable.h"
#include "script/linetable.h"

namespace ql::script::test {
namespace {

TEST(ScriptErrors, TextsOfTheNumbers) {
  const std::pair<int32_t, std::u16string> cases[] = {
      {55, u"File already open"},     {56, u"User defined error"}, {1000, u"User defined error"},
      {0, u"No error"},               {11, u"Division by zero"},   {3005, u"Event handler already active"},
      {3020, u"Invalid integer conversion"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(ErrorText(number), text) << number;
}

TEST(ScriptErrors, ATranslationChangesOnlyItsOwnNumber) {
  TLanguageFiles language;
  // The key does not carry the error number: entry 61 supplies the text of 3005. The neighbours
  // 3004 and 3006 are read as well, so a slip by one in either direction shows.
  language.Parse("trerror_cpp_61=Ereignisroutine schon aktiv\n");
  const ErrorTable table(language);
  EXPECT_EQ(table.Text(3005), u"Ereignisroutine schon aktiv");
  EXPECT_EQ(table.Text(3004), u"Assertion error");
  EXPECT_EQ(table.Text(3006), u"Could not initialise DDE");
}

TEST(ScriptCallHistory, HoldsFiftyFrames) {
  RecordingFaults faults;
  CallHistory history(faults);
  for (int i = 0; i < CallHistory::kDepth; ++i) history.Push(i, 0, 0, 0, 0);
  EXPECT_EQ(history.Top(), 49);
  EXPECT_TRUE(faults.fatal.empty());
  // The push beyond the limit is reported and dropped. Return address 49 stays on top, and exactly
  // fifty pops empty the history.
  history.Push(50, 0, 0, 0, 0);
  EXPECT_EQ(faults.fatal, "Too many nested calls");
  EXPECT_EQ(history.TopFrame().returnAddress, 49u);
  for (int i = 0; i < CallHistory::kDepth; ++i) history.Pop();
  EXPECT_TRUE(history.Empty());
  history.Pop();
  EXPECT_EQ(faults.fatal, "Call History Pop Error");
  EXPECT_EQ(history.Top(), -1);
  // With no frame to hold it the handler is not kept, yet TopFrame still answers.
  history.SetErrorHandler(100);
  EXPECT_EQ(history.TopFrame().handler, kNoHandler);
}

TEST(ScriptCallHistory, FramesToTheNearestHandler) {
  RecordingFaults faults;
  CallHistory history(faults);
  // The argument is a frame index and the search starts below it; -1 starts at the top. The result
  // counts frames down from the top, or is -1 when no handler is found.
  EXPECT_EQ(history.FramesToHandler(-1), -1);
  history.Push(0, 0, 0, 0, 0);
  history.SetErrorHandler(40);
  history.Push(0, 0, 0, 0, 0);
  history.Push(0, 0, 0, 0, 0);
  EXPECT_EQ(history.FramesToHandler(-1), 2);
  EXPECT_EQ(history.FramesToHandler(0), -1);
  history.Pop();
  history.SetErrorHandler(kResumeNext);
  history.Push(0, 0, 0, 0, 0);
  EXPECT_EQ(history.FramesToHandler(-1), 1);
  // Frame 1 is passed over, so the handler of frame 0 is found, two below the top.
  EXPECT_EQ(history.FramesToHandler(1), 2);
}

TEST(ScriptLineTable, LinesAndFilesOfAddresses) {
  const uint32_t inc = 4;
  std::vector<uint8_t> lines;
  std::vector<uint8_t> files;
  const auto add = [](std::vector<uint8_t>& table, uint32_t a, uint32_t b) {
    table.resize(table.size() + 8);
    ImageBuilder::PutWord(table, table.size() - 8, a);
    ImageBuilder::PutWord(table, table.size() - 4, b);
  };
  add(lines, 0, 1);
  add(lines, 10, 3);
  add(lines, 25, 4);
  add(files, 0, 0);
  add(files, 10, inc);
  add(files, 25, 0);
  const LineTable table(lines, files);
  struct Case {
    uint32_t address, line, start, next, file;
  };
  // Address 12 lies in the entry that starts at 10 and ends at 25. The last entry has no
  // successor, so 30 gets its own start, 25, as the next one.
  const Case cases[] = {
      {12, 3, 10, 25, inc}, {30, 4, 25, 25, 0}, {0, 1, 0, 10, 0}, {9, 1, 0, 10, 0}, {25, 4, 25, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(table.LineNumber(c.address), c.line);
    EXPECT_EQ(table.LineStart(c.address), c.start);
    EXPECT_EQ(table.NextLineStart(c.address), c.next);
    EXPECT_EQ(table.SourceFileName(c.address), c.file);
  }
  // Skipping the first entry leaves a table that starts at address 10; address 5, before it, takes
  // that entry's line.
  const LineTable later({lines.data() + 8, 16}, {});
  EXPECT_EQ(later.LineNumber(5), 3u);

  const LineTable empty({}, {});
  EXPECT_EQ(empty.LineNumber(7), 0u);
  EXPECT_EQ(empty.LineStart(7), 0u);
  EXPECT_EQ(empty.NextLineStart(7), 0u);
  EXPECT_EQ(empty.SourceFileName(7), 0u);
}

}  // namespace
}  // namespace ql::script::test
