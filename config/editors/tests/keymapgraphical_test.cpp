// The graphical keyboard editor (dialog 134) in-process on pictures the
// tests write with KdfWriter (a PC keyboard with Shift, A, B and C, an
// emulation keyboard with PF1), driven from its start by the pictures'
// click notifications and its controls' messages: the status line for
// each choice, Map and Remove with their questions, the lists, dialog
// 135's layouts, and list mode without a picture.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <fstream>

#include "cfgeditors/editordialogs.h"
#include "cfgeditors/kdffile.h"
#include "cfgeditors/keyboardctl.h"
#include "cfgeditors/keymapdlg.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "keymaptesting.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/ownerframe.h"

namespace ql::cfg::test {
namespace {

using namespace gkeymapdlg;
using ql::testing::DialogSteps;
using ql::testing::ModalAnswers;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;
using Strings = std::vector<std::pair<int32_t, std::string>>;

// This is the Windows virtual-key code of Shift, and 0x41 to 0x43 below are likewise the codes of
// A, B and C.
constexpr int32_t kShiftKey = 0x10;
constexpr int32_t kPf1 = 5;
constexpr int32_t kPf2 = 6;

// One layout per name, its keys in a row, 40 units apart.
void AddLayout(KbKeyboard& keyboard, const std::string& name, const std::vector<std::pair<int32_t, std::string>>& keys) {
  // The reference is taken after the push, so the lines below fill in the stored layout and not
  // the value CreateLayout returned.
  keyboard.layouts.push_back(keyboard.CreateLayout(name));
  KbLayout& layout = keyboard.layouts.back();
  layout.labelSize = 12;
  int32_t x = 0;
  for (const auto& [code, label] : keys) {
    // The key is fetched anew on each pass, because another push may move the ones already stored.
    layout.keys.push_back(layout.CreateKey(code));
    KbKey& key = layout.keys.back();
    // A 36 unit key on a 40 unit step leaves a gap of 4, so in the US layout A covers 40 to 76 and
    // B starts at 80.
    key.x = x;
    key.width = key.height = 36;
    x += 40;
    // Shift is the only key here with a modifier bit. The picture has no Ctrl key, so where a test
    // sees the Ctrl state it comes from a mapping that was shown.
    if (code == kShiftKey) key.modifierBits = kKbShiftBit;
    // Each entry gets the same label and code and is enabled, so 0x41 means A in all of them.
    for (KbKeyShift& entry : key.normal) {
      entry.label = label;
      entry.disabled = false;
      entry.code = code;
    }
  }
}

void WriteKeyboard(const std::string& path, const std::string& entry, const KbKeyboard& keyboard) {
  KdfWriter writer;
  writer.Add(entry, keyboard);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a dialog reads it. Binary mode keeps Windows from expanding newline bytes inside the
  // data.
  std::ofstream(path, std::ios::binary) << writer.Bytes();
}

// Every test gets freshly written pictures in its home directory and one queue of dialog steps. A
// test describes its mappings, queues what to do in each dialog, and then compares the document
// that comes back.
class KeyMapGraphicalTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
    // Windows cannot create a dialog with a control whose class is unregistered. DefWindowProcW is
    // enough as the procedure, since the tests send the picture's click messages themselves.
    RegisterWindowClass(ModuleInstance(), kKeyboardPictureClass, &DefWindowProcW);
    KbKeyboard pc("pc");
    AddLayout(pc, "US", {{kShiftKey, "Shift"}, {0x41, "A"}, {0x42, "B"}, {0x43, "C"}});
    // UK has fewer keys than US, and both keyboards get two layouts so that dialog 135 has
    // something to switch between.
    AddLayout(pc, "UK", {{kShiftKey, "Shift"}, {0x41, "A"}});
    // The file name without its extension is what the "Keyboard" value in Lists() holds. The entry
    // inside is called "pc", so the two names differ here, while for the emulation keyboard they
    // are the same.
    WriteKeyboard(Home().Path("testpc.kdf"), "pc", pc);
    KbKeyboard emulation("testem");
    AddLayout(emulation, "VT", {{kPf1, "PF1"}});
    AddLayout(emulation, "VT other", {{kPf1, "PF1"}});
    WriteKeyboard(Home().Path("testem.kdf"), "testem", emulation);
  }
  void TearDown() override {
    // Teardown undoes SetUp with the base class last. A window class cannot be unregistered while
    // one of its windows exists, so the dialogs have to be gone by now.
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    UnregisterClassW(kKeyboardPictureClass, ModuleInstance());
    OwnerFrameTest::TearDown();
  }

  // A, B, C and Shift; PF1 5 and PF2 6 (not on the pictures).
  KeyMapDescription Lists() const {
    KeyMapDescription description;
    // The third number is the set of modifiers a key allows: 0x100 Shift, 0x200 Ctrl and 0x400
    // Alt, together 0x700. The same bits are added to a key's code in a mapping, so Shift with A
    // is 0x141.
    description.physical = {{u"Shift", kShiftKey, 0x700}, {u"A", 0x41, 0x700}, {u"B", 0x42, 0x700}, {u"C", 0x43, 0x700}};
    description.emulation = {{u"PF1", kPf1, 0}, {u"PF2", kPf2, 0}};
    description.values = {{"KdfPath", Home().Path("")}, {"EmName", "testem"}, {"Keyboard", "testpc"}};
    return description;
  }

  // A run whose dialog 134 is driven by `act` (then OK); the dialogs it
  // opens go to `nested`.
  KeyMapRun Edit(const KeyMapDescription& description, std::function<void(KeymapDlg&, HWND)> act,
                 std::vector<std::function<void(HWND)>> nested = {}) {
    steps.Then([act](HWND dialog) {
      // The window's user data holds a TBaseDialog pointer, so it is cast back to exactly that
      // type first. The dynamic_cast then yields null if some other dialog opened in place of the
      // editor.
      auto* editor = dynamic_cast<KeymapDlg*>(reinterpret_cast<TBaseDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)));
      ASSERT_NE(editor, nullptr);
      act(*editor, dialog);
      // OK is pressed after the test's own actions, so these must leave the dialog open. An ASSERT
      // failing inside `act` ends only `act`, and the dialog is still closed here.
      Click(dialog, IDOK);
    });
    // Steps are taken in the order in which dialogs open, so the nested ones go after the editor's
    // own step.
    for (auto& step : nested) steps.Then(step);
    return RunKeyMap(description.Text(), Owner(), steps);
  }
  DialogSteps steps;
};

// The picture's key of the code, told to the dialog as its click.
void ClickKey(HWND dialog, KeyboardCtl& picture, int32_t code, bool right = false) {
  int32_t shift = 0;
  // A picture without a layout gives null here, which the assertion reports together with the
  // code. It returns from this helper only, so the test carries on without the click.
  GKbKey* key = picture.Layout() ? picture.Layout()->FindKeyByCode(code, shift) : nullptr;
  ASSERT_NE(key, nullptr) << code;
  // The control id tells the dialog which of its two pictures was clicked, and the key travels as
  // a pointer. SendMessageW returns after the dialog has handled it, so a test can check the
  // status line at once.
  SendMessageW(dialog, right ? KBN_KEYRIGHTCLICK : KBN_KEYCLICK, static_cast<WPARAM>(picture.Id()),
               reinterpret_cast<LPARAM>(key));
}
// The picture must show a layout that has this key, because callers use the result without
// checking it.
GKbKey* KeyOf(KeyboardCtl& picture, int32_t code) {
  int32_t shift = 0;
  return picture.Layout()->FindKeyByCode(code, shift);
}
std::u16string Status(HWND dialog) { return TextOf(dialog, kStatus); }

// The key has a global string and an emulation key at once, and the global string is the one
// displayed. Choosing the other target only offers a mapping. Map then asks first, and the No
// leaves both entries in the result.
TEST_F(KeyMapGraphicalTest, AGlobalStringShowsFirstAndMappingAnEmulationKeyAsksBeforeRemovingIt) {
  KeyMapDescription description = Lists();
  description.globals = {{0x41, u"g"}};
  description.keyMap = {{0x41, kPf1}};
  ModalAnswers answers;
  answers.Answer(wxID_NO);
  const KeyMapRun run = Edit(description, [&](KeymapDlg& editor, HWND dialog) {
    EXPECT_EQ(Status(dialog), u"Select a key to show its mapping");
    EXPECT_FALSE(IsEnabled(dialog, kMap));
    // The target choices stay disabled until a key is chosen, as there is nothing yet for them to
    // apply to.
    EXPECT_FALSE(IsEnabled(dialog, kEmulationKeyChoice));
    ClickKey(dialog, editor.PcPicture(), 0x41);
    EXPECT_TRUE(IsChecked(dialog, kGlobalChoice));
    EXPECT_TRUE(IsShown(dialog, kGlobalString));
    EXPECT_FALSE(IsShown(dialog, kEmPicture));
    EXPECT_EQ(TextOf(dialog, kGlobalString), u"g");
    EXPECT_EQ(Status(dialog), u"PC 'A' is mapped to global string 'g'");
    EXPECT_TRUE(IsEnabled(dialog, kRemove));
    // The status offers Map although A already has PF1 in the key map, because the global string
    // is still the mapping in force.
    ChooseRadio(dialog, {kEmulationKeyChoice, kStringChoice, kGlobalChoice}, kEmulationKeyChoice);
    EXPECT_EQ(Status(dialog), u"Press 'Map' to map PC 'A' to Emulation 'PF1'");
    Click(dialog, kMap);
  });
  ASSERT_EQ(run.result, 0);
  ASSERT_EQ(answers.Boxes().size(), 1u);
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon");
  EXPECT_EQ(answers.Boxes()[0].message, "This will remove the Global string for this key\nOk to continue?");
  const KeyMapResult result = ReadKeyMapResult(run.output);
  EXPECT_EQ(result.globals, (Strings{{0x41, "g"}}));
  EXPECT_EQ(result.keyMap, (Pairs{{0x41, kPf1}}));
}

// The same mapping is looked up from both sides. From the PC side the code is built from key and
// state, 0x41 with 0x100 giving 0x141. From the emulation side 0x141 is split again into the
// pressed A and the picture's Shift state.
TEST_F(KeyMapGraphicalTest, ShiftAndAShowTheirMappingBothWaysAndAKeyChosenTwiceIsLetGo) {
  KeyMapDescription description = Lists();
  description.keyMap = {{0x141, kPf1}};
  const KeyMapRun run = Edit(description, [&](KeymapDlg& editor, HWND dialog) {
    KeyboardCtl& pc = editor.PcPicture();
    // A left click on Shift toggles the state; A is then Sh+A.
    ClickKey(dialog, pc, kShiftKey);
    EXPECT_EQ(pc.GetShiftState(), kKbShiftBit);
    // Toggling Shift changes the state but does not count as choosing a key.
    EXPECT_EQ(editor.CurrentMode(), KeymapDlg::kNothingChosen);
    ClickKey(dialog, pc, 0x41);
    EXPECT_EQ(editor.PcCode(), 0x141);
    EXPECT_EQ(Status(dialog), u"PC 'Sh+A' is mapped to Emulation 'PF1'");
    EXPECT_TRUE(IsEnabled(dialog, kRemove));
    // Map has nothing to do for a pair that is already mapped, so only Remove is enabled.
    EXPECT_FALSE(IsEnabled(dialog, kMap));
    EXPECT_TRUE(KeyOf(editor.EmPicture(), kPf1)->pressed);
    // A again lets it go.
    ClickKey(dialog, pc, 0x41);
    EXPECT_EQ(Status(dialog), u"Select a key to show its mapping");
    // Letting A go left the Shift state on. It is cleared so that the Shift seen after the click
    // on PF1 must come from the mapping.
    ClickKey(dialog, pc, kShiftKey);
    EXPECT_EQ(pc.GetShiftState(), 0);
    // PF1 first: its PC key pressed with the picture in Shift.
    ClickKey(dialog, editor.EmPicture(), kPf1);
    EXPECT_EQ(Status(dialog), u"Emulation 'PF1' is mapped to PC 'Sh+A'");
    EXPECT_EQ(pc.GetShiftState(), kKbShiftBit);
    EXPECT_TRUE(KeyOf(pc, 0x41)->pressed);
    EXPECT_TRUE(IsEnabled(dialog, kRemove));
    EXPECT_TRUE(IsChecked(dialog, kPcShift));
    // Remove lets the emulation key go unmapped.
    Click(dialog, kRemove);
    EXPECT_EQ(Status(dialog), u"Emulation 'PF1' is not mapped");
  });
  ASSERT_EQ(run.result, 0);
  EXPECT_TRUE(ReadKeyMapResult(run.output).keyMap.empty());
}

// The first entry for PF1 in list order is the one shown, which is 0x242 or Ctrl+B, not the lowest
// code. Map replaces just that entry and leaves PF1's other two keys and the entry of PF2 alone.
TEST_F(KeyMapGraphicalTest, AnEmulationKeyOfThreePcKeysShowsTheFirstAndMapMovesIt) {
  KeyMapDescription description = Lists();
  description.keyMap = {{0x242, kPf1}, {0x41, kPf1}, {0x43, kPf1}, {0x41 | 0x100, kPf2}};
  const KeyMapRun run = Edit(description, [&](KeymapDlg& editor, HWND dialog) {
    KeyboardCtl& pc = editor.PcPicture();
    ClickKey(dialog, editor.EmPicture(), kPf1);
    EXPECT_TRUE(KeyOf(pc, 0x42)->pressed);
    EXPECT_FALSE(KeyOf(pc, 0x41)->pressed);
    EXPECT_EQ(pc.GetShiftState(), kKbCtrlBit);
    EXPECT_EQ(Status(dialog), u"Emulation 'PF1' is mapped to PC 'Ctrl+B'");
    // C as the partner, with Ctrl still on: Map moves PF1 from Ctrl+B.
    ClickKey(dialog, pc, 0x43);
    // Showing Ctrl+B left the picture in the Ctrl state, so the click on C means 0x43 with 0x200,
    // which is 0x243. The plain C that PF1 already has is a different key.
    EXPECT_EQ(Status(dialog), u"Press 'Map' to map Emulation 'PF1' to PC 'Ctrl+C'");
    EXPECT_TRUE(IsEnabled(dialog, kMap));
    Click(dialog, kMap);
    // The new entry goes to the end of the list, so the first one for PF1 is now 0x41 and the
    // status names A, not the Ctrl+C just mapped.
    EXPECT_EQ(Status(dialog), u"Emulation 'PF1' is mapped to PC 'A'");
  });
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(ReadKeyMapResult(run.output).keyMap, (Pairs{{0x41, kPf1}, {0x43, kPf1}, {0x141, kPf2}, {0x243, kPf1}}));
}

// No answer is queued for the single box this test expects. The refused blank string leaves
// nothing behind, so the result holds only the later "hi".
TEST_F(KeyMapGraphicalTest, AListChoiceWithShiftCheckedAndAStringMappedThroughTheList) {
  KeyMapDescription description = Lists();
  ModalAnswers answers;
  const KeyMapRun run = Edit(description, [&](KeymapDlg& editor, HWND dialog) {
    SetCheck(dialog, kPcShowList, true);
    EXPECT_TRUE(IsShown(dialog, kPcList));
    EXPECT_FALSE(IsShown(dialog, kPcPicture));
    SetCheck(dialog, kPcShift, true);
    // The list keeps the order of the description, Shift, A, B, C, so row 2 is B. With the Shift
    // box checked its code becomes 0x142. Setting the row sends no notification, hence the
    // LBN_SELCHANGE after it.
    SendDlgItemMessageW(dialog, kPcList, LB_SETCURSEL, 2, 0);
    Notify(dialog, kPcList, LBN_SELCHANGE);
    EXPECT_EQ(editor.PcCode(), 0x142);
    EXPECT_EQ(Status(dialog), u"PC 'Sh+B' is not mapped");
    // A blank string is refused; "hi" is mapped.
    ChooseRadio(dialog, {kEmulationKeyChoice, kStringChoice, kGlobalChoice}, kStringChoice);
    EXPECT_TRUE(IsShown(dialog, kString));
    Click(dialog, kMap);
    TypeText(dialog, kString, u"hi");
    Notify(dialog, kString, EN_CHANGE);
    EXPECT_EQ(Status(dialog), u"Press 'Map' to map PC 'Sh+B' to string 'hi'");
    Click(dialog, kMap);
    EXPECT_EQ(Status(dialog), u"PC 'Sh+B' is mapped to string 'hi'");
  });
  ASSERT_EQ(run.result, 0);
  ASSERT_EQ(answers.Boxes().size(), 1u);
  EXPECT_EQ(answers.Boxes()[0].message, "The string must not be blank.");
  EXPECT_EQ(ReadKeyMapResult(run.output).strings, (Strings{{0x142, "hi"}}));
}

// The two buttons do different things on Shift: the right one chooses it as a key to map and
// leaves the state at 0, the left one toggles the state.
TEST_F(KeyMapGraphicalTest, RightClickingShiftChoosesItAndANamedKeyOffThePictureIsNotShown) {
  KeyMapDescription description = Lists();
  description.keyMap = {{0x41, kPf2}};
  const KeyMapRun run = Edit(description, [&](KeymapDlg& editor, HWND dialog) {
    KeyboardCtl& pc = editor.PcPicture();
    ClickKey(dialog, pc, kShiftKey, true);
    EXPECT_EQ(editor.CurrentMode(), KeymapDlg::kPcFirst);
    EXPECT_EQ(editor.PcCode(), kShiftKey);
    EXPECT_EQ(pc.GetShiftState(), 0);
    EXPECT_EQ(Status(dialog), u"PC 'Shift' is not mapped");
    // A left click on the chosen Shift toggles the state and its labels.
    ClickKey(dialog, pc, kShiftKey);
    EXPECT_EQ(pc.GetShiftState(), kKbShiftBit);
    // A second toggle brings the state back to 0, so the next click means plain A, 0x41, which is
    // the code that has the mapping.
    ClickKey(dialog, pc, kShiftKey);
    ClickKey(dialog, pc, 0x41);
    // PF2 is in the emulation list but on no picture, so there is no key to press and the status
    // says so.
    EXPECT_EQ(Status(dialog), u"PC 'A' is mapped to Emulation 'PF2' (not shown)");
  });
  EXPECT_EQ(run.result, 0);
}

TEST_F(KeyMapGraphicalTest, CancelInTheKeyboardsDialogRestoresBothLayouts) {
  KeyMapDescription description = Lists();
  description.values.emplace_back("PCKbLang", "0");
  description.values.emplace_back("EmKbLang", "1");
  // The nested step needs the editor as well. It runs inside the click on kKeyboards below, after
  // this pointer has been set and while the editor is still open.
  KeymapDlg* editor = nullptr;
  const KeyMapRun run = Edit(
      description,
      [&](KeymapDlg& shown, HWND dialog) {
        editor = &shown;
        // The two values are layout indexes, so 1 selects "VT other" as the emulation layout.
        EXPECT_EQ(shown.EmLayout(), &shown.EmKeyboard().Layout(1));
        Click(dialog, kKeyboards);
        // The click returns once dialog 135 has closed, so these checks see the state after its
        // Cancel.
        EXPECT_EQ(shown.PcLayout(), &shown.PcKeyboard().Layout(0));
        EXPECT_EQ(shown.EmLayout(), &shown.EmKeyboard().Layout(1));
        EXPECT_EQ(shown.PcPicture().Layout(), shown.PcLayout());
        EXPECT_EQ(shown.State().PCKbLang, 0);
        EXPECT_EQ(shown.State().EmKbLang, 1);
      },
      {[&](HWND keyboards) {
        EXPECT_EQ(ql::testing::WindowText(keyboards), u"Keyboard Selection");
        EXPECT_EQ(ComboRow(keyboards, kPcLayouts), 0);
        EXPECT_EQ(ComboRow(keyboards, kEmLayouts), 1);
        ChooseCombo(keyboards, kPcLayouts, 1);
        ChooseCombo(keyboards, kEmLayouts, 0);
        // A choice takes effect in the editor at once, in its layout, its picture and its state,
        // and does not wait for OK. That is why Cancel has something to put back.
        EXPECT_EQ(editor->PcLayout(), &editor->PcKeyboard().Layout(1));
        EXPECT_EQ(editor->PcPicture().Layout(), editor->PcLayout());
        EXPECT_EQ(editor->State().EmKbLang, 0);
        Click(keyboards, IDCANCEL);
      }});
  ASSERT_EQ(run.result, 0);
  const KeyMapResult result = ReadKeyMapResult(run.output);
  // The editor itself was closed with OK, so its state is written: the restored 1, not the 0 that
  // was tried.
  EXPECT_NE(std::find(result.values.begin(), result.values.end(), std::pair<std::string, std::string>{"EmKbLang", "1"}),
            result.values.end());
}

// The path names a directory the test never creates, so neither picture can be loaded. Both lists
// are then the only way to choose a key, and the boxes that would hide them are checked and
// disabled.
TEST_F(KeyMapGraphicalTest, WithoutPicturesBothSidesAreListsAndShowListCannotBeCleared) {
  KeyMapDescription description = Lists();
  description.values = {{"KdfPath", Home().Path("nowhere")}, {"EmName", "testem"}};
  const KeyMapRun run = Edit(description, [&](KeymapDlg& editor, HWND dialog) {
    for (const int box : {kPcShowList, kEmShowList}) {
      EXPECT_TRUE(IsChecked(dialog, box)) << box;
      EXPECT_FALSE(IsEnabled(dialog, box)) << box;
    }
    EXPECT_TRUE(IsShown(dialog, kPcList));
    EXPECT_TRUE(IsShown(dialog, kEmList));
    EXPECT_FALSE(IsShown(dialog, kPcPicture));
    EXPECT_FALSE(IsShown(dialog, kEmPicture));
    EXPECT_EQ(editor.PcLayout(), nullptr);
    // A then PF1 from the lists, Map.
    SendDlgItemMessageW(dialog, kPcList, LB_SETCURSEL, 1, 0);
    Notify(dialog, kPcList, LBN_SELCHANGE);
    SendDlgItemMessageW(dialog, kEmList, LB_SETCURSEL, 0, 0);
    Notify(dialog, kEmList, LBN_SELCHANGE);
    EXPECT_EQ(Status(dialog), u"Press 'Map' to map PC 'A' to Emulation 'PF1'");
    Click(dialog, kMap);
    EXPECT_EQ(Status(dialog), u"PC 'A' is mapped to Emulation 'PF1'");
  });
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(ReadKeyMapResult(run.output).keyMap, (Pairs{{0x41, kPf1}}));
}

// The steps are queued by hand because Edit() ends with OK. A mapping is made before Cancel, so
// there is a change to discard, and the untouched buffer reads as empty.
TEST_F(KeyMapGraphicalTest, CancelHandsNothingBack) {
  steps.Then([](HWND dialog) {
    auto* editor = dynamic_cast<KeymapDlg*>(reinterpret_cast<TBaseDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)));
    ASSERT_NE(editor, nullptr);
    ClickKey(dialog, editor->PcPicture(), 0x41);
    ClickKey(dialog, editor->EmPicture(), kPf1);
    Click(dialog, kMap);
    Click(dialog, IDCANCEL);
  });
  const KeyMapRun run = RunKeyMap(Lists().Text(), Owner(), steps);
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_TRUE(run.output.empty());
}

}  // namespace
}  // namespace ql::cfg::test
