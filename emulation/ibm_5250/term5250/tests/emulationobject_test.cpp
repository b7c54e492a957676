// The emulation object on the display kernel: the models and what they
// select, the kernel's Japanese font mapping, the changed flag, the TN5250
// logging question at a load and the log file's check.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "framework/tracefile.h"
#include "term5250/logfile.h"
#include "term5250/term5250em.h"
#include "term5250/term5250module.h"
#include "testing/emulationharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

// Runs the emulation in a temporary home and looks at it from three sides: its settings, the
// screen size of the harness, and the questions and properties recorded by the test kernel.
class EmulationObject : public ::testing::Test {
 protected:
  Term5250EmEx& Em() { return static_cast<Term5250EmEx&>(harness.Emulation()); }
  int32_t SetInt(std::u16string_view name, int32_t value) {
    return harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
  }
  int32_t SetBool(std::u16string_view name, bool value) {
    return harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
  }
  int32_t SetText(std::u16string_view name, const std::u16string& value) {
    // Text is handed over as the pointer to its characters, not as the address of a variable as
    // for the numbers and flags.
    return harness.Session().PropertySets().SetValue(name, kPropWideText, value.c_str());
  }
  // Counts over the whole life of the harness, so a test that asks repeatedly has to compare with
  // a running total.
  int32_t QuestionsWith(std::u16string_view text) {
    int32_t count = 0;
    for (const auto& question : harness.Kernel().questions) count += question.text == text ? 1 : 0;
    return count;
  }
  // A configuration file of the module's section; its path.
  std::u16string Config(const std::string& section, const std::string& name = "session.qlc") {
    // A second call with the same name writes to the same path, so a test that needs two
    // configurations at once passes a name of its own.
    return Utf8ToUtf16(home.WriteFile(name, "[TERM5250]\r\n" + section));
  }

  // Declared before the harness because members are built in this order and destroyed in reverse:
  // the home is there before the emulation starts and outlives it.
  ql::testing::TempHome home;
  ql::testing::EmulationHarness harness{Term5250Descriptor()};
};

TEST_F(EmulationObject, TheDefaultModelIsThe525111OnA25RowScreen) {
  EXPECT_EQ(Em().Settings5250().Model, 4);
  EXPECT_EQ(Em().Model().text, u"5251-11");
  EXPECT_TRUE(Em().Monochrome());
  EXPECT_TRUE(Em().DisplayMode());
  EXPECT_EQ(Em().Rows(), 24);
  EXPECT_EQ(Em().Columns(), 80);
  // The screen has one row more than the 24 that the emulation reports.
  EXPECT_EQ(harness.Rows(), 25);
  EXPECT_EQ(harness.Columns(), 80);
}

TEST_F(EmulationObject, ModelsSelectColourDoubleByteAndThePrinter) {
  struct Case {
    int32_t value;
    bool monochrome;
    bool doubleByte;
    bool display;
    int32_t screenRows;
  };
  // The cases run on one emulation, each starting from the model before it. Model 4 after the
  // printer 63 thus checks that the screen grows back from 14 rows to 25.
  const Case cases[] = {{54, false, false, true, 25}, {64, false, true, true, 25}, {65, true, true, true, 25},
                        {63, true, false, false, 14}, {4, true, false, true, 25}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetInt(u"IBM 5250 Mode", c.value), TE_OK);
    EXPECT_EQ(Em().Monochrome(), c.monochrome) << c.value;
    EXPECT_EQ(Em().Model().doubleByte, c.doubleByte) << c.value;
    EXPECT_EQ(Em().DisplayMode(), c.display) << c.value;
    EXPECT_EQ(harness.Rows(), c.screenRows) << c.value;
  }
}

TEST_F(EmulationObject, JapaneseCodePagesWithTheYenMapSwitchTheFontMapping) {
  struct Case {
    int32_t codePage;
    bool yen;
    const char16_t* mapping;
  };
  // Page and setting are both needed: 930 without the yen map gives "false", and so do 37 and 1047
  // with it. The fourth case also checks that a mapping already on is taken back.
  const Case cases[] = {{930, true, u"true"}, {932, true, u"true"},   {939, true, u"true"},
                        {930, false, u"false"}, {37, true, u"false"}, {1047, true, u"false"}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetBool(u"MapBackslashToYen", c.yen), TE_OK);
    ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", c.codePage), TE_OK);
    EXPECT_EQ(Em().Settings5250().DBCSCodePage, c.codePage);
    EXPECT_EQ(harness.Kernel().properties[u"JapaneseFontMapping"], c.mapping) << c.codePage << " " << c.yen;
  }
}

TEST_F(EmulationObject, NothingReadsAsChangedAfterALoadOrAChange) {
  harness.Emulation().AfterLoad(Config("TypeAheadSize=7\r\n").c_str(), 0);
  // Shows that the file was really read; otherwise the unchanged flag below would prove nothing.
  EXPECT_EQ(Em().Settings5250().TypeAheadSize, 7);
  EXPECT_FALSE(harness.Emulation().HasChanged());
  ASSERT_EQ(SetInt(u"TypeAheadSize", 9), TE_OK);
  EXPECT_FALSE(harness.Emulation().HasChanged());
}

TEST_F(EmulationObject, ALoadWithTheLogOnAsksOnceAndOnlyYesKeepsIt) {
  struct Case {
    int32_t answer;
    bool kept;
  };
  // Only kAnswerYes keeps the log on. Cancel and the plain 0 count as a no.
  const Case cases[] = {{kAnswerYes, true}, {kAnswerNo, false}, {kAnswerCancel, false}, {0, false}};
  const std::u16string file = Config("TN5250Log=1\r\n");
  int32_t asked = 0;
  for (const Case& c : cases) {
    // Queued before the load, because the question is asked while AfterLoad runs.
    harness.Kernel().answers.push_back(c.answer);
    harness.Emulation().AfterLoad(file.c_str(), 0);
    // The total must rise by exactly one for each load. The file still says TN5250Log=1 after a
    // no, so the next load asks again.
    EXPECT_EQ(QuestionsWith(u"Do you still require TN5250 logging?"), ++asked) << c.answer;
    EXPECT_EQ(Em().Settings5250().TN5250Log, c.kept) << c.answer;
  }
  harness.Emulation().AfterLoad(Config("TN5250Log=0\r\n", "off.qlc").c_str(), 0);
  EXPECT_EQ(QuestionsWith(u"Do you still require TN5250 logging?"), asked) << "the log off asks nothing";
}

TEST_F(EmulationObject, TheLogFileNamesLandInTheLogDirectory) {
  const std::u16string directory = DefaultLogDirectory();
  // An empty directory would turn the expected paths below into names at the root.
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(Em().Settings5250().cfgLogFile, directory + u"/term5250.log");
  // A drive or backslash path keeps just its last part, so D:\logs\old.log and c:old.log both end
  // as old.log. An empty setting takes the default name, and a path that starts with a slash is
  // used as it stands.
  const std::pair<const char16_t*, std::u16string> cases[] = {
      {u"c:\\term5250.log", directory + u"/term5250.log"},
      {u"D:\\logs\\old.log", directory + u"/old.log"},
      {u"c:old.log", directory + u"/old.log"},
      {u"plain.log", directory + u"/plain.log"},
      {u"", directory + u"/term5250.log"},
      {u"/var/tmp/own.log", u"/var/tmp/own.log"},
  };
  for (const auto& [setting, path] : cases) EXPECT_EQ(LogFilePath(setting), path) << Utf16ToUtf8(setting);
}

TEST_F(EmulationObject, SwitchingTheLogOnStartsAnEmptyPrivateFile) {
  const std::string path = home.WriteFile("logs/old.log", "earlier lines\n");
  // The name has to be set before the log goes on, since switching on is what empties the file.
  ASSERT_EQ(SetText(u"cfgLogFile", Utf8ToUtf16(path)), TE_OK);
  ASSERT_EQ(SetBool(u"TN5250Log", true), TE_OK);
  EXPECT_TRUE(Em().Settings5250().TN5250Log);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(path), "");

  // Switched off first, so that the next switch is a real change and opens the file under the new
  // name.
  ASSERT_EQ(SetBool(u"TN5250Log", false), TE_OK);
  ASSERT_EQ(SetText(u"cfgLogFile", u""), TE_OK);
  ASSERT_EQ(SetBool(u"TN5250Log", true), TE_OK);
  // The word struct is needed because the function stat hides the type of the same name.
  struct stat st {};
  ASSERT_EQ(stat(Utf16ToUtf8(DefaultLogFileName()).c_str(), &st), 0) << "the log directory is made";
  // The mask leaves only the permission bits; 0600 lets the owner read and write and gives group
  // and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(QuestionsWith(u"Could not open specified log file"), 0);
}

TEST_F(EmulationObject, ALogFileThatCannotBeMadeSafelySwitchesTheLogOff) {
  const std::string other = home.WriteFile("precious.txt", "keep me\n");
  const std::string link = home.Path("link.log");
  ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0);
  // Four kinds of refusal: a directory that does not exist, a symbolic link, a device and a
  // directory in place of a file.
  const std::string cases[] = {home.Path("missing/dir/x.log"), link, "/dev/null", home.Root()};
  int32_t errors = 0;
  for (const std::string& path : cases) {
    ASSERT_EQ(SetText(u"cfgLogFile", Utf8ToUtf16(path)), TE_OK);
    // The call itself succeeds even when the file is refused. The refusal shows in the setting,
    // which reads false again, and in the message, so each round starts with the log off.
    ASSERT_EQ(SetBool(u"TN5250Log", true), TE_OK);
    EXPECT_FALSE(Em().Settings5250().TN5250Log) << path;
    EXPECT_EQ(QuestionsWith(u"Could not open specified log file"), ++errors) << path;
    EXPECT_EQ(harness.Kernel().questions.back().caption, u"LOG FILE ERROR");
  }
  // The link's target keeps its text, so the log was neither emptied nor written through the link.
  EXPECT_EQ(ql::testing::TempHome::ReadFile(other), "keep me\n");
  EXPECT_FALSE(access(home.Path("missing").c_str(), F_OK) == 0) << "no directory is made for a named file";
}

TEST_F(EmulationObject, ThePrinterHidesTheCursorKeptAtTheLoadAndADisplayGivesItBack) {
  CursorDetailsRecord details{};
  Em().Screen().ReadCursorDetails(details);
  ASSERT_EQ(details.visible, 1);
  // Loads while the cursor is visible, as that is the state the printer model has to give back
  // later.
  harness.Emulation().AfterLoad(Config("").c_str(), 0);
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 63), TE_OK);
  Em().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 0);
  // Saved while the cursor is hidden. If the save took over the hidden state, the switch to a
  // display below would read 0.
  harness.Emulation().Save(home.WidePath("printer.qlc").c_str());
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 56), TE_OK);
  Em().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 1) << "a printer's save keeps the cursor visible";
  // A reset must not bring the hidden state back either.
  harness.Emulation().Reset(0, 0, 0);
  Em().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 1);
}

// Uses no fixture, because the locale has to be in place before the harness is built, and a
// fixture's harness would already exist when the test body starts.
TEST(KeyboardLanguage, TheLocaleChoosesTheDoubleByteInput) {
  // The region matters as well as the language: zh_TW gives 1 and zh_CN gives 4. A locale outside
  // the four gives 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"zh_TW.UTF-8", 1}, {"ja_JP.UTF-8", 2}, {"ko_KR.UTF-8", 3}, {"zh_CN.UTF-8", 4}, {"en_GB.UTF-8", 0}, {"C", 0}};
  for (const auto& [locale, language] : cases) {
    // A new home and harness for each case, so that no emulation answers for an earlier locale.
    ql::testing::TempHome home;
    home.SetVariable("LC_ALL", locale);
    ql::testing::EmulationHarness harness{Term5250Descriptor()};
    EXPECT_EQ(static_cast<Term5250EmEx&>(harness.Emulation()).KeyboardLanguage(), language) << locale;
  }
}

}  // namespace
}  // namespace ql::ibm5250::test
