// A test session opened through the module's exports on the test kernel,
// in a temporary home; closed again at the end.
#pragma once

#include <string>

#include "testing/temphome.h"
#include "testtransfer.h"
#include "transferkernel.h"

namespace ql::xfer::test {

class TransferTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  TestFtSession& Session() { return *static_cast<TestFtSession*>(handle_); }
  void* Handle() { return handle_; }

  TransferKernel kernel;

 private:
  void* handle_ = nullptr;
};

}  // namespace ql::xfer::test
