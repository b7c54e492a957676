// The window layout file "layout.ini" in a temporary home: which files
// pass the format check, what a partial file gives, and what a save
// writes and a load gives back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/mstream.h>

#include <filesystem>
#include <string>

#include "desktop/globalcfg.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::TempHome;

// The memory stream reads the string's own bytes without copying them, so `bytes` must outlive it.
// The length is passed explicitly, so a zero byte inside the text reaches the check like any other
// byte.
bool Valid(const std::string& bytes) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return TGlobalCfg::ValidConfigFormat(stream);
}

// Each test gets its own temporary home, and File() names the one layout file in it that the tests
// write, load and save.
class GlobalCfgTest : public ql::testing::TempHomeTest {
 protected:
  std::u16string File() const { return Home().WidePath("layout.ini"); }
  // The settings a file of this text gives, starting from the defaults.
  TGlobalCfg Loaded(const std::string& text, bool* accepted = nullptr) const {
    // Each call replaces the file of the call before. The settings object is new, so a field the
    // text does not name keeps its default.
    Home().WriteFile("layout.ini", text);
    TGlobalCfg config;
    const bool result = config.Load(File());
    // The answer of Load is handed out only when asked for; the settings come back either way, so
    // a test can look at what a refused file left behind.
    if (accepted) *accepted = result;
    return config;
  }
};

TEST(GlobalCfgFormat, MalformedLinesAreFound) {
  const struct {
    const char* name;
    // A std::string rather than a C string, because one case holds a zero byte. That case gives
    // its length, 12 for the group, 1 for the zero and 13 for the key, 26 in all; without it the
    // text would end at the zero and the key would not be tested.
    std::string bytes;
    bool valid;
  } cases[] = {
      {"comment", "[Persistent]\n;comment\n", false},
      {"unclosed group", "[Persistent\nTabsVisible=1\n", false},
      {"empty key", "[Persistent]\n=1\n", false},
      {"no equals", "[Persistent]\nTabsVisible\n", false},
      {"blank before group", " [Persistent]\n", false},
      {"empty", "", true},
      {"blank lines", "\n\n\r\n\r\r\n\n", true},
      {"group and keys", "[Persistent]\r\nTabsVisible=0\r\nFindText=a=b\r\n", true},
      {"zero byte ends a line", std::string("[Persistent]\0TabsVisible=1", 26), true},
      {"last line without end", "[Persistent]\nTabsVisible=1", true},
      {"last line malformed without end", "[Persistent]\nTabsVisible", false},
      {"long valid file", "[Persistent]\n" + std::string(5000, 'k') + "=1\n", true},
      {"bad line past the first block", "[Persistent]\n" + std::string(3000, 'k') + "=1\nbad\n", false},
  };
  // The case's name is printed on a mismatch, since the bytes themselves may be long or
  // unprintable.
  for (const auto& c : cases) EXPECT_EQ(Valid(c.bytes), c.valid) << c.name;
}

// The check consumes the stream it is given. It must put the position back to the start, or
// whoever parses the same stream next would find nothing left to read.
TEST(GlobalCfgFormat, AWellFormedStreamIsRewound) {
  const std::string bytes = "[Persistent]\nTabsVisible=1\n";
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  ASSERT_TRUE(TGlobalCfg::ValidConfigFormat(stream));
  // Set to a value other than '[', so only a real read of the first byte passes.
  char first = 0;
  stream.Read(&first, 1);
  EXPECT_EQ(stream.LastRead(), 1u);
  EXPECT_EQ(first, '[');
}

TEST_F(GlobalCfgTest, CorruptedFilesAreRefusedAndChangeNothing) {
  // The last text has a good width line ahead of the bad one. Its 250 must not show up below: a
  // file is taken whole or not at all.
  for (const char* text : {";comment\n", "[Persistent\n", "=1\n", "[Persistent]\nSessionBar.Width=250\n;x\n"}) {
    // Starts as the opposite of the expected answer, so a Load whose result was never stored would
    // fail the test.
    bool accepted = true;
    const TGlobalCfg config = Loaded(text, &accepted);
    EXPECT_FALSE(accepted) << text;
    EXPECT_EQ(config.sessionBarWidth, 180) << text;
    // The path is kept even when the content is refused, which is what lets a later Save replace
    // the bad file.
    EXPECT_EQ(config.path, File());
  }
}

TEST_F(GlobalCfgTest, AMissingOrBlankFileGivesTheDefaults) {
  TGlobalCfg missing;
  // Even the directory is absent here. A file that does not exist counts as success, not as a
  // corrupted one.
  EXPECT_TRUE(missing.Load(Home().WidePath("none/layout.ini")));
  bool accepted = false;
  const TGlobalCfg blank = Loaded("\r\n\n\r\r\n", &accepted);
  EXPECT_TRUE(accepted);
  // The cast gives both pointers one type, which the braced list needs: `missing` is not const and
  // `blank` is.
  for (const TGlobalCfg* config : {static_cast<const TGlobalCfg*>(&missing), &blank}) {
    EXPECT_TRUE(config->tabsVisible);
    EXPECT_TRUE(config->sessionBarVisible);
    EXPECT_EQ(config->sessionBarDockPos, kDockLeft);
    EXPECT_EQ(config->sessionBarHeight, 400);
    EXPECT_EQ(config->sessionBarWidth, 180);
    EXPECT_TRUE(config->statusBarVisible);
    EXPECT_FALSE(config->maximized);
    EXPECT_EQ(config->windowRect, TLayoutRect{});
    EXPECT_TRUE(config->panes.empty());
  }
}

TEST_F(GlobalCfgTest, OneKeyChangesOneField) {
  const TGlobalCfg config = Loaded("[Persistent]\nSessionBar.Width=250\n");
  // Compared with a fresh object rather than with literals, so this test holds when a default
  // changes; only the loaded 250 is fixed.
  const TGlobalCfg defaults;
  EXPECT_EQ(config.sessionBarWidth, 250);
  EXPECT_EQ(config.sessionBarHeight, defaults.sessionBarHeight);
  EXPECT_EQ(config.sessionBarDockPos, defaults.sessionBarDockPos);
  EXPECT_EQ(config.sessionBarVisible, defaults.sessionBarVisible);
  EXPECT_EQ(config.tabsVisible, defaults.tabsVisible);
  EXPECT_EQ(config.findDirection, defaults.findDirection);
  EXPECT_TRUE(config.findText.empty());
}

TEST_F(GlobalCfgTest, PaneGroupsLoadInFileOrderWithTheirDefaults) {
  // Zeta stands before Alpha in the text, so a load that sorted the groups by name would swap the
  // two panes. Each group leaves out keys the other one sets, which shows that nothing carries
  // over from one pane to the next.
  const TGlobalCfg config = Loaded(
      "[Persistent]\nFindText=abc\n[Persistent/CustomToolbars/Zeta]\ndock_row=2\n"
      "[Persistent/CustomToolbars/Alpha]\nvisible=0\ndock_direction=1\ndock_pos=7\nfloating=1\n"
      "floating_rect.left=10\nfloating_rect.top=20\nfloating_rect.width=300\nfloating_rect.height=40");
  ASSERT_EQ(config.panes.size(), 2u);
  const TPaneLayout& zeta = config.panes[0];
  EXPECT_EQ(zeta.name, u"Zeta");
  EXPECT_FALSE(zeta.hidden) << "a pane without visible is shown";
  EXPECT_EQ(zeta.dockDirection, kDockLeft) << "a pane without dock_direction docks on the left";
  EXPECT_EQ(zeta.dockRow, 2);
  const TPaneLayout& alpha = config.panes[1];
  EXPECT_EQ(alpha.name, u"Alpha");
  // The file stores the opposite of the field: visible=0 loads as hidden.
  EXPECT_TRUE(alpha.hidden);
  EXPECT_EQ(alpha.dockDirection, kDockTop);
  EXPECT_EQ(alpha.dockPos, 7);
  EXPECT_TRUE(alpha.floating);
  EXPECT_EQ(alpha.floatingRect, (TLayoutRect{10, 20, 300, 40})) << "the last line has no line end";
  EXPECT_EQ(config.findText, u"abc");
}

TEST_F(GlobalCfgTest, SaveWritesEveryFieldAndLoadGivesThemBack) {
  TGlobalCfg saved;
  // Save writes to `path`. Load normally sets it, but nothing has been loaded here, so the test
  // sets it by hand.
  saved.path = File();
  saved.windowRect = {5, 6, 700, 500};
  saved.tabsVisible = false;
  saved.sessionBarDockPos = kDockRight;
  saved.sessionBarHeight = 333;
  saved.sessionBarWidth = 222;
  saved.maximized = true;
  // A blank and a letter outside ASCII, to show that both survive the trip through the file.
  saved.copyToFilePath = u"/home/u/copy \u00e9.txt";
  saved.captureFile = u"$HOME/capture";
  saved.findMatchCase = true;
  saved.findDirection = 1;
  saved.findRegion = 1;
  // Leading and trailing blanks, a semicolon and an equals sign are the characters an ini reader
  // could trim, take for a comment or split at.
  saved.findText = u" lead; and=trail ";
  saved.panes = {{u"Main toolbar", true, kDockTop, 0, 1, false, {}},
                 {u"Mine", false, kDockBottom, 1, 0, true, {1, 2, 3, 4}}};
  // Given a value other than its default 0, so the checks below can tell that it is neither
  // written nor read back.
  saved.ArrangeMode = 3;
  saved.Save();

  const std::string text = TempHome::ReadFile(Home().Path("layout.ini"));
  // Each entry is searched for with its line end, so a longer value with the same beginning does
  // not match. The blank in the pane's name is written with one backslash before it, and
  // "visible=0" comes from the first pane's `hidden` being true.
  for (const char* line : {"[Persistent]", "WindowRect.left=5", "WindowRect.height=500", "TabsVisible=0",
                           "SessionBar.DockPos=2", "Maximized=1", "[Persistent/CustomToolbars/Main\\ toolbar]",
                           "visible=0", "[Persistent/CustomToolbars/Mine]", "floating=1", "floating_rect.width=3"})
    EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(text.find("layer"), std::string::npos) << "no dock layer is kept";
  EXPECT_EQ(text.find("Arrange"), std::string::npos) << "the arrangement is not kept";
  struct stat info {};
  ASSERT_EQ(stat(Home().Path("layout.ini").c_str(), &info), 0);
  // Save created this file, so the mode is its doing: read and write for the owner, nothing for
  // group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A new object, so every value checked below can only have come from the file or from a default.
  TGlobalCfg loaded;
  ASSERT_TRUE(loaded.Load(File()));
  EXPECT_EQ(loaded.windowRect, saved.windowRect);
  EXPECT_EQ(loaded.tabsVisible, false);
  EXPECT_EQ(loaded.sessionBarDockPos, kDockRight);
  EXPECT_EQ(loaded.sessionBarHeight, 333);
  EXPECT_EQ(loaded.sessionBarWidth, 222);
  EXPECT_TRUE(loaded.maximized);
  EXPECT_EQ(loaded.copyToFilePath, saved.copyToFilePath);
  EXPECT_EQ(loaded.captureFile, saved.captureFile) << "values are not expanded";
  EXPECT_TRUE(loaded.findMatchCase);
  EXPECT_EQ(loaded.findDirection, 1);
  EXPECT_EQ(loaded.findText, saved.findText);
  EXPECT_EQ(loaded.ArrangeMode, 0);
  ASSERT_EQ(loaded.panes.size(), 2u);
  EXPECT_EQ(loaded.panes[0].name, u"Main toolbar");
  EXPECT_TRUE(loaded.panes[0].hidden);
  EXPECT_EQ(loaded.panes[0].dockPos, 1);
  EXPECT_EQ(loaded.panes[1].name, u"Mine");
  EXPECT_TRUE(loaded.panes[1].floating);
  EXPECT_EQ(loaded.panes[1].floatingRect, (TLayoutRect{1, 2, 3, 4}));
}

TEST_F(GlobalCfgTest, AReadOnlyFileIsNeverWritten) {
  const std::string original = "[Persistent]\nSessionBar.Width=250\n";
  Home().WriteFile("layout.ini", original);
  ASSERT_EQ(chmod(Home().Path("layout.ini").c_str(), 0400), 0);
  TGlobalCfg config;
  ASSERT_TRUE(config.Load(File()));
  // Differs from the 250 in the file, so a write would show in the comparison of the texts.
  config.sessionBarWidth = 99;
  config.Save();
  chmod(Home().Path("layout.ini").c_str(), 0600);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("layout.ini")), original);
}

TEST_F(GlobalCfgTest, ACorruptedFileIsReplacedBySave) {
  bool accepted = true;
  TGlobalCfg config = Loaded("junk\n", &accepted);
  ASSERT_FALSE(accepted);
  // The refused load left the path in `config`, and the other fields at their defaults, so this
  // writes a complete default file over the junk.
  config.Save();
  TGlobalCfg again;
  // Accepted now, which shows that the junk line was replaced and not merely added to.
  EXPECT_TRUE(again.Load(File()));
  EXPECT_EQ(again.sessionBarWidth, 180);
}

}  // namespace
}  // namespace ql::desktop::test
