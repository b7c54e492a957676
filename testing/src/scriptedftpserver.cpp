#include "testing/scriptedftpserver.h"

#include <algorithm>

namespace ql::testing {

ScriptedFtpServer::ScriptedFtpServer(const ControlScript& control, std::vector<HostStep> data)
    : data_(std::move(data)), control_(control(data_.Port())) {}

std::vector<HostStep> ScriptedFtpServer::LogOn(const std::string& user, const std::string& password) {
  return {HostStep::Send("220 scripted server ready\r\n"), HostStep::Expect("USER " + user + "\r\n"),
          HostStep::Send("331 password please\r\n"), HostStep::Expect("PASS " + password + "\r\n"),
          HostStep::Send("230 logged on\r\n")};
}

std::string ScriptedFtpServer::PassiveReply(const std::string& address, uint16_t port) {
  std::string numbers = address;
  std::replace(numbers.begin(), numbers.end(), '.', ',');
  return "227 Entering Passive Mode (" + numbers + "," + std::to_string(port / 256) + "," +
         std::to_string(port % 256) + ")\r\n";
}

std::vector<HostStep> Steps(std::initializer_list<std::vector<HostStep>> parts) {
  std::vector<HostStep> steps;
  for (const std::vector<HostStep>& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

}  // namespace ql::testing
