// The Scripts dialog and the entry editor in-process over a plain frame (no
// session): the rows, the buttons' states, New, Delete, the entry editor's
// rules and the external editor's start; the window list and the
// cancel-scripts dialog.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/dialogs/cancelscriptsdialog.h"
#include "desktop/dialogs/editscriptitem.h"
#include "desktop/dialogs/helpdiagdialog.h"
#include "desktop/dialogs/scriptsdialog.h"
#include "desktop/dialogs/windowlistdialog.h"
#include "desktoptesting.h"
#include "scriptlisttesting.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::ModalAnswers;
using ql::testing::Press;
using ql::testing::RunModal;
using ql::testing::RunUntil;
using ql::testing::TempHome;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

// Drives the dialogs as a user would, with no session behind them. RunModal shows a dialog and
// runs the test's steps while it is modal; the steps end it themselves, by a button or EndModal.
// ModalAnswers, made beforehand, records the message boxes that come up and gives the answers set
// for them. A press can thus be followed to the row shown, the list in memory, the files on disk
// and the arguments the editor was started with. The window list, the cancel dialog and the help
// diagnostics are run the same way on data made in the test.
constexpr char kNoScriptSelected[] = "No script selected";
// What comes up where an action needs the main frame's session, such as Run, Verify or editing a
// VBA script; the plain parent frame has none.
constexpr char kNoSession[] = "Error: cannot access a Quillon session";
// What comes up when a script other than a VBA one is to be edited and the editor setting is
// empty.
constexpr char kNoEditor[] = "No script editor has been configured";

// Holds what the Scripts dialog works on: a list over two folders of the home and settings that
// name a working editor. The dialogs change list_ itself, so a test checks it after the dialog has
// ended.
class ScriptsDialogTest : public DialogParentTest {
 protected:
  void SetUp() override {
    DialogParentTest::SetUp();
    list_.SetPublicFolder(Home().WidePath("public"));
    list_.SetPrivateFolder(Home().WidePath("private"));
    // The editor writes down the arguments it was started with, one a line.
    const std::string editor = Home().WriteFile(
        "bin/record editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Home().Path("args.tmp") + "'\nmv '" +
                                 Home().Path("args.tmp") + "' '" + Home().Path("args") + "'\n");
    // The file has to be executable to be started as a program.
    chmod(editor.c_str(), 0700);
    // The path holds a blank, so it needs the quotes to stay one word when the setting is split.
    // "--line" and "1" are there to show up before the script's path.
    settings_.Editor = u"\"" + Home().WidePath("bin/record editor") + u"\" --line 1";
  }
  void TearDown() override {
    // Has to come before the home is cleared, for a file with the immutable flag cannot be
    // removed.
    unwritable_.reset();
    DesktopTest::TearDown();
  }

  // Writes both files and loads them at once, so a setting that bears on loading, such as
  // SetUsePublicScripts, has to be made before the call.
  void WriteLists(const std::string& publicText, const std::string& privateText) {
    Home().WriteFile("public/scripts.ini", publicText);
    Home().WriteFile("private/scripts.ini", privateText);
    list_.Load();
  }
  // What the editor was started with; empty when it was not within a
  // minute.
  std::string EditorArguments() const {
    // The editor script writes to "args.tmp" and renames that to "args", so the file is complete
    // as soon as it can be seen.
    RunUntil([&] { return std::filesystem::exists(Home().Path("args")); });
    return TempHome::ReadFile(Home().Path("args"));
  }
  // The id has to be one of the dialog's own: the window found is used without a check.
  static bool Enabled(wxDialog& dialog, wxWindowID id) { return dialog.FindWindow(id)->IsEnabled(); }
  static void SelectRow(TScriptsDlg& dialog, long row) {
    // The second argument gives the new states, the third says which ones to change. The row gets
    // the selection and the focus, as it would from a click.
    dialog.List()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  static long SelectedRow(TScriptsDlg& dialog) {
    // Searching from -1 starts before the first row, and -1 comes back when no row is selected.
    return dialog.List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  }
  // Fills the open entry editor and presses OK.
  static void FillEditor(wxDialog& editor, const wxString& fileName, const wxString& description) {
    // Replaces the text offered there, such as ".cvl", and does not add to it.
    dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptFileNameId))->SetValue(fileName);
    dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptDescriptionId))->SetValue(description);
    // The editor closes only if neither field is blank; otherwise it stays open behind a warning.
    Press(editor, wxID_OK);
  }

  TScriptList list_;
  TScriptSettings settings_;
  std::optional<UnwritableFile> unwritable_;
};

// The first script is shown in the menu and is no VBA script; the second is one, lies in a
// subfolder and is not shown. With one public entry before them they are rows 1 and 2, without one
// rows 0 and 1.
constexpr char kTwoPrivate[] =
    "[scripts]\ncount=2\ndescription0=First\nfilename0=first.cvl\nshowinmenu0=1\n"
    "description1=Second\nfilename1=sub/second.bas\nshowinmenu1=0\n";

TEST_F(ScriptsDialogTest, RowsColumnsAndEveryButtonBeforeASelection) {
  WriteLists("[scripts]\ncount=1\ndescription0=Shared\nfilename0=/srv/shared.cvl\n", kTwoPrivate);
  TScriptsDlg dialog(frame_, list_, settings_);
  EXPECT_EQ(dialog.GetId(), 1116);
  EXPECT_EQ(dialog.GetTitle(), "Scripts");
  ModalAnswers answers;
  const int result = RunModal(dialog, [&] {
    wxListCtrl& rows = *dialog.List();
    ASSERT_EQ(rows.GetColumnCount(), 4);
    const int widths[] = {20, 20, 240, 180};
    for (int column = 0; column < 4; ++column) EXPECT_EQ(rows.GetColumnWidth(column), widths[column]);
    wxListItem header;
    // The mask says which fields GetColumn fills in; the text is the only one needed.
    header.SetMask(wxLIST_MASK_TEXT);
    rows.GetColumn(2, header);
    EXPECT_EQ(header.GetText(), "Description");
    rows.GetColumn(3, header);
    EXPECT_EQ(header.GetText(), "File name");
    ASSERT_EQ(rows.GetItemCount(), 3);
    // The first column has image 0 for a public entry and 1 for a private one. The second has
    // image 2 for an entry shown in the menu and -1, no image, for the others; "Shared" has no
    // such key in its file and so is not shown.
    const struct {
      int listImage;
      int menuImage;
      const char* description;
      const char* file;
    } expected[] = {{0, -1, "Shared", "/srv/shared.cvl"}, {1, 2, "First", "first.cvl"},
                    {1, -1, "Second", "sub/second.bas"}};
    for (long row = 0; row < 3; ++row) {
      wxListItem cell;
      cell.SetId(row);
      // An item gives back only what its mask asks for, so the images have to be named here.
      cell.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
      cell.SetColumn(0);
      rows.GetItem(cell);
      EXPECT_EQ(cell.GetImage(), expected[row].listImage) << row;
      cell.SetColumn(1);
      rows.GetItem(cell);
      EXPECT_EQ(cell.GetImage(), expected[row].menuImage) << row;
      EXPECT_EQ(rows.GetItemText(row, 2), expected[row].description);
      EXPECT_EQ(rows.GetItemText(row, 3), expected[row].file);
    }
    // With no row selected the buttons are all enabled; the presses below find out that the
    // selection is missing.
    for (const wxWindowID id : {kScriptNewId, kScriptEditScriptId, kScriptEditItemId, kScriptDeleteId, kScriptRunId,
                                kScriptVerifyId, kScriptCloseId})
      EXPECT_TRUE(Enabled(dialog, id)) << id;
    for (const wxWindowID id : {kScriptDeleteId, kScriptEditItemId, kScriptEditScriptId}) Press(dialog, id);
    // One message for each of the three presses, and no other dialog in between.
    EXPECT_EQ(answers.Messages(), (std::vector<std::string>(3, kNoScriptSelected)));
    for (const auto& box : answers.Boxes()) {
      EXPECT_EQ(box.caption, "Quillon4");
      EXPECT_EQ(box.parent, &dialog);
    }
    // Leaves only the boxes of the next two presses to be counted.
    answers.Clear();
    // Without the main frame there is no session to run in or verify with.
    for (const wxWindowID id : {kScriptRunId, kScriptVerifyId}) Press(dialog, id);
    // No row is selected here either, yet the message is about the session: for Run and Verify
    // that check comes first.
    EXPECT_EQ(answers.Messages(), (std::vector<std::string>(2, kNoSession)));
    EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
    Press(dialog, kScriptCloseId);
  });
  // Closing must not look like a script chosen to be run.
  EXPECT_NE(result, kScriptsRun);
  EXPECT_EQ(list_.GetCount(), 3u);
}

TEST_F(ScriptsDialogTest, WhatASelectionEnables) {
  WriteLists("[scripts]\ncount=1\ndescription0=Shared\nfilename0=shared.cvl\n", kTwoPrivate);
  // WriteLists has already loaded the list while the file could be written, so it is loaded once
  // more below to notice the change.
  unwritable_.emplace(Home().Path("public/scripts.ini"));
  if (!unwritable_->Made()) GTEST_SKIP() << "no way here to make a file unwritable for this user";
  list_.Load();
  ASSERT_FALSE(list_.PublicWritable());
  TScriptsDlg dialog(frame_, list_, settings_);
  RunModal(dialog, [&] {
    // Row 0 is in the unwritable public list, so its entry can be neither changed nor deleted, and
    // Verify is off as well. Row 2 is a private VBA script, which can be edited but not verified.
    // Row 1 allows everything. In this order the buttons also have to come back on after being
    // off.
    const struct {
      long row;
      bool editItemAndDelete;
      bool verify;
    } cases[] = {{0, false, false}, {2, true, false}, {1, true, true}};
    for (const auto& c : cases) {
      SelectRow(dialog, c.row);
      RunUntil([&] { return SelectedRow(dialog) == c.row; });
      EXPECT_EQ(Enabled(dialog, kScriptEditItemId), c.editItemAndDelete) << c.row;
      EXPECT_EQ(Enabled(dialog, kScriptDeleteId), c.editItemAndDelete) << c.row;
      EXPECT_EQ(Enabled(dialog, kScriptVerifyId), c.verify) << c.row;
      // These do not depend on the selected row: even an entry that may not be changed can have
      // its script opened.
      for (const wxWindowID id : {kScriptNewId, kScriptEditScriptId, kScriptRunId, kScriptCloseId})
        EXPECT_TRUE(Enabled(dialog, id)) << c.row << " " << id;
    }
    dialog.EndModal(wxID_CANCEL);
  });
}

TEST_F(ScriptsDialogTest, AClickOnARowSelectsItsEntry) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  TScriptsDlg dialog(frame_, list_, settings_);
  RunModal(dialog, [&] {
    // The simulated mouse acts on the screen, so the dialog has to be in front to get the click.
    ASSERT_TRUE(FocusTopLevel(&dialog));
    wxRect row;
    ASSERT_TRUE(dialog.List()->GetItemRect(1, row));
    wxUIActionSimulator simulator;
    // The position is taken through the inner window of the list, then moved 100 pixels right and
    // half a row down to hit the middle of the row's height.
    simulator.MouseMove(dialog.List()->GetMainWindowOfCompositeControl()->ClientToScreen(row.GetPosition()) +
                        wxPoint(100, row.height / 2));
    simulator.MouseClick();
    // Waits for both: the selected row shows that the click arrived, the disabled Verify button
    // that the dialog has acted on it.
    EXPECT_TRUE(RunUntil([&] { return SelectedRow(dialog) == 1 && !Enabled(dialog, kScriptVerifyId); }))
        << "the VBA script's row: Verify disabled";
    dialog.EndModal(wxID_CANCEL);
  });
}

TEST_F(ScriptsDialogTest, NewWithAnExistingFileAddsItWithoutAskingAndOpensTheEditor) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  // The blank and the quotes would break the path apart if it were pasted into a command line.
  const std::string existing = Home().WriteFile("private/my scripts/it \"quoted\".cvl", "type old\n");
  TScriptsDlg dialog(frame_, list_, settings_);
  // No answer is set, since a file that exists must raise no question.
  ModalAnswers answers;
  RunModal(dialog, [&] {
    // Has to be in place before the press, which does not return until the entry editor has been
    // closed.
    WhenDialogOpens editor("New Script Entry", [&](wxDialog& d) { FillEditor(d, "my scripts/it \"quoted\".cvl", "Mine"); });
    Press(dialog, kScriptNewId);
    EXPECT_TRUE(editor.Acted());
    EXPECT_EQ(dialog.List()->GetItemCount(), 3);
    // Rows 0 and 1 are the two private entries; the new one is added behind them and selected.
    EXPECT_EQ(SelectedRow(dialog), 2) << "the new entry's row";
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(answers.Boxes().empty()) << answers.Messages().front();
  ASSERT_EQ(list_.GetCount(), 3u);
  EXPECT_EQ(list_.Item(2), (TScriptItem{u"Mine", u"my scripts/it \"quoted\".cvl", false, false}));
  // The template is for new files only; a script that is there keeps its text.
  EXPECT_EQ(TempHome::ReadFile(existing), "type old\n") << "the file is not written";
  // The setting split as a command line, the script's path one argument
  // more, whatever blanks and quotes it holds.
  EXPECT_EQ(EditorArguments(), "--line\n1\n" + existing + "\n");
}

TEST_F(ScriptsDialogTest, ActivatingARowOpensItsScriptInTheEditor) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  TScriptsDlg dialog(frame_, list_, settings_);
  ModalAnswers answers;
  RunModal(dialog, [&] {
    SelectRow(dialog, 0);
    // Built by hand in place of a double click or the Enter key, with the row it is for, and given
    // straight to the list's handlers.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, kScriptListId);
    activated.SetEventObject(dialog.List());
    activated.m_itemIndex = 0;
    dialog.List()->GetEventHandler()->ProcessEvent(activated);
    EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open beside the editor";
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(answers.Boxes().empty());
  // The stored name "first.cvl" is made a full path in the private folder. There is no such file
  // here, and the editor is started for it all the same.
  EXPECT_EQ(EditorArguments(), "--line\n1\n" + Home().Path("private/first.cvl") + "\n");
}

// The entry editor of New shows the extension of the engine that loads
// (".bas" only where the VBA engine is chosen and there), and a name typed
// without one gets it.
TEST_F(ScriptsDialogTest, NewMakesTheFileFromTheTemplateWithTheEnginesExtension) {
  // The module kernel's directory, where the test engine stands in for the
  // VBA engine.
  const std::u16string vbaThere = Utf8ToUtf16(QL_MODULE_KERNEL_DIR);
  // A folder without the engine, so choosing the VBA engine alone is not enough to get ".bas".
  const std::u16string vbaMissing = Home().WidePath("no engines");
  const struct {
    int32_t engine;
    std::u16string engines;
    const char* offered;
    const char* typed;
    const char* stored;
    // The first text only stands for the question, whose wording is checked apart; the second is
    // compared. It tells which way the editor was opened: a new ".bas" file asks for a session, a
    // ".cvl" file finds the empty editor setting.
    std::vector<std::string> boxes;
  } cases[] = {
      {0, vbaThere, ".cvl", "plain", "plain.cvl", {"question", kNoEditor}},
      {1, vbaThere, ".bas", "vba", "vba.bas", {"question", kNoSession}},
      {1, vbaMissing, ".cvl", "vba", "vba.cvl", {"question", kNoEditor}},
      {1, vbaThere, ".bas", "sub/explicit.cvl", "sub/explicit.cvl", {"question", kNoEditor}},
  };
  for (const auto& c : cases) {
    // Empties both lists for each case, so the new entry is entry 0 every time.
    WriteLists("[scripts]\ncount=0\n", "[scripts]\ncount=0\n");
    // The folder for "sub/explicit.cvl" has to be there before the file is made.
    std::filesystem::create_directories(Home().Path("private/sub"));
    TScriptsDlg dialog(frame_, list_, TScriptSettings{u"", c.engine, c.engines});
    ModalAnswers answers;
    // Answers the question about creating the file, which comes after the entry editor has closed.
    answers.Answer(wxID_YES);
    wxString offered;
    RunModal(dialog, [&] {
      WhenDialogOpens editor("New Script Entry", [&](wxDialog& d) {
        // Read before FillEditor puts the typed name over it.
        offered = dynamic_cast<wxTextCtrl*>(d.FindWindow(kScriptFileNameId))->GetValue();
        FillEditor(d, c.typed, "New one");
      });
      Press(dialog, kScriptNewId);
      dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(offered, c.offered) << c.typed;
    const std::string path = Home().Path(std::string("private/") + c.stored);
    // The same template for either extension, with Windows line ends.
    EXPECT_EQ(TempHome::ReadFile(path), "Option Explicit\r\n\r\nSub Main\r\n\t\r\nEnd Sub\r\n\r\n") << c.typed;
    ASSERT_EQ(list_.GetCount(), 1u) << c.typed;
    EXPECT_EQ(list_.Item(0).FileName, Utf8ToUtf16(c.stored));
    ASSERT_EQ(answers.Boxes().size(), 2u) << c.typed;
    // Names the full path with the extension already added: "plain" is asked about as
    // ".../private/plain.cvl".
    EXPECT_EQ(answers.Boxes()[0].message, "About to create new script file " + path + ". Is this OK?");
    EXPECT_EQ(answers.Boxes()[0].caption, "Creating new script file");
    EXPECT_TRUE(answers.Boxes()[0].style & wxYES_NO);
    EXPECT_EQ(answers.Boxes()[1].message, c.boxes[1]) << "then the editor is opened";
  }
}

// The Windows default editor on a machine without xdg-open or a
// desktop's text editor and without $VISUAL: vi in a terminal; with
// nothing at all a box says so, and a configured editor that does not
// start says why.
TEST_F(ScriptsDialogTest, EditScriptFallsBackToAnEditorThereIsOrSaysThereIsNone) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  // A null value takes the variable away, so neither can name an editor that would be found before
  // the terminal.
  Home().SetVariable("VISUAL", nullptr);
  Home().SetVariable("EDITOR", nullptr);
  // Programs that write their arguments down without a PATH of their own.
  const std::string recorder = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Home().Path("args.tmp") + "'\n/bin/mv '" +
                               Home().Path("args.tmp") + "' '" + Home().Path("args") + "'\n";
  // The PATH of the first case holds this folder alone, which is why the recorder calls /bin/mv by
  // its full path. Both programs record their arguments, so "-e" at the start of them shows that
  // the terminal was started and not vi directly.
  for (const char* program : {"bare/xterm", "bare/vi"}) chmod(Home().WriteFile(program, recorder).c_str(), 0700);
  // A copy, because the variable is changed in the loop and has to be put back.
  const std::string path = std::getenv("PATH");
  const struct {
    const char* name;
    std::string path;
    std::u16string editor;
    std::string started;
    std::vector<std::string> boxes;
  } cases[] = {
      {"vi in xterm", Home().Path("bare"), u"notepad", "-e\nvi\n" + Home().Path("private/first.cvl") + "\n", {}},
      {"nothing to edit with", Home().Path("empty"), u"notepad", "",
       {"No text editor was found to open " + Home().Path("private/first.cvl") +
        ".\n\nSet ScriptEditor in the global settings, or $VISUAL, to the editor to use."}},
      {"a configured editor that is not there", path, u"no-such-editor --new", "",
       {"The script editor no-such-editor could not be started: No such file or directory"}},
  };
  for (const auto& c : cases) {
    // A file left by the case before would end the wait in EditorArguments at once and give the
    // old arguments.
    std::filesystem::remove(Home().Path("args"));
    // Set just for the run of the dialog, so that the search for an editor sees only this folder;
    // it is put back right after.
    Home().SetVariable("PATH", c.path);
    TScriptsDlg dialog(frame_, list_, TScriptSettings{c.editor, 0, {}});
    ModalAnswers answers;
    RunModal(dialog, [&] {
      SelectRow(dialog, 0);
      Press(dialog, kScriptEditScriptId);
      EXPECT_TRUE(dialog.IsModal()) << c.name;
      dialog.EndModal(wxID_CANCEL);
    });
    Home().SetVariable("PATH", path);
    EXPECT_EQ(answers.Messages(), c.boxes) << c.name;
    // Waits only where a program should have started, since EditorArguments would otherwise wait
    // out its full minute.
    if (!c.started.empty()) {
      EXPECT_EQ(EditorArguments(), c.started) << c.name;
    }
  }
}

TEST_F(ScriptsDialogTest, NewAnsweredNoAddsNothingAndOpensNoEditor) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  TScriptsDlg dialog(frame_, list_, TScriptSettings{u"", 0, {}});
  ModalAnswers answers;
  // The entry editor is still confirmed with OK; it is the question about the new file that gets
  // the No.
  answers.Answer(wxID_NO);
  RunModal(dialog, [&] {
    WhenDialogOpens editor("New Script Entry", [&](wxDialog& d) { FillEditor(d, "refused", "Refused"); });
    Press(dialog, kScriptNewId);
    EXPECT_EQ(dialog.List()->GetItemCount(), 2);
    dialog.EndModal(wxID_CANCEL);
  });
  // The editor setting is empty, so an attempt to open the script would have brought up a second
  // box.
  EXPECT_EQ(answers.Boxes().size(), 1u) << "the question alone: no editor's report";
  EXPECT_EQ(list_.GetCount(), 2u);
  // With engine 0 the typed "refused" would have become "refused.cvl".
  EXPECT_FALSE(std::filesystem::exists(Home().Path("private/refused.cvl")));
}

TEST_F(ScriptsDialogTest, TheEntryEditorRefusesBlanksAndKeepsWhatWasTyped) {
  WriteLists("[scripts]\ncount=0\n", "[scripts]\ncount=0\n");
  // The editor gets a pointer to this item and writes the fields into it on OK.
  TScriptItem item{u"", u".bas", false, false};
  TEditScriptItem editor(frame_, &item, TEditScriptItem::kNewEntry, list_);
  ModalAnswers answers;
  const int result = RunModal(editor, [&] {
    auto* fileName = dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptFileNameId));
    auto* description = dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptDescriptionId));
    // Either field alone is enough to refuse, and blanks or a tab count as nothing typed.
    const std::pair<const char*, const char*> blanks[] = {{"a.cvl", "   "}, {" \t", "Described"}, {"a.cvl", ""}};
    for (const auto& [file, text] : blanks) {
      fileName->SetValue(file);
      description->SetValue(text);
      Press(editor, wxID_OK);
      EXPECT_TRUE(editor.IsModal()) << "stays open for '" << file << "' '" << text << "'";
      // The typed text must survive the warning, blanks included, so that the user can go on from
      // it.
      EXPECT_EQ(fileName->GetValue(), file);
      EXPECT_EQ(description->GetValue(), text);
    }
    // Blanks around a text do not make it blank, and they are stored as typed, not trimmed.
    fileName->SetValue("kept.cvl ");
    description->SetValue(" Kept as typed ");
    dynamic_cast<wxCheckBox*>(editor.FindWindow(kScriptShowInMenuId))->SetValue(true);
    Press(editor, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  // One warning for each refused press; the fourth press, with both fields filled, raises none.
  ASSERT_EQ(answers.Boxes().size(), 3u);
  for (const auto& box : answers.Boxes()) {
    EXPECT_EQ(box.message, "Filename and description must not be blank");
    EXPECT_TRUE(box.style & wxICON_WARNING);
    EXPECT_EQ(box.parent, &editor);
  }
  EXPECT_EQ(item, (TScriptItem{u" Kept as typed ", u"kept.cvl ", true, false}));
}

TEST_F(ScriptsDialogTest, TheNewEntrysDefaultsAndCancelLeavesTheItem) {
  WriteLists("[scripts]\ncount=0\n", "[scripts]\ncount=0\n");
  TScriptItem item{u"", u".bas", false, false};
  TEditScriptItem editor(frame_, &item, TEditScriptItem::kNewEntry, list_);
  EXPECT_EQ(editor.GetTitle(), "New Script Entry");
  RunModal(editor, [&] {
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptFileNameId))->GetValue(), ".bas");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptDescriptionId))->GetValue(), "");
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(editor.FindWindow(kScriptShowInMenuId))->GetValue());
    auto* type = dynamic_cast<wxChoice*>(editor.FindWindow(kScriptTypeId));
    EXPECT_EQ(type->GetStringSelection(), "Private");
    EXPECT_TRUE(type->IsEnabled()) << "a new entry may go into the public list";
    // The user can type the file name straight away.
    EXPECT_EQ(wxWindow::FindFocus(), editor.FindWindow(kScriptFileNameId));
    // Moves the entry to "Public" and changes the description, so that a Cancel which kept either
    // would show in the item.
    type->SetSelection(0);
    dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptDescriptionId))->SetValue("not kept");
    Press(editor, wxID_CANCEL);
  });
  EXPECT_EQ(item, (TScriptItem{u"", u".bas", false, false}));

  TScriptItem existing{u"Old", u"old.cvl", true, true};
  TEditScriptItem edit(frame_, &existing, TEditScriptItem::kExistingEntry, list_);
  EXPECT_EQ(edit.GetTitle(), "Edit Script Entry");
  RunModal(edit, [&] {
    auto* type = dynamic_cast<wxChoice*>(edit.FindWindow(kScriptTypeId));
    EXPECT_EQ(type->GetStringSelection(), "Public");
    EXPECT_FALSE(type->IsEnabled()) << "an existing entry keeps its list";
    Press(edit, wxID_OK);
  });
  // OK without a change has to write back the same values, the public flag from the disabled
  // choice included.
  EXPECT_EQ(existing, (TScriptItem{u"Old", u"old.cvl", true, true}));
}

TEST_F(ScriptsDialogTest, PublicScriptsDisabledForcePrivate) {
  // Before WriteLists, so that the list is loaded with the public scripts already off.
  list_.SetUsePublicScripts(false);
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  for (const int mode : {TEditScriptItem::kNewEntry, TEditScriptItem::kExistingEntry}) {
    // Starts as public, so the editor has to turn it round and not merely leave a private entry
    // private.
    TScriptItem item{u"Was public", u"x.cvl", false, true};
    TEditScriptItem editor(frame_, &item, mode, list_);
    RunModal(editor, [&] {
      auto* type = dynamic_cast<wxChoice*>(editor.FindWindow(kScriptTypeId));
      EXPECT_EQ(type->GetStringSelection(), "Private") << mode;
      EXPECT_FALSE(type->IsEnabled()) << mode;
      Press(editor, wxID_OK);
    });
    // The forced choice reaches the item on OK, for new and existing entries alike.
    EXPECT_FALSE(item.Public) << mode;
  }
}

// The chooser is the toolkit's own, which a test cannot answer without
// showing it; cancelled, it leaves the file name as it was. (The stored form
// of a chosen path is the script list's MakeRelativePath.)
TEST_F(ScriptsDialogTest, BrowseStartsInTheFolderOfTheChosenList) {
  WriteLists("[scripts]\ncount=0\n", "[scripts]\ncount=0\n");
  // The positions in the type choice: 0 is "Public", 1 is "Private".
  for (const int type : {0, 1}) {
    TScriptItem item{u"", u"typed.cvl", false, false};
    TEditScriptItem editor(frame_, &item, TEditScriptItem::kNewEntry, list_);
    ModalAnswers answers;
    RunModal(editor, [&] {
      dynamic_cast<wxChoice*>(editor.FindWindow(kScriptTypeId))->SetSelection(type);
      wxTimer cancel;
      // Browse does not return while the chooser is open, so the chooser has to be cancelled from
      // inside its own event loop. The timer fires there every 50 milliseconds and does nothing
      // until a chooser is found.
      cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxFileDialog* open = answers.OpenChooser()) {
          EXPECT_EQ(open->GetWildcard(),
                    "QuillonBasic files (*.cvl)|*.cvl|VBA files (*.bas)|*.bas|All files (*.*)|*.*");
          open->EndModal(wxID_CANCEL);
        }
      });
      cancel.Start(50);
      Press(editor, kScriptBrowseId);
      // Cancelling the chooser must leave the typed name alone.
      EXPECT_EQ(dynamic_cast<wxTextCtrl*>(editor.FindWindow(kScriptFileNameId))->GetValue(), "typed.cvl");
      Press(editor, wxID_CANCEL);
    });
    ASSERT_FALSE(answers.choosers_.empty());
    // The last folder a chooser was opened in; it follows the type chosen in the dialog, not the
    // item's own flag, which is false both times.
    EXPECT_EQ(answers.choosers_.back(), Home().Path(type == 0 ? "public" : "private")) << "starts in the list's folder";
  }
}

TEST_F(ScriptsDialogTest, DeletingRowsSelectsTheNextAndKeepsTheFiles) {
  std::string five = "[scripts]\ncount=5\n";
  for (int i = 0; i < 5; ++i) {
    five += "description" + std::to_string(i) + "=S" + std::to_string(i) + "\nfilename" + std::to_string(i) + "=s" +
            std::to_string(i) + ".cvl\n";
    // Real files, so that deleting one together with its entry would be noticed.
    Home().WriteFile("private/s" + std::to_string(i) + ".cvl", "x\n");
  }
  WriteLists("[scripts]\ncount=0\n", five);
  TScriptsDlg dialog(frame_, list_, settings_);
  ModalAnswers answers;
  RunModal(dialog, [&] {
    SelectRow(dialog, 4);
    // The first press is refused and must change nothing; the same row is still selected for the
    // second.
    answers.Answer(wxID_NO);
    Press(dialog, kScriptDeleteId);
    EXPECT_EQ(dialog.List()->GetItemCount(), 5) << "No keeps the entry";
    answers.Answer(wxID_YES);
    Press(dialog, kScriptDeleteId);
    EXPECT_EQ(dialog.List()->GetItemCount(), 4);
    // Removing index 4 of five gives 3 as the next one to select.
    EXPECT_EQ(SelectedRow(dialog), 3) << "the new last row";
    dialog.EndModal(wxID_CANCEL);
  });
  ASSERT_EQ(answers.Boxes().size(), 2u);
  // The box calls the script by its description, "S4", not by its file name.
  EXPECT_EQ(answers.Boxes()[0].message, "Remove script 'S4' from the list?\n(The file will not be deleted)");
  EXPECT_EQ(list_.GetCount(), 4u);
  EXPECT_TRUE(std::filesystem::exists(Home().Path("private/s4.cvl")));

  WriteLists("[scripts]\ncount=0\n", "[scripts]\ncount=1\ndescription0=Only\nfilename0=s0.cvl\n");
  TScriptsDlg only(frame_, list_, settings_);
  RunModal(only, [&] {
    SelectRow(only, 0);
    answers.Answer(wxID_YES);
    Press(only, kScriptDeleteId);
    EXPECT_EQ(only.List()->GetItemCount(), 0);
    // The list gives -1 once it is empty, and no row may be selected then.
    EXPECT_EQ(SelectedRow(only), -1);
    only.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(list_.GetCount(), 0u);
  EXPECT_TRUE(std::filesystem::exists(Home().Path("private/s0.cvl")));
}

TEST_F(ScriptsDialogTest, EditItemChangesTheEntryAndItsRow) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  TScriptsDlg dialog(frame_, list_, settings_);
  RunModal(dialog, [&] {
    SelectRow(dialog, 1);
    // FillEditor replaces both texts of the second entry; the menu and type fields are left as
    // they are.
    WhenDialogOpens editor("Edit Script Entry", [&](wxDialog& d) { FillEditor(d, "renamed.bas", "Renamed"); });
    Press(dialog, kScriptEditItemId);
    EXPECT_TRUE(editor.Acted());
    // The row on screen and the entry in the list are two copies, so both are checked: the row
    // here, the entry after the dialog has ended.
    EXPECT_EQ(dialog.List()->GetItemText(1, 2), "Renamed");
    EXPECT_EQ(dialog.List()->GetItemText(1, 3), "renamed.bas");
    EXPECT_EQ(SelectedRow(dialog), 1);
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(list_.Item(1), (TScriptItem{u"Renamed", u"renamed.bas", false, false}));
}

TEST_F(ScriptsDialogTest, EditScriptOfAVbaScriptNeedsASession) {
  WriteLists("[scripts]\ncount=0\n", kTwoPrivate);
  // These settings name an editor that works, so the message below shows that a VBA script is not
  // handed to it.
  TScriptsDlg dialog(frame_, list_, settings_);
  ModalAnswers answers;
  RunModal(dialog, [&] {
    SelectRow(dialog, 1);
    Press(dialog, kScriptEditScriptId);
    EXPECT_TRUE(dialog.IsModal());
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(answers.Messages(), std::vector<std::string>{kNoSession});
  EXPECT_TRUE(answers.Boxes()[0].style & wxICON_ERROR);
}

TEST_F(ScriptsDialogTest, WindowListSelectsDoubleClicksAndCloses) {
  // The names count from 1 and the rows from 0, so row 7 is "Session 8".
  const auto fill = [](TWindowListDlg& dialog) {
    for (int i = 1; i <= 12; ++i) dialog.List()->Append(wxString::Format("Session %d", i));
    dialog.List()->SetSelection(7);
  };
  TWindowListDlg select(frame_);
  EXPECT_EQ(select.GetTitle(), "Windows");
  fill(select);
  int chosen = -1;
  EXPECT_EQ(RunModal(select,
                     [&] {
                       EXPECT_EQ(select.List()->GetCount(), 12u);
                       EXPECT_EQ(select.List()->GetStringSelection(), "Session 8");
                       select.List()->SetSelection(2);
                       Press(select, kSelectButtonId);
                     }),
            kSelectButtonId);
  // Read after the dialog has ended, as its caller has to do it: the result tells only which
  // button was pressed.
  chosen = select.List()->GetSelection();
  EXPECT_EQ(chosen, 2);

  TWindowListDlg twice(frame_);
  fill(twice);
  EXPECT_EQ(RunModal(twice,
                     [&] {
                       twice.List()->SetSelection(10);
                       // Selecting a row from code is no double click, so the event is made by
                       // hand and given to the list.
                       wxCommandEvent click(wxEVT_LISTBOX_DCLICK, kWindowListId);
                       click.SetEventObject(twice.List());
                       click.SetInt(10);
                       twice.List()->GetEventHandler()->ProcessEvent(click);
                     }),
            kSelectButtonId);
  EXPECT_EQ(twice.List()->GetSelection(), 10);

  TWindowListDlg close(frame_);
  fill(close);
  EXPECT_EQ(RunModal(close,
                     [&] {
                       close.SetSize(wxSize(500, 600));
                       // Wider than 400 means that the new size of the dialog has reached the
                       // list; its height is worth checking only then.
                       RunUntil([&] { return close.List()->GetSize().x > 400; });
                       EXPECT_EQ(close.List()->GetSize().y, 230) << "the list keeps its height";
                       Press(close, kCloseButtonId);
                     }),
            kCloseButtonId);
}

TEST_F(ScriptsDialogTest, CancelScriptsHandsBackTheSelectedHandlesInOrder) {
  // Handles unlike the row numbers, so that handing back indexes instead of handles would be
  // noticed.
  std::vector<ActiveScriptRecordW> records(3);
  const char16_t* names[] = {u"first", u"second", u"third"};
  for (size_t i = 0; i < 3; ++i) {
    records[i].Size = sizeof records[i];
    records[i].handle = 0x1000 + i;
    // One more than the length, to copy the closing zero as well.
    std::char_traits<char16_t>::copy(records[i].name, names[i], std::char_traits<char16_t>::length(names[i]) + 1);
  }
  // SetSelection raises no event, so the one a click would send is sent by hand; the dialog needs
  // it to switch its button.
  const auto select = [](TCancelScriptsDlg& dialog, int index, bool on) {
    dialog.List()->SetSelection(index, on);
    wxCommandEvent changed(wxEVT_LISTBOX, kCancelScriptsListId);
    changed.SetEventObject(dialog.List());
    dialog.List()->GetEventHandler()->ProcessEvent(changed);
  };
  TCancelScriptsDlg dialog(frame_, records);
  EXPECT_EQ(dialog.GetTitle(), "Cancel Scripts");
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       ASSERT_EQ(dialog.List()->GetCount(), 3u);
                       EXPECT_EQ(dialog.List()->GetString(2), "third");
                       EXPECT_FALSE(Enabled(dialog, kCancelScriptsButtonId));
                       select(dialog, 2, true);
                       EXPECT_TRUE(Enabled(dialog, kCancelScriptsButtonId));
                       // The button has to follow the selection in both directions, not just come
                       // on once.
                       select(dialog, 2, false);
                       EXPECT_FALSE(Enabled(dialog, kCancelScriptsButtonId)) << "nothing selected again";
                       select(dialog, 2, true);
                       // Selected after row 2 but standing before it: the handles must come back
                       // in the order of the list, not of the clicks.
                       select(dialog, 0, true);
                       Press(dialog, kCancelScriptsButtonId);
                     }),
            kCancelScriptsButtonId);
  EXPECT_EQ(dialog.Selected, (std::vector<uint64_t>{0x1000, 0x1002}));

  TCancelScriptsDlg closed(frame_, records);
  EXPECT_EQ(RunModal(closed,
                     [&] {
                       select(closed, 1, true);
                       Press(closed, wxID_CANCEL);
                     }),
            wxID_CANCEL);
  // A row was selected when the dialog was cancelled, yet nothing may be handed back that could
  // lead to a script being stopped.
  EXPECT_TRUE(closed.Selected.empty());
}

// The layout of the help diagnostics: English texts, the topic box read
// only, OK ending it.
class HelpDiagLayout : public fbcHelpDiagDlg {
 public:
  using fbcHelpDiagDlg::fbcHelpDiagDlg;
  // The topic box is a member of the base class, which this derived class can reach and pass on to
  // the test.
  wxTextCtrl* Topic() const { return m_topic; }
};

TEST_F(ScriptsDialogTest, TheHelpDiagnosticsLayout) {
  HelpDiagLayout dialog(frame_);
  EXPECT_EQ(dialog.GetId(), 1160);
  EXPECT_EQ(dialog.GetTitle(), "Help Diagnostics");
  // Without this flag the user cannot resize the dialog.
  EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
  EXPECT_EQ(dialog.FindWindow(1161)->GetLabel(), "Help topic:");
  EXPECT_EQ(dialog.FindWindow(kCopyTopicButtonId)->GetLabel(), "&Copy to clipboard");
  EXPECT_FALSE(dialog.Topic()->IsEditable());
  EXPECT_EQ(RunModal(dialog,
                     [&] {
                       // A read-only box refuses typing, but code can still set its text, and
                       // ChangeValue does so without sending an event.
                       dialog.Topic()->ChangeValue("quillon4.ScriptsDlg");
                       Press(dialog, wxID_OK);
                     }),
            wxID_OK);
}

}  // namespace
}  // namespace ql::desktop::test
