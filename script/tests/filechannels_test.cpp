/*
 * Runs scripts on real files in a temporary home and checks channel, file and directory
 * statements. A test writes its input files, runs the source with the home as the task's
 * directory, then compares globals, read back as text, and the files left on disk. Scripts that
 * expect failures turn on On Error Resume Next, copy Err into a variable after the statement and
 * clear it before the next one. One test calls the library directly with operands the compiler
 * would not produce.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "libraryrun.h"
#include "testing/temphome.h"

namespace ql::script::test {
namespace {

class FileChannels : public ::ql::testing::TempHomeTest {
 protected:
  // Runs the script with the temporary home as the task's directory.
  std::unique_ptr<LibraryRun> Run(const std::string& source) {
    std::unique_ptr<LibraryRun> run = RunWithLibrary(source, Home().Root());
    // These checks do not stop the test, because a function that returns a value cannot use
    // ASSERT. A test that reads globals therefore asserts the task again.
    EXPECT_NE(run->Task(), nullptr) << source << run->Errors();
    if (run->Task() != nullptr) {
      EXPECT_EQ(run->Task()->State(), TScriptTask::kEnded) << source << compiler::test::Narrow(run->Task()->FatalText());
    }
    return run;
  }
  std::string Read(const std::string& name) const { return ::ql::testing::TempHome::ReadFile(Home().Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Home().Path(name)); }
};

TEST_F(FileChannels, OpenModesAndChannelNumbers) {
  const auto run = Run(
      "On Error Resume Next\n"
      "Open \"missing\" For Append As #1\na% = Err\nErr = 0\n"
      "Open \"made\" For Output As #1\nb% = Err\n"
      "Open \"made\" For Input As #1\nc% = Err\nErr = 0\n"
      "Open \"made\" For Input As #0\nd% = Err\nErr = 0\n"
      "Open \"made\" For Input As #255\ne% = Err\nErr = 0\n"
      "Open \"nodir/x\" For Output As #2\nf% = Err\nErr = 0\n"
      "Open \"missing\" For Input As #2\ng% = Err\nErr = 0\n"
      "m% = FileAttr(1, 0)\n");
  ASSERT_NE(run->Task(), nullptr);
  // Append does not create a missing file; it fails with 53.
  EXPECT_EQ(run->Global("a%"), "53");
  EXPECT_FALSE(Exists("missing"));
  EXPECT_EQ(run->Global("b%"), "0");
  EXPECT_TRUE(Exists("made"));
  // Channel 1 is still open from the line before, hence 55. Channels 0 and 255 lie outside the
  // range 1 to 254 and give 52.
  EXPECT_EQ(run->Global("c%"), "55");
  EXPECT_EQ(run->Global("d%"), "52");
  EXPECT_EQ(run->Global("e%"), "52");
  // A missing directory gives 76, a missing file 53.
  EXPECT_EQ(run->Global("f%"), "76");
  EXPECT_EQ(run->Global("g%"), "53");
  // Channel 1 is still in output mode, 2: the refused second Open left it alone.
  EXPECT_EQ(run->Global("m%"), "2");
}

// The compiler emits only the modes 1, 2 and 8: another comes only from a
// damaged image, and opens nothing.
TEST_F(FileChannels, AnOpenModeOfNoKindIsRefused) {
  const auto run = Run("x% = 1\n");
  ASSERT_NE(run->Task(), nullptr);
  TScriptTask& task = *run->Task();
  // The operands go on in the order channel, mode, name; 4 is the mode under test.
  task.Stack().PushInteger(1);
  task.Stack().PushInteger(4);
  task.Stack().PushString(ScriptString::Create(task, "odd"));
  ASSERT_TRUE(run->services.library.Call(task, builtin::kOpen));
  EXPECT_EQ(task.ErrorNumber(), 54);
  // The operands are taken off even though the open is refused.
  EXPECT_EQ(task.Stack().Count(), 0u);
  EXPECT_FALSE(Exists("odd"));
  // Eof on channel 1 shows that the refused open did not occupy it.
  task.Stack().PushInteger(1);
  ASSERT_TRUE(run->services.library.Call(task, builtin::kEof));
  EXPECT_EQ(task.ErrorNumber(), 52);
  // Eof leaves a result even when it fails, and it has to be taken off.
  task.Stack().PopInteger();
}

TEST_F(FileChannels, FreeFileFreshAndWithEveryChannelOpen) {
  // The loop opens all 254 channels on one file, after which FreeFile answers 0 for none free.
  // Closing 7 makes that the lowest free number, and Reset frees them all, so the answer is 1
  // again.
  const auto run = Run(
      "a% = FreeFile\nFor i% = 1 To 254\nOpen \"f\" For Output As #i%\nNext i%\nb% = FreeFile\n"
      "Close #7\nc% = FreeFile\nReset\nd% = FreeFile\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a%"), "1");
  EXPECT_EQ(run->Global("b%"), "0");
  EXPECT_EQ(run->Global("c%"), "7");
  EXPECT_EQ(run->Global("d%"), "1");
}

TEST_F(FileChannels, PrintSeparatorsAndZones) {
  Run("Open \"semi\" For Output As #1\nPrint #1, \"a\"; \"b\"\nClose #1\n"
      "Open \"comma\" For Output As #1\nPrint #1, \"a\", \"b\"\nClose #1\n"
      "Open \"trail\" For Output As #1\nPrint #1, \"a\"; \"b\";\nPrint #1, \"c\"\nClose #1\n"
      "Open \"zones\" For Output As #1\nPrint #1, \"abc\",\nPrint #1, 12; \"x\"\nClose #1\n"
      "Open \"write\" For Output As #1\nWrite #1, \"w\", 2\nClose #1\n"
      "Open \"semi\" For Append As #2\nPrint #2, \"more\"\nClose #2\n");
  // The second line comes from reopening the file For Append on another channel, which keeps what
  // was there.
  EXPECT_EQ(Read("semi"), "ab\r\nmore\r\n");
  // A comma moves to the next zone of 14 columns: one letter and 13 blanks.
  EXPECT_EQ(Read("comma"), "a" + std::string(13, ' ') + "b\r\n");
  EXPECT_EQ(Read("trail"), "abc\r\n");
  // A trailing comma pads to the next zone; numbers are printed as text.
  EXPECT_EQ(Read("zones"), "abc" + std::string(11, ' ') + "12x\r\n");
  // Write separates with zones as Print does and puts no quotes round text.
  EXPECT_EQ(Read("write"), "w" + std::string(13, ' ') + "2\r\n");
}

TEST_F(FileChannels, LinesAndNumbersRead) {
  // One Line Input takes at most 512 characters. The 600 are read as 512 and then 88, and only the
  // third read reaches the next line.
  Home().WriteFile("long", std::string(600, 'x') + "\nend\r\n");
  // The last line has no line end: it is still read whole, and only the read after it fails with
  // 62.
  Home().WriteFile("last", "one\ntwo");
  Home().WriteFile("numbers", "12 34\n-5 2.5\nword here\n");
  // The length is given because the text contains a zero byte, at which a plain literal would be
  // cut off.
  Home().WriteFile("zero", std::string("ab\0cd\nnext\n", 11));
  const auto run = Run(
      "On Error Resume Next\n"
      "Open \"long\" For Input As #1\nLine Input #1, a$\nLine Input #1, b$\nLine Input #1, c$\nClose #1\n"
      "Open \"last\" For Input As #1\nLine Input #1, d$\nLine Input #1, e$\nf% = Eof(1)\nLine Input #1, g$\n"
      "h% = Err\nErr = 0\nClose #1\n"
      "Open \"numbers\" For Input As #1\nInput #1, i%, j%\nInput #1, k&, l!\nInput #1, v, w$, x%\nClose #1\n"
      "Open \"zero\" For Input As #1\nLine Input #1, y$\nLine Input #1, z$\nClose #1\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a$"), std::string(512, 'x'));
  EXPECT_EQ(run->Global("b$"), std::string(88, 'x'));
  EXPECT_EQ(run->Global("c$"), "end");
  EXPECT_EQ(run->Global("d$"), "one");
  EXPECT_EQ(run->Global("e$"), "two");
  EXPECT_EQ(run->Global("f%"), "1");
  EXPECT_EQ(run->Global("h%"), "62");
  EXPECT_EQ(run->Global("i%"), "12");
  EXPECT_EQ(run->Global("j%"), "34");
  EXPECT_EQ(run->Global("k&"), "-5");
  EXPECT_EQ(run->Global("l!"), "2.5");
  // A text variable takes the rest of the line (here empty after 2.5),
  // the next the line after; a number at the end of the file is 0.
  EXPECT_EQ(run->Global("v"), "");
  EXPECT_EQ(run->Global("w$"), "word here");
  EXPECT_EQ(run->Global("x%"), "0");
  // A zero byte ends the line's text, not the line.
  EXPECT_EQ(run->Global("y$"), "ab");
  EXPECT_EQ(run->Global("z$"), "next");
}

TEST_F(FileChannels, LofKeepsThePositionAndSeekMovesIt) {
  // The file is 6 + 7 = 13 bytes long, line ends included.
  Home().WriteFile("two", "first\nsecond\n");
  const auto run = Run(
      "Open \"two\" For Input As #1\nLine Input #1, a$\nn& = Lof(1)\nLine Input #1, b$\nSeek 1, 0\n"
      "Line Input #1, c$\ns$ = Input$(3, 1)\nv = Input(3, 1)\nClose #1\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a$"), "first");
  EXPECT_EQ(run->Global("n&"), "13");
  // Lof was called between the two reads, so getting the second line shows that the position did
  // not move.
  EXPECT_EQ(run->Global("b$"), "second");
  EXPECT_EQ(run->Global("c$"), "first");
  // Input$ and Input share the channel's position: after "sec" the next three characters are
  // "ond".
  EXPECT_EQ(run->Global("s$"), "sec");
  EXPECT_EQ(run->Global("v"), "ond");
}

TEST_F(FileChannels, InputOfBytesPastTheEnd) {
  Home().WriteFile("short", "ab");
  const auto run = Run(
      "On Error Resume Next\nOpen \"short\" For Input As #1\ns$ = Input$(4, 1)\na% = Err\nErr = 0\n"
      "t$ = \"[\" & Input$(0, 1) & \"]\"\nb% = Err\n");
  ASSERT_NE(run->Task(), nullptr);
  // The two missing characters are filled with blanks, and the text is assigned although error 62
  // is raised.
  EXPECT_EQ(run->Global("s$"), "ab  ");
  EXPECT_EQ(run->Global("a%"), "62");
  // A count of 0 raises error 5, yet yields an empty text that the concatenation still uses.
  EXPECT_EQ(run->Global("t$"), "[]");
  EXPECT_EQ(run->Global("b%"), "5");
}

TEST_F(FileChannels, WritingOnAnInputChannelAndClosingUnopenedOnes) {
  Home().WriteFile("in", "keep\n");
  const auto run = Run(
      "On Error Resume Next\nOpen \"in\" For Input As #1\nPrint #1, \"x\"\na% = Err\nErr = 0\n"
      "Open \"out\" For Output As #2\nClose 3, 2\nb% = Err\nErr = 0\nc% = FileAttr(2, 0)\n"
      "Print #9, \"x\"\nd% = Err\n");
  ASSERT_NE(run->Task(), nullptr);
  // Printing to a channel opened For Input gives 70 and leaves the file unchanged.
  EXPECT_EQ(run->Global("a%"), "70");
  EXPECT_EQ(Read("in"), "keep\n");
  // The first failure stops the list: channel 2 stays open.
  EXPECT_EQ(run->Global("b%"), "52");
  EXPECT_EQ(run->Global("c%"), "2");
  EXPECT_EQ(run->Global("d%"), "52");
}

TEST_F(FileChannels, FileAndDirectoryBuiltins) {
  Home().WriteFile("src", "copy me");
  Home().WriteFile("other", "x");
  const auto run = Run(
      "On Error Resume Next\n"
      "FileCopy \"nothere\", \"target\"\na% = Err\nErr = 0\n"
      "FileCopy \"src\", \"copy\"\nb% = Err\n"
      "FileRename \"copy\", \"other\"\nc% = Err\nErr = 0\n"
      "FileRename \"gone\", \"new\"\nd% = Err\nErr = 0\n"
      "FileRename \"copy\", \"renamed\"\ne% = FileExists(\"renamed\") + 10 * FileExists(\"copy\")\n"
      "FileDelete \"renamed\"\nFileDelete \"renamed\"\nf% = Err\nErr = 0\n"
      "Kill \"nothere\"\ng% = Err\nErr = 0\n"
      "MkDir \"dir\"\nMkDir \"no/dir\"\nh% = Err\nErr = 0\n"
      "Name \"other\" As \"dir/moved\"\ni% = FileExists(\"dir/moved\")\n"
      "RmDir \"dir\"\nj% = Err\nErr = 0\nKill \"dir/moved\"\nRmDir \"dir\"\nk% = Err\n"
      "RmDir \"dir\"\nl% = Err\nErr = 0\n"
      "ChDrive \"\"\nm% = Err\nChDrive \"c\"\nn% = Err\nErr = 0\nChDir \"nowhere\"\no% = Err\n");
  ASSERT_NE(run->Task(), nullptr);
  EXPECT_EQ(run->Global("a%"), "53");
  EXPECT_FALSE(Exists("target"));
  EXPECT_EQ(run->Global("b%"), "0");
  // By the end of the script this file has been renamed and then deleted, so nothing is read.
  EXPECT_EQ(Read("copy"), "");
  // A rename does not replace an existing file. The source survives the refusal, as the later
  // rename of "copy" succeeds.
  EXPECT_EQ(run->Global("c%"), "58");
  EXPECT_EQ(run->Global("d%"), "53");
  // Two answers in one number: 1 for "renamed" plus 10 * 0 for "copy", which is gone.
  EXPECT_EQ(run->Global("e%"), "1");
  EXPECT_EQ(run->Global("f%"), "53");
  // Kill answers a missing file with 76, where FileDelete gives 53.
  EXPECT_EQ(run->Global("g%"), "76");
  EXPECT_EQ(run->Global("h%"), "64");
  EXPECT_EQ(run->Global("i%"), "1");
  // The directory still holds "moved", so RmDir refuses; once that file is killed the same call
  // succeeds.
  EXPECT_EQ(run->Global("j%"), "70");
  EXPECT_EQ(run->Global("k%"), "0");
  EXPECT_EQ(run->Global("l%"), "76");
  // An empty drive name is accepted without an error, while "c" gives 68.
  EXPECT_EQ(run->Global("m%"), "0");
  EXPECT_EQ(run->Global("n%"), "68");
  EXPECT_EQ(run->Global("o%"), "76");
}

TEST_F(FileChannels, FileCopyCopiesEveryBlock) {
  std::string content;
  // The numbered lines add up to 28890 bytes and no two are alike, so a block lost, repeated or
  // out of place would show.
  for (int i = 0; i < 3000; ++i) content += "line " + std::to_string(i) + "\n";
  Home().WriteFile("big", content);
  Run("FileCopy \"big\", \"big2\"\n");
  EXPECT_EQ(Read("big2"), content);
}

TEST_F(FileChannels, ChDirBelongsToTheTask) {
  // Both tasks run inside this process, so its own current directory must be the same afterwards:
  // ChDir may change only the task's.
  const std::filesystem::path before = std::filesystem::current_path();
  const auto moved = Run(
      "Open \"early\" For Output As #1\nMkDir \"sub\"\nChDir \"sub\"\nOpen \"inner\" For Output As #2\n"
      "Print #1, \"still here\"\nReset\n");
  // A second task from the same directory is not moved by the first.
  const auto other = Run("Open \"outer\" For Output As #1\nClose #1\n");
  EXPECT_TRUE(Exists("sub/inner"));
  EXPECT_FALSE(Exists("inner"));
  EXPECT_TRUE(Exists("outer"));
  // An open channel keeps the file it was opened on.
  EXPECT_EQ(Read("early"), "still here\r\n");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
}  // namespace ql::script::test
