// A scripted FTP server for tests: one ScriptedHost runs the steps of the
// control connection and another those of one data connection, which it
// accepts on a port of its own. The control steps are made knowing that
// port, so that a passive reply can name it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testing/scriptedhost.h"

namespace ql::testing {

class ScriptedFtpServer {
 public:
  using ControlScript = std::function<std::vector<HostStep>(uint16_t dataPort)>;

  ScriptedFtpServer(const ControlScript& control, std::vector<HostStep> data);

  bool Started() const { return data_.Started() && control_.Started(); }
  // The control connection's port on 127.0.0.1.
  uint16_t Port() const { return control_.Port(); }
  ScriptedHost& Control() { return control_; }
  ScriptedHost& Data() { return data_; }

  // The steps of a log-on: a greeting, then USER and PASS answered with 331
  // and 230.
  static std::vector<HostStep> LogOn(const std::string& user, const std::string& password);
  // The reply to PASV, naming the address (dotted) and port.
  static std::string PassiveReply(const std::string& address, uint16_t port);

 private:
  ScriptedHost data_;
  ScriptedHost control_;
};

// Steps one after another.
std::vector<HostStep> Steps(std::initializer_list<std::vector<HostStep>> parts);

}  // namespace ql::testing
