// A print job alone: rows read at once, handed out a line a turn.
#include "vtengine/vtprintjob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql::vt::test {
namespace {

std::vector<std::u16string> Drain(PrintJob& job) {
  std::vector<std::u16string> lines;
  while (job.Running()) {
    lines.emplace_back(job.Line());
    if (!job.Advance()) break;
  }
  return lines;
}

TEST(PrintJob, HandsOutEachRowWithCrLfThenEnds) {
  PrintJob job;
  EXPECT_FALSE(job.Running());
  ASSERT_TRUE(job.Prepare(3, 4));
  EXPECT_FALSE(job.Running());
  std::u16string(u"ab").copy(job.Row(0), 2);
  std::u16string(u"wxyz").copy(job.Row(2), 4);
  job.Start();
  EXPECT_TRUE(job.Running());
  EXPECT_EQ(Drain(job), (std::vector<std::u16string>{u"ab  \r\n", u"    \r\n", u"wxyz\r\n"}));
  EXPECT_FALSE(job.Running());
}

TEST(PrintJob, OneLineAJobOfOneRow) {
  PrintJob job;
  ASSERT_TRUE(job.Prepare(1, 2));
  job.Start();
  EXPECT_EQ(job.Line(), u"  \r\n");
  EXPECT_FALSE(job.Advance());
  EXPECT_FALSE(job.Running());
}

TEST(PrintJob, CancelDropsTheLinesNotSent) {
  PrintJob job;
  ASSERT_TRUE(job.Prepare(5, 3));
  job.Start();
  EXPECT_TRUE(job.Advance());
  job.Cancel();
  EXPECT_FALSE(job.Running());
  // The next job starts afresh.
  ASSERT_TRUE(job.Prepare(2, 1));
  job.Start();
  EXPECT_EQ(Drain(job), (std::vector<std::u16string>{u" \r\n", u" \r\n"}));
}

}  // namespace
}  // namespace ql::vt::test
