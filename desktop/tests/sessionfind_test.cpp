// Find and find next of the session panel in the desktop's own frame,
// panel and control, with a session of the real kernel against inetutils
// telnetd on 127.0.0.1. A host writes "mark 1" to "mark 60", so that the
// first lines lie in the history: the find dialog opens with the
// remembered choices, Close leaves them, Find stores them even without a
// match; the start of a search from the current position follows the rows
// the window shows, forward and backward; the options and the history
// reach the search; find next goes on behind each match until "No more
// matches". Then a person at a shell: `seq 100` typed, Edit and Find
// clicked in the menus, "57" and Return select the 57, and Find next
// shows "No more matches".
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "api/records.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/finddialog.h"
#include "desktop/globalcfg.h"
#include "desktop/wxtext.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

// Last: X11's macros would spoil the headers above.
#include <gdk/gdkx.h>

namespace ql::desktop::test {
namespace {

using ql::testing::Choose;
using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

// Cells of a fixed size, and a history that keeps what scrolls off.
const std::string kHistoryDisplay =
    "[Display]\nAutoScale=0\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\nHistory=1\nHistorySize=200\n";

// What the find dialog is given before Find is pressed.
struct Search {
  std::u16string text;
  bool backward = false;
  bool fromPosition = false;
  bool matchCase = false;
  bool wholeWords = false;
  bool excludeHistory = false;
};

void Choose(TFindTextDlg& dialog, const Search& search) {
  dialog.TextBox()->SetValue(ToWx(search.text));
  (search.backward ? dialog.Backward() : dialog.Forward())->SetValue(true);
  (search.fromPosition ? dialog.FromCurrentPosition() : dialog.EntireRegion())->SetValue(true);
  dialog.MatchCase()->SetValue(search.matchCase);
  dialog.WholeWords()->SetValue(search.wholeWords);
  dialog.ExcludeHistory()->SetValue(search.excludeHistory);
}

class SessionFindTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    telnetd_ = ql::testing::StartTelnetd(
        Home(), "#!/bin/sh\ni=1\nwhile [ $i -le 60 ]; do echo \"mark $i\"; i=$((i + 1)); done\necho READY\nexec cat\n");
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("find.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                       "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                           std::to_string(telnetd_->Port()) + "\n" + kHistoryDisplay));
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
    ASSERT_TRUE(Shows(u"mark 60")) << ScreenText(Control());
    // "mark 1" is in the history.
    ASSERT_TRUE(RunUntil([&] {
      for (firstMark_ = -Info().historyLines; firstMark_ < 0; ++firstMark_)
        if (ScreenRow(Control(), firstMark_) == u"mark 1") return true;
      return false;
    })) << Info().historyLines;
  }

  DispDisplayInfoRecord Info() const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    EXPECT_EQ(Control().Kernel.DispGetDisplayInfo(Control().Session, &info), 0);
    return info;
  }
  DispSelectionRecord Selection() const {
    DispSelectionRecord selection{};
    selection.Size = sizeof selection;
    EXPECT_EQ(Control().Kernel.DispGetSelect(Control().Session, &selection), 0);
    return selection;
  }
  // The line of the selection's first row.
  std::u16string SelectedLine() const { return ScreenRow(Control(), Selection().firstRow); }
  // The window's first row.
  void ViewFrom(int32_t row) const {
    ASSERT_EQ(Control().Kernel.SetWindowOffset(Control().Session, 0, row, 0), 0);
    ASSERT_EQ(Info().firstVisibleRow, row);
  }

  // Runs the command while the find dialog it opens is given the search
  // and confirmed, or closed when `confirm` is false.
  void Find(const Search& search, bool confirm = true) {
    WhenDialogOpens opens("Find Text", [&](wxDialog& shown) {
      auto& dialog = dynamic_cast<TFindTextDlg&>(shown);
      Choose(dialog, search);
      Press(dialog, confirm ? kFindButtonId : kFindCloseButtonId);
    });
    Command(kCmdEditFind);
    EXPECT_TRUE(opens.Acted());
  }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    Panel().GetEventHandler()->ProcessEvent(event);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  // The row of "mark 1".
  int32_t firstMark_ = 0;
};

TEST_F(SessionFindTest, TheDialogOpensWithTheRememberedChoicesAndCloseLeavesThem) {
  TGlobalCfg& layout = frame_->GlobalCfg();
  layout.findText = u"abc";
  layout.findMatchCase = true;
  layout.findWholeWords = false;
  layout.findExcludeHistory = true;
  layout.findDirection = 8;
  layout.findRegion = 4;
  ModalAnswers answers;
  bool shownAsRemembered = false;
  WhenDialogOpens opens("Find Text", [&](wxDialog& shown) {
    auto& dialog = dynamic_cast<TFindTextDlg&>(shown);
    shownAsRemembered = dialog.GetText() == u"abc" && dialog.MatchCase()->GetValue() &&
                        !dialog.WholeWords()->GetValue() && dialog.ExcludeHistory()->GetValue() &&
                        dialog.Backward()->GetValue() && !dialog.Forward()->GetValue() &&
                        dialog.FromCurrentPosition()->GetValue() && !dialog.EntireRegion()->GetValue();
    Choose(dialog, {u"mark", false, false, false, true, false});
    Press(dialog, kFindCloseButtonId);
  });
  Command(kCmdEditFind);
  ASSERT_TRUE(opens.Acted());
  EXPECT_TRUE(shownAsRemembered);
  EXPECT_EQ(layout.findText, u"abc");
  EXPECT_TRUE(layout.findMatchCase);
  EXPECT_FALSE(layout.findWholeWords);
  EXPECT_TRUE(layout.findExcludeHistory);
  EXPECT_EQ(layout.findDirection, 8);
  EXPECT_EQ(layout.findRegion, 4);
  EXPECT_EQ(Selection().kind, 0) << "nothing searched";
  EXPECT_TRUE(answers.Boxes().empty());

  // Confirmed, the choices are kept although nothing matched.
  Find({u"nowhere", false, false, false, true, false});
  ASSERT_EQ(answers.Boxes().size(), 1u);
  EXPECT_EQ(answers.Boxes()[0].message, "No match for search text 'nowhere'");
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(answers.Boxes()[0].style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
  EXPECT_EQ(answers.Boxes()[0].parent, frame_);
  EXPECT_EQ(layout.findText, u"nowhere");
  EXPECT_FALSE(layout.findMatchCase);
  EXPECT_TRUE(layout.findWholeWords);
  EXPECT_FALSE(layout.findExcludeHistory);
  EXPECT_EQ(layout.findDirection, 0);
  EXPECT_EQ(layout.findRegion, 0);
}

TEST_F(SessionFindTest, SearchesFromTheCurrentPositionStartAtTheRowsTheWindowShows) {
  const DispDisplayInfoRecord info = Info();
  const int32_t history = info.historyLines;
  ASSERT_GT(history, info.visibleRows + 1) << "a view wholly in the history";
  // The row of "mark 60": the last one before READY.
  int32_t last = 0;
  while (last < info.rows && ScreenRow(Control(), last) != u"mark 60") ++last;
  ASSERT_LT(last, info.rows) << ScreenText(Control());
  const int32_t top = -10;
  ASSERT_GT(last, top + info.visibleRows - 1) << "every row the window shows is a mark";
  const struct {
    const char* name;
    int32_t viewTop;
    Search search;
    int32_t row;  // of the match; a "No match" box when above the history
  } cases[] = {
      {"forward from the first row shown", top, {u"mark", false, true}, top},
      {"backward from the last row shown", top, {u"mark", true, true}, top + info.visibleRows - 1},
      {"forward through the history", top, {u"mark", false, false}, firstMark_},
      {"forward without the history", top, {u"mark", false, false, false, false, true}, 0},
      {"backward over everything", top, {u"mark", true, false}, last},
      {"forward from a view above the screen, without the history", -history,
       {u"mark", false, true, false, false, true}, 0},
      {"backward from a view above the screen, without the history", -history,
       {u"mark", true, true, false, false, true}, -history - 1},
  };
  for (const auto& c : cases) {
    ModalAnswers answers;
    ViewFrom(c.viewTop);
    Find(c.search);
    if (c.row < -history) {
      EXPECT_EQ(answers.Messages(), std::vector<std::string>{"No match for search text 'mark'"}) << c.name;
      continue;
    }
    EXPECT_TRUE(answers.Boxes().empty()) << c.name << ": " << answers.Messages().front();
    const DispSelectionRecord selection = Selection();
    EXPECT_EQ(selection.kind != 0 ? selection.firstRow : INT32_MIN, c.row) << c.name;
    EXPECT_EQ(selection.firstColumn, 0) << c.name;
    EXPECT_EQ(selection.lastColumn, 3) << c.name;
  }
}

TEST_F(SessionFindTest, CaseWholeWordsAndTheHistoryReachTheSearch) {
  const struct {
    const char* name;
    Search search;
    const char16_t* line;  // the matched line; null for none
  } cases[] = {
      {"any case", {u"MARK 1"}, u"mark 1"},
      {"exact case", {u"MARK 1", false, false, true}, nullptr},
      {"backward, parts of words", {u"mark 6", true}, u"mark 60"},
      {"backward, whole words", {u"mark 6", true, false, false, true}, u"mark 6"},
      {"the history left out", {u"mark 1", false, false, false, false, true}, nullptr},
  };
  ViewFrom(0);
  for (const auto& c : cases) {
    ModalAnswers answers;
    Find(c.search);
    if (!c.line) {
      EXPECT_EQ(answers.Messages(), std::vector<std::string>{"No match for search text '" +
                                                             Utf16ToUtf8(c.search.text) + "'"})
          << c.name;
      continue;
    }
    EXPECT_TRUE(answers.Boxes().empty()) << c.name;
    EXPECT_EQ(SelectedLine(), c.line) << c.name;
  }
}

TEST_F(SessionFindTest, FindNextGoesOnBehindEachMatchUntilNoMoreMatch) {
  ModalAnswers answers;
  Find({u"mark 5"});
  ASSERT_TRUE(answers.Boxes().empty());
  std::vector<std::u16string> lines{SelectedLine()};
  int32_t row = Selection().firstRow;
  for (int i = 0; i < 20 && answers.Boxes().empty(); ++i) {
    Command(kCmdEditFindNext);
    if (!answers.Boxes().empty()) break;
    EXPECT_GT(Selection().firstRow, row);
    row = Selection().firstRow;
    lines.push_back(SelectedLine());
  }
  std::vector<std::u16string> expected{u"mark 5"};
  for (int i = 50; i <= 59; ++i) expected.push_back(u"mark " + Latin1ToUtf16(std::to_string(i)));
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(answers.Boxes().size(), 1u);
  EXPECT_EQ(answers.Boxes()[0].message, "No more matches for search text 'mark 5'");
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
  EXPECT_EQ(answers.Boxes()[0].style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
  EXPECT_EQ(answers.Boxes()[0].parent, frame_);
  // The record stays where the kernel left it: again nothing, and the
  // last match still selected.
  Command(kCmdEditFindNext);
  EXPECT_EQ(answers.Boxes().size(), 2u);
  EXPECT_EQ(SelectedLine(), u"mark 59");
}

// ---- a person at a shell ------------------------------------------------------

// Message boxes shown as usual, written down.
class ShownBoxes : public wxModalDialogHook {
 public:
  ShownBoxes() { Register(); }
  ~ShownBoxes() override { Unregister(); }

  std::vector<std::string> messages;
  std::vector<wxWindow*> parents;
  wxMessageDialog* open = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      messages.push_back(box->GetMessage().utf8_string());
      parents.push_back(box->GetParent());
      open = box;
    }
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog == open) open = nullptr;
  }
};

// The centre of a widget on the screen.
wxPoint ScreenCentre(GtkWidget* widget) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  // A widget without a window of its own lies in its ancestor's.
  if (!gtk_widget_get_has_window(widget)) {
    x += allocation.x;
    y += allocation.y;
  }
  return {x + allocation.width / 2, y + allocation.height / 2};
}

class ShellFindTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\nPS1='ql$ ' exec /bin/sh -i\n");
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("shell.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                        "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                            std::to_string(telnetd_->Port()) + "\n" + kHistoryDisplay));
    ASSERT_TRUE(Shows(u"ql$")) << ScreenText(Control());
    frame_->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
      opened_ = event.GetMenu();
      event.Skip();
    });
  }
  // A click on a menu's title, then on its entry with the id.
  void ClickMenuEntry(size_t menu, int id) {
    wxMenuBar& bar = *frame_->GetMenuBar();
    opened_ = nullptr;
    GList* titles = gtk_container_get_children(GTK_CONTAINER(bar.GetHandle()));
    GtkWidget* title = GTK_WIDGET(g_list_nth_data(titles, static_cast<guint>(menu)));
    g_list_free(titles);
    ASSERT_NE(title, nullptr);
    const wxPoint at = ScreenCentre(title);
    ASSERT_TRUE(XDoTool::Run({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)}));
    ASSERT_TRUE(XDoTool::Click(1));
    ASSERT_TRUE(RunUntil([&] { return opened_ == bar.GetMenu(menu); })) << "menu " << menu;
    wxMenuItem* entry = bar.GetMenu(menu)->FindItem(id);
    ASSERT_NE(entry, nullptr) << id;
    GtkWidget* widget = entry->GetMenuItem();
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_height(widget) > 1; }));
    const wxPoint item = ScreenCentre(widget);
    ASSERT_TRUE(XDoTool::Run({"mousemove", "--sync", std::to_string(item.x), std::to_string(item.y)}));
    ASSERT_TRUE(XDoTool::Click(1));
  }
  // The screen as a PNG in the home, and in QL_SCREENSHOT_DIR when that is
  // set, for a person to look at.
  void Screenshot(const std::string& name) const {
    const std::string path = Home().Path(name);
    EXPECT_TRUE(ql::testing::SaveScreenshot(path));
    if (const char* keep = std::getenv("QL_SCREENSHOT_DIR"))
      std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
  // The menu that opened last.
  wxMenu* opened_ = nullptr;
};

TEST_F(ShellFindTest, FindInTheMenuSelectsTheTypedTextAndFindNextFindsNoMore) {
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("seq 100"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] {
    for (int32_t row = 0; row < 24; ++row)
      if (ScreenRow(Control(), row) == u"100") return true;
    return false;
  })) << ScreenText(Control());

  // Edit, Find...: "57" typed into the dialog, and Return.
  bool typed = false;
  WhenDialogOpens opens("Find Text", [&](wxDialog& dialog) {
    ASSERT_TRUE(FocusTopLevel(&dialog));
    ASSERT_TRUE(XDoTool::Type("57"));
    ASSERT_TRUE(XDoTool::Key("Return"));
    typed = true;
  });
  ClickMenuEntry(1, kCmdEditFind);
  ASSERT_TRUE(RunUntil([&] { return typed; }));
  DispSelectionRecord selection{};
  selection.Size = sizeof selection;
  ASSERT_TRUE(RunUntil([&] {
    return Control().Kernel.DispGetSelect(Control().Session, &selection) == 0 && selection.kind != 0;
  }));
  const std::u16string line = ScreenRow(Control(), selection.firstRow);
  EXPECT_EQ(line, u"57");
  EXPECT_EQ(selection.firstColumn, 0);
  EXPECT_EQ(selection.lastRow, selection.firstRow);
  EXPECT_EQ(selection.lastColumn, 1);
  EXPECT_EQ(frame_->GlobalCfg().findText, u"57");

  // Edit, Find next: the box, seen on the screen, and Return closes it.
  ShownBoxes boxes;
  bool answered = false;
  bool acting = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (acting || answered || !boxes.open || !boxes.open->GetHandle() ||
        !gtk_widget_get_mapped(boxes.open->GetHandle()))
      return;
    acting = true;
    Screenshot("find-next-no-more-matches.png");
    const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(boxes.open->GetHandle()));
    answered = XDoTool::Focus(xid) && XDoTool::Key("Return");
    acting = false;
  });
  timer.Start(100);
  ClickMenuEntry(1, kCmdEditFindNext);
  EXPECT_TRUE(RunUntil([&] { return answered && !boxes.open; })) << "the box was answered";
  timer.Stop();
  ASSERT_EQ(boxes.messages, std::vector<std::string>{"No more matches for search text '57'"});
  EXPECT_EQ(boxes.parents.front(), frame_);
  if (HasFailure()) ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("FindNextNoMoreMatches.png"));
}

}  // namespace
}  // namespace ql::desktop::test
