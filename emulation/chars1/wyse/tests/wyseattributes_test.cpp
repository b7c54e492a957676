// Attributes as a host sets them: character attributes and their extents
// (Wyse 60), embedded attributes (Wyse 50+), the attribute codes, write
// protect and its attribute by personality, the reverse screen, the field
// attribute controls and the cursor's look.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

const std::string kEsc = "\x1b";

uint32_t Visual(const WyseHarness& wyse, int32_t line, int32_t column) {
  return wyse.Terminal().CodeAt(line, column) & kCodeVisual;
}

TEST(WyseAttributes, CharExtentAppliesToTheCharactersThatFollow) {
  WyseHarness wyse;
  wyse.Feed("xy" + kEsc + "G4");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 2)) << "ESC G takes no cell";
  wyse.Feed("AB");
  EXPECT_EQ(Visual(wyse, 0, 0), 0u);
  EXPECT_EQ(Visual(wyse, 0, 2), kCodeReverse);
  EXPECT_EQ(Visual(wyse, 0, 3), kCodeReverse);
  EXPECT_NE(wyse.DataAttr(0, 3).flags & kCellReverse, 0u);
  EXPECT_EQ(wyse.DataAttr(0, 1).flags & kCellReverse, 0u);
}

// With AttrExtent Line the rest of the line up to the next attribute start
// takes the attribute, and the cursor cell starts it, protected.
TEST(WyseAttributes, LineExtentReachesTheNextAttributeStart) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "e3" + std::string(20, 'a') + At(0, 12) + kEsc + "G2" + At(0, 4) + kEsc + "G4");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 4));
  EXPECT_EQ(Visual(wyse, 0, 3), 0u);
  for (int32_t column = 4; column < 12; ++column) EXPECT_EQ(Visual(wyse, 0, column), kCodeReverse) << column;
  for (int32_t column = 13; column < 80; ++column) EXPECT_EQ(Visual(wyse, 0, column), kCodeBlink) << column;
  EXPECT_EQ(Visual(wyse, 1, 0), 0u) << "the next line is outside the extent";
  const uint32_t start = kCodeAttributeStart | kCodeProtected;
  EXPECT_EQ(wyse.Terminal().CodeAt(0, 4) & start, start);
  EXPECT_NE(wyse.DataAttr(0, 8).flags & kCellReverse, 0u);
  EXPECT_NE(wyse.DataAttr(0, 40).flags & kCellBlink, 0u);
}

TEST(WyseAttributes, PageExtentReachesTheEndOfTheWindow) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "e2" + At(3, 10) + kEsc + "G8");
  EXPECT_EQ(Visual(wyse, 3, 9), 0u);
  EXPECT_EQ(Visual(wyse, 3, 11), kCodeUnderline);
  EXPECT_EQ(Visual(wyse, 23, 79), kCodeUnderline);
}

// Wyse 50+: an embedded attribute takes a cell, and the characters after it
// up to the next embedded attribute show it.
TEST(WyseAttributes, EmbeddedAttributesTakeACell) {
  WyseHarness wyse;
  wyse.SetIntProperty(u"personality", TWyseProperties::kWyse50);
  wyse.Feed("ab" + At(1, 0) + "cd" + At(0, 1) + kEsc + "G4");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 2));
  EXPECT_EQ(wyse.DataLine(0), "a");
  EXPECT_NE(wyse.Terminal().CodeAt(0, 1) & kCodeAttributeStart, 0u);
  EXPECT_EQ(Visual(wyse, 0, 0), 0u);
  EXPECT_EQ(Visual(wyse, 1, 1), kCodeReverse) << "on through the page";
  wyse.Feed("XY");
  EXPECT_NE(wyse.DataAttr(0, 3).flags & kCellReverse, 0u);
  // A second attribute ends the first one's reach.
  wyse.Feed(At(1, 0) + kEsc + "G0");
  EXPECT_EQ(Visual(wyse, 0, 3), kCodeReverse);
  EXPECT_EQ(Visual(wyse, 1, 1), 0u);
}

struct CodeCase {
  char c;
  uint32_t attribute;
};

TEST(WyseAttributes, AttributeCodesOfTheParameterCharacters) {
  for (const CodeCase& c : {CodeCase{'0', 0}, CodeCase{'1', 1}, CodeCase{'2', 2}, CodeCase{'3', 1}, CodeCase{'4', 4},
                            CodeCase{'5', 5}, CodeCase{'6', 6}, CodeCase{'7', 7}, CodeCase{'8', 16},
                            CodeCase{'?', 23}, CodeCase{'p', 8}, CodeCase{'t', 12}, CodeCase{'w', 15},
                            CodeCase{'x', 24}, CodeCase{'~', 30}, CodeCase{'\x7f', 31}, CodeCase{'A', 0}}) {
    EXPECT_EQ(AttributeCode(static_cast<char16_t>(c.c)), c.attribute) << c.c;
    WyseHarness wyse;
    wyse.Feed(kEsc + "G" + c.c + "a");
    EXPECT_EQ(Visual(wyse, 0, 0), c.attribute) << c.c;
  }
}

// ESC G 3 is invisible alone, not invisible and blink.
TEST(WyseAttributes, ThreeGivesInvisible) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "G3a");
  EXPECT_EQ(Visual(wyse, 0, 0), kCodeInvisible);
  EXPECT_EQ(wyse.DataAttr(0, 0).flags, kCellHidden);
}

struct WriteProtectCase {
  char x;
  int32_t wyse50;
  int32_t wyse60;
  int32_t wyse350;
};

// From the attribute a clear leaves (8), by personality.
TEST(WyseWriteProtect, TheWriteProtectAttributeByPersonality) {
  for (const WriteProtectCase& c :
       {WriteProtectCase{'6', 4, 4, 4}, WriteProtectCase{'7', 8, 8, 8}, WriteProtectCase{'A', 0, 0, 0},
        WriteProtectCase{'B', 8, 10, 12}, WriteProtectCase{'C', 8, 9, 16}, WriteProtectCase{'D', 8, 8, 24},
        WriteProtectCase{'E', 8, 24, 20}, WriteProtectCase{'F', 8, 12, 28}, WriteProtectCase{'G', 8, 8, 8}}) {
    for (const auto& [personality, expected] :
         {std::pair{TWyseProperties::kWyse50, c.wyse50}, std::pair{TWyseProperties::kWyse60, c.wyse60},
          std::pair{TWyseProperties::kWyse350, c.wyse350}}) {
      WyseHarness wyse;
      wyse.SetIntProperty(u"personality", personality);
      wyse.Feed(kEsc + "+" + kEsc + "`" + c.x);
      EXPECT_EQ(wyse.Terminal().WriteProtectAttr(), expected) << c.x << " on personality " << personality;
    }
  }
}

// LockWPAttr holds the attribute at invisible and blink.
TEST(WyseWriteProtect, ALockedAttributeStaysInvisibleAndBlink) {
  WyseHarness wyse;
  wyse.Terminal().LockWPAttr = true;
  wyse.Feed(kEsc + "+" + kEsc + "`B" + kEsc + "G4");
  EXPECT_EQ(wyse.Terminal().WriteProtectAttr(), 3);
}

TEST(WyseWriteProtect, WriteProtectedTextIsProtectedAndShowsTheAttribute) {
  WyseHarness wyse;
  wyse.SetIntProperty(u"personality", TWyseProperties::kWyse50);
  wyse.Feed(kEsc + "`6" + kEsc + ")" + "ab" + kEsc + "(" + "c");
  EXPECT_EQ(wyse.Terminal().CodeAt(0, 0), kCodeProtected | kCodeReverse);
  EXPECT_NE(wyse.DataAttr(0, 1).flags & kCellReverse, 0u);
  EXPECT_EQ(wyse.Terminal().CodeAt(0, 2), 0u);
  EXPECT_EQ(wyse.Terminal().WriteProtect(), 0);
  // ESC ( brings back the attribute set aside by ESC ), also after a
  // second ESC ).
  wyse.Feed(kEsc + ")" + kEsc + ")" + kEsc + "(");
  EXPECT_EQ(wyse.Terminal().EmbedAttr(), 0u);
}

// ESC ^ 1 twice inverts the page once; ESC ^ 0 inverts it back.
TEST(WyseReverseScreen, TurnsThePageOnceAndBack) {
  WyseHarness wyse;
  wyse.Feed("a" + kEsc + "G4b");
  wyse.Feed(kEsc + "^1" + kEsc + "^1");
  EXPECT_TRUE(wyse.Terminal().ReverseScreen());
  EXPECT_EQ(Visual(wyse, 0, 0), kCodeReverse);
  EXPECT_EQ(Visual(wyse, 0, 1), 0u);
  EXPECT_EQ(Visual(wyse, 5, 5), kCodeReverse);
  EXPECT_NE(wyse.DataAttr(5, 5).flags & kCellReverse, 0u);
  // Attributes set now are inverted too.
  wyse.Feed(kEsc + "G0c");
  EXPECT_EQ(Visual(wyse, 0, 2), kCodeReverse);
  wyse.Feed(kEsc + "^0");
  EXPECT_EQ(Visual(wyse, 0, 0), 0u);
  EXPECT_EQ(Visual(wyse, 0, 1), kCodeReverse);
}

TEST(WyseFieldAttributes, PageAttributeControls) {
  WyseHarness wyse;
  wyse.Feed("a" + kEsc + ")" + "P" + kEsc + "(" + At(4, 4) + kEsc + "!2");
  EXPECT_EQ(wyse.PageCursor(), std::make_pair(0, 0)) << "ESC ! homes the cursor";
  EXPECT_EQ(Visual(wyse, 0, 0), kCodeBlink);
  EXPECT_EQ(Visual(wyse, 0, 1), 8u) << "protected cells keep theirs";
  wyse.Feed(kEsc + "A04");
  EXPECT_EQ(Visual(wyse, 0, 0), kCodeBlink | kCodeReverse) << "toggled on";
  wyse.Feed(kEsc + "A04");
  EXPECT_EQ(Visual(wyse, 0, 0), kCodeBlink) << "and off";
  wyse.Feed(kEsc + "A1" + "4" + kEsc + "A2" + "8" + kEsc + "A3" + "p");
  EXPECT_EQ(wyse.Terminal().LabelAttr(0), kCodeReverse);
  EXPECT_EQ(wyse.Terminal().LabelAttr(1), kCodeReverse);
  EXPECT_EQ(wyse.Terminal().StatusFieldAttr(), kCodeUnderline);
  EXPECT_EQ(wyse.Terminal().HostMessageAttr(), kCodeDim);
}

struct LookCase {
  char x;
  uint8_t visible;
  uint8_t blink;
  int32_t shape;
};

TEST(WyseCursorLook, TheCursorRecordByGraveDigit) {
  for (const LookCase& c : {LookCase{'0', 0, 1, 2}, LookCase{'1', 1, 1, 2}, LookCase{'2', 1, 0, 1},
                            LookCase{'3', 1, 1, 3}, LookCase{'4', 1, 0, 3}, LookCase{'5', 1, 1, 1}}) {
    WyseHarness wyse;
    CursorDetailsRecord start{1, 1, 2, 0, 0};
    wyse.Kernel().SetCursorDetails(&start);
    wyse.Feed(kEsc + "`" + c.x);
    CursorDetailsRecord details{};
    wyse.Kernel().GetCursorDetails(&details);
    // The record is packed: its fields are read by value.
    const uint8_t visible = details.visible;
    const uint8_t blink = details.blink;
    const int32_t shape = details.shape;
    EXPECT_EQ(visible, c.visible) << c.x;
    EXPECT_EQ(blink, c.blink) << c.x;
    EXPECT_EQ(shape, c.shape) << c.x;
  }
}

}  // namespace
}  // namespace ql::wyse::test
