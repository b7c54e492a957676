#include "scriptcompiler/tcmath.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "scriptcompiler/tcinput.h"

namespace ql::script::compiler {
namespace {

// The message, composed before the trap is armed: the handler may only
// write it out.
char gMessage[128];
size_t gMessageLength = 0;

void OnArithmeticFault(int signal) {
  ssize_t written = write(STDERR_FILENO, gMessage, gMessageLength);
  (void)written;
  // Returning would run the faulting instruction again: the default
  // action ends the process as it would without the trap.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

}  // namespace

ArithmeticTrap::ArithmeticTrap() {
  const std::string message = CompilerText("tcmath_cpp_49", "Integer error in signal") + "\n";
  gMessageLength = std::min(message.size(), sizeof gMessage);
  std::memcpy(gMessage, message.data(), gMessageLength);
  struct sigaction trap = {};
  trap.sa_handler = OnArithmeticFault;
  sigemptyset(&trap.sa_mask);
  sigaction(SIGFPE, &trap, &previous_);
}

ArithmeticTrap::~ArithmeticTrap() { sigaction(SIGFPE, &previous_, nullptr); }

}  // namespace ql::script::compiler
