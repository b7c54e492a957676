// The macro assistant (dialog 144) run in-process on the test's X server
// and driven from its start by the controls' messages and the
// notifications they send: one table of a macro text, the mode and the
// steps taken, with the text the assistant writes and the rows it lists;
// every text it writes reads again into the same rows. Then its start
// (the dialog cut to the list, the panels moved onto the marker), Cancel,
// Help through the link window, and the export's buffer rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cfgrunner/entrypoints.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/macroassisttables.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "macros/keystringparser.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using namespace macroassist;
using Step = std::function<void(HWND)>;

// ---- the user's actions, as the controls tell them ----

void Notify(HWND dialog, int id, WORD code) {
  // WM_COMMAND carries the control id in the low word, the notification code in the high word and
  // the control's handle in lParam. SendMessageW returns only after the dialog has handled it, so
  // the next step already sees the effect.
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// Returns a closure and does nothing yet: the table of cases is built before a dialog exists, and
// each step gets the live dialog's handle when it runs.
Step Click(int id) {
  return [id](HWND dialog) { Notify(dialog, id, BN_CLICKED); };
}
// A row of the item list or of a combo box chosen.
Step Choose(int id, int row) {
  return [id, row](HWND dialog) {
    // List boxes and combo boxes use different messages for the same act, so the id decides which
    // set is sent; every id other than kItemList is treated as a combo box.
    const bool list = id == kItemList;
    SendDlgItemMessageW(dialog, id, list ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // Setting the selection by message sends no notification to the parent, so without this line
    // the dialog would not learn of the choice.
    Notify(dialog, id, list ? LBN_SELCHANGE : CBN_SELCHANGE);
  };
}
// Typed into an edit (which tells the change itself) or into the field of
// the key box.
Step Type(int id, std::u16string text) {
  // The text is captured by value because the step outlives the call that made it. It is set
  // before the notification below, so the handler reads the new text.
  return [id, text](HWND dialog) {
    SetDlgItemTextW(dialog, id, text.c_str());
    if (id == kKey) Notify(dialog, id, CBN_EDITCHANGE);
  };
}

std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(4096, u'\0');
  // GetDlgItemTextW returns the number of characters copied without the NUL; resizing to it drops
  // the unused rest. A text longer than 4095 characters would come back cut.
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}
std::vector<std::u16string> ListRows(HWND dialog) {
  std::vector<std::u16string> rows;
  const auto count = SendDlgItemMessageW(dialog, kItemList, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    // The string gets the row's length without the NUL. LB_GETTEXT also writes a NUL, which lands
    // on the string's own terminator, so one more character is not needed.
    std::u16string text(static_cast<size_t>(SendDlgItemMessageW(dialog, kItemList, LB_GETTEXTLEN, row, 0)), u'\0');
    SendDlgItemMessageW(dialog, kItemList, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    rows.push_back(text);
  }
  return rows;
}
// Answers -1 when no row is selected (LB_ERR and CB_ERR are both -1), which is what the checks for
// "no row" and "no kind" compare with.
LRESULT Selected(HWND dialog, int id) {
  return SendDlgItemMessageW(dialog, id, id == kItemList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) == TRUE; }
bool Shown(HWND dialog, int id) {
  // Reads the control's own style bit. IsWindowVisible would also ask whether the parents are
  // visible, and so would mix the dialog's state into the answer.
  return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// ---- checks, as steps ----

Step ExpectEnabled(std::vector<int> ids, bool enabled) {
  // Checks are steps too, so they can stand between two actions and see the state in the middle of
  // a case. EXPECT rather than ASSERT lets the remaining steps run after a failure.
  return [ids, enabled](HWND dialog) {
    for (const int id : ids) EXPECT_EQ(Enabled(dialog, id), enabled) << "control " << id;
  };
}
Step ExpectShown(std::vector<int> ids, bool shown) {
  return [ids, shown](HWND dialog) {
    for (const int id : ids) EXPECT_EQ(Shown(dialog, id), shown) << "control " << id;
  };
}
Step ExpectSelected(int id, LRESULT row) {
  return [id, row](HWND dialog) { EXPECT_EQ(Selected(dialog, id), row) << "control " << id; };
}
Step ExpectText(int id, std::u16string text) {
  // Both sides are turned into UTF-8 so that a failure prints readable text.
  return [id, text](HWND dialog) { EXPECT_EQ(Utf16ToUtf8(TextOf(dialog, id)), Utf16ToUtf8(text)) << "control " << id; };
}
// Counts with CB_GETCOUNT, so it fits combo boxes only; the item list is read through ListRows.
Step ExpectRows(int id, LRESULT count) {
  return [id, count](HWND dialog) { EXPECT_EQ(SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0), count); };
}

// The rows a text's items make, as the assistant lists them.
std::vector<std::u16string> RowsOf(const std::u16string& text, int32_t mode) {
  // Parses on its own, without a dialog, which makes it an independent check of what the assistant
  // lists. The mode matters: in mode 1 the text {Enter} stays a Text row, in mode 7 it is an
  // Emulation key.
  KeyStringParser parser;
  parser.Parse(text, 0, static_cast<uint32_t>(mode));
  std::vector<std::u16string> rows;
  for (const MacroItem& item : parser.Items()) {
    // The End item closes the parser's list and has no row in the dialog, so an empty text gives
    // no rows.
    if (item.kind == MacroItemKind::End) break;
    rows.push_back(std::u16string(MacroKindName(item.kind)) + u'\t' + item.source);
  }
  return rows;
}
// The brackets keep row borders visible in one string: the rows "a" and "b" give [a][b], while a
// single row "ab" gives [ab].
std::string Show(const std::vector<std::u16string>& rows) {
  std::string text;
  for (const std::u16string& row : rows) text += "[" + Utf16ToUtf8(row) + "]";
  return text;
}

// Finds a function's row by its exact, case-sensitive name, so the cases need no fixed numbers.
// They use the result as the row of the kFunction box, which therefore has to list the functions
// in table order. An unknown name gives -1, which as a selection means no row.
int FunctionRow(std::u16string_view name) {
  const std::span<const MacroFunctionEntry> table = MacroFunctionTable();
  for (size_t row = 0; row < table.size(); ++row)
    if (table[row].name == name) return static_cast<int>(row);
  return -1;
}

class MacroAssistTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    // The dialog templates have to be registered under the module before a test can run the
    // assistant, which is built from them.
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
  }
  void TearDown() override {
    // The observer goes first, since its closure may hold references to locals of a test that has
    // already returned. The rest is undone in the reverse order of SetUp.
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  // `act` runs on the assistant once it has started; it ends it.
  static void OnStart(std::function<void(HWND)> act) {
    // The flag lives inside the closure, hence mutable, and each OnStart begins with a fresh one;
    // a loop can thus call OnStart again for every run.
    gui::ObserveDialogs([act, started = false](HWND dialog) mutable {
      if (started) return;
      // Set before act is called, so a dialog that starts while act is still running is passed
      // over instead of being driven by the same steps.
      started = true;
      act(dialog);
    });
  }
};

// Each case runs a whole modal assistant. Choosing a row in the hex box doubles as choosing a
// character code: \n shows row 10, \{ shows row 123, and row 0x41 writes \x41. A pause of 5 is
// written with three digits, as \p005.
TEST_F(MacroAssistTest, EachStepWritesTheTextAndTheRowsAndTheTextReadsBack) {
  // The order matters: row 1 of the key box is PF1, which the warning case chooses. Enter is there
  // so that "enter" differs from a defined key in letter case alone.
  const std::vector<KeyDef> keys = {{u"Enter", 1, 0}, {u"PF1", 2, 0}};
  // The field `written` is expected twice, in the macro field before OK and in the caller's string
  // after it. The flag stands last with a default, so only cases whose text does not parse need to
  // name it.
  const struct Case {
    const char* what;
    int32_t mode;
    std::u16string text;
    std::vector<Step> steps;
    std::u16string written;
    std::vector<std::u16string> rows;
    // The language itself refuses what the row writes.
    bool readsBack = true;
  } cases[] = {
      {"an empty text: nothing to act on; Insert before makes a Text item",
       7,
       u"",
       {ExpectEnabled({kDelete, kMoveUp, kMoveDown, kKind}, false), Click(kInsertBefore), ExpectSelected(kItemList, 0),
        ExpectSelected(kKind, 0), ExpectShown({kText, kTextPrompt}, true), ExpectEnabled({kDelete, kKind}, true),
        ExpectEnabled({kMoveUp, kMoveDown}, false), Type(kText, u"ab")},
       u"ab",
       {u"Text\tab"}},
      {"mode 1 offers two kinds and keeps braces as text",
       1,
       u"{Enter}\\n",
       {ExpectRows(kKind, 2), ExpectSelected(kKind, 0), Choose(kItemList, 1), ExpectSelected(kKind, 1)},
       u"{Enter}\\n",
       {u"Text\t{Enter}", u"Character\t\\n"}},
      {"mode 3: a kind it does not offer shows its name, no kind and no panel",
       3,
       u"a}{Enter}",
       {ExpectRows(kKind, 3), Choose(kItemList, 1), ExpectSelected(kKind, -1),
        ExpectShown({kText, kCharacter, kKey, kFunction, kClassic, kValue, kLabel}, false), Choose(kItemList, 2),
        ExpectSelected(kKind, 2), ExpectShown({kKey}, true)},
       u"a}{Enter}",
       {u"Text\ta", u"invalid token\t}", u"Emulation key\t{Enter}"}},
      {"a new Character item is a line feed; the hex row 0x41 writes \\x41 and shows Hex value",
       7,
       u"",
       {Click(kInsertBefore), Choose(kKind, 1), ExpectText(kMacroText, u"\\n"), ExpectSelected(kCharacter, 0),
        ExpectSelected(kHex, 10), Choose(kHex, 0x41), ExpectSelected(kCharacter, 8)},
       u"\\x41",
       {u"Character\t\\x41"}},
      {"the character box's rows and the Hex value row take the hex box's code",
       7,
       u"\\t",
       {Choose(kCharacter, 6), ExpectText(kMacroText, u"\\{"), ExpectSelected(kHex, 123), Choose(kHex, 0x1B),
        Choose(kCharacter, 8)},
       u"\\x1B",
       {u"Character\t\\x1B"}},
      {"Pause 5 as a classic function",
       7,
       u"",
       {Click(kInsertBefore), Choose(kKind, 4), Choose(kClassic, 0), ExpectText(kClassicParameterPrompt, u"Period (tenths of a second)"),
        ExpectShown({kClassicParameter}, true), ExpectShown({kDelimiter}, false), Type(kClassicParameter, u"5")},
       u"\\p005",
       {u"Function (classic)\t\\p005"}},
      {"the environment variable PATH with the default delimiter",
       7,
       u"",
       {Click(kInsertBefore), Choose(kKind, 4), Choose(kClassic, 1), ExpectText(kDelimiter, u"'"),
        Type(kClassicParameter, u"PATH")},
       u"\\e'PATH'",
       {u"Function (classic)\t\\e'PATH'"}},
      {"a delimiter outside the printable range becomes the apostrophe",
       7,
       u"\\e|PATH|",
       {ExpectText(kDelimiter, u"|"), Type(kDelimiter, u"#"), ExpectText(kMacroText, u"\\e#PATH#"),
        Type(kDelimiter, u" ")},
       u"\\e'PATH'",
       {u"Function (classic)\t\\e'PATH'"}},
      {"a function with two text parameters",
       7,
       u"",
       {Click(kInsertBefore), Choose(kKind, 3), Choose(kFunction, FunctionRow(u"SetProp")),
        ExpectText(kParameterPrompts[0], u"Property name"), ExpectText(kParameterPrompts[1], u"Value"),
        ExpectShown({kParameterEdits[0], kParameterEdits[1]}, true), ExpectShown({kParameterEdits[2]}, false),
        Type(kParameterEdits[0], u"a"), Type(kParameterEdits[1], u"b")},
       u"{.SetProp(\"a\",\"b\")}",
       {u"Function\t{.SetProp(\"a\",\"b\")}"}},
      {"a function without parameters",
       7,
       u"",
       {Click(kInsertBefore), Choose(kKind, 3), Choose(kFunction, FunctionRow(u"Copy")),
        ExpectShown({kParameterEdits[0], kParameterPrompts[0]}, false)},
       u"{.Copy()}",
       {u"Function\t{.Copy()}"}},
      {"a parsed function's number parameter",
       7,
       u"{.pause(10)}",
       {ExpectSelected(kFunction, FunctionRow(u"Pause")), ExpectText(kParameterEdits[0], u"10"), Type(kParameterEdits[0], u"25")},
       u"{.Pause(25)}",
       {u"Function\t{.Pause(25)}"}},
      {"a closing quote typed in the value box is not kept",
       7,
       u"",
       {Click(kInsertBefore), Choose(kKind, 5), ExpectText(kMacroText, u"{%if(r=0)}"), Choose(kOperator, 1),
        Type(kValue, u"\"abc\""), ExpectText(kMacroText, u"{%if(r<>\"abc\")}"), Type(kValue, u"x"), Type(kValue, u"-7")},
       u"{%if(r<>-7)}",
       {u"If statement\t{%if(r<>-7)}"}},
      {"a text value of a condition is written, and the language refuses it",
       7,
       u"{%while(r>2)}",
       {Type(kValue, u"\"a")},
       u"{%while(r>\"a\")}",
       {u"While statement\t{%while(r>\"a\")}"},
       false},
      {"the last row down and the first row up do nothing; a middle row goes up",
       7,
       u"{Enter}x\\t",
       {Choose(kItemList, 2), ExpectEnabled({kMoveDown}, false), Click(kMoveDown), ExpectSelected(kItemList, 2),
        ExpectText(kMacroText, u"{Enter}x\\t"), Choose(kItemList, 0), ExpectEnabled({kMoveUp}, false), Click(kMoveUp),
        ExpectSelected(kItemList, 0), Choose(kItemList, 2), Click(kMoveUp), ExpectSelected(kItemList, 1)},
       u"{Enter}\\tx",
       {u"Emulation key\t{Enter}", u"Character\t\\t", u"Text\tx"}},
      {"deleting the last row selects the new last row, deleting the only row leaves none",
       7,
       u"{Enter}x\\t",
       {Choose(kItemList, 2), Click(kDelete), ExpectSelected(kItemList, 1), Click(kDelete), Click(kDelete),
        ExpectSelected(kItemList, -1), ExpectEnabled({kDelete, kKind, kMoveUp, kMoveDown}, false), Click(kDelete),
        Click(kInsertAfter), Type(kText, u"y")},
       u"y",
       {u"Text\ty"}},
      {"a key name in another letter case raises the warning; one chosen from the list clears it",
       7,
       u"{Enter}",
       {ExpectText(kKeyWarning, u""), Type(kKey, u"enter"),
        ExpectText(kKeyWarning, u"warning: key 'enter' is not defined in this emulation"), ExpectText(kMacroText, u"{enter}"),
        Choose(kKey, 1), ExpectText(kKeyWarning, u"")},
       u"{PF1}",
       {u"Emulation key\t{PF1}"}},
      {"a label name goes with a Label turned into a Goto",
       7,
       u"{:top}x",
       {ExpectText(kLabel, u"top"), Choose(kKind, 9), ExpectText(kMacroText, u"{%goto :top}x"), Click(kInsertBefore),
        Choose(kKind, 12), Type(kLabel, u"top")},
       u"{:top}{%goto :top}x",
       {u"Label\t{:top}", u"Goto statement\t{%goto :top}", u"Text\tx"}},
      {"a new item after the selection, and the statements without parameters",
       7,
       u"x",
       {Click(kInsertAfter), ExpectSelected(kItemList, 1), Choose(kKind, 6), Click(kInsertAfter), Choose(kKind, 11)},
       u"x{%endif}{%exit}",
       {u"Text\tx", u"EndIf statement\t{%endif}", u"Exit statement\t{%exit}"}},
      {"text typed into the macro field is read again; after a parse error OK keeps what was typed",
       7,
       u"",
       {Type(kMacroText, u"ab{Enter}"), Choose(kItemList, 1), ExpectShown({kKey}, true), Type(kMacroText, u"{.Nope()}x"),
        ExpectSelected(kItemList, -1)},
       u"{.Nope()}x",
       {u"Function\t{.Nope()}"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because the dialog writes its result into the string it is given and the table is
    // const.
    std::u16string text = c.text;
    std::vector<std::u16string> rows;
    std::u16string shown;
    // Capturing by reference works because RunMacroAssistDialog returns only after the dialog has
    // ended, while these locals are still alive.
    OnStart([&](HWND dialog) {
      for (const Step& step : c.steps) step(dialog);
      // The rows and the field are read before OK is sent, since the controls are gone once the
      // dialog has closed.
      rows = ListRows(dialog);
      shown = TextOf(dialog, kMacroText);
      Notify(dialog, IDOK, BN_CLICKED);
    });
    EXPECT_EQ(RunMacroAssistDialog(Owner(), text, keys, nullptr, c.mode), IDOK);
    EXPECT_EQ(Utf16ToUtf8(text), Utf16ToUtf8(c.written));
    EXPECT_EQ(Utf16ToUtf8(shown), Utf16ToUtf8(c.written));
    EXPECT_EQ(Show(rows), Show(c.rows));
    // Skipped where the parser refuses the text, as with {%while(r>"a")}: the dialog writes that
    // condition, but reading it again cannot give the same row.
    if (c.readsBack) {
      EXPECT_EQ(Show(RowsOf(text, c.mode)), Show(rows)) << "read again";
    }
  }
}

TEST_F(MacroAssistTest, TheStartCutsTheDialogToTheListAndMovesEachPanelOntoTheMarker) {
  std::u16string text = u"x";
  RECT owner{};
  GetWindowRect(Owner(), &owner);
  OnStart([&](HWND dialog) {
    RECT field{};
    RECT whole{};
    GetWindowRect(GetDlgItem(dialog, kMacroText), &field);
    GetWindowRect(dialog, &whole);
    // GetWindowRect gives screen coordinates, so widths are compared as differences. The dialog
    // must end 27 pixels wider than the macro field, however wide the field is.
    EXPECT_EQ(whole.right - whole.left, field.right - field.left + 27);
    // Centred on the owner as the whole template was.
    EXPECT_NEAR((whole.left + whole.right) / 2, (owner.left + owner.right) / 2, 2);
    // The marker is hidden, yet a hidden window keeps its rectangle, so it can still tell where
    // the panels belong.
    const HWND marker = GetDlgItem(dialog, kMarker);
    EXPECT_FALSE(Shown(dialog, kMarker));
    RECT target{};
    GetWindowRect(marker, &target);
    // A panel is checked at both ends: its prompt must sit exactly on the marker's top left
    // corner, and its last control must not reach past the right edge of the macro field, inside
    // the part of the dialog that is kept.
    for (const MacroPanel& panel : MacroPanels()) {
      RECT prompt{};
      GetWindowRect(GetDlgItem(dialog, panel.prompt), &prompt);
      EXPECT_EQ(prompt.left, target.left) << panel.prompt;
      EXPECT_EQ(prompt.top, target.top) << panel.prompt;
      RECT last{};
      GetWindowRect(GetDlgItem(dialog, panel.last), &last);
      EXPECT_LE(last.right, field.right) << "in sight: " << panel.last;
    }
    // Only the Text panel of the first row shows.
    EXPECT_TRUE(Shown(dialog, kText));
    EXPECT_FALSE(Shown(dialog, kFunction));
    EXPECT_EQ(ql::testing::WindowText(dialog), u"Macro Assistant");
    // Ends the dialog directly, without a button's notification; the value given here is what the
    // run returns.
    EndDialog(dialog, IDCANCEL);
  });
  EXPECT_EQ(RunMacroAssistDialog(Owner(), text, {}, nullptr, 7), IDCANCEL);
}

TEST_F(MacroAssistTest, CancelLeavesTheCallersText) {
  std::u16string text = u"{Enter}";
  OnStart([](HWND dialog) {
    // Type only builds the step; the second pair of parentheses runs it on this dialog at once.
    Type(kMacroText, u"changed")(dialog);
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
  EXPECT_EQ(RunMacroAssistDialog(Owner(), text, {}, nullptr, 7), IDCANCEL);
  // The edit was made in the dialog before Cancel, so an unchanged string shows that typing alone
  // does not write through to the caller.
  EXPECT_EQ(text, u"{Enter}");
}

// A window of this process that records the help requests it gets.
class HelpHost {
 public:
  HelpHost() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &HelpHost::Procedure;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    // Neither size nor WS_VISIBLE is given: the window exists only to receive messages and does
    // not appear on the screen.
    window_ = CreateWindowExW(0, kClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  }
  // The window goes before its class, because a class cannot be unregistered while a window of it
  // still exists.
  ~HelpHost() {
    DestroyWindow(window_);
    UnregisterClassW(kClass, nullptr);
  }
  HWND Window() const { return window_; }
  // Static because the window procedure has no object to reach. The list therefore outlives each
  // host, and a test has to clear it before counting.
  static std::vector<std::pair<uint32_t, std::u16string>>& Heard() {
    static std::vector<std::pair<uint32_t, std::u16string>> heard;
    return heard;
  }

 private:
  static constexpr char16_t kClass[] = u"QlTestHelpHost";
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Everything else, including the messages sent while CreateWindowExW is still running, must go
    // to the default procedure, or the window could not be created.
    if (message != LinkMessageId || lParam == 0) return DefWindowProcW(window, message, wParam, lParam);
    const auto& request = *reinterpret_cast<const LinkRequest*>(lParam);
    // The request's lParam is taken as a NUL-terminated text and copied into the list, because the
    // sender's memory need not last beyond the message.
    Heard().emplace_back(request.id, static_cast<const char16_t*>(request.lParam));
    return 0;
  }
  HWND window_;
};

TEST_F(MacroAssistTest, HelpAsksTheLinkWindowForItsTopicAndWithoutOneDoesNothing) {
  const HelpHost host;
  HelpHost::Heard().clear();
  // The same run twice, first with a window to ask and then with none. Help leaves the dialog
  // open, so OK has to follow it to end each run.
  for (const HWND link : {host.Window(), HWND{nullptr}}) {
    std::u16string text;
    OnStart([](HWND dialog) {
      Notify(dialog, IDHELP, BN_CLICKED);
      Notify(dialog, IDOK, BN_CLICKED);
    });
    EXPECT_EQ(RunMacroAssistDialog(Owner(), text, {}, link, 7), IDOK);
  }
  // One entry for two runs: the first one's request, and nothing from the run without a link
  // window. ASSERT stops here because the lines below read entry 0.
  ASSERT_EQ(HelpHost::Heard().size(), 1u);
  EXPECT_EQ(HelpHost::Heard()[0].first, static_cast<uint32_t>(LR_SHOW_HELP));
  EXPECT_EQ(HelpHost::Heard()[0].second, u"macro.index");
}

// The export's rule: the text and its NUL must fit the caller's buffer;
// one character short answers 160 and leaves the buffer, Cancel 1.
TEST_F(MacroAssistTest, TheExportCopiesWhatFitsAndLeavesTheBufferOtherwise) {
  const struct {
    uint64_t size;
    bool confirm;
    int32_t result;
    std::u16string left;
  } cases[] = {{4, true, 0, u"abc"}, {3, true, 160, u"x"}, {10, false, 1, u"x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The memory is 16 characters in each case, more than any size passed, so the size argument
    // alone decides what fits. With "abc" and its NUL, 4 is enough and 3 is not.
    std::u16string buffer(16, u'\0');
    buffer[0] = u'x';
    OnStart([&](HWND dialog) {
      EXPECT_EQ(TextOf(dialog, kMacroText), u"x");
      Type(kMacroText, u"abc")(dialog);
      Notify(dialog, c.confirm ? IDOK : IDCANCEL, BN_CLICKED);
    });
    // The key names literal ends in two NULs, the written one and the one that ends every literal,
    // so the single name Enter is followed by an empty one.
    EXPECT_EQ(RunMacroAssist(Owner(), buffer.data(), c.size, u"Enter\0", nullptr, 7), c.result);
    // Read through c_str to stop at the first NUL; the whole buffer is 16 characters long and
    // would not equal the short expected text.
    EXPECT_EQ(std::u16string(buffer.c_str()), c.left);
  }
}

}  // namespace
}  // namespace ql::cfg::test
