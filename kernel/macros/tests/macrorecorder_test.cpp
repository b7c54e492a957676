// Recording actions and writing them as a script, against golden files.
#include "macros/macrorecorder.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temphome.h"

namespace ql::macros::test {

namespace {

using ql::testing::TempHome;
using ql::testing::TempHomeTest;
using namespace std::string_literals;

// The recorder has to begin its script with exactly this text, blank lines included. Body cuts it
// off by its length, so a change to the recorder's header has to be repeated here.
constexpr std::string_view kHeader =
    "' This is a recorded script from Quillon\n' Editing may be required.\n\n\nOption Explicit\n\nSub Main\n";

// The statement lines of a plain-form script, between Sub Main and End Sub.
std::string Body(const MacroRecorder& recorder) {
  // The frame is stripped by length and not by searching, so both ends are checked first. A
  // recording of one typed a leaves the single indented EmKeys line with its line end. Labels
  // after the statements, such as Finish:, stay in the result.
  std::string script = recorder.Script(false);
  EXPECT_EQ(script.rfind(kHeader, 0), 0u);
  EXPECT_TRUE(script.ends_with("End Sub\n"));
  return script.substr(kHeader.size(), script.size() - kHeader.size() - std::string_view("End Sub\n").size());
}

// A typed character that no emulation key names.
MacroAction Typed(char16_t c) { return MacroAction::Key(0x41, 0, c, ""); }
// A key of the emulation, with the character it also has.
MacroAction EmKey(const std::string& name, int32_t id = 5, char16_t c = kNoKeyCharacter) {
  return MacroAction::Key(0x0D, id, c, name);
}

// One action goes in per UTF-16 unit; joining them into one EmKeys line is left to the recorder.
void TypeText(MacroRecorder& recorder, std::u16string_view text) {
  for (char16_t c : text) recorder.Record(Typed(c));
}

std::string GoldenPath(const std::string& name) { return std::string(QL_MACROS_GOLDEN_DIR) + "/" + name; }

TEST(MacroRecorder, RecordsOnlyWhileOnAndKeepsItsActionsWhenStopped) {
  MacroRecorder recorder;
  recorder.Record(Typed(u'a'));
  EXPECT_TRUE(recorder.Actions().empty()) << "not recording";
  EXPECT_EQ(recorder.Start(), 0);
  EXPECT_TRUE(recorder.Recording());
  recorder.Record(Typed(u'a'));
  // Recording is on at this point, so it is the kind alone that gets these dropped, and the size
  // stays at the one typed a.
  for (int unknown : {6, 8, 12, 99}) recorder.Record(MacroAction::Of(static_cast<MacroActionKind>(unknown)));
  EXPECT_EQ(recorder.Actions().size(), 1u) << "kinds the recorder does not know are dropped";
  EXPECT_EQ(recorder.Stop(), 0);
  EXPECT_EQ(recorder.Actions().size(), 1u);
  EXPECT_EQ(Body(recorder), "    EmKeys \"a\"\n") << "a stopped recording still saves";
  recorder.Start();
  EXPECT_TRUE(recorder.Actions().empty()) << "a new start discards";
}

TEST(MacroRecorder, AnEmptyRecordingIsTheFrameAlone) {
  MacroRecorder recorder;
  recorder.Start();
  EXPECT_EQ(recorder.Script(false), std::string(kHeader) + "End Sub\n");
  // With no actions the two forms are identical: the automation form adds no lines of its own to
  // an empty recording.
  EXPECT_EQ(recorder.Script(true), std::string(kHeader) + "End Sub\n");
}

TEST(MacroRecorder, KeysGroupUntilAnEmulationKeyOrAnotherAction) {
  MacroRecorder recorder;
  recorder.Start();
  TypeText(recorder, u"ls");
  // A named key joins the open group and then closes it: l, s and Enter share one line, and the
  // next character begins another.
  recorder.Record(EmKey("Enter"));
  // Braces and backslashes are escaped because {Enter} and \t mean something in EmKeys text. Tab,
  // return and line feed are written as escapes too.
  TypeText(recorder, u"a{b}\\c\t\r\n");
  recorder.Record(MacroAction::Key(0x10, 0, kNoKeyCharacter, ""));  // a shift key: dropped
  // Character 0 leaves no trace either. Neither dropped key closes the group, so the x below still
  // lands on the line that begins with a.
  recorder.Record(Typed(0));
  recorder.Record(MacroAction::Key(0x70, 9, u'x', ""));  // no name: the character counts
  recorder.Record(MacroAction::Clipboard(1));
  // A quote ends the script string and is joined in as chr$(34). The last two characters show the
  // narrowing to one byte: U+00E9 becomes \xe9, and U+20AC keeps its low byte, \xac.
  TypeText(recorder, u"say \"hi\"\u00e9\u20ac");
  EXPECT_EQ(Body(recorder),
            "    EmKeys \"ls{Enter}\"\n"
            "    EmKeys \"a\\{b\\}\\\\c\\t\\r\\nx\"\n"
            "    ClipboardPaste\n"
            "    EmKeys \"say \" + chr$(34) + \"hi\" + chr$(34) + \"\\xe9\\xac\"\n");
}

TEST(MacroRecorder, SelectionsOfOneShapeMergeIntoTheirLastCorners) {
  MacroRecorder recorder;
  recorder.Start();
  // This rectangle leaves no line because another of the same shape follows directly.
  recorder.Record(MacroAction::Selection(0, 0, 1, 0, 1));
  // Corners are counted from 0 here and from 1 in the script, and the two middle numbers change
  // places: 2, 5, 3, 9 is written as 3, 4, 6, 10.
  recorder.Record(MacroAction::Selection(0, 2, 5, 3, 9));
  recorder.Record(MacroAction::Selection(1, 0, 0, 4, 7));
  recorder.Record(MacroAction::Selection(2, 0, 0, 0, 0));
  recorder.Record(MacroAction::Selection(2, 0, 0, 0, 0));
  EXPECT_EQ(Body(recorder),
            "    DispSelectRect 3, 4, 6, 10\n"
            "    DispSelectCont 1, 5, 1, 8\n"
            "    DispSelectAll\n");
}

TEST(MacroRecorder, AKeyboardReadyWaitAddsTheTimeoutFooterOnce) {
  MacroRecorder recorder;
  recorder.Start();
  // State 0 writes a wait line and state 1 writes nothing, so three actions give two waits. Both
  // jump to the one Timeout label, and the goto Finish keeps a run without a timeout from falling
  // into the message.
  recorder.Record(MacroAction::KeyboardState(0));
  recorder.Record(MacroAction::KeyboardState(1));
  recorder.Record(MacroAction::KeyboardState(0));
  EXPECT_EQ(Body(recorder),
            "    if WaitForKbdReady(5000) = 0 then goto Timeout\n"
            "    if WaitForKbdReady(5000) = 0 then goto Timeout\n"
            "    goto Finish\n\n"
            "Timeout:\n"
            "    MsgBox \"Timed out waiting for a host response\"\n\n"
            "Finish:\n");
}

TEST(MacroRecorder, TypingWaitsForTheLastHostTextBeforeIt) {
  struct Case {
    std::vector<std::string> blocks;
    std::string wait;
  };
  // The wait text is at most the last ten bytes of what the host sent, joined across blocks. A
  // return, a line feed and "login: " are nine bytes and stay whole; with twelve letters after the
  // line break there are fourteen, so the break and "ab" fall away and the wait is still written.
  const Case cases[] = {
      {{"\r\nlogin: "}, "    WaitForString 0,chr$(13) + chr$(10) + \"login: \"\n"},
      {{"\r\n", "login: "}, "    WaitForString 0,chr$(13) + chr$(10) + \"login: \"\n"},
      {{"\r", "\n", "log", "in: "}, "    WaitForString 0,chr$(13) + chr$(10) + \"login: \"\n"},
      {{"\r\nabcdefghijkl"}, "    WaitForString 0,\"cdefghijkl\"\n"},
      {{"no line break"}, ""},
      {{"a\r"}, "    WaitForString 0,\"a\" + chr$(13)\n"},
      // A line break inside a later block drops the older text; the block's
      // last ten bytes stay, whatever they hold.
      {{"old\r\n", "junk\r\nPass: "}, "    WaitForString 0,\"nk\" + chr$(13) + chr$(10) + \"Pass: \"\n"},
      {{"\r\nsay \"hi\"\xe9"},
       "    WaitForString 0,chr$(10) + \"say \" + chr$(34) + \"hi\" + chr$(34) + chr$(233)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.blocks));
    MacroRecorder recorder;
    recorder.Start();
    for (const std::string& block : c.blocks) recorder.Record(MacroAction::HostData(block));
    recorder.Record(Typed(u'x'));
    // The x has used up the earlier host text, so this block stands alone. Having no line break it
    // causes no wait, and it does not split the typing either: x and y share one line.
    recorder.Record(MacroAction::HostData("more"));
    recorder.Record(Typed(u'y'));
    EXPECT_EQ(Body(recorder), c.wait + "    EmKeys \"xy\"\n") << "host text without a line break is not waited for";
  }
}

class MacroRecorderFile : public TempHomeTest {
 protected:
  // A login to a host, typing, then the keyboard and the connection.
  static void RecordLogin(MacroRecorder& recorder) {
    // Start discards earlier actions, so the helper can be given a used recorder. Nothing stops
    // the recording afterwards; the tests save while it is still on.
    recorder.Start();
    recorder.Record(MacroAction::Connection(0));
    recorder.Record(MacroAction::HostData("Welcome\r\n"));
    recorder.Record(MacroAction::HostData("\r\nlogin: "));
    TypeText(recorder, u"guest");
    // This Enter carries a name and a character at once, unlike the one in the grouping test,
    // which has a name alone.
    recorder.Record(EmKey("Enter", 5, u'\r'));
    recorder.Record(MacroAction::HostData("\r\nPassword: "));
    TypeText(recorder, u"s3cr\"t");
    recorder.Record(EmKey("Enter", 5, u'\r'));
    recorder.Record(MacroAction::KeyboardState(1));
    recorder.Record(MacroAction::KeyboardState(0));
    recorder.Record(MacroAction::HostData("\r\n$ "));
    TypeText(recorder, u"ls -l");
    recorder.Record(EmKey("Enter", 5, u'\r'));
    recorder.Record(MacroAction::Connection(1));
  }

  // Saves into the temporary home and compares whole files. A failed assertion leaves this helper
  // but not the calling test, so later calls still run.
  void ExpectGolden(const MacroRecorder& recorder, const std::string& file, const std::string& golden) {
    const std::string path = Home().Path(file);
    ASSERT_EQ(recorder.SaveToFile(path), 0);
    const std::string expected = TempHome::ReadFile(GoldenPath(golden));
    // Without this check an empty golden file would match an empty script.
    ASSERT_FALSE(expected.empty()) << GoldenPath(golden);
    EXPECT_EQ(TempHome::ReadFile(path), expected);
  }
};

TEST_F(MacroRecorderFile, ALoginInTheScriptEnginesOwnCommands) {
  MacroRecorder recorder;
  RecordLogin(recorder);
  ExpectGolden(recorder, "login.cvl", "login.cvl");
  ExpectGolden(recorder, "login", "login.cvl");
  // The last extension decides the form: .bas followed by .txt still gives the plain commands, as
  // does a name with no extension.
  ExpectGolden(recorder, "login.bas.txt", "login.cvl");
}

TEST_F(MacroRecorderFile, ALoginAsCallsOnTheAutomationObject) {
  MacroRecorder recorder;
  RecordLogin(recorder);
  ExpectGolden(recorder, "login.bas", "login.bas");
  // The extension is compared without regard to case.
  ExpectGolden(recorder, "LOGIN.BAS", "login.bas");
}

TEST_F(MacroRecorderFile, EditingPrintingAndTheEmulation) {
  MacroRecorder recorder;
  recorder.Start();
  recorder.Record(MacroAction::Selection(0, 0, 0, 0, 0));
  recorder.Record(MacroAction::Selection(0, 1, 3, 2, 40));
  recorder.Record(MacroAction::Clipboard(0));
  recorder.Record(MacroAction::Selection(1, 4, 6, 10, 20));
  recorder.Record(MacroAction::Print(1));
  recorder.Record(MacroAction::Selection(2, 0, 0, 0, 0));
  recorder.Record(MacroAction::Clipboard(0));
  recorder.Record(MacroAction::Print(0));
  recorder.Record(MacroAction::Print(2));
  recorder.Record(MacroAction::Clipboard(1));
  recorder.Record(MacroAction::Of(MacroActionKind::Break));
  recorder.Record(MacroAction::Of(MacroActionKind::EmulationReset));
  recorder.Record(MacroAction::Of(MacroActionKind::UnlockFlow));
  recorder.Stop();
  ExpectGolden(recorder, "editing.cvl", "editing.cvl");
  // The same stopped recording is saved a second time, so saving must leave the actions as they
  // were.
  ExpectGolden(recorder, "editing.bas", "editing.bas");
}

TEST_F(MacroRecorderFile, AnyCharacterMakesValidScriptText) {
  MacroRecorder recorder;
  recorder.Start();
  // The s suffix keeps the zero byte and the text after it; a plain literal would be cut off there
  // when turned into a string.
  recorder.Record(MacroAction::HostData("\x1b[1m\"quoted\"\x7f\xff\0end"s));
  // U+0100 has a low byte of 0, the edge case of the narrowing to one byte.
  TypeText(recorder, u"\"{}\\\t\x01\u00a0\u0100");
  recorder.Record(MacroAction::HostData("\r\n\""));
  recorder.Record(EmKey("PF1"));
  // Quotes can also come in through a key name, not just through typed or host text.
  recorder.Record(MacroAction::Key(0x71, 6, kNoKeyCharacter, "Say \"No\""));
  ExpectGolden(recorder, "quoting.cvl", "quoting.cvl");
}

TEST_F(MacroRecorderFile, AFileThatCannotBeCreatedIsCodeFour) {
  MacroRecorder recorder;
  recorder.Start();
  // The parent directories do not exist, and SaveToFile is expected to report that and not create
  // them.
  EXPECT_EQ(recorder.SaveToFile(Home().Path("missing/dir/macro.cvl")), kRecorderFileNotCreated);
  EXPECT_EQ(recorder.SaveToFile(Home().Root()), kRecorderFileNotCreated) << "a directory";
}

}  // namespace

}  // namespace ql::macros::test
