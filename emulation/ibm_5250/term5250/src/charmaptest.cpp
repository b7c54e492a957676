// The Character Map Test: the display-side table (each display character
// with its host code) and the host-side table (each host code with its
// display character), in turn.
#include "term5250/charmaptest.h"

#include <cstdio>

#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

constexpr uint16_t kFirstDisplayChar = 0x20;
constexpr uint16_t kFirstHostCode = 0x40;
constexpr int32_t kCells = kCharMapTestRows * kCharMapTestColumns;
constexpr CellAttr kTestAttribute{0, 0, 2};
constexpr CellAttr kColourMask{0, 0, 0x0F};

}  // namespace

// Code 41 with translation c1 and character A reads "41 A c1, ": index 3 is the middle of the
// three blanks in the format.
std::u16string CharMapTestCell(uint16_t code, uint16_t translation, char16_t shown) {
  char text[32];
  std::snprintf(text, sizeof text, "%02x   %02x, ", code, translation);
  std::u16string cell(text, text + kCharMapTestCellWidth);
  cell[3] = shown;
  return cell;
}

void Term5250EmEx::CharacterMapTest() {
  ClearScreen(0, 0, 0);
  const bool hostSide = charMapTestHostSide_;
  charMapTestHostSide_ = !charMapTestHostSide_;
  const uint16_t first = hostSide ? kFirstHostCode : kFirstDisplayChar;
  // The host side covers 0x40 to 0xFF, 192 codes; the display side fills the whole grid from 0x20
  // on.
  const int32_t count = hostSide ? 256 - kFirstHostCode : kCells;
  for (int32_t cell = 0; cell < count; ++cell) {
    const auto code = static_cast<uint16_t>(first + cell);
    const uint16_t translation = hostSide ? TranslateHostChar(code) : TranslateDisplayChar(code);
    // The display character is the translation on the host side and the code itself on the display
    // side.
    const char16_t shown = static_cast<char16_t>(standard_.Map(hostSide ? translation : code));
    const std::u16string text = CharMapTestCell(code, translation, shown);
    // Cells run down a column first; cell number kCharMapTestRows starts the second column at the
    // top row.
    Screen().WriteRun(cell % kCharMapTestRows, cell / kCharMapTestRows * kCharMapTestCellWidth, text.c_str(),
                      kCharMapTestCellWidth, kTestAttribute, kColourMask);
  }
}

}  // namespace ql::ibm5250
