// A GUI session of qln4gui.so on a real host under the test's X server: a
// host window the test lends the session in a frame of its own, and
// telnetd on 127.0.0.1 running the test's login script. The test writes
// and starts the session's configuration; the fixture shuts it down.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <string>

#include "guikerneltesting.h"
#include "platform/win32types.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"

namespace ql::gui::test {

class TelnetSessionTest : public ql::testing::GuiTest {
 protected:
  // Starts telnetd with the login script, initialises the kernel, creates
  // the session and lends it a host window in a frame with the title.
  void OpenWindow(const char* loginScript, const char* title);
  // The global settings' module lists the session offers.
  virtual std::string ModuleLists() const { return "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\n"; }
  void TearDown() override;

  // A row of the screen without its trailing blanks.
  std::u16string Row(int32_t row) const;
  // Gives the terminal window the X server's keyboard focus.
  bool FocusTerminal() const;

  uint64_t session_ = 0;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  wxFrame* frame_ = nullptr;
  wxWindow* window_ = nullptr;
  HWND handle_ = nullptr;
};

}  // namespace ql::gui::test
