// The hotspots on a real display's screen: built from the definitions of a
// hotspot file, kept while their text stays, found again on changed rows,
// hit tested once drawn, auto-execute matches handed out once, and a
// screen that shrank under its matches.
#include "guihotspots/guihotspots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "testing/displaykernel.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

class ScreenOwner : public HotspotsOwner {
 public:
  const ScreenImage* HotspotScreen() const override { return &kernel.Display().Image(); }
  void RepaintAllHotspots() override { ++repaints; }

  ql::testing::DisplayKernel kernel;
  int repaints = 0;
};

class GuiHotspotsTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    ASSERT_EQ(Display().SetSize(25, 80), TE_OK);
  }

  TDisplay& Display() { return owner_.kernel.Display(); }
  void Put(int32_t row, int32_t column, std::u16string_view text) {
    Display().WriteString(row, column, text.data(), static_cast<int32_t>(text.size()), kBlankAttr, CellAttr{});
  }
  // Loads the definitions from a hotspot file the test writes.
  void Load(const std::vector<HotSpot>& definitions, bool on = true) {
    std::string content = "[t]\nOn=" + std::string(on ? "1" : "0") + "\n";
    for (size_t i = 0; i < definitions.size(); ++i) {
      content += "HS" + std::to_string(i + 1) + "=" + Utf16ToUtf8(definitions[i].Write()) + "\n";
    }
    Home().WriteFile("default.hsp", content);
    const std::u16string path = Home().WidePath("default.hsp");
    IniCacheReload(path.c_str());
    hotspots_.Load(path.c_str(), u"t");
  }
  static HotSpot Relative(const char16_t* name, const char16_t* text) {
    HotSpot definition;
    definition.name = name;
    definition.matchText = text;
    return definition;
  }
  // Each match as "name row:left-right".
  std::vector<std::string> Found() const {
    std::vector<std::string> found;
    for (const HotspotMatch& match : hotspots_.Matches()) {
      found.push_back(Utf16ToUtf8(match.definition.name) + " " + std::to_string(match.cells.top) + ":" +
                      std::to_string(match.cells.left) + "-" + std::to_string(match.cells.right));
    }
    return found;
  }

  ScreenOwner owner_;
  TGuiHotspots hotspots_{owner_};
};

using Strings = std::vector<std::string>;

TEST_F(GuiHotspotsTest, BuildsThenFollowsTheChangedRows) {
  HotSpot permanent = Relative(u"a-fixed", u"");
  permanent.permanent = true;
  permanent.top = 0;
  permanent.left = 70;
  permanent.bottom = 0;
  permanent.right = 79;
  HotSpot lower = Relative(u"d-lower", u"abc");
  lower.top = 3;
  lower.left = 0;
  lower.bottom = 24;
  lower.right = 79;
  Put(1, 0, u"abc");
  Put(2, 4, u"abc");
  Put(3, 10, u"abc");
  Put(6, 0, u"xyz");
  Put(10, 4, u"abc");
  Load({permanent, Relative(u"c-word", u"abc"), lower});
  EXPECT_TRUE(hotspots_.RebuildPending() && hotspots_.DirtyPending());
  EXPECT_TRUE(hotspots_.Matches().empty());

  hotspots_.Update();
  EXPECT_FALSE(hotspots_.RebuildPending() || hotspots_.DirtyPending());
  EXPECT_EQ(hotspots_.DirtyRegion(), (CellRect{0, 0, 24, 79}));
  // The area of "d-lower" keeps it off rows 1 and 2; on rows 3 and 10
  // "c-word", found first with the same start and width, stays.
  EXPECT_EQ(Found(),
            (Strings{"a-fixed 0:70-79", "c-word 1:0-2", "c-word 2:4-6", "c-word 3:10-12", "c-word 10:4-6"}));
  EXPECT_EQ(hotspots_.Matches()[1].screenText, u"abc");
  EXPECT_EQ(TGuiHotspots::MatchedText(hotspots_.Matches()[1].definition), u"abc");

  // Row 1 loses its text and row 5 gains one; row 10 changes too, but
  // outside the reported rows its match is not compared.
  Put(1, 0, u"xbc");
  Put(10, 4, u"x");
  Put(5, 1, u"abc");
  hotspots_.AddDirty({1, 0, 1, 0});
  hotspots_.AddDirty({5, 1, 5, 3});
  EXPECT_EQ(hotspots_.DirtyRegion(), (CellRect{1, 0, 5, 3}));
  hotspots_.Update();
  EXPECT_EQ(Found(), (Strings{"a-fixed 0:70-79", "c-word 2:4-6", "c-word 3:10-12", "c-word 10:4-6", "c-word 5:1-3"}));

  // A change of the definitions rebuilds everything and repaints.
  const int repaints = owner_.repaints;
  Load({Relative(u"e-other", u"xyz")});
  EXPECT_TRUE(hotspots_.RebuildPending());
  EXPECT_GT(owner_.repaints, repaints);
  hotspots_.Update();
  EXPECT_EQ(Found(), (Strings{"e-other 6:0-2"}));
}

TEST_F(GuiHotspotsTest, HitTestsDrawnMatchesOnly) {
  Put(0, 0, u"abc");
  Load({Relative(u"word", u"abc")});
  // The hit test updates first; the match is not drawn yet.
  EXPECT_EQ(hotspots_.HitTest(5, 5), nullptr);
  ASSERT_EQ(hotspots_.Matches().size(), 1u);
  HotspotMatch& match = hotspots_.Matches()[0];
  match.pixelLeft = 0;
  match.pixelTop = 0;
  match.pixelRight = 24;
  match.pixelBottom = 16;
  EXPECT_EQ(hotspots_.HitTest(0, 0), &match);
  EXPECT_EQ(hotspots_.HitTest(23, 15), &match);
  EXPECT_EQ(hotspots_.HitTest(24, 5), nullptr);
  EXPECT_EQ(hotspots_.HitTest(5, 16), nullptr);

  // With hotspots off nothing is found and Update only clears the flags.
  Load({Relative(u"word", u"abc")}, false);
  EXPECT_EQ(hotspots_.HitTest(5, 5), nullptr);
  EXPECT_FALSE(hotspots_.RebuildPending() || hotspots_.DirtyPending());
  hotspots_.AddDirty({0, 0, 0, 2});
  hotspots_.Update();
  EXPECT_FALSE(hotspots_.DirtyPending());
}

TEST_F(GuiHotspotsTest, HandsOutEachAutoExecuteMatchOnce) {
  HotSpot login = Relative(u"login", u"login:");
  login.autoExecute = 1;
  login.actionType = kHotspotActionKeyString;
  login.actionText = u"guest";
  Put(0, 0, u"login:");
  Put(1, 0, u"login:");
  Load({login, Relative(u"plain", u"abc")});
  hotspots_.Update();
  std::vector<HotSpot> fired = hotspots_.TakeAutoExecuted();
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].actionText, u"guest");
  EXPECT_EQ(TGuiHotspots::MatchedText(fired[0]), u"login:");
  EXPECT_TRUE(hotspots_.TakeAutoExecuted().empty());

  // A match that stays does not fire again; one that comes back does.
  hotspots_.AddDirty({0, 0, 1, 79});
  hotspots_.Update();
  EXPECT_TRUE(hotspots_.TakeAutoExecuted().empty());
  Put(1, 0, u"      ");
  hotspots_.AddDirty({1, 0, 1, 5});
  hotspots_.Update();
  Put(1, 0, u"login:");
  hotspots_.AddDirty({1, 0, 1, 5});
  hotspots_.Update();
  EXPECT_EQ(hotspots_.TakeAutoExecuted().size(), 1u);

  // Definitions changed: every hotspot is found again, and only those not
  // on the screen before, or now with another action, fire.
  HotSpot another = login;
  another.name = u"other";
  another.matchText = u"other";
  HotSpot changed = login;
  changed.name = u"login2";
  Put(2, 0, u"other");
  HotSpotRecord record = another.ToRecord();
  ASSERT_EQ(hotspots_.Command(kHotspotCmdAdd, &record), TE_OK);
  hotspots_.Update();
  fired = hotspots_.TakeAutoExecuted();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].name, u"other");
  Load({changed});
  hotspots_.Update();
  fired = hotspots_.TakeAutoExecuted();
  ASSERT_EQ(fired.size(), 2u) << "login2 on rows 0 and 1 is a hotspot of its own";
  EXPECT_EQ(fired[0].name, u"login2");
}

TEST_F(GuiHotspotsTest, DropsMatchesTheShrunkScreenCannotHold) {
  ASSERT_EQ(Display().SetSize(25, 132), TE_OK);
  Put(0, 100, u"abc");
  Put(20, 110, u"abc");
  Put(1, 10, u"abc");
  Load({Relative(u"word", u"abc")});
  hotspots_.Update();
  EXPECT_EQ(Found(), (Strings{"word 0:100-102", "word 1:10-12", "word 20:110-112"}));

  // Only row 0 is reported, from before the change of size: the match on
  // row 20 is dropped too, and nothing is read beyond a row.
  ASSERT_EQ(Display().SetSize(24, 80), TE_OK);
  hotspots_.AddDirty({0, 0, 0, 131});
  hotspots_.Update();
  EXPECT_EQ(Found(), (Strings{"word 1:10-12"}));
}

}  // namespace
}  // namespace ql::gui::test
