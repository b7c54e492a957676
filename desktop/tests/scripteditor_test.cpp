// The script editor a setting names: its own command with the script's
// path, or for the Windows default editor the desktop's editor this
// machine has, started without a shell.
#include "desktop/scripteditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using Arguments = std::vector<std::string>;

// A machine that has exactly these programs.
ProgramFinder Having(std::set<std::string> programs) {
  // The set moves into the closure, so the finder stays valid after this function returns. Names
  // are compared exactly, and the real PATH plays no part.
  return [programs = std::move(programs)](const std::string& program) { return programs.count(program) != 0; };
}

TEST(ScriptEditor, TheWindowsDefaultEditorIsTheDesktopsAndAnyOtherCommandItself) {
  const DesktopEditor none{};
  const DesktopEditor vim{"vim"};
  // Blanks in front, a tab between and a blank behind: the command must split into the two words
  // emacs and -nw, with no empty ones.
  const DesktopEditor emacs{"  emacs\t-nw "};
  // Several candidates are present at once, so the cases that use this machine also show which one
  // is preferred, such as x-terminal-emulator before xterm.
  const ProgramFinder usual = Having({"xdg-open", "x-terminal-emulator", "xterm", "gedit", "vi"});
  const struct {
    const char* name;
    std::u16string setting;
    DesktopEditor desktop;
    ProgramFinder found;
    // The expected program and its arguments, one element each. The script's path holds a blank
    // and must still be one element; an empty list means that there is nothing to start.
    Arguments arguments;
  } cases[] = {
      {"notepad without an editor of the user's", u"notepad", none, usual, {"xdg-open", "/s/a b.cvl"}},
      {"notepad.exe in capitals", u"NOTEPAD.EXE", none, usual, {"xdg-open", "/s/a b.cvl"}},
      {"notepad with its directory", u"C:\\Windows\\notepad.exe /A", none, usual, {"xdg-open", "/s/a b.cvl"}},
      {"notepad with $VISUAL or $EDITOR", u"Notepad", vim, usual, {"x-terminal-emulator", "-e", "vim", "/s/a b.cvl"}},
      {"the user's editor's words", u"notepad", emacs, usual,
       {"x-terminal-emulator", "-e", "emacs", "-nw", "/s/a b.cvl"}},
      {"the user's editor in xterm", u"notepad", vim, Having({"xterm", "xdg-open"}),
       {"xterm", "-e", "vim", "/s/a b.cvl"}},
      {"the user's editor without a terminal", u"notepad", vim, Having({"xdg-open"}), {"xdg-open", "/s/a b.cvl"}},
      {"no xdg-open: the desktop's text editor", u"notepad", none, Having({"gedit", "mousepad", "vi", "xterm"}),
       {"gedit", "/s/a b.cvl"}},
      {"no text editor: vi in a terminal", u"notepad", none, Having({"vi", "xterm"}),
       {"xterm", "-e", "vi", "/s/a b.cvl"}},
      {"vi without a terminal: nothing", u"notepad", none, Having({"vi"}), {}},
      {"nothing at all", u"notepad", vim, Having({}), {}},
      {"another editor as it is", u"gedit --new-window", vim, usual, {"gedit", "--new-window", "/s/a b.cvl"}},
      {"another editor, found or not", u"gedit", none, Having({}), {"gedit", "/s/a b.cvl"}},
      {"a quoted program path", u"\"/opt/my editor/ed\" -x", none, usual, {"/opt/my editor/ed", "-x", "/s/a b.cvl"}},
      {"not notepad", u"notepad2", vim, usual, {"notepad2", "/s/a b.cvl"}},
      {"no setting", u"", vim, usual, {}},
      {"blanks only", u"  ", vim, usual, {}},
  };
  // ScriptEditorArguments only works out the command, so no editor needs to be installed for these
  // cases.
  for (const auto& c : cases)
    EXPECT_EQ(ScriptEditorArguments(c.setting, u"/s/a b.cvl", c.desktop, c.found), c.arguments) << c.name;
  // The path begins with a dash, so it gets ./ in front: -x.cvl becomes ./-x.cvl, the same file
  // but no option to xdg-open.
  EXPECT_EQ(ScriptEditorArguments(u"notepad", u"-x.cvl", none, usual), (Arguments{"xdg-open", "./-x.cvl"}))
      << "a path that would read as an option";
}

TEST(ScriptEditor, AProgramIsFoundInPathOrAsAnExecutableFile) {
  ql::testing::TempHome home;
  const std::string tool = home.WriteFile("bin/tool", "#!/bin/sh\n");
  chmod(tool.c_str(), 0700);
  const std::string plain = home.WriteFile("bin/plain", "not a program\n");
  chmod(plain.c_str(), 0600);
  // The first directory does not exist, so the search has to go on to the second to find the tool.
  home.SetVariable("PATH", "/nonexistent:" + home.Path("bin"));
  EXPECT_TRUE(ProgramOnPath("tool"));
  // A name with a directory in it is checked as that file, as for a setting that gives an editor's
  // full path.
  EXPECT_TRUE(ProgramOnPath(tool));
  EXPECT_FALSE(ProgramOnPath("plain")) << "not executable";
  EXPECT_FALSE(ProgramOnPath("missing"));
  EXPECT_FALSE(ProgramOnPath(""));
}

TEST(ScriptEditor, TheDesktopEditorIsVisualElseEditor) {
  ql::testing::TempHome home;
  home.SetVariable("VISUAL", "nano");
  home.SetVariable("EDITOR", "vi");
  EXPECT_EQ(DesktopEditor::FromEnvironment().command, "nano");
  // A VISUAL of blanks only counts as not set, so EDITOR is used. Otherwise a blank command would
  // hide a usable editor.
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
    // Only these two are recorded here. They stand in front of the real PATH, so they are found
    // before programs of the same name on the machine, and no real editor or terminal opens.
    for (const char* program : {"xdg-open", "x-terminal-emulator"}) WriteRecorder(std::string("bin/") + program);
    Home().SetVariable("PATH", Home().Path("bin") + ":" + std::getenv("PATH"));
    // The variables of whoever runs the tests would change which program is chosen, so each test
    // starts without them.
    Home().SetVariable("VISUAL", nullptr);
    Home().SetVariable("EDITOR", nullptr);
  }

  // A program at the path in the home that writes its arguments down.
  void WriteRecorder(const std::string& name) const {
    // The arguments go to args.tmp first and are then renamed, so Started, which waits for args to
    // exist, never reads a half-written file. The first line is $0, which shows which recorder
    // ran. mv is given with its directory because one test leaves only recorders on PATH.
    const std::string path = Home().WriteFile(
        name, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$HOME/args.tmp\"\n/bin/mv \"$HOME/args.tmp\" \"$HOME/args\"\n");
    chmod(path.c_str(), 0700);
  }
  // What the started program wrote down; empty when it wrote nothing
  // within a minute.
  std::string Started() const {
    // The editor runs as a process of its own and may write after OpenInScriptEditor has returned,
    // hence the polling. The file is not removed after reading, so a second start in one test
    // would be answered with the first one's arguments.
    const std::string path = Home().Path("args");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ql::testing::TempHome::ReadFile(path);
  }
};

TEST_F(ScriptEditorStartTest, NotepadOpensTheScriptWithXdgOpenAsOneArgument) {
  // The blank, both kinds of quotes and $(x) would be split or expanded by a shell. The path
  // arriving unchanged on one line shows that none was in between. The script need not exist, as
  // the recorder only writes its name.
  const std::string script = Home().Path("my scripts/it's \"$(x)\".cvl");
  const EditorStart start = OpenInScriptEditor(u"notepad", ql::Utf8ToUtf16(script));
  EXPECT_EQ(start.error, 0);
  // The result gives the name that was looked up, while the recorder's first line gives the full
  // path it was found at.
  EXPECT_EQ(start.program, "xdg-open");
  EXPECT_EQ(Started(), Home().Path("bin/xdg-open") + "\n" + script + "\n");
}

TEST_F(ScriptEditorStartTest, WithEditorSetNotepadOpensItInATerminal) {
  Home().SetVariable("EDITOR", "vi -n");
  ASSERT_EQ(OpenInScriptEditor(u"notepad.exe", u"/tmp/a.cvl").error, 0);
  // The words of EDITOR arrive as separate arguments after -e, and the script comes last: vi, -n,
  // /tmp/a.cvl.
  EXPECT_EQ(Started(), Home().Path("bin/x-terminal-emulator") + "\n-e\nvi\n-n\n/tmp/a.cvl\n");
}

// A machine without xdg-open and the desktops' editors, as a bare window
// manager's: notepad is vi in xterm; without those, nothing starts.
TEST_F(ScriptEditorStartTest, WithoutXdgOpenNotepadIsViInATerminalOrNothing) {
  for (const char* program : {"xterm", "vi"}) WriteRecorder(std::string("bare/") + program);
  const std::string bare = Home().Path("bare");
  // This replaces PATH instead of extending it, so the xdg-open recorder from SetUp is out of
  // reach too.
  Home().SetVariable("PATH", bare);
  const EditorStart start = OpenInScriptEditor(u"notepad", u"/tmp/a.cvl");
  EXPECT_EQ(start.error, 0);
  EXPECT_EQ(start.program, "xterm");
  // The xterm recorder writes this and starts nothing, so the vi recorder never runs; it only has
  // to be found.
  EXPECT_EQ(Started(), bare + "/xterm\n-e\nvi\n/tmp/a.cvl\n");
  // No program is in this directory, so nothing is chosen. The error is then ENOENT with an empty
  // program name, unlike a named editor that is missing, whose name is kept.
  Home().SetVariable("PATH", Home().Path("empty"));
  const EditorStart none = OpenInScriptEditor(u"notepad", u"/tmp/a.cvl");
  EXPECT_EQ(none.error, ENOENT);
  EXPECT_EQ(none.program, "");
}

TEST_F(ScriptEditorStartTest, AnEditorThatCannotBeStartedIsItsError) {
  // An editor other than notepad is taken as it is without being looked for first, so its absence
  // shows up only on starting it. The result keeps the name for a message to the user.
  const EditorStart missing = OpenInScriptEditor(u"no-such-editor-here", u"/tmp/a.cvl");
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.program, "no-such-editor-here");
  // An empty setting gives no command at all, which is told apart from a program that is missing.
  EXPECT_EQ(OpenInScriptEditor(u"", u"/tmp/a.cvl").error, EINVAL);
}

}  // namespace
}  // namespace ql::desktop::test
