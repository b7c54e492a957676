// A listening TCP socket on 127.0.0.1 at a port the system picks, for the
// servers the tests run.
#pragma once

#include <cstdint>

namespace ql::testing {

// The listening descriptor, with the port it got; -1 when none could be
// made.
int ListenOnLoopback(uint16_t& port);

}  // namespace ql::testing
