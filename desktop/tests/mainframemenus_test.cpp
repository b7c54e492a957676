// The main frame's dynamic menus and its command states with real kernel
// sessions: the Window menu's sessions and "Windows...", the Scripts
// menu's ids and numbering, the View menu's user toolbars (also one hidden
// by its close button), the toolbar places kept in the layout, the
// capture toggle's label and tool while capturing, send and receive on the
// toolbar and in the menu, the scripts dialog after a broken list, and
// Ctrl+Tab with switching on and off, which the host never receives.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/builtincommands.h"
#include "desktop/commandids.h"
#include "desktop/dialogs/aboutdialog.h"
#include "desktop/dialogs/windowlistdialog.h"
#include "desktop/globalcfg.h"
#include "desktop/wxtext.h"
#include "desktoptesting.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

TMenuItem CommandItem(int32_t id) {
  TMenuItem item;
  item.ActionId = id;
  item.Command = FindBuiltinCommand(id);
  item.Label1 = item.Command->Label;
  item.Label2 = item.Command->Label2;
  return item;
}

TMenuDefinition UserToolbar(std::u16string name, std::vector<TMenuItem> items) {
  return TMenuDefinition{kDefnToolbar, std::move(name), true, std::move(items)};
}

class FrameMenusTest : public DesktopSessionTest {
 protected:
  std::u16string PlainSession(const std::string& name) const {
    return WriteSession(name, "[Session]\nEmulation=termvt.dll\nCommunications=\nAutoConnect=0\n");
  }
  void OpenPlainSessions(size_t count, TGlobalCfg* layout = nullptr) {
    std::vector<std::u16string> files;
    for (size_t index = 0; index < count; ++index) files.push_back(PlainSession("p" + std::to_string(index) + ".qlc"));
    frame_ = new TMainFrame(files, IniFile(), menus_, commands_, layout);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->Show();
  }
  wxMenu& Menu(const char* title) const {
    wxMenuBar& bar = *frame_->GetMenuBar();
    return *bar.GetMenu(static_cast<size_t>(bar.FindMenu(title)));
  }
  void Open(wxMenu& menu) {
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, &menu);
    open.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(open);
  }
  void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(command);
  }
  wxAuiManager& Manager() const { return *wxAuiManager::GetManager(frame_->SessionBar()); }
  // Outlives the frame, as the application's does.
  TGlobalCfg layout_;
};

TEST_F(FrameMenusTest, TwelveSessionsListNineAndWindowsInTheWindowMenu) {
  OpenPlainSessions(12);
  wxMenu& window = Menu("Window");
  std::vector<int> ids;
  for (const wxMenuItem* item : window.GetMenuItems())
    if (item->GetId() >= kWindowListItemId) ids.push_back(item->GetId());
  EXPECT_EQ(ids, (std::vector<int>{7101, 7102, 7103, 7104, 7105, 7106, 7107, 7108, 7109, 7100}));
  for (size_t page = 0; page < 9; ++page)
    EXPECT_EQ(window.FindItem(kFirstWindowItemId + static_cast<int>(page))->GetItemLabel(),
              wxString::Format("&%d %s", static_cast<int>(page + 1),
                               ToWx(frame_->GetSessionPanel(page)->States().description)));
  EXPECT_EQ(window.FindItem(kWindowListItemId)->GetItemLabel(), "Windows...");
  EXPECT_TRUE(window.FindItemByPosition(window.GetMenuItemCount() - 2)->IsSeparator());

  // Opening the menu checks the current session only.
  Command(kFirstWindowItemId + 4);
  EXPECT_EQ(frame_->Notebook()->GetSelection(), 4);
  Open(window);
  for (int id = kFirstWindowItemId; id <= kLastWindowItemId; ++id)
    EXPECT_EQ(window.FindItem(id)->IsChecked(), id == kFirstWindowItemId + 4) << id;

  // The list dialog reaches the sessions beyond nine.
  WhenDialogOpens choose("Windows", [](wxDialog& dialog) {
    auto& list = *static_cast<TWindowListDlg&>(dialog).List();
    EXPECT_EQ(list.GetCount(), 12u);
    EXPECT_EQ(list.GetSelection(), 4) << "the current session selected";
    list.SetSelection(10);
    dialog.EndModal(kSelectButtonId);
  });
  Command(kWindowListItemId);
  EXPECT_TRUE(choose.Acted());
  EXPECT_EQ(frame_->Notebook()->GetSelection(), 10);

  // Closing sessions shortens the list: nine and no "Windows...".
  for (int closed = 0; closed < 3; ++closed) frame_->CloseSession(frame_->GetSessionPanel(0));
  ids.clear();
  for (const wxMenuItem* item : window.GetMenuItems())
    if (item->GetId() >= kWindowListItemId) ids.push_back(item->GetId());
  EXPECT_EQ(ids, (std::vector<int>{7101, 7102, 7103, 7104, 7105, 7106, 7107, 7108, 7109}));
}

TEST_F(FrameMenusTest, TheScriptsMenuListsShownScriptsByIndexWithNumbers) {
  TScriptList scripts;
  scripts.Add({u"A", u"a.cvl", true, false});
  scripts.Add({u"B", u"b.cvl", false, false});
  scripts.Add({u"C", u"c.cvl", true, false});
  for (int more = 0; more < 8; ++more) scripts.Add({u"S" + Utf8ToUtf16(std::to_string(more)), u"s.cvl", true, false});
  OpenPlainSessions(1);
  frame_->SetScriptList(scripts);
  frame_->BuildScriptsMenu();
  wxMenu& menu = Menu("Scripts");
  std::vector<std::pair<int, std::string>> items;
  for (const wxMenuItem* item : menu.GetMenuItems())
    if (item->GetId() >= kFirstScriptItemId && !item->IsSeparator())
      items.emplace_back(item->GetId(), std::string(item->GetItemLabel().utf8_str()));
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[0], (std::pair<int, std::string>{7000, "&1 A"}));
  EXPECT_EQ(items[1], (std::pair<int, std::string>{7002, "&2 C"}));
  EXPECT_EQ(items[8], (std::pair<int, std::string>{7009, "&9 S6"})) << "B is counted in the ids only";
  EXPECT_EQ(items[9], (std::pair<int, std::string>{7010, "10 S7"})) << "no mnemonic from the tenth on";
  EXPECT_TRUE(menu.FindItemByPosition(menu.GetMenuItemCount() - 11)->IsSeparator());

  // Built again, the list is replaced, not appended to.
  scripts.Remove(0);
  frame_->BuildScriptsMenu();
  size_t count = 0;
  for (const wxMenuItem* item : menu.GetMenuItems()) count += item->GetId() >= kFirstScriptItemId ? 1 : 0;
  EXPECT_EQ(count, 9u);
  EXPECT_EQ(menu.FindItem(kFirstScriptItemId + 1)->GetItemLabel(), "&1 C");
}

TEST_F(FrameMenusTest, UserToolbarsInTheViewMenuAndTheirPlacesInTheLayout) {
  menus_.Definitions().push_back(UserToolbar(u"One", {CommandItem(kCmdFileNew)}));
  menus_.Definitions().push_back(UserToolbar(u"Two", {CommandItem(kCmdActionCaptureToggle),
                                                      CommandItem(kCmdActionFileSend),
                                                      CommandItem(kCmdActionFileReceive)}));
  menus_.Definitions().push_back(UserToolbar(u"Three", {CommandItem(kCmdFileClose)}));
  TGlobalCfg& layout = layout_;
  OpenPlainSessions(1, &layout);
  wxMenu& view = Menu("View");
  // The menu is made anew with every rebuild.
  const auto toolbarItems = [&] {
    std::vector<std::string> names;
    for (const wxMenuItem* item : Menu("View").GetMenuItems())
      if (item->GetId() >= kFirstToolbarItemId) names.push_back(std::string(item->GetItemLabel().utf8_str()));
    return names;
  };
  EXPECT_EQ(toolbarItems(), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_TRUE(view.FindItem(kFirstToolbarItemId + 1)->IsChecked());
  EXPECT_EQ(frame_->FindToolbar(u"Two"), frame_->CustomToolbars()[1].first);
  EXPECT_EQ(frame_->FindToolbar(u"Main toolbar"), frame_->MainToolbar());
  EXPECT_EQ(frame_->FindToolbar(u"two"), nullptr);

  // Hidden by its pane's close button: still listed, unchecked once the
  // menu opens; choosing it shows the toolbar again.
  wxAuiToolBar* two = frame_->CustomToolbars()[1].first;
  wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
  close.SetManager(&Manager());
  close.SetPane(&Manager().GetPane(two));
  Manager().ProcessEvent(close);
  Manager().GetPane(two).Hide();
  Manager().Update();
  Open(view);
  EXPECT_EQ(toolbarItems().size(), 3u);
  EXPECT_FALSE(view.FindItem(kFirstToolbarItemId + 1)->IsChecked());
  EXPECT_TRUE(view.FindItem(kFirstToolbarItemId)->IsChecked());
  Command(kFirstToolbarItemId + 1);
  EXPECT_TRUE(Manager().GetPane(two).IsShown());

  // The places go into the layout by name and come back from it.
  Command(kFirstToolbarItemId + 2);
  ASSERT_FALSE(Manager().GetPane(frame_->CustomToolbars()[2].first).IsShown());
  frame_->SaveToolbarLayouts();
  ASSERT_EQ(layout.panes.size(), 4u);
  EXPECT_EQ(layout.panes[2].name, u"Three");
  EXPECT_TRUE(layout.panes[2].hidden);
  EXPECT_EQ(layout.panes[3].name, u"Main toolbar");
  EXPECT_FALSE(layout.panes[3].hidden);
  Command(kFirstToolbarItemId + 2);
  frame_->ApplyToolbarLayout(u"Three", frame_->CustomToolbars()[2].first);
  EXPECT_FALSE(Manager().GetPane(frame_->CustomToolbars()[2].first).IsShown()) << "as the layout keeps it";

  // Deleting the middle one: two toolbars, two View items.
  menus_.Definitions().erase(menus_.Definitions().end() - 2);
  frame_->BuildMenusAndToolbars();
  EXPECT_EQ(toolbarItems(), (std::vector<std::string>{"One", "Three"}));
  EXPECT_EQ(frame_->FindToolbar(u"Two"), nullptr);
}

TEST_F(FrameMenusTest, TheActiveSessionsStatesOnItemsAndTools) {
  menus_.Definitions().push_back(
      UserToolbar(u"Tools", {CommandItem(kCmdActionCaptureToggle), CommandItem(kCmdActionFileSend),
                             CommandItem(kCmdActionFileReceive), CommandItem(kCmdActionConnectToggle)}));
  OpenPlainSessions(1);
  wxAuiToolBar& tools = *frame_->FindToolbar(u"Tools");
  const TMenuCommand& capture = *commands_.Find(kCmdActionCaptureToggle);
  TSessionStates& states = Panel().States();
  wxMenuBar& bar = *frame_->GetMenuBar();

  states.capturing = true;
  states.fileTransferTitle = u"Transfers";
  states.connectionState = 0;
  states.transferNeedsConnection = true;
  frame_->UpdateCommandStates();
  EXPECT_EQ(bar.FindItem(kCmdActionCaptureToggle)->GetItemLabel(), ToWx(capture.Label2))
      << "the second label while capturing";
  EXPECT_FALSE(tools.GetToolToggled(kCmdActionCaptureToggle)) << "not pressed while capturing";
  // Send and receive: on the toolbar by the transfer module alone, in the
  // menu also by the connection it needs.
  EXPECT_TRUE(tools.GetToolEnabled(kCmdActionFileSend));
  EXPECT_TRUE(tools.GetToolEnabled(kCmdActionFileReceive));
  EXPECT_FALSE(bar.FindItem(kCmdActionFileSend)->IsEnabled());
  EXPECT_FALSE(bar.FindItem(kCmdActionFileReceive)->IsEnabled());
  EXPECT_EQ(bar.FindItem(kCmdActionConnectToggle)->GetItemLabel(),
            ToWx(commands_.Find(kCmdActionConnectToggle)->Label));
  EXPECT_FALSE(tools.GetToolToggled(kCmdActionConnectToggle));

  states.capturing = false;
  states.connectionState = 1;
  frame_->UpdateCommandStates();
  EXPECT_EQ(bar.FindItem(kCmdActionCaptureToggle)->GetItemLabel(), ToWx(capture.Label));
  EXPECT_TRUE(tools.GetToolToggled(kCmdActionCaptureToggle));
  EXPECT_TRUE(bar.FindItem(kCmdActionFileSend)->IsEnabled());
  EXPECT_EQ(bar.FindItem(kCmdActionConnectToggle)->GetItemLabel(),
            ToWx(commands_.Find(kCmdActionConnectToggle)->Label2));
  EXPECT_TRUE(tools.GetToolToggled(kCmdActionConnectToggle));

  // Without a transfer module, nothing to send or receive anywhere.
  states.fileTransferTitle.clear();
  frame_->UpdateCommandStates();
  EXPECT_FALSE(tools.GetToolEnabled(kCmdActionFileSend));
  EXPECT_FALSE(bar.FindItem(kCmdActionFileReceive)->IsEnabled());
}


// Two sessions to a host that prints every byte it receives in hex, 16 a
// line: a Tab the terminal passed on would start the first line with 09.
class SwitchKeysTest : public FrameMenusTest {
 protected:
  void OpenDumpSessions() {
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nstty raw -echo\nexec od -An -tx1 -v\n");
    ASSERT_TRUE(telnetd_->Started());
    const std::string session = "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                "[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" +
                                std::to_string(telnetd_->Port()) + "\n";
    frame_ = new TMainFrame({WriteSession("a.qlc", session), WriteSession("b.qlc", session)}, IniFile(), menus_,
                            commands_);
    frame_->SetPosition(wxPoint(0, 0));
    frame_->Show();
    for (TSessionPanel* panel : frame_->GetSessionPanels())
      ASSERT_TRUE(RunUntil([&] { return ScreenShows(*panel->Control(), u"READY"); }))
          << ScreenText(*panel->Control());
  }
  // Sixteen letters typed into the active session come back as the first
  // line of its host's dump.
  void ExpectOnlyTheLettersReachTheHost() {
    ASSERT_TRUE(FocusTopLevel(frame_));
    wxQuillonAppCtrl& control = *frame_->ActivePanel()->Control();
    control.SetFocus();
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == &control; }));
    ASSERT_TRUE(XDoTool::Type("abcdefghijklmnop"));
    EXPECT_TRUE(RunUntil([&] { return ScreenShows(control, u" 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70"); }))
        << ScreenText(control);
    EXPECT_FALSE(ScreenShows(control, u" 09")) << ScreenText(control);
  }
  bool FocusActiveControl() {
    if (!FocusTopLevel(frame_)) return false;
    wxQuillonAppCtrl& control = *frame_->ActivePanel()->Control();
    control.SetFocus();
    return RunUntil([&] { return wxWindow::FindFocus() == &control; });
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(SwitchKeysTest, CtrlTabSwitchesSessionsAndTheHostReceivesNothing) {
  OpenDumpSessions();
  ASSERT_EQ(frame_->Notebook()->GetSelection(), 1);
  ASSERT_TRUE(FocusActiveControl());
  ASSERT_TRUE(XDoTool::Key("ctrl+Tab"));
  ASSERT_TRUE(RunUntil([&] { return frame_->Notebook()->GetSelection() == 0; })) << "after the last, the first";
  ASSERT_TRUE(FocusActiveControl());
  ASSERT_TRUE(XDoTool::Key("ctrl+shift+Tab"));
  ASSERT_TRUE(RunUntil([&] { return frame_->Notebook()->GetSelection() == 1; }));
  ExpectOnlyTheLettersReachTheHost();
  frame_->Notebook()->SetSelection(0);
  ExpectOnlyTheLettersReachTheHost();
}

TEST_F(SwitchKeysTest, WithSwitchingOffCtrlTabDoesNothingAtAll) {
  OpenDumpSessions();
  frame_->SetSwitchSessionShortcut(false);
  ASSERT_TRUE(FocusActiveControl());
  ASSERT_TRUE(XDoTool::Key("ctrl+Tab"));
  ASSERT_TRUE(XDoTool::Key("ctrl+shift+Tab"));
  RunPending();
  EXPECT_EQ(frame_->Notebook()->GetSelection(), 1);
  ExpectOnlyTheLettersReachTheHost();
}

// The scripts dialog after a list could not be read: a broken private
// list (nothing could be written) gives the box and no dialog; a broken
// public list gives the box and then the dialog.
TEST_F(FrameMenusTest, TheScriptsDialogAfterABrokenList) {
  OpenPlainSessions(1);
  Home().WriteFile("blocker", "a file where a folder should be");
  TScriptList scripts;
  frame_->SetScriptList(scripts);
  const struct {
    const char* name;
    bool brokenPrivate;
    bool dialog;
  } cases[] = {{"private", true, false}, {"public", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripts.SetPrivateFolder(c.brokenPrivate ? Home().WidePath("blocker/private") : Home().WidePath("private"));
    scripts.SetPublicFolder(c.brokenPrivate ? Home().WidePath("public") : Home().WidePath("blocker/public"));
    scripts.SetUsePublicScripts(true);
    ModalAnswers answers;
    WhenDialogOpens dialog("Scripts", [](wxDialog& shown) { shown.EndModal(wxID_CANCEL); });
    Command(kCmdScriptsRunEdit);
    ASSERT_EQ(answers.Boxes().size(), 1u);
    const std::string& error = c.brokenPrivate ? Utf16ToUtf8(scripts.PrivateErrorText())
                                               : Utf16ToUtf8(scripts.PublicErrorText());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(answers.Boxes()[0].message, error + "\nPlease check your configuration");
    EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
    EXPECT_TRUE(answers.Boxes()[0].style & wxICON_ERROR);
    RunPending();
    EXPECT_EQ(dialog.Acted(), c.dialog);
  }
}

// The menus dialog: ended with OK, the menus and toolbars are built again
// from the configuration it changed and the configuration is written;
// cancelled, nothing changes. The about dialog shows the program's
// version with the active session's report.
TEST_F(FrameMenusTest, TheMenusDialogRebuildsOnOkAndTheAboutDialogShowsTheVersion) {
  OpenPlainSessions(1);
  const size_t before = frame_->CustomToolbars().size();
  WhenDialogOpens cancel("Menus and Toolbars", [&](wxDialog& dialog) {
    menus_.Definitions().push_back(UserToolbar(u"Cancelled", {CommandItem(kCmdFileNew)}));
    dialog.EndModal(wxID_CANCEL);
  });
  Command(kCmdConfigMenus);
  ASSERT_TRUE(cancel.Acted());
  EXPECT_EQ(frame_->CustomToolbars().size(), before) << "no rebuild after Cancel";
  menus_.Definitions().pop_back();

  WhenDialogOpens confirm("Menus and Toolbars", [&](wxDialog& dialog) {
    menus_.Definitions().push_back(UserToolbar(u"Added", {CommandItem(kCmdFileNew)}));
    dialog.EndModal(wxID_OK);
  });
  Command(kCmdConfigMenus);
  ASSERT_TRUE(confirm.Acted());
  ASSERT_EQ(frame_->CustomToolbars().size(), before + 1);
  EXPECT_EQ(frame_->CustomToolbars().back().second, u"Added");
  EXPECT_NE(frame_->FindToolbar(u"Added"), nullptr);

  wxString version;
  WhenDialogOpens about("About Quillon4", [&](wxDialog& dialog) {
    if (auto* line = dynamic_cast<wxStaticText*>(dialog.FindWindow(kVersionLineId))) version = line->GetLabel();
    dialog.EndModal(wxID_OK);
  });
  Command(kCmdHelpAbout);
  ASSERT_TRUE(about.Acted());
  EXPECT_EQ(version, "Quillon4 64Bit Version 4.8.1.3848");
}

}  // namespace
}  // namespace ql::desktop::test
