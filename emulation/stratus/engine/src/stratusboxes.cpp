// Boxes of line characters at the cursor: each line character is laid over
// the one in its cell, so that boxes drawn over each other's edges meet in
// the proper junctions and crossings.
#include <algorithm>
#include <array>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// A line character by its arms: bit 0 down, 1 right, 2 left, 3 up; codes
// of one arm or none have no character.
constexpr std::array<char16_t, 16> kBoxGlyphs = {
    0, 0, 0, u'\u250C', 0, u'\u2510', u'\u2500', u'\u252C',
    0, u'\u2502', u'\u2514', u'\u251C', u'\u2518', u'\u2524', u'\u2534', u'\u253C',
};
constexpr char16_t kTopLeft = u'\u250C';
constexpr char16_t kTopRight = u'\u2510';
constexpr char16_t kBottomLeft = u'\u2514';
constexpr char16_t kBottomRight = u'\u2518';
constexpr char16_t kHorizontal = u'\u2500';
constexpr char16_t kVertical = u'\u2502';

size_t ArmsOf(char16_t glyph) {
  const auto* found = std::find(kBoxGlyphs.begin(), kBoxGlyphs.end(), glyph);
  return glyph != 0 && found != kBoxGlyphs.end() ? static_cast<size_t>(found - kBoxGlyphs.begin()) : 0;
}

// ESC H w h: sizes from "!" on; the wide form's width from 80 on.
constexpr int32_t kSizeBase = 31;
constexpr int32_t kWideWidthBase = -49;

}  // namespace

void TviStratusEx::PutLineChar(int32_t row, int32_t column, char16_t glyph) {
  EmulSession& session = Session();
  const int32_t displayRow = DisplayRow(row);
  CellAttr attribute = kBlankAttr;
  session.ReadCell(&attribute, displayRow, column);
  const char16_t combined = kBoxGlyphs[ArmsOf(session.ReadChar(displayRow, column)) | ArmsOf(glyph)];
  screen_.WriteChar(displayRow, column, combined, attribute);
  memory_.Put(currentPage_, memory_.Origin(currentPage_) + row, column, combined, attribute);
}

// A box cut at the screen's right edge and the region's bottom; the cursor
// stays at its top-left corner.
void TviStratusEx::DrawBoxAt(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return;
  const int32_t top = Page().cursorRow;
  const int32_t left = Page().cursorColumn;
  const int32_t bottomLimit = Page().effectiveBottom;
  width = std::min(width, columns_ - left);
  // A box that fits keeps its height: only one past the region's last row
  // ends there.
  const int32_t bottom = std::min(top + height - 1, bottomLimit);
  const int32_t right = left + width - 1;
  PutLineChar(top, left, kTopLeft);
  PutLineChar(bottom, left, kBottomLeft);
  PutLineChar(bottom, right, kBottomRight);
  PutLineChar(top, right, kTopRight);
  for (int32_t column = left + 1; column < right; ++column) {
    PutLineChar(top, column, kHorizontal);
    PutLineChar(bottom, column, kHorizontal);
  }
  for (int32_t row = top + 1; row < bottom; ++row) {
    PutLineChar(row, left, kVertical);
    PutLineChar(row, right, kVertical);
  }
}

void TviStratusEx::DrawBox(const ControlParameters& parameters) {
  DrawBoxAt(parameters.Character(0) - kSizeBase, parameters.Character(1) - kSizeBase);
}

void TviStratusEx::DrawWideBox(const ControlParameters& parameters) {
  DrawBoxAt(parameters.Character(0) - kWideWidthBase, parameters.Character(1) - kSizeBase);
}

}  // namespace ql::stratus
