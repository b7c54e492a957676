// Terminal sessions as a host program runs them: qln4core.so starts
// sessions on configurations that name telnet.dll and termvt.dll, connects
// them to a host on 127.0.0.1, types with KbdTextW and reads the screen with
// DispReadDataW.
#pragma once

#include <cstdint>
#include <string>

#include "api/exports.h"
#include "api/cellattr.h"
#include "kernelhosttest.h"

namespace telnettest {

class TerminalSessionTest : public kerneltest::KernelHostTest {
 protected:
  void SetUp() override;

  void* Export(const char* name) const;
  // Writes the configuration `name` with telnet.dll and termvt.dll on the
  // port, with further "Key=value" lines for the section "Telnet".
  void WriteConfig(const std::string& name, uint16_t port, const std::string& telnetSettings);
  // Initialises the kernel on the first call, then creates a session and
  // starts it on the configuration; the session's events NEV_CONNECT go to
  // `connectEvents`.
  uint64_t StartSession(const std::string& name);

  int32_t ConnectState(uint64_t session);
  // The row's text without trailing blanks ("?" when it cannot be read).
  std::u16string Row(uint64_t session, int32_t row, CellAttr* attributes = nullptr);
  // Whether a row of the screen holds the text now.
  bool Shows(uint64_t session, const std::u16string& text);
  // Whether a row of the screen holds the text within a minute.
  bool ScreenShows(uint64_t session, const std::u16string& text);
  void Type(uint64_t session, const std::u16string& text);
  // The screen, one line a row.
  std::string Screen(uint64_t session);

  static constexpr int32_t kRows = 24;
  static constexpr int32_t kColumns = 80;

  // Where XDG_CONFIG_HOME points, within the home.
  std::string configHome = ".config";
  kerneltest::EventRecorder connectEvents;
  decltype(&::KbdTextW) kbdTextW = nullptr;
  decltype(&::DispReadDataW) dispReadDataW = nullptr;
  decltype(&::CommConnect) commConnect = nullptr;
  decltype(&::CommGetConnectState) commGetConnectState = nullptr;

 private:
  bool initialised_ = false;
};

}  // namespace telnettest
