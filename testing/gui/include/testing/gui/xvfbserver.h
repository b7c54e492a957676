// A private X server for one test process: Xvfb on a display number it
// picks itself, so that GUI test programs run side by side. While it lives,
// DISPLAY names it and GTK uses X11 without the accessibility bus.
#pragma once

#include <memory>
#include <string>

#include "testing/childprocess.h"

namespace ql::testing {

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Whether it runs and said its display within a minute.
  bool Started() const { return !display_.empty(); }
  // ":N".
  const std::string& Display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_;
};

}  // namespace ql::testing
