// The fake debug monitor as a process of its own, for the tests that need
// the monitor's window in another process.
//
//   fakemonitorpeer serve   prints "ready" once its window is published, then
//                           "message <kind> <payload in hexadecimal>" for
//                           every WM_COPYDATA it receives
//   fakemonitorpeer stall   prints "ready", answers the probe, and never
//                           returns from the first WM_COPYDATA
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/messages.h"
#include "testing/fakemonitor.h"

namespace ql::testing {

namespace {

void PrintMessage(const ql::testing::MonitorMessage& message) {
  printf("message %u ", static_cast<unsigned>(message.kind));
  for (const char byte : message.payload) printf("%02x", static_cast<unsigned char>(byte));
  printf("\n");
  fflush(stdout);
}

[[noreturn]] void StallForever(const ql::testing::MonitorMessage&) {
  for (;;) pause();
}

}  // namespace

int Main(int argc, char** argv) {
  // A test that dies leaves no peer behind.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const bool stall = argc == 2 && strcmp(argv[1], "stall") == 0;
  if (argc != 2 || (!stall && strcmp(argv[1], "serve") != 0)) {
    fprintf(stderr, "usage: fakemonitorpeer serve|stall\n");
    return 64;
  }
  ql::testing::FakeDebugMonitor monitor;
  if (stall)
    monitor.SetMessageHook(StallForever);
  else
    monitor.SetMessageHook(PrintMessage);
  if (!monitor.OpenWindow()) {
    printf("refused %u\n", static_cast<unsigned>(GetLastError()));
    return 3;
  }
  printf("ready\n");
  fflush(stdout);
  return ql::RunMessageLoop();
}

}  // namespace ql::testing

int main(int argc, char** argv) { return ql::testing::Main(argc, argv); }
