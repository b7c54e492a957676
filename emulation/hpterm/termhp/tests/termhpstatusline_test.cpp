// The status line's indicators at both widths and when it is not drawn,
// and the message line over the label rows.
#include <gtest/gtest.h>

#include <string>

#include "termhp/hpkeys.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

constexpr uint16_t kCapsLockKey = 0x14;

// Row 26's text from the column on.
std::string StatusFrom(const TermHpHarness& hp, size_t column) {
  const std::string line = hp.Line(26);
  return column < line.size() ? line.substr(column) : std::string();
}

TEST(TermHpStatusLine, TheHostLockAndCapsLockAtBothWidths) {
  for (const auto& [width, caps] : {std::pair{80, 47}, std::pair{132, 78}}) {
    TermHpHarness hp;
    hp.SetIntProperty(u"DisplayWidth", width);
    hp.Feed("\x1b" "c");
    hp.PressPcKey(kCapsLockKey, kNoCharacter, HPEm::kShiftCapsLock);
    EXPECT_EQ(StatusFrom(hp, 0).substr(0, 8), "KB Lockd") << width;
    EXPECT_EQ(StatusFrom(hp, static_cast<size_t>(caps)), "CAPS") << width;
    EXPECT_EQ(hp.Line(26).find("CAPS"), static_cast<size_t>(caps)) << width;
    hp.Feed("\x1b" "b");
    hp.PressPcKey(kCapsLockKey, kNoCharacter, 0);
    EXPECT_EQ(hp.Line(26), "") << width;
  }
}

// Without type-ahead, which would keep the keys for later.
TEST(TermHpStatusLine, TheLockedKeyboardRingsForEveryKey) {
  TermHpHarness hp;
  hp.SetFlagProperty(u"TypeAhead", false);
  hp.Feed("\x1b" "c");
  hp.Type(u"ab");
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(hp.Sent(), "");
  EXPECT_EQ(hp.Bells(), 3);
  hp.Feed("\x1b" "b");
  hp.Type(u"ab");
  EXPECT_EQ(hp.Sent(), "ab");
}

TEST(TermHpStatusLine, NotDrawnWhileTheLabelsAreOff) {
  TermHpHarness hp;
  hp.SetIntProperty(u"LabelLineMode", HPEm::kLabelsOff);
  EXPECT_EQ(hp.Terminal().LabelMode(), HPEm::kLabelsOff);
  hp.Feed("\x1b" "c");
  EXPECT_EQ(hp.Line(26), "");
  hp.SetIntProperty(u"LabelLineMode", HPEm::kLabelsUser);
  hp.Feed("\x1b" "c");
  EXPECT_EQ(hp.Line(26), "KB Lockd");
}

// Over label rows of the test's own, the module's labels off.
TEST(TermHpMessageLine, SavesAndRestoresTheLabelRows) {
  TermHpHarness hp;
  hp.SetIntProperty(u"LabelLineMode", 2);
  const CellAttr inverse{kCellReverse | kCellDim, 0, 15};
  hp.Kernel().WriteString(24, 0, u"   f1   ", 8, &inverse, &kWholeAttributeMask);
  hp.Kernel().WriteString(25, 9, u"second", 6, &inverse, &kWholeAttributeMask);
  hp.Terminal().ShowMessageLine(u"MEMORY FULL");
  EXPECT_EQ(hp.Line(24), "MEMORY FULL");
  EXPECT_EQ(hp.Line(25), "Press RETURN to clear");
  EXPECT_EQ(hp.Attr(24, 0).flags, 0u);
  EXPECT_EQ(hp.Bells(), 1);
  // A second message keeps what the first one covered.
  hp.Terminal().ShowMessageLine(u"Source = Destination");
  EXPECT_EQ(hp.Line(24), "Source = Destination");
  hp.PressKey(kKeyTab);
  EXPECT_EQ(hp.Bells(), 3) << "any key but Return rings";
  EXPECT_TRUE(hp.Terminal().MessageShown());
  hp.PressKey(kKeyReturn);
  EXPECT_FALSE(hp.Terminal().MessageShown());
  EXPECT_EQ(hp.Line(24), "   f1");
  EXPECT_EQ(hp.Line(25), "         second");
  EXPECT_EQ(hp.Attr(24, 3).flags, kCellReverse | kCellDim);
  EXPECT_EQ(hp.Sent(), "");
}

TEST(TermHpMessageLine, TheStatusLineShowsWhatChangedBehindAMessage) {
  TermHpHarness hp;
  hp.Terminal().ShowMessageLine(u"MEMORY FULL");
  hp.PressPcKey(kCapsLockKey, kNoCharacter, HPEm::kShiftCapsLock);
  EXPECT_EQ(hp.Line(26), "");
  hp.PressKey(kKeyReturn);
  EXPECT_EQ(StatusFrom(hp, 47), "CAPS");
}

}  // namespace
}  // namespace ql::termhp::test
