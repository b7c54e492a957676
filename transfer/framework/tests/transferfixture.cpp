#include "transferfixture.h"

#include "api/moduleexports.h"
#include "xfer/ftexports.h"

namespace ql::xfer::test {

void TransferTest::SetUp() {
  TempHomeTest::SetUp();
  ASSERT_EQ(FtInitialise(), 0);
  ASSERT_EQ(FtOpen(kernel.Session(), ql::testing::StandInKernel::Module(), &handle_), 0);
}

void TransferTest::TearDown() {
  if (handle_) {
    EXPECT_EQ(FtClose(handle_), 0);
  }
  EXPECT_EQ(FtFinalise(), 0);
  TempHomeTest::TearDown();
}

}  // namespace ql::xfer::test
