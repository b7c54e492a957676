// What a person at the keyboard waits for: the time from a key press (XTest,
// through the X server) to the echoed character painted on the terminal
// window's surface (the backend's surface observer), in the desktop's own
// frame with qln4gui.so against telnetd echoing on 127.0.0.1, on an X server
// of the benchmark's own. Measured once with the poll woken by host data
// and once with the wake switched off, when only the 100 ms poll timer
// brings the echo in; the woken run reports its median and 95th percentile
// against the timer's.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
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
#include "latencyspread.h"
#include "platform/net/waketarget.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xvfbserver.h"
#include "testing/telnetdpeer.h"
#include "testing/temphome.h"
#include "text/utf16.h"
#include "xtestkeyboard.h"

namespace ql::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The cell of the session's base font (the drawn face at 20 by 10, not
// scaled to the window), at which the window lays the screen out.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
// Characters typed on a line before Return.
constexpr int kLineLength = 40;

// The X server, wx, telnetd running cat, and the desktop's frame with a
// session connected to it; made once for the whole run.
class EchoBench {
 public:
  // False (with the reason) when a part does not start.
  bool Start(std::string& reason) {
    if (!server_.Started()) return Fail(reason, "Xvfb did not start");
    if (!ql::testing::WxTestApp::Start()) return Fail(reason, "wx did not start");
    home_ = std::make_unique<ql::testing::TempHome>();
    telnetd_ = ql::testing::StartTelnetd(*home_, "#!/bin/sh\necho READY\nexec cat\n");
    if (!telnetd_->Started()) return Fail(reason, "telnetd did not start");
    home_->WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n");
    home_->WriteFile("echo.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                 "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) +
                                     "\n[Colours]\nScheme=Terminal\n[Display]\nAutoScale=0\n"
                                     "BaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n");
    ql::desktop::wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_BIN_DIR));
    menus_.AddBuiltInDefinitions();
    frame_ = new ql::desktop::TMainFrame({home_->WidePath("echo.qlc")}, home_->WidePath("quillon.ini"), menus_, commands_);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->Show();
    if (!ql::testing::RunLoopUntil([&] { return Control().Session != 0 && ScreenHas(u"READY"); }))
      return Fail(reason, "the session did not show the host's READY");
    keyboard_ = std::make_unique<XTestKeyboard>();
    if (!keyboard_->Open()) return Fail(reason, "no connection to the X server");
    // No window manager gives the focus: the frame takes it itself.
    keyboard_->Focus(*frame_);
    if (!ql::testing::RunLoopUntil([&] { return frame_->IsActive(); }))
      return Fail(reason, "the frame did not get the focus");
    Control().SetFocus();
    if (!ql::testing::RunLoopUntil([&] { return wxWindow::FindFocus() == &Control(); }))
      return Fail(reason, "the terminal did not get the focus");
    return true;
  }

  void Stop() {
    ql::gui::ObserveSurfaces(nullptr);
    keyboard_.reset();
    if (frame_) frame_->Destroy();
    ql::testing::RunUntil([] { return wxTopLevelWindows.empty(); });
    ql::testing::WxTestApp::Stop();
    telnetd_.reset();
    home_.reset();
  }

  // Presses the key of the next character and returns the time until its
  // echo is painted in its cell; nothing when it is not painted within a
  // minute.
  std::optional<Clock::duration> TypeOne() {
    const char character = static_cast<char>('a' + typed_ % 26);
    uint32_t row = 0;
    uint32_t column = 0;
    Kernel().DispGetCursorPos(Control().Session, &row, &column);
    const wxRect cell = Cell(static_cast<int32_t>(row), static_cast<int32_t>(column));
    std::optional<Clock::time_point> painted;
    ql::gui::ObserveSurfaces([&](HWND window, const wxRect& touched) {
      if (!painted && window == Control().Handle() && touched.Contains(cell) &&
          CellHolds(static_cast<int32_t>(row), static_cast<int32_t>(column), character))
        painted = Clock::now();
    });
    const Clock::time_point pressed = Clock::now();
    keyboard_->Press(std::string(1, character));
    const bool echoed = ql::testing::RunLoopUntil([&] { return painted.has_value(); });
    ql::gui::ObserveSurfaces(nullptr);
    if (!echoed || !ShowsGlyph(cell)) return std::nullopt;
    if (++typed_ % kLineLength == 0 && !EndLine()) return std::nullopt;
    return *painted - pressed;
  }

 private:
  static bool Fail(std::string& reason, const char* text) {
    reason = text;
    return false;
  }
  ql::desktop::wxQuillonAppCtrl& Control() const { return *frame_->GetSessionPanel(0)->Control(); }
  const ql::desktop::KernelApiTable& Kernel() const { return Control().Kernel; }

  bool ScreenHas(const std::u16string& text) const {
    for (int32_t row = 0; row < 24; ++row)
      if (Row(row).find(text) != std::u16string::npos) return true;
    return false;
  }
  std::u16string Row(int32_t row) const {
    std::u16string text(80, u' ');
    uint64_t read = 0;
    if (Kernel().DispReadDataW(Control().Session, row, 0, text.data(), nullptr, text.size(), &read) != 0) return {};
    text.resize(std::min<uint64_t>(read, text.size()));
    return text;
  }
  bool CellHolds(int32_t row, int32_t column, char character) const {
    const std::u16string text = Row(row);
    return static_cast<size_t>(column) < text.size() && text[static_cast<size_t>(column)] == character;
  }
  wxRect Cell(int32_t row, int32_t column) const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    Kernel().DispGetDisplayInfo(Control().Session, &info);
    const wxSize client = Control().GetClientSize();
    return wxRect((client.x - info.visibleColumns * kCellWidth) / 2 + column * kCellWidth,
                  (client.y - info.visibleRows * kCellHeight) / 2 + row * kCellHeight, kCellWidth, kCellHeight);
  }
  // Ink on the black background, and not the white block of the cursor.
  bool ShowsGlyph(const wxRect& cell) const {
    const wxImage surface = ql::testing::CaptureWindow(Control().Handle());
    constexpr uint32_t kBlack = 0x000000;
    constexpr uint32_t kWhite = 0xFFFFFF;
    return surface.IsOk() && wxRect(surface.GetSize()).Contains(cell) &&
           ql::testing::InkIn(surface, cell.x, cell.y, cell.width, cell.height, kBlack) > 0 &&
           ql::testing::InkIn(surface, cell.x, cell.y, cell.width, cell.height, kWhite) > 0;
  }
  // Return: the line and cat's copy of it; the cursor then starts a line.
  bool EndLine() {
    uint32_t row = 0;
    uint32_t column = 0;
    Kernel().DispGetCursorPos(Control().Session, &row, &column);
    const std::u16string line = Row(static_cast<int32_t>(row)).substr(0, kLineLength);
    keyboard_->Press("Return");
    return ql::testing::RunLoopUntil([&] {
      uint32_t nextRow = 0;
      uint32_t nextColumn = 0;
      Kernel().DispGetCursorPos(Control().Session, &nextRow, &nextColumn);
      return nextColumn == 0 && nextRow > 0 && Row(static_cast<int32_t>(nextRow) - 1).substr(0, kLineLength) == line;
    });
  }

  ql::testing::XvfbServer server_;
  std::unique_ptr<ql::testing::TempHome> home_;
  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  // The frame's menus and toolbar: the built-in ones, as the program has them.
  ql::desktop::TMenuConfig menus_;
  ql::desktop::TMenuCommandList commands_;
  ql::desktop::TMainFrame* frame_ = nullptr;
  std::unique_ptr<XTestKeyboard> keyboard_;
  size_t typed_ = 0;
};

EchoBench* bench = nullptr;

// The timer-only run's spread, which the woken run is set against.
Spread timerOnly;

// Arg 0: the wake switched off, only the poll timer; 1: the poll woken.
void BM_KeyToPaintedEcho(benchmark::State& state) {
  const bool woken = state.range(0) != 0;
  ql::net::SwitchWakes(woken);
  std::vector<double> latencies;
  for (auto _ : state) {
    const std::optional<Clock::duration> latency = bench->TypeOne();
    if (!latency) {
      state.SkipWithError("the echo was not painted");
      break;
    }
    const double seconds = std::chrono::duration<double>(*latency).count();
    state.SetIterationTime(seconds);
    latencies.push_back(seconds * 1000.0);
  }
  ql::net::SwitchWakes(true);
  const Spread spread = SpreadOf(latencies);
  state.counters["median_ms"] = spread.median;
  state.counters["p95_ms"] = spread.p95;
  if (!woken) {
    timerOnly = spread;
  } else if (timerOnly.median > 0 && timerOnly.p95 > 0) {
    // Aim: at most one fifth of the timer's, and the 95th percentile
    // under 20 ms.
    state.counters["median_of_timer"] = spread.median / timerOnly.median;
    state.counters["p95_of_timer"] = spread.p95 / timerOnly.p95;
  }
}
BENCHMARK(BM_KeyToPaintedEcho)
    ->ArgName("woken")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ql::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ql::bench::EchoBench bench;
  std::string reason;
  if (!bench.Start(reason)) {
    std::fprintf(stderr, "gui_echo_bench: %s\n", reason.c_str());
    bench.Stop();
    return 1;
  }
  ql::bench::bench = &bench;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench.Stop();
  return 0;
}
