// Two termvt sessions to telnetd on 127.0.0.1 in the desktop's frame,
// tiled vertically as -av asks: their pages side by side in the grid, both
// miniatures in the session bar, an xdotool click on an entry making its
// page current, and typing reaching that session alone.
#include <gtest/gtest.h>

#include <string>

#include "desktop/commandline.h"
#include "desktop/globalcfg.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr char kShellLogin[] = "#!/bin/sh\nPS1='ready$ ' exec /bin/sh -i\n";

class ArrangementTest : public DesktopSessionTest {};

TEST_F(ArrangementTest, TiledSessionsAreChosenInTheSessionBarAndTypedInto) {
  const auto telnetd = ql::testing::StartTelnetd(Home(), kShellLogin);
  ASSERT_TRUE(telnetd->Started());
  const std::string session = "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                              "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                              std::to_string(telnetd->Port()) + "\n";
  TGlobalCfg layout;
  layout.ArrangeMode = TCommandLine::kArrangeVertical;
  frame_ = new TMainFrame({WriteSession("a.qlc", session), WriteSession("b.qlc", session)}, IniFile(), menus_,
                          commands_, &layout);
  frame_->SetPosition(wxPoint(0, 0));
  frame_->Show();
  TNotebook& notebook = *frame_->Notebook();
  wxSessionBar& bar = *frame_->SessionBar();
  TSessionPanel& first = *frame_->GetSessionPanel(0);
  TSessionPanel& second = *frame_->GetSessionPanel(1);
  ASSERT_TRUE(RunUntil([&] {
    return ScreenShows(*first.Control(), u"ready$") && ScreenShows(*second.Control(), u"ready$");
  })) << ScreenText(*first.Control()) << ScreenText(*second.Control());

  // Vertical tiling of two: the second page below the first, both shown.
  EXPECT_EQ(notebook.PaneOfPage(0).dock_direction, wxAUI_DOCK_CENTER);
  EXPECT_EQ(notebook.PaneOfPage(1).dock_direction, wxAUI_DOCK_BOTTOM);
  EXPECT_EQ(notebook.PaneOfPage(1).dock_layer, 1);
  ASSERT_TRUE(RunUntil([&] { return first.IsShownOnScreen() && second.IsShownOnScreen(); }));
  EXPECT_GT(second.GetScreenPosition().y, first.GetScreenPosition().y);
  EXPECT_EQ(first.GetParent(), second.GetParent());

  // The bar shows both, the current one selected.
  ASSERT_EQ(bar.GetItemCount(), 2u);
  EXPECT_EQ(bar.GetSelection(), 1);
  notebook.SetSelection(0);
  RunPending();
  ASSERT_EQ(bar.GetSelection(), 0);

  // A click on the second entry's miniature.
  const wxRect entry = bar.FrameRect(bar.GetItemRect(1));
  const wxPoint target = bar.ClientToScreen(entry.GetTopLeft() + wxPoint(entry.width / 2, entry.height / 2));
  ASSERT_TRUE(FocusTopLevel(frame_));
  ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(target.x), std::to_string(target.y)}));
  ASSERT_TRUE(XDoTool::Click(1));
  ASSERT_TRUE(RunUntil([&] { return notebook.GetSelection() == 1; })) << "the second page is current";
  EXPECT_EQ(frame_->ActivePanel(), &second);
  EXPECT_EQ(bar.GetSelection(), 1);

  // Typing goes to the second session.
  ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == second.Control(); }));
  ASSERT_TRUE(XDoTool::Type("echo two"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  const auto answered = [](const wxQuillonCtrl& control) {
    for (int32_t row = 0; row < 24; ++row)
      if (ScreenRow(control, row) == u"two") return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return answered(*second.Control()); })) << ScreenText(*second.Control());
  EXPECT_FALSE(answered(*first.Control())) << ScreenText(*first.Control());

  // Tabbed again: one strip, the same page current, the captions set anew.
  frame_->Arrange(TCommandLine::kArrangeTabbed);
  RunPending();
  EXPECT_EQ(layout.ArrangeMode, TCommandLine::kArrangeTabbed);
  EXPECT_EQ(notebook.PaneOfPage(1).window, notebook.PaneOfPage(0).window);
  EXPECT_EQ(notebook.GetSelection(), 1);
  EXPECT_EQ(notebook.GetPageText(1).ToStdString(), Utf16ToUtf8(second.States().shortDescription));
  EXPECT_FALSE(notebook.GetPageText(1).empty());
}

}  // namespace
}  // namespace ql::desktop::test
