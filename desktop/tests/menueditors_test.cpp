// The menus and toolbars dialog and the item editor on a private X server,
// in-process: the dialogs' own buttons, list, tree, boxes and type book
// driven as the user drives them, message boxes answered by the test, and
// the configuration read back afterwards.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/log.h>

#include <chrono>
#include <functional>
#include <memory>

#include "desktop/commandids.h"
#include "desktop/commandpictures.h"
#include "desktop/dialogs/editmenudialog.h"
#include "desktop/dialogs/menutoolbardialog.h"
#include "desktoptesting.h"
#include "windowsteps.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;
using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

// The lookup result is dereferenced unchecked, so the id must belong to a built-in command. Label,
// second label and help are copied from it, which is what lets a whole item be compared with one
// the editor has filled in.
TMenuItem Command(int32_t id) {
  TMenuItem item;
  item.ActionId = id;
  item.Command = FindBuiltinCommand(id);
  item.Label1 = item.Command->Label;
  item.Label2 = item.Command->Label2;
  item.Help = item.Command->Help;
  return item;
}

// ActionId keeps its default here. A test that needs a macro with a command behind it sets the id
// on the returned item.
TMenuItem Macro(const std::u16string& label, const std::u16string& text) {
  TMenuItem item;
  item.ItemType = kItemMacro;
  item.Label1 = label;
  item.Macro = text;
  return item;
}

TMenuItem Separator() {
  TMenuItem item;
  item.ItemType = kItemSeparator;
  return item;
}

// The children are taken by value and moved in, so calls can be nested to write a whole tree in
// one expression.
TMenuItem Submenu(const std::u16string& label, std::vector<TMenuItem> children) {
  TMenuItem item;
  item.ItemType = kItemSubmenu;
  item.Label1 = label;
  item.Children = std::move(children);
  return item;
}

// DefnUserDefined is what separates these from the built-in definitions: the dialog lets them be
// deleted but not reset. The value also serves as the expected result for a toolbar the dialog has
// just made.
TMenuDefinition Toolbar(const std::u16string& name, std::vector<TMenuItem> items = {}) {
  TMenuDefinition definition;
  definition.DefnType = kDefnToolbar;
  definition.DefnName = name;
  definition.DefnUserDefined = true;
  definition.Items = std::move(items);
  return definition;
}

std::vector<std::string> Lines(const wxListBox& list) {
  std::vector<std::string> lines;
  for (unsigned i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetString(i).utf8_string());
  return lines;
}

// The selection as the user makes it: the list's event follows.
void SelectLine(TMenuToolbarDlg& dialog, int line) {
  // SetSelection on a list box sends no event, so without the hand-made one below the dialog would
  // never hear of the new selection and its buttons would keep their old state.
  dialog.List()->SetSelection(line);
  wxCommandEvent event(wxEVT_LISTBOX, kDefinitionListId);
  event.SetInt(line);
  event.SetEventObject(dialog.List());
  dialog.List()->GetEventHandler()->ProcessEvent(event);
}

// The id must exist in the dialog, as a missing window would be dereferenced. IsEnabled is also
// false when a parent of the control is disabled.
bool Enabled(wxWindow& dialog, wxWindowID id) { return dialog.FindWindow(id)->IsEnabled(); }

class MenuToolbarDialogTest : public DesktopTest {
 protected:
  // Starts without the built-in definitions; tests that need them add them first. The dialog edits
  // this object directly, so changes can be read here while the dialog still exists.
  TMenuConfig config_;
};

TEST_F(MenuToolbarDialogTest, AnEmptyConfigurationStillTakesNewToolbarsTheSecondNumberedAndSelected) {
  TMenuToolbarDlg dialog(nullptr, config_);
  EXPECT_EQ(dialog.GetTitle(), "Menus and Toolbars");
  EXPECT_EQ(dialog.List()->GetCount(), 0u);
  EXPECT_FALSE(Enabled(dialog, kEditDefinitionButtonId));
  EXPECT_FALSE(Enabled(dialog, kDeleteButtonId));
  EXPECT_FALSE(Enabled(dialog, kResetDefinitionButtonId));
  EXPECT_TRUE(Enabled(dialog, kNewToolbarButtonId));
  Press(dialog, kNewToolbarButtonId);
  Press(dialog, kNewToolbarButtonId);
  EXPECT_EQ(Lines(*dialog.List()), (std::vector<std::string>{"New toolbar", "New toolbar (2)"}));
  EXPECT_EQ(dialog.List()->GetSelection(), 1);
  // An assertion rather than an expectation, because the next line indexes element 1.
  ASSERT_EQ(config_.Definitions().size(), 2u);
  EXPECT_EQ(config_.Definitions()[1], Toolbar(u"New toolbar (2)"));
  EXPECT_TRUE(Enabled(dialog, kDeleteButtonId));
  EXPECT_FALSE(Enabled(dialog, kResetDefinitionButtonId));
}

TEST_F(MenuToolbarDialogTest, ButtonsFollowTheKindOfTheSelectedDefinition) {
  config_.AddBuiltInDefinitions();
  config_.Definitions().push_back(Toolbar(u"Mine"));
  TMenuToolbarDlg dialog(nullptr, config_);
  EXPECT_EQ(Lines(*dialog.List()), (std::vector<std::string>{"Main menu", "Popup menu", "Main toolbar", "Mine"}));
  SelectLine(dialog, 0);
  EXPECT_TRUE(Enabled(dialog, kEditDefinitionButtonId));
  EXPECT_TRUE(Enabled(dialog, kResetDefinitionButtonId));
  EXPECT_FALSE(Enabled(dialog, kDeleteButtonId));
  SelectLine(dialog, 3);
  EXPECT_TRUE(Enabled(dialog, kEditDefinitionButtonId));
  EXPECT_FALSE(Enabled(dialog, kResetDefinitionButtonId));
  EXPECT_TRUE(Enabled(dialog, kDeleteButtonId));
}

TEST_F(MenuToolbarDialogTest, DeletingAsksAndSelectsTheLineThatMovedUpOrNothingAfterTheLast) {
  for (const char16_t* name : {u"One", u"Two", u"Three"}) config_.Definitions().push_back(Toolbar(name));
  TMenuToolbarDlg dialog(nullptr, config_);
  ModalAnswers answers;
  SelectLine(dialog, 1);
  // The Cancel is used up by one message box. The second press below has no answer queued and goes
  // through, so the same question is recorded twice but only one toolbar is deleted.
  answers.Answer(wxID_CANCEL);
  Press(dialog, kDeleteButtonId);
  EXPECT_EQ(config_.Definitions().size(), 3u) << "Cancel deletes nothing";
  Press(dialog, kDeleteButtonId);
  EXPECT_EQ(answers.Messages(), (std::vector<std::string>{"Delete toolbar 'Two'?", "Delete toolbar 'Two'?"}));
  EXPECT_EQ(answers.Boxes().back().caption, "Quillon4");
  // The mask limits the comparison to the buttons and the icon, so other style bits of the box
  // don't matter.
  EXPECT_EQ(answers.Boxes().back().style & (wxOK | wxCANCEL | wxICON_QUESTION), wxOK | wxCANCEL | wxICON_QUESTION);
  EXPECT_EQ(Lines(*dialog.List()), (std::vector<std::string>{"One", "Three"}));
  EXPECT_EQ(dialog.List()->GetSelection(), 1) << "the line that moved up";
  Press(dialog, kDeleteButtonId);
  EXPECT_EQ(Lines(*dialog.List()), std::vector<std::string>{"One"});
  EXPECT_EQ(dialog.List()->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(Enabled(dialog, kEditDefinitionButtonId));
  EXPECT_FALSE(Enabled(dialog, kDeleteButtonId));
  EXPECT_FALSE(Enabled(dialog, kResetDefinitionButtonId));
}

TEST_F(MenuToolbarDialogTest, ResetAsksKeepsTheListOrderAndActsOnlyOnBuiltInNames) {
  config_.AddBuiltInDefinitions();
  config_.Definitions().push_back(Toolbar(u"Mine"));
  // The main menu is emptied so that a reset can be told from no reset: its items are either still
  // missing or back.
  config_.Definitions()[0].Items.clear();
  TMenuDefinition odd = Toolbar(u"Odd");
  // Not user-defined, yet its name is none of the built-in ones. This is the case where Reset has
  // no defaults to fetch and must leave the definition as it is.
  odd.DefnUserDefined = false;
  config_.Definitions().push_back(odd);
  TMenuToolbarDlg dialog(nullptr, config_);
  ModalAnswers answers;

  SelectLine(dialog, 4);
  Press(dialog, kResetDefinitionButtonId);
  EXPECT_EQ(config_.Definitions().back(), odd) << "no defaults for another name";

  SelectLine(dialog, 0);
  answers.Answer(wxID_CANCEL);
  Press(dialog, kResetDefinitionButtonId);
  EXPECT_TRUE(config_.Definitions()[0].Items.empty()) << "Cancel resets nothing";
  Press(dialog, kResetDefinitionButtonId);
  EXPECT_EQ(answers.Messages().back(), "Reset the menu 'Main menu' to it's default settings?");
  EXPECT_EQ(config_.Definitions().back().DefnName, u"Main menu");
  EXPECT_FALSE(config_.Definitions().back().Items.empty());
  EXPECT_EQ(dialog.List()->GetString(0), "Main menu") << "the list keeps its order";
  // Adding a toolbar refills the list from the configuration, which is when "Main menu" is seen to
  // have moved behind "Odd".
  Press(dialog, kNewToolbarButtonId);
  EXPECT_EQ(Lines(*dialog.List()), (std::vector<std::string>{"Popup menu", "Main toolbar", "Mine", "Odd", "Main menu",
                                                              "New toolbar"}));
}

TEST_F(MenuToolbarDialogTest, DuplicateNamesActOnTheFirstAndCancelKeepsTheChanges) {
  config_.Definitions().push_back(Toolbar(u"Twin"));
  // The two twins differ in their items, one having none and the other a Copy command, so the
  // survivor shows which was deleted.
  config_.Definitions().push_back(Toolbar(u"Twin", {Command(kCmdEditCopy)}));
  TMenuToolbarDlg dialog(nullptr, config_);
  ModalAnswers answers;
  // The second twin is selected, but the definition is looked up by name and the first match is
  // removed. The one left over still has its single item.
  SelectLine(dialog, 1);
  Press(dialog, kDeleteButtonId);
  ASSERT_EQ(config_.Definitions().size(), 1u);
  EXPECT_EQ(config_.Definitions()[0].Items.size(), 1u) << "the first 'Twin' went";

  Press(dialog, kNewToolbarButtonId);
  // The dialog changes the configuration at each button press and not on OK, so closing with
  // Cancel still leaves two definitions: the remaining twin and the new toolbar.
  RunModal(dialog, [&] { Press(dialog, wxID_CANCEL); });
  EXPECT_EQ(config_.Definitions().size(), 2u) << "Cancel takes the new toolbar back not";
}

TEST_F(MenuToolbarDialogTest, ARenameInTheEditorShowsInPlace) {
  config_.AddBuiltInDefinitions();
  config_.Definitions().push_back(Toolbar(u"Mine"));
  config_.Definitions().push_back(Toolbar(u"Last"));
  TMenuToolbarDlg dialog(nullptr, config_);
  SelectLine(dialog, 3);
  // Must be set up before the Edit button is pressed: the editor runs modally inside that press,
  // which doesn't return until this callback has closed it. The editor is recognised by its title,
  // and the cast below relies on that.
  WhenDialogOpens editor("Edit Menu/Toolbar", [&](wxDialog& shown) {
    auto& edit = static_cast<TEditMenuDlg&>(shown);
    // With the root selected, the first label box holds the name of the definition itself, so
    // typing there renames the toolbar.
    edit.Tree()->SelectItem(edit.Tree()->GetRootItem());
    static_cast<wxTextCtrl*>(edit.FindWindow(kLabel1BoxId))->SetValue("Renamed");
    Press(edit, wxID_OK);
  });
  Press(dialog, kEditDefinitionButtonId);
  EXPECT_TRUE(editor.Acted());
  EXPECT_EQ(Lines(*dialog.List()), (std::vector<std::string>{"Main menu", "Popup menu", "Main toolbar", "Renamed",
                                                              "Last"}));
  EXPECT_EQ(dialog.List()->GetSelection(), 3);
}

// ---- the item editor ----------------------------------------------------------------

class EditMenuTest : public DesktopTest {
 protected:
  // The built-in definitions have to be there before a test starts, since the tests look up the
  // main menu, the popup menu and the main toolbar and dereference the result unchecked.
  EditMenuTest() { config_.AddBuiltInDefinitions(); }

  TMenuDefinition& Add(TMenuDefinition definition) {
    config_.Definitions().push_back(std::move(definition));
    // The element inside the configuration is returned, not the argument, so a test sees through
    // it what the editor writes on OK.
    return config_.Definitions().back();
  }
  // The main menu as a small tree: "&File" (New session, a separator,
  // "&Recent" with one macro) and "&Edit" (Copy).
  TMenuDefinition& SmallMainMenu() {
    TMenuDefinition& menu = *config_.FindDefinition(kMainMenuName);
    // Only the items are replaced. The definition stays the built-in main menu, so the rule that
    // its top level holds nothing but submenus still applies.
    menu.Items = {
        Submenu(u"&File", {Command(kCmdFileNew), Separator(), Submenu(u"&Recent", {Macro(u"&Host", u"host")})}),
        Submenu(u"&Edit", {Command(kCmdEditCopy)})};
    return menu;
  }

  wxTreeItemId Child(TEditMenuDlg& dialog, const wxTreeItemId& parent, size_t index) {
    wxTreeItemIdValue cookie;
    wxTreeItemId child = dialog.Tree()->GetFirstChild(parent, cookie);
    // The cookie carries the position from one call to the next, so it must be the same variable
    // throughout. An index past the last child ends the loop early and returns an invalid id.
    for (size_t i = 0; i < index && child.IsOk(); ++i) child = dialog.Tree()->GetNextChild(parent, cookie);
    return child;
  }
  // A node by the indexes of the path from the root.
  wxTreeItemId Node(TEditMenuDlg& dialog, std::initializer_list<size_t> path) {
    // An empty path gives the root. In the small main menu {0, 2, 0} leads through "File" and its
    // third child "Recent" to "Host".
    wxTreeItemId node = dialog.Tree()->GetRootItem();
    for (const size_t index : path) node = Child(dialog, node, index);
    return node;
  }
  std::string Caption(TEditMenuDlg& dialog, const wxTreeItemId& node) {
    // An invalid node becomes a readable text, so a wrong path shows up as a failed comparison
    // instead of a toolkit assertion.
    return node.IsOk() ? dialog.Tree()->GetItemText(node).utf8_string() : "(none)";
  }
  // The captions below a node, nested in brackets.
  std::string Outline(TEditMenuDlg& dialog, const wxTreeItemId& node) {
    std::string text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = dialog.Tree()->GetFirstChild(node, cookie); child.IsOk();
         child = dialog.Tree()->GetNextChild(node, cookie)) {
      if (!text.empty()) text += ", ";
      text += Caption(dialog, child);
      // The false counts direct children only, which is enough to decide on brackets. A submenu
      // without children is printed like a plain item: once Copy has left it, "Edit [Copy]" reads
      // "Edit".
      if (dialog.Tree()->GetChildrenCount(child, false) > 0) text += " [" + Outline(dialog, child) + "]";
    }
    return text;
  }
  // Selecting in the tree sends the toolkit's selection events, so the dialog loads the node into
  // its boxes just as after a click.
  void Select(TEditMenuDlg& dialog, const wxTreeItemId& node) { dialog.Tree()->SelectItem(node); }
  void Menu(TEditMenuDlg& dialog, int id) {
    // The command goes straight to the dialog without opening the popup. It therefore also arrives
    // when the popup's entry would be disabled, which lets a test check that the handler refuses
    // it too.
    wxCommandEvent event(wxEVT_MENU, id);
    dialog.GetEventHandler()->ProcessEvent(event);
  }
  // Whether the popup's entry is enabled for the current node.
  bool EntryEnabled(TEditMenuDlg& dialog, int id) {
    // Entries get their state from update events, normally sent when the menu is about to open.
    // Here it isn't opened, so they are requested by hand before the state is read.
    dialog.InsertMenu().UpdateUI(&dialog);
    return dialog.InsertMenu().IsEnabled(id);
  }
  // The user's choice of a page of the type book.
  void ChooseType(TEditMenuDlg& dialog, int page) {
    // SetSelection on a book sends the page-changing and page-changed events, which gives the
    // dialog its chance to veto. ChangeSelection would switch the page without asking.
    static_cast<wxChoicebook*>(dialog.FindWindow(kItemTypeBookId))->SetSelection(page);
  }
  int TypePage(TEditMenuDlg& dialog) {
    return static_cast<wxChoicebook*>(dialog.FindWindow(kItemTypeBookId))->GetSelection();
  }
  void ChooseAction(TEditMenuDlg& dialog, const char* name) {
    auto* choice = static_cast<wxChoice*>(dialog.FindWindow(kActionChoiceId));
    const int line = choice->FindString(name);
    // A failed assertion leaves only this helper, not the calling test, which then carries on with
    // the old action.
    ASSERT_NE(line, wxNOT_FOUND) << name;
    choice->SetSelection(line);
    // Setting the selection of a choice sends no event either, so the one a user would cause is
    // built here.
    wxCommandEvent event(wxEVT_CHOICE, kActionChoiceId);
    event.SetInt(line);
    event.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(event);
  }
  // OK as the user presses it, in the dialog's modal run.
  void Ok(TEditMenuDlg& dialog) {
    // The dialog has to be in a modal run for OK to end it with a return code. Tests read the
    // definition only after this call, because the editor works on its tree until then.
    EXPECT_EQ(RunModal(dialog, [&] { Press(dialog, wxID_OK); }), wxID_OK);
  }
  wxTextCtrl& Box(TEditMenuDlg& dialog, wxWindowID id) { return *static_cast<wxTextCtrl*>(dialog.FindWindow(id)); }

  TMenuConfig config_;
};

TEST_F(EditMenuTest, AnEmptyToolbarShowsItsRootAndInsertChildAppendsACommand) {
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine"));
  TEditMenuDlg dialog(nullptr, config_, toolbar);
  EXPECT_EQ(dialog.GetTitle(), "Edit Menu/Toolbar");
  const wxTreeItemId root = dialog.Tree()->GetRootItem();
  EXPECT_EQ(Caption(dialog, root), "Mine (toolbar)");
  EXPECT_EQ(dialog.Tree()->GetChildrenCount(root), 0u);
  // The root stands for the definition, which can't be deleted from within its own editor.
  EXPECT_FALSE(dialog.FindWindow(kDeleteItemButtonId)->IsEnabled());
  // A single-selection tree of the toolkit selects its root once idle.
  EXPECT_TRUE(RunUntil([&] { return dialog.Tree()->GetSelection() == root; }));
  EXPECT_EQ(Box(dialog, kLabel1BoxId).GetValue(), "Mine");

  Select(dialog, root);
  EXPECT_TRUE(EntryEnabled(dialog, kInsertChildId));
  // The root has no siblings, so only inserting a child makes sense there.
  EXPECT_FALSE(EntryEnabled(dialog, kInsertBeforeId));
  Menu(dialog, kInsertChildId);
  // The item just inserted is now the selected one, so this goes in beside it and not under the
  // root. The two ways of inserting leave different action ids, 0 and -1, as checked after OK.
  Menu(dialog, kInsertAfterId);
  EXPECT_EQ(Outline(dialog, root), "New item, New item");
  EXPECT_EQ(TypePage(dialog), kCommandPage);
  Ok(dialog);
  ASSERT_EQ(toolbar.Items.size(), 2u);
  EXPECT_EQ(toolbar.Items[0].ItemType, kItemCommand);
  EXPECT_EQ(toolbar.Items[0].ActionId, 0) << "appended under the root";
  EXPECT_EQ(toolbar.Items[1].ActionId, -1) << "inserted beside an item";
}

TEST_F(EditMenuTest, MainMenuInsertionsMakeSubmenusAtTheTopAndItemsBelow) {
  TMenuDefinition& menu = SmallMainMenu();
  TEditMenuDlg dialog(nullptr, config_, menu);
  const wxTreeItemId root = dialog.Tree()->GetRootItem();
  EXPECT_EQ(Caption(dialog, root), "Main menu (menu)");
  EXPECT_EQ(Outline(dialog, root), "File [New session, (separator), Recent [Host]], Edit [Copy]");

  Select(dialog, root);
  Menu(dialog, kInsertChildId);
  // "File" and "Edit" are 0 and 1, so a child appended under the root is found at 2.
  const wxTreeItemId appended = Node(dialog, {2});
  EXPECT_EQ(Caption(dialog, appended), "New submenu");
  EXPECT_TRUE(dialog.Tree()->ItemHasChildren(appended)) << "marked expandable";
  EXPECT_EQ(dialog.Tree()->GetSelection(), appended);

  Select(dialog, Node(dialog, {0}));
  // With "File" selected the new submenu lands at 1, ahead of "Edit", and becomes the selection.
  // The next insertion therefore goes inside it, at {1, 0}, where a plain item is allowed.
  Menu(dialog, kInsertAfterId);
  EXPECT_EQ(Caption(dialog, Node(dialog, {1})), "New submenu");
  Menu(dialog, kInsertChildId);
  EXPECT_EQ(Caption(dialog, Node(dialog, {1, 0})), "New item");

  // Before the first child of a node: at the first position.
  Select(dialog, Node(dialog, {0, 0}));
  Menu(dialog, kInsertBeforeId);
  EXPECT_EQ(Outline(dialog, Node(dialog, {0})), "New item, New session, (separator), Recent [Host]");

  // A command takes no child, and the entry says so.
  Select(dialog, Node(dialog, {0, 1}));
  // "New session" is at {0, 1} now, because the insertion before it pushed it down by one.
  EXPECT_FALSE(EntryEnabled(dialog, kInsertChildId));
  EXPECT_TRUE(EntryEnabled(dialog, kInsertAfterId));
  // The command is sent despite the disabled entry. "File" still has its four children afterwards,
  // so nothing was inserted anywhere.
  Menu(dialog, kInsertChildId);
  EXPECT_EQ(dialog.Tree()->GetChildrenCount(Node(dialog, {0}), false), 4u);
}

TEST_F(EditMenuTest, InsertionsInThePopupMenuAreCommands) {
  TMenuDefinition& popup = *config_.FindDefinition(kPopupMenuName);
  TEditMenuDlg dialog(nullptr, config_, popup);
  Select(dialog, dialog.Tree()->GetRootItem());
  Menu(dialog, kInsertChildId);
  // The first insertion is appended at the end and selected, and the second goes in just before
  // it. Both are therefore the last two items, which is where the loop below looks.
  Menu(dialog, kInsertBeforeId);
  Ok(dialog);
  for (size_t i = popup.Items.size() - 2; i < popup.Items.size(); ++i) {
    EXPECT_EQ(popup.Items[i].ItemType, kItemCommand);
    EXPECT_EQ(popup.Items[i].Label1, u"New item");
  }
}

TEST_F(EditMenuTest, TheThreeTypeRefusalsKeepTheBookAndTheItem) {
  ModalAnswers answers;
  TMenuDefinition& menu = SmallMainMenu();
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine", {Command(kCmdEditCopy)}));
  {
    TEditMenuDlg dialog(nullptr, config_, menu);
    Select(dialog, Node(dialog, {1}));
    ChooseType(dialog, kCommandPage);
    // The change was vetoed, so the book is back on the page that matches the item.
    EXPECT_EQ(TypePage(dialog), kSubmenuPage);
    // Below the top level a submenu with children stays one; without
    // children it may change.
    Select(dialog, Node(dialog, {0, 2}));
    ChooseType(dialog, kSeparatorPage);
    EXPECT_EQ(TypePage(dialog), kSubmenuPage);
    Select(dialog, Node(dialog, {0, 2, 0}));
    // The child is deleted through the dialog itself, which asks first. That question is why
    // "Delete item 'Host'?" stands between the refusals in the expected messages.
    Press(dialog, kDeleteItemButtonId);
    Select(dialog, Node(dialog, {0, 2}));
    ChooseType(dialog, kSeparatorPage);
    EXPECT_EQ(TypePage(dialog), kSeparatorPage);
    EXPECT_EQ(Caption(dialog, Node(dialog, {0, 2})), "(separator)");
    // Once it is a separator, the node must also lose its expandable mark, which a submenu carries
    // even when empty.
    EXPECT_FALSE(dialog.Tree()->ItemHasChildren(Node(dialog, {0, 2})));
  }
  {
    TEditMenuDlg dialog(nullptr, config_, toolbar);
    Select(dialog, Node(dialog, {0}));
    ChooseType(dialog, kSubmenuPage);
    EXPECT_EQ(TypePage(dialog), kCommandPage);
    Ok(dialog);
  }
  // One recorder spans both dialogs, so the order here is the order of the steps above: two
  // refusals and a question in the menu, then the refusal in the toolbar.
  EXPECT_EQ(answers.Messages(),
            (std::vector<std::string>{"Top level items in a menu must be of type 'sub-menu'",
                                      "Cannot change a sub-menu with children", "Delete item 'Host'?",
                                      "Toolbars cannot have sub-menus"}));
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
  EXPECT_TRUE(answers.Boxes()[0].style & wxICON_EXCLAMATION);
  EXPECT_EQ(toolbar.Items, std::vector<TMenuItem>{Command(kCmdEditCopy)});
}

TEST_F(EditMenuTest, MacroToCommandTakesTheCommandsTextsAndChoosingAndResettingACommand) {
  TMenuItem macro = Macro(u"&Send", u"hello");
  // A macro that still carries a command id: when its type changes to command, the id is looked up
  // and the command's texts replace "&Send".
  macro.ActionId = kCmdEditCopy;
  TMenuItem orphan = Macro(u"&Orphan", u"x");
  // An id with no built-in command behind it, so the lookup on the type change finds nothing to
  // take labels from.
  orphan.ActionId = 4711;
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine", {macro, orphan}));
  TEditMenuDlg dialog(nullptr, config_, toolbar);
  Select(dialog, Node(dialog, {0}));
  EXPECT_EQ(TypePage(dialog), kMacroPage);
  EXPECT_EQ(Box(dialog, kMacroBoxId).GetValue(), "hello");
  ChooseType(dialog, kCommandPage);
  EXPECT_EQ(Caption(dialog, Node(dialog, {0})), "Copy");
  EXPECT_EQ(Box(dialog, kLabel1BoxId).GetValue(), "Copy");
  Select(dialog, Node(dialog, {1}));
  ChooseType(dialog, kCommandPage);
  EXPECT_EQ(Caption(dialog, Node(dialog, {1})), "Orphan") << "no command: the labels stay";

  // Choosing a command; editing keeps the command; Reset brings its labels.
  ChooseAction(dialog, "ActionConnectToggle");
  EXPECT_EQ(Box(dialog, kLabel1BoxId).GetValue(), "Connect");
  EXPECT_EQ(Box(dialog, kLabel2BoxId).GetValue(), "Disconnect");
  EXPECT_TRUE(Box(dialog, kLabel2BoxId).IsEnabled()) << "a two-state command";
  // SetValue sends a text event like typing does, so the tree caption follows at once. The caption
  // is shown without the ampersand that marks the shortcut letter.
  Box(dialog, kLabel1BoxId).SetValue("&Up");
  EXPECT_EQ(Caption(dialog, Node(dialog, {1})), "Up");
  Press(dialog, kResetCaptionsButtonId);
  EXPECT_EQ(Box(dialog, kLabel1BoxId).GetValue(), "Connect");
  EXPECT_EQ(Caption(dialog, Node(dialog, {1})), "Connect");
  ChooseAction(dialog, "EditCopy");
  EXPECT_FALSE(Box(dialog, kLabel2BoxId).IsEnabled()) << "a plain command";
  // Typed after the command was chosen, so it outlives the labels that choice filled in. The saved
  // item then has its own label but the help and command pointer of EditCopy.
  Box(dialog, kLabel1BoxId).SetValue("My copy");
  Ok(dialog);
  ASSERT_EQ(toolbar.Items.size(), 2u);
  EXPECT_EQ(toolbar.Items[0].ItemType, kItemCommand);
  EXPECT_EQ(toolbar.Items[0].Label1, FindBuiltinCommand(kCmdEditCopy)->Label);
  EXPECT_EQ(toolbar.Items[1].ActionId, kCmdEditCopy);
  EXPECT_EQ(toolbar.Items[1].Label1, u"My copy");
  EXPECT_EQ(toolbar.Items[1].Help, FindBuiltinCommand(kCmdEditCopy)->Help);
  EXPECT_EQ(toolbar.Items[1].Command, FindBuiltinCommand(kCmdEditCopy));
}

TEST_F(EditMenuTest, AToolbarsNameStaysUniqueAndABuiltInRootIsNotEditable) {
  Add(Toolbar(u"Taken"));
  // With "Taken" and "Taken (2)" both in use, the first free number for a toolbar typed as "Taken"
  // is 3.
  Add(Toolbar(u"Taken (2)"));
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine"));
  TEditMenuDlg dialog(nullptr, config_, toolbar);
  const wxTreeItemId root = dialog.Tree()->GetRootItem();
  Select(dialog, root);
  EXPECT_TRUE(Box(dialog, kLabel1BoxId).IsEnabled());
  EXPECT_FALSE(Box(dialog, kLabel2BoxId).IsEnabled());
  const struct {
    const char* typed;
    const char* caption;
  } cases[] = {
      {"Mine", "Mine (toolbar)"},
      {"Taken", "Taken (3) (toolbar)"},
      {"a/b", "a-b (toolbar)"},
      {"", "New toolbar (toolbar)"},
      {"Fresh", "Fresh (toolbar)"},
  };
  // The rows run on one dialog, each starting from the name the row before it left. The first
  // retypes the toolbar's own name, which must not count as a duplicate of itself.
  for (const auto& c : cases) {
    Box(dialog, kLabel1BoxId).SetValue(c.typed);
    EXPECT_EQ(Caption(dialog, root), c.caption) << c.typed;
    // The corrected name appears only in the tree. Writing it back into the box would change the
    // text under the user's hands while they are still typing.
    EXPECT_EQ(Box(dialog, kLabel1BoxId).GetValue(), c.typed) << "the box keeps what was typed";
  }
  // The last row left "Fresh" behind, so the clashing name is typed once more to show that OK
  // stores the corrected form, not the text in the box.
  Box(dialog, kLabel1BoxId).SetValue("Taken");
  Ok(dialog);
  EXPECT_EQ(toolbar.DefnName, u"Taken (3)");

  TEditMenuDlg builtIn(nullptr, config_, *config_.FindDefinition(kMainToolbarName));
  Select(builtIn, builtIn.Tree()->GetRootItem());
  EXPECT_EQ(Box(builtIn, kLabel1BoxId).GetValue(), "Main toolbar");
  EXPECT_FALSE(Box(builtIn, kLabel1BoxId).IsEnabled());
  EXPECT_FALSE(builtIn.FindWindow(kItemTypeBookId)->IsEnabled());
  EXPECT_FALSE(builtIn.FindWindow(kDeleteItemButtonId)->IsEnabled());
}

TEST_F(EditMenuTest, DraggingRefusesTheRootTopLevelCommandsAndInsideItselfAndMovesWholeSubmenus) {
  ModalAnswers answers;
  TMenuDefinition& menu = SmallMainMenu();
  TEditMenuDlg dialog(nullptr, config_, menu);
  const wxTreeItemId root = dialog.Tree()->GetRootItem();
  const std::string before = Outline(dialog, root);

  // The second argument is the node dropped on, and the item is placed before it. Five moves
  // follow that must all leave the tree alone: onto the root, a command to the top level, a
  // submenu into its own descendant, onto itself, and onto nothing. Only three of them bring up a
  // message.
  dialog.MoveItem(Node(dialog, {0, 0}), root);
  dialog.MoveItem(Node(dialog, {0, 0}), Node(dialog, {1}));
  dialog.MoveItem(Node(dialog, {0}), Node(dialog, {0, 2, 0}));
  dialog.MoveItem(Node(dialog, {0}), Node(dialog, {0}));
  dialog.MoveItem(Node(dialog, {0}), wxTreeItemId());
  EXPECT_EQ(Outline(dialog, root), before);
  EXPECT_EQ(answers.Messages(), (std::vector<std::string>{"Cannot move here",
                                                          "Top level items in a menu must be of type 'sub-menu'",
                                                          "Cannot move here"}));
  EXPECT_EQ(answers.Boxes()[1].parent, nullptr);

  // A submenu with its items before a top-level node, and a command
  // within a submenu.
  dialog.MoveItem(Node(dialog, {0, 2}), Node(dialog, {1}));
  EXPECT_EQ(Outline(dialog, root), "File [New session, (separator)], Recent [Host], Edit [Copy]");
  EXPECT_EQ(Caption(dialog, dialog.Tree()->GetSelection()), "Recent");
  EXPECT_TRUE(dialog.Tree()->ItemHasChildren(Node(dialog, {1})));
  // Paths are worked out afresh after each move: Copy is now {2, 0}, and it goes in front of "New
  // session" at {0, 0}.
  dialog.MoveItem(Node(dialog, {2, 0}), Node(dialog, {0, 0}));
  EXPECT_EQ(Outline(dialog, root), "File [Copy, New session, (separator)], Recent [Host], Edit");
  Ok(dialog);
  ASSERT_EQ(menu.Items.size(), 3u);
  EXPECT_EQ(menu.Items[1], Submenu(u"&Recent", {Macro(u"&Host", u"host")}));
  EXPECT_EQ(menu.Items[0].Children[0], Command(kCmdEditCopy));
  // A submenu emptied by a move is kept and saved without children.
  EXPECT_TRUE(menu.Items[2].Children.empty());
}

TEST_F(EditMenuTest, DeletingAsksWithThePlainLabelAndSelectsTheNextThePreviousOrTheParent) {
  ModalAnswers answers;
  TMenuDefinition& menu = SmallMainMenu();
  TEditMenuDlg dialog(nullptr, config_, menu);
  const wxTreeItemId root = dialog.Tree()->GetRootItem();
  // "Recent" is the last child of "File". After its deletion there is no next sibling, so the
  // selection falls back to the separator before it.
  Select(dialog, Node(dialog, {0, 2}));
  answers.Answer(wxID_CANCEL);
  Press(dialog, kDeleteItemButtonId);
  EXPECT_EQ(Outline(dialog, root), "File [New session, (separator), Recent [Host]], Edit [Copy]");
  Press(dialog, kDeleteItemButtonId);
  EXPECT_EQ(Outline(dialog, root), "File [New session, (separator)], Edit [Copy]");
  EXPECT_EQ(Caption(dialog, dialog.Tree()->GetSelection()), "(separator)") << "the previous sibling";
  Select(dialog, Node(dialog, {0, 0}));
  Press(dialog, kDeleteItemButtonId);
  EXPECT_EQ(Caption(dialog, dialog.Tree()->GetSelection()), "(separator)") << "the next sibling";
  // Copy is the only child of "Edit", so neither neighbour exists and the parent is selected.
  Select(dialog, Node(dialog, {1, 0}));
  Press(dialog, kDeleteItemButtonId);
  EXPECT_EQ(Caption(dialog, dialog.Tree()->GetSelection()), "Edit") << "the parent";
  Select(dialog, root);
  // With the root selected, Delete neither asks nor removes anything, so the list below ends with
  // Copy.
  Press(dialog, kDeleteItemButtonId);
  EXPECT_EQ(answers.Messages(),
            (std::vector<std::string>{"Delete sub-menu 'Recent' and all items within it?",
                                      "Delete sub-menu 'Recent' and all items within it?",
                                      "Delete item 'New session'?", "Delete item 'Copy'?"}));
}

TEST_F(EditMenuTest, CancelLeavesTheDefinitionAndOkWritesTheSameItemsWithoutUnknownTypes) {
  ModalAnswers answers;
  TMenuDefinition& menu = SmallMainMenu();
  // A full copy, taken before the editor opens, since `menu` refers to the definition the editor
  // would write to.
  const TMenuDefinition original = menu;
  {
    TEditMenuDlg dialog(nullptr, config_, menu);
    Select(dialog, dialog.Tree()->GetRootItem());
    Menu(dialog, kInsertChildId);
    Select(dialog, Node(dialog, {0, 0}));
    Box(dialog, kLabel1BoxId).SetValue("changed");
    Press(dialog, kDeleteItemButtonId);
    // An insertion, a label change, a deletion and a move have now all been made in the tree.
    // Cancel has to drop every one of them.
    dialog.MoveItem(Node(dialog, {1}), Node(dialog, {0}));
    RunModal(dialog, [&] { Press(dialog, wxID_CANCEL); });
  }
  EXPECT_EQ(menu, original);
  {
    TEditMenuDlg dialog(nullptr, config_, menu);
    // OK without any edit must give back an equal definition, so building the tree and reading it
    // out again loses nothing for known item types.
    Ok(dialog);
  }
  EXPECT_EQ(menu, original);

  TMenuItem unknown = Command(kCmdEditCopy);
  // 7 is no item type the editor knows. Such an item gets no node in the tree, and as OK writes
  // the items from the tree, it is gone from the definition afterwards.
  unknown.ItemType = 7;
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine", {Command(kCmdFileNew), unknown, Command(kCmdFileClose)}));
  TEditMenuDlg dialog(nullptr, config_, toolbar);
  EXPECT_EQ(Outline(dialog, dialog.Tree()->GetRootItem()), "New session, Close session");
  Ok(dialog);
  EXPECT_EQ(toolbar.Items, (std::vector<TMenuItem>{Command(kCmdFileNew), Command(kCmdFileClose)}));
}

TEST_F(EditMenuTest, TheMacroAssistantWithoutASessionDoesNothing) {
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine", {Macro(u"M", u"text")}));
  TEditMenuDlg dialog(nullptr, config_, toolbar);
  Select(dialog, Node(dialog, {0}));
  Press(dialog, kMacroAssistButtonId);
  // Without a session the button leaves the macro text untouched, and the box can still be edited
  // and saved as usual.
  EXPECT_EQ(Box(dialog, kMacroBoxId).GetValue(), "text");
  Box(dialog, kMacroBoxId).SetValue("typed");
  Ok(dialog);
  EXPECT_EQ(toolbar.Items[0].Macro, u"typed");
}

TEST_F(EditMenuTest, AClickOnInsertAfterADismissedPopupShowsNothingAndTheNextShowsIt) {
  TMenuDefinition& toolbar = Add(Toolbar(u"Mine"));
  TEditMenuDlg dialog(nullptr, config_, toolbar);
  int opened = 0;
  int closed = 0;
  dialog.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    // Menu events of other menus may reach the dialog too, so only those of the Insert popup are
    // counted.
    if (event.GetMenu() == &dialog.InsertMenu()) ++opened;
  });
  dialog.Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
    if (event.GetMenu() == &dialog.InsertMenu()) ++closed;
  });
  // The popup runs its own loop: the timer dismisses it as the user does.
  wxTimer dismiss;
  dismiss.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // Escape is sent only while the popup is up. At any other moment the key would go to the
    // dialog and could cancel it.
    if (opened > closed) XDoTool::Key("Escape");
  });
  RunModal(dialog, [&] {
    // Started before the press, because the press doesn't return until the popup has been
    // dismissed.
    dismiss.Start(200);
    Press(dialog, kInsertButtonId);
    EXPECT_EQ(opened, 1);
    // The flag is still set although the popup is already gone. It makes the next click on Insert
    // count as the one that closed the popup, so that click opens nothing.
    EXPECT_TRUE(dialog.PopupShown());
    Press(dialog, kInsertButtonId);
    EXPECT_EQ(opened, 1) << "this click only clears the flag";
    EXPECT_FALSE(dialog.PopupShown());
    Press(dialog, kInsertButtonId);
    EXPECT_EQ(opened, 2);
    dismiss.Stop();
    // The third press set the flag again. A command from the popup clears it, so the next click on
    // Insert would open the popup at once.
    Menu(dialog, kInsertChildId);
    EXPECT_FALSE(dialog.PopupShown()) << "a popup command clears the flag";
    dialog.EndModal(wxID_CANCEL);
  });
}

// ---- at the window, with the real frame ------------------------------------------

TEditMenuDlg* OpenEditor() {
  // The editor is created inside the dialog's own handler, so the test has no pointer to it and
  // searches the top-level windows. Asking for a modal, visible one keeps an editor that is just
  // closing from being taken for an open one.
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* editor = dynamic_cast<TEditMenuDlg*>(window); editor && editor->IsModal() && editor->IsShownOnScreen())
      return editor;
  return nullptr;
}

class MenuEditorsAtTheWindowTest : public DesktopSessionTest {};

TEST_F(MenuEditorsAtTheWindowTest, ANewToolbarMadeWithThePointerAndKeysIsWrittenAndShownWithItsTool) {
  // The screenshot is read back as PNG below, which needs this handler. It is added once only, and
  // wxImage takes ownership of it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // The script prints a word to wait for, then runs cat so that the session stays open for the
  // rest of the test.
  const auto telnetd = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nexec cat\n");
  ASSERT_TRUE(telnetd->Started());
  OpenFrame(WriteSession("echo.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                     "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                         std::to_string(telnetd->Port()) + "\n"));
  // Waiting for the word makes sure the session is connected and drawing before the dialogs open.
  ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  const std::u16string menuFile = frame_->GetMenuFilePath();
  ASSERT_FALSE(menuFile.empty());
  ASSERT_TRUE(frame_->CustomToolbars().empty());

  // What the frame's menus command does: the dialog on the program's
  // configuration, then on OK the file written and the menus rebuilt.
  TMenuToolbarDlg dialog(frame_, menus_);
  int popups = 0;
  // Looked up by name at each use, as the toolbar doesn't exist until the first click has made it.
  // Until then the result is null, which the steps read as "not yet".
  const auto toolbar = [&]() -> TMenuDefinition* { return menus_.FindDefinition(u"New toolbar"); };
  const auto editorItem = [&]() -> TTreeNodeData* {
    TEditMenuDlg* editor = OpenEditor();
    if (!editor) return nullptr;
    wxTreeItemIdValue cookie;
    return editor->Data(editor->Tree()->GetFirstChild(editor->Tree()->GetRootItem(), cookie));
  };
  Steps steps({
      {"the dialog", [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
       [&] { ClickOn(dialog.FindWindow(kNewToolbarButtonId)); }},
      {"the new toolbar selected", [&] { return dialog.List()->GetSelection() == 3; },
       [&] { ClickOn(dialog.FindWindow(kEditDefinitionButtonId)); }},
      {"the editor", [&] { return OpenEditor() != nullptr; },
       [&] {
         TEditMenuDlg* editor = OpenEditor();
         editor->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
           ++popups;
           // Skipping lets the event go on to the dialog's own handling; this handler only needs
           // to know that the popup is up before keys are sent.
           event.Skip();
         });
         ClickOn(editor->FindWindow(kInsertButtonId));
       }},
      {"the Insert popup", [&] { return popups > 0; }, [&] { StartXDoTool({"key", "--delay", "100", "End", "Return"}); }},
      {"the new item", [&] { return editorItem() != nullptr; },
       [&] {
         OpenEditor()->FindWindow(kActionChoiceId)->SetFocus();
         // Home goes to the first action, then Down is repeated as often as the command's index,
         // so index 5 would mean five presses. This relies on the choice listing the actions in
         // the order of the built-in commands.
         StartXDoTool({"key", "--delay", "50", "Home", "key", "--delay", "50", "--repeat",
                       std::to_string(BuiltinCommandIndex(kCmdEditCopy)), "Down"});
       }},
      {"the EditCopy action", [&] { return editorItem() && editorItem()->Item.ActionId == kCmdEditCopy; },
       [&] { ClickOn(OpenEditor()->FindWindow(wxID_OK)); }},
      {"the editor's OK", [&] { return !OpenEditor() && toolbar() && toolbar()->Items.size() == 1; },
       [&] { ClickOn(dialog.FindWindow(wxID_OK)); }},
  }, [&] {
    // The toolkit ends the innermost loop: the dialog's own ends once the
    // editor's has returned to it.
    if (TEditMenuDlg* editor = OpenEditor()) {
      editor->EndModal(wxID_CANCEL);
      dialog.CallAfter([&] { dialog.EndModal(wxID_CANCEL); });
    } else {
      dialog.EndModal(wxID_CANCEL);
    }
  });
  // The modal loop drives the steps, so the call returns after the last click or after the give-up
  // handler above. In the second case the message names the step that never came true.
  EXPECT_EQ(dialog.ShowModal(), wxID_OK) << "waiting for " << steps.Waiting();
  StopXDoTools();
  ASSERT_TRUE(steps.Done()) << "waiting for " << steps.Waiting();
  ASSERT_NE(toolbar(), nullptr);
  EXPECT_EQ(toolbar()->Items, std::vector<TMenuItem>{Command(kCmdEditCopy)});

  menus_.SaveFile(menuFile);
  frame_->BuildMenusAndToolbars();
  // A fresh configuration is filled from the file, so the check can't be met by what is still in
  // memory.
  TMenuConfig reread;
  reread.LoadFile(menuFile);
  ASSERT_NE(reread.FindDefinition(u"New toolbar"), nullptr) << "written to the menu file";
  EXPECT_EQ(reread.FindDefinition(u"New toolbar")->Items, std::vector<TMenuItem>{Command(kCmdEditCopy)});

  // There were none before the dialog, so the one found now must be the new toolbar. The assertion
  // also guards the indexing below.
  ASSERT_EQ(frame_->CustomToolbars().size(), 1u);
  wxAuiToolBar& shown = *frame_->CustomToolbars()[0].first;
  EXPECT_EQ(frame_->CustomToolbars()[0].second, u"New toolbar");
  ASSERT_NE(shown.FindTool(kCmdEditCopy), nullptr);
  const std::string picture = Home().Path("screen.png");
  // Tried again until it succeeds, since the toolbar is laid out and painted some time after the
  // menus are rebuilt.
  EXPECT_TRUE(RunUntil([&] {
    // The screenshot covers the whole screen, so the tool's rectangle has to be converted from
    // toolbar coordinates first. It is worked out anew on each try because the layout may still
    // move.
    const wxRect rect(shown.ClientToScreen(shown.GetToolRect(kCmdEditCopy).GetTopLeft()),
                      shown.GetToolRect(kCmdEditCopy).GetSize());
    wxImage screen;
    const wxLogNull quiet;  // a picture still being written is read again
    return shown.IsShownOnScreen() && ql::testing::SaveScreenshot(picture) &&
           screen.LoadFile(picture, wxBITMAP_TYPE_PNG) &&
           ql::testing::ShowsPicture(screen, rect, FindBuiltinCommand(kCmdEditCopy)->Picture);
  })) << "the new toolbar's Copy tool on the screen";
}

}  // namespace
}  // namespace ql::desktop::test
