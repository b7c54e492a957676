// Menus and toolbars built from their definitions on a private X server:
// the builders' entries, tools and command records, the main window's
// layout where no definition exists, and the real frame from the defaults
// with a live session, whose menu opens under a click and whose session
// still echoes afterwards.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <string>
#include <vector>

#include "desktop/commandids.h"
#include "desktop/commandpictures.h"
#include "desktop/mainframelayout.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktoptesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// Fills an item with the built-in command's texts, like the default definitions do. An unknown id
// gives an item with empty labels and a null Command. ItemType is left at its default, which the
// builders treat as a command.
TMenuItem Command(int32_t id) {
  TMenuItem item;
  item.ActionId = id;
  item.Command = FindBuiltinCommand(id);
  if (item.Command) {
    item.Label1 = item.Command->Label;
    item.Label2 = item.Command->Label2;
    item.Help = item.Command->Help;
  }
  return item;
}

// The item carries no id of its own: the builders number macros from kFirstMacroId as they meet
// them, so its id depends on the macros built before it.
TMenuItem Macro(const std::u16string& label, const std::u16string& text) {
  TMenuItem item;
  item.ItemType = kItemMacro;
  item.Label1 = label;
  item.Macro = text;
  return item;
}

TMenuItem Submenu(const std::u16string& label, std::vector<TMenuItem> children) {
  TMenuItem item;
  item.ItemType = kItemSubmenu;
  item.Label1 = label;
  item.Children = std::move(children);
  return item;
}

// The labels of a menu's entries, "-" for a separator.
std::vector<std::string> Labels(const wxMenu& menu) {
  std::vector<std::string> labels;
  // GetItemLabel keeps the ampersands, so the expected texts contain the mnemonics, for example
  // "C&onfigure".
  for (const wxMenuItem* item : menu.GetMenuItems())
    labels.push_back(item->IsSeparator() ? "-" : std::string(item->GetItemLabel().utf8_str()));
  return labels;
}

std::vector<std::string> Titles(const wxMenuBar& menuBar) {
  std::vector<std::string> titles;
  for (size_t i = 0; i < menuBar.GetMenuCount(); ++i) titles.push_back(std::string(menuBar.GetMenuLabel(i).utf8_str()));
  return titles;
}

// A text-only tool: a label tool of the AUI toolbar, without a picture.
bool IsLabelTool(const wxAuiToolBarItem& tool) {
  // Label tools are recognised by exclusion: not normal, not a check tool, not a separator, and
  // without a picture. A spacer or an embedded control would pass too, so use it just on tools
  // that the toolbar builder added.
  const int kind = tool.GetKind();
  return kind != wxITEM_NORMAL && kind != wxITEM_CHECK && kind != wxITEM_SEPARATOR && !tool.GetBitmapBundle().IsOk();
}

// The targets of the three builders, each of which adds its records to the same commands_. The
// records pile up over several builds until Clear() is called, so counts and macro ids depend on
// what was built before. The frame is the parent of the menu bar and the toolbar.
class MenuBuildTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    config_.AddBuiltInDefinitions();
    frame_ = new wxFrame(nullptr, wxID_ANY, "menus");
    menuBar_ = new wxMenuBar;
    // The menu "Kept" and the toolbar's separator are old contents: a build must remove them, and
    // a build from an absent definition must leave them.
    menuBar_->Append(new wxMenu, "Kept");
    frame_->SetMenuBar(menuBar_);
    toolbar_ = new wxAuiToolBar(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_HORZ_LAYOUT);
    toolbar_->AddSeparator();
  }
  // The name must exist, since the result of the lookup is dereferenced unchecked. The reference
  // points into the list of definitions and ends when that list grows or shrinks.
  TMenuDefinition& Definition(std::u16string_view name) { return *config_.FindDefinition(name); }

  TMenuConfig config_;
  TMenuCommandList commands_;
  wxFrame* frame_ = nullptr;
  wxMenuBar* menuBar_ = nullptr;
  wxAuiToolBar* toolbar_ = nullptr;
};

TEST_F(MenuBuildTest, TheDefaultToolbarShowsEightPictureToolsWithTheirKindsAndTooltips) {
  config_.BuildToolbar(toolbar_, kMainToolbarName, commands_);
  struct Tool {
    int id;
    int kind;
    const char* tooltip;
    // Compared just for being null or not: it says whether the tool is expected to have a second
    // picture.
    const char* const* picture2;
  };
  const Tool expected[] = {
      {kCmdFileOpen, wxITEM_NORMAL, "Open configuration...", nullptr},
      {kCmdFileSave, wxITEM_NORMAL, "Save configuration", nullptr},
      {-1, wxITEM_SEPARATOR, "", nullptr},
      {kCmdEditCopy, wxITEM_NORMAL, "Copy", nullptr},
      {kCmdEditCut, wxITEM_NORMAL, "Cut", nullptr},
      {kCmdEditPaste, wxITEM_NORMAL, "Paste", nullptr},
      {-1, wxITEM_SEPARATOR, "", nullptr},
      {kCmdActionConnectToggle, wxITEM_CHECK, "connect/disconnect", kDisconnectPicture},
      {kCmdConfigGeneral, wxITEM_NORMAL, "Configure general...", nullptr},
      {-1, wxITEM_SEPARATOR, "", nullptr},
      {kCmdHelpIndex, wxITEM_NORMAL, "Help index...", nullptr},
  };
  // Eight tools and three separators. A count of twelve would mean that the separator added in
  // SetUp had not been cleared.
  ASSERT_EQ(toolbar_->GetToolCount(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const wxAuiToolBarItem* tool = toolbar_->FindToolByIndex(static_cast<int>(i));
    EXPECT_EQ(tool->GetKind(), expected[i].kind) << i;
    // A separator has neither id nor picture to compare; the -1 in its row is a filler.
    if (expected[i].kind == wxITEM_SEPARATOR) continue;
    EXPECT_EQ(tool->GetId(), expected[i].id) << i;
    EXPECT_TRUE(tool->GetBitmapBundle().IsOk()) << i;
    EXPECT_EQ(tool->GetShortHelp(), expected[i].tooltip) << i;
    // The second picture of a two-state tool is kept in the slot for the disabled picture, so that
    // slot is filled for the connect toggle alone.
    EXPECT_EQ(tool->GetDisabledBitmapBundle().IsOk(), expected[i].picture2 != nullptr) << i;
  }
  // One record per tool that can be clicked; the three separators give none.
  ASSERT_EQ(commands_.Records().size(), 8u);
  const TMenuCommand* toggle = commands_.Find(kCmdActionConnectToggle);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->Kind, 2);
  EXPECT_EQ(toggle->Label2, u"Disconnect");
  EXPECT_FALSE(toggle->Bitmap.IsOk()) << "toolbar records carry no bitmaps";
}

TEST_F(MenuBuildTest, ToolsWithoutAPictureAndMacroToolsAreTextOnly) {
  // Help is the normal source of the tooltip. Emptying it brings out the substitute, the label
  // without its ampersands.
  TMenuItem toolTip = Command(kCmdScriptsRunEdit);
  toolTip.Help.clear();
  // Four items but three tools: a submenu has no counterpart on a toolbar and is skipped without a
  // record.
  Definition(kMainToolbarName).Items = {Command(kCmdConfigMenus), Macro(u"&Run", u"ls"), toolTip,
                                        Submenu(u"Skipped", {})};
  config_.BuildToolbar(toolbar_, kMainToolbarName, commands_);
  ASSERT_EQ(toolbar_->GetToolCount(), 3u);
  const wxAuiToolBarItem* menus = toolbar_->FindToolByIndex(0);
  EXPECT_TRUE(IsLabelTool(*menus));
  EXPECT_EQ(menus->GetId(), kCmdConfigMenus);
  // Toolbar labels are plain: "Men&us && toolbars..." loses its mnemonic and the pair becomes one
  // ampersand. The menu entry for the same command keeps the raw text, as the menu bar test
  // checks.
  EXPECT_EQ(menus->GetLabel(), "Menus & toolbars...");
  const wxAuiToolBarItem* macro = toolbar_->FindToolByIndex(1);
  EXPECT_TRUE(IsLabelTool(*macro));
  // commands_ was empty, so the first macro gets the first id of the macro range.
  EXPECT_EQ(macro->GetId(), kFirstMacroId);
  EXPECT_EQ(macro->GetLabel(), "Run");
  const wxAuiToolBarItem* scripts = toolbar_->FindToolByIndex(2);
  EXPECT_EQ(scripts->GetShortHelp(), "Run/edit...") << "the plain label where Help is empty";
  ASSERT_EQ(commands_.Records().size(), 3u);
  // The records follow the order of the tools, so index 1 is the macro between the two commands.
  EXPECT_EQ(commands_.Records()[1].Macro, u"ls");
  EXPECT_EQ(commands_.Records()[1].Kind, 0);
}

TEST_F(MenuBuildTest, TheDefaultMenuBarWithItsEntriesKindsPicturesAndRecords) {
  // "Kept" is missing from the titles expected next, which shows that the old menus are removed
  // and not added to.
  config_.BuildMenuBar(menuBar_, kMainMenuName, commands_);
  EXPECT_EQ(Titles(*menuBar_), (std::vector<std::string>{"&File", "&Edit", "&View", "&Actions", "&Configure",
                                                          "&Scripts", "&Window", "&Help"}));
  EXPECT_EQ(Labels(*menuBar_->GetMenu(0)),
            (std::vector<std::string>{"New session", "New session...", "Open configuration...", "-", "Close session",
                                      "Save configuration", "Save configuration as...", "-", "Print...",
                                      "Close print run", "Print setup...", "-", "Exit Quillon4"}));
  const wxMenuItem* connect = menuBar_->FindItem(kCmdActionConnectToggle);
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->GetKind(), wxITEM_NORMAL) << "two-state commands are normal entries";
  EXPECT_TRUE(connect->GetBitmapBundle().IsOk());
  EXPECT_EQ(connect->GetHelp(), "connect/disconnect");
  const TMenuCommand* record = commands_.Find(kCmdActionConnectToggle);
  ASSERT_NE(record, nullptr);
  // Unlike a toolbar build, a menu build stores both pictures in the record, where the one for the
  // other state can be fetched.
  EXPECT_TRUE(record->Bitmap.IsOk());
  EXPECT_TRUE(record->Bitmap2.IsOk());
  EXPECT_EQ(record->Kind, 2);
  EXPECT_EQ(menuBar_->FindItem(kCmdViewMainToolbar)->GetKind(), wxITEM_CHECK);
  EXPECT_EQ(menuBar_->FindItem(kCmdConfigMenus)->GetItemLabel(), "Men&us && toolbars...");
  EXPECT_FALSE(menuBar_->FindItem(kCmdFileExit)->GetBitmapBundle().IsOk());
  // Counted before the popup menu is built, because that build writes to the same list. Separators
  // and the titles of submenus have no record.
  EXPECT_EQ(commands_.Records().size(), 57u) << "one record per command entry";

  wxMenu popup;
  popup.Append(1, "old");
  config_.BuildPopupMenu(&popup, kPopupMenuName, commands_);
  // The entry "old" is gone, so a popup menu too is emptied before it is filled.
  EXPECT_EQ(Labels(popup), (std::vector<std::string>{"Connect", "Full screen", "-", "C&onfigure", "-", "Copy", "Cut",
                                                      "Paste", "-", "Close session"}));
  EXPECT_EQ(Labels(*popup.FindItemByPosition(3)->GetSubMenu()).size(), 12u);
}

TEST_F(MenuBuildTest, MacroEntriesTakeIdsFrom3000AgainAtEveryRebuild) {
  // One macro for each kind of target. The definitions differ but share one range of ids, because
  // they share commands_.
  Definition(kMainMenuName).Items.back().Children.push_back(Macro(u"Menu macro", u"a"));
  Definition(kPopupMenuName).Items.push_back(Macro(u"Popup macro", u"b"));
  Definition(kMainToolbarName).Items.push_back(Macro(u"Tool macro", u"c"));
  wxMenu popup;
  for (int build = 0; build < 2; ++build) {
    // Clear() also starts the macro ids again. Menu bar, popup menu and toolbar are built in this
    // order and take 3000, 3001 and 3002 in both rounds; without the restart the second round
    // would go on at 3003, which the last check excludes.
    commands_.Clear();
    config_.BuildMenuBar(menuBar_, kMainMenuName, commands_);
    config_.BuildPopupMenu(&popup, kPopupMenuName, commands_);
    config_.BuildToolbar(toolbar_, kMainToolbarName, commands_);
    const std::pair<int32_t, std::u16string> macros[] = {{3000, u"a"}, {3001, u"b"}, {3002, u"c"}};
    for (const auto& [id, text] : macros) {
      const TMenuCommand* record = commands_.Find(id);
      ASSERT_NE(record, nullptr) << build << " " << id;
      EXPECT_EQ(record->Macro, text) << build;
    }
    // The record and the widget must agree on the id, since a click reports just the id and the
    // macro text is looked up with it.
    EXPECT_EQ(menuBar_->FindItem(3000)->GetItemLabel(), "Menu macro") << build;
    EXPECT_NE(popup.FindItem(3001), nullptr) << build;
    EXPECT_NE(toolbar_->FindTool(3002), nullptr) << build;
    EXPECT_EQ(commands_.Find(3003), nullptr) << build;
  }
}

TEST_F(MenuBuildTest, MissingDefinitionsLeaveTheirTargetsAndTopLevelCommandsGiveAnEmptyBar) {
  wxMenu popup;
  popup.Append(1, "old");
  // A name without a definition ends the build before the target is touched. All three old
  // contents survive and no record is made.
  config_.BuildMenuBar(menuBar_, u"Absent", commands_);
  config_.BuildPopupMenu(&popup, u"Absent", commands_);
  config_.BuildToolbar(toolbar_, u"Absent", commands_);
  EXPECT_EQ(Titles(*menuBar_), std::vector<std::string>{"Kept"});
  EXPECT_EQ(Labels(popup), std::vector<std::string>{"old"});
  EXPECT_EQ(toolbar_->GetToolCount(), 1u);
  EXPECT_TRUE(commands_.Records().empty());

  // A menu bar holds menus, so commands at its top level are passed over. The definition does
  // exist, however, so the old menus are removed and the bar ends up empty.
  Definition(kMainMenuName).Items = {Command(kCmdFileNew), Command(kCmdFileNewBrowse)};
  config_.BuildMenuBar(menuBar_, kMainMenuName, commands_);
  EXPECT_EQ(menuBar_->GetMenuCount(), 0u);
  EXPECT_TRUE(commands_.Records().empty());
}

// The main window's layout where no definition replaces it.
TEST_F(DesktopTest, TheMainWindowLayoutHasItsMenusToolsAndStatusBar) {
  // Made with new because wxWidgets deletes a top-level window itself after Destroy(), which is
  // called at the end of the test.
  auto* layout = new fbcMainFrame("Quillon4", wxSize(842, 619));
  EXPECT_EQ(layout->GetId(), 1000);
  // Masked with the expected style because the window may carry further style bits.
  EXPECT_EQ(layout->GetWindowStyleFlag() & kMainFrameStyle, kMainFrameStyle);
  EXPECT_EQ(layout->GetName(), "frame");
  EXPECT_EQ(layout->GetSize(), wxSize(842, 619));
  const wxMenuBar& menuBar = *layout->GetMenuBar();
  // The last title is "Help" without an ampersand, while the built-in definitions have "&Help".
  // This small difference tells the layout's own menu bar from one built out of definitions, also
  // in the test that opens the frame without any.
  EXPECT_EQ(Titles(menuBar), (std::vector<std::string>{"&File", "&Edit", "&View", "&Actions", "&Configure",
                                                        "&Scripts", "&Window", "Help"}));
  EXPECT_EQ(Labels(*menuBar.GetMenu(1)),
            (std::vector<std::string>{"Cut", "Copy", "Copy to file...", "Paste", "-", "Select display", "Select all",
                                      "-", "Clear display", "Clear all", "Clear history", "-", "Find...",
                                      "Find next"}));
  EXPECT_EQ(menuBar.GetMenu(6)->GetMenuItemCount(), 0u);
  EXPECT_TRUE(menuBar.GetMenu(5)->FindItemByPosition(2)->IsSeparator());
  EXPECT_EQ(menuBar.GetMenu(5)->GetMenuItemCount(), 3u);
  // The ids run without a gap, so each entry can be found by counting. The five from 1022 to 1026
  // are check entries, all others normal ones. 1054 is the status bar.
  for (int id = 1001; id <= 1052; ++id) {
    const wxMenuItem* item = menuBar.FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->GetKind(), id >= 1022 && id <= 1026 ? wxITEM_CHECK : wxITEM_NORMAL) << id;
    EXPECT_EQ(item->GetHelp(), "") << id;
  }
  const wxMenuItem* customise = menuBar.FindItem(1044);
  // The entry's own menu is a submenu, and its parent must be the "&Configure" menu at index 4.
  // This pins the nesting, which a lookup by id would not notice.
  EXPECT_EQ(customise->GetMenu()->GetParent(), menuBar.GetMenu(4));

  // The first child is just a starting value, null if it is no AUI toolbar. The loop then looks at
  // all children, so the test does not depend on the order in which the layout creates them.
  auto* toolbar = dynamic_cast<wxAuiToolBar*>(layout->GetChildren()[0]);
  for (wxWindow* child : layout->GetChildren())
    if (auto* found = dynamic_cast<wxAuiToolBar*>(child)) toolbar = found;
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(toolbar->GetToolCount(), 11u);
  // 0 stands for a separator and -1 for a tool whose id is not fixed, the cut tool at index 4.
  // That one is compared after the loop, where its id must lie below the layout's range.
  const int ids[] = {1003, 1004, 0, 1012, -1, 1014, 0, 1027, 1053, 0, 1048};
  for (size_t i = 0; i < std::size(ids); ++i) {
    const wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
    if (ids[i] == 0) {
      EXPECT_EQ(tool->GetKind(), wxITEM_SEPARATOR) << i;
      continue;
    }
    EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL) << i;
    EXPECT_EQ(tool->GetLabel(), "tool") << i;
    EXPECT_TRUE(tool->GetBitmapBundle().IsOk()) << i;
    if (ids[i] > 0) {
      EXPECT_EQ(tool->GetId(), ids[i]) << i;
    }
  }
  EXPECT_LT(toolbar->FindToolByIndex(4)->GetId(), 1000) << "the cut tool has no fixed id";
  wxAuiManager* manager = wxAuiManager::GetManager(toolbar);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetFlags(), 201u);
  const wxAuiPaneInfo& pane = manager->GetPane(toolbar);
  EXPECT_TRUE(pane.IsToolbar());
  EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
  EXPECT_EQ(pane.dock_layer, 10);
  EXPECT_EQ(pane.floating_size, wxSize(200, 57));
  EXPECT_FALSE(pane.IsResizable());
  EXPECT_TRUE(pane.IsFloatable());

  const wxStatusBar* status = layout->GetStatusBar();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetId(), 1054);
  EXPECT_EQ(status->GetName(), "status_line");
  EXPECT_EQ(status->GetFieldsCount(), 1);
  layout->Destroy();
}

class MainFrameMenusTest : public DesktopSessionTest {
 protected:
  // Valid after OpenFrame, which sets frame_; before that there is no toolbar to refer to.
  wxAuiToolBar& Toolbar() const { return *frame_->MainToolbar(); }
  // A session without a communication module and without automatic connecting, so these tests need
  // no server.
  const std::u16string VtSession() const {
    return WriteSession("vt.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n");
  }
};

TEST_F(MainFrameMenusTest, WithoutDefinitionsTheLayoutsMenusAndToolsStay) {
  // Cleared before the frame is opened, because opening it already builds the menus and toolbars.
  // With nothing to build from, the layout's numbers such as 1001 and 1053 remain and no command
  // record is made.
  menus_.Definitions().clear();
  OpenFrame(VtSession());
  EXPECT_EQ(frame_->GetId(), kMainFrameId);
  EXPECT_EQ(Titles(*frame_->GetMenuBar()), (std::vector<std::string>{"&File", "&Edit", "&View", "&Actions",
                                                                       "&Configure", "&Scripts", "&Window", "Help"}));
  EXPECT_NE(frame_->GetMenuBar()->FindItem(1001), nullptr);
  EXPECT_EQ(Toolbar().GetToolCount(), 11u);
  EXPECT_NE(Toolbar().FindTool(1053), nullptr);
  // The bare layout has a single field; the real frame divides its status bar into five.
  EXPECT_EQ(frame_->GetStatusBar()->GetFieldsCount(), 5);
  EXPECT_TRUE(commands_.Records().empty());
}

TEST_F(MainFrameMenusTest, TheUsersToolbarsFollowTheirDefinitionsOnEveryRebuild) {
  const auto toolbarOf = [](std::u16string name, std::vector<TMenuItem> items) {
    return TMenuDefinition{kDefnToolbar, std::move(name), true, std::move(items)};
  };
  // The three built-ins take indexes 0 to 2, so "One", "Two" and "Three" are definitions 3, 4 and
  // 5.
  menus_.Definitions().push_back(toolbarOf(u"One", {Command(kCmdFileNew)}));
  menus_.Definitions().push_back(toolbarOf(u"Two", {Macro(u"M", u"x")}));
  menus_.Definitions().push_back(toolbarOf(u"Three", {Command(kCmdConfigMenus), Command(kCmdHelpAbout)}));
  OpenFrame(VtSession());
  ASSERT_EQ(frame_->CustomToolbars().size(), 3u);
  EXPECT_EQ(frame_->CustomToolbars()[1].second, u"Two");
  // The built-in definitions contain no macro, so the one in "Two" is the first and gets the first
  // macro id.
  EXPECT_NE(frame_->CustomToolbars()[1].first->FindTool(kFirstMacroId), nullptr);

  // Index 4 is "Two", the middle one of the user's toolbars. Removing the last one instead would
  // not show how windows and definitions are matched again.
  menus_.Definitions().erase(menus_.Definitions().begin() + 4);
  // Taken before the rebuild: this window shows "Two" now. Windows are matched to definitions by
  // position, so afterwards the same window shows "Three" with its two tools. A window pointer
  // therefore does not identify a toolbar by name across a rebuild.
  wxAuiToolBar* kept = frame_->CustomToolbars()[1].first;
  frame_->BuildMenusAndToolbars();
  ASSERT_EQ(frame_->CustomToolbars().size(), 2u);
  EXPECT_EQ(frame_->CustomToolbars()[1].first, kept) << "the last toolbar window is the one destroyed";
  EXPECT_EQ(frame_->CustomToolbars()[1].second, u"Three");
  EXPECT_EQ(kept->GetToolCount(), 2u);
  EXPECT_EQ(kept->FindToolByIndex(0)->GetId(), kCmdConfigMenus);
}

// The screen position of the first title of the menu bar.
wxPoint FirstMenuTitle(wxFrame& frame) {
  // Uses GTK directly to find where the title really lies. The menu bar must have at least one
  // title, as the first list element is read unchecked.
  GtkWidget* menuBar = frame.GetMenuBar()->GetHandle();
  GList* children = gtk_container_get_children(GTK_CONTAINER(menuBar));
  GtkWidget* title = GTK_WIDGET(children->data);
  // The list belongs to the caller and is freed here; the widgets in it still belong to the menu
  // bar, so title stays valid.
  g_list_free(children);
  GtkAllocation allocation;
  gtk_widget_get_allocation(title, &allocation);
  int x = 0;
  int y = 0;
  // Half the width and height give the centre of the title in its own coordinates. They are
  // translated to those of the frame's widget, and the frame's screen position is added last.
  gtk_widget_translate_coordinates(title, frame.GetHandle(), allocation.width / 2, allocation.height / 2, &x, &y);
  return frame.GetScreenPosition() + wxPoint(x, y);
}

TEST_F(MainFrameMenusTest, TheRealFrameShowsItsPicturesOpensItsFileMenuAndTheSessionStillEchoes) {
  // The screenshots are read as PNG, which wxImage can do after its handler is registered. The
  // check keeps it from being added twice in one process; wxImage owns the handler from then on.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // The script reports READY and then becomes cat, which returns what it receives. READY on the
  // screen is the sign that the connection stands, so the test waits for it before it looks at
  // pictures or types.
  const auto telnetd = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nexec cat\n");
  ASSERT_TRUE(telnetd->Started());
  // Copying takes the whole screen without a selection, so the copy and
  // cut tools are enabled.
  OpenFrame(WriteSession("echo.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                     "[Keyboard]\nFullScreenClipboardDefault=1\n[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                         std::to_string(telnetd->Port()) + "\n"));
  ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  ASSERT_EQ(frame_->GetMenuBar()->GetMenuCount(), 8u);
  ASSERT_TRUE(FocusControl());

  // The eight pictures on the screen, each within its tool; the connect
  // toggle of the connected session shows its second picture.
  const int32_t tools[] = {kCmdFileOpen, kCmdFileSave, kCmdEditCopy, kCmdEditCut, kCmdEditPaste,
                           kCmdActionConnectToggle, kCmdConfigGeneral, kCmdHelpIndex};
  const std::string picture = Home().Path("screen.png");
  for (const int32_t id : tools) {
    const BuiltinCommand* command = FindBuiltinCommand(id);
    // GetToolRect answers in the toolbar's coordinates, but the screenshot shows the whole screen,
    // so the corner is converted and the size kept.
    const wxRect rect(Toolbar().ClientToScreen(Toolbar().GetToolRect(id).GetTopLeft()), Toolbar().GetToolRect(id).GetSize());
    // Tried repeatedly, because painting and the change to the connected picture happen some time
    // after the event that causes them. Each try takes a new screenshot.
    EXPECT_TRUE(RunUntil([&] {
      wxImage screen;
      const wxLogNull quiet;  // a picture still being written is read again
      return ql::testing::SaveScreenshot(picture) && screen.LoadFile(picture, wxBITMAP_TYPE_PNG) &&
             ql::testing::ShowsPicture(screen, rect,
                                       id == kCmdActionConnectToggle ? command->Picture2 : command->Picture);
    })) << id;
  }

  // A click on the "File" title opens the File menu.
  wxMenu* opened = nullptr;
  bool closed = false;
  frame_->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    // Just the first menu opened is kept, so a later one cannot replace it before the comparison.
    if (!opened) opened = event.GetMenu();
    // Skip() passes the event on, so the frame's own handling of menu events still takes place.
    event.Skip();
  });
  frame_->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
    closed = true;
    event.Skip();
  });
  const wxPoint title = FirstMenuTitle(*frame_);
  // With --sync the command returns after the pointer has moved; otherwise the click could come at
  // the old position.
  ASSERT_TRUE(XDoTool::Run({"mousemove", "--sync", std::to_string(title.x), std::to_string(title.y)}));
  ASSERT_TRUE(XDoTool::Click(1));
  ASSERT_TRUE(RunUntil([&] { return opened != nullptr; }));
  // The same object as the first menu of the bar, not just one with the same entries.
  EXPECT_EQ(opened, frame_->GetMenuBar()->GetMenu(0));
  const std::vector<std::string> file = Labels(*frame_->GetMenuBar()->GetMenu(0));
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.front(), "New session");
  EXPECT_EQ(file.back(), "Exit Quillon4");
  ASSERT_TRUE(XDoTool::Key("Escape"));
  // An open menu takes the keyboard input. Without waiting for it to close, the text typed next
  // could go to the menu and not to the session.
  ASSERT_TRUE(RunUntil([&] { return closed; }));

  // The session still echoes what is typed.
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Type("after menus"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(Shows(u"after menus")) << ScreenText(Control());
}

TEST_F(MainFrameMenusTest, AMacroToolPlaysItsTextInTheActiveSession) {
  const auto telnetd = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nexec cat\n");
  ASSERT_TRUE(telnetd->Started());
  // Added before the frame is opened, so the first build already includes the tool.
  menus_.FindDefinition(kMainToolbarName)->Items.push_back(Macro(u"Say", u"macro7"));
  OpenFrame(WriteSession("echo.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                     "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                         std::to_string(telnetd->Port()) + "\n"));
  ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  // Checked before the click: without a record for the id there would be no text to play.
  ASSERT_NE(commands_.Find(kFirstMacroId), nullptr);
  const wxRect rect = Toolbar().GetToolRect(kFirstMacroId);
  // The centre of the tool is worked out in the toolbar's coordinates and then converted, as
  // xdotool moves the pointer in screen coordinates.
  const wxPoint centre = Toolbar().ClientToScreen(rect.GetTopLeft() + wxPoint(rect.width / 2, rect.height / 2));
  ASSERT_TRUE(XDoTool::Run({"mousemove", "--sync", std::to_string(centre.x), std::to_string(centre.y)}));
  ASSERT_TRUE(XDoTool::Click(1));
  // Covers the whole way of a click: the tool's id, its command record, the macro text in it, and
  // the session that receives the text.
  EXPECT_TRUE(Shows(u"macro7")) << ScreenText(Control());
}

}  // namespace
}  // namespace ql::desktop::test
