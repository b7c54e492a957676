// A real TLS server for client tests: the `openssl s_server` program on
// 127.0.0.1 and a port the system chooses, started by the test and ended
// with it. It serves one client at a time.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace ql::testing {

enum class TlsServerVersion { Any, Tls11, Tls12 };

struct TlsServerSettings {
  std::string certificateFile;
  std::string keyFile;
  // Non-empty: clients must present a certificate issued by an authority
  // of this PEM file.
  std::string clientCaFile;
  // Sends every line it receives back reversed. Otherwise it prints what it
  // receives (with its own notes: "DONE" when the client closed the session
  // properly, "ERROR" when it did not) and sends what the test writes to its
  // input.
  bool reverseLines = false;
  // One protocol version only; TLS 1.1 comes with the weak settings it
  // needs. In TLS 1.2 a line "r" on its input renegotiates the session.
  TlsServerVersion onlyVersion = TlsServerVersion::Any;
  // Prints every TLS message it receives ("<<< ") and sends (">>> ").
  bool showMessages = false;
};

class TlsTestServer {
 public:
  // Starts the server and waits (at most a minute) until it listens.
  explicit TlsTestServer(const TlsServerSettings& settings);
  ~TlsTestServer();
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;

  // Whether it listens; Port() is its port on 127.0.0.1.
  bool Started() const { return port_ != 0; }
  uint16_t Port() const { return port_; }
  // Everything it printed so far, its errors included.
  const std::string& Output();
  // Reads its output until it holds text; false when a minute passes
  // first.
  bool WaitForOutput(const std::string& text);
  // Hands text to its input.
  bool Input(const std::string& text);
  // Ends it at once: its connection closes without a close_notify.
  void Kill();

 private:
  void ReadOutput(int timeoutMs);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  uint16_t port_ = 0;
  std::string printed_;
};

}  // namespace ql::testing
