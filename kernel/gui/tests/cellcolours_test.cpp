// The colours cells are painted in by the default scheme.
#include "gui/cellcolours.h"

#include <gtest/gtest.h>

namespace ql::gui::test {
namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kDarkGrey = 0x7F7F7F;
constexpr COLORREF kBrightRed = 0x0000FF;

TEST(CellColoursTest, TheDefaultSchemeColoursCells) {
  const struct {
    const char* name;
    CellAttr attribute;
    COLORREF foreground;
    COLORREF background;
  } cases[] = {
      // Colour numbers 1 to 7 take the bright colours.
      {"default", CellAttr{0, 0, 7}, kWhite, kBlack},
      {"red on black", CellAttr{0, 0, 4}, kBrightRed, kBlack},
      // Bold brightens a dark foreground: black becomes dark grey.
      {"bold black on white", CellAttr{kCellBold, 7, 0}, kDarkGrey, kWhite},
      {"reverse", CellAttr{kCellReverse, 0, 7}, kBlack, kWhite},
      {"hidden", CellAttr{kCellHidden, 4, 7}, kBrightRed, kBrightRed},
      // A colour number beyond the palette paints black.
      {"beyond the palette", CellAttr{0, 0, 200}, kBlack, kBlack},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    const CellColours colours = ColoursOf(entry.attribute);
    EXPECT_EQ(colours.foreground, entry.foreground);
    EXPECT_EQ(colours.background, entry.background);
  }
}

}  // namespace
}  // namespace ql::gui::test
