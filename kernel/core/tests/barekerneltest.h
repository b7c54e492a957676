// The host-program tests that must not depend on which modules are built:
// the kernel is a copy in a directory of its own, where no module lies, so
// a configuration's modules are never found beside it.
#pragma once

#include <string>

#include "kernelhosttest.h"

namespace ql::kernel::test {

class BareKernelTest : public KernelHostTest {
 protected:
  std::string KernelDir() const override { return QL_BARE_KERNEL_DIR; }
};

}  // namespace ql::kernel::test
