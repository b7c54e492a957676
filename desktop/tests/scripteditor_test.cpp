// The script editor a setting names: its own command with the script's
// path, or for the Windows default editor the desktop's editor, started
// without a shell.
#include "desktop/scripteditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using Arguments = std::vector<std::string>;

TEST(ScriptEditor, TheWindowsDefaultEditorIsTheDesktopsAndAnyOtherCommandItself) {
  const DesktopEditor none{};
  const DesktopEditor vim{"vim"};
  const DesktopEditor emacs{"  emacs\t-nw "};
  const struct {
    const char* name;
    std::u16string setting;
    DesktopEditor desktop;
    Arguments arguments;
  } cases[] = {
      {"notepad without an editor of the user's", u"notepad", none, {"xdg-open", "/s/a b.cvl"}},
      {"notepad.exe in capitals", u"NOTEPAD.EXE", none, {"xdg-open", "/s/a b.cvl"}},
      {"notepad with its directory", u"C:\\Windows\\notepad.exe /A", none, {"xdg-open", "/s/a b.cvl"}},
      {"notepad with $VISUAL or $EDITOR", u"Notepad", vim, {"x-terminal-emulator", "-e", "vim", "/s/a b.cvl"}},
      {"the user's editor's words", u"notepad", emacs,
       {"x-terminal-emulator", "-e", "emacs", "-nw", "/s/a b.cvl"}},
      {"another editor as it is", u"gedit --new-window", vim, {"gedit", "--new-window", "/s/a b.cvl"}},
      {"a quoted program path", u"\"/opt/my editor/ed\" -x", none, {"/opt/my editor/ed", "-x", "/s/a b.cvl"}},
      {"not notepad", u"notepad2", vim, {"notepad2", "/s/a b.cvl"}},
      {"no setting", u"", vim, {}},
      {"blanks only", u"  ", vim, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptEditorArguments(c.setting, u"/s/a b.cvl", c.desktop), c.arguments) << c.name;
  EXPECT_EQ(ScriptEditorArguments(u"notepad", u"-x.cvl", none), (Arguments{"xdg-open", "./-x.cvl"}))
      << "a path that would read as an option";
}

TEST(ScriptEditor, TheDesktopEditorIsVisualElseEditor) {
  ql::testing::TempHome home;
  home.SetVariable("VISUAL", "nano");
  home.SetVariable("EDITOR", "vi");
  EXPECT_EQ(DesktopEditor::FromEnvironment().command, "nano");
  home.SetVariable("VISUAL", " ");
  EXPECT_EQ(DesktopEditor::FromEnvironment().command, "vi");
  home.SetVariable("EDITOR", nullptr);
  EXPECT_EQ(DesktopEditor::FromEnvironment().command, "");
}

// Programs of the test's own in front of PATH write down the arguments
// they were started with, one a line.
class ScriptEditorStartTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$HOME/args.tmp\"\nmv \"$HOME/args.tmp\" \"$HOME/args\"\n";
    for (const char* program : {"xdg-open", "x-terminal-emulator"}) {
      const std::string path = Home().WriteFile(std::string("bin/") + program, script);
      chmod(path.c_str(), 0700);
    }
    Home().SetVariable("PATH", Home().Path("bin") + ":" + std::getenv("PATH"));
    Home().SetVariable("VISUAL", nullptr);
    Home().SetVariable("EDITOR", nullptr);
  }

  // What the started program wrote down; empty when it wrote nothing
  // within a minute.
  std::string Started() const {
    const std::string path = Home().Path("args");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ql::testing::TempHome::ReadFile(path);
  }
};

TEST_F(ScriptEditorStartTest, NotepadOpensTheScriptWithXdgOpenAsOneArgument) {
  const std::string script = Home().Path("my scripts/it's \"$(x)\".cvl");
  ASSERT_EQ(OpenInScriptEditor(u"notepad", ql::Utf8ToUtf16(script)), 0);
  EXPECT_EQ(Started(), Home().Path("bin/xdg-open") + "\n" + script + "\n");
}

TEST_F(ScriptEditorStartTest, WithEditorSetNotepadOpensItInATerminal) {
  Home().SetVariable("EDITOR", "vi -n");
  ASSERT_EQ(OpenInScriptEditor(u"notepad.exe", u"/tmp/a.cvl"), 0);
  EXPECT_EQ(Started(), Home().Path("bin/x-terminal-emulator") + "\n-e\nvi\n-n\n/tmp/a.cvl\n");
}

TEST_F(ScriptEditorStartTest, AnEditorThatCannotBeStartedIsItsError) {
  EXPECT_EQ(OpenInScriptEditor(u"no-such-editor-here", u"/tmp/a.cvl"), ENOENT);
  EXPECT_EQ(OpenInScriptEditor(u"", u"/tmp/a.cvl"), EINVAL);
}

}  // namespace
}  // namespace ql::desktop::test
