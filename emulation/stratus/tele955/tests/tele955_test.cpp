// The TeleVideo 955 where it differs from the STRAT102 and a setting or a
// cell's protection the scripts do not read is wanted: the names, the
// identity and terminal types, the protection of erased cells and the end
// of the screen by identity.
#include <gtest/gtest.h>

#include <string>

#include "api/emulationmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "stratusharness.h"
#include "tele955/tele955profile.h"

namespace ql::stratus::test {
namespace {

class Tele955 : public StratusHarness {
 public:
  Tele955() : StratusHarness(tele955::Descriptor()) {}
};

TEST(Tele955Identity, TheModulesNames) {
  const EmModuleDescriptor& descriptor = tele955::Descriptor();
  EXPECT_EQ(std::u16string(descriptor.ShortName), u"tele955");
  EXPECT_EQ(std::u16string(descriptor.ModuleName), u"TELE955");
  EXPECT_EQ(std::u16string(descriptor.Description.name), u"TeleVideo 955");
  EXPECT_EQ(std::u16string(tele955::kProfile.helpFile), u"tele955");
  EXPECT_EQ(std::u16string(tele955::kProfile.errorCaption), u"TeleVideo Emulation Error");
  EXPECT_EQ(std::u16string(tele955::kProfile.startFailureCaption), u"Initializing TeleVideo Emulation");
}

TEST(Tele955Identity, TheIdentityAndTerminalTypeByCompatibilityIndex) {
  const struct {
    int32_t compat;
    std::string identity;
    std::u16string type;
  } kCases[] = {
      {0, "955 R.0,1\r", u"tele955"},
      {1, "950 R.0,1\r", u"tvi950"},
      {2, "955 R.0,1\r", u""},
  };
  for (const auto& c : kCases) {
    Tele955 f;
    ASSERT_EQ(f.SetNumber(u"CompatMode", c.compat), TE_OK);
    f.Feed("\x1bM");
    EXPECT_EQ(f.Sent(), c.identity) << c.compat;
    EXPECT_EQ(f.Sent().size(), 10u);
    TerminalInfoRecord record{};
    EXPECT_EQ(f.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(std::u16string(record.names), c.type) << c.compat;
  }
}

// The cursor at host row 2, column 10 (position 170) in write-protect mode;
// each erase checked on a cell it erases and a cell beside the cursor.
TEST(Tele955Erasing, ErasedCellsAreProtectedInWriteProtectByIdentityAndProtectMode) {
  const struct {
    const char* erase;
    int32_t other;
  } kErases[] = {
      {"\x1bT", 175},       // to the line's end, ESC T
      {"\x1b[K", 175},      // ESC [ K
      {"\x1b[1K", 165},     // from the line's start
      {"\x1b[1J", 5},       // from the page's start
      {"\x1bY", 1000},      // to the page's end
  };
  const struct {
    int32_t compat;
    const char* protectMode;
    bool protectedAfter;
  } kModes[] = {
      {0, "", true},
      {1, "", false},
      {2, "", false},
      {1, "\x1b&", true},
  };
  for (const auto& erase : kErases) {
    for (const auto& mode : kModes) {
      Tele955 f;
      ASSERT_EQ(f.SetNumber(u"CompatMode", mode.compat), TE_OK);
      f.Feed(std::string("\x1b)") + mode.protectMode + "\x1b=\"*" + erase.erase);
      const StratusPage& page = f.Terminal().Page();
      const std::string what = std::string(erase.erase + 1) + " index " + std::to_string(mode.compat) +
                               (*mode.protectMode ? " in protect mode" : "");
      EXPECT_EQ(page.CellProtected(170), mode.protectedAfter) << what;
      if (*mode.protectMode == '\0') {
        EXPECT_EQ(page.CellProtected(erase.other), mode.protectedAfter) << what;
      }
    }
  }
}

// Without write-protect mode erased cells are never protected.
TEST(Tele955Erasing, WithoutWriteProtectErasedCellsStayUnprotected) {
  Tele955 f;
  f.Feed("abc\x1b= !\x1bT");
  EXPECT_FALSE(f.Terminal().Page().CellProtected(1));
}

// ESC & then ESC Y: the unprotected cells erased, the range protected under
// write-protect, and protect mode still on.
TEST(Tele955Erasing, AnEraseToThePagesEndInProtectModeKeepsProtectMode) {
  Tele955 f;
  f.Feed("ab\x1b)cd\x1b(ef\x1b&\x1b= !\x1bY");
  EXPECT_TRUE(f.Terminal().ProtectMode());
  EXPECT_EQ(f.Line(1), "a cd");
  EXPECT_FALSE(f.Terminal().Page().CellProtected(1)) << "outside write-protect mode the map stays";
  f.Feed("\x1b= !\x1b)\x1bY");
  const StratusPage& page = f.Terminal().Page();
  EXPECT_TRUE(page.CellProtected(1));
  EXPECT_TRUE(page.CellProtected(24 * 80 - 1));
  EXPECT_FALSE(page.CellProtected(0));
  EXPECT_TRUE(f.Terminal().ProtectMode());
}

// AutoPage on, 24 rows: a line feed on the bottom row, and the automatic
// wrap of the last cell, select the next page only with the own identity.
TEST(Tele955Pages, TheEndOfTheScreenSelectsTheNextPageOnlyWithTheOwnIdentity) {
  const struct {
    int32_t compat;
    const char* move;
    int32_t page;
  } kCases[] = {
      {0, "\x1b=7 \n", 1},
      {1, "\x1b=7 \n", 0},
      {2, "\x1b=7 \n", 0},
      {0, "\x1b=7oXY", 1},
      {1, "\x1b=7oXY", 0},
  };
  for (const auto& c : kCases) {
    Tele955 f;
    ASSERT_EQ(f.SetNumber(u"CompatMode", c.compat), TE_OK);
    ASSERT_EQ(f.SetFlag(u"Autowrap", true), TE_OK);
    f.Feed(std::string("\x1bv") + c.move);
    const std::string what = std::string(c.move + 4) + " index " + std::to_string(c.compat);
    EXPECT_EQ(f.Terminal().EndOfScreenMode(), kEndNextPage) << what;
    EXPECT_EQ(f.Terminal().CurrentPage(), c.page) << what;
    EXPECT_EQ(f.Terminal().Page().cursorRow, 0) << what;
  }
}

}  // namespace
}  // namespace ql::stratus::test
