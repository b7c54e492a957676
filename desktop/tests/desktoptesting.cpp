/*
 * Sets up and clears away the windows of a desktop test, and reads a session's screen through the
 * kernel functions bound in its control. What happens later, such as output, focus, dialogs or a
 * program's end, is awaited with RunUntil, which gives up after a time, so callers have to check
 * the result. The screen helpers build on ScreenRow, which answers failure with an empty row. Cell
 * and the session files share one fixed cell size, so a cell's pixels can be computed without
 * asking the kernel for them.
 */
#include "desktoptesting.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/display.h>

#include <cstdlib>
#include <optional>

#include "api/records.h"
#include "desktop/gridfit.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::desktop::test {

using ql::testing::RunUntil;

std::u16string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? Utf8ToUtf16(directory) : std::u16string();
}

void DesktopTest::SetUp() {
  GuiTest::SetUp();
  // The directory is a default shared by all controls, so it has to be set before a test creates
  // its first one.
  wxQuillonCtrl::SetDefaultKernelDir(BinDirectory());
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\nssh=SSH\n[EmulList]\ntermvt=DEC VT series\n");
}

void DesktopTest::TearDown() {
  // The screen is kept first, while the windows of a failed test are still on it.
  KeepScreenOfFailure();
  // Destroy only marks a top-level window; wx deletes it from the event loop. The loop below is
  // therefore needed before the base class tears down the rest.
  for (wxWindow* window : wxTopLevelWindows) window->Destroy();
  RunUntil([] { return wxTopLevelWindows.empty(); });
  ql::testing::RunPending();
  GuiTest::TearDown();
}

std::u16string DesktopTest::WriteSession(const std::string& name, const std::string& text) const {
  // The section is appended as it is, so a text without one must end in a line break, or the
  // header would join its last line.
  Home().WriteFile(name, text.find("[Display]") == std::string::npos ? text + kFixedCellDisplay : text);
  return Home().WidePath(name);
}

TMainFrame* DesktopSessionTest::OpenFrame(const std::u16string& file) {
  frame_ = new TMainFrame({file}, IniFile(), menus_, commands_);
  frame_->SetPosition(wxPoint(0, 0));
  frame_->Show();
  return frame_;
}

int32_t DesktopSessionTest::ConnectState() const {
  // Stays -1 when the kernel does not fill it in, which no test takes for a connection state.
  int32_t state = -1;
  Control().Kernel.CommGetConnectState(Control().Session, &state);
  return state;
}

bool DesktopSessionTest::Shows(const std::u16string& text) const {
  return RunUntil([&] { return ScreenShows(Control(), text); });
}

wxRect DesktopSessionTest::Cell(int32_t row, int32_t column) const {
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  Control().Kernel.DispGetDisplayInfo(Control().Session, &info);
  const wxSize client = Control().GetClientSize();
  // Half of the space left over lies before the grid. With 80 by 24 cells in a client area of 820
  // by 500, row 2, column 3 starts at x = 10 + 30 = 40 and y = 10 + 40 = 50.
  return wxRect((client.x - info.visibleColumns * kCellWidth) / 2 + column * kCellWidth,
                (client.y - info.visibleRows * kCellHeight) / 2 + row * kCellHeight, kCellWidth, kCellHeight);
}

bool DesktopSessionTest::GridFits() const {
  const std::optional<TGridRoom> room = FixedGridRoom(Control());
  if (!room || GrowthToShowGrid(*room) == wxSize(0, 0)) return true;
  const wxRect area = wxDisplay(0u).GetClientArea();
  // The grid still lacks room here, which is accepted only if the frame already fills the work
  // area in one direction.
  return frame_->GetSize().x >= area.width || frame_->GetSize().y >= area.height;
}

bool DesktopSessionTest::FocusControl() const {
  if (!FocusTopLevel(frame_)) return false;
  Control().SetFocus();
  return RunUntil([&] { return wxWindow::FindFocus() == &Control(); });
}

bool ShowsGlyph(const wxImage& surface, const wxRect& cell) {
  // InkIn counts pixels that differ from the given colour. An empty black cell fails the first
  // count and the solid white cursor block the second; a character passes both.
  return surface.IsOk() && wxRect(surface.GetSize()).Contains(cell) &&
         ql::testing::InkIn(surface, cell.x, cell.y, cell.width, cell.height, kBlack) > 0 &&
         ql::testing::InkIn(surface, cell.x, cell.y, cell.width, cell.height, kWhite) > 0;
}

// The 20 and 10 of BaseFont have to agree with kCellHeight and kCellWidth, from which Cell
// computes.
const char DesktopTest::kFixedCellDisplay[] =
    "[Display]\nAutoScale=0\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n";

std::u16string ScreenRow(const wxQuillonCtrl& control, int32_t row) {
  if (!control.Kernel.DispReadDataW || !control.Kernel.DispGetDisplayInfo || control.Session == 0) return {};
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  if (control.Kernel.DispGetDisplayInfo(control.Session, &info) != 0 || info.columns <= 0) return {};
  std::u16string text(static_cast<size_t>(info.columns), u'\0');
  uint64_t read = 0;
  if (control.Kernel.DispReadDataW(control.Session, row, 0, text.data(), nullptr, text.size(), &read) != 0) return {};
  text.resize(std::min<uint64_t>(read, text.size()));
  for (char16_t& c : text)
    if (c == 0) c = u' ';
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole text is erased. Zeros
  // were turned into blanks before, so they are trimmed as well.
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

bool ScreenShows(const wxQuillonCtrl& control, const std::u16string& text) {
  for (int32_t row = 0; row < 24; ++row)
    if (ScreenRow(control, row).find(text) != std::u16string::npos) return true;
  return false;
}

std::string ScreenText(const wxQuillonCtrl& control) {
  std::string screen;
  for (int32_t row = 0; row < 24; ++row) screen += Utf16ToUtf8(ScreenRow(control, row)) + "\n";
  return screen;
}

bool FocusTopLevel(wxTopLevelWindow* window) {
  // The GDK window exists only once the widget is realized, so its X id cannot be taken earlier.
  if (!RunUntil([&] { return window->IsShownOnScreen(); })) return false;
  const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(window->GetHandle()));
  return ql::testing::XDoTool::Focus(xid) && RunUntil([&] { return window->IsActive(); });
}

wxTopLevelWindow* WaitForDialog(const wxString& title) {
  wxTopLevelWindow* found = nullptr;
  RunUntil([&] { return (found = ql::testing::OpenDialog(title)) != nullptr; });
  return found;
}

// A search fails while a window it meets goes away: it is asked again.
bool FindShownWindow(const std::string& name, unsigned long& window) {
  std::string found;
  if (!RunUntil([&] {
        return ql::testing::XDoTool::Output({"search", "--onlyvisible", "--name", name}, found) && !found.empty();
      }))
    return false;
  // The search prints one id per line, and stoul stops at the first line break, which leaves the
  // first match.
  window = std::stoul(found);
  return true;
}

std::optional<int> WaitForProgramEnd(ql::testing::ChildProcess& program) {
  std::optional<int> status;
  // Each wait is short, so that RunUntil can serve the windows' events in between.
  RunUntil([&] { return (status = program.WaitForExit(100)).has_value(); });
  return status;
}

}  // namespace ql::desktop::test
