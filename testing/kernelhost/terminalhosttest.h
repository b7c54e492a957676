// The fixture of a terminal's end-to-end test, as a host program runs it:
// qln4core.so starts a session whose configuration names telnet.dll and the
// emulation module under test, connects to a real telnetd on 127.0.0.1
// (running a login script instead of login), types with KbdTextW and reads
// the screen with DispReadDataW. A module's live test names its module and
// the terminal type the host should see, and runs RunTerminal().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "api/cellattr.h"
#include "api/exports.h"
#include "kernelhosttest.h"
#include "testing/inetdspawner.h"

namespace ql::testing {

// The emulation module of a terminal test and what the host learns of it.
struct TerminalUnderTest {
  // Its library as a configuration names it ("termvt.dll").
  std::string module;
  // Its entry in the main INI file's module list ("DEC VT series").
  std::string description;
  // The terminal type the host's TERM becomes ("vt420").
  std::string terminalType;
};

// The host's side of the standard run: the report of what it was told, then,
// once a line is typed, a screen drawn with tput for the announced terminal
// type: cleared, "PLACED" at row 10 column 20, "plain " and a bold "BOLD" at
// row 12 column 5, "END" at row 20.
extern const std::string kTputScreenLoginScript;

class TelnetTerminalTest : public kerneltest::KernelHostTest {
 protected:
  explicit TelnetTerminalTest(TerminalUnderTest terminal) : terminal_(std::move(terminal)) {}

  // Skips without inetutils-telnetd; starts telnetd on the tput screen
  // script and binds the display, keyboard and comms exports.
  void SetUp() override;
  void TearDown() override;

  // telnetd again, on another login script.
  void RestartTelnetd(const std::string& loginScript);
  uint16_t TelnetdPort() const { return telnetd_->Port(); }

  // Writes the configuration "terminal" with telnet.dll and the module on
  // the port, with further "Key=value" lines for the section "Telnet".
  void WriteConfig(uint16_t port, const std::string& telnetSettings);
  // Starts a session on that configuration, listening to its connection
  // events.
  void Start(uint16_t port, const std::string& telnetSettings);
  int32_t ConnectState();
  // A row of the screen without trailing blanks; its attributes into the
  // 80 cells given.
  std::u16string Row(int32_t row, CellAttr* attributes = nullptr);
  // Whether a row of the screen holds the text within a minute.
  bool ScreenShows(const std::u16string& text);
  void Type(const std::u16string& text);
  // An emulation key, as KbdEmKey passes it.
  void PressKey(uint32_t key);
  std::string Screen();

  // The standard run on the port: the host sees the terminal type and 24
  // rows of 80 columns, the typed line arrives, the tput screen lands where
  // it should, and the host's end closes the connection.
  void RunTerminal(uint16_t port, const std::string& settings);
  // A host program that connects on the configuration and returns from main
  // without shutting anything down ends as cleanly as one that does.
  void ExitWithoutShutdown(uint16_t port, const std::string& settings, const std::string& hostExitPeer);

  const TerminalUnderTest& Terminal() const { return terminal_; }

  // Where XDG_CONFIG_HOME points, within the home.
  std::string configHome_ = ".config";
  uint64_t session_ = 0;
  kerneltest::EventRecorder events_;
  decltype(&::KbdTextW) kbdTextW_ = nullptr;
  decltype(&::DispReadDataW) dispReadDataW_ = nullptr;
  decltype(&::CommConnect) commConnect_ = nullptr;
  decltype(&::CommGetConnectState) commGetConnectState_ = nullptr;
  decltype(&::KbdEmKey) kbdEmKey_ = nullptr;

 private:
  void* Export(const char* name) const;

  TerminalUnderTest terminal_;
  std::unique_ptr<InetdSpawner> telnetd_;
};

}  // namespace ql::testing
