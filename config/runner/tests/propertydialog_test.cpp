// The property dialog on the test's X server, driven from inside its modal
// loops: the generated default form and its tree of groups, the value part
// of a node drawn in blue, the integer check before the selection moves,
// Connect, the remembered selection, the change-module button's width,
// module selection (dialog 101), forms a description lays out with bound
// controls and a sub-form, and a form of 400 controls.
#include "cfgrunner/propertydialog.h"

#include <wx/app.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/currentproperty.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/formtemplate.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "cfgrunner/selectmodule.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using ql::testing::Command;
using ql::testing::DialogSteps;
using ql::testing::NodeText;
using ql::testing::Related;
using ql::testing::RunUntil;
using ql::testing::WindowText;

constexpr char16_t kSampleClassName[] = u"qlsample";

// The attributes and the body are pasted into the root element as they are, so callers must escape
// their own XML. The missing elements are added after loading, because what is missing depends on
// both the definitions and the data.
std::unique_ptr<TConfigRunner> Read(const std::string& rootAttributes, const std::string& body) {
  auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(Utf8ToUtf16("<Config " + rootAttributes + ">" + body + "</Config>"));
  runner->AddMissingElements();
  return runner;
}

HWND Tree(HWND dialog) { return GetDlgItem(dialog, kIdPropertyTree); }

// The tree as lines, two blanks of indent a level.
void Outline(HWND tree, HTREEITEM first, const std::string& indent, std::vector<std::string>& lines) {
  // Siblings are walked in a loop and children by recursion. Each node's line is pushed before its
  // children's, so the list reads from top to bottom as the fully expanded tree would, whether or
  // not the nodes are expanded.
  for (HTREEITEM node = first; node; node = Related(tree, TVGN_NEXT, node)) {
    lines.push_back(indent + Utf16ToUtf8(NodeText(tree, node)));
    Outline(tree, Related(tree, TVGN_CHILD, node), indent + "  ", lines);
  }
}
std::vector<std::string> Outline(HWND dialog) {
  std::vector<std::string> lines;
  Outline(Tree(dialog), Related(Tree(dialog), TVGN_ROOT), "", lines);
  return lines;
}
// Asks the tree for the state of one node; the mask limits the answer to the expanded bit, which
// is then tested alone.
bool Expanded(HWND tree, HTREEITEM node) {
  TVITEMW item{};
  item.mask = TVIF_STATE;
  item.hItem = node;
  item.stateMask = TVIS_EXPANDED;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return (item.state & TVIS_EXPANDED) != 0;
}
// The answer is false when the dialog refuses the change, which is how the tests see the integer
// check hold the selection.
bool Select(HWND dialog, HTREEITEM node) {
  return SendMessageW(Tree(dialog), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node)) != 0;
}
// Reads the control's own style bit instead of asking IsWindowVisible, whose answer also depends
// on the windows above the control.
bool Shown(HWND dialog, int id) { return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

class PropertyDialogTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterWindowClass(ModuleInstance(), kSampleClassName, &DefWindowProcW);
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    // The steps live in an optional so that their lifetime runs from here to TearDown and not as
    // long as the fixture object.
    steps_.emplace();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the steps end before the templates and the window
    // class their dialogs may use are withdrawn.
    steps_.reset();
    UnregisterDialogTemplates(ModuleInstance());
    UnregisterClassW(kSampleClassName, ModuleInstance());
    // The loaded language belongs to no runner and so outlasts a test. One test ends with
    // translated texts loaded, and this call replaces them before the next one starts.
    LoadLanguageTexts(u"", u"");
    OwnerFrameTest::TearDown();
  }
  // The steps of the dialogs that open, in order.
  void Then(std::function<void(HWND)> step) { steps_->Then(std::move(step)); }
  // The property dialog is modal, so this returns after a step has ended it. Steps must be queued
  // before the call, and a step that does not end its dialog leaves the call waiting. The check
  // afterwards fails the test when an expected dialog did not open. Without a form the runner
  // shows its default one.
  int32_t Run(TConfigRunner& runner, TConfigForm* form = nullptr) {
    const int32_t result = runner.RunPropertyDialog(form, Owner());
    steps_->ExpectAllTaken();
    return result;
  }

 private:
  std::optional<DialogSteps> steps_;
};

// The elements cover the cases of grouping: none, one level, three levels before two, a hidden
// element, an element in a hidden group and one in a group that is not declared. Changing their
// order changes the expected tree, since nodes follow the order of the definitions.
constexpr char kGroups[] =
    "<DTD><Element Name=\"Top\" Type=\"int\"/><Element Name=\"InA\" Type=\"text\" group=\"A\"/>"
    "<Element Name=\"InABC\" Type=\"bool\" group=\"A.B.C\" descr=\"Deep switch\"/>"
    "<Element Name=\"InAB\" Type=\"text\" group=\"A.B\"/><Element Name=\"Secret\" Type=\"text\" group=\"A\" "
    "hidden=\"1\"/><Element Name=\"InHidden\" Type=\"text\" group=\"H\"/>"
    "<Element Name=\"Undeclared\" Type=\"text\" group=\"Z\"/></DTD>"
    "<Groups><Group Name=\"A\" expanded=\"1\"/><Group Name=\"A.B\"/><Group Name=\"A.B.C\"/>"
    "<Group Name=\"H\" hidden=\"1\"/></Groups>"
    "<Data><Item Element=\"Top\" Value=\"5\"/><Item Element=\"InA\" Value=\"x\"/>"
    "<Item Element=\"InABC\" Value=\"1\"/><Item Element=\"InAB\" Value=\"y\"/>"
    "<Item Element=\"Secret\" Value=\"s\"/><Item Element=\"InHidden\" Value=\"h\"/>"
    "<Item Element=\"Undeclared\" Value=\"u\"/></Data>";

TEST_F(PropertyDialogTest, TheDefaultFormListsTheSettingsUnderTheirGroups) {
  auto runner = Read("", kGroups);
  // InHidden and Undeclared stand beside InAB, under B. A hidden or undeclared group makes no
  // node, and its elements land in the group of the element before them. B precedes InAB because
  // InABC, defined earlier, already needed A.B on the way to C.
  const std::vector<std::string> expected = {
      "General",
      "  Top (5)",
      "  A",
      "    InA (x)",
      "    B",
      "      C",
      "        Deep switch (on)",
      "      InAB (y)",
      "      InHidden (h)",
      "      Undeclared (u)",
  };
  // The second pass runs on the same runner. It must show the same tree without adding a second
  // form to the runner's list.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Then([&](HWND dialog) {
      EXPECT_EQ(Outline(dialog), expected);
      const HWND tree = Tree(dialog);
      // Walks by position: the root is "General", its first child is "Top", and the sibling after
      // that is group A. The line for A.B goes the same way, past "InA" to B.
      const HTREEITEM a = Related(tree, TVGN_NEXT, Related(tree, TVGN_CHILD, Related(tree, TVGN_ROOT)));
      EXPECT_TRUE(Expanded(tree, a)) << "group A is declared expanded";
      EXPECT_FALSE(Expanded(tree, Related(tree, TVGN_NEXT, Related(tree, TVGN_CHILD, a)))) << "A.B is not";
      EXPECT_EQ(runner->FindElement(u"Secret")->TreeItem, nullptr) << "a hidden element has no node";
      EXPECT_FALSE(Shown(dialog, kIdValueEdit)) << "no editor before a selection";
      EXPECT_FALSE(Shown(dialog, kIdValueLabel));
      EXPECT_EQ(GetDlgItem(dialog, kIdConnect), nullptr) << "Connect is for comms modules";
      EXPECT_EQ(GetDlgItem(dialog, kIdChangeModule), nullptr);
      EXPECT_EQ(GetDlgItem(dialog, kIdHelp), nullptr) << "no help base file";
      // The title ends in its two blanks because this description has no module list to supply a
      // module's name.
      EXPECT_EQ(WindowText(dialog), u"Configure  ");
      Command(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(*runner), IDCANCEL);
    EXPECT_EQ(runner->Forms.size(), 1u) << "the second run reuses the default form";
  }

  // A.B alone makes A's node on its way, under its translated name.
  auto alone = Read("",
                    "<DTD><Element Name=\"Deep\" Type=\"text\" group=\"A.B\"/></DTD>"
                    "<Groups><Group Name=\"A\"/><Group Name=\"A.B\"/></Groups>"
                    "<Data><Item Element=\"Deep\" Value=\"d\"/></Data>");
  Then([&](HWND dialog) {
    // Both groups get their nodes although one element alone asks for them, and each is named by
    // the last part of its path: "A.B" shows as "B".
    EXPECT_EQ(Outline(dialog), (std::vector<std::string>{"General", "  A", "    B", "      Deep (d)"}));
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*alone), IDOK);
}

// The port's range of 1 to 10 gives the integer check something to refuse, and "vt220" is the
// second of three strings, so its row is 1. The current module carries ".dll" while the modules
// are listed without it, which makes the lookup compare without the extension.
constexpr char kComms[] =
    "<DTD><Element Name=\"Host\" Type=\"text\" group=\"Connection\"/>"
    "<Element Name=\"Port\" Type=\"int\" Min=\"1\" Max=\"10\" group=\"Connection\"/>"
    "<Element Name=\"Binary\" Type=\"bool\" group=\"Connection\" descr=\"Binary mode\"/>"
    "<Element Name=\"Term\" Type=\"stringset\" strings=\"vt100,vt220,xterm\" group=\"Connection\"/></DTD>"
    "<Groups><Group Name=\"Connection\" expanded=\"1\"/></Groups>"
    "<Data><Item Element=\"Host\" Value=\"example\"/><Item Element=\"Port\" Value=\"5\"/>"
    "<Item Element=\"Binary\" Value=\"0\"/><Item Element=\"Term\" Value=\"vt220\"/></Data>"
    "<ModuleList Type=\"Comms\" Current=\"telnet.dll\"><Module Name=\"telnet\" Description=\"Telnet\"/>"
    "<Module Name=\"ssh\" Description=\"SSH\"/></ModuleList>";

TEST_F(PropertyDialogTest, EditorsWriteTheValueAndItsNodeAndTheIntegerCheckHoldsTheSelection) {
  auto runner = Read("ModuleType=\"Comms\"", kComms);
  // The reference is used inside the step and again after the run, so it relies on the runner
  // keeping its elements in place meanwhile.
  TConfigElement& port = *runner->FindElement(u"Port");
  Then([&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"Configure  Telnet") << "the current module, named by its file";
    EXPECT_EQ(Outline(dialog)[0], "Telnet");
    ASSERT_TRUE(Select(dialog, runner->FindElement(u"Host")->TreeItem));
    EXPECT_TRUE(Shown(dialog, kIdValueEdit));
    EXPECT_TRUE(Shown(dialog, kIdValueLabel));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdValueLabel)), u"Host");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdValueEdit)), u"example");
    // Setting the text of an edit control raises its change notification. The value and the node's
    // text must follow at once, without OK and without leaving the field.
    SetDlgItemTextW(dialog, kIdValueEdit, u"127.0.0.1");
    EXPECT_EQ(runner->FindElement(u"Host")->Value, u"127.0.0.1");
    EXPECT_EQ(NodeText(Tree(dialog), runner->FindElement(u"Host")->TreeItem), u"Host (127.0.0.1)");

    ASSERT_TRUE(Select(dialog, runner->FindElement(u"Binary")->TreeItem));
    EXPECT_TRUE(Shown(dialog, kIdValueCheck));
    EXPECT_FALSE(Shown(dialog, kIdValueLabel)) << "a switch is its own caption";
    EXPECT_FALSE(Shown(dialog, kIdValueEdit));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdValueCheck)), u"Binary mode");
    // A click toggles the box and notifies the dialog. Setting the check state by message would
    // change the box without telling the dialog, and the value would stay as it was.
    SendDlgItemMessageW(dialog, kIdValueCheck, BM_CLICK, 0, 0);
    EXPECT_EQ(runner->FindElement(u"Binary")->Value, u"1");
    EXPECT_EQ(NodeText(Tree(dialog), runner->FindElement(u"Binary")->TreeItem), u"Binary mode (on)");

    ASSERT_TRUE(Select(dialog, runner->FindElement(u"Term")->TreeItem));
    EXPECT_EQ(SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCURSEL, 0, 0), 1);
    SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL does not raise CBN_SELCHANGE, so the test sends the notification a user's
    // choice would cause.
    Command(dialog, kIdValueCombo, CBN_SELCHANGE);
    EXPECT_EQ(runner->FindElement(u"Term")->Value, u"xterm");

    // An invalid number keeps the selection where it is; Connect ends the
    // dialog over it all the same.
    ASSERT_TRUE(Select(dialog, port.TreeItem));
    // The text is wrong in two ways: it ends in a blank, and 12 is above the maximum of 10. It is
    // stored all the same, as the check of the value after the run shows, because the editor
    // writes while typing and the range is tested when the selection is about to move.
    SetDlgItemTextW(dialog, kIdValueEdit, u"12 ");
    // The move is refused, so the caret must still be on the port and the faulty text stays in its
    // editor.
    EXPECT_FALSE(Select(dialog, runner->FindElement(u"Host")->TreeItem));
    EXPECT_EQ(Related(Tree(dialog), TVGN_CARET), port.TreeItem);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kIdConnect)));
    Command(dialog, kIdConnect);
  });
  EXPECT_EQ(Run(*runner), kIdConnect);
  EXPECT_EQ(port.Value, u"12 ");
  EXPECT_EQ(ReadCurrentProperty(u"Comms"), u"") << "Connect remembers no selection";
}

// Four runs share one runner and one stored name. Each leaves a selection for the next: Port with
// OK, the group with Cancel, then Port again with Cancel, and the last run checks where it opens.
TEST_F(PropertyDialogTest, OkAndCancelRememberTheSelectionAndTheNextRunOpensOnIt) {
  auto runner = Read("ModuleType=\"Comms\"", kComms);
  for (const int button : {IDOK, IDCANCEL}) {
    // An element is remembered by its name and a group node by its group's name, so both kinds are
    // tried, one with each button.
    const std::u16string name = button == IDOK ? u"Port" : u"Connection";
    Then([&](HWND dialog) {
      // A group is not an element and FindElement cannot supply its node, so it is reached through
      // the tree as the first child of the root.
      const HTREEITEM node = name == u"Port" ? runner->FindElement(name)->TreeItem
                                             : Related(Tree(dialog), TVGN_CHILD, Related(Tree(dialog), TVGN_ROOT));
      ASSERT_TRUE(Select(dialog, node));
      Command(dialog, button);
    });
    EXPECT_EQ(Run(*runner), button);
    EXPECT_EQ(ReadCurrentProperty(u"Comms"), name);
  }
  // This run opens on the group that Cancel left, and moves to an element so that the next run can
  // show that a restored element brings up its editor.
  Then([&](HWND dialog) {
    EXPECT_EQ(NodeText(Tree(dialog), Related(Tree(dialog), TVGN_CARET)), u"Connection");
    ASSERT_TRUE(Select(dialog, runner->FindElement(u"Port")->TreeItem));
    Command(dialog, IDCANCEL);
  });
  Run(*runner);
  Then([&](HWND dialog) {
    EXPECT_EQ(Related(Tree(dialog), TVGN_CARET), runner->FindElement(u"Port")->TreeItem);
    EXPECT_TRUE(Shown(dialog, kIdValueEdit)) << "its editor shows";
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdValueEdit)), u"5");
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner), IDOK);
  // Another module type remembers its own.
  EXPECT_EQ(ReadCurrentProperty(u"Emul"), u"");
}

TEST_F(PropertyDialogTest, ConnectAndChangeModuleWaitWhileTheSessionIsConnected) {
  // "Current=" is eight characters long and occurs once in the description, in the module list.
  // Replacing it by itself with an attribute in front marks the list as connected and leaves the
  // rest of the sample unchanged.
  auto runner = Read("ModuleType=\"Comms\"",
                     std::string(kComms).replace(std::string(kComms).find("Current="), 8, "Connected=\"1\" Current="));
  Then([&](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kIdConnect)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kIdChangeModule)));
    Command(dialog, IDCANCEL);
  });
  EXPECT_EQ(Run(*runner), IDCANCEL);
}

TEST_F(PropertyDialogTest, TheChangeModuleButtonIsWiderInATranslation) {
  for (const bool translated : {false, true}) {
    SCOPED_TRACE(translated);
    // In the first pass the language file exists but lacks the button's key. The button must then
    // keep its English text and narrow width, which shows that the width follows the text found
    // and not the mere presence of a language.
    Home().WriteFile("lang/de/qln4cfg.lang", translated ? "run_cpp_782=Verbindungsart wechseln\n" : "x=y\n");
    LoadLanguageTexts(u"de", Home().WidePath("lang"));
    // A new runner for each pass, made after the texts are loaded: the default form is kept once
    // built, so a reused runner would show the width of the first pass again.
    auto runner = Read("ModuleType=\"Comms\"", kComms);
    int pixels = 0;
    Then([&](HWND dialog) {
      EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdChangeModule)),
                translated ? u"Verbindungsart wechseln" : u"Change Comms");
      RECT rect{};
      GetWindowRect(GetDlgItem(dialog, kIdChangeModule), &rect);
      pixels = rect.right - rect.left;
      Command(dialog, IDCANCEL);
    });
    Run(*runner);
    // The default form is built during the run and added to the runner's forms, so it can be
    // looked up here and not before.
    const TConfigForm& form = runner->Forms.back();
    const TConfigControl* button = nullptr;
    for (const TConfigControl& control : form.Controls)
      if (control.ControlId == kIdChangeModule) button = &control;
    ASSERT_NE(button, nullptr);
    // These are the form's own units, not pixels. The left edge stays at 176 in both passes, so
    // the translated button grows by 28 units to the right.
    EXPECT_EQ(button->Width, translated ? 93 : 65);
    EXPECT_EQ(button->Left, 176);
    // The size in pixels depends on the dialog's font, so nothing more exact is asked of it.
    EXPECT_GT(pixels, 0);
  }
}

TEST_F(PropertyDialogTest, TheValuePartOfANodeIsDrawnInBlue) {
  auto runner = Read("", kGroups);
  // The test takes the steps of a run by hand: build the form, reserve a block for its template,
  // write the template, run the dialog on it. The form has to exist first, because both the block
  // and the template are made from it.
  BuildDefaultForm(*runner);
  TConfigForm& form = runner->Forms.front();
  const TemplateBlock block(form);
  // The pointer is good while the block stays locked, so the unlock waits until the dialog has
  // ended.
  void* bytes = GlobalLock(block.Handle());
  WriteDialogTemplate(*runner, form, bytes);
  const INT_PTR result = ql::testing::RunDialog(
      ModuleInstance(), static_cast<const DLGTEMPLATE*>(bytes), Owner(), &PropertyDlgProc,
      reinterpret_cast<LPARAM>(&form), [&](HWND dialog) {
        const HWND tree = Tree(dialog);
        const HTREEITEM top = runner->FindElement(u"Top")->TreeItem;
        RECT text{};
        // TVM_GETITEMRECT expects the node's handle in the first bytes of the rectangle that it
        // then overwrites with the answer. The TRUE in the message asks for the bounds of the text
        // alone, not the whole row.
        std::memcpy(&text, &top, sizeof top);
        ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
        POINT corner{text.left, text.top};
        // The tree answers in its client coordinates, while the picture searched below is of the
        // whole screen.
        ClientToScreen(tree, &corner);
        const int width = text.right - text.left;
        const int height = text.bottom - text.top;
        // The blue pixels lie in the right part of the text, after "Top".
        int blueLeft = -1;
        int blackRight = -1;
        // Painting may lag behind the dialog's start, so new pictures are taken until both colours
        // are found. The last positions stay in the outer variables for the comparison that
        // follows.
        EXPECT_TRUE(RunUntil([&] {
          const wxImage screen = ql::testing::ScreenImage();
          blueLeft = blackRight = -1;
          // Columns are scanned from left to right, so the first blue hit is the value's left edge
          // and the last dark hit is the caption's right edge. Eight columns beyond the text are
          // included to catch drawing that runs past its rectangle.
          for (int x = 0; x < width + 8; ++x) {
            for (int y = 0; y < height; ++y) {
              const uint32_t pixel = ql::testing::PixelAt(screen, corner.x + x, corner.y + y);
              const int red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
              // The limits leave out the mixed shades at the edges of letters: 0x0000FF counts as
              // blue, 0x000000 as black, and a grey such as 0x808080 as neither.
              if (blue > 160 && red < 90 && green < 90 && blueLeft < 0) blueLeft = x;
              if (red < 90 && green < 90 && blue < 90) blackRight = x;
            }
          }
          // Blue in column 0 does not count, since the caption comes first.
          return blueLeft > 0 && blackRight >= 0;
        })) << "blue from "
            << blueLeft << ", black to " << blackRight;
        // The value covers the node's own text of it: no text colour after
        // the caption.
        EXPECT_LT(blackRight, blueLeft) << "the caption in the text colour, then the value in blue";
        // The picture is taken before EndDialog, while there is still a tree to see.
        if (HasFailure()) ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("tree-value-blue.png"));
        EndDialog(dialog, IDCANCEL);
      });
  GlobalUnlock(block.Handle());
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(PropertyDialogTest, ModuleSelectionListsByDescriptionAndAnswersTheRow) {
  // The descriptions differ in case so that the order shows how they are compared: by character
  // code "A" is 0x41, "C" is 0x43 and "b" is 0x62. The current module, listed first here, thus
  // ends up in row 2.
  auto runner = Read("ModuleType=\"Comms\"",
                     "<ModuleList Type=\"Comms\" Current=\"b.dll\"><Module Name=\"b\" Description=\"b\"/>"
                     "<Module Name=\"a\" Description=\"A\"/><Module Name=\"c\" Description=\"C\"/></ModuleList>");
  Then([&](HWND dialog) {
    // Cancel in dialog 101 keeps the property dialog; OK on a row ends it.
    Then([&](HWND select) {
      EXPECT_EQ(WindowText(select), u"Module Selection");
      EXPECT_EQ(WindowText(GetDlgItem(select, IDOK)), u"&Ok");
      const HWND list = GetDlgItem(select, kModuleListBox);
      ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
      char16_t row[16] = {};
      SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
      EXPECT_EQ(std::u16string(row), u"A") << "capitals first";
      SendMessageW(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(row));
      EXPECT_EQ(std::u16string(row), u"b");
      EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2) << "the current module, named by its file";
      Command(select, IDCANCEL);
    });
    // The call returns after dialog 101 has closed, so the step for that dialog has to be queued
    // before it. The same holds for the second opening below.
    Command(dialog, kIdChangeModule);
    EXPECT_EQ(runner->ModuleLists[0].Current, u"b.dll") << "nothing changes";
    Then([&](HWND select) {
      // Row 0 of the sorted list is "A", whose module name is "a". That name is what the runner
      // must hold as current afterwards, without an extension.
      SendDlgItemMessageW(select, kModuleListBox, LB_SETCURSEL, 0, 0);
      Command(select, IDOK);
    });
    Command(dialog, kIdChangeModule);
  });
  EXPECT_EQ(Run(*runner), kIdChangeModule);
  EXPECT_EQ(runner->ModuleLists[0].Current, u"a");
  // Sorting reorders the runner's own modules and not just the rows shown, so a row number can
  // serve as an index into them.
  EXPECT_EQ(runner->ModuleLists[0].Modules[0].Name, u"a") << "the list stays sorted";
}

TEST_F(PropertyDialogTest, WithoutAModuleOrItsCurrentOneNothingIsChosen) {
  // Two ways to have no current module: no list at all, and a list whose current name matches none
  // of its modules. Both must give the same texts and the same empty selection.
  for (const char* list : {"",
                           "<ModuleList Type=\"Emul\" Current=\"none\"><Module Name=\"termvt\" "
                           "Description=\"DEC VT\"/></ModuleList>"}) {
    SCOPED_TRACE(list);
    auto runner = Read("ModuleType=\"Emul\"", list);
    Then([&](HWND dialog) {
      EXPECT_EQ(Outline(dialog)[0], "no current emulation");
      Then([&](HWND select) {
        EXPECT_EQ(SendDlgItemMessageW(select, kModuleListBox, LB_GETCURSEL, 0, 0), LB_ERR);
        // OK with no row selected must act like Cancel. The property dialog stays open, and the
        // step goes on to use it.
        Command(select, IDOK);
      });
      Command(dialog, kIdChangeModule);
      EXPECT_EQ(WindowText(GetDlgItem(dialog, kIdChangeModule)), u"Change Terminal");
      Command(dialog, IDOK);
    });
    EXPECT_EQ(Run(*runner), IDOK);
  }
}

TEST_F(PropertyDialogTest, ADoubleClickOnARowEndsTheSelectionWithIt) {
  // Dialog 101 is run directly here, so no description and no property dialog are involved.
  TConfigRunner runner;
  runner.ModuleLists.push_back({u"Comms", u"", {{u"telnet", u"Telnet"}, {u"ssh", u"SSH"}}});
  Then([&](HWND select) {
    // CallAfter puts the clicks into a later turn of the event loop, once this step has returned.
    // They go through the X server as real mouse input, and the dialog's loop has to be running to
    // receive them.
    wxTheApp->CallAfter([select] {
      const HWND list = GetDlgItem(select, kModuleListBox);
      ASSERT_TRUE(RunUntil([&] { return ql::testing::FocusControl(select, list); }));
      // The second row ("Telnet", after "SSH").
      RECT rect{};
      GetWindowRect(list, &rect);
      const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
      // One full row, half of the next and two pixels more, measured from the top of the list:
      // with rows 16 high the pointer is 26 below the edge, inside the second row.
      const int x = rect.left + 20, y = rect.top + height + height / 2 + 2;
      ASSERT_TRUE(ql::testing::XDoTool::Run({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
      // Both clicks come from one command with 60 milliseconds between them, close enough to count
      // as a double click.
      ASSERT_TRUE(ql::testing::XDoTool::Run({"click", "--repeat", "2", "--delay", "60", "1"}));
    });
  });
  EXPECT_EQ(RunSelectModule(Owner(), runner), 1);
}

TEST_F(PropertyDialogTest, ADescribedFormShowsAndStoresItsElementsAndOpensItsSubForm) {
  // The controls are addressed by position further down: 0 and 1 are the radio buttons, 2 the
  // inverted check box, 3 and 4 the combo boxes for Parity and Free, 5 the edit field, 6 the list
  // box, 7 the combo box for Stop, and 8 to 10 the buttons. A control inserted in the middle
  // shifts the ones after it.
  auto runner = Read(
      "",
      "<DTD><Element Name=\"Speed\" Type=\"int\" values=\"1200,9600\"/><Element Name=\"Echo\" Type=\"bool\"/>"
      "<Element Name=\"Parity\" Type=\"int\" Min=\"0\" Max=\"4\"/><Element Name=\"Name\" Type=\"text\"/>"
      "<Element Name=\"Free\" Type=\"text\"/><Element Name=\"Term\" Type=\"stringset\" strings=\"vt100,vt220\"/>"
      "<Element Name=\"Stop\" Type=\"int\" Default=\"1\" values=\"1,2\"/></DTD>"
      "<Interface StartForm=\"Main\"><Form Name=\"Main\" Title=\"Line\" Width=\"200\" Height=\"150\" Font=\"Helv\" "
      "FontSize=\"8\"><RadioButton Caption=\"1200\" Element=\"Speed\" Value=\"1200\" Top=\"2\" Width=\"40\" "
      "Height=\"10\"/><RadioButton Caption=\"9600\" Element=\"Speed\" Value=\"9600\" Top=\"14\" Width=\"40\" "
      "Height=\"10\"/><CheckBox Caption=\"No echo\" Element=\"Echo\" Inverted=\"1\" Top=\"26\" Width=\"60\" "
      "Height=\"10\"/><ComboBox Element=\"Parity\" Top=\"38\" Width=\"60\" Height=\"60\"/>"
      "<ComboBox Element=\"Free\" Top=\"52\" Width=\"60\" Height=\"60\"/><Edit Element=\"Name\" Top=\"66\" "
      "Width=\"60\" Height=\"12\"/><ListBox Element=\"Term\" Top=\"80\" Width=\"60\" Height=\"30\"/>"
      "<ComboBox Element=\"Stop\" Top=\"80\" Left=\"70\" Width=\"40\" Height=\"40\"/>"
      "<Button Caption=\"More...\" Action=\"Form\" ActionParam=\"More\" Top=\"112\" Width=\"40\" Height=\"14\"/>"
      "<Button Caption=\"Nowhere\" Action=\"Form\" ActionParam=\"Missing\" Top=\"112\" Left=\"50\" Width=\"40\" "
      "Height=\"14\"/><Button Caption=\"OK\" Action=\"OK\" Top=\"130\" Width=\"40\" Height=\"14\"/></Form>"
      "<Form Name=\"More\" Title=\"More\" Width=\"100\" Height=\"40\"><Button Caption=\"Close\" Action=\"Cancel\" "
      "Width=\"40\" Height=\"14\"/></Form></Interface>"
      "<Data><Item Element=\"Speed\" Value=\"9600\"/><Item Element=\"Echo\" Value=\"1\"/>"
      "<Item Element=\"Parity\" Value=\"3\"/><Item Element=\"Name\" Value=\"line one\"/>"
      "<Item Element=\"Free\" Value=\"anything\"/><Item Element=\"Term\" Value=\"vt220\"/>"
      "<Item Element=\"Stop\" Value=\"2\"/></Data>");
  TConfigForm* main = runner->FindForm(runner->StartForm);
  ASSERT_NE(main, nullptr);
  // The ids the template gives the controls, in order.
  const auto id = [&](size_t index) { return main->Controls[index].ControlId; };
  Then([&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"Line");
    EXPECT_EQ(IsDlgButtonChecked(dialog, id(0)), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, id(1)), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, id(2)), BST_UNCHECKED) << "inverted: echo on shows unchecked";
    EXPECT_EQ(SendDlgItemMessageW(dialog, id(3), CB_GETCOUNT, 0, 0), 5) << "0 to 4";
    EXPECT_EQ(SendDlgItemMessageW(dialog, id(3), CB_GETCURSEL, 0, 0), 3);
    // Free is a plain text element with neither values nor a range, so there is nothing to fill
    // its list from. Parity has no values either, but its range supplies the rows.
    EXPECT_FALSE(main->Controls[4].ListFilled);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, id(5))), u"line one");
    EXPECT_EQ(SendDlgItemMessageW(dialog, id(6), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageW(dialog, id(7), CB_GETCURSEL, 0, 0), 1);
    // The sub-form opens over this one; a form that is missing opens none.
    Then([&](HWND more) {
      EXPECT_EQ(WindowText(more), u"More");
      Command(more, IDCANCEL);
    });
    Command(dialog, id(8));
    // No step is queued for this button, because no dialog may open.
    Command(dialog, id(9));
    // The user's changes.
    CheckDlgButton(dialog, id(0), BST_CHECKED);
    // CheckDlgButton changes one button and leaves the rest of its group alone, so the test has to
    // clear the other radio button itself.
    CheckDlgButton(dialog, id(1), BST_UNCHECKED);
    CheckDlgButton(dialog, id(2), BST_CHECKED);
    // Selecting a row by message sends no notification. The new values can reach the elements when
    // OK reads the controls, unlike in the default form, where an editor writes at once.
    SendDlgItemMessageW(dialog, id(3), CB_SETCURSEL, 0, 0);
    SetDlgItemTextW(dialog, id(5), u"line two");
    SendDlgItemMessageW(dialog, id(6), LB_SETCURSEL, 0, 0);
    // Minus one clears the selection. The element held 2 before, so the 1 expected afterwards can
    // come from its default alone.
    SendDlgItemMessageW(dialog, id(7), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner, main), IDOK);
  EXPECT_EQ(runner->FindElement(u"Speed")->Value, u"1200");
  // The box was checked and is inverted, so the stored value is 0.
  EXPECT_EQ(runner->FindElement(u"Echo")->Value, u"0");
  EXPECT_EQ(runner->FindElement(u"Parity")->Value, u"0");
  EXPECT_EQ(runner->FindElement(u"Name")->Value, u"line two");
  EXPECT_EQ(runner->FindElement(u"Term")->Value, u"vt100");
  EXPECT_EQ(runner->FindElement(u"Stop")->Value, u"1") << "nothing selected: the default";
  EXPECT_EQ(ReadCurrentProperty(u""), u"") << "a form without a tree remembers nothing";
}

TEST_F(PropertyDialogTest, AFormOfFourHundredControlsWithLongCaptionsOpensWhole) {
  std::string controls;
  // The captions alone make 49,090 characters: 400 times 120 plus 1,090 digits. At two bytes each
  // that is 98,180 bytes, so a template size kept in 16 bits would overflow.
  const std::string caption(120, 'w');
  // Forty labels to a column and ten columns. Label 399 sits at top 156 and left 180, so it ends
  // at 160 and 198, within the form's 170 by 220.
  for (int i = 0; i < 400; ++i)
    controls += "<Label Caption=\"" + caption + std::to_string(i) + "\" Top=\"" + std::to_string(i % 40 * 4) +
                "\" Left=\"" + std::to_string(i / 40 * 20) + "\" Width=\"18\" Height=\"4\"/>";
  auto runner = Read("", "<Interface><Form Name=\"Big\" Title=\"Big\" Width=\"220\" Height=\"170\">" + controls +
                             "<Button Caption=\"OK\" Action=\"OK\" Width=\"20\" Height=\"10\"/></Form></Interface>");
  TConfigForm* big = runner->FindForm(u"Big");
  Then([&](HWND dialog) {
    // The ids count up from 5000 in the order of the controls, so 5399 is the last label. Checking
    // both ends shows that no caption was cut off and no control lost.
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 5399)), Utf8ToUtf16(caption + "399"));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 5000)), Utf8ToUtf16(caption + "0"));
    Command(dialog, IDOK);
  });
  EXPECT_EQ(Run(*runner, big), IDOK);
}

}  // namespace
}  // namespace ql::cfg::test
