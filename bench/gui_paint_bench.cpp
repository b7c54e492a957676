// Host data to the painted screen, in MB/s of host bytes: a loopback host on
// 127.0.0.1 sends a block through telnet.so into termvt and the terminal
// window of qln4gui.so (in the desktop's frame) until the block's last
// screen is painted on the window's surface; the VTE widget is fed the same
// bytes in the same run until it has drawn its last screen. Blocks of
// 80-column text lines ending CR LF, and of full screens whose every cell
// has colours of its own (SGR), at 24 x 80 and 50 x 132, on an X server of
// the benchmark's own. The window repaints every ScrollMode line changes
// while the host scrolls (its default of 4 lines, and a page of lines), at
// most once a frame while the host keeps sending. The repaint cases draw a
// payload's last screen anew, the whole window at once, on both: the cost
// of one full-screen repaint, which a run under callgrind counts exactly.
#include <benchmark/benchmark.h>
#include <vte/vte.h>
#include <wx/evtloop.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "api/records.h"
#include "desktop/commandids.h"
#include "desktop/mainframe.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/quillonctrl.h"
#include "desktop/sessionpanel.h"
#include "framework/propertydef.h"
#include "loopbackhost.h"
#include "scriptinstructions.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xvfbserver.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The payloads and the screens they are painted on.
enum Payload : int64_t { kText = 0, kColours = 1, kListing = 2 };
struct ScreenSize {
  int rows;
  int columns;
};
constexpr ScreenSize kScreens[] = {{24, 80}, {50, 132}};

// Lines of 80 printable characters ending CR LF, about `bytes` of them.
std::string TextBlock(size_t bytes) {
  std::string text;
  for (size_t line = 0; text.size() < bytes; ++line) {
    for (int i = 0; i < 80; ++i) text += static_cast<char>('!' + (i * 7 + line) % 94);
    text += "\r\n";
  }
  return text;
}

// A long listing of directories as `ls -lR` prints it: short lines of
// varied length, so that the screen scrolls far more often per byte than
// with full lines.
std::string ListingBlock(size_t bytes) {
  std::string text;
  char line[128];
  for (int directory = 0; text.size() < bytes; ++directory) {
    std::snprintf(line, sizeof line, "\r\n./share/doc/package-%d:\r\ntotal %d\r\n", directory, 8 + directory % 90);
    text += line;
    for (int file = 0; file < 3 + directory % 11; ++file) {
      std::snprintf(line, sizeof line, "-rw-r--r-- 1 root root %6d Dec %2d 21:%02d %.*s.gz\r\n",
                    (directory * 7919 + file * 104729) % 250000, 1 + file % 28, (directory + file) % 60,
                    4 + (directory + file * 5) % 24, "changelog.Debian.copyright.README.NEWS");
      text += line;
    }
  }
  return text;
}

// Screens of cells each in colours of its own: every row addressed, every
// cell its own foreground and background.
std::string ColourBlock(const ScreenSize& screen, size_t bytes) {
  std::string text;
  char cell[32];
  for (int round = 0; text.size() < bytes; ++round) {
    for (int row = 0; row < screen.rows; ++row) {
      std::snprintf(cell, sizeof cell, "\x1b[%d;1H", row + 1);
      text += cell;
      for (int column = 0; column < screen.columns; ++column) {
        std::snprintf(cell, sizeof cell, "\x1b[3%d;4%dm%c", (row + column + round) % 8, (row * 3 + column) % 8,
                      'A' + (column + round) % 26);
        text += cell;
      }
    }
  }
  return text + "\x1b[0m";
}

// The block for a payload and screen, and the end marker that follows it on
// the screen's last row.
std::string Block(Payload payload, const ScreenSize& screen) {
  constexpr size_t kBlockBytes = 512 * 1024;
  if (payload == kListing) return ListingBlock(kBlockBytes);
  return payload == kText ? TextBlock(kBlockBytes) : ColourBlock(screen, kBlockBytes);
}
std::string Marker(int round) { return "END" + std::to_string(round); }
std::string MarkerLine(const ScreenSize& screen, int round) {
  return "\x1b[" + std::to_string(screen.rows) + ";1H" + Marker(round);
}

// The desktop's frame with a session of termvt over telnet.dll to the
// loopback host.
class QuillonTerminal {
 public:
  bool Start(const ql::testing::TempHome& home, std::string& reason) {
    home.WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n");
    home.WriteFile("paint.qlc",
                   "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                   "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                       std::to_string(host_.Port()) +
                       "\n[Colours]\nScheme=Terminal\n[Display]\nAutoScale=0\nVScrollMode=0\n"
                       "HScrollMode=0\nBaseFont=16 8 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n");
    ql::desktop::wxQuillonCtrl::SetDefaultKernelDir(Utf8ToUtf16(QL_BIN_DIR));
    menus_.AddBuiltInDefinitions();
    frame_ = new ql::desktop::TMainFrame({home.WidePath("paint.qlc")}, home.WidePath("quillon.ini"), menus_, commands_);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->SetClientSize(1240, 1000);
    frame_->Show();
    // The session panel hidden, as View > Session panel hides it: the
    // screen of 132 columns fits the frame, and the panel's miniature,
    // drawn anew every second, stays out of what is measured (under
    // callgrind it would be most of it).
    wxCommandEvent hidePanel(wxEVT_MENU, ql::desktop::kCmdViewSessionPanel);
    frame_->GetEventHandler()->ProcessEvent(hidePanel);
    host_.Send("READY\r\n");
    if (!ql::testing::RunLoopUntil([&] { return Control().Session != 0 && RowHas(0, u"READY"); })) {
      reason = "the session did not show the host's READY";
      return false;
    }
    return true;
  }
  void Stop() {
    ql::gui::ObserveSurfaces(nullptr);
    if (frame_) frame_->Destroy();
    frame_ = nullptr;
  }

  // The lines changed between repaints while the host scrolls (ScrollMode:
  // 4 the default, 10001 a page).
  bool SetJumpScroll(bool page) {
    return Kernel().PropSetValueW(Control().Session, u"ScrollMode", kPropWideText, page ? u"10001" : u"4") == 0;
  }
  // The scroll-back history on (20 MB, attributes kept) or off; with it on,
  // whether it holds lines.
  bool SetHistory(bool on) {
    return Kernel().PropSetValueW(Control().Session, u"HistorySize", kPropWideText, u"20480") == 0 &&
           Kernel().PropSetValueW(Control().Session, u"AttrsToHistory", kPropWideText, u"1") == 0 &&
           Kernel().PropSetValueW(Control().Session, u"History", kPropWideText, on ? u"1" : u"0") == 0;
  }
  // The history emptied, as Edit > Clear history empties it.
  void ClearHistory() {
    wxCommandEvent clear(wxEVT_MENU, ql::desktop::kCmdEditClearHistory);
    frame_->GetEventHandler()->ProcessEvent(clear);
  }
  // Whether the window shows its vertical bar as `shown` once the session
  // has served its poll.
  bool VerticalBarShows(bool shown) const {
    return ql::testing::RunLoopUntil(
        [&] { return ((GetWindowLongPtrW(Control().Handle(), GWL_STYLE) & WS_VSCROLL) != 0) == shown; });
  }
  int32_t HistoryLines() const {
    DispImageInfoRecord info{};
    info.Size = sizeof info;
    return Kernel().DispGetImageInfo(Control().Session, &info) == 0 ? info.historyLines : -1;
  }
  // The screen in that size, shown in the window.
  bool Resize(const ScreenSize& screen) {
    host_.Send("\x1b[!" + std::to_string(screen.rows) + ";" + std::to_string(screen.columns) + "!");
    return ql::testing::RunLoopUntil([&] {
      DispDisplayInfoRecord info{};
      info.Size = sizeof info;
      return Kernel().DispGetDisplayInfo(Control().Session, &info) == 0 && info.rows == screen.rows &&
             info.columns == screen.columns && info.visibleRows == screen.rows && info.visibleColumns == screen.columns;
    });
  }

  // A script of the session, as the Scripts dialog starts one: its handle,
  // nothing when it does not start.
  std::optional<uint64_t> StartScript(const std::u16string& text) {
    uint64_t handle = 0;
    if (Kernel().RunScriptW(Control().Session, text.c_str(), u"bench", u"", &handle) != 0 || handle == 0)
      return std::nullopt;
    return handle;
  }
  uint64_t RunningScripts() const {
    uint64_t count = 0;
    return Kernel().GetActiveScriptCount(Control().Session, &count) == 0 ? count : 0;
  }
  void CancelScript(uint64_t handle) { Kernel().CancelScript(Control().Session, handle); }

  // The time from sending the block to the window's surface showing its
  // last screen; nothing when that takes more than a minute.
  // The whole window painted anew at once, through WM_PAINT: every cell
  // drawn, none copied.
  bool RepaintNow() {
    return InvalidateRect(Control().Handle(), nullptr, FALSE) && UpdateWindow(Control().Handle());
  }

  std::optional<Clock::duration> Paint(const std::string& block, const ScreenSize& screen, int round) {
    const std::u16string marker = Utf8ToUtf16(Marker(round));
    const int32_t lastRow = screen.rows - 1;
    std::optional<Clock::time_point> painted;
    // The loop ends at the painting that shows the marker, not at its next
    // look at the condition: the next block follows at once, as from a host
    // that keeps sending, and what the window does after the painting (the
    // bar brought up to date, the toolkit's relayout) counts in its time.
    ql::gui::ObserveSurfaces([&](HWND window, const wxRect&) {
      if (painted || window != Control().Handle() || !RowHas(lastRow, marker)) return;
      painted = Clock::now();
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->ScheduleExit();
    });
    const Clock::time_point sent = Clock::now();
    host_.Send(block + MarkerLine(screen, round));
    ql::testing::RunLoopUntil([&] { return painted.has_value(); }, std::chrono::minutes(1));
    ql::gui::ObserveSurfaces(nullptr);
    if (!painted) return std::nullopt;
    return *painted - sent;
  }

 private:
  ql::desktop::wxQuillonAppCtrl& Control() const { return *frame_->GetSessionPanel(0)->Control(); }
  const ql::desktop::KernelApiTable& Kernel() const { return Control().Kernel; }
  bool RowHas(int32_t row, const std::u16string& text) const {
    std::u16string cells(160, u' ');
    uint64_t read = 0;
    if (Kernel().DispReadDataW(Control().Session, row, 0, cells.data(), nullptr, cells.size(), &read) != 0)
      return false;
    cells.resize(std::min<uint64_t>(read, cells.size()));
    return cells.find(text) != std::u16string::npos;
  }

  LoopbackHost host_;
  // The frame's menus and toolbar: the built-in ones, as the program has them.
  ql::desktop::TMenuConfig menus_;
  ql::desktop::TMenuCommandList commands_;
  ql::desktop::TMainFrame* frame_ = nullptr;
};

// The VTE widget in a window of its own, fed the bytes directly.
class VteWidget {
 public:
  void Start() {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    terminal_ = VTE_TERMINAL(vte_terminal_new());
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Mono 10");
    vte_terminal_set_font(terminal_, font);
    pango_font_description_free(font);
    vte_terminal_set_scrollback_lines(terminal_, 0);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(terminal_));
    g_signal_connect_after(terminal_, "draw", G_CALLBACK(&VteWidget::Drawn), this);
    gtk_widget_show_all(window_);
  }
  void Stop() {
    if (window_) gtk_widget_destroy(window_);
    window_ = nullptr;
  }
  bool Resize(const ScreenSize& screen) {
    vte_terminal_set_size(terminal_, screen.columns, screen.rows);
    return ql::testing::RunLoopUntil([&] {
      return vte_terminal_get_row_count(terminal_) == screen.rows &&
             vte_terminal_get_column_count(terminal_) == screen.columns && gtk_widget_get_mapped(window_);
    });
  }
  // The whole widget drawn anew at once; false when it did not draw.
  bool RepaintNow() {
    const int before = draws_;
    gtk_widget_queue_draw(GTK_WIDGET(terminal_));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(gtk_widget_get_window(window_), TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return draws_ > before;
  }

  std::optional<Clock::duration> Paint(const std::string& block, const ScreenSize& screen, int round) {
    marker_ = Marker(round);
    painted_.reset();
    const std::string bytes = block + MarkerLine(screen, round);
    const Clock::time_point sent = Clock::now();
    vte_terminal_feed(terminal_, bytes.data(), static_cast<gssize>(bytes.size()));
    ql::testing::RunLoopUntil([&] { return painted_.has_value(); }, std::chrono::minutes(1));
    if (!painted_) return std::nullopt;
    return *painted_ - sent;
  }

 private:
  // After each drawing: the first that shows the marker is the last screen.
  static gboolean Drawn(GtkWidget*, cairo_t*, gpointer data) {
    auto* self = static_cast<VteWidget*>(data);
    ++self->draws_;
    if (self->painted_ || self->marker_.empty()) return FALSE;
    char* text = vte_terminal_get_text(self->terminal_, nullptr, nullptr, nullptr);
    if (text && std::string_view(text).find(self->marker_) != std::string_view::npos) {
      // As the window's: the next block follows the drawing at once.
      self->painted_ = Clock::now();
      if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->ScheduleExit();
    }
    g_free(text);
    return FALSE;
  }

  GtkWidget* window_ = nullptr;
  ::VteTerminal* terminal_ = nullptr;
  std::string marker_;
  std::optional<Clock::time_point> painted_;
  int draws_ = 0;
};

// Both terminals, made once for the whole run.
struct Terminals {
  ql::testing::XvfbServer server;
  std::unique_ptr<ql::testing::TempHome> home;
  QuillonTerminal quillon;
  VteWidget vte;
};
Terminals* terminals = nullptr;
int round = 0;

const char* PayloadName(Payload payload) {
  return payload == kText ? "text" : payload == kColours ? "colours" : "listing";
}

template <typename Terminal>
void PaintBlocksOf(benchmark::State& state, Terminal& terminal, Payload payload, const ScreenSize& screen) {
  if (!terminal.Resize(screen)) return state.SkipWithError("the screen did not take its size");
  const std::string block = Block(payload, screen);
  for (auto _ : state) {
    const std::optional<Clock::duration> time = terminal.Paint(block, screen, ++round);
    if (!time) return state.SkipWithError("the last screen was not painted");
    state.SetIterationTime(std::chrono::duration<double>(*time).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
  state.SetLabel(std::string(PayloadName(payload)) + " " + std::to_string(screen.rows) + "x" +
                 std::to_string(screen.columns));
}

// The payload's last screen drawn anew, the whole window at a time, without
// host data: what one full-screen repaint of its cells costs.
template <typename Terminal>
void RepaintScreensOf(benchmark::State& state, Terminal& terminal) {
  const auto payload = static_cast<Payload>(state.range(0));
  const ScreenSize& screen = kScreens[state.range(1)];
  if (!terminal.Resize(screen)) return state.SkipWithError("the screen did not take its size");
  if (!terminal.Paint(Block(payload, screen), screen, ++round)) return state.SkipWithError("no last screen");
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (!terminal.RepaintNow()) return state.SkipWithError("the window did not repaint");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(PayloadName(payload)) + " " + std::to_string(screen.rows) + "x" +
                 std::to_string(screen.columns) + " repaints");
}

template <typename Terminal>
void PaintBlocks(benchmark::State& state, Terminal& terminal) {
  PaintBlocksOf(state, terminal, static_cast<Payload>(state.range(0)), kScreens[state.range(1)]);
}

// Arguments: the payload (0 text, 1 colours), the screen (0 24 x 80, 1
// 50 x 132) and, for the window, the jump scroll (0 the default 4 lines,
// 1 a page).
void BM_QuillonWindow(benchmark::State& state) {
  if (!terminals->quillon.SetJumpScroll(state.range(2) != 0)) return state.SkipWithError("no ScrollMode");
  PaintBlocks(state, terminals->quillon);
}
void BM_VteWidget(benchmark::State& state) { PaintBlocks(state, terminals->vte); }
// Arguments: the payload and the screen.
void BM_QuillonWindowRepaint(benchmark::State& state) { RepaintScreensOf(state, terminals->quillon); }
void BM_VteWidgetRepaint(benchmark::State& state) { RepaintScreensOf(state, terminals->vte); }
// The window's payloads with the scroll-back history off and on, in the
// same run (the default jump scroll), the vertical bar shown while the
// history is on as the program shows it; arguments: the payload (0 text,
// 1 colours, 2 a listing), the screen, history on.
//
// Each case, and each of the library's runs of it, starts from the same
// state whatever ran before: the history emptied (a ring an earlier case
// filled would have this one drop the oldest records from its first line,
// an empty one would take its first 20 MB without dropping any), then,
// with the history on, filled with the case's own lines until it drops its
// oldest lines for new ones, the state of a long session (records of
// another size would have the count of lines, and so the bar, change all
// through the case); the colour payload addresses its rows and scrolls
// none into the history, which lines of text fill for it. One block is then
// painted untimed, so that the first painting after the bar appears or
// goes (the frame's relayout) is not timed.
bool FillHistory(QuillonTerminal& quillon, Payload payload, const ScreenSize& screen) {
  const std::string lines = Block(payload == kColours ? kText : payload, screen);
  int32_t added = -1;
  for (int block = 0; block < 200; ++block) {
    const int32_t before = quillon.HistoryLines();
    if (!quillon.Paint(lines, screen, ++round)) return false;
    const int32_t now = quillon.HistoryLines() - before;
    if (added >= 0 && now < added) return true;
    added = now;
  }
  return false;
}
void BM_QuillonWindowHistory(benchmark::State& state) {
  const bool on = state.range(2) != 0;
  const auto payload = static_cast<Payload>(state.range(0));
  const ScreenSize& screen = kScreens[state.range(1)];
  QuillonTerminal& quillon = terminals->quillon;
  if (!quillon.SetJumpScroll(false) || !quillon.SetHistory(on)) return state.SkipWithError("no ScrollMode or History");
  if (!quillon.VerticalBarShows(on)) return state.SkipWithError("the vertical bar is not as the history");
  if (!quillon.Resize(screen)) return state.SkipWithError("the screen did not take its size");
  quillon.ClearHistory();
  if (quillon.HistoryLines() != 0) return state.SkipWithError("the history was not emptied");
  if (on && !FillHistory(quillon, payload, screen)) return state.SkipWithError("the history did not fill");
  if (!quillon.Paint(Block(payload, screen), screen, ++round)) return state.SkipWithError("no first screen");
  PaintBlocksOf(state, quillon, payload, screen);
  if (on && quillon.HistoryLines() <= 0) state.SkipWithError("the history kept no lines");
  quillon.SetHistory(false);
}

// The counting loop of script_bench and script_session_bench run to its end
// in the window's session: instructions a second with the window served
// beside.
void BM_QuillonScriptLoop(benchmark::State& state) {
  const std::string loop = "Dim n As Long\nFor i& = 1 To 2000000\nn = n + i& Mod 7\nNext\n";
  const std::optional<uint64_t> instructions = InstructionsOf(loop);
  if (!instructions) return state.SkipWithError("the loop does not run on a bare task");
  TimeScriptRuns(
      state, *instructions, [&] { return terminals->quillon.StartScript(Utf8ToUtf16(loop)).has_value(); },
      [] {
        return ql::testing::RunLoopUntil([] { return terminals->quillon.RunningScripts() == 0; },
                                         std::chrono::minutes(10));
      });
}

// The text payload painted while a script loops in the same session, beside
// BM_QuillonWindow's text cases (the default jump scroll); argument: the
// screen.
void BM_QuillonWindowBesideScript(benchmark::State& state) {
  if (!terminals->quillon.SetJumpScroll(false)) return state.SkipWithError("no ScrollMode");
  const std::optional<uint64_t> script = terminals->quillon.StartScript(u"Dim n As Long\nDo While 1\nn = n + 1 Mod 7\nLoop\n");
  if (!script) return state.SkipWithError("the script did not start");
  PaintBlocksOf(state, terminals->quillon, kText, kScreens[state.range(0)]);
  if (terminals->quillon.RunningScripts() != 1) state.SkipWithError("the script stopped");
  terminals->quillon.CancelScript(*script);
  ql::testing::RunLoopUntil([] { return terminals->quillon.RunningScripts() == 0; });
}

void Common(benchmark::internal::Benchmark* benchmark) {
  benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
BENCHMARK(BM_QuillonWindow)
    ->Apply(Common)
    ->ArgNames({"colours", "screen", "page"})
    ->ArgsProduct({{kText, kColours}, {0, 1}, {0, 1}});
BENCHMARK(BM_VteWidget)->Apply(Common)->ArgNames({"colours", "screen"})->ArgsProduct({{kText, kColours}, {0, 1}});
BENCHMARK(BM_QuillonWindowRepaint)
    ->Apply(Common)
    ->ArgNames({"colours", "screen"})
    ->ArgsProduct({{kText, kColours}, {0, 1}});
BENCHMARK(BM_VteWidgetRepaint)
    ->Apply(Common)
    ->ArgNames({"colours", "screen"})
    ->ArgsProduct({{kText, kColours}, {0, 1}});
BENCHMARK(BM_QuillonWindowHistory)
    ->Apply(Common)
    ->ArgNames({"payload", "screen", "history"})
    ->ArgsProduct({{kText, kColours, kListing}, {0, 1}, {0, 1}});
BENCHMARK(BM_QuillonScriptLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QuillonWindowBesideScript)->Apply(Common)->ArgNames({"screen"})->Arg(0)->Arg(1);

}  // namespace
}  // namespace ql::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto terminals = std::make_unique<ql::bench::Terminals>();
  if (!terminals->server.Started() || !ql::testing::WxTestApp::Start()) {
    std::fprintf(stderr, "gui_paint_bench: no X server or no wx\n");
    return 1;
  }
  terminals->home = std::make_unique<ql::testing::TempHome>();
  std::string reason;
  if (!terminals->quillon.Start(*terminals->home, reason)) {
    std::fprintf(stderr, "gui_paint_bench: %s\n", reason.c_str());
    terminals->quillon.Stop();
    ql::testing::WxTestApp::Stop();
    return 1;
  }
  terminals->vte.Start();
  ql::bench::terminals = terminals.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  terminals->quillon.Stop();
  terminals->vte.Stop();
  ql::testing::RunUntil([] { return wxTopLevelWindows.empty(); });
  ql::testing::WxTestApp::Stop();
  terminals->home.reset();
  return 0;
}
