#include "testing/gui/xvfbserver.h"

#include <cstdlib>

#include "testing/inetdspawner.h"

namespace ql::testing {

XvfbServer::XvfbServer() {
  const std::string program = FindProgram("Xvfb");
  if (program.empty()) return;
  // -displayfd 1: Xvfb picks a free display and writes its number on its
  // standard output once it accepts connections.
  process_ = std::make_unique<ChildProcess>(
      program, std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
  if (!process_->Started()) return;
  const std::optional<std::string> number = process_->ReadLine();
  if (!number || number->empty()) return;
  display_ = ":" + *number;
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
}

XvfbServer::~XvfbServer() = default;

}  // namespace ql::testing
