// Ground of the comms base's tests: the test program is the scripted
// module; each test initialises it, opens a session on the fake kernel in a
// temporary home, and finalises it again.
#pragma once

#include <cstdint>
#include <string>

#include "scriptedsession.h"
#include "testing/fakecommskernel.h"
#include "testing/temphome.h"

namespace ql::comms::test {

using StateChange = ql::testing::FakeCommsKernel::StateChange;

class CommsTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A further session on the fake kernel; null when CmOpen failed.
  void* OpenSession();
  ScriptedSession& Session() const { return *static_cast<ScriptedSession*>(handle_); }
  // Connects the session (to the state the script says).
  void Connect();
  // The last state change the kernel was told; a failure when none.
  StateChange LastStateChange() const;

  ql::testing::FakeCommsKernel kernel_;
  void* handle_ = nullptr;
};

// n bytes of a recognisable pattern.
std::string PatternBytes(size_t count);

}  // namespace ql::comms::test
