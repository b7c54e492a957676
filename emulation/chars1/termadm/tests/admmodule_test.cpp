// The module around the sequences: the host's eighth bit, tab stops at
// start and after a reset, module message 8202, the sizes, the settings
// and what a save writes, and the character sets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "admharness.h"
#include "api/emulationmessages.h"
#include "api/records.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "termadm/admtables.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::termadm::test {
namespace {

// Goes through the property set instead of assigning the field, so the module reacts as it does to
// a settings change. A failed ASSERT here returns from this helper only; the calling test runs on.
void SetProperty(AdmHarness& adm, const char16_t* name, int32_t value) {
  ASSERT_EQ(adm.Session().PropertySets().SetValue(name, kPropInteger, &value), TE_OK) << Utf16ToUtf8(name);
}

TEST(AdmEngine, TheEighthBitIsDropped) {
  AdmHarness adm;
  // Without the top bit, 0xC1 is "A", 0x8D is CR and 0x8A is LF. The literal is split before "b"
  // because a hex escape would otherwise take the b as another digit.
  adm.Feed("\xc1\x8d\x8a" "b");
  EXPECT_EQ(adm.Line(0), "A");
  EXPECT_EQ(adm.Line(1), "b");
}

TEST(AdmEngine, NoTabStopsAfterStartEveryEightAfterAReset) {
  AdmHarness adm;
  EXPECT_FALSE(adm.Session().Tabs().Any());
  adm.Session().Reset(0, 0, 0);
  EXPECT_EQ(adm.Session().Tabs().Count(), 16);
  EXPECT_TRUE(adm.Session().Tabs().IsSet(8));
  EXPECT_TRUE(adm.Session().Tabs().IsSet(128));
  // From column 0 the tab passes over no stop at the cursor itself and lands on the first one, 8.
  adm.Feed("\t");
  EXPECT_EQ(adm.Cursor(), std::make_pair(0, 8));
}

TEST(AdmEngine, TheSettingsNeverCountAsChanged) {
  AdmHarness adm;
  // The lock, the personality and the width all change here, yet none of them may mark the session
  // as having something to save.
  adm.Feed("\x1b#\x1b\x1bP\x1b`;");
  EXPECT_FALSE(adm.Session().HasChanged());
}

TEST(AdmEngine, TerminalTypeFillsOnlyAFullRecord) {
  AdmHarness adm;
  TerminalInfoRecord full{};
  std::memset(&full, 0, sizeof(full));
  // The size goes both ways: the caller states the room it has, here 600, and gets back the 528
  // bytes of the record.
  full.size = 600;
  EXPECT_EQ(adm.Message(kEmMsgTerminalType, 0, &full), TE_OK);
  EXPECT_EQ(full.size, 528);
  EXPECT_EQ(std::u16string(full.names), u"termadm");
  EXPECT_EQ(full.rows, 24);
  EXPECT_EQ(full.columns, 80);
  EXPECT_EQ(full.kind, 1);

  TerminalInfoRecord small{};
  std::memset(&small, 0, sizeof(small));
  // A record that is too small is still answered with TE_OK, so a caller can tell only from the
  // untouched size and empty fields that nothing was filled in.
  small.size = 100;
  EXPECT_EQ(adm.Message(kEmMsgTerminalType, 0, &small), TE_OK);
  EXPECT_EQ(small.size, 100);
  EXPECT_EQ(small.names[0], u'\0');
  EXPECT_EQ(small.rows, 0);
}

TEST(AdmEngine, AResetAtOneHundredThirtyTwoColumnsGoesBackToEighty) {
  AdmHarness adm;
  adm.Feed("\x1b`;");
  ASSERT_EQ(adm.Columns(), 132);
  adm.Session().Reset(0, 0, 0);
  // The setting, the display and the terminal's own column count must all agree after the reset.
  EXPECT_EQ(adm.Terminal().Width, 80);
  EXPECT_EQ(adm.Columns(), 80);
  EXPECT_EQ(adm.Terminal().Columns(), 80);
}

TEST(AdmEngine, AResetGivesBackTheCursorsLook) {
  AdmHarness adm;
  // LSI mode has to come first: in the other modes ESC ~ is the personality switch and would leave
  // the cursor's look alone.
  SetProperty(adm, u"ADMMode", TermAdm::kModeLsi);
  adm.Feed("\x1b~1");
  CursorDetailsRecord details{};
  adm.Kernel().GetCursorDetails(&details);
  ASSERT_EQ(int{details.visible}, 0);
  adm.Session().Reset(0, 0, 0);
  adm.Kernel().GetCursorDetails(&details);
  EXPECT_EQ(int{details.visible}, 1);
}

// The host's mode switch sets Width to 80 at once; the display and the
// page copies keep 132 columns until the settings are applied.
TEST(AdmEngine, AModeSwitchAtOneHundredThirtyTwoColumnsKeepsTheDisplayUntilApplied) {
  AdmHarness adm;
  adm.Feed("\x1b`;\x1b\x1bH");
  EXPECT_EQ(adm.Terminal().Width, 80);
  ASSERT_EQ(adm.Columns(), 132);
  // "!" less 32 is row 1 and "~" less 32 is column 94, so "b" lands in column 95, past the new
  // Width of 80. The blank at the start of row 2 shows that the text did not wrap at 80.
  adm.Feed("\x1b=!~abc");
  EXPECT_EQ(adm.Line(1), std::string(94, ' ') + "abc");
  EXPECT_EQ(adm.Terminal().Text(1, 95), u'b');
  EXPECT_EQ(adm.Terminal().Text(2, 0), u' ');
  // The erase must also work with the 132 columns still in force, clearing the display and the
  // page copy alike beyond column 80.
  adm.Feed("\x1b=!~\x1bT");
  EXPECT_EQ(adm.Line(1), "");
  EXPECT_EQ(adm.Terminal().Text(1, 95), u' ');
  adm.Terminal().GroupAfterSet();
  EXPECT_EQ(adm.Columns(), 80);
}

// ---- the settings ----------------------------------------------------------------------

TEST(AdmSettings, WidthFromTheDialogClearsThePageAndRedrawsTheStatusLine) {
  AdmHarness adm;
  adm.Feed("text");
  SetProperty(adm, u"Width", 132);
  EXPECT_EQ(adm.Columns(), 132);
  // The 24 rows of the page and the status line below them.
  EXPECT_EQ(adm.Rows(), 25);
  EXPECT_EQ(adm.Line(0), "");
  EXPECT_EQ(adm.StatusLine(), std::string(118, ' ') + "TERMADM R-mode");
  // Addressing reaches column 94; writing goes on to column 131.
  adm.Feed("\x1b=!~" + std::string(38, 'x'));
  // Column 94 is the furthest "~" can address. The 38 characters from there fill columns 94 to
  // 131, so the last one wraps the cursor to row 2.
  EXPECT_EQ(adm.Line(1), std::string(94, ' ') + std::string(38, 'x'));
  EXPECT_EQ(adm.Cursor(), std::make_pair(2, 0));
}

TEST(AdmSettings, AStoredWidthOtherThanEightyOrOneHundredThirtyTwoIsEighty) {
  AdmHarness adm;
  // SetProperty expects TE_OK, so the odd value is accepted and then corrected, not refused.
  SetProperty(adm, u"Width", 200);
  EXPECT_EQ(adm.Terminal().Width, 80);
  EXPECT_EQ(adm.Columns(), 80);
}

TEST(AdmSettings, LsiModeLaysItsGraphicsOverTheUpperHalf) {
  AdmHarness adm;
  SetProperty(adm, u"ADMMode", TermAdm::kModeLsi);
  // Code 178 changes its shape with the mode, while 65 in the lower half stays "A". Going back to
  // R-mode has to restore the normal shapes, or the LSI ones would linger.
  EXPECT_EQ(adm.Terminal().Shown(128 + 50), char16_t{0xE338});
  EXPECT_EQ(adm.Terminal().Shown(65), u'A');
  // The host's graphics attribute shows the LSI shapes.
  adm.Feed("\x1bG8" "2");
  // The marker itself takes column 0, so the "2" stands in column 1. Its code 50 is shown as 128 +
  // 50, the shape checked above.
  EXPECT_EQ(adm.Char(0, 1), char16_t{0xE338});
  SetProperty(adm, u"ADMMode", TermAdm::kModeR);
  EXPECT_EQ(adm.Terminal().Shown(128 + 50), char16_t{0xE224});
  EXPECT_EQ(adm.Terminal().Shown(161), char16_t{0xE216});
}

TEST(AdmSettings, AnInvisibleStatusLineStillHoldsTheModeText) {
  AdmHarness adm;
  SetProperty(adm, u"StatusAttr", 128);
  EXPECT_EQ(adm.StatusLine(), std::string(66, ' ') + "TERMADM R-mode");
  // Column 70 lies inside the mode text, which starts at column 66 of row 24.
  EXPECT_EQ(adm.Attr(24, 70).flags, 128u);
}

class AdmFileTest : public ql::testing::TempHomeTest {};

// What the host and the resets change stays live; a save writes the
// settings as they were loaded.
TEST_F(AdmFileTest, ASaveWritesTheLoadedValuesNotTheHostsChanges) {
  const std::u16string file = Home().WidePath("session.qlc");
  {
    // The block closes this session before the next one loads the file. AutoScroll is turned off
    // here so that the loaded value differs from the one a reset sets.
    AdmHarness adm;
    adm.Terminal().AutoScroll = false;
    SetProperty(adm, u"ADMMode", TermAdm::kModeH);
    adm.Session().Save(file.c_str());
  }
  AdmHarness adm;
  adm.Session().Load(file.c_str(), 0, 0);
  EXPECT_EQ(adm.Terminal().ADMMode, TermAdm::kModeH);
  EXPECT_TRUE(adm.Terminal().DisableLCase);
  adm.Feed("\x1b#\x1b" "D\x1b`;\x1b\x1bW");
  EXPECT_TRUE(adm.Terminal().KbdLocked);
  EXPECT_EQ(adm.Terminal().Width, 80);
  // The switch to W-mode has just put Width back to 80, which is also the loaded value. Setting
  // 132 again makes the live width differ, so the Width=80 check below can tell the two apart.
  adm.Feed("\x1b`;");
  EXPECT_EQ(adm.Terminal().ADMMode, TermAdm::kModeW);
  adm.Session().Save(file.c_str());
  std::string saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("[TermAdm]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("KbdLocked=0"), std::string::npos) << saved;
  // 1 is H-mode, as loaded, although the session is in W-mode by now.
  EXPECT_NE(saved.find("ADMMode=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Width=80"), std::string::npos) << saved;
  EXPECT_NE(saved.find("DisableLCase=1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AutoScroll=0"), std::string::npos) << saved;
  // The live state is unchanged by the save.
  EXPECT_TRUE(adm.Terminal().KbdLocked);
  EXPECT_EQ(adm.Terminal().Width, 132);

  adm.Session().Reset(0, 0, 0);
  // The reset turns AutoScroll on in the live state only; the save after it must still write the
  // loaded 0.
  EXPECT_TRUE(adm.Terminal().AutoScroll);
  adm.Session().Save(file.c_str());
  saved = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("AutoScroll=0"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ADMMode=1"), std::string::npos) << saved;
}

// ---- tables -----------------------------------------------------------------------------------

TEST(AdmTablesData, KeyNamesAndCharacterSets) {
  const auto names = KeyNames();
  ASSERT_EQ(names.size(), 25u);
  EXPECT_EQ(std::u16string(names[0].name), u"Backspace");
  EXPECT_EQ(std::u16string(names[23].name), u"Up Arrow");
  // The 25th entry is an end mark with the id -1, so there are 24 named keys.
  EXPECT_EQ(names[24].id, -1);
  const auto sets = CharSets();
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(std::u16string(sets[0].name), u"Normal character set");
  const auto& normal = sets[0].images;
  // The images start at code 32, so at(146) reads entry 114. The LSI checks further down index
  // their table directly, without this offset.
  auto at = [&](size_t code) { return normal[code - 32]; };
  EXPECT_EQ(at(127), 127);
  EXPECT_EQ(at(128), 0x20);
  EXPECT_EQ(at(146), 0xE251);
  EXPECT_EQ(at(155), 0x2588);
  EXPECT_EQ(at(159), 0xE35F);
  EXPECT_EQ(at(162), 0xE214);
  EXPECT_EQ(at(224), 0x2514);
  EXPECT_EQ(at(234), 0x253C);
  EXPECT_EQ(at(248), 0xE267);
  EXPECT_EQ(at(254), 0xE212);
  const auto& lsi = sets[2].images;
  EXPECT_EQ(lsi[18], 0xE2C4);
  EXPECT_EQ(lsi[23], 0xE257);
  EXPECT_EQ(lsi[95], 0x2588);
  EXPECT_EQ(lsi[116], 0xE207);
  EXPECT_EQ(lsi[126], 0xE212);
}

}  // namespace
}  // namespace ql::termadm::test
