// The fixture of the host-program tests: a temporary home, qln4core.so
// loaded as a host loads it, and a clean kernel left behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernelhost.h"
#include "testing/temphome.h"

namespace ql::kernel::test {

class KernelHostTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  // Destroys the sessions the test made and finalises, so that the library
  // is unloaded in its freshly loaded state.
  void TearDown() override;

  // The directory the kernel is loaded from, its program directory:
  // $QL_BIN_DIR, where the built modules lie beside it.
  virtual std::string KernelDir() const;

  // QuillonInitialiseW with a main INI file in the temporary home.
  int32_t Initialise();
  // SessionCreate, remembering the session for the tear-down.
  uint64_t CreateSession();
  // SessionShutdown until it answers something else than TE_BUSY, pumping the
  // thread's messages in between; its last answer.
  int32_t ShutDown(uint64_t session);
  int32_t StateOf(uint64_t session);
  // SessionGetCount's count, or -1 when it fails.
  int64_t SessionCount();
  // The label the kernel gives the session with this handle.
  static std::u16string Label(uint64_t session);
  // Runs the host program `peer` (hostexitpeer: it connects a session on the
  // configuration, waits for the text on the screen and returns from main
  // without shutting anything down) on the main INI file, and expects it to
  // end as cleanly as a program that shuts down: status 0, no sanitizer
  // report.
  void ExpectCleanExitWithoutShutdown(const std::string& peer, const std::string& configuration,
                                      const std::string& text);

  KernelApi api;
  std::vector<uint64_t> sessions;
};

// One delivered event, as a procedure registration receives it.
struct DeliveredEvent {
  uint64_t session;
  uint32_t id;
  uint64_t userData;
  uint64_t wParam;
  uint64_t lParam;
};

// Collects the events of the procedure registrations whose user data is its
// address.
struct EventRecorder {
  std::vector<DeliveredEvent> events;
  static int32_t Handler(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam);
  uint64_t UserData() { return reinterpret_cast<uint64_t>(this); }
  // Registers the recorder for the session's event: RegisterEvent's answer.
  int32_t Listen(KernelApi& api, uint64_t session, int32_t eventId);
};

}  // namespace ql::kernel::test
