// The keyboard mapping branch in-process on descriptions the tests build:
// which editor UseOldKeymap opens, the options read and written, and the
// list dialogs 106 to 109 driven from their starts by their controls'
// messages, their message boxes answered: what each edit leaves in the
// result document's lists.
#include <gtest/gtest.h>

#include "cfgeditors/editordialogs.h"
#include "cfgeditors/keyboardctl.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "keymaptesting.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/ownerframe.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using namespace keymapdlg;
using ql::testing::DialogSteps;
using ql::testing::ModalAnswers;
using ql::testing::WindowText;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;
using Strings = std::vector<std::pair<int32_t, std::string>>;

// The four targets of a physical key form one radio group. ChooseRadio clears the others in it, so
// the whole group has to be passed.
constexpr std::initializer_list<int> kTargets = {kEmulationKeyChoice, kStringChoice, kGlobalChoice, kNotMappedChoice};
// Shift is 0x100, Ctrl 0x200 and Alt 0x400. A key's own set limits which of them can be added to
// its code.
constexpr int32_t kAllModifiers = 0x700;

// A, B and Zed allowing every modifier, S allowing Shift only; PF1 5 and
// PF2 6.
KeyMapDescription Lists() {
  // The tests choose by row, and in the view by physical key the rows follow this order: A 0, B 1,
  // S 2, Zed 3. UseOldKeymap is set so that the list dialogs open and not the graphical editor.
  KeyMapDescription description;
  description.physical = {{u"A", 0x41, kAllModifiers}, {u"B", 0x42, kAllModifiers}, {u"S", 0x53, 0x100},
                          {u"Zed", 0x5A, kAllModifiers}};
  description.emulation = {{u"PF1", 5, 0}, {u"PF2", 6, 0}};
  description.values = {{"UseOldKeymap", "1"}};
  return description;
}

// No pictures are written here. The picture class is registered all the same, because the first
// test also opens the graphical editor, whose template needs it.
class KeyMapListsTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
    RegisterWindowClass(ModuleInstance(), kKeyboardPictureClass, &DefWindowProcW);
    RegisterPressKeyClass(ModuleInstance());
  }
  void TearDown() override {
    // The observer is cleared first so that none outlives the test. The window classes follow, and
    // they can only be unregistered once no window uses them.
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    UnregisterClassW(kKeyboardPictureClass, ModuleInstance());
    UnregisterPressKeyClass(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  // The size counts UTF-16 units, not bytes, and includes the terminator. The default is far more
  // than any of these results needs.
  KeyMapRun Run(const KeyMapDescription& description, uint64_t size = 100000) {
    return RunKeyMap(description.Text(), Owner(), steps, size);
  }
  DialogSteps steps;
};

// The word "true" does not count here, unlike for numpadshift in the next test: only a number
// other than 0 opens the list dialogs. A missing value behaves like 0.
TEST_F(KeyMapListsTest, UseOldKeymapChoosesTheListDialogsOnlyWhenItIsANonzeroNumber) {
  const struct {
    const char* value;
    const char16_t* caption;
  } cases[] = {{nullptr, u"Configure Keyboard"}, {"0", u"Configure Keyboard"},  {"true", u"Configure Keyboard"},
               {"1", u"Keyboard Configuration"}, {"7", u"Keyboard Configuration"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "absent");
    KeyMapDescription description = Lists();
    // The "1" that Lists() sets has to go, or the absent case would not be absent.
    description.values.clear();
    if (c.value) description.values = {{"UseOldKeymap", c.value}};
    std::u16string caption;
    steps.Then([&](HWND dialog) {
      caption = WindowText(dialog);
      // Ending the dialog directly works the same for both editors and needs none of their
      // controls.
      EndDialog(dialog, IDCANCEL);
    });
    const KeyMapRun run = Run(description);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_TRUE(run.output.empty()) << "Cancel leaves the buffer as it was";
  }
}

TEST_F(KeyMapListsTest, NumpadShiftIsATruthValueAndOkWritesTheOptionsIntoDeclaredElementsOnly) {
  const struct {
    const char* value;
    bool expected;
  } truths[] = {{"TRUE", true}, {"On", true}, {"yes", true}, {"5", true}, {"no", false}, {"0", false}};
  for (const auto& truth : truths) {
    SCOPED_TRACE(truth.value);
    KeyMapDescription description = Lists();
    // The element is declared as "numpadshift", so the upper case name also shows that options are
    // found whatever their case.
    description.values.emplace_back("NUMPADSHIFT", truth.value);
    TConfigRunner runner;
    runner.LoadXmlText(description.Text());
    // The options are read straight from the loaded document, with no dialog involved.
    EXPECT_EQ(KeyMapEditState(&runner).numpadshift, truth.expected);
  }

  // Dialog 108 shows the options read and hands back what it is left
  // with; capslock has no element, so it is not written.
  KeyMapDescription description = Lists();
  // Each value tests one reading: " 2" counts as 2 in spite of the space and checks the NumLock
  // choice, while "x" is no number and comes back as "0". "1" for capslock is still read and shown
  // as on, although the element is not declared.
  description.values = {{"UseOldKeymap", "1"}, {"numpadshift", "on"}, {"numpad", " 2"}, {"capslock", "1"},
                        {"PCKbLang", "1"}, {"EmKbLang", "x"}};
  description.undeclared = {"capslock"};
  // Advanced runs inside 106's step, which then presses OK.
  steps.Then([](HWND dialog) {
    Click(dialog, kAdvanced);
    Click(dialog, IDOK);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"Advanced Keyboard Configuration");
    EXPECT_TRUE(IsChecked(dialog, kKeypadShiftToggles));
    EXPECT_TRUE(IsChecked(dialog, kKeypadNumLock));
    EXPECT_FALSE(IsChecked(dialog, kKeypadNumeric));
    EXPECT_TRUE(IsChecked(dialog, kCapsOn));
    // The cursor choice is stored as 1, so numpad goes from 2 to 1 in the result.
    ChooseRadio(dialog, {kKeypadNumeric, kKeypadCursor, kKeypadNumLock}, kKeypadCursor);
    SetCheck(dialog, kKeypadShiftToggles, false);
    ChooseRadio(dialog, {kCapsNoChange, kCapsOn, kCapsOff}, kCapsOff);
    Click(dialog, IDOK);
  });
  const KeyMapRun run = Run(description);
  ASSERT_EQ(run.result, 0);
  const KeyMapResult result = ReadKeyMapResult(run.output);
  ASSERT_TRUE(result.parsed);
  // The options dialog 108 does not show are written as well, PCKbLang unchanged and EmKbLang as
  // the 0 it was read as.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"numpadshift", "0"}, {"numpad", "1"}, {"EmKbLang", "0"}, {"PCKbLang", "1"}, {"UseOldKeymap", "1"}};
  for (const auto& wanted : expected)
    EXPECT_NE(std::find(result.values.begin(), result.values.end(), wanted), result.values.end()) << wanted.first;
  for (const auto& value : result.values) EXPECT_NE(value.first, "capslock");
}

// The boxes are cut down to what the key allows. All three give 0x700, S allows 0x100, so the code
// stored is 0x53 with 0x100, which is 0x153.
TEST_F(KeyMapListsTest, AKeyAllowingOnlyShiftKeepsTheShiftBitOfAllThreeBoxes) {
  steps.Then([](HWND dialog) {
    ChooseCombo(dialog, kPhysicalKey, 2);
    // CheckDlgButton sends no notification, so the dialog first learns of Ctrl and Alt when the
    // click on Shift makes it read the boxes.
    CheckDlgButton(dialog, kCtrl, BST_CHECKED);
    CheckDlgButton(dialog, kAlt, BST_CHECKED);
    SetCheck(dialog, kShift, true);
    EXPECT_TRUE(IsEnabled(dialog, kShift));
    EXPECT_TRUE(IsChecked(dialog, kShift));
    for (const int box : {kCtrl, kAlt}) {
      EXPECT_FALSE(IsEnabled(dialog, box)) << box;
      EXPECT_FALSE(IsChecked(dialog, box)) << box;
    }
    ChooseRadio(dialog, kTargets, kEmulationKeyChoice);
    // Row 1 is PF2, the 6 in the expected pair.
    ChooseCombo(dialog, kEmulationKey, 1);
    Click(dialog, IDOK);
  });
  const KeyMapRun run = Run(Lists());
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(ReadKeyMapResult(run.output).keyMap, (Pairs{{0x153, 6}}));
}

// Targets rank global string, string, emulation key. Choosing a higher one adds it on top and
// leaves the lower ones stored, so A ends up with all three.
TEST_F(KeyMapListsTest, AGlobalStringChosenOverAStringAndAnEmulationKeyKeepsBoth) {
  KeyMapDescription description = Lists();
  description.keyMap = {{0x41, 5}};
  description.strings = {{0x41, u"s"}};
  steps.Then([](HWND dialog) {
    EXPECT_TRUE(IsChecked(dialog, kStringChoice)) << "a string comes before an emulation key";
    ChooseRadio(dialog, kTargets, kGlobalChoice);
    TypeText(dialog, kGlobalString, u"g");
    Notify(dialog, kGlobalString, EN_CHANGE);
    Click(dialog, kByEmulation);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ComboRow(dialog, kEmulationKey), 0);
    // The view by emulation key lists A under PF1 although the global string now takes precedence,
    // because the entry in the key map is still there.
    EXPECT_EQ(ListLines(dialog, kMappedKeys), (std::vector<std::u16string>{u"A"}));
    Click(dialog, kByPhysical);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ComboRow(dialog, kPhysicalKey), 0);
    EXPECT_TRUE(IsChecked(dialog, kGlobalChoice));
    for (const int other : {kEmulationKeyChoice, kStringChoice, kNotMappedChoice}) EXPECT_FALSE(IsChecked(dialog, other));
    EXPECT_EQ(TextOf(dialog, kGlobalString), u"g");
    // The string control is hidden but still filled, so changing the choice back would show the
    // old text.
    EXPECT_EQ(TextOf(dialog, kString), u"s");
    EXPECT_EQ(ComboRow(dialog, kEmulationKey), 0);
    EXPECT_TRUE(IsShown(dialog, kGlobalString));
    EXPECT_FALSE(IsShown(dialog, kString));
    EXPECT_EQ(TextOf(dialog, kTargetLabel), u"Text:");
    Click(dialog, IDOK);
  });
  const KeyMapRun run = Run(description);
  ASSERT_EQ(run.result, 0);
  const KeyMapResult result = ReadKeyMapResult(run.output);
  EXPECT_EQ(result.globals, (Strings{{0x41, "g"}}));
  EXPECT_EQ(result.strings, (Strings{{0x41, "s"}}));
  EXPECT_EQ(result.keyMap, (Pairs{{0x41, 5}}));
}

// This is the reverse of the previous test: choosing a lower target deletes the higher ones, since
// they would otherwise keep taking precedence over it.
TEST_F(KeyMapListsTest, ALowerChoiceRemovesTheHigherOnesAndAnEmulationKeyWithoutChoiceIsMinusOne) {
  KeyMapDescription description = Lists();
  description.strings = {{0x42, u"s"}};
  description.globals = {{0x42, u"g"}};
  description.keyMap = {{0x41, 5}, {0x42, 6}};
  steps.Then([](HWND dialog) {
    // A: "Not mapped" removes its key; B: "Emulation key" with no key
    // chosen removes both strings and stores -1.
    ChooseRadio(dialog, kTargets, kNotMappedChoice);
    EXPECT_FALSE(IsEnabled(dialog, kEmulationKey));
    // Moving to another key stores what was set for A, so its entry is gone from the result
    // without a separate confirmation.
    ChooseCombo(dialog, kPhysicalKey, 1);
    EXPECT_TRUE(IsChecked(dialog, kGlobalChoice));
    ChooseRadio(dialog, kTargets, kEmulationKeyChoice);
    // Row -1 clears the selection of the combo box. The entry for B stays in the map with -1 in
    // place of its 6.
    ChooseCombo(dialog, kEmulationKey, -1);
    Click(dialog, IDOK);
  });
  const KeyMapRun run = Run(description);
  ASSERT_EQ(run.result, 0);
  const KeyMapResult result = ReadKeyMapResult(run.output);
  EXPECT_EQ(result.keyMap, (Pairs{{0x42, -1}}));
  EXPECT_TRUE(result.strings.empty());
  EXPECT_TRUE(result.globals.empty());
}

// Three dialogs take part, and the steps are queued in the order in which they open: the first
// view, the view by emulation key, and the one that Add opens. That last step runs inside the
// click on kAdd.
TEST_F(KeyMapListsTest, AddingAKeyWithTwoMappingsAsksWithTwoLinesAndCancelKeepsThem) {
  KeyMapDescription description = Lists();
  description.strings = {{0x41, u"s"}};
  description.globals = {{0x41, u"g"}};
  ModalAnswers answers;
  // The answer is queued before the run, because the question comes up while RunKeyMap is still
  // busy.
  answers.Answer(wxID_CANCEL);
  steps.Then([](HWND dialog) { Click(dialog, kByEmulation); });
  steps.Then([](HWND dialog) {
    EXPECT_TRUE(IsEnabled(dialog, kAdd));
    // PF1 has no keys yet, so there is no line to remove.
    EXPECT_FALSE(IsEnabled(dialog, kRemove));
    // Add's dialog closes after the question's Cancel.
    Click(dialog, kAdd);
    EXPECT_TRUE(ListLines(dialog, kMappedKeys).empty());
    Click(dialog, IDOK);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"Select a Physical Key");
    EXPECT_EQ(ComboRow(dialog, kPhysicalKey), -1);
    EXPECT_FALSE(IsEnabled(dialog, IDOK));
    EXPECT_FALSE(IsEnabled(dialog, kShift));
    // The rows of this dialog lie one further down than in the main view: row 1 is A here, and row
    // 2 is B in the next test.
    ChooseCombo(dialog, kPhysicalKey, 1);
    EXPECT_TRUE(IsEnabled(dialog, IDOK));
    EXPECT_TRUE(IsEnabled(dialog, kShift));
    Click(dialog, IDOK);
  });
  const KeyMapRun run = Run(description);
  ASSERT_EQ(run.result, 0);
  ASSERT_EQ(answers.Boxes().size(), 1u);
  // The question lists the mappings in order of rank, the global string before the string.
  EXPECT_EQ(answers.Boxes()[0].caption, "Confirm replacement");
  EXPECT_EQ(answers.Boxes()[0].message,
            "Physical key \"A\" is already mapped to\r\nglobal string \"g\"\r\nstring \"s\"\r\n\r\n"
            "These mappings will be removed. Proceed?");
  const KeyMapResult result = ReadKeyMapResult(run.output);
  EXPECT_EQ(result.globals, (Strings{{0x41, "g"}}));
  EXPECT_EQ(result.strings, (Strings{{0x41, "s"}}));
  EXPECT_TRUE(result.keyMap.empty());
}

// The box sorts its lines, so a row number is not an index into the map. Row 0 is A with Ctrl,
// which is the second entry, and removing by index would have deleted Zed.
TEST_F(KeyMapListsTest, AddingAfterOkReplacesAndRemovingASortedLineRemovesThatLinesKey) {
  KeyMapDescription description = Lists();
  // Zed before A in the map; the sorted list shows A first.
  description.keyMap = {{0x5A, 5}, {0x241, 5}, {0x42, 6}};
  ModalAnswers answers;
  // The answers are used up in order, so Yes goes to the deletion and OK to the replacement.
  answers.Answer(wxID_YES);
  answers.Answer(wxID_OK);
  steps.Then([](HWND dialog) { Click(dialog, kByEmulation); });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ListLines(dialog, kMappedKeys), (std::vector<std::u16string>{u"A + Ctrl", u"Zed"}));
    SendDlgItemMessageW(dialog, kMappedKeys, LB_SETCURSEL, 0, 0);
    Notify(dialog, kMappedKeys, LBN_SELCHANGE);
    EXPECT_TRUE(IsEnabled(dialog, kRemove));
    Click(dialog, kRemove);
    EXPECT_EQ(ListLines(dialog, kMappedKeys), (std::vector<std::u16string>{u"Zed"}));
    // B (mapped to PF2) added to PF1: the question, OK, and B moves.
    Click(dialog, kAdd);
    // By now the nested step has chosen B and closed its dialog. B appears in sorted position, not
    // at the end.
    EXPECT_EQ(ListLines(dialog, kMappedKeys), (std::vector<std::u16string>{u"B", u"Zed"}));
    Click(dialog, IDOK);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"Select a Physical Key");
    ChooseCombo(dialog, kPhysicalKey, 2);
    Click(dialog, IDOK);
  });
  const KeyMapRun run = Run(description);
  ASSERT_EQ(run.result, 0);
  ASSERT_EQ(answers.Boxes().size(), 2u);
  EXPECT_EQ(answers.Boxes()[0].caption, "Delete mapping");
  EXPECT_EQ(answers.Boxes()[0].message, "Delete the assignment to physical key 'A + Ctrl'?");
  EXPECT_EQ(answers.Boxes()[1].message,
            "Physical key \"B\" is already mapped to\r\nemulation key \"PF2\"\r\n\r\nThis mapping will be removed. Proceed?");
  // B has one entry, with 5 in place of the former 6. A physical key can lead to one emulation key
  // only, so adding it to PF1 takes it from PF2.
  EXPECT_EQ(ReadKeyMapResult(run.output).keyMap, (Pairs{{0x5A, 5}, {0x42, 5}}));
}

// Every switch opens a new dialog with new controls, so the rows chosen earlier, 3 and then 1,
// have to be kept outside the dialogs.
TEST_F(KeyMapListsTest, SwitchingViewsReturnsToTheKeysChosenBefore) {
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ComboRow(dialog, kPhysicalKey), 0) << "both views start at their first entry";
    ChooseCombo(dialog, kPhysicalKey, 3);
    Click(dialog, kByEmulation);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ComboRow(dialog, kEmulationKey), 0);
    ChooseCombo(dialog, kEmulationKey, 1);
    Click(dialog, kByPhysical);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ComboRow(dialog, kPhysicalKey), 3);
    Click(dialog, kByEmulation);
  });
  steps.Then([](HWND dialog) {
    EXPECT_EQ(ComboRow(dialog, kEmulationKey), 1);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(Run(Lists()).result, IDCANCEL);
}

TEST_F(KeyMapListsTest, TheResultFitsInItsLengthPlusOneAndNotInOneLess) {
  // Each run uses up one step, so OK is queued again before each of the three.
  const auto ok = [this] { steps.Then([](HWND dialog) { Click(dialog, IDOK); }); };
  ok();
  const KeyMapRun whole = Run(Lists());
  ASSERT_EQ(whole.result, 0);
  ASSERT_FALSE(whole.output.empty());
  ok();
  // The buffer needs one more unit than the text for the terminator, so this is the smallest size
  // that works.
  const KeyMapRun exact = Run(Lists(), whole.output.size() + 1);
  EXPECT_EQ(exact.result, 0);
  EXPECT_EQ(exact.output, whole.output);
  ok();
  // One unit less gives 160 and no partial text: the buffer still holds its filler, which
  // RunKeyMap reports as empty.
  const KeyMapRun shorter = Run(Lists(), whole.output.size());
  EXPECT_EQ(shorter.result, 160);
  EXPECT_TRUE(shorter.output.empty()) << "the buffer is left as it was";
}

// The names come out as Ctrl, Shift, Alt, which is not the order of the bits: 0x541 is 0x41 with
// Shift 0x100 and Alt 0x400.
TEST(KeyNames, PhysicalNamesListCtrlShiftAltAndBothFallbacksDifferInCase) {
  const std::vector<KeyDef> physical = {{u"A", 0x41, 0x700}};
  const std::vector<KeyDef> emulation = {{u"PF1", 5, 0}};
  EXPECT_EQ(PhysicalKeyName(physical, 0x741), u"A + Ctrl + Shift + Alt");
  EXPECT_EQ(PhysicalKeyName(physical, 0x541), u"A + Shift + Alt");
  // The key 0x42 is not in the list, so the fallback prints the whole code in decimal with its
  // modifier bit, 0x142 being 322.
  EXPECT_EQ(PhysicalKeyName(physical, 0x142), u"unknown key (322)");
  EXPECT_EQ(EmulationKeyName(emulation, 5), u"PF1");
  EXPECT_EQ(EmulationKeyName(emulation, -1), u"Unknown key (-1)");
}

}  // namespace
}  // namespace ql::cfg::test
