#include "testing/telnetdpeer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/testca.h"

namespace ql::testing {

namespace {

// How socat's log names the port it listens on (as a notice, shown with
// "-d -d"): "listening on AF=2 127.0.0.1:<port>".
constexpr char kListening[] = "listening on AF=2 127.0.0.1:";

// The port that socat's log names, once it does (within a minute); 0 when
// it does not.
uint16_t WaitForListeningPort(const std::string& log) {
  for (int attempt = 0; attempt < 6000; ++attempt) {
    const std::string text = TempHome::ReadFile(log);
    const size_t start = text.find(kListening);
    const size_t end = start == std::string::npos ? start : text.find('\n', start);
    if (end != std::string::npos) return static_cast<uint16_t>(std::stoi(text.substr(start + sizeof kListening - 1)));
    usleep(10000);
  }
  return 0;
}

}  // namespace

std::unique_ptr<InetdSpawner> StartTelnetd(const TempHome& home, const char* loginScript, mode_t scriptMode) {
  const std::string script = home.WriteFile("login.sh", loginScript);
  chmod(script.c_str(), scriptMode);
  return std::make_unique<InetdSpawner>("/usr/sbin/telnetd", std::vector<std::string>{"-h", "-E", script});
}

TlsFront::TlsFront(const TempHome& home, uint16_t targetPort) {
  const TestCa ca;
  const TestCredential server = ca.Issue(LocalhostServer());
  const std::string certificate = home.WriteFile("server.pem", server.CertificatePem() + server.KeyPem());
  home.SetVariable("SSL_CERT_FILE", home.WriteFile("ca.pem", ca.CertificatePem()));
  // The system chooses the port, and socat's log names it.
  const std::string log = home.Path("socat.log");
  process_ = std::make_unique<ChildProcess>(
      FindProgram("socat"),
      std::vector<std::string>{"-d", "-d", "-lf", log,
                               "OPENSSL-LISTEN:0,bind=127.0.0.1,fork,cert=" + certificate + ",verify=0",
                               "TCP:127.0.0.1:" + std::to_string(targetPort)});
  port_ = WaitForListeningPort(log);
}

}  // namespace ql::testing
