// A module's job of the kernel's printer: opened once, remembered only when
// the kernel opened it, closed only when it was opened.
#include "emulbase/printerjob.h"

#include <gtest/gtest.h>

#include "testing/emulationharness.h"
#include "textloademulation.h"

namespace ql::emulbase::test {
namespace {

class PrinterJobTest : public ::testing::Test {
 protected:
  // The host comes before the job because members are built in order: the job takes its kernel
  // from the host's session, and on the way out it goes first.
  testing::EmulationHarness host{TextLoadDescriptor()};
  PrinterJob job{host.Session().Kernel()};
};

TEST_F(PrinterJobTest, OpensOnceWritesAndClosesOnce) {
  EXPECT_TRUE(job.Open(PrinterJob::kTransparent));
  // A second Open answers true although it asks for another mode; the kernel sees one open, with
  // the first mode.
  EXPECT_TRUE(job.Open(PrinterJob::kLines));
  job.Write(u"line\n", 5);
  job.Close();
  job.Close();
  EXPECT_EQ(host.Kernel().printOpens, std::vector<int32_t>{PrinterJob::kTransparent});
  EXPECT_EQ(host.Printed(), "line\n");
  EXPECT_EQ(host.Kernel().printCloses, 1);
  EXPECT_FALSE(job.IsOpen());
}

TEST_F(PrinterJobTest, ARefusedJobPrintsAndClosesNothing) {
  host.Kernel().printerRefuses = true;
  EXPECT_FALSE(job.Open(PrinterJob::kTransparent));
  EXPECT_FALSE(job.IsOpen());
  // Nothing reaches the printer without an accepted Open, so this text is dropped.
  job.Write(u"lost?", 5);
  job.Close();
  EXPECT_EQ(host.Printed(), "");
  EXPECT_EQ(host.Kernel().printCloses, 0) << "another job's printer was closed";
}

TEST_F(PrinterJobTest, OpensOnceTheKernelAllowsItAgain) {
  host.Kernel().printerRefuses = true;
  EXPECT_FALSE(job.Open(PrinterJob::kLines));
  host.Kernel().printerRefuses = false;
  EXPECT_TRUE(job.Open(PrinterJob::kLines));
  job.Close();
  // The refused attempt leaves no entry in printOpens, so only the second Open counts.
  EXPECT_EQ(host.Kernel().printOpens.size(), 1u);
  EXPECT_EQ(host.Kernel().printCloses, 1);
}

}  // namespace
}  // namespace ql::emulbase::test
