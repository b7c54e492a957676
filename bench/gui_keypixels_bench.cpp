// Key to pixels on the X server: the time from a key press (XTest) to the
// echoed character's glyph in its cell of the server's screen, read back by
// a thread of its own, for the desktop's frame with qln4gui.so against
// telnetd echoing on 127.0.0.1, for xterm echoing through its own pty, and
// for the desktop's frame against an echoing host of the benchmark's own
// (which leaves out telnetd's hop through its pty), in the same run on an X
// server of the benchmark's own. Unlike
// gui_echo_bench, which stops at the window's surface in the process, this
// includes whatever holds the drawing back from the server. Each line of
// typed characters is erased with Ctrl+U (the pty's kill character), so the
// next key lands in a blank cell again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/records.h"
#include "desktop/mainframe.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/quillonctrl.h"
#include "desktop/sessionpanel.h"
#include "echohost.h"
#include "latencyspread.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xvfbserver.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "xcellwatch.h"
#include "xtestkeyboard.h"

namespace ql::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The session's cell (the drawn face at 20 by 10, not scaled) and screen.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
constexpr int kRows = 24;
constexpr int kColumns = 80;
// Characters typed on a line before it is erased.
constexpr int kLineLength = 40;
// Where xterm's window goes, below the frame, and its title.
constexpr int kXtermTop = 600;
constexpr char kXtermTitle[] = "keypixels-xterm";

// A terminal the keys are typed into: where its cell is on the screen and
// how it gets the focus.
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual bool Focus() = 0;
  // The cell the next typed character lands in.
  virtual ScreenBlock NextCell() = 0;
  // After a character was echoed, and after the line was erased.
  virtual void Typed() = 0;
  virtual void Erased() = 0;
  // Runs the toolkit's loop until the condition holds.
  virtual bool WaitFor(const std::function<bool()>& done) = 0;
};

// The desktop's frame with a session of termvt over telnet.dll to a host
// on 127.0.0.1 that greets with READY and echoes.
class QuillonTerminal : public Terminal {
 public:
  bool Start(const ql::testing::TempHome& home, XTestKeyboard& keyboard, const std::string& name, uint16_t port,
             std::string& reason) {
    keyboard_ = &keyboard;
    home.WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n");
    const std::string file = name + ".qlc";
    home.WriteFile(file, "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                         "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                             std::to_string(port) +
                             "\n[Colours]\nScheme=Terminal\n[Display]\nAutoScale=0\n"
                             "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n");
    ql::desktop::wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_BIN_DIR));
    menus_.AddBuiltInDefinitions();
    frame_ = new ql::desktop::TMainFrame({home.WidePath(file)}, home.WidePath("quillon.ini"), menus_, commands_);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->Show();
    if (!ql::testing::RunLoopUntil([&] { return Control().Session != 0 && ScreenHas(u"READY"); }))
      return Fail(reason, "the session did not show the host's READY");
    return true;
  }
  void Stop() {
    if (frame_) frame_->Destroy();
    frame_ = nullptr;
  }

  bool Focus() override {
    // No window manager raises the frame and gives it the focus: the
    // keyboard does.
    keyboard_->Focus(*frame_);
    if (!ql::testing::RunLoopUntil([&] { return frame_->IsActive(); })) return false;
    Control().SetFocus();
    return ql::testing::RunLoopUntil([&] { return wxWindow::FindFocus() == &Control(); });
  }
  ScreenBlock NextCell() override {
    uint32_t row = 0;
    uint32_t column = 0;
    Kernel().DispGetCursorPos(Control().Session, &row, &column);
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    Kernel().DispGetDisplayInfo(Control().Session, &info);
    const wxSize client = Control().GetClientSize();
    const wxPoint origin = Control().ClientToScreen(wxPoint(0, 0));
    return ScreenBlock{origin.x + (client.x - info.visibleColumns * kCellWidth) / 2 +
                           static_cast<int>(column) * kCellWidth,
                       origin.y + (client.y - info.visibleRows * kCellHeight) / 2 + static_cast<int>(row) * kCellHeight,
                       kCellWidth, kCellHeight};
  }
  void Typed() override {}
  void Erased() override {}
  bool WaitFor(const std::function<bool()>& done) override { return ql::testing::RunLoopUntil(done); }

 private:
  static bool Fail(std::string& reason, const char* text) {
    reason = text;
    return false;
  }
  ql::desktop::wxQuillonAppCtrl& Control() const { return *frame_->GetSessionPanel(0)->Control(); }
  const ql::desktop::KernelApiTable& Kernel() const { return Control().Kernel; }
  bool ScreenHas(const std::u16string& text) const {
    for (int32_t row = 0; row < kRows; ++row) {
      std::u16string cells(kColumns, u' ');
      uint64_t read = 0;
      if (Kernel().DispReadDataW(Control().Session, row, 0, cells.data(), nullptr, cells.size(), &read) != 0) continue;
      cells.resize(std::min<uint64_t>(read, cells.size()));
      if (cells.find(text) != std::u16string::npos) return true;
    }
    return false;
  }

  XTestKeyboard* keyboard_ = nullptr;
  ql::desktop::TMenuConfig menus_;
  ql::desktop::TMenuCommandList commands_;
  ql::desktop::TMainFrame* frame_ = nullptr;
};

// xterm running cat on its pty, whose line discipline echoes the keys; its
// cursor starts in the top left cell and moves one cell a key.
class XtermTerminal : public Terminal {
 public:
  bool Start(XTestKeyboard& keyboard, XCellWatch& watch, std::string& reason) {
    keyboard_ = &keyboard;
    watch_ = &watch;
    const std::string program = ql::testing::FindProgram("xterm");
    if (program.empty()) return Fail(reason, "no xterm");
    process_ = std::make_unique<ql::testing::ChildProcess>(
        program, std::vector<std::string>{"-title", kXtermTitle, "-geometry",
                                          std::to_string(kColumns) + "x" + std::to_string(kRows) + "+0+" +
                                              std::to_string(kXtermTop),
                                          "-b", "0", "-e", "sh", "-c", "stty icanon echo echoke; exec cat"});
    if (!process_->Started()) return Fail(reason, "xterm did not start");
    if (!ql::testing::RunUntil([&] { return (area_ = watch.ChildAreaOf(kXtermTitle)).has_value(); }))
      return Fail(reason, "xterm's window did not show");
    return true;
  }
  void Stop() { process_.reset(); }

  // With the focus its cursor is a filled block again, no longer an
  // outline.
  bool Focus() override {
    return keyboard_->FocusNamed(kXtermTitle) && ql::testing::RunUntil([&] { return !watch_->ShowsGlyph(NextCell()); });
  }
  ScreenBlock NextCell() override {
    const int width = area_->width / kColumns;
    const int height = area_->height / kRows;
    return ScreenBlock{area_->x + column_ * width, area_->y, width, height};
  }
  void Typed() override { ++column_; }
  void Erased() override { column_ = 0; }
  bool WaitFor(const std::function<bool()>& done) override { return ql::testing::RunUntil(done); }

 private:
  static bool Fail(std::string& reason, const char* text) {
    reason = text;
    return false;
  }

  XTestKeyboard* keyboard_ = nullptr;
  XCellWatch* watch_ = nullptr;
  std::unique_ptr<ql::testing::ChildProcess> process_;
  std::optional<ScreenBlock> area_;
  int column_ = 0;
};

// Everything, made once for the whole run.
struct Bench {
  ql::testing::XvfbServer server;
  std::unique_ptr<ql::testing::TempHome> home;
  std::unique_ptr<XTestKeyboard> keyboard;
  std::unique_ptr<XCellWatch> watch;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd;
  EchoHost echoHost{"READY\r\n"};
  QuillonTerminal quillon;
  XtermTerminal xterm;
  QuillonTerminal quillonToEchoHost;
  size_t typed = 0;
};
Bench* bench = nullptr;

// Presses the next character's key and returns the time until its glyph is
// in its cell on the server's screen; nothing when it is not within a
// minute, or the cell was not blank before.
std::optional<Clock::duration> TypeOne(Terminal& terminal) {
  const std::string character(1, static_cast<char>('a' + bench->typed % 26));
  const ScreenBlock cell = terminal.NextCell();
  if (bench->watch->ShowsGlyph(cell)) return std::nullopt;
  bench->watch->Start(cell);
  const Clock::time_point pressed = Clock::now();
  bench->keyboard->Press(character);
  const bool echoed = terminal.WaitFor([&] { return bench->watch->Seen().has_value(); });
  bench->watch->Stop();
  if (!echoed) return std::nullopt;
  const Clock::time_point seen = *bench->watch->Seen();
  terminal.Typed();
  if (++bench->typed % kLineLength == 0) {
    // Ctrl+U erases the line; the first cell is blank again once it has.
    const ScreenBlock first{cell.x - (kLineLength - 1) * cell.width, cell.y, cell.width, cell.height};
    bench->keyboard->PressWith("Control_L", "u");
    terminal.Erased();
    if (!terminal.WaitFor([&] { return !bench->watch->ShowsGlyph(first) && !bench->watch->ShowsGlyph(cell); }))
      return std::nullopt;
  }
  return seen - pressed;
}

// The window's spread against telnetd, which the others are set against.
Spread window;

// Arg 0: the desktop's window against telnetd; 1: xterm; 2: the desktop's
// window against the echoing host.
void BM_KeyToServerPixels(benchmark::State& state) {
  const int64_t kind = state.range(0);
  const bool xterm = kind == 1;
  Terminal& terminal = kind == 0   ? static_cast<Terminal&>(bench->quillon)
                       : kind == 1 ? static_cast<Terminal&>(bench->xterm)
                                   : static_cast<Terminal&>(bench->quillonToEchoHost);
  if (!terminal.Focus()) return state.SkipWithError("the terminal did not get the focus");
  std::vector<double> latencies;
  for (auto _ : state) {
    const std::optional<Clock::duration> latency = TypeOne(terminal);
    if (!latency) {
      state.SkipWithError("the echo did not show in its cell");
      break;
    }
    const double seconds = std::chrono::duration<double>(*latency).count();
    state.SetIterationTime(seconds);
    latencies.push_back(seconds * 1000.0);
  }
  const Spread spread = SpreadOf(latencies);
  state.counters["median_ms"] = spread.median;
  state.counters["p95_ms"] = spread.p95;
  state.SetLabel(kind == 0 ? "quillon" : xterm ? "xterm" : "quillon, echoing host");
  if (kind == 0) {
    window = spread;
  } else if (window.median > 0 && xterm) {
    // Aim: the window's median within 1 ms of xterm's.
    state.counters["window_median_over_ms"] = window.median - spread.median;
  } else if (window.median > 0) {
    // What telnetd's hop through its pty adds to the window's median.
    state.counters["telnetd_adds_ms"] = window.median - spread.median;
  }
}
BENCHMARK(BM_KeyToServerPixels)
    ->ArgName("terminal")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ql::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto bench = std::make_unique<ql::bench::Bench>();
  std::string reason;
  bool started = bench->server.Started() && ql::testing::WxTestApp::Start();
  if (!started) reason = "no X server or no wx";
  if (started) {
    bench->home = std::make_unique<ql::testing::TempHome>();
    bench->keyboard = std::make_unique<ql::bench::XTestKeyboard>();
    bench->watch = std::make_unique<ql::bench::XCellWatch>();
    started = bench->keyboard->Open() && bench->watch->Open();
    if (!started) reason = "no connection to the X server";
  }
  if (started) {
    bench->telnetd = ql::testing::StartTelnetd(*bench->home, "#!/bin/sh\necho READY\nexec cat\n");
    started = bench->telnetd->Started();
    if (!started) reason = "telnetd did not start";
  }
  started = started &&
            bench->quillon.Start(*bench->home, *bench->keyboard, "telnetd", bench->telnetd->Port(), reason) &&
            bench->quillonToEchoHost.Start(*bench->home, *bench->keyboard, "echohost", bench->echoHost.Port(),
                                           reason) &&
            bench->xterm.Start(*bench->keyboard, *bench->watch, reason);
  if (started) {
    ql::bench::bench = bench.get();
    benchmark::RunSpecifiedBenchmarks();
  } else {
    std::fprintf(stderr, "gui_keypixels_bench: %s\n", reason.c_str());
  }
  benchmark::Shutdown();
  bench->xterm.Stop();
  bench->quillonToEchoHost.Stop();
  bench->quillon.Stop();
  ql::testing::RunUntil([] { return wxTopLevelWindows.empty(); });
  bench->telnetd.reset();
  ql::testing::WxTestApp::Stop();
  bench->home.reset();
  return started ? 0 : 1;
}
