// The fixtures of a terminal's end-to-end tests, as a host program runs
// them: qln4core.so starts sessions whose configurations name telnet.dll and
// the emulation module under test, connects them to hosts on 127.0.0.1,
// types with KbdTextW and reads the screen with DispReadDataW.
// TerminalSessionTest works on any number of sessions against any host;
// TelnetTerminalTest is one session against a real telnetd (running a login
// script instead of login), and a module's live test names its module and
// the terminal type the host should see, and runs RunTerminal().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
// row 12 column 5 (in standout where the entry has no bold), "END" at row 20.
extern const std::string kTputScreenLoginScript;

// A login script that draws with tput for the announced terminal type what
// full-screen programs send: four rows, the rest of the screen erased from
// row 2 column 6 ("ed"), and the extended colours of a 256-colour entry and
// a 24-bit one before text ("GREEN", "BOLD", "UNDER"), beside the same text
// with the plain attributes ("B", "U"); then "SIZE=" the window size at row
// 10.
extern const std::string kHostScreenLoginScript;

// A login script that draws with the terminal's own terminfo entry, named
// apart from the TERM the module announces ("ibm3164" for "IBM-3164"):
// cleared, "TERM=" the announced type at row 3 and "READY" at row 1; once
// a line is typed, "KEY=" its bytes in hex at row 2 and "SIZE=" the window
// size at row 4 (read then: telnetd may start the script before the
// client's size has arrived); a box from the entry's acsc at rows 6 and 7
// from column 2 (inside smacs and rmacs where the entry has them, as bare
// characters where it has none), "STANDOUT" in smso and " plain" at row 8;
// the caller's own `drawing` (shell lines, with T the entry's tput); then
// "DRAWN" at row 10, and it waits for a line. What the host does after
// that the caller appends.
std::string EntryLoginScript(std::string_view entry, std::string_view drawing = {});

class TerminalSessionTest : public kernel::test::KernelHostTest {
 protected:
  explicit TerminalSessionTest(TerminalUnderTest terminal) : terminal_(std::move(terminal)) {}

  // Lists telnet and the module in the main INI file and binds the display,
  // keyboard and comms exports.
  void SetUp() override;

  // Writes the configuration `name` with telnet.dll and the module on the
  // port, with further "Key=value" lines for the section "Telnet".
  void WriteConfig(const std::string& name, uint16_t port, const std::string& telnetSettings);
  // Initialises the kernel on the first call, then creates a session and
  // starts it on the configuration; the session's connection events go to
  // `events_`. 0 when a step failed.
  uint64_t StartSession(const std::string& name);

  int32_t ConnectState(uint64_t session);
  // A row of the screen without trailing blanks ("?" when it cannot be
  // read); its attributes into the kColumns cells given.
  std::u16string Row(uint64_t session, int32_t row, CellAttr* attributes = nullptr);
  // Whether a row of the screen holds the text now.
  bool Shows(uint64_t session, const std::u16string& text);
  // Whether a row of the screen holds the text within a minute.
  bool ScreenShows(uint64_t session, const std::u16string& text);
  void Type(uint64_t session, const std::u16string& text);
  // The screen, one line a row.
  std::string Screen(uint64_t session);

  const TerminalUnderTest& Terminal() const { return terminal_; }

  static constexpr int32_t kRows = 24;
  static constexpr int32_t kColumns = 80;

  // Where XDG_CONFIG_HOME points, within the home.
  std::string configHome_ = ".config";
  kernel::test::EventRecorder events_;
  decltype(&::KbdTextW) kbdTextW_ = nullptr;
  decltype(&::DispReadDataW) dispReadDataW_ = nullptr;
  decltype(&::CommConnect) commConnect_ = nullptr;
  decltype(&::CommGetConnectState) commGetConnectState_ = nullptr;
  decltype(&::KbdEmKey) kbdEmKey_ = nullptr;

 private:
  void* Export(const char* name) const;

  TerminalUnderTest terminal_;
  bool initialised_ = false;
};

class TelnetTerminalTest : public TerminalSessionTest {
 protected:
  explicit TelnetTerminalTest(TerminalUnderTest terminal) : TerminalSessionTest(std::move(terminal)) {}

  // Skips without inetutils-telnetd; starts telnetd on the tput screen
  // script.
  void SetUp() override;
  void TearDown() override;

  // telnetd again, on another login script.
  void RestartTelnetd(const std::string& loginScript);
  uint16_t TelnetdPort() const { return telnetd_->Port(); }

  // The calls below work on the one session `session_`; the forms that take
  // a session stay at hand beside them.
  using TerminalSessionTest::ConnectState;
  using TerminalSessionTest::Row;
  using TerminalSessionTest::Screen;
  using TerminalSessionTest::ScreenShows;
  using TerminalSessionTest::Type;
  using TerminalSessionTest::WriteConfig;

  // Writes the configuration "terminal" for the port.
  void WriteConfig(uint16_t port, const std::string& telnetSettings);
  // Starts `session_` on that configuration.
  void Start(uint16_t port, const std::string& telnetSettings);
  int32_t ConnectState();
  std::u16string Row(int32_t row, CellAttr* attributes = nullptr);
  bool ScreenShows(const std::u16string& text);
  void Type(const std::u16string& text);
  // An emulation key, as KbdEmKey passes it.
  void PressKey(uint32_t key);
  std::string Screen();

  // The standard run on the port: the host sees the terminal type and the
  // rows the module reports (24 unless told) of 80 columns, the typed line
  // arrives, the tput screen lands where it should, and the host's end
  // closes the connection.
  void RunTerminal(uint16_t port, const std::string& settings, int32_t rows = kRows);
  // The run of kHostScreenLoginScript on telnetd: the erase left what
  // stands above the cursor, the extended colours changed no attribute, and
  // the host sees the rows and 80 columns.
  void RunHostScreen(int32_t rows);
  // A host program that connects on the configuration and returns from main
  // without shutting anything down ends as cleanly as one that does.
  void ExitWithoutShutdown(uint16_t port, const std::string& settings, const std::string& hostExitPeer);

  uint64_t session_ = 0;

 private:
  std::unique_ptr<InetdSpawner> telnetd_;
};

}  // namespace ql::testing
