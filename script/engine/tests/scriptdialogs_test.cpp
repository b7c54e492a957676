// Script dialogs on a task of the engine's dispatch: the description the
// platform is handed for a compiled dialog (checked field by field), and
// round trips through a dialog backend that answers as a row says, with
// the script's variables afterwards. Without a backend nothing is shown
// and the script takes its Cancel branch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basicengine/basictask.h"
#include "basicengine/builtindispatch.h"
#include "basicengine/kernelfunctions.h"
#include "compiledscript.h"
#include "platform/guibackend.h"
#include "standinkernel.h"
#include "script/compiledimage.h"
#include "text/utf16.h"

namespace ql::basic::test {
namespace {

constexpr uint64_t kSession = 7;
const HWND kSessionWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5151));
const std::u16string kOwnerTitle = u"Session A - Quillon";

// Answers for the user: the description as it came, and what the row does
// to it.
class AnsweringDialogs final : public gui::DialogBackend {
 public:
  using Answer = std::function<ScriptDialogResult(ScriptDialogSpec&)>;
  using InputAnswer = std::function<int(InputBoxSpec&)>;

  AnsweringDialogs() { gui::InstallDialogBackend(this); }
  ~AnsweringDialogs() override { gui::InstallDialogBackend(nullptr); }

  ScriptDialogResult RunScriptDialog(ScriptDialogSpec& spec, HWND owner) override {
    shown.push_back(spec);
    owners.push_back(owner);
    return answer ? answer(spec) : ScriptDialogResult{ScriptDialogEnd::kCancel, 0};
  }
  std::u16string DialogOwnerTitle(HWND owner) override { return owner == kSessionWindow ? kOwnerTitle : u""; }
  int RunInputBox(InputBoxSpec& spec, HWND) override {
    inputs.push_back(spec);
    return inputAnswer ? inputAnswer(spec) : IDCANCEL;
  }
  int ShowTextReport(const TextReportSpec& spec, HWND owner) override {
    reports.push_back(spec);
    owners.push_back(owner);
    return IDOK;
  }
  // Scripts open no file dialog.
  BOOL GetOpenFileName(OPENFILENAMEW&) override {
    ADD_FAILURE() << "a file dialog";
    return FALSE;
  }

  Answer answer;
  InputAnswer inputAnswer;
  std::vector<ScriptDialogSpec> shown;
  std::vector<HWND> owners;
  std::vector<InputBoxSpec> inputs;
  std::vector<TextReportSpec> reports;
};

struct DialogRun {
  explicit DialogRun(HWND window) : client(true, StandIn(), kSession), dispatch(client, nullptr, window) {}
  TKernelFunctions client;
  BuiltinDispatch dispatch;
  script::compiler::test::ScriptRun run;
  std::string Global(const std::string& name) { return run.Global(name); }
};

std::unique_ptr<DialogRun> RunScript(const std::string& text, HWND window = kSessionWindow) {
  auto result = std::make_unique<DialogRun>(window);
  script::compiler::test::ScriptRun& run = result->run;
  run.compiled = script::compiler::test::CompileText(text);
  EXPECT_FALSE(run.compiled.image.empty()) << run.compiled.errors;
  std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(run.compiled.image);
  if (!image) return result;
  run.task = std::make_unique<script::TScriptTask>(std::move(*image), run.reporter, &result->dispatch);
  run.task->History().Push(0, run.task->Variables().Top(), 0, run.task->CellBase(), 0);
  for (int slice = 0; slice < 100 && run.task->State() == script::TScriptTask::kRunning; ++slice) run.task->Run();
  return result;
}

// A dialog of every control family, its variables set before it shows,
// and a line after it that tells whether the script went on.
const std::string kAskScript =
    "Begin Dialog Ask 10, 20, 240, 120\n"
    "Text 5, 5, 100, 10, \"Your name:\", \"DejaVu Sans\", 10\n"
    "TextBox 5, 16, 100, 12, name$\n"
    "TextBox NoEcho 5, 30, 100, 12, secret$\n"
    "CheckBox 5, 45, 100, 12, \"Agree\", agree%\n"
    "ListBox 120, 5, 100, 40, \"red\" & Chr$(9) & \"green\" & Chr$(9) & \"blue\", pick%\n"
    "ComboBox 120, 50, 100, 40, \"one\" & Chr$(9) & \"two\", combo%\n"
    "GroupBox 5, 60, 100, 50, \"Size\"\n"
    "OptionGroup size%\n"
    "OptionButton 10, 70, 80, 10, \"Small\"\n"
    "OptionButton 10, 80, 80, 10, \"Medium\"\n"
    "OptionButton 10, 90, 80, 10, \"Large\"\n"
    "OkButton 120, 95, 40, 14\n"
    "CancelButton 170, 95, 40, 14\n"
    "ButtonGroup choice%\n"
    "Button 120, 80, 40, 14, \"More\"\n"
    "End Dialog\n"
    "Dim a As Ask\n"
    "name$ = \"Ann\"\n"
    "secret$ = \"pw\"\n"
    "agree% = 1\n"
    "pick% = 1\n"
    "combo% = 1\n"
    "size% = 2\n"
    "choice% = 99\n"
    "Dialog a\n"
    "after% = 1\n";

ScriptDialogControl* ControlById(ScriptDialogSpec& spec, int32_t id) {
  for (ScriptDialogControl& control : spec.controls) {
    if (control.id == id) return &control;
  }
  ADD_FAILURE() << "no control " << id;
  static ScriptDialogControl none;
  return &none;
}

TEST(ScriptDialogSpecs, TheDialogAsThePlatformIsToShowIt) {
  AnsweringDialogs dialogs;
  std::unique_ptr<DialogRun> run = RunScript(kAskScript);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.owners[0], kSessionWindow);
  ScriptDialogSpec& spec = dialogs.shown[0];
  // No Caption line: the owner window's title.
  EXPECT_EQ(spec.caption, kOwnerTitle);
  EXPECT_EQ((std::vector<int32_t>{spec.x, spec.y, spec.width, spec.height}), (std::vector<int32_t>{10, 20, 240, 120}));
  // Ids count every control from 101; OK and Cancel are 1 and 2.
  std::vector<int32_t> ids;
  std::vector<ScriptControlKind> kinds;
  for (const ScriptDialogControl& control : spec.controls) {
    ids.push_back(control.id);
    kinds.push_back(control.kind);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 1, 2, 113}));
  using K = ScriptControlKind;
  EXPECT_EQ(kinds, (std::vector<K>{K::kText, K::kTextBox, K::kHiddenTextBox, K::kCheckBox, K::kListBox,
                                   K::kDropDownList, K::kGroupBox, K::kOptionButton, K::kOptionButton,
                                   K::kOptionButton, K::kOkButton, K::kCancelButton, K::kPushButton}));
  const ScriptDialogControl& textBox = *ControlById(spec, 102);
  EXPECT_EQ((std::vector<int32_t>{textBox.x, textBox.y, textBox.width, textBox.height}),
            (std::vector<int32_t>{5, 16, 100, 12}));
  EXPECT_EQ(textBox.value, u"Ann");
  EXPECT_EQ(ControlById(spec, 103)->value, u"pw");
  EXPECT_TRUE(ControlById(spec, 104)->checked);
  EXPECT_EQ(ControlById(spec, 104)->text, u"Agree");
  // Three TAB-separated items, the variable 1: the second selected.
  EXPECT_EQ(ControlById(spec, 105)->text, u"red\tgreen\tblue");
  EXPECT_EQ(ControlById(spec, 105)->selection, 1);
  EXPECT_EQ(ControlById(spec, 106)->selection, 1);
  // The group's variable 2: the third option button checked.
  EXPECT_EQ((std::vector<bool>{ControlById(spec, 108)->checked, ControlById(spec, 109)->checked,
                               ControlById(spec, 110)->checked}),
            (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(ControlById(spec, 108)->startsGroup);
  EXPECT_FALSE(ControlById(spec, 109)->startsGroup);
  EXPECT_EQ(ControlById(spec, 113)->text, u"More");
  // The font the definition named is the entry's (without a window system
  // no font object is made).
  const auto& table = run->dispatch.Dialogs().Table(*run->run.task);
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table[1].fontName, "DejaVu Sans");
  EXPECT_EQ(table[1].fontSize, 10);
  EXPECT_EQ(ControlById(spec, 102)->font, nullptr);
}

TEST(ScriptDialogSpecs, ACaptionLineIsTheCaption) {
  AnsweringDialogs dialogs;
  RunScript("Begin Dialog D 50, 20\nCaption \"Pick\" & \" one\"\nOkButton 1, 2, 30, 12\nEnd Dialog\nDim d As D\n"
            "Dialog d\n");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, u"Pick one");
  EXPECT_EQ(dialogs.shown[0].x, 0);
  EXPECT_EQ(dialogs.shown[0].y, 0);
}

struct RoundTrip {
  const char* what;
  AnsweringDialogs::Answer answer;
  std::vector<std::pair<const char*, const char*>> values;
};

TEST(ScriptDialogRoundTrips, TheVariablesHoldWhatTheUserLeft) {
  const std::vector<RoundTrip> rows = {
      {"OK with changed controls: every control stored, the result 0",
       [](ScriptDialogSpec& spec) {
         ControlById(spec, 102)->value = u"Bob";
         ControlById(spec, 103)->value = u"s\u00e9cret";
         ControlById(spec, 104)->checked = false;
         ControlById(spec, 105)->selection = 2;
         ControlById(spec, 106)->selection = 0;
         ControlById(spec, 108)->checked = true;
         ControlById(spec, 110)->checked = false;
         return ScriptDialogResult{ScriptDialogEnd::kOk, 1};
       },
       {{"name$", "Bob"}, {"secret$", "s\xe9" "cret"}, {"agree%", "0"}, {"pick%", "2"}, {"combo%", "0"},
        {"size%", "0"}, {"choice%", "0"}, {"after%", "1"}}},
      {"Cancel: nothing stored, the result -1",
       [](ScriptDialogSpec& spec) {
         ControlById(spec, 102)->value = u"Bob";
         ControlById(spec, 104)->checked = false;
         return ScriptDialogResult{ScriptDialogEnd::kCancel, 2};
       },
       {{"name$", "Ann"}, {"agree%", "1"}, {"pick%", "1"}, {"size%", "2"}, {"choice%", "-1"}, {"after%", "1"}}},
      {"a push button: the controls stored, the result its number + 1",
       [](ScriptDialogSpec& spec) {
         ControlById(spec, 102)->value = u"Cy";
         return ScriptDialogResult{ScriptDialogEnd::kPushButton, 113};
       },
       {{"name$", "Cy"}, {"choice%", "1"}, {"after%", "1"}}},
      {"OK with nothing selected in the lists: -1",
       [](ScriptDialogSpec& spec) {
         ControlById(spec, 105)->selection = -1;
         ControlById(spec, 106)->selection = -1;
         return ScriptDialogResult{ScriptDialogEnd::kOk, 1};
       },
       {{"pick%", "-1"}, {"combo%", "-1"}, {"choice%", "0"}}},
      {"Cancel script: the script ends at the dialog, nothing stored",
       [](ScriptDialogSpec& spec) {
         ControlById(spec, 102)->value = u"Bob";
         return ScriptDialogResult{ScriptDialogEnd::kCancelScript, 0};
       },
       {{"name$", "Ann"}, {"choice%", "99"}, {"after%", "0"}}},
  };
  for (const RoundTrip& row : rows) {
    AnsweringDialogs dialogs;
    dialogs.answer = row.answer;
    std::unique_ptr<DialogRun> run = RunScript(kAskScript);
    ASSERT_NE(run->run.task, nullptr);
    EXPECT_EQ(run->run.task->State(), script::TScriptTask::kEnded) << row.what;
    EXPECT_TRUE(run->run.task->FatalText().empty()) << row.what;
    for (const auto& [name, value] : row.values) EXPECT_EQ(run->Global(name), value) << row.what << ": " << name;
  }
}

TEST(ScriptDialogRoundTrips, EachDialogHasItsOwnResultVariable) {
  AnsweringDialogs dialogs;
  dialogs.answer = [](ScriptDialogSpec& spec) {
    // The second dialog's second push button (the ButtonGroup line is no
    // control).
    if (spec.caption == u"Second") return ScriptDialogResult{ScriptDialogEnd::kPushButton, 102};
    return ScriptDialogResult{ScriptDialogEnd::kOk, 1};
  };
  std::unique_ptr<DialogRun> run = RunScript(
      "Begin Dialog One 100, 50\nCaption \"First\"\nButtonGroup first%\nButton 1, 1, 20, 10, \"a\"\n"
      "OkButton 30, 1, 20, 10\nEnd Dialog\n"
      "Begin Dialog Two 100, 50\nCaption \"Second\"\nButtonGroup second%\nButton 1, 1, 20, 10, \"x\"\n"
      "Button 30, 1, 20, 10, \"y\"\nEnd Dialog\n"
      "Dim one As One\nDim two As Two\nfirst% = 7\nsecond% = 7\nDialog one\nDialog two\n");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(run->Global("first%"), "0");
  EXPECT_EQ(run->Global("second%"), "2");
}

TEST(ScriptDialogRoundTrips, InputBoxShowsTheVariableAndTakesTheTypedText) {
  AnsweringDialogs dialogs;
  dialogs.inputAnswer = [](InputBoxSpec& spec) {
    spec.text = u"typed";
    return IDOK;
  };
  std::unique_ptr<DialogRun> run = RunScript(
      "s$ = \"start\"\nr% = InputBox(s$, \"Title\", \"Prompt\", 3)\n"
      "t$ = \"keep\"\nq% = InputBox(t$, \"T\", \"P\", 0)\n");
  ASSERT_EQ(dialogs.inputs.size(), 2u);
  EXPECT_EQ(dialogs.inputs[0].title, u"Title");
  EXPECT_EQ(dialogs.inputs[0].prompt, u"Prompt");
  EXPECT_EQ(dialogs.inputs[0].text, u"start");
  EXPECT_TRUE(dialogs.inputs[0].showCancel);
  EXPECT_TRUE(dialogs.inputs[0].hideTyping);
  EXPECT_FALSE(dialogs.inputs[1].showCancel);
  EXPECT_FALSE(dialogs.inputs[1].hideTyping);
  EXPECT_EQ(run->Global("r%"), "1");
  EXPECT_EQ(run->Global("s$"), "typed");
  EXPECT_EQ(run->Global("q%"), "1");

  AnsweringDialogs cancelled;
  run = RunScript("s$ = \"start\"\nr% = InputBox(s$, \"Title\", \"Prompt\", 1)\n");
  EXPECT_EQ(run->Global("r%"), "0");
  EXPECT_EQ(run->Global("s$"), "start");
}

TEST(ScriptDialogRoundTrips, WithoutAWindowSystemTheScriptTakesItsCancelBranch) {
  // No dialog backend, and a backend but no session window: the same.
  for (const bool withBackend : {false, true}) {
    std::optional<AnsweringDialogs> dialogs;
    if (withBackend) dialogs.emplace();
    std::unique_ptr<DialogRun> run =
        RunScript(kAskScript + "s$ = \"start\"\nr% = InputBox(s$, \"T\", \"P\", 1)\n",
                  withBackend ? nullptr : kSessionWindow);
    ASSERT_NE(run->run.task, nullptr);
    EXPECT_EQ(run->run.task->State(), script::TScriptTask::kEnded);
    EXPECT_EQ(run->Global("choice%"), "-1");
    EXPECT_EQ(run->Global("name$"), "Ann");
    EXPECT_EQ(run->Global("pick%"), "1");
    EXPECT_EQ(run->Global("after%"), "1");
    EXPECT_EQ(run->Global("r%"), "0");
    EXPECT_EQ(run->Global("s$"), "start");
    if (dialogs) {
      EXPECT_TRUE(dialogs->shown.empty());
    }
  }
}

TEST(ScriptDialogRoundTrips, ADialogIsRefusedInsideAnEventHandler) {
  AnsweringDialogs dialogs;
  auto run = std::make_unique<DialogRun>(kSessionWindow);
  run->run.compiled = script::compiler::test::CompileText(
      "Begin Dialog D 50, 20\nOkButton 1, 2, 30, 12\nEnd Dialog\nDim d As D\nOn Error Resume Next\nDialog d\n"
      "e% = Err\n");
  std::optional<script::CompiledScriptImage> image = script::CompiledScriptImage::Read(run->run.compiled.image);
  ASSERT_TRUE(image) << run->run.compiled.errors;
  run->run.task = std::make_unique<script::TScriptTask>(std::move(*image), run->run.reporter, &run->dispatch);
  run->run.task->History().Push(0, run->run.task->Variables().Top(), 0, run->run.task->CellBase(), 0);
  run->run.task->EnterEventHandler();
  for (int slice = 0; slice < 100 && run->run.task->State() == script::TScriptTask::kRunning; ++slice) {
    run->run.task->Run();
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(run->Global("e%"), "3002");
}

TEST(ScriptCompileErrors, AreShownOverTheSessionWindowWithHelp) {
  AnsweringDialogs dialogs;
  Reset();
  TScriptTask task("x% = \"a\"\nGoto nowhere\n", StandIn(), kSessionWindow, kSession, "Broken", "broken.cvl", "",
                   "");
  EXPECT_EQ(task.State(), script::TScriptTask::kCompileFailed);
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.owners[0], kSessionWindow);
  EXPECT_EQ(dialogs.reports[0].caption, u"Script Compile Errors");
  EXPECT_EQ(dialogs.reports[0].text, Latin1ToUtf16(task.CompileErrors()));
  EXPECT_NE(task.CompileErrors().find("incompatible types in assignment"), std::string::npos);
  ASSERT_TRUE(dialogs.reports[0].help);
  Reset();
  dialogs.reports[0].help();
  EXPECT_EQ(Calls(), "CustomMessage\n");
  EXPECT_NE(Arguments().find("2094"), std::string::npos) << Arguments();

  // Without a session window the errors are only traced.
  AnsweringDialogs headless;
  TScriptTask windowless("x% = \"a\"\n", StandIn(), nullptr, kSession, "Broken", "", "", "");
  EXPECT_EQ(windowless.State(), script::TScriptTask::kCompileFailed);
  EXPECT_TRUE(headless.reports.empty());
}

}  // namespace
}  // namespace ql::basic::test
