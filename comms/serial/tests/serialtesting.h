// Ground of the serial module's tests: the test program is the serial
// module. Each test opens a session on the fake kernel in a temporary home,
// with the module's clock moved by hand, and drives it as the kernel's poll
// would, over a pseudo-terminal or a fake line.
#pragma once

#include <string>
#include <vector>

#include "commssession.h"
#include "fakeline.h"
#include "porttable.h"
#include "testing/fakecommskernel.h"
#include "testing/temphome.h"

namespace ql::serial::test {

class ManualClock final : public SerialClock {
 public:
  DWORD Ticks() override { return now; }
  // A break's wait moves the clock on.
  void Sleep(DWORD milliseconds) override { now += milliseconds; }
  // Near the wrap of the 32-bit count, where a careless difference fails.
  DWORD now = 0xFFFFFF00u;
};

class SerialTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static CommsSession& SessionOf(void* handle) {
    return static_cast<CommsSession&>(*static_cast<Communication*>(handle));
  }
  CommsSession& Session() const { return SessionOf(handle_); }
  TSerialPropertiesEx& Properties() const { return Session().Properties(); }
  // The settings changed by hand take effect, as after a load.
  void Apply() { Session().GroupAfterSet(); }
  // Ports open on fake lines from now on.
  static void UseFakeLine() { SetLineOpener(&OpenFakeLine); }
  // Traces into the debug log at the level (message boxes off, so that the
  // log starts without asking).
  void TraceAt(int32_t level);
  // The debug log's text so far.
  std::string DebugLog() const;

  // A further session of the module, closed with the test.
  void* OpenSession();
  // 1 connected, 0 otherwise.
  static int32_t ConnectState(void* handle);
  // CmReadBlock; the bytes read are appended.
  int32_t Read(std::string& received, void* handle = nullptr);
  // CmWriteBlock; the bytes taken.
  uint64_t Write(const std::string& bytes, void* handle = nullptr);
  // The errors shown, each followed by a line feed.
  std::string ShownErrors() const;

  ql::testing::FakeCommsKernel kernel_;
  ManualClock clock_;
  void* handle_ = nullptr;
  std::vector<void*> others_;
};

}  // namespace ql::serial::test
