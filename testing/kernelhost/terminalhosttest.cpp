/*
 * Drives terminal sessions of the kernel against login scripts that draw known text at known
 * places, then compares the rows and attributes read back. TerminalSessionTest writes the INI file
 * and session configurations, starts sessions and reads their screens, for any number of sessions
 * at once. TelnetTerminalTest narrows this to one session, kept in session_, with a telnetd that
 * runs the chosen script. Connect events of the sessions gather in events_, which StartSession
 * registers. Screens are waited for by pumping messages until a text shows, so the scripts draw a
 * closing mark last.
 */
#include "terminalhosttest.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::testing {

// cup counts rows and columns from 0. "plain " starts at column 5 and takes six cells, so BOLD
// fills columns 11 to 14; standout stands in where the terminal has no bold. The last read keeps
// the connection open until the test types a return.
const std::string kTputScreenLoginScript = std::string(kReportingLoginScript) +
                                           "tput clear\n"
                                           "tput cup 10 20; printf 'PLACED'\n"
                                           "tput cup 12 5; printf 'plain '; tput bold || tput smso; printf 'BOLD'; tput sgr0\n"
                                           "tput cup 20 0; printf 'END'\n"
                                           "IFS= read -r done\n";

// Row 2 is cut by `ed` from column 6, which leaves "middle" and wipes "below" from row 3. The
// colours on rows 5 and 6 come from the xterm-256color entry whatever the terminal is, and row 7
// sends a direct colour together with underline (4). Row 8 holds plain bold and underlined letters
// to compare with. SIZE is printed last, so its arrival means that the rows above were sent.
const std::string kHostScreenLoginScript =
    std::string("#!/bin/sh\n") + kWaitForWindowSize +
    "tput clear\n"
    "printf 'top'; tput cup 1 0; printf 'above'; tput cup 2 0; printf 'middle row'; tput cup 3 0; printf 'below'\n"
    "tput cup 2 6; tput ed\n"
    "tput cup 5 0; tput -Txterm-256color setaf 46; printf 'GREEN'; tput sgr0\n"
    "tput cup 6 0; tput bold; tput -Txterm-256color setab 196; printf 'BOLD'; tput sgr0\n"
    "tput cup 7 0; printf '\\033[38;2;255;0;0;4mUNDER'; tput sgr0\n"
    "tput cup 8 0; tput bold; printf 'B'; tput sgr0; printf ' '; tput smul; printf 'U'; tput sgr0\n"
    "tput cup 10 0; echo \"SIZE=$(stty size)\"\n"
    "IFS= read -r done\n";

// Builds a script that draws through the named terminfo entry, whatever TERM says; row 3 shows the
// TERM that was received. The acs function walks the entry's acsc string in pairs of name and
// character: with "lDqZ", `acs q` passes over "lD" and prints "Z", and a name that is not there
// prints nothing. Echo is off so that the typed key appears only as hex on row 2, "ab" as
// KEY=6162. `drawing` is shell text run before DRAWN, so it must end with a newline.
std::string EntryLoginScript(std::string_view entry, std::string_view drawing) {
  return "#!/bin/sh\n"
         "stty -echo\n"
         "T() { tput -T" + std::string(entry) + " \"$@\"; }\n"
         "ACS=$(T acsc 2>/dev/null)\n"
         "acs() { printf '%s' \"$ACS\" | awk -v c=\"$1\" '{for (i = 1; i < length($0); i += 2)"
         " if (substr($0, i, 1) == c) { printf \"%s\", substr($0, i + 1, 1); exit }}'; }\n"
         "T clear; T cup 3 0; printf 'TERM=%s' \"$TERM\"; T cup 1 0; printf 'READY'\n"
         "IFS= read -r key\n"
         "T cup 2 0; printf 'KEY=%s' \"$(printf '%s' \"$key\" | od -An -tx1 | tr -d ' \\n')\"\n"
         "T cup 4 0; printf 'SIZE=%s' \"$(stty size)\"\n"
         "T cup 6 2; T smacs 2>/dev/null; printf '%s%s%s' \"$(acs l)\" \"$(acs q)\" \"$(acs k)\"; "
         "T rmacs 2>/dev/null\n"
         "T cup 7 2; T smacs 2>/dev/null; printf '%s%s%s' \"$(acs m)\" \"$(acs q)\" \"$(acs j)\"; "
         "T rmacs 2>/dev/null\n"
         "T cup 8 0; T smso; printf 'STANDOUT'; T rmso; printf ' plain'\n" +
         std::string(drawing) +
         "T cup 10 0; printf 'DRAWN'\n"
         "IFS= read -r go\n";
}

// ---- any number of sessions ---------------------------------------------------

void TerminalSessionTest::SetUp() {
  KernelHostTest::SetUp();
  // The list entry is named after the module up to its first dot; a name without a dot is taken
  // whole, as find then gives npos.
  const std::string name = terminal_.module.substr(0, terminal_.module.find('.'));
  Home().WriteFile("quillon.ini",
                   "[CommsList]\ntelnet=Telnet\n[EmulList]\n" + name + "=" + terminal_.description + "\n");
  // These exports are not in KernelApi's list, so they are looked up here in the library it
  // loaded.
  kbdTextW_ = reinterpret_cast<decltype(kbdTextW_)>(Export("KbdTextW"));
  dispReadDataW_ = reinterpret_cast<decltype(dispReadDataW_)>(Export("DispReadDataW"));
  commConnect_ = reinterpret_cast<decltype(commConnect_)>(Export("CommConnect"));
  commGetConnectState_ = reinterpret_cast<decltype(commGetConnectState_)>(Export("CommGetConnectState"));
  kbdEmKey_ = reinterpret_cast<decltype(kbdEmKey_)>(Export("KbdEmKey"));
  ASSERT_NE(kbdTextW_, nullptr);
  ASSERT_NE(dispReadDataW_, nullptr);
  ASSERT_NE(commConnect_, nullptr);
  ASSERT_NE(commGetConnectState_, nullptr);
  ASSERT_NE(kbdEmKey_, nullptr);
}

void* TerminalSessionTest::Export(const char* name) const { return dlsym(api.Library(), name); }

void TerminalSessionTest::WriteConfig(const std::string& name, uint16_t port, const std::string& telnetSettings) {
  const std::filesystem::path directory = Home().Path(configHome_ + "/Corvane/Quillon4");
  std::filesystem::create_directories(directory);
  // Binary mode keeps the CR LF line ends as written. The extra settings come last and so continue
  // the [Telnet] section unless they open another.
  std::ofstream(directory / (name + ".qlc"), std::ios::binary)
      << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=" << terminal_.module << "\r\n"
      << "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" << port << "\r\n"
      << telnetSettings;
}

uint64_t TerminalSessionTest::StartSession(const std::string& name) {
  // The kernel is initialised once, by the first session started; later sessions of the test share
  // it.
  if (!initialised_) {
    const int32_t initialised = Initialise();
    EXPECT_EQ(initialised, TE_OK);
    if (initialised != TE_OK) return 0;
    initialised_ = true;
  }
  const uint64_t session = CreateSession();
  if (session == 0) return 0;
  // Registered before the start, so that a connection made while the session starts is recorded
  // too.
  const int32_t listening = events_.Listen(api, session, NEV_CONNECT);
  EXPECT_EQ(listening, TE_OK);
  const int32_t started = api.SessionStartW(session, Utf8ToUtf16(name).c_str());
  EXPECT_EQ(started, TE_OK);
  return listening == TE_OK && started == TE_OK ? session : 0;
}

int32_t TerminalSessionTest::ConnectState(uint64_t session) {
  int32_t state = -1;
  return commGetConnectState_(session, &state) == TE_OK ? state : -1;
}

// Returns "?" when the read fails, which keeps a failure apart from a blank row, returned as an
// empty string. `attributes`, when given, needs room for kColumns cells and is left alone on
// failure.
std::u16string TerminalSessionTest::Row(uint64_t session, int32_t row, CellAttr* attributes) {
  char16_t cells[kColumns] = {};
  CellAttr attrs[kColumns] = {};
  uint64_t count = 0;
  if (dispReadDataW_(session, row, 0, cells, attrs, kColumns, &count) != TE_OK) return u"?";
  if (attributes) std::copy(attrs, attrs + kColumns, attributes);
  std::u16string text(cells, std::min<uint64_t>(count, kColumns));
  std::replace(text.begin(), text.end(), u'\0', u' ');
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is erased.
  // Cells "ab", NUL, "c" and trailing blanks come out as "ab c".
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

bool TerminalSessionTest::Shows(uint64_t session, const std::u16string& text) {
  // Rows are searched one by one, so a text that wraps onto the next row is not found.
  for (int32_t row = 0; row < kRows; ++row) {
    if (Row(session, row).find(text) != std::u16string::npos) return true;
  }
  return false;
}

bool TerminalSessionTest::ScreenShows(uint64_t session, const std::u16string& text) {
  return kernel::test::PumpUntil([&] { return Shows(session, text); });
}

void TerminalSessionTest::Type(uint64_t session, const std::u16string& text) {
  // A failed assertion leaves only this function; the calling test runs on unless it checks for
  // fatal failures.
  ASSERT_EQ(kbdTextW_(session, text.c_str(), text.size()), TE_OK);
}

std::string TerminalSessionTest::Screen(uint64_t session) {
  std::string all;
  for (int32_t row = 0; row < kRows; ++row) all += Utf16ToUtf8(Row(session, row)) + "\n";
  return all;
}

// ---- one session against telnetd ---------------------------------------------

void TelnetTerminalTest::SetUp() {
  ASSERT_NO_FATAL_FAILURE(TerminalSessionTest::SetUp());
  if (FindProgram("/usr/sbin/telnetd").empty()) GTEST_SKIP() << "inetutils-telnetd is not installed";
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kTputScreenLoginScript));
}

void TelnetTerminalTest::TearDown() {
  // The base destroys the sessions and finalises the kernel while telnetd is still there.
  TerminalSessionTest::TearDown();
  telnetd_.reset();
}

void TelnetTerminalTest::RestartTelnetd(const std::string& loginScript) {
  // The new telnetd is started before the assignment lets go of the old one, so its port has to be
  // asked for again after a restart.
  telnetd_ = StartTelnetd(Home(), loginScript.c_str());
  ASSERT_TRUE(telnetd_->Started());
}

void TelnetTerminalTest::WriteConfig(uint16_t port, const std::string& telnetSettings) {
  WriteConfig("terminal", port, telnetSettings);
}

void TelnetTerminalTest::Start(uint16_t port, const std::string& telnetSettings) {
  WriteConfig(port, telnetSettings);
  session_ = StartSession("terminal");
  ASSERT_NE(session_, 0u);
}

int32_t TelnetTerminalTest::ConnectState() { return ConnectState(session_); }

std::u16string TelnetTerminalTest::Row(int32_t row, CellAttr* attributes) { return Row(session_, row, attributes); }

bool TelnetTerminalTest::ScreenShows(const std::u16string& text) { return ScreenShows(session_, text); }

void TelnetTerminalTest::Type(const std::u16string& text) { Type(session_, text); }

void TelnetTerminalTest::PressKey(uint32_t key) { ASSERT_EQ(kbdEmKey_(session_, key), TE_OK); }

std::string TelnetTerminalTest::Screen() { return Screen(session_); }

void TelnetTerminalTest::RunTerminal(uint16_t port, const std::string& settings, int32_t rows) {
  ASSERT_NO_FATAL_FAILURE(Start(port, settings));
  ASSERT_EQ(commConnect_(session_), TE_OK);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 1; }));
  EXPECT_TRUE(ScreenShows(u"READY")) << Screen();
  Type(u"typed text\r");
  EXPECT_TRUE(ScreenShows(u"GOT=typed text")) << Screen();
  EXPECT_TRUE(ScreenShows(u"TERM=" + Utf8ToUtf16(Terminal().terminalType))) << Screen();
  EXPECT_TRUE(ScreenShows(u"SIZE=" + Utf8ToUtf16(std::to_string(rows)) + u" 80")) << Screen();
  Type(u"\r");
  EXPECT_TRUE(ScreenShows(u"END")) << Screen();
  // Twenty blanks stand for column 20. END, drawn after this text, has been seen, so rows 10 and
  // 12 need no wait of their own.
  EXPECT_EQ(Row(10), u"                    PLACED") << Screen();
  CellAttr attributes[kColumns];
  EXPECT_EQ(Row(12, attributes), u"     plain BOLD");
  // Column 5 is the "p" of plain, column 11 the "B" and column 14 the "D" of BOLD: the two runs
  // must differ, and the bold one must be even.
  EXPECT_FALSE(attributes[5] == attributes[11]);
  EXPECT_TRUE(attributes[11] == attributes[14]);
  EXPECT_EQ(Row(0), u"");
  // The host ends the session: the connection closes, the state follows.
  Type(u"\r");
  EXPECT_TRUE(kernel::test::PumpUntil([&] { return ConnectState() == 0; }));
  EXPECT_TRUE(ScreenShows(u"Connection closed by foreign host")) << Screen();
  // The event is waited for separately from the state. The last one must report 0, so the 1 looked
  // for below has to come from an earlier event.
  EXPECT_TRUE(kernel::test::PumpUntil([&] {
    return !events_.events.empty() && events_.events.back().id == NEV_CONNECT && events_.events.back().wParam == 0;
  }));
  bool sawConnected = false;
  for (const kernel::test::DeliveredEvent& event : events_.events) sawConnected |= event.wParam == 1;
  EXPECT_TRUE(sawConnected);
}

void TelnetTerminalTest::RunHostScreen(int32_t rows) {
  ASSERT_NO_FATAL_FAILURE(RestartTelnetd(kHostScreenLoginScript));
  ASSERT_NO_FATAL_FAILURE(Start(TelnetdPort(), ""));
  // Nothing calls CommConnect here: starting the session is expected to connect it.
  ASSERT_TRUE(ScreenShows(u"SIZE=")) << Screen();
  EXPECT_EQ(Row(10), u"SIZE=" + Utf8ToUtf16(std::to_string(rows) + " 80")) << Screen();
  EXPECT_EQ(Row(0), u"top") << Screen();
  EXPECT_EQ(Row(1), u"above") << Screen();
  EXPECT_EQ(Row(2), u"middle") << Screen();
  EXPECT_EQ(Row(3), u"") << Screen();
  CellAttr plain[kColumns];
  CellAttr green[kColumns];
  CellAttr bold[kColumns];
  CellAttr under[kColumns];
  CellAttr reference[kColumns];
  EXPECT_EQ(Row(0, plain), u"top");
  EXPECT_EQ(Row(5, green), u"GREEN") << Screen();
  EXPECT_EQ(Row(6, bold), u"BOLD") << Screen();
  EXPECT_EQ(Row(7, under), u"UNDER") << Screen();
  EXPECT_EQ(Row(8, reference), u"B U") << Screen();
  // The colours must leave no trace: GREEN looks like plain text, BOLD on a coloured background
  // like the bold "B" in cell 0 of row 8, and UNDER like the underlined "U" in cell 2.
  EXPECT_TRUE(green[0] == plain[0]);
  EXPECT_TRUE(bold[0] == reference[0]);
  EXPECT_TRUE(under[0] == reference[2]);
  // Without these two checks a screen that dropped bold and underline altogether would pass the
  // comparisons above.
  EXPECT_FALSE(reference[0] == plain[0]);
  EXPECT_FALSE(reference[2] == plain[0]);
  Type(u"\r");
}

void TelnetTerminalTest::ExitWithoutShutdown(uint16_t port, const std::string& settings,
                                             const std::string& hostExitPeer) {
  // The host program finds the session by this name, so the file must be written before it runs.
  WriteConfig(port, settings);
  ExpectCleanExitWithoutShutdown(hostExitPeer, "terminal", "READY");
}

}  // namespace ql::testing
