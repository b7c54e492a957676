// term3270 through telnet.dll in qln4core.so against a real TN3270 peer:
// the 3270 console listener of the Hercules mainframe emulator, started
// without its control panel on 127.0.0.1 with one 3270 device.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "term3270kernel.h"
#include "testing/childprocess.h"

namespace ql::ibm3270::test {
namespace {

constexpr const char* kHercules = "/usr/bin/hercules";

// A port of 127.0.0.1 that was free a moment ago.
uint16_t FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(probe);
  return port;
}

class Hercules : public Term3270Kernel {
 protected:
  // Starts the emulator on a configuration of the test's own and waits
  // until its console listener is up; false with a test failure else.
  bool StartHercules() {
    if (access(kHercules, X_OK) != 0) {
      ADD_FAILURE() << kHercules << " is missing (.ci/deps installs it)";
      return false;
    }
    port_ = FreePort();
    const std::string configuration = Home().Path("hercules.cnf");
    std::ofstream(configuration) << "CPUSERIAL 000611\nCPUMODEL 3090\nMAINSIZE 2\nNUMCPU 1\nARCHMODE S/370\n"
                                 << "CNSLPORT 127.0.0.1:" << port_ << "\n0010 3270\n";
    hercules_ = std::make_unique<ql::testing::ChildProcess>(kHercules, std::vector<std::string>{"-f", configuration, "-d"},
                                                            true);
    const std::string listening = "Waiting for console connection on port " + std::to_string(port_);
    while (const auto line = hercules_->ReadLine()) {
      if (line->find(listening) != std::string::npos) return true;
    }
    ADD_FAILURE() << "the emulator's console listener did not start";
    return false;
  }

  uint16_t port_ = 0;
  std::unique_ptr<ql::testing::ChildProcess> hercules_;
};

TEST_F(Hercules, TheConsoleListenerAcceptsTheDisplayAndItsScreenIsShown) {
  ASSERT_TRUE(StartHercules());
  ASSERT_TRUE(Connect(port_));
  // The logo screen the listener sends a connected display: its name and
  // the device number, on the 24 host rows above the status row.
  ASSERT_TRUE(WaitForText("Device number     : 0010")) << Screen();
  EXPECT_EQ(Rows(), 25);
  std::string hostRows;
  for (int32_t row = 0; row < 24; ++row) hostRows += Line(row) + "\n";
  EXPECT_NE(hostRows.find(" Hercules Version  : "), std::string::npos) << hostRows;
  EXPECT_NE(hostRows.find(" Device number     : 0010\n"), std::string::npos) << hostRows;
  EXPECT_EQ(Line(24).find("Hercules"), std::string::npos);
}

}  // namespace
}  // namespace ql::ibm3270::test
