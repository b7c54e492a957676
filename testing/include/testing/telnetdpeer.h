// Real peers of the live tests on 127.0.0.1: inetutils telnetd running a
// login script from the temporary home instead of login, and a TLS front
// (socat) before a plain service. The telnet module's tests and every
// terminal's end-to-end test use them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"
#include "testing/temphome.h"

namespace ql::testing {

// A login script that reports what the host side was told: "READY", then,
// once a line is typed, "GOT=" the line, "TERM=" the terminal type and
// "SIZE=" the rows and columns (asked after the line, when the negotiation
// is long over). It then waits for one more line before it ends, or goes on
// where a script extends it: telnetd closes the connection as soon as its
// login program ends, and drops output it has not passed on by then.
inline constexpr char kReportingLoginScript[] =
    "#!/bin/sh\n"
    "echo READY\n"
    "IFS= read -r line\n"
    "echo \"GOT=$line\"\n"
    "echo \"TERM=$TERM\"\n"
    "echo \"SIZE=$(stty size)\"\n"
    "IFS= read -r next\n";

// A login script's wait for the terminal's window size, for a script that
// reads it before the first typed line: telnetd may start the script
// before the size has come over telnet, and stty then reads "0 0". Waits
// for another size, at most 30 seconds. (A size read after a typed line
// needs no wait: the client's size comes before its keys on the line.)
inline constexpr char kWaitForWindowSize[] =
    "n=0; while [ \"$(stty size)\" = '0 0' ] && [ $n -lt 300 ]; do sleep 0.1; n=$((n + 1)); done\n";

// Writes the script into the home as "login.sh" with the mode and starts
// telnetd on it (-h: no banner; -E: the script instead of login); the
// caller checks Started().
std::unique_ptr<InetdSpawner> StartTelnetd(const TempHome& home, const char* loginScript, mode_t scriptMode = 0700);

// socat on a port of 127.0.0.1 that the system chooses, speaking TLS with a
// certificate of a new test authority, which the client trusts through
// SSL_CERT_FILE in the home, and forwarding each connection (in a child of
// its own) to the target port.
class TlsFront {
 public:
  TlsFront(const TempHome& home, uint16_t targetPort);

  // Whether it listened within a minute.
  bool Listening() const { return port_ != 0; }
  uint16_t Port() const { return port_; }

 private:
  uint16_t port_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace ql::testing
