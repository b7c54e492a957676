// The mouse editor (dialog 142) through the run's entry point on a
// description of module type "MouseMap", in-process on the test's X
// server and driven from its start by its controls' messages: the event
// the buttons make, the bindings each choice writes (and the result
// document OK hands back), the parameter field and the assistant's
// button, the name tables of the first run, and Restore defaults answered
// in its message box.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "cfgrunner/entrypoints.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/module.h"
#include "cfgrunner/mouseconfig.h"
#include "cfgrunner/runnerdialogs.h"
#include "framework/configxml.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using namespace mouseconfig;

void Notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// The user's click on a button, a radio button (its group cleared) or a
// check box.
void Press(HWND dialog, int id, bool checked = true) {
  const struct {
    std::vector<int> group;
  } groups[] = {{{kLeft, kMiddle, kRight}}, {{kClick, kDoubleClick}}};
  for (const auto& group : groups)
    if (std::find(group.group.begin(), group.group.end(), id) != group.group.end())
      for (const int other : group.group) CheckDlgButton(dialog, other, BST_UNCHECKED);
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
  Notify(dialog, id, BN_CLICKED);
}
void ChooseAction(HWND dialog, int row) {
  SendDlgItemMessageW(dialog, kAction, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, kAction, CBN_SELCHANGE);
}
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}
LRESULT ActionRow(HWND dialog) { return SendDlgItemMessageW(dialog, kAction, CB_GETCURSEL, 0, 0); }
bool Shown(HWND dialog, int id) { return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

// A description as the kernel writes kind 104: the mouse map's bindings
// ("event=action"), one emulation key, the INI file and the language.
std::u16string Description(const std::vector<std::pair<std::string, std::string>>& bindings,
                           const std::string& rootAttributes = "") {
  std::string maps;
  for (const auto& [event, action] : bindings) maps += "<Map Event=\"" + event + "\" Action=\"" + action + "\"/>";
  return Utf8ToUtf16("<Config ModuleType=\"MouseMap\" " + rootAttributes +
                     "><DTD><Element Name=\"MouseMap\" Type=\"mousemap\"/><Element Name=\"EmulationKeys\" "
                     "Type=\"keylist\"/></DTD><Data><Item Element=\"MouseMap\">" +
                     maps + "</Item><Item Element=\"EmulationKeys\"><Key Name=\"Enter\" Id=\"1\" Shift=\"0\"/></Item></Data></Config>");
}

// The bindings of a result document, "event=action" in order.
std::vector<std::string> Bindings(const std::u16string& result) {
  pugi::xml_document document;
  std::vector<std::string> bindings;
  if (!XmlParseText(document, result)) return {"not XML: " + Utf16ToUtf8(result)};
  for (const pugi::xml_node item : document.document_element().child("Data").children("Item")) {
    if (std::string(item.attribute("Element").value()) != "MouseMap") continue;
    for (const pugi::xml_node map : item.children("Map"))
      bindings.push_back(std::string(map.attribute("Event").value()) + "=" + map.attribute("Action").value());
  }
  return bindings;
}

class MouseConfigTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
  }
  void TearDown() override {
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  struct Run {
    int32_t result = 0;
    std::u16string output;
  };
  // A run on the description; `act` at the editor's start ends it. Each
  // dialog that starts later (the assistant) goes to `then`.
  Run Edit(const std::u16string& description, std::function<void(HWND)> act,
           std::function<void(HWND)> then = nullptr, uint64_t size = 100000) {
    int started = 0;
    gui::ObserveDialogs([&](HWND dialog) {
      if (started++ == 0) {
        act(dialog);
      } else if (then) {
        then(dialog);
      }
    });
    std::u16string buffer(size, u'#');
    int32_t status = -1;
    Run run;
    run.result = RunConfig2W(description.c_str(), Owner(), buffer.data(), size, &status);
    EXPECT_EQ(status, 0);
    run.output = buffer.substr(0, buffer.find(u'\0'));
    gui::ObserveDialogs(nullptr);
    return run;
  }
  std::string IniFile(bool assist) const {
    return Home().WriteFile(assist ? "on.ini" : "off.ini", assist ? "[qln4cfg]\nMacroAssist=1\n" : "[qln4cfg]\nMacroAssist=0\n");
  }
};

TEST_F(MouseConfigTest, ItOpensOnThePlainLeftClickAndShiftShowsTheShiftAction) {
  const Run run = Edit(Description({{"1:0:1:0:", "2:"}}), [](HWND dialog) {
    EXPECT_EQ(ql::testing::WindowText(dialog), u"Configure Mouse");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kLeft), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kClick), BST_CHECKED);
    for (const int id : {kMiddle, kRight, kDoubleClick, kShift, kCtrl, kAlt})
      EXPECT_EQ(IsDlgButtonChecked(dialog, id), BST_UNCHECKED) << id;
    EXPECT_EQ(TextOf(dialog, kSelection), u" Left button click");
    EXPECT_EQ(SendDlgItemMessageW(dialog, kAction, CB_GETCOUNT, 0, 0), 15);
    EXPECT_EQ(ActionRow(dialog), 0) << "(not assigned)";
    EXPECT_FALSE(Shown(dialog, kParameter));
    Press(dialog, kShift);
    EXPECT_EQ(TextOf(dialog, kSelection), u"shift Left button click");
    EXPECT_EQ(ActionRow(dialog), 2);
    Press(dialog, kCtrl);
    Press(dialog, kDoubleClick);
    EXPECT_EQ(TextOf(dialog, kSelection), u"ctrl+shift Left button double click");
    Press(dialog, kRight);
    Press(dialog, kAlt);
    EXPECT_EQ(TextOf(dialog, kSelection), u"ctrl+shift+alt Right button double click");
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.output, std::u16string(100000, u'#')) << "nothing written";
}

// "(not assigned)" removes a binding, an action for a key without one is
// appended; neither type 0 nor what was removed reaches the result.
TEST_F(MouseConfigTest, EachChoiceIsWrittenAtOnceAndTheResultHoldsTheBindingsInOrder) {
  const Run run = Edit(Description({{"1:0:0:0:", "9:"}, {"7:0:0:0:", "6:"}, {"2:0:0:0:", "4:"}}), [](HWND dialog) {
    Press(dialog, kRight);
    EXPECT_EQ(ActionRow(dialog), 6);
    ChooseAction(dialog, 0);
    Press(dialog, kShift);
    ChooseAction(dialog, 11);
    EXPECT_TRUE(Shown(dialog, kParameter));
    EXPECT_EQ(TextOf(dialog, kParameterLabel), u"Text/macro:");
    SetDlgItemTextW(dialog, kParameter, u"{Enter}");
    Press(dialog, kMiddle);
    ChooseAction(dialog, 0);
    Press(dialog, kShift, false);
    Press(dialog, kRight);
    EXPECT_EQ(ActionRow(dialog), 0) << "its binding is gone";
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(Bindings(run.output), (std::vector<std::string>{"1:0:0:0:=9:", "2:0:0:0:=4:", "7:0:1:0:=11:{Enter}"}));
}

TEST_F(MouseConfigTest, SendTextTurnedIntoRunAScriptKeepsTheTextAsTheScriptName) {
  const Run run = Edit(Description({{"7:0:0:0:", "11:hello.bas"}}), [](HWND dialog) {
    Press(dialog, kRight);
    EXPECT_EQ(TextOf(dialog, kParameter), u"hello.bas");
    ChooseAction(dialog, 12);
    EXPECT_EQ(TextOf(dialog, kParameterLabel), u"Script file name:");
    EXPECT_EQ(TextOf(dialog, kParameter), u"hello.bas");
    Press(dialog, kLeft);
    ChooseAction(dialog, 4);
    EXPECT_FALSE(Shown(dialog, kParameter));
    EXPECT_FALSE(Shown(dialog, kParameterLabel));
    Press(dialog, kRight);
    EXPECT_EQ(TextOf(dialog, kParameterLabel), u"Script file name:");
    EXPECT_EQ(TextOf(dialog, kParameter), u"hello.bas");
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(Bindings(run.output), (std::vector<std::string>{"7:0:0:0:=12:hello.bas", "1:0:0:0:=4:"}));
}

// "..." shows for the three text actions with the switch on, never for
// a script; it runs the assistant on the field's text in mode 7, whose
// OK sets the field and the binding.
TEST_F(MouseConfigTest, TheAssistantsButtonShowsForTextActionsWithTheSwitchOnAndEditsTheText) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    int kindsOffered = 0;
    std::u16string given;
    const Run run = Edit(
        Description({{"7:0:0:0:", "11:hi"}}, "IniFile=\"" + IniFile(on) + "\""),
        [&](HWND dialog) {
          const std::pair<int, bool> rows[] = {{11, true}, {12, false}, {13, true}, {14, true}, {4, false}, {11, true}};
          for (const auto& [row, assisted] : rows) {
            ChooseAction(dialog, row);
            EXPECT_EQ(Shown(dialog, kAssist), on && assisted) << row;
          }
          ChooseAction(dialog, 0);
          Press(dialog, kRight);
          EXPECT_EQ(Shown(dialog, kAssist), on);
          SetDlgItemTextW(dialog, kParameter, u"hi");
          if (on) Notify(dialog, kAssist, BN_CLICKED);
          Notify(dialog, IDOK, BN_CLICKED);
        },
        [&](HWND assistant) {
          given = TextOf(assistant, macroassist::kMacroText);
          kindsOffered = static_cast<int>(SendDlgItemMessageW(assistant, macroassist::kKind, CB_GETCOUNT, 0, 0));
          SetDlgItemTextW(assistant, macroassist::kMacroText, u"x{Enter}");
          Notify(assistant, IDOK, BN_CLICKED);
        });
    EXPECT_EQ(run.result, 0);
    if (on) {
      EXPECT_EQ(given, u"hi");
      EXPECT_EQ(kindsOffered, 13) << "mode 7";
      EXPECT_EQ(Bindings(run.output), (std::vector<std::string>{"7:0:0:0:=11:x{Enter}"}));
    } else {
      EXPECT_EQ(Bindings(run.output), (std::vector<std::string>{"7:0:0:0:=11:hi"}));
    }
  }
}

// The names come from the language of the first run and stay; the
// dialog's own texts follow each run's language.
TEST_F(MouseConfigTest, TheNameTablesKeepTheTextsOfTheFirstRun) {
  Home().WriteFile("lang/de/qln4cfg.lang", "mousecfg_cpp_58=Linke Taste\nmousecfg_cpp_35=(frei)\nIDD_MOUSECFG=Maus\n");
  const std::string german = "LangId=\"de\" LangDir=\"" + Home().Path("lang") + "\"";
  const std::string english = "LangId=\"en\" LangDir=\"" + Home().Path("lang") + "\"";
  std::vector<std::u16string> seen;
  for (const std::string& language : {english, german}) {
    Edit(Description({}, language), [&](HWND dialog) {
      seen.push_back(ql::testing::WindowText(dialog) + u"|" + TextOf(dialog, kSelection) + u"|" + TextOf(dialog, kAction));
      Notify(dialog, IDCANCEL, BN_CLICKED);
    });
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"Configure Mouse| Left button click|(not assigned)",
                                                u"Maus| Left button click|(not assigned)"}));
}

// Restore defaults asks first; OK puts the five default bindings in place
// at once, and a Cancel of the dialog after it still changes nothing.
TEST_F(MouseConfigTest, RestoreDefaultsAsksAndCancelAfterItReturnsTwo) {
  std::vector<LRESULT> rows;
  const Run run = Edit(Description({{"1:0:0:0:", "3:"}}), [&](HWND dialog) {
    wxTEST_DIALOG(Notify(dialog, kDefaults, BN_CLICKED), wxExpectModal<wxMessageDialog>(wxCANCEL));
    rows.push_back(ActionRow(dialog));
    wxTEST_DIALOG(Notify(dialog, kDefaults, BN_CLICKED), wxExpectModal<wxMessageDialog>(wxOK));
    rows.push_back(ActionRow(dialog));
    Press(dialog, kShift);
    rows.push_back(ActionRow(dialog));
    Press(dialog, kShift, false);
    Press(dialog, kRight);
    rows.push_back(ActionRow(dialog));
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
  EXPECT_EQ(rows, (std::vector<LRESULT>{3, 9, 10, 6}));
  EXPECT_EQ(run.result, 2);
}

TEST_F(MouseConfigTest, ARestoredMapIsTheResultAndABufferTooSmallAnswers160) {
  for (const uint64_t size : {uint64_t{100000}, uint64_t{40}}) {
    const Run run = Edit(
        Description({{"1:0:0:0:", "3:"}}),
        [](HWND dialog) {
          wxTEST_DIALOG(Notify(dialog, kDefaults, BN_CLICKED), wxExpectModal<wxMessageDialog>(wxOK));
          Notify(dialog, IDOK, BN_CLICKED);
        },
        nullptr, size);
    if (size == 40) {
      EXPECT_EQ(run.result, 160);
      EXPECT_EQ(run.output, std::u16string(40, u'#'));
    } else {
      EXPECT_EQ(run.result, 0);
      EXPECT_EQ(Bindings(run.output), (std::vector<std::string>{"1:0:0:0:=9:", "1:0:1:0:=10:", "7:0:0:0:=6:",
                                                                "2:0:0:0:=4:", "2:0:1:0:=5:"}));
    }
  }
}

}  // namespace
}  // namespace ql::cfg::test
