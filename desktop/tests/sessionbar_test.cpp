// The session bar beside two sessions of the real kernel in the desktop's
// frame: its sizes from its width, the miniatures and the red frame of the
// current session on the screen, a blank entry without a session, the
// ticks that draw only the miniatures whose screen changed, choosing an
// entry, and the end of its timer with the last session; the frame's dock
// parts left alone while a terminal repaints; the size hint beside it; and
// the short name of a session for %h.
#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/timer.h>

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "api/kernelmessages.h"
#include "desktop/kernelevents.h"
#include "desktop/sessionbar.h"
#include "desktop/sizehint.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;

constexpr char kLocalSession[] = "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n";

class SessionBarTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  TMainFrame& OpenTwo() {
    frame_ = new TMainFrame({WriteSession("a.qlc", kLocalSession), WriteSession("b.qlc", kLocalSession)}, IniFile(),
                            menus_, commands_);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->Show();
    EXPECT_TRUE(RunUntil([&] { return frame_->SessionBar()->IsShownOnScreen(); }));
    return *frame_;
  }
  // The whole screen as a person sees it.
  wxImage Screen() const {
    const std::string path = Home().Path("screen.png");
    wxImage image;
    const wxLogNull quiet;
    if (!ql::testing::SaveScreenshot(path) || !image.LoadFile(path, wxBITMAP_TYPE_PNG)) return wxImage();
    return image;
  }
  // An entry's rectangle of the bar on the screen.
  static wxRect OnScreen(const wxSessionBar& bar, const wxRect& rect) {
    return wxRect(bar.ClientToScreen(rect.GetTopLeft()), rect.GetSize());
  }
};

TEST_F(SessionBarTest, SizesFollowTheWidthAndTheTextIsMeasuredOnce) {
  TMainFrame& frame = OpenTwo();
  auto* holder = new wxFrame(nullptr, wxID_ANY, "bar");
  const int scrollBar = frame.SessionBar()->ScrollBarWidth();
  auto* bar = new wxSessionBar(holder, &frame, wxSize(179 + scrollBar, 400));
  EXPECT_EQ(bar->ItemWidth(), 179);
  EXPECT_EQ(bar->FrameWidth(), 163);
  EXPECT_EQ(bar->FrameHeight(), 108);
  const int textHeight = bar->TextHeight();
  EXPECT_GT(textHeight, 0);
  EXPECT_EQ(bar->ItemHeight(), 124 + textHeight);
  EXPECT_TRUE(bar->TimerRunning());
  EXPECT_TRUE(bar->MiniaturesOn());
  // A larger font of the window leaves the measured text as it was.
  bar->SetFont(wxFont(30, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  bar->SetSize(wxSize(240 + scrollBar, 400));
  ASSERT_TRUE(RunUntil([&] { return bar->ItemWidth() == 240; }));
  EXPECT_EQ(bar->TextHeight(), textHeight);
  EXPECT_EQ(bar->FrameWidth(), 224);
  EXPECT_EQ(bar->FrameHeight(), (4 * 224) / 6);
  EXPECT_EQ(bar->ItemHeight(), (4 * 224) / 6 + textHeight + 16);
  holder->Destroy();
}

TEST_F(SessionBarTest, ShowsBothMiniaturesWithTheCurrentOneFramedInRed) {
  TMainFrame& frame = OpenTwo();
  wxSessionBar& bar = *frame.SessionBar();
  ASSERT_EQ(bar.GetItemCount(), 2u);
  ASSERT_EQ(bar.GetSelection(), 1) << "the last opened session is current";
  // A third entry without a session stays blank.
  bar.SetItemCount(3);
  bar.RefreshAll();
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const uint32_t faceRgb = (face.Red() << 16) | (face.Green() << 8) | face.Blue();
  wxImage screen;
  const auto miniatureInk = [&](size_t item) {
    const wxRect inside = OnScreen(bar, bar.FrameRect(bar.GetItemRect(item))).Deflate(3);
    return ql::testing::InkIn(screen, inside.x, inside.y, inside.width, inside.height, faceRgb);
  };
  // Red (255, 144, 144) on the selected entry's upper-left bevel, grey on
  // the other's.
  const auto bevel = [&](size_t item) {
    const wxRect frameRect = OnScreen(bar, bar.FrameRect(bar.GetItemRect(item)));
    return ql::testing::PixelAt(screen, frameRect.x + 1, frameRect.y + 1);
  };
  ASSERT_TRUE(RunUntil([&] {
    screen = Screen();
    return screen.IsOk() && miniatureInk(0) > 100 && miniatureInk(1) > 100 && bevel(1) == 0xFF9090;
  })) << "miniature ink " << miniatureInk(0) << ", " << miniatureInk(1) << "; bevel " << std::hex << bevel(1);
  EXPECT_NE(bevel(0), 0xFF9090u);
  const wxRect blank = OnScreen(bar, bar.GetItemRect(2));
  EXPECT_EQ(ql::testing::InkIn(screen, blank.x, blank.y, blank.width, std::min(blank.height, 60), faceRgb), 0)
      << "the entry without a session is blank";
}

// The bar's tick, as its timer (identifier 100, as every timer a window
// owns) gives it, and the painting of the entries it refreshed.
void Tick(wxSessionBar& bar) {
  wxTimer timer(&bar, 100);
  wxTimerEvent tick(timer);
  bar.GetEventHandler()->ProcessEvent(tick);
  bar.Update();
  RunPending();
}

TEST_F(SessionBarTest, ATickDrawsAgainOnlyTheMiniatureWhoseScreenChanged) {
  TMainFrame& frame = OpenTwo();
  wxSessionBar& bar = *frame.SessionBar();
  const std::array<wxQuillonAppCtrl*, 2> controls = {frame.GetSessionPanel(0)->Control(),
                                                     frame.GetSessionPanel(1)->Control()};
  // The screens themselves, not the picture of a session without a
  // connection.
  for (wxQuillonAppCtrl* control : controls)
    ASSERT_EQ(control->Kernel.CustomMessage(control->Session, kKernelMsgDisconnectScreen, 0, 0), 0);
  // Each entry's screen changes and miniature drawings. The current
  // session's blinking cursor changes its screen now and then; the other
  // one's screen changes only by the host text below.
  using Entries = std::array<std::pair<uint64_t, uint64_t>, 2>;
  const auto entries = [&] {
    Entries now;
    for (size_t i = 0; i < 2; ++i) now[i] = {controls[i]->ScreenChanges(), bar.MiniatureDrawings(i)};
    return now;
  };
  const auto keptWhereUnchanged = [&](const Entries& before) {
    const Entries now = entries();
    for (size_t i = 0; i < 2; ++i)
      if (now[i].first == before[i].first) {
        EXPECT_EQ(now[i].second, before[i].second) << "entry " << i;
      }
  };
  ASSERT_TRUE(RunUntil([&] { return bar.MiniatureDrawings(0) > 0 && bar.MiniatureDrawings(1) > 0; }));
  // Once the sessions have settled a tick finds nothing to draw.
  const auto settle = [&] {
    return RunUntil([&] {
      const Entries before = entries();
      Tick(bar);
      return entries() == before;
    });
  };
  ASSERT_TRUE(settle());
  Entries before = entries();
  for (int i = 0; i < 3; ++i) Tick(bar);
  ASSERT_EQ(entries()[0].first, before[0].first) << "an idle session's screen stays";
  keptWhereUnchanged(before);

  // Host text in the first (background) session: its miniature follows at
  // the next tick.
  const wxRect inside = OnScreen(bar, bar.FrameRect(bar.GetItemRect(0))).Deflate(3);
  const auto miniature = [&] {
    const wxImage screen = Screen();
    std::vector<uint32_t> pixels;
    for (int y = inside.y; y < inside.GetBottom(); ++y)
      for (int x = inside.x; x < inside.GetRight(); ++x) pixels.push_back(ql::testing::PixelAt(screen, x, y));
    return pixels;
  };
  const std::vector<uint32_t> shown = miniature();
  std::string text;
  for (int row = 0; row < 12; ++row) text += "\x1b[7m" + std::string(70, 'M') + "\x1b[m\r\n";
  wxQuillonAppCtrl& first = *controls[0];
  first.Kernel.InsertCommsInput(first.Session, reinterpret_cast<const uint8_t*>(text.data()),
                                static_cast<int32_t>(text.size()), 0, 0);
  ASSERT_TRUE(RunUntil([&] { return first.ScreenChanges() != before[0].first; })) << "the kernel drew the text";
  Tick(bar);
  ASSERT_TRUE(RunUntil([&] { return bar.MiniatureDrawings(0) > before[0].second; }));
  keptWhereUnchanged(before);
  EXPECT_TRUE(RunUntil([&] { return miniature() != shown; })) << "the new text is in the miniature on the screen";

  // Choosing the other entry repaints both frames at once, from the kept
  // miniatures.
  ASSERT_TRUE(settle());
  before = entries();
  bar.SetSelection(0);
  wxImage screen;
  const auto bevel = [&](size_t item) {
    const wxRect frameRect = OnScreen(bar, bar.FrameRect(bar.GetItemRect(item)));
    return ql::testing::PixelAt(screen, frameRect.x + 1, frameRect.y + 1);
  };
  ASSERT_TRUE(RunUntil([&] {
    screen = Screen();
    return screen.IsOk() && bevel(0) == 0xFF9090 && bevel(1) != 0xFF9090;
  }));
  keptWhereUnchanged(before);
}

// The dock parts the frame's manager paints, counted by their borders and
// backgrounds, apart for the paints the toolkit gives the frame under a
// repainted child (an update region wholly under the frame's panes) and for
// every other drawing (the frame's own repaints, a layout's).
class CountingDockArt final : public wxAuiDefaultDockArt {
 public:
  CountingDockArt(const wxWindow& frame, int& underPanes, int& elsewhere)
      : frame_(frame), underPanes_(underPanes), elsewhere_(elsewhere) {}
  void DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override {
    Count();
    wxAuiDefaultDockArt::DrawBackground(dc, window, orientation, rect);
  }
  void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override {
    Count();
    wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
  }

 private:
  void Count() { ++(PaintUnderPanes() ? underPanes_ : elsewhere_); }
  bool PaintUnderPanes() const {
    const wxRegion& region = frame_.GetUpdateRegion();
    if (region.IsEmpty()) return false;
    for (wxRegionIterator part(region); part; ++part) {
      bool covered = false;
      for (const wxWindow* child : frame_.GetChildren())
        covered = covered || (child->IsShown() && !child->IsTopLevel() && child->GetRect().Contains(part.GetRect()));
      if (!covered) return false;
    }
    return true;
  }

  const wxWindow& frame_;
  int& underPanes_;
  int& elsewhere_;
};

// The toolkit gives the frame a paint under each repainted terminal; the
// dock parts are not drawn for it. Paints of the frame for other reasons
// (one the first showing left late, a layout) may come at any time and draw
// them, as they should.
TEST_F(SessionBarTest, ATerminalsRepaintsLeaveTheFramesDockPartsAlone) {
  TMainFrame& frame = OpenTwo();
  wxQuillonAppCtrl& current = *frame.GetSessionPanel(1)->Control();
  int underPanes = 0;
  int elsewhere = 0;
  wxAuiManager::GetManager(&frame)->SetArtProvider(new CountingDockArt(frame, underPanes, elsewhere));
  int terminalPaints = 0;
  current.Bind(wxEVT_TERMINAL_PAINTED, [&](wxCommandEvent& event) {
    ++terminalPaints;
    event.Skip();
  });
  frame.Refresh();
  ASSERT_TRUE(RunUntil([&] { return elsewhere > 0; })) << "the frame's own repaint paints them";
  for (int paint = 1; paint <= 5; ++paint) {
    ASSERT_EQ(current.Kernel.CustomMessage(current.Session, kKernelMsgRepaintWindow, 0, 0), 0);
    ASSERT_TRUE(RunUntil([&] { return terminalPaints >= paint; }));
  }
  // What the repaints left for the frame is painted now.
  frame.Update();
  RunPending();
  EXPECT_EQ(underPanes, 0) << "five repaints of the terminal";
  // A part of the frame that no pane covers: the manager paints again.
  const int before = elsewhere;
  frame.RefreshRect(wxRect(frame.GetClientSize()));
  EXPECT_TRUE(RunUntil([&] { return elsewhere > before; }));
}

TEST_F(SessionBarTest, ChoosingAnEntryMakesItsPageCurrent) {
  TMainFrame& frame = OpenTwo();
  wxSessionBar& bar = *frame.SessionBar();
  bar.SetSelection(0);
  wxCommandEvent chosen(wxEVT_LISTBOX, kSessionBarId);
  chosen.SetEventObject(&bar);
  chosen.SetInt(0);
  bar.GetEventHandler()->ProcessEvent(chosen);
  RunPending();
  EXPECT_EQ(frame.Notebook()->GetSelection(), 0);
  EXPECT_EQ(frame.ActivePanel(), frame.GetSessionPanel(0));
  frame.Notebook()->SetSelection(1);
  RunPending();
  EXPECT_EQ(bar.GetSelection(), 1) << "the bar follows the notebook";
}

TEST_F(SessionBarTest, TheLastSessionClosedStopsTheMiniatures) {
  frame_ = new TMainFrame({WriteSession("a.qlc", kLocalSession)}, IniFile(), menus_, commands_);
  frame_->Show();
  wxSessionBar& bar = *frame_->SessionBar();
  ASSERT_TRUE(bar.TimerRunning());
  frame_->CloseSession(frame_->GetSessionPanel(0));
  EXPECT_FALSE(bar.TimerRunning());
  EXPECT_FALSE(bar.MiniaturesOn());
  frame_ = nullptr;
  EXPECT_TRUE(RunUntil([] { return wxTopLevelWindows.empty(); }));
}

TEST_F(SessionBarTest, TheSizeHintStaysWhileItIsShownAndHidesASecondAfter) {
  auto* parent = new wxFrame(nullptr, wxID_ANY, "hint parent", wxPoint(0, 0), wxSize(600, 400));
  parent->Show();
  auto* hint = new TSizeHintWindow(parent);
  hint->Text()->SetLabel("24x80");
  const wxPoint corner(500, 300);
  hint->ShowAt(corner);
  EXPECT_EQ(hint->GetPosition() + hint->GetSize(), corner) << "its bottom-right corner is the point";
  const wxSize small = hint->GetSize();
  using Clock = std::chrono::steady_clock;
  // Shown again every 300 ms for two seconds: it never hides.
  for (int i = 0; i < 7; ++i) {
    const auto next = Clock::now() + std::chrono::milliseconds(300);
    RunUntil([&] { return Clock::now() >= next; });
    EXPECT_TRUE(hint->IsShown()) << i;
    hint->ShowAt(corner);
  }
  const auto last = Clock::now();
  ASSERT_TRUE(RunUntil([&] { return !hint->IsShown(); }));
  const auto shown = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last);
  EXPECT_GE(shown.count(), 950) << "hidden about a second after the last";
  EXPECT_LT(shown.count(), 20000);

  hint->Text()->SetLabel("124x200 columns");
  hint->ShowAt(corner);
  EXPECT_GT(hint->GetSize().x, small.x);
  EXPECT_EQ(hint->GetPosition() + hint->GetSize(), corner) << "it grows to the left and upwards";
  EXPECT_EQ(hint->Text()->GetPosition(), wxPoint(2, 2));
  parent->Destroy();
}

TEST_F(SessionBarTest, TheShortNameTheKernelReportsStandsForH) {
  OpenFrame(WriteSession("a.qlc", kLocalSession));
  char letter[2] = {' ', '\0'};
  Control().Kernel.CustomMessage(Control().Session, kKernelMsgShortName, 1, reinterpret_cast<uint64_t>(letter));
  const char expected = letter[0] == '\0' ? ' ' : letter[0];
  TSessionStates& states = Panel().States();
  states.LoadTexts(Control());
  EXPECT_EQ(states.shortName, std::u16string(1, static_cast<char16_t>(expected)));
  EXPECT_EQ(states.ExpandText(u"[%h]"), u"[" + std::u16string(1, static_cast<char16_t>(expected)) + u"]");

  // A control without a kernel: a blank.
  wxQuillonCtrl unbound(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, IniFile(), Home().WidePath("nokernel"));
  ASSERT_EQ(unbound.Kernel.CustomMessage, nullptr);
  TSessionStates alone;
  alone.LoadTexts(unbound);
  EXPECT_EQ(alone.ExpandText(u"[%h]"), u"[ ]");
  EXPECT_EQ(alone.shortDescriptionTemplate, u"%N - %S");
  EXPECT_FALSE(alone.fullScreenClipboardDefault);
}

}  // namespace
}  // namespace ql::desktop::test
