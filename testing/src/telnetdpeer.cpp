#include "testing/telnetdpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/testca.h"

namespace ql::testing {

namespace {

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port on 127.0.0.1 that nothing listens on just now.
uint16_t FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Whether something listens on the port within a minute.
bool WaitForListener(uint16_t port) {
  for (int attempt = 0; attempt < 6000; ++attempt) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool listening = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (listening) return true;
    usleep(10000);
  }
  return false;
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
  port_ = FreeLoopbackPort();
  process_ = std::make_unique<ChildProcess>(
      FindProgram("socat"),
      std::vector<std::string>{"OPENSSL-LISTEN:" + std::to_string(port_) +
                                   ",bind=127.0.0.1,reuseaddr,fork,cert=" + certificate + ",verify=0",
                               "TCP:127.0.0.1:" + std::to_string(targetPort)});
  listening_ = WaitForListener(port_);
}

}  // namespace ql::testing
