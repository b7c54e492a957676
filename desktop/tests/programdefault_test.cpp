// The program as a new user meets it, under openbox, against inetutils
// telnetd on 127.0.0.1 running a shell: started without arguments in a new
// home, it asks for the host, and "127.0.0.1:port" typed there connects.
// The installation's default session is a Linux terminal: the host sees
// TERM=linux and a size that follows the window, UTF-8 from the host shows
// (and copies out, read with xclip) as written, typed "é€" arrives in
// UTF-8, the wheel scrolls back through 200 lines of seq, underscores show,
// and a killed host brings the lost-connection dialog. An ANSI session
// whose grid follows the window tells the host its size too. The keyboard
// and mouse are driven with xdotool, the screen read from screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"

// Last: Xlib's macros (Status, None) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;
using ql::testing::TempHome;
using ql::testing::XDoTool;

constexpr uint32_t kBlack = 0x000000;

// xdotool types a character that the keyboard map lacks by mapping it on a
// spare key for that one press, and a program that reads the key before the
// map's change loses the character. The characters the test types get keys
// of their own first, so that xdotool finds them in the map.
bool GiveKeysTo(std::initializer_list<KeySym> symbols) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display, &first, &last);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
  auto symbol = symbols.begin();
  for (int code = last; code >= first && symbol != symbols.end(); --code) {
    const KeySym* row = map + static_cast<size_t>(code - first) * perCode;
    if (std::any_of(row, row + perCode, [](KeySym s) { return s != NoSymbol; })) continue;
    KeySym both[2] = {*symbol, *symbol};
    XChangeKeyboardMapping(display, code, 2, both, 1);
    ++symbol;
  }
  XFree(map);
  XSync(display, False);
  XCloseDisplay(display);
  return symbol == symbols.end();
}
// The shipped session's disconnect screen, 0x300000 as a colour reference.
constexpr uint32_t kDisconnectBackground = 0x000030;
// Two red full blocks at the top-left of a cleared screen: they show where
// the text starts and how big a cell is.
constexpr char kMarker[] = "\\033[31m\\342\\226\\210\\342\\226\\210\\033[0m\\n";

// Rows and columns as stty prints them.
struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

class ProgramDefaultTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const std::string started = Home().Path("openbox.started");
    manager_ =
        std::make_unique<ChildProcess>(ql::testing::FindProgram("openbox"),
                                       std::vector<std::string>{"--sm-disable", "--startup", "touch " + started}, true);
    ASSERT_TRUE(manager_->Started());
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(started); })) << manager_->Unread();
    // The process id of telnetd serving the connection, for the test that
    // kills the host.
    const std::string login = "#!/bin/sh\necho $PPID > " + Home().Path("host.pid") + "\ncd " + Home().Root() +
                              "\nPS1='ready$ ' exec /bin/sh -i\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
  }
  void TearDown() override {
    if (HasFailure() && std::filesystem::exists(Home().Path("screen.png")))
      std::filesystem::copy_file(Home().Path("screen.png"), ql::testing::FailureArtifactPath("ProgramDefault-screen.png"),
                                 std::filesystem::copy_options::overwrite_existing);
    if (manager_ && manager_->Started()) {
      kill(manager_->Pid(), SIGTERM);
      manager_->WaitForExit(60000);
    }
    DesktopTest::TearDown();
  }
  static std::string Program() { return Utf16ToUtf8(BinDirectory()) + "/quillon4"; }
  // The frame at the screen's top-left corner, of that size, with the
  // keyboard's focus.
  static bool PlaceFrame(unsigned long frame, int width, int height) {
    return XDoTool::Run({"windowmove", std::to_string(frame), "0", "0"}) &&
           XDoTool::Run({"windowsize", std::to_string(frame), std::to_string(width), std::to_string(height)}) &&
           XDoTool::Focus(frame);
  }
  // A command line typed at the shell.
  static bool Command(const std::string& line) { return XDoTool::Type(line) && XDoTool::Key("Return"); }
  std::string Read(const std::string& name) const {
    return std::filesystem::exists(Home().Path(name)) ? TempHome::ReadFile(Home().Path(name)) : std::string();
  }
  // A loop on the host writing what stty reports, every 0.2 seconds while
  // its shell lives (five minutes at most).
  static bool WatchHostSize() {
    return Command("(for i in $(seq 1500); do kill -0 $$ 2>/dev/null || exit; stty size > size.new; "
                   "mv size.new size.now; sleep 0.2; done) &");
  }
  // The size the host's stty reports last.
  TerminalSize HostSize() const {
    std::istringstream words(Read("size.now"));
    TerminalSize size;
    words >> size.rows >> size.columns;
    return size;
  }
  wxImage Screen() const {
    const std::string path = Home().Path("screen.png");
    wxImage image;
    const wxLogNull quiet;  // a picture still being written is read again
    if (!ql::testing::SaveScreenshot(path) || !image.LoadFile(path, wxBITMAP_TYPE_PNG)) return wxImage();
    return image;
  }
  // The cell of the marker's first block: where row 0, column 0 is and its
  // size; empty while the screen shows no marker. The marker is the largest
  // patch of pure red (the session bar's miniature shows a small one).
  static wxRect MarkerCell(const wxImage& screen) {
    if (!screen.IsOk()) return wxRect();
    const int width = screen.GetWidth();
    const int height = screen.GetHeight();
    const auto red = [&](int x, int y) { return ql::testing::PixelAt(screen, x, y) == 0xFF0000; };
    std::vector<bool> seen(static_cast<size_t>(width) * height, false);
    wxRect best;
    size_t bestCount = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (seen[static_cast<size_t>(y) * width + x] || !red(x, y)) continue;
        // The patch: its pixels reached through red neighbours.
        std::vector<std::pair<int, int>> open{{x, y}};
        seen[static_cast<size_t>(y) * width + x] = true;
        size_t count = 0;
        int left = x, top = y, right = x, bottom = y;
        while (!open.empty()) {
          const auto [px, py] = open.back();
          open.pop_back();
          ++count;
          left = std::min(left, px);
          right = std::max(right, px);
          top = std::min(top, py);
          bottom = std::max(bottom, py);
          for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = px + dx;
            const int ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t at = static_cast<size_t>(ny) * width + nx;
            if (seen[at] || !red(nx, ny)) continue;
            seen[at] = true;
            open.emplace_back(nx, ny);
          }
        }
        if (count > bestCount) {
          bestCount = count;
          best = wxRect(left, top, (right - left + 1) / 2, bottom - top + 1);
        }
      }
    // Two cells of at least 4 by 6 pixels.
    return bestCount >= 48 ? best : wxRect();
  }
  // A cell's pixels on the screen, from the marker's.
  static wxRect CellAt(const wxRect& marker, int row, int column) {
    return wxRect(marker.x + column * marker.width, marker.y + row * marker.height, marker.width, marker.height);
  }
  // Cells of a row marked with the mouse, from the first to the last, and
  // copied with Ctrl+C; what another program reads from the clipboard.
  std::string CopyCells(const wxRect& marker, int row, int first, int last) const {
    const wxRect from = CellAt(marker, row, first);
    const wxRect to = CellAt(marker, row, last);
    const int y = from.y + from.height / 2;
    if (!XDoTool::Run({"mousemove", std::to_string(from.x + 1), std::to_string(y)}) ||
        !XDoTool::Run({"mousedown", "1"}) ||
        !XDoTool::Run({"mousemove", std::to_string(to.x + to.width / 2 + 1), std::to_string(y)}) ||
        !XDoTool::Run({"mousemove", std::to_string(to.GetRight() - 1), std::to_string(y)}) ||
        !XDoTool::Run({"mouseup", "1"}) || !XDoTool::Key("ctrl+c"))
      return "(not marked)";
    std::string text;
    RunUntil([&] {
      ChildProcess xclip(ql::testing::FindProgram("xclip"), {"-o", "-selection", "clipboard"});
      std::optional<int> status;
      if (!RunUntil([&] { return (status = xclip.WaitForExit(0)).has_value(); })) return false;
      text = xclip.Unread();
      return !text.empty();
    });
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
  }

  std::unique_ptr<ChildProcess> manager_;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(ProgramDefaultTest, ANewUsersFirstSessionIsALinuxTerminal) {
  ChildProcess program(Program(), {}, true);
  ASSERT_TRUE(program.Started());
  // The host asked for, answered as a person types it.
  unsigned long prompt = 0;
  ASSERT_TRUE(FindShownWindow("^Telnet Connect$", prompt)) << program.Unread();
  ASSERT_TRUE(XDoTool::Focus(prompt));
  ASSERT_TRUE(XDoTool::Type("127.0.0.1:" + std::to_string(telnetd_->Port())));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return !Read("host.pid").empty(); })) << "connected: " << program.Unread();
  unsigned long frame = 0;
  ASSERT_TRUE(FindShownWindow("default.qlc", frame)) << program.Unread();
  ASSERT_TRUE(PlaceFrame(frame, 900, 600));

  // TERM=linux, and the size follows the window both ways.
  ASSERT_TRUE(Command("echo \"$TERM\" > term.txt"));
  ASSERT_TRUE(WatchHostSize());
  ASSERT_TRUE(RunUntil([&] { return HostSize().rows > 0; })) << Read("size.now");
  EXPECT_EQ(Read("term.txt"), "linux\n");
  const TerminalSize first = HostSize();
  ASSERT_TRUE(XDoTool::Run({"windowsize", std::to_string(frame), "1200", "800"}));
  EXPECT_TRUE(RunUntil([&] { return HostSize().rows > first.rows + 5 && HostSize().columns > first.columns + 10; }))
      << first.rows << "x" << first.columns << " then " << Read("size.now");
  ASSERT_TRUE(XDoTool::Run({"windowsize", std::to_string(frame), "700", "500"}));
  EXPECT_TRUE(RunUntil([&] { return HostSize().rows < first.rows && HostSize().columns < first.columns; }))
      << first.rows << "x" << first.columns << " then " << Read("size.now");
  const TerminalSize small = HostSize();

  // UTF-8 from the host: line characters and accented letters, shown as
  // written and copied out so; underscores shown.
  ASSERT_TRUE(Command(std::string("clear; printf '") + kMarker +
                      "\\342\\224\\214\\342\\224\\200\\342\\224\\220 caf\\303\\251 \\342\\202\\254\\n"
                      "snake_case __init__\\n'"));
  wxRect marker;
  const auto underscoresShow = [&](const wxImage& screen) {
    for (const int column : {5, 11, 12, 17, 18}) {
      const wxRect cell = CellAt(marker, 2, column);
      const wxRect lower(cell.x, cell.y + cell.height / 2, cell.width, cell.height - cell.height / 2);
      if (ql::testing::InkIn(screen, lower.x, lower.y, lower.width, lower.height, kBlack) == 0) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunUntil([&] {
    const wxImage screen = Screen();
    return (marker = MarkerCell(screen)).width > 2 && underscoresShow(screen);
  })) << "the marker and the underscores show";
  // Where the text starts: the window keeps this size from here on.
  const wxRect origin = marker;
  EXPECT_EQ(CopyCells(marker, 1, 0, 9), "\u250C\u2500\u2510 caf\u00E9 \u20AC");

  // Typed text reaches the host in UTF-8.
  ASSERT_TRUE(GiveKeysTo({XK_eacute, XK_EuroSign}));
  ASSERT_TRUE(Command("cat > typed.bin"));
  ASSERT_TRUE(XDoTool::Type("\u00E9\u20AC"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(XDoTool::Key("ctrl+d"));
  EXPECT_TRUE(RunUntil([&] { return Read("typed.bin") == "\xC3\xA9\xE2\x82\xAC\n"; })) << Read("typed.bin");

  // 200 lines of seq: the wheel brings back lines that left the screen,
  // which the mouse marks and copies from the history.
  ASSERT_TRUE(Command(std::string("clear; printf '") + kMarker + "'; seq 200; touch seq.done"));
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(Home().Path("seq.done")); }));
  ASSERT_TRUE(RunUntil([&] { return MarkerCell(Screen()).width == 0; })) << "the marker left the screen";
  const wxRect centre = CellAt(origin, small.rows / 2, small.columns / 2);
  ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(centre.x), std::to_string(centre.y)}));
  for (int click = 0; click < 5; ++click) ASSERT_TRUE(XDoTool::Click(4));
  const std::string top = CopyCells(origin, 0, 0, 2);
  const int shown = std::atoi(top.c_str());
  // A program that has gone shows first here (a black screen copies
  // nothing): its output says why.
  EXPECT_GE(shown, 1) << top << "\n" << program.Unread();
  EXPECT_LE(shown, 200 - small.rows) << top << ": a line the screen no longer holds\n" << program.Unread();
  for (int click = 0; click < 20; ++click) ASSERT_TRUE(XDoTool::Click(5));
  // A click takes the mark away, and with it the pause a mark holds.
  ASSERT_TRUE(XDoTool::Click(1));

  // The host killed: the connection-lost dialog asks what to do.
  ASSERT_EQ(kill(std::stoi(Read("host.pid")), SIGKILL), 0);
  unsigned long lost = 0;
  ASSERT_TRUE(FindShownWindow("^Session 1$", lost)) << program.Unread();
  Screen();
  ASSERT_TRUE(XDoTool::Focus(lost));
  ASSERT_TRUE(XDoTool::Key("alt+n"));  // "Do nothing"
  ASSERT_TRUE(RunUntil([&] {
    std::string found;
    return !XDoTool::Output({"search", "--onlyvisible", "--name", "^Session 1$"}, found);
  })) << "the dialog closed";
  // The session left as it is says so: the title names its state, and the
  // disconnect screen its message, in the middle of the window.
  EXPECT_TRUE(RunUntil([&] {
    std::string found;
    return XDoTool::Output({"search", "--onlyvisible", "--name", "default.qlc, Not connected"}, found);
  })) << "the title tells the state";
  const wxRect middle = CellAt(origin, small.rows / 2 - 1, 0);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage screen = Screen();
    return ql::testing::InkIn(screen, middle.x, middle.y, middle.width * small.columns, middle.height * 3,
                              kDisconnectBackground) > 20;
  })) << "the disconnect screen's message shows";
  ASSERT_TRUE(AskToClose(frame));
  const std::optional<int> status = WaitForProgramEnd(program);
  ASSERT_TRUE(status.has_value()) << program.Unread();
  EXPECT_TRUE(WIFEXITED(*status)) << *status;
}

// The frame is laid out at its own size from its first showing: the window
// manager's first notice of the unshown window (2 x 1 pixels) is no size
// GTK lays it out at, which made its menu bar's box warn at every start.
TEST_F(ProgramDefaultTest, TheFirstShowingLaysTheFrameOutWithoutAToolkitWarning) {
  ChildProcess program(Program(), {}, true);
  ASSERT_TRUE(program.Started());
  unsigned long prompt = 0;
  ASSERT_TRUE(FindShownWindow("^Telnet Connect$", prompt)) << program.Unread();
  ASSERT_TRUE(XDoTool::Focus(prompt));
  ASSERT_TRUE(XDoTool::Key("Escape"));
  unsigned long frame = 0;
  ASSERT_TRUE(FindShownWindow("default.qlc, Not connected", frame)) << program.Unread();
  ASSERT_TRUE(AskToClose(frame));
  const std::optional<int> status = WaitForProgramEnd(program);
  ASSERT_TRUE(status.has_value()) << program.Unread();
  EXPECT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(program.Unread().find("Gtk-"), std::string::npos) << program.Unread();
}

// An ANSI session whose grid follows the window (its host named with its
// port in the file): the host's stty size follows the window.
TEST_F(ProgramDefaultTest, AnAnsiSessionTellsTheHostTheWindowsSize) {
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nansi=ANSI console\n");
  const std::u16string file = WriteSession(
      "ansi.qlc", "[Session]\nEmulation=ansi.dll\nCommunications=telnet.dll\nAutoConnect=1\n[Telnet]\nHost=127.0.0.1:" +
                      std::to_string(telnetd_->Port()) +
                      "\nPromptForHost=0\n[Display]\nAutoScale=0\nDynamicDisplaySize=1\n"
                      "BaseFont=18 9 0 0 400 0 0 0 0 0 0 0 0 \"Monospace\"\n");
  ChildProcess program(Program(), {"-i", Utf16ToUtf8(IniFile()), Utf16ToUtf8(file)}, true);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(RunUntil([&] { return !Read("host.pid").empty(); })) << "connected: " << program.Unread();
  unsigned long frame = 0;
  ASSERT_TRUE(FindShownWindow("^Quillon4", frame));
  ASSERT_TRUE(PlaceFrame(frame, 700, 500));
  ASSERT_TRUE(WatchHostSize());
  ASSERT_TRUE(RunUntil([&] { return HostSize().rows > 0; })) << Read("size.now");
  const TerminalSize first = HostSize();
  EXPECT_TRUE(first.rows != 24 || first.columns != 80) << "the window's size, not 24x80";
  ASSERT_TRUE(XDoTool::Run({"windowsize", std::to_string(frame), "1100", "800"}));
  EXPECT_TRUE(RunUntil([&] { return HostSize().rows > first.rows + 5 && HostSize().columns > first.columns + 10; }))
      << first.rows << "x" << first.columns << " then " << Read("size.now");
  ASSERT_TRUE(AskToClose(frame));
  EXPECT_TRUE(WaitForProgramEnd(program).has_value()) << program.Unread();
}

}  // namespace
}  // namespace ql::desktop::test
