// The settings through the configuration file: the page height and the
// status row, the 72-line memory, DefaultLines, the bounds a file is held
// to, and the configuration saved and read again.
#include <gtest/gtest.h>

#include <string>

#include "bull7800harness.h"
#include "emulbase/emulsession.h"
#include "testing/temphome.h"

namespace ql::bull::test {
namespace {

// Each load goes through a real file in the test's temporary home, so the settings take the path
// of a stored session rather than being set on the object.
class Bull7800FileTest : public ql::testing::TempHomeTest {
 protected:
  void Load(Bull7800Harness& t, const std::string& content) {
    // The counter is raised before use, so the first file is session1.qlc, and a second Load in
    // the same test writes session2.qlc instead of replacing the first.
    const std::string name = "session" + std::to_string(++files_) + ".qlc";
    Home().WriteFile(name, content);
    t.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }

 private:
  int files_ = 0;
};

// One configuration file body and the sizes expected from it. The display has one row more than
// the page, for the status row; statusLine counts from zero, so a page of 30 rows (0 to 29) has it
// at 30. memoryRows equals the page height unless 72LineScroll makes it 72.
struct HeightCase {
  const char* name;
  const char* file;
  int32_t displayRows;
  int32_t pageHeight;
  int32_t statusLine;
  int32_t memoryRows;
};

class Bull7800PageHeight : public Bull7800FileTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(Bull7800PageHeight, SizesTheDisplayTheStatusRowAndTheMemory) {
  const HeightCase& c = GetParam();
  Bull7800Harness t;
  // The cases hold only their keys; without the section header put before them here they would
  // belong to no section.
  Load(t, std::string("[BULL7800]\r\n") + c.file);
  const TVIPProperties& active = t.Terminal().Active();
  EXPECT_EQ(t.Rows(), c.displayRows);
  EXPECT_EQ(t.Columns(), 80);
  EXPECT_EQ(active.CustomPageHeight, c.pageHeight);
  EXPECT_EQ(active.StatusLine, c.statusLine);
  // An assertion that ends the test, because the next line dereferences the pointer.
  ASSERT_NE(t.Store().Memory(), nullptr);
  EXPECT_EQ(t.Store().Memory()->Rows(), c.memoryRows);
  EXPECT_EQ(t.Store().WindowHeight(), c.pageHeight);
  EXPECT_EQ(t.Disagreement(), "");

  TerminalInfoRecord record{};
  // The reply is the page without the status row: 30 for a display of 31 rows.
  t.Message(kEmMsgTerminalType, 0, &record);
  EXPECT_EQ(record.rows, c.pageHeight) << "the host hears of the page's rows";
}

const HeightCase kHeights[] = {
    {"Thirty", "CustomPageHeight=30\r\n", 31, 30, 30, 30},
    {"ThirtyWith72LineScroll", "CustomPageHeight=30\r\n72LineScroll=1\r\n", 31, 30, 30, 72},
    {"Default72LineScroll", "72LineScroll=1\r\n", 25, 24, 24, 72},
    {"ZeroHeldToOne", "CustomPageHeight=0\r\n", 2, 1, 1, 1},
    {"FiveHundredHeldTo72", "CustomPageHeight=500\r\n", 73, 72, 72, 72},
    {"StatusLineInsideThePageKept", "CustomPageHeight=30\r\nStatusLine=12\r\n", 31, 30, 30, 30},
};
// The name becomes part of the test's name, so a new case needs a unique one made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(File, Bull7800PageHeight, ::testing::ValuesIn(kHeights),
                         [](const auto& info) { return std::string(info.param.name); });

// HoldToBounds is called directly, with no file or display involved. With 30 rows, 200 and -1 both
// become 30, while 12 lies inside the page and stays.
TEST_F(Bull7800FileTest, AStrayStatusLineIsTheRowAfterThePage) {
  Bull7800Harness t;
  TVIPConfigParams& configuration = t.Terminal().Configuration();
  configuration.CustomPageHeight = 30;
  configuration.StatusLine = 200;
  configuration.HoldToBounds();
  EXPECT_EQ(configuration.StatusLine, 30);
  configuration.StatusLine = -1;
  configuration.HoldToBounds();
  EXPECT_EQ(configuration.StatusLine, 30);
  configuration.StatusLine = 12;
  configuration.HoldToBounds();
  EXPECT_EQ(configuration.StatusLine, 12);
}

TEST(Bull7800Settings, DefaultLinesIsReadFromTheHeightAndAWrittenZeroResetsIt) {
  Bull7800Harness t;
  TVIPConfigParams& configuration = t.Terminal().Configuration();
  // Starts at a value GetValue is not expected to give, so the 0 checked below must have been
  // written by the call.
  int32_t lines = -1;
  ASSERT_EQ(configuration.GetValue(u"DefaultLines", kPropInteger, &lines), 0);
  EXPECT_EQ(lines, 0) << "24 rows read as Default";

  // The dialog sets Custom with the height.
  const int32_t thirty = 30;
  const int32_t custom = 1;
  ASSERT_EQ(configuration.SetValue(u"DefaultLines", kPropInteger, &custom), 0);
  ASSERT_EQ(configuration.SetValue(u"CustomPageHeight", kPropInteger, &thirty), 0);
  t.Terminal().GroupAfterSet();
  EXPECT_EQ(t.Rows(), 31);
  ASSERT_EQ(configuration.GetValue(u"DefaultLines", kPropInteger, &lines), 0);
  EXPECT_EQ(lines, 1) << "30 rows read as Custom";

  // Written while the height is 30, so the return to 24 rows, and 25 on the display, can only come
  // from this zero.
  const int32_t zero = 0;
  ASSERT_EQ(configuration.SetValue(u"DefaultLines", kPropInteger, &zero), 0);
  t.Terminal().GroupAfterSet();
  EXPECT_EQ(configuration.CustomPageHeight, 24);
  EXPECT_EQ(t.Rows(), 25);
  EXPECT_EQ(t.Terminal().Active().CustomPageHeight, 24);
}

// The read has to come before the load on the same harness: it yields 0, the value that resets the
// height when written, and the file's 30 rows must survive it.
TEST_F(Bull7800FileTest, AFileIsNotHeldToTheDefaultAnEarlierReadShowed) {
  Bull7800Harness t;
  int32_t lines = -1;
  ASSERT_EQ(t.Terminal().Configuration().GetValue(u"DefaultLines", kPropInteger, &lines), 0);
  ASSERT_EQ(lines, 0);
  Load(t, "[BULL7800]\r\nCustomPageHeight=30\r\n");
  EXPECT_EQ(t.Terminal().Active().CustomPageHeight, 30);
  EXPECT_EQ(t.Rows(), 31);
}

TEST_F(Bull7800FileTest, TheConfigurationIsSavedAndReadAgain) {
  {
    Bull7800Harness t;
    Load(t, "[BULL7800]\r\nCustomPageHeight=30\r\nAutoLF=1\r\nLogFileName=/tmp/mine.log\r\n");
    // Set on the active properties, not the configuration, so finding it in the file shows that
    // Save takes in the running state.
    t.Terminal().Active().RollMode = true;  // as the host's command leaves it
    t.Session().Save(Home().WidePath("saved.qlc").c_str());
  }
  const std::string file = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  EXPECT_NE(file.find("[BULL7800]"), std::string::npos);
  EXPECT_NE(file.find("CustomPageHeight=30"), std::string::npos);
  EXPECT_NE(file.find("RollMode=1"), std::string::npos) << "modes the host changed are saved";
  // The loaded file had no EnquiryID, so Save also writes settings that were never given.
  EXPECT_NE(file.find("EnquiryID=730G"), std::string::npos);
  EXPECT_NE(file.find("LogFileName=/tmp/mine.log"), std::string::npos) << "kept as the user set it";
  EXPECT_EQ(file.find("DefaultLines"), std::string::npos) << "not stored";

  // A new harness shares nothing with the first, so its values come from the saved file or the
  // defaults.
  Bull7800Harness u;
  u.Session().Load(Home().WidePath("saved.qlc").c_str(), 0, 0);
  const TVIPProperties& active = u.Terminal().Active();
  EXPECT_EQ(active.CustomPageHeight, 30);
  EXPECT_TRUE(active.AutoLF);
  EXPECT_TRUE(active.RollMode);
  EXPECT_EQ(active.EnquiryID, u"730G");
  EXPECT_EQ(u.Rows(), 31);
  // RollMode has to reach the store's options as well, which shows that the loaded settings are
  // applied and not merely read.
  EXPECT_EQ(u.Store().Options().downWrapKind, VIP::kRollDownKind);
  u.PressPcKey(0x0D);
  EXPECT_EQ(u.Sent(), "\r\n") << "Auto LF from the file";
}

}  // namespace
}  // namespace ql::bull::test
