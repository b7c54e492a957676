// The hotspot editor run in-process on hotspot files the tests write, its
// dialogs (136 to 141) driven from their starts by their controls'
// messages, the file dialog answered by a dialog backend of the test's:
// what reaches the file (read back with the kernel's own HotSpots), the
// list's order and selection, the sets of the file and the save question,
// the colour pairs, the key numbers, Browse, the set's new name; and the
// pixels of the style and colour samples.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cfgeditors/hotspotconfig.h"
#include "cfgeditors/editordialogs.h"
#include "cfgeditors/hotspotsetname.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "framework/configxml.h"
#include "platform/controls.h"
#include "platform/guibackend.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using namespace hotspotsdlg;

// SendMessageW returns after the dialog has handled the command, and that includes the whole run
// of a dialog the command opens. A test can therefore check the outcome on the next line.
void Notify(HWND dialog, int id, WORD code = BN_CLICKED) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// The command goes straight to the dialog, so a disabled button's command arrives as well. The
// tests use this to show that a disabled Delete, Edit or OK has no effect.
void Click(HWND dialog, int id) { Notify(dialog, id, BN_CLICKED); }
// CheckDlgButton changes the box without notifying the dialog, so the click is sent after it. In
// this order the handler reads the new state.
void Check(HWND dialog, int id, bool on = true) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
  Notify(dialog, id);
}
// LB_SETCURSEL sends no LBN_SELCHANGE. Without the notification the dialog would go on with the
// row it knew before.
void SelectRow(HWND dialog, int row) {
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, kList, LBN_SELCHANGE);
}
// The search starts at the top (-1) and takes the first entry that begins with the name, ignoring
// case. A set name used in a test must therefore not be the start of an earlier entry's name. As
// with the list, the change has to be notified by hand.
void ChooseSet(HWND dialog, const std::u16string& name) {
  SendDlgItemMessageW(dialog, kSets, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
  Notify(dialog, kSets, CBN_SELCHANGE);
}
// GetDlgItemTextW returns the count copied without the terminator, so the resize cuts the text to
// its real length. Texts longer than 1023 characters come back shortened.
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}
// No command is sent by hand here, since an edit control reports a set text itself with EN_CHANGE.
// The Save As test depends on that: OK's state follows directly from the typing.
void Type(HWND dialog, int id, const std::u16string& text) { SetDlgItemTextW(dialog, id, text.c_str()); }
std::vector<std::u16string> Rows(HWND dialog) {
  std::vector<std::u16string> rows;
  const auto count = SendDlgItemMessageW(dialog, kList, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes. That null lands on the
    // string's own terminator at text[size()], so the buffer needs no extra character.
    std::u16string text(static_cast<size_t>(SendDlgItemMessageW(dialog, kList, LB_GETTEXTLEN, row, 0)), u'\0');
    SendDlgItemMessageW(dialog, kList, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    rows.push_back(text);
  }
  return rows;
}
// Returns LB_ERR when no row is selected, which is what an emptied list gives.
LRESULT Selected(HWND dialog) { return SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) == TRUE; }

// The file dialog answered for the user: what it was shown with, and the
// name chosen (empty: Cancel).
class AnsweringFileDialog final : public gui::DialogBackend {
 public:
  // previous_ is read in the initialiser list, before the body installs this object; the other way
  // round it would point at itself. Objects of this class must end in the reverse order of their
  // making, so each test block holds one.
  explicit AnsweringFileDialog(std::u16string answer) : answer_(std::move(answer)), previous_(gui::InstalledDialogBackend()) {
    gui::InstallDialogBackend(this);
  }
  ~AnsweringFileDialog() override { gui::InstallDialogBackend(previous_); }
  // A copy would put the previous backend back a second time, at whatever moment the copy ended.
  AnsweringFileDialog(const AnsweringFileDialog&) = delete;
  AnsweringFileDialog& operator=(const AnsweringFileDialog&) = delete;

  // This and the next three overrides complete the interface with empty answers; the tests here
  // look at the file dialog alone.
  ScriptDialogResult RunScriptDialog(ScriptDialogSpec&, HWND) override { return {}; }
  std::u16string DialogOwnerTitle(HWND) override { return {}; }
  int RunInputBox(InputBoxSpec&, HWND) override { return 0; }
  int ShowTextReport(const TextReportSpec&, HWND) override { return 0; }
  // Records the request first and answers afterwards, so a cancelled dialog leaves its record too.
  // The strings are copied because the request's pointers need not outlive the call.
  BOOL GetOpenFileName(OPENFILENAMEW& request) override {
    ++shown;
    owner = request.hwndOwner;
    hadFilter = request.lpstrFilter != nullptr;
    // The filter is a run of null-terminated strings closed by an empty one. Each step passes a
    // string and its null: "*.hsp" moves the pointer by 6. Descriptions and patterns thus land
    // alternately in the vector.
    for (const char16_t* at = request.lpstrFilter; at && *at; at += View(at).size() + 1)
      filter.push_back(std::u16string(View(at)));
    filterIndex = request.nFilterIndex;
    buffer = request.nMaxFile;
    folder = request.lpstrInitialDir ? request.lpstrInitialDir : u"";
    title = request.lpstrTitle ? request.lpstrTitle : u"";
    flags = request.Flags;
    extension = request.lpstrDefExt ? request.lpstrDefExt : u"";
    if (answer_.empty()) return FALSE;
    // The answer and its terminator must fit the caller's lpstrFile, whose size is in nMaxFile.
    // The names used in these tests are a few characters long, against the 260 that Browse passes.
    std::copy(answer_.begin(), answer_.end(), request.lpstrFile);
    request.lpstrFile[answer_.size()] = u'\0';
    return TRUE;
  }

  int shown = 0;
  HWND owner = nullptr;
  // Kept apart from the vector, because a null filter and a filter without entries would both
  // leave that empty.
  bool hadFilter = false;
  std::vector<std::u16string> filter;
  DWORD filterIndex = 0;
  DWORD buffer = 0;
  std::u16string folder;
  std::u16string title;
  DWORD flags = 0;
  std::u16string extension;

 private:
  std::u16string answer_;
  // Not owned, just put back by the destructor.
  gui::DialogBackend* previous_;
};

// Runs the whole editor modally inside the test process. RunHotspotConfig blocks until dialog 136
// closes, so the test's steps run from the dialog observer while the call is still on the stack.
class HotspotConfigTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    // Both tables are registered under the one module instance, before a dialog can be made from
    // them. TearDown unregisters by that same instance.
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
  }
  void TearDown() override {
    // The colours test installs an observer of its own that refers to its local variables, and
    // leaves it installed. Clearing it here keeps a later dialog from calling into a finished
    // test.
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }

  // A description as the kernel writes kind 103 for the emulation "termvt"
  // with its hotspot file in the test's home; `extra` is more <Data>.
  std::u16string Description(const std::string& file = "hotspots.hsp", const std::string& extra = "",
                             const std::string& rootAttributes = "") const {
    // The pieces are joined as plain text with nothing escaped, so arguments must already be valid
    // XML. `extra` follows the Hotspots item inside <Data>, and `rootAttributes` goes into the
    // <Config> tag.
    return Utf8ToUtf16("<Config ModuleType=\"Hotspots\" " + rootAttributes +
                       "><DTD><Element Name=\"Hotspots\" Type=\"hotspots\"/><Element Name=\"PhysicalKeys\" "
                       "Type=\"keylist\"/><Element Name=\"EmulationKeys\" Type=\"keylist\"/><Element Name=\"KeyMap\" "
                       "Type=\"keymaplist\"/></DTD><Data><Item Element=\"Hotspots\"><Item Element=\"filename\" Value=\"" +
                       file + "\"/><Item Element=\"directory\" Value=\"" + Home().Path("") +
                       "\"/><Item Element=\"emulation\" Value=\"termvt.dll\"/></Item>" + extra + "</Data></Config>");
  }
  // Gives the file's text as it stands on disk, so a comparison covers line ends and the order of
  // the entries, which Definitions cannot show.
  std::string File(const std::string& name = "hotspots.hsp") const { return ql::testing::TempHome::ReadFile(Home().Path(name)); }

  // In these tests result is 0 when dialog 136 ends with OK and 2 when it ends with Cancel, even
  // if something was saved before the Cancel.
  struct Run {
    int32_t result = 0;
    std::u16string output;
  };
  // A run of the editor: `act` at dialog 136's start ends it; the dialogs
  // that start after it go to `nested`, one each, in order.
  Run Edit(const std::u16string& description, std::function<void(HWND)> act,
           std::deque<std::function<void(HWND)>> nested = {}) {
    bool started = false;
    gui::ObserveDialogs([&](HWND dialog) {
      if (!started) {
        // Set before act runs: act opens further dialogs, and those call this observer again while
        // act is still running. Set afterwards, the first nested dialog would be taken for dialog
        // 136.
        started = true;
        act(dialog);
        return;
      }
      // The assertion returns from this lambda, not from the test, and keeps front() from being
      // called on an empty queue.
      ASSERT_FALSE(nested.empty()) << "a dialog the test did not expect";
      const auto next = std::move(nested.front());
      // Removed before it runs, because a step may open the next dialog itself. The definition
      // step does so for the colour and match dialogs, so the queue is in order of opening, not of
      // closing.
      nested.pop_front();
      next(dialog);
    });
    std::u16string buffer(100000, u'\0');
    Run run;
    run.result = RunHotspotConfig(description, Owner(), buffer.data(), buffer.size());
    // Assigning from c_str() stops at the first null, which drops the unused rest of the 100000
    // characters.
    run.output = buffer.c_str();
    // The observer holds references to this function's locals, so it has to go before they do.
    gui::ObserveDialogs(nullptr);
    // A step left over means that a button did not open its dialog; without this check such a test
    // could still pass.
    EXPECT_TRUE(nested.empty()) << nested.size() << " dialogs did not come";
    return run;
  }

  // The definitions a file's section holds, as the kernel reads them.
  std::vector<HotSpot> Definitions(const std::u16string& section, const std::string& name = "hotspots.hsp") const {
    // A fresh object loads from disk on each call, so what comes back is what was saved, not what
    // an open dialog holds.
    HotSpots set;
    set.Load(Home().WidePath(name).c_str(), section.c_str());
    return set.Definitions();
  }
};

// Dialog 138's steps: the description and send string typed, OK.
std::function<void(HWND)> Define(std::u16string description, std::u16string sendString = u"") {
  // Captured by value, since the step runs long after Define has returned and its parameters are
  // gone.
  return [description, sendString](HWND dialog) {
    EXPECT_EQ(ql::testing::WindowText(dialog), u"Configure HotSpot");
    Type(dialog, kDescription, description);
    // The send string is replaced even by an empty one, so a definition that was edited or copied
    // does not keep its old action text.
    Type(dialog, kSendString, sendString);
    Click(dialog, IDOK);
  };
}
// With IDCANCEL this stands for a user who opens a dialog and leaves it without a change.
std::function<void(HWND)> Press(int id) {
  return [id](HWND dialog) { Click(dialog, id); };
}

// Follows Data, the Item for "Hotspots", then its child Item for "filename". The two failure words
// are ordinary strings, so a mismatch in EXPECT_EQ shows which step went wrong.
std::string ResultFileName(const std::u16string& result) {
  pugi::xml_document document;
  if (!XmlParseText(document, result)) return "not XML";
  for (const pugi::xml_node item : document.document_element().child("Data").children("Item"))
    if (std::string(item.attribute("Element").value()) == "Hotspots")
      return item.find_child_by_attribute("Item", "Element", "filename").attribute("Value").value();
  return "none";
}

// beta stands before Alpha on purpose: the list has to sort them, and a rewritten file would
// number Alpha as HS1. The x and y further along each entry are the action texts.
constexpr char kTwoDefinitions[] =
    "[termvt]\r\nFGndColour=\r\nBGndColour=192,192,192\r\nOn=1\r\nHS1=beta,2,3,0,0,0,0,0,b,0,0,,,0,0,0,0,x,0,0,0,,,0,0,,,\r\n"
    "HS2=Alpha,2,3,0,0,0,0,0,a,0,0,,,0,0,0,0,y,0,0,0,,,0,0,,,\r\n";

TEST_F(HotspotConfigTest, OkOnAnUnchangedSetLeavesTheFileAsItWasAndStillReportsIt) {
  Home().WriteFile("hotspots.hsp", kTwoDefinitions);
  const Run run = Edit(Description(), [](HWND dialog) {
    EXPECT_EQ(ql::testing::WindowText(dialog), u"Configure HotSpots");
    EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"Alpha", u"beta"})) << "in description order";
    EXPECT_EQ(Selected(dialog), 0);
    EXPECT_EQ(TextOf(dialog, kFileName), u"hotspots.hsp");
    EXPECT_EQ(TextOf(dialog, kSets), u"termvt");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kEnable), BST_CHECKED);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(run.result, 0);
  // Compared as a whole. Saving numbers the entries in description order, so a needless write
  // would show as Alpha and beta changing places.
  EXPECT_EQ(File(), kTwoDefinitions);
  EXPECT_EQ(ResultFileName(run.output), "hotspots.hsp");
}

// Edit and New keep the list in description order and select what they
// made; Copy puts the copy last; every edit reaches the file on OK.
TEST_F(HotspotConfigTest, EditAndNewSortTheListCopyStandsLastAndOkWritesTheSet) {
  Home().WriteFile("hotspots.hsp", kTwoDefinitions);
  std::vector<std::vector<std::u16string>> lists;
  std::vector<LRESULT> selections;
  // Takes its copies while the dialog is open, since the controls are gone once Edit returns. The
  // comparisons then come after the run.
  const auto keep = [&](HWND dialog) {
    lists.push_back(Rows(dialog));
    selections.push_back(Selected(dialog));
  };
  const Run run = Edit(
      Description(),
      [&](HWND dialog) {
        // Row 1 is beta. Renamed to aardvark it moves to row 0 and takes the selection along,
        // which gives the first entries of both lists below.
        SelectRow(dialog, 1);
        Click(dialog, kEdit);
        keep(dialog);
        Click(dialog, kNew);
        keep(dialog);
        SelectRow(dialog, 0);
        // The copy of aardvark gets the name "aardvark 2", yet it stands in row 3, after middle,
        // and is selected there.
        Click(dialog, kCopy);
        keep(dialog);
        // This New is cancelled by the last nested step, so the list and the selection of row 3
        // must come out as they were.
        Click(dialog, kNew);
        keep(dialog);
        Click(dialog, IDOK);
      },
      {Define(u"aardvark", u"{Enter}"), Define(u"middle"), Define(u"aardvark 2"), Press(IDCANCEL)});
  EXPECT_EQ(run.result, 0);
  // aardvark before Alpha shows that the order ignores case; by character code the capital A would
  // come first.
  EXPECT_EQ(lists, (std::vector<std::vector<std::u16string>>{{u"aardvark", u"Alpha"},
                                                             {u"aardvark", u"Alpha", u"middle"},
                                                             {u"aardvark", u"Alpha", u"middle", u"aardvark 2"},
                                                             {u"aardvark", u"Alpha", u"middle", u"aardvark 2"}}));
  EXPECT_EQ(selections, (std::vector<LRESULT>{0, 2, 3, 3}));
  std::vector<std::u16string> written;
  for (const HotSpot& definition : Definitions(u"termvt")) written.push_back(definition.name + u"=" + definition.actionText);
  // The file is in description order even though the list showed the copy last: "aardvark 2" is
  // second here. Its action text is empty because Define typed an empty send string.
  EXPECT_EQ(written, (std::vector<std::u16string>{u"aardvark={Enter}", u"aardvark 2=", u"Alpha=y", u"middle="}));
}

TEST_F(HotspotConfigTest, DeletingTheLastSelectsTheNewLastAndDeletingTheOnlyOneLeavesNoSelection) {
  Home().WriteFile("hotspots.hsp", kTwoDefinitions);
  const Run run = Edit(Description(), [](HWND dialog) {
    // Deletes beta in the last row. No row 1 is left, so the selection falls back to row 0, Alpha.
    SelectRow(dialog, 1);
    Click(dialog, kDelete);
    EXPECT_EQ(Rows(dialog), std::vector<std::u16string>{u"Alpha"});
    EXPECT_EQ(Selected(dialog), 0);
    Click(dialog, kDelete);
    EXPECT_TRUE(Rows(dialog).empty());
    EXPECT_EQ(Selected(dialog), LB_ERR);
    for (const int id : {kEdit, kDelete, kCopy}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, kNew));
    // Both buttons are disabled now, but their commands still arrive. Delete must cope with an
    // empty list, and Edit must open nothing: with no nested steps given, a dialog would fail the
    // test.
    Click(dialog, kDelete);
    Click(dialog, kEdit);
    Click(dialog, kSave);
    // No question is expected here: the Save before it leaves nothing unsaved.
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(run.result, 2);
  EXPECT_TRUE(Definitions(u"termvt").empty()) << File() << "saved before the Cancel";
}

TEST_F(HotspotConfigTest, AFileOfOnlyAVersionSectionShowsNoSetsAndSavingMakesTheEmulationsSection) {
  Home().WriteFile("hotspots.hsp", "[VERSION]\r\nNumber=1\r\n");
  const Run run = Edit(
      Description(),
      [](HWND dialog) {
        // The one entry is the message itself, not a set, so [VERSION] was not counted as a set.
        EXPECT_EQ(SendDlgItemMessageW(dialog, kSets, CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(TextOf(dialog, kSets), u"No HotSpot sections were found");
        EXPECT_TRUE(Enabled(dialog, kSave));
        Click(dialog, kNew);
        Click(dialog, kSave);
        Click(dialog, IDCANCEL);
      },
      {Define(u"one", u"1")});
  EXPECT_EQ(run.result, 2);
  // An assertion rather than an expectation, because the next line indexes element 0.
  ASSERT_EQ(Definitions(u"termvt").size(), 1u) << File();
  EXPECT_EQ(Definitions(u"termvt")[0].name, u"one");
  EXPECT_NE(File().find("[VERSION]"), std::string::npos) << "the other section stays";
}

// A change of set with unsaved changes asks first: Cancel keeps the set
// (and its name chosen), No drops the changes, Yes saves them.
TEST_F(HotspotConfigTest, SwitchingSetsWithUnsavedChangesAsksYesNoOrCancel) {
  Home().WriteFile("hotspots.hsp",
                   "[termvt]\r\nHS1=a1,2,3,0,0,0,0,0,a,\r\nHS2=a2,2,3,0,0,0,0,0,a,\r\n[other]\r\nHS1=o1,2,3,0,0,0,0,0,o,\r\n");
  const std::string before = File();
  std::vector<std::vector<std::u16string>> lists;
  const Run run = Edit(Description(), [&](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessageW(dialog, kSets, CB_GETCOUNT, 0, 0), 2);
    // Removes a1, the first row, so termvt now has an unsaved change and shows a2 alone.
    Click(dialog, kDelete);
    wxTEST_DIALOG(ChooseSet(dialog, u"other"), wxExpectModal<wxMessageDialog>(wxCANCEL));
    lists.push_back(Rows(dialog));
    // The box already stood on "other" when the question came, so Cancel has to move it back;
    // otherwise the name would not match the list shown.
    EXPECT_EQ(TextOf(dialog, kSets), u"termvt");
    wxTEST_DIALOG(ChooseSet(dialog, u"other"), wxExpectModal<wxMessageDialog>(wxNO));
    lists.push_back(Rows(dialog));
    EXPECT_EQ(File(), before) << "No writes nothing";
    // Removes o1, this time from "other", which the Yes below writes as an empty set.
    Click(dialog, kDelete);
    wxTEST_DIALOG(ChooseSet(dialog, u"termvt"), wxExpectModal<wxMessageDialog>(wxYES));
    lists.push_back(Rows(dialog));
    // Not wrapped in wxTEST_DIALOG: termvt was just loaded and is unchanged, so no question may
    // come.
    ChooseSet(dialog, u"other");
    lists.push_back(Rows(dialog));
    Click(dialog, IDCANCEL);
  });
  // After Cancel a2 remains; No loads "other" with o1; Yes loads termvt from the file, where a1 is
  // back because its deletion was dropped; the last switch finds "other" empty.
  EXPECT_EQ(lists, (std::vector<std::vector<std::u16string>>{{u"a2"}, {u"o1"}, {u"a1", u"a2"}, {}}));
  EXPECT_TRUE(Definitions(u"other").empty()) << File();
  EXPECT_EQ(Definitions(u"termvt").size(), 2u);
}

// A colour of -1 opens dialog 141 with its box checked and its bars at 0,
// disabled; a bar moved stores 0x02000000 and the bytes; the file keeps
// red, green and blue.
TEST_F(HotspotConfigTest, TheSetsColoursInDialog141AndInTheFile) {
  Home().WriteFile("hotspots.hsp", "[termvt]\r\nFGndColour=\r\nBGndColour=10,20,30\r\nOn=0\r\nHS1=a,2,3,0,0,0,0,0,a,\r\n");
  const auto bar = [](HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, SBM_GETPOS, 0, 0); };
  const Run run = Edit(
      Description(),
      [&](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, kEnable), BST_UNCHECKED);
        Check(dialog, kEnable);
        // The click returns after dialog 141 has closed, so OK on the next line already works with
        // the new colours.
        Click(dialog, kColours);
        Click(dialog, IDOK);
      },
      {[&](HWND colours) {
        EXPECT_EQ(ql::testing::WindowText(colours), u"Configure HotSpots Colours");
        EXPECT_EQ(IsDlgButtonChecked(colours, kUseEmulationFg), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(colours, kUseEmulationBg), BST_UNCHECKED);
        for (const int id : kForegroundBars) {
          EXPECT_EQ(bar(colours, id), 0);
          EXPECT_FALSE(Enabled(colours, id));
        }
        EXPECT_EQ(bar(colours, kBackgroundBars[0]), 10);
        EXPECT_EQ(bar(colours, kBackgroundBars[2]), 30);
        EXPECT_TRUE(Enabled(colours, kBackgroundBars[0]));
        // A scroll message names its bar by the window handle in lParam. One line step is 25, so
        // red goes from 10 to 35 while green and blue stay 20 and 30.
        SendMessageW(colours, WM_HSCROLL, MAKELONG(SB_LINERIGHT, 0),
                     reinterpret_cast<LPARAM>(GetDlgItem(colours, kBackgroundBars[0])));
        Click(colours, IDOK);
      }});
  EXPECT_EQ(run.result, 0);
  const std::string file = File();
  EXPECT_NE(file.find("FGndColour=\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("BGndColour=35,20,30\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("On=1\r\n"), std::string::npos) << file;
}

TEST_F(HotspotConfigTest, Dialog141TakesEachScrollCodeAndBothSwitches) {
  HotspotConfigState state(nullptr);
  // Red starts at 100. A line step is 25 and a page step 60, a thumb code takes the position sent
  // with it, and the value stays within 0 to 255: 250 plus 25 gives 255, and 0 less 25 gives 0.
  // SB_ENDSCROLL changes nothing, so its 9 is ignored.
  const struct {
    WORD code;
    WORD thumb;
    int32_t red;
  } moves[] = {{SB_LINERIGHT, 0, 125},  {SB_LINELEFT, 0, 100}, {SB_PAGERIGHT, 0, 160}, {SB_PAGELEFT, 0, 100},
               {SB_THUMBTRACK, 7, 7},    {SB_THUMBPOSITION, 250, 250}, {SB_LINERIGHT, 0, 255}, {SB_LEFT, 0, 0},
               {SB_LINELEFT, 0, 0},     {SB_RIGHT, 0, 255},   {SB_ENDSCROLL, 9, 255}};
  // The sum swaps the low byte 0x11 for 100, which gives red 100, green 0x22 and blue 0x33. The
  // foreground starts as a colour of its own and the background as the emulation's.
  HotspotColourChoice choice{&state, false, true, 0x332211 - 0x11 + 100, 0};
  std::vector<int32_t> seen;
  gui::ObserveDialogs([&](HWND colours) {
    for (const auto& move : moves) {
      SendMessageW(colours, WM_HSCROLL, MAKELONG(move.code, move.thumb),
                   reinterpret_cast<LPARAM>(GetDlgItem(colours, kForegroundBars[0])));
      // Read while the dialog is open: the choice follows each scroll message at once, not just on
      // OK.
      seen.push_back(choice.fg);
    }
    EXPECT_EQ(choice.bg, 0x808080) << "the emulation's background";
    Check(colours, kUseEmulationFg);
    EXPECT_EQ(choice.fg, 0);
    for (const int id : kForegroundBars) EXPECT_FALSE(Enabled(colours, id));
    Check(colours, kUseEmulationBg, false);
    // Leaving the emulation's colour starts from black, marked as a chosen colour by 0x02000000.
    // The grey shown before is not carried over.
    EXPECT_EQ(choice.bg, 0x02000000);
    Click(colours, IDOK);
  });
  EXPECT_EQ(RunHotspotColours(Owner(), choice), IDOK);
  std::vector<int32_t> expected;
  // Green and blue must come through each move unchanged. A plain sum works because red is at most
  // 255 and cannot carry into green.
  for (const auto& move : moves) expected.push_back(0x02000000 + 0x332200 + move.red);
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(choice.useEmulationFg);
  EXPECT_FALSE(choice.useEmulationBg);
}

// Area edits that hold no number store 0; a written definition reads back
// with the kernel's reader field for field.
TEST_F(HotspotConfigTest, ADefinitionWrittenByTheDialogsReadsBackFieldForField) {
  Home().WriteFile("hotspots.hsp", "[termvt]\r\n");
  const Run run = Edit(
      Description(),
      [](HWND dialog) {
        // The click returns after the definition dialog and the two dialogs opened from it have
        // closed. Their steps are listed in order of opening: definition, colours, match.
        Click(dialog, kNew);
        Click(dialog, IDOK);
      },
      {[](HWND definition) {
         EXPECT_EQ(IsDlgButtonChecked(definition, kRelative), BST_CHECKED);
         EXPECT_TRUE(Enabled(definition, kMatchString));
         EXPECT_FALSE(Enabled(definition, kSetColour));
         EXPECT_EQ(TextOf(definition, kStyle), HotspotStyleNames()[3]);
         Type(definition, kDescription, u"login prompt");
         Type(definition, kSendString, u"x{Enter}");
         // CB_SETCURSEL sends no notification, so CBN_SELCHANGE follows by hand, as a user's
         // choice would bring it.
         SendDlgItemMessageW(definition, kStyle, CB_SETCURSEL, 5, 0);
         Notify(definition, kStyle, CBN_SELCHANGE);
         // Text without a leading number becomes 0. Further down, " 7x" gives 7: the blank before
         // the digits is skipped and reading stops at the x.
         Type(definition, kLeft, u"abc");
         Type(definition, kTop, u"2");
         Type(definition, kRight, u"40");
         Type(definition, kBottom, u" 7x");
         Check(definition, kOverride);
         EXPECT_TRUE(Enabled(definition, kSetColour));
         Click(definition, kSetColour);
         Click(definition, kMatchString);
         Click(definition, IDOK);
       },
       [](HWND colours) {
         // Switching off the emulation's colour leaves black, and the green bar moved to its right
         // end makes 0x0200FF00. The file drops the top byte, so 0x00FF00 is read back.
         Check(colours, kUseEmulationFg, false);
         SendMessageW(colours, WM_HSCROLL, MAKELONG(SB_RIGHT, 0),
                      reinterpret_cast<LPARAM>(GetDlgItem(colours, kForegroundBars[1])));
         Click(colours, IDOK);
       },
       [](HWND match) {
         EXPECT_EQ(SendDlgItemMessageW(match, kPrePostMode, CB_GETCOUNT, 0, 0), 3);
         Type(match, kString, u"login");
         Type(match, kPreChars, u" ");
         Type(match, kPostChars, u":");
         SendDlgItemMessageW(match, kPrePostMode, CB_SETCURSEL, 2, 0);
         Check(match, kCaseSensitive);
         Check(match, kWildcards);
         Check(match, kAutoExecute);
         Click(match, IDOK);
       }});
  EXPECT_EQ(run.result, 0);
  const std::vector<HotSpot> read = Definitions(u"termvt");
  ASSERT_EQ(read.size(), 1u) << File();
  const HotSpot& d = read[0];
  EXPECT_EQ(d.name, u"login prompt");
  EXPECT_EQ(d.actionType, kHotspotActionKeyString);
  EXPECT_EQ(d.actionText, u"x{Enter}");
  EXPECT_EQ(d.buttonStyle, 5);
  EXPECT_FALSE(d.permanent);
  EXPECT_EQ((std::vector<int32_t>{d.left, d.top, d.right, d.bottom}), (std::vector<int32_t>{0, 2, 40, 7}));
  EXPECT_EQ(d.matchText, u"login");
  EXPECT_EQ(d.preChars, u" ");
  EXPECT_EQ(d.postChars, u":");
  EXPECT_EQ(d.delimiterMode, 2);
  EXPECT_EQ(d.caseSensitive, 1);
  EXPECT_EQ(d.autoExecute, 1);
  EXPECT_TRUE(d.wildcards);
  EXPECT_TRUE(d.colourOverride);
  EXPECT_EQ(d.foreground, 0x00FF00) << "the file keeps red, green and blue";
  EXPECT_EQ(d.background, kNoHotspotColour);
}

// A definition whose action is a key number, with a key-map entry for
// that key, becomes the emulation key's key string, and the set counts as
// changed: OK writes it.
TEST_F(HotspotConfigTest, AKeyNumberDefinitionBecomesTheKeysStringAndTheSetIsWritten) {
  // pf has key number 59 and other has 60. Both start as key-number actions, so the outcome
  // depends on the key map alone.
  Home().WriteFile("hotspots.hsp",
                   "[termvt]\r\nHS1=pf,1,3,0,0,0,0,0,PF1,0,0,,,59,\r\nHS2=other,1,3,0,0,0,0,0,X,0,0,,,60,\r\n");
  // 59 maps to emulation key 9, which is named PF1, so pf becomes "{PF1}". The second map entry
  // has pkey 316, not 60, so it does not serve as an entry for the other definition.
  const std::string keys =
      "<Item Element=\"PhysicalKeys\"><Key Name=\"F1\" Id=\"59\" Shift=\"0\"/><Key Name=\"F2\" Id=\"60\" "
      "Shift=\"0\"/></Item><Item Element=\"EmulationKeys\"><Key Name=\"PF1\" Id=\"9\" Shift=\"0\"/></Item><Item "
      "Element=\"KeyMap\"><Map pkey=\"59\" emkey=\"9\"/><Map pkey=\"316\" emkey=\"9\"/></Item>";
  // OK is the only step, so a changed file shows that the conversion on loading marked the set as
  // changed.
  const Run run = Edit(Description("hotspots.hsp", keys), [](HWND dialog) { Click(dialog, IDOK); });
  EXPECT_EQ(run.result, 0);
  const std::vector<HotSpot> read = Definitions(u"termvt");
  ASSERT_EQ(read.size(), 2u) << File();
  // The definitions changed places: the set was written in description order, which makes other
  // HS1 and pf HS2.
  EXPECT_EQ(read[1].name, u"pf");
  EXPECT_EQ(read[1].actionType, kHotspotActionKeyString);
  EXPECT_EQ(read[1].actionText, u"{PF1}");
  EXPECT_EQ(read[0].name, u"other");
  EXPECT_EQ(read[0].actionType, kHotspotActionKeyNumber) << "a key without an entry stays as it was";
  EXPECT_NE(File().find("HS1=other,1,3,0,0,0,0,0,X,0,0,,,60,"), std::string::npos) << File();
}

// Browse: the file dialog's record; a file in the folder becomes the
// configured name relative to it and is loaded; one that is not there is
// told and changes nothing; a translated filter of 400 characters leaves
// the dialog without one.
TEST_F(HotspotConfigTest, BrowseLoadsTheChosenFileAndSaysWhenItIsNotThere) {
  Home().WriteFile("hotspots.hsp", kTwoDefinitions);
  Home().WriteFile("sets/other.hsp", "[termvt]\r\nHS1=chosen,2,3,0,0,0,0,0,c,\r\n");
  {
    // Each case has a block of its own, so that its backend is removed before the next one is
    // installed.
    AnsweringFileDialog files(u"sets/other.hsp");
    const Run run = Edit(Description(), [&](HWND dialog) {
      Click(dialog, kBrowse);
      EXPECT_EQ(files.owner, dialog);
      // The chosen file has its own [termvt] section, and the list shows it right after Browse,
      // before OK.
      EXPECT_EQ(Rows(dialog), std::vector<std::u16string>{u"chosen"});
      EXPECT_EQ(TextOf(dialog, kFileName), u"sets/other.hsp");
      Click(dialog, IDOK);
    });
    EXPECT_EQ(files.shown, 1);
    EXPECT_EQ(files.filter, (std::vector<std::u16string>{u"HotSpot files (*.hsp)", u"*.hsp", u"All files (*.*)", u"*.*"}));
    // Filter indexes count from 1, so this is the *.hsp pair.
    EXPECT_EQ(files.filterIndex, 1u);
    EXPECT_EQ(files.buffer, 260u);
    EXPECT_EQ(files.folder, Home().WidePath(""));
    EXPECT_EQ(files.title, u"Choose a HotSpot file");
    EXPECT_EQ(files.flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST));
    EXPECT_EQ(files.extension, u"hsp");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(ResultFileName(run.output), "sets/other.hsp");
  }
  {
    AnsweringFileDialog files(u"gone.hsp");
    Edit(Description(), [&](HWND dialog) {
      // The test's backend returns a name without looking for the file, so the editor's own check
      // has to find it missing. Describe labels the expectation in wx's failure report; what is
      // matched is the message box and its OK button.
      wxTEST_DIALOG(Click(dialog, kBrowse), wxExpectModal<wxMessageDialog>(wxOK).Describe("does not exist"));
      EXPECT_EQ(Rows(dialog), (std::vector<std::u16string>{u"Alpha", u"beta"}));
      EXPECT_EQ(TextOf(dialog, kFileName), u"hotspots.hsp");
      Click(dialog, IDCANCEL);
    });
  }
  {
    const std::string longFilter(400, 'f');
    // The text reaches the editor through the language file: LangDir names the folder and LangId
    // the subfolder in it, both given as attributes of <Config>.
    Home().WriteFile("lang/de/qln4cfg.lang", "hotspotsdlg_cpp_209=" + longFilter + "\n");
    AnsweringFileDialog files(u"");
    Edit(Description("hotspots.hsp", "", "LangId=\"de\" LangDir=\"" + Home().Path("lang") + "\""), [&](HWND dialog) {
      Click(dialog, kBrowse);
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(files.shown, 1);
    // The request must carry a null filter, not a shortened one. The empty answer cancels the
    // dialog, so no file is loaded here.
    EXPECT_FALSE(files.hadFilter);
  }
}

// Save As: dialog 137 refuses a name the file could not read back; the
// set is written under the new name, and read from there.
TEST_F(HotspotConfigTest, SaveAsRefusesAnEmptyOrBracketedNameAndWritesTheSetUnderTheNewName) {
  Home().WriteFile("hotspots.hsp", kTwoDefinitions);
  const Run run = Edit(
      Description(),
      [](HWND dialog) {
        Click(dialog, kSaveAs);
        // The new set is selected at once and stands beside termvt, which makes two entries.
        EXPECT_EQ(TextOf(dialog, kSets), u"mine");
        EXPECT_EQ(SendDlgItemMessageW(dialog, kSets, CB_GETCOUNT, 0, 0), 2);
        Click(dialog, IDCANCEL);
      },
      {[](HWND setName) {
        EXPECT_EQ(TextOf(setName, kSetName), u"termvt");
        EXPECT_TRUE(Enabled(setName, IDOK));
        for (const char16_t* name : {u"", u"a[b", u"x]"}) {
          Type(setName, kSetName, name);
          EXPECT_FALSE(Enabled(setName, IDOK)) << Utf16ToUtf8(name);
          // OK is disabled, but its command still reaches the dialog. It has to stay open, or the
          // typing of "mine" after the loop would have no dialog to go to.
          Click(setName, IDOK);
        }
        Type(setName, kSetName, u"mine");
        EXPECT_TRUE(Enabled(setName, IDOK));
        Click(setName, IDOK);
      }});
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(Definitions(u"mine").size(), 2u) << File();
  EXPECT_EQ(Definitions(u"termvt").size(), 2u);
  // Blanks and digits within a name are allowed; the refusals tried above were for an empty name
  // and for brackets.
  EXPECT_TRUE(IsReadableSetName(u"termvt 2"));
  EXPECT_FALSE(IsReadableSetName(u""));
}

// ---- the samples' pixels ---------------------------------------------------------------

class SampleTest : public ql::testing::OwnerFrameTest {
 protected:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 30;
  // COLORREF holds blue in the high byte and red in the low one, so 0x00FF0000 is blue. These two
  // colours differ from the stroke colours in the style table, so a pixel shows which part of the
  // drawing made it.
  static constexpr COLORREF kBackground = 0x00FF0000;  // blue
  static constexpr COLORREF kForeground = 0x0000FFFF;  // yellow
  // The sample drawn into a bitmap; `probe` reads its pixels as 0xBBGGRR.
  void Draw(const std::function<void(HDC, const RECT&)>& draw, const std::function<void(HDC)>& probe) {
    HDC window = GetDC(Owner());
    HDC dc = CreateCompatibleDC(window);
    // Made to match the window's DC. A new memory DC holds a monochrome bitmap, and one made to
    // match it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT area{0, 0, kWidth, kHeight};
    draw(dc, area);
    // The bitmap is not filled beforehand, so a pixel that a probe relies on has to be painted by
    // draw.
    probe(dc);
    // The bitmap must be out of the DC before it is deleted, because GDI does not delete a bitmap
    // that is still selected.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(Owner(), window);
  }
  // Counts exact matches only, so blended pixels at the edge of smoothed letters are left out. The
  // tests therefore ask for a minimum or compare two counts, except where no pixel of a colour may
  // be left.
  static int Ink(HDC dc, COLORREF colour) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += GetPixel(dc, x, y) == colour ? 1 : 0;
    return count;
  }
};

TEST_F(SampleTest, EachStyleReleasedAndPressedHasItsStrokes) {
  constexpr COLORREF W = 0xFFFFFF, D = 0x404040, G = 0x808080, K = 0x000000, L = 0xC0C0C0, B = kBackground;
  // The button face depends on the system's settings, so it is read at run time.
  const COLORREF F = GetSysColor(COLOR_BTNFACE);
  // RECT's right and bottom lie just outside the area: for 60 by 30 the last column is 59 and the
  // last row 29.
  const int r = kWidth - 1;
  const int b = kHeight - 1;
  // Style 3 shows the pattern: white left and top, dark right and bottom, and grey at the two
  // corners where they meet. Style 5 puts a black frame round such an edge, so white moves in to
  // (1,1) and dark to (58,28); style 6 has the inner edge two pixels wide. Style 42 gives the same
  // corner colours as style 0.
  const struct {
    int32_t style;
    bool pressed;
    // Pixels: top-left, (1,1), (2,2), bottom-right, (r-1,b-1), top-right, middle of the left edge's second column.
    std::vector<std::pair<POINT, COLORREF>> pixels;
  } cases[] = {
      {0, false, {{{0, 0}, B}, {{r, b}, B}}},
      {0, true, {{{0, 0}, K}, {{r, b}, K}, {{1, 1}, B}}},
      {1, false, {{{0, 0}, W}, {{0, 5}, W}, {{r, 0}, G}, {{0, b}, G}, {{r, 5}, B}, {{5, b}, B}}},
      {2, false, {{{0, 0}, B}, {{r, 5}, D}, {{5, b}, D}, {{r, 0}, G}, {{0, b}, G}}},
      {3, false, {{{0, 0}, W}, {{r, b}, D}, {{r, 0}, G}, {{0, b}, G}, {{1, 1}, B}}},
      {3, true, {{{0, 0}, K}, {{r, b}, K}, {{1, 1}, B}}},
      {4, false, {{{0, 0}, K}, {{r, b}, K}, {{1, 1}, B}}},
      {5, false, {{{0, 0}, K}, {{1, 1}, W}, {{r - 1, b - 1}, D}, {{2, 2}, B}}},
      {6, false, {{{0, 0}, K}, {{1, 1}, W}, {{2, 2}, W}, {{r - 2, b - 2}, D}, {{3, 3}, B}}},
      {7, false, {{{0, 0}, W}, {{1, 1}, W}, {{r, b}, D}, {{r - 1, b - 1}, D}, {{2, 2}, B}}},
      {7, true, {{{0, 0}, K}, {{1, 1}, B}}},
      {8, false, {{{0, 0}, F}, {{r, b}, F}}},
      {8, true, {{{0, 0}, F}, {{r, b}, F}}},
      {259, true, {{{0, 0}, L}, {{r, b}, L}, {{1, 1}, B}}},
      {259, false, {{{0, 0}, B}, {{r, b}, B}}},
      {263, false, {{{0, 0}, F}}},
      {263, true, {{{0, 0}, F}, {{r, b}, F}}},
      {42, false, {{{0, 0}, B}}},
      {42, true, {{{0, 0}, K}}},
  };
  for (const auto& c : cases) {
    // Adds the style and state to each failure inside the loop, since the line number would be the
    // same for every case.
    SCOPED_TRACE(std::to_string(c.style) + (c.pressed ? " pressed" : " released"));
    Draw([&](HDC dc, const RECT& area) { DrawHotspotStyleSample(dc, area, c.style, c.pressed, kForeground, kBackground); },
         [&](HDC dc) {
           for (const auto& [point, colour] : c.pixels)
             EXPECT_EQ(GetPixel(dc, point.x, point.y), colour) << point.x << "," << point.y;
           // Checked for each case, so the frame and the face may not cover the text.
           EXPECT_GT(Ink(dc, kForeground), 20) << "the text";
         });
  }
}

TEST_F(SampleTest, TheTextSaysUpReleasedAndDownPressedOnItsBackground) {
  int up = 0;
  int down = 0;
  // Both runs use style 0, so the text is what differs in kForeground: the frame of the pressed
  // state is black and does not count.
  Draw([](HDC dc, const RECT& area) { DrawHotspotStyleSample(dc, area, 0, false, kForeground, kBackground); },
       [&](HDC dc) { up = Ink(dc, kForeground); });
  Draw([](HDC dc, const RECT& area) { DrawHotspotStyleSample(dc, area, 0, true, kForeground, kBackground); },
       [&](HDC dc) { down = Ink(dc, kForeground); });
  EXPECT_GT(down, up) << "\"Down\" has more ink than \"Up\"";
  // Style 8: the text on the button face.
  Draw([](HDC dc, const RECT& area) { DrawHotspotStyleSample(dc, area, 8, false, kForeground, kBackground); },
       [&](HDC dc) {
         // Style 8 fills with the button face instead of the given background, so not one blue
         // pixel may be left.
         EXPECT_EQ(Ink(dc, kBackground), 0);
         EXPECT_GT(Ink(dc, kForeground), 20);
       });
}

TEST_F(SampleTest, TheColourSampleIsTextInThePairItsTopByteIgnored) {
  // Both colours carry the 0x02 top byte that dialog 141 stores. GetPixel gives back 0x00BBGGRR,
  // so the sample has to come out as 0x0000FF on 0x00FF00.
  Draw([](HDC dc, const RECT& area) { DrawHotspotColourSample(dc, area, 0x020000FF, 0x0200FF00); },
       [&](HDC dc) {
         // Two opposite corners show that the background fills the whole area and not just the box
         // round the text.
         EXPECT_EQ(GetPixel(dc, 0, 0), 0x00FF00u);
         EXPECT_EQ(GetPixel(dc, kWidth - 1, kHeight - 1), 0x00FF00u);
         EXPECT_GT(Ink(dc, 0x0000FF), 20) << "\"Text\" in red";
         // Nothing within three pixels of the edges but the background.
         for (int x = 0; x < kWidth; ++x)
           for (const int y : {0, 1, 2, kHeight - 3, kHeight - 2, kHeight - 1}) EXPECT_EQ(GetPixel(dc, x, y), 0x00FF00u);
       });
}

}  // namespace
}  // namespace ql::cfg::test
