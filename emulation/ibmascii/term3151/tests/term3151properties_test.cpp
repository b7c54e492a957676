// The property set: the size modes and the custom limits, the model text
// from configuration XML, the size mode derived from the screen, the
// power-on settings a reset restores, and what a save writes after the
// host changed the live settings.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3151harness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::term3151::test {
namespace {

using T = TTerm3151Properties;

// Gives each test a home directory of its own and numbers the files within it, so no load or save
// meets a file from an earlier one.
class Term3151FileTest : public ql::testing::TempHomeTest {
 protected:
  // Each load reads a file of its own: the profile functions keep what they
  // read of a file.
  void Load(Term3151Harness& t, const std::string& text) {
    const std::string name = "session" + std::to_string(++loads_) + ".qlc";
    Home().WriteFile(name, text);
    t.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  void LoadSection(Term3151Harness& t, const std::string& body) { Load(t, "[term3151]\r\n" + body); }
  std::string SaveAndRead(Term3151Harness& t) {
    const std::string name = "saved" + std::to_string(++saves_) + ".qlc";
    // The file is new, so whatever is read back was written by this save alone.
    t.Session().Save(Home().WidePath(name).c_str());
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }
  static bool Holds(const std::string& saved, const std::string& entry) {
    // The line end is part of the search, so "OperatingMode=1" does not match a longer value that
    // merely begins with 1.
    return saved.find(entry + "\r\n") != std::string::npos;
  }

 private:
  int32_t loads_ = 0;
  int32_t saves_ = 0;
};

int32_t SizeModeRead(Term3151Harness& t) {
  // 99 is a value no test expects, so a read that leaves the variable alone cannot pass for a
  // result. The size tells GetValue how much room the variable has.
  int32_t mode = 99;
  uint64_t size = sizeof mode;
  EXPECT_EQ(t.Session().PropertySets().GetValue(u"SizeMode", kPropInteger, &mode, &size), TE_OK);
  return mode;
}

// Several other tests rest on these defaults without setting them, among them the aux printer as
// pass-out device, LockKeepMDT on and SendNull and LineWrap off.
TEST(Term3151Properties, TheDefaults) {
  Term3151Harness t;
  const Term3151Ex& p = t.Terminal();
  EXPECT_EQ(p.personality, T::kPersonality3151);
  EXPECT_EQ(p.OperatingMode, T::kEchoMode);
  EXPECT_EQ(p.Scroll, T::kScrollScroll);
  EXPECT_EQ(p.G0CharMap, T::kGAscii);
  EXPECT_EQ(p.G1CharMap, T::kGSpecialGraphics);
  EXPECT_EQ(p.TurnaroundCh, 13);
  EXPECT_EQ(p.ModelResponse, u"T");
  EXPECT_EQ(p.XTModelResponse, u"&(! B");
  EXPECT_EQ(p.AuxPort, u"COM1");
  EXPECT_EQ(p.PassOutDevice, T::kPassOutAuxPrinter);
  EXPECT_TRUE(p.ForceInsLine && p.ForceInsChar && p.LockKeepMDT && p.EnableTransparent && p.PassOutLocalExpandLF);
  EXPECT_FALSE(p.LineWrap || p.AutoLF || p.SendNull || p.BackspaceCheck);
  // The member is read directly here. Going through the property set, as SizeModeRead does, would
  // trigger the derivation and replace the -1.
  EXPECT_EQ(p.SizeMode, -1) << "derived by the first read of the group";
  const TPropertyDef* backspace = t.Terminal().FindProperty(u"BackspaceCheck");
  ASSERT_NE(backspace, nullptr);
  EXPECT_NE(backspace->metadataFlags & kPropMetaHidden, 0u);
  EXPECT_EQ(t.Terminal().FindProperty(u"Charmaps")->id, 134);
}

struct SizeCase {
  int32_t mode;
  int32_t rows;
  int32_t columns;
};

TEST(Term3151Properties, EachSizeModeSizesTheScreenAndAModeOf7IsTakenAs2) {
  const SizeCase cases[] = {{0, 24, 80}, {1, 24, 132}, {2, 25, 80}, {3, 25, 132}, {7, 25, 80}};
  for (const SizeCase& c : cases) {
    Term3151Harness t;
    ASSERT_EQ(t.SetInteger(u"SizeMode", c.mode), TE_OK) << c.mode;
    // The harness counts the status line as a row, so a screen of 24 rows reports 25.
    EXPECT_EQ(t.Rows(), c.rows + 1) << c.mode;
    EXPECT_EQ(t.Columns(), c.columns) << c.mode;
    // The remainder leaves modes 0 to 3 as they are and turns 7 into 2, so one expression covers
    // the table.
    EXPECT_EQ(t.Terminal().SizeMode, c.mode % 5);
    EXPECT_EQ(t.StatusLine().substr(static_cast<size_t>(c.columns - 9)), "(001,001)") << c.mode;
  }
}

// Only the first entity is replaced. The second stays as text, so a change to replace them all
// would alter the answer the host gets.
TEST(Term3151Properties, TheFirstAmpEntityOfTheModelTextBecomesAnAmpersand) {
  Term3151Harness t;
  ASSERT_EQ(t.SetText(u"XTModelResponse", u"&amp;(! &amp;B"), TE_OK);
  EXPECT_EQ(t.Terminal().XTModelResponse, u"&(! &amp;B");
}

TEST(Term3151Properties, ANegativeSizeModeIsDerivedFromTheScreenWhenRead) {
  Term3151Harness t;
  // One partition of 25 rows by 132 columns from the host.
  t.Feed("\x1b r!! 9$D");
  // 25 rows and the status line. With 132 columns this is the size of mode 3 in the table above,
  // which is what the read has to find.
  ASSERT_EQ(t.Rows(), 26);
  ASSERT_EQ(t.Columns(), 132);
  EXPECT_EQ(SizeModeRead(t), 3);

  Term3151Harness other;
  // Two partitions of 10 rows each: a size of no mode.
  other.Feed("\x1b r\"! *\"0\" *\"P");
  // Two partitions of 10 rows and the status line give 21. No mode has 20 rows, so the value stays
  // -1 instead of going to the nearest one.
  ASSERT_EQ(other.Rows(), 21);
  EXPECT_EQ(SizeModeRead(other), -1);
}

TEST(Term3151Properties, ThePersonalityIsNeverTakenFromThePowerOnSettings) {
  Term3151Harness t;
  // Both changed live, as a caller beside the configuration would.
  t.Terminal().personality = T::kPersonality3101;
  // Both members are written past the property set, so the power-on settings still hold the
  // defaults. ESC SP S then brings back ECHO but leaves the personality, and the status line shows
  // one of each.
  t.Terminal().OperatingMode = T::kBlockMode;
  t.Feed("\x1b S");
  EXPECT_EQ(t.Terminal().personality, T::kPersonality3101);
  EXPECT_EQ(t.Terminal().OperatingMode, T::kEchoMode);
  EXPECT_EQ(t.StatusLine().substr(1, 10), "3101 ECHO ");
}

TEST_F(Term3151FileTest, ACustomWidthOf300GivesTheWidest) {
  Term3151Harness t;
  LoadSection(t, "SizeMode=4\r\nCustomWidth=300\r\nCustomHeight=2\r\n");
  // Both limits apply at load: a width of 300 is cut to 200 and a height of 2 is raised to 6,
  // which with the status line makes 7 rows.
  EXPECT_EQ(t.Terminal().CustomWidth, 200);
  EXPECT_EQ(t.Terminal().CustomHeight, 6);
  EXPECT_EQ(t.Columns(), 200);
  EXPECT_EQ(t.Rows(), 7);
  EXPECT_EQ(SizeModeRead(t), 4);
  t.Feed(At(5, 199) + "z");
  EXPECT_EQ(t.Char(5, 199), u'z');
  // Cells count from 0 and the status line from 1, so cell (5,199) shows as (006,200). With
  // LineWrap off the cursor stays in the last column after the "z". The text is 9 characters long
  // and starts at 200 - 9 = 191.
  EXPECT_EQ(t.StatusLine().substr(191), "(006,200)");
}

TEST_F(Term3151FileTest, ASaveAfterTheHostChangedTheModeWritesTheLoadedOne) {
  Term3151Harness t;
  LoadSection(t, "OperatingMode=1\r\nTurnaroundCh=3\r\n");
  ASSERT_EQ(t.Terminal().OperatingMode, T::kBlockMode);
  // What the host's setup-group writes change.
  t.Terminal().OperatingMode = T::kCharMode;
  // Written straight to the member, so only the live value becomes 4. The save must take the 3
  // from the loaded settings, and must not put it back into the live state while doing so.
  t.Terminal().TurnaroundCh = 4;
  const std::string saved = SaveAndRead(t);
  EXPECT_TRUE(Holds(saved, "OperatingMode=1")) << saved;
  EXPECT_TRUE(Holds(saved, "TurnaroundCh=3")) << saved;
  EXPECT_EQ(t.Terminal().OperatingMode, T::kCharMode) << "the live state stays";
  // A reset takes the terminal back to what was loaded.
  t.Feed("\x1b S");
  EXPECT_EQ(t.Terminal().OperatingMode, T::kBlockMode);
  EXPECT_EQ(t.Terminal().TurnaroundCh, 3);
}

TEST_F(Term3151FileTest, AModeTheHostWroteInGroupSpIsNeitherSavedNorKeptByAReset) {
  Term3151Harness t;
  LoadSection(t, "OperatingMode=0\r\n");
  // Here the host changes the mode itself, through ESC SP 9, where the test above writes the
  // member.
  t.Feed("\x1b 9\x42");
  ASSERT_EQ(t.Terminal().OperatingMode, T::kBlockMode);
  EXPECT_TRUE(Holds(SaveAndRead(t), "OperatingMode=0"));
  t.Feed("\x1b S");
  EXPECT_EQ(t.Terminal().OperatingMode, T::kCharMode);
  // Saved once more after the reset, to show that neither the host's write nor the reset altered
  // the loaded settings.
  EXPECT_TRUE(Holds(SaveAndRead(t), "OperatingMode=0"));
}

TEST_F(Term3151FileTest, ADialogWriteLeavesTheHostsChangesLive) {
  Term3151Harness t;
  LoadSection(t, "OperatingMode=1\r\n");
  t.Terminal().OperatingMode = T::kCharMode;
  // A write through the property set changes the live and the saved value of that one property.
  // Copying the whole live state into the saved settings would save the host's CHAR mode, and
  // restoring the whole saved state would undo it on the screen.
  ASSERT_EQ(t.SetFlag(u"AutoLF", true), TE_OK);
  EXPECT_EQ(t.Terminal().OperatingMode, T::kCharMode);
  const std::string saved = SaveAndRead(t);
  EXPECT_TRUE(Holds(saved, "OperatingMode=1")) << saved;
  EXPECT_TRUE(Holds(saved, "AutoLF=1")) << saved;
}

}  // namespace
}  // namespace ql::term3151::test
