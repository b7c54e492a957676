// The store, the list and the capture: what is shown, what is kept and what
// is written, as lines arrive, the list fills, the display pauses and the
// list is cleared.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "monitortesting.h"
#include "qlmonitor/monitorlines.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::monitor::test {
namespace {

using ql::testing::TempHome;

class MonitorLinesTest : public ql::testing::TempHomeTest {
 protected:
  void AddNumbered(int first, int last) {
    for (int i = first; i <= last; ++i) lines_.AddLine(ql::Latin1ToUtf16(std::to_string(i)));
  }
  std::string StartCapture() {
    const std::string path = Home().Path("capture.txt");
    EXPECT_TRUE(lines_.StartCapture(ql::Utf8ToUtf16(path)));
    return path;
  }

  TestList list_;
  TMonitorLines lines_{list_};
};

MonitorTraceFields Record(const std::string& text) { return MonitorTraceFields{2500, 10, 20, 1, "7", "comms", text}; }

TEST_F(MonitorLinesTest, RecordTextsLoseTrailingWhiteSpaceInTheListAndTheCapture) {
  const std::string path = StartCapture();
  const char* const texts[] = {"line\r", "line\n", "line   ", "line \r\n"};
  for (const char* text : texts) lines_.OnTraceRecord(Record(text), nullptr);
  lines_.StopCapture();
  for (size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(list_.lines.at(i), "     2.500 1 comms    7            | line") << texts[i];
  std::string expected;
  for (size_t i = 0; i < std::size(texts); ++i) expected += "     2.500 ~p=10 ~t=20 ~v=1 ~g=comms ~s=7 | line\n";
  EXPECT_EQ(TempHome::ReadFile(path), expected);
}

TEST_F(MonitorLinesTest, TextLinesAreShownWithoutLineEndsButCapturedAsReceived) {
  const std::string path = StartCapture();
  const MonitorClientInfo client{"5", "0000beef", 2, 1};
  lines_.OnTraceText("text line\r\n", nullptr);
  lines_.OnTraceText("from a client\r\n", &client);
  lines_.StopCapture();
  EXPECT_EQ(list_.lines, (std::vector<std::string>{" | text line", " 5 0000beef 2 1 | from a client"}));
  EXPECT_EQ(TempHome::ReadFile(path), "text line\r\n\n~p=5 ~m=0000beef ~c=1 from a client\r\n\n");
}

TEST_F(MonitorLinesTest, StatusLinesAreShownAndKeptButNeverCaptured) {
  const std::string path = StartCapture();
  lines_.AddLine(u"** TCP/IP Server listening");
  lines_.OnTraceText("received", nullptr);
  EXPECT_EQ(list_.lines, (std::vector<std::string>{"** TCP/IP Server listening", " | received"}));
  EXPECT_EQ(lines_.Store().size(), 2u);
  EXPECT_EQ(TempHome::ReadFile(path), "received\n");
}

TEST_F(MonitorLinesTest, TheCaptureFileIsPrivateAndAFileThatCannotOpenStartsNoCapture) {
  const std::string path = StartCapture();
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_FALSE(lines_.StartCapture(ql::Utf8ToUtf16(Home().Path("missing/dir/capture.txt"))));
  EXPECT_FALSE(lines_.Capturing()) << "the running capture ended for the new one";
  lines_.OnTraceText("not captured", nullptr);
  EXPECT_EQ(TempHome::ReadFile(path), "");
}

TEST_F(MonitorLinesTest, AddLineEndsAtCarriageReturnsLineFeedsAndNul) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"a\r\n\r\n", "a"}, {u"a\r\nb", "a\r\nb"}, {std::u16string(u"a\0b", 3), "a"}, {u"\n", ""}, {u"a \r", "a "},
  };
  for (const auto& [text, shown] : cases) lines_.AddLine(text);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(list_.lines.at(i), cases[i].second) << i;
}

TEST_F(MonitorLinesTest, TheLineAfterThe2001stLeavesExactlyTheNewest1000) {
  AddNumbered(1, 2001);
  ASSERT_EQ(list_.Count(), 2001u);
  EXPECT_EQ(list_.lines.back(), "2001");
  AddNumbered(2002, 2002);
  ASSERT_EQ(list_.Count(), 1000u);
  EXPECT_EQ(list_.lines.front(), "1003");
  EXPECT_EQ(list_.lines.back(), "2002");
  AddNumbered(2003, 2003);
  EXPECT_EQ(list_.Count(), 1001u);
  EXPECT_EQ(lines_.Store().size(), 2003u);
}

TEST_F(MonitorLinesTest, PausingAnEmptyListShowsNothingUntilTheNextLineAfterResuming) {
  lines_.TogglePause();
  EXPECT_TRUE(lines_.Paused());
  AddNumbered(1, 5);
  EXPECT_TRUE(list_.lines.empty());
  lines_.TogglePause();
  EXPECT_TRUE(list_.lines.empty()) << "the list held no lines";
  EXPECT_EQ(lines_.Store().size(), 5u);
  AddNumbered(6, 6);
  EXPECT_EQ(list_.lines, std::vector<std::string>{"6"});
}

TEST_F(MonitorLinesTest, ResumingShowsAsManyLinesAsBeforeNowTheNewest) {
  AddNumbered(1, 3);
  lines_.TogglePause();
  const std::string path = StartCapture();
  lines_.OnTraceText("during the pause", nullptr);
  AddNumbered(4, 5);
  EXPECT_EQ(list_.lines, (std::vector<std::string>{"1", "2", "3"}));
  lines_.TogglePause();
  EXPECT_EQ(list_.lines, (std::vector<std::string>{" | during the pause", "4", "5"}));
  EXPECT_EQ(TempHome::ReadFile(path), "during the pause\n") << "captured while paused";
}

TEST_F(MonitorLinesTest, ClearEmptiesStoreAndList) {
  AddNumbered(1, 3);
  lines_.Clear();
  EXPECT_TRUE(list_.lines.empty());
  EXPECT_TRUE(lines_.Store().empty());
  AddNumbered(4, 4);
  EXPECT_EQ(list_.lines, std::vector<std::string>{"4"});
}

TEST_F(MonitorLinesTest, TheStoreKeepsTheNewestLinesOnly) {
  lines_.TogglePause();
  AddNumbered(1, static_cast<int>(TMonitorLines::kNewestKept) + 5);
  EXPECT_EQ(lines_.Store().size(), TMonitorLines::kNewestKept);
  EXPECT_EQ(lines_.Store().front(), u"6");
  // Resuming a full list shows the newest lines, never more than fit.
  lines_.RefillList(2001);
  EXPECT_EQ(list_.Count(), 2001u);
  EXPECT_EQ(list_.lines.back(), std::to_string(TMonitorLines::kNewestKept + 5));
}

}  // namespace
}  // namespace ql::monitor::test
