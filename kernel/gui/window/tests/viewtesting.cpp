/*
 * Drives a live session for the view tests and records what the kernel reports to them. Set-up
 * loads further exports, registers one callback for a fixed list of events and waits until rows
 * are in view. The callback copies events into a log that outlives a single test, and the query
 * helpers filter that log by id. The cell geometry is worked out afresh from the display info at
 * each call, so a point holds only until the view scrolls or is resized.
 */
#include "viewtesting.h"

#include <string>

#include "api/events.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// The base font's cell.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;

// A function's static, because Hear is a plain function with no fixture to reach; SetUp empties it
// so that no test sees the events of the one before.
std::vector<HeardEvent>& Log() {
  static std::vector<HeardEvent> log;
  return log;
}

int32_t Hear(uint64_t, uint32_t id, uint64_t, uint64_t wParam, uint64_t lParam) {
  HeardEvent heard{};
  heard.id = id;
  heard.wParam = wParam;
  heard.lParam = lParam;
  // The record is copied here, since tests look at it after the callback has returned. An lParam
  // of zero leaves the mouse record zeroed.
  if (id >= static_cast<uint32_t>(NEV_MOUSEDOWN) && id <= static_cast<uint32_t>(NEV_MOUSEMOVE) && lParam)
    heard.mouse = *reinterpret_cast<const MouseEventInfo*>(lParam);
  if (id == static_cast<uint32_t>(NEV_KEYSTRING)) {
    const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
    heard.text.assign(static_cast<const char16_t*>(info->data), info->length);
    heard.tag = info->value1;
  }
  Log().push_back(heard);
  return 0;
}

// TearDown pairs the registrations with these ids by index, so both must keep the same order.
constexpr int32_t kHeardEvents[] = {NEV_VIEWINGHISTORY, NEV_MOUSEDOWN, NEV_MOUSEUP, NEV_MOUSEDBLCLK,
                                    NEV_MOUSEMOVE,      NEV_KEYSTRING, NEV_APPMSG};

}  // namespace

void ViewTest::SetUp() {
  Log().clear();
  GuiKernelTest::SetUp();
  // A fatal failure in the base set-up only returns from that function, so it has to be asked for
  // here.
  if (HasFatalFailure()) return;
  getPause_ = LoadedExport<decltype(getPause_)>("qln4gui.so", "GetPause");
  dispGetSelect_ = LoadedExport<decltype(dispGetSelect_)>("qln4gui.so", "DispGetSelect");
  dispGetCursorPos_ = LoadedExport<decltype(dispGetCursorPos_)>("qln4gui.so", "DispGetCursorPos");
  dispClear_ = LoadedExport<decltype(dispClear_)>("qln4gui.so", "DispClear");
  kbdMacro_ = LoadedExport<decltype(kbdMacro_)>("qln4gui.so", "KbdMacroW");
  ASSERT_TRUE(getPause_ && dispGetSelect_ && dispGetCursorPos_ && dispClear_ && kbdMacro_);
  for (int32_t id : kHeardEvents) {
    uint32_t registration = 0;
    ASSERT_EQ(Kernel().RegisterEvent(Session(), id, 0, &Hear, &registration), 0);
    registrations_.push_back(registration);
  }
  // The first layout and the bars it set.
  ASSERT_TRUE(RunUntil([&] { return Info().visibleRows > 0; }));
}

void ViewTest::TearDown() {
  // Counts the registrations, not the table: if set-up stopped halfway, just those made are
  // undone.
  for (size_t i = 0; i < registrations_.size(); ++i)
    Kernel().UnregisterEvent(Session(), kHeardEvents[i], static_cast<int32_t>(registrations_[i]));
  ReleaseCapture();
  GuiKernelTest::TearDown();
}

long ViewTest::HostWindowStyle() const { return wxWANTS_CHARS | wxVSCROLL | wxHSCROLL; }

std::string ViewTest::SessionFile() const {
  // The base font gives the cell size the constants above assume. DisplaySettings() continues the
  // Display section and must end in a newline, or the Mouse heading would join its last line.
  std::string file = "[Session]\nEmulation=" + EmulationModule() +
                     "\nCommunications=\nAutoConnect=0\n[Colours]\nScheme=Terminal\n"
                     "[Display]\nDisconScreenMode=0\nAutoScale=0\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n" +
                     DisplaySettings();
  if (const std::string mouse = MouseSection(); !mouse.empty()) file += "[Mouse]\n" + mouse;
  return file;
}

DispDisplayInfoRecord ViewTest::Info() const {
  DispDisplayInfoRecord info{};
  info.Size = sizeof info;
  EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), 0);
  return info;
}

DispSelectionRecord ViewTest::Selection() const {
  DispSelectionRecord record{};
  record.Size = sizeof record;
  EXPECT_EQ(dispGetSelect_(Session(), &record), 0);
  return record;
}

int32_t ViewTest::PauseFlags() const {
  // Not a plausible "no flags" value, so a failed call does not pass for zero.
  int32_t flags = -1;
  EXPECT_EQ(getPause_(Session(), &flags), 0);
  return flags;
}

LRESULT ViewTest::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return Kernel().ProcessWindowsMessage(Session(), Handle(), message, wParam, static_cast<uint64_t>(lParam));
}

bool ViewTest::FillHistory(int32_t lines) const {
  // The screen's rows fill first; each line after them scrolls one off.
  // While no row is in view nothing is painted, and the lines go in fast.
  const int32_t rows = Info().rows;
  const wxSize size = Frame()->GetClientSize();
  // Less than one cell high, so that no whole row fits.
  Frame()->SetClientSize(size.x, 5);
  if (!RunUntil([&] { return Info().visibleRows == 0; })) return false;
  std::string data;
  // With 24 rows and 100 lines wanted, 123 numbered lines and "end" make 124 rows: 100 scroll off
  // and "end" stands on row 23.
  for (int32_t line = 1; line <= lines + rows - 1; ++line) data += std::to_string(line) + "\r\n";
  data += "end";
  HostSends(data);
  // The last line scrolls off before "end" is written, so the history's count alone would be met
  // too early.
  const bool filled = RunUntil([&] { return Info().historyLines >= lines && ReadRow(rows - 1, 3) == u"end"; });
  Frame()->SetClientSize(size);
  return filled && RunUntil([&] { return Window()->GetClientSize().y > 5 && Info().visibleRows > 0; });
}

int ViewTest::TextTop() const {
  const DispDisplayInfoRecord info = Info();
  return (Window()->GetClientSize().y - info.visibleRows * kCellHeight) / 2;
}

LPARAM ViewTest::PointIn(int32_t row, int32_t col, bool rightHalf) const {
  const DispDisplayInfoRecord info = Info();
  const int left = (Window()->GetClientSize().x - info.visibleColumns * kCellWidth) / 2;
  // In a client area 810 wide with 80 columns in view, the left margin is 5; column 3 then gives x
  // 37 for the left half and 42 for the right.
  const int x = left + (col - info.firstVisibleColumn) * kCellWidth + (rightHalf ? 7 : 2);
  const int y = TextTop() + (row - info.firstVisibleRow) * kCellHeight + kCellHeight / 2;
  return Point(x, y);
}

std::vector<HeardEvent> ViewTest::Heard(int32_t id) const {
  std::vector<HeardEvent> found;
  for (const HeardEvent& heard : Log())
    if (heard.id == static_cast<uint32_t>(id)) found.push_back(heard);
  return found;
}

bool ViewTest::AwaitHeard(int32_t id, size_t count) const {
  // Counts from the last ForgetHeard, not from this call; events already heard satisfy it at once.
  return RunUntil([&] { return Heard(id).size() >= count; });
}

void ViewTest::ForgetHeard() const { Log().clear(); }

}  // namespace ql::gui::test
