// The settings group: colours, line style, the graphics cursor, the arc
// ends and the settings word. Codes of the group without an entry change
// nothing and succeed.
#include <cstring>

#include "builtinfont.h"
#include "handlers.h"
#include "units.h"

namespace ql::gsc {
namespace {

using SettingsAction = int (*)(GscWindowState&, GscRequestBlock&);

int GetSettings(GscWindowState& state, GscRequestBlock& block) {
  if (block.data) std::memcpy(block.data, &state.settings, sizeof state.settings);
  return 0;
}

int SetColor(GscWindowState& state, GscRequestBlock& block) {
  state.foreground = block.colour;
  if (state.pen) DeleteObject(state.pen);
  state.pen = CreatePen(PS_SOLID, 1, state.foreground);
  return 0;
}

int SetBkColor(GscWindowState& state, GscRequestBlock& block) {
  state.background = block.colour;
  if (state.backgroundBrush) DeleteObject(state.backgroundBrush);
  state.backgroundBrush = CreateSolidBrush(state.background);
  return 0;
}

int GetArcEnds(GscWindowState& state, GscRequestBlock& block) {
  block.x1 = UnitX(state, state.arcX1);
  block.y1 = UnitY(state, state.arcY1);
  block.x2 = UnitX(state, state.arcX2);
  block.y2 = UnitY(state, state.arcY2);
  return 0;
}

int SetCursorType(GscWindowState& state, GscRequestBlock& block) {
  state.cursorType = block.value1;
  state.cursorSecond = block.value2;
  return 0;
}

int MoveCursor(GscWindowState& state, GscRequestBlock& block) {
  state.cursorX = PixelX(state, block.x1);
  state.cursorY = PixelY(state, block.y1);
  return 0;
}

// The glyph of a character 0 to 255 into the buffer: 8 in value2, or 0.
int GetBitMap(GscWindowState& state, GscRequestBlock& block) {
  if (!state.fontResource) state.fontResource = BuiltInFont();
  const int character = block.value1;
  if (character < 0 || character > 255 || !block.data || !state.fontResource) {
    block.value2 = 0;
    return 0;
  }
  std::memcpy(block.data, state.fontResource + character * kGlyphBytes, kGlyphBytes);
  block.value2 = 8;
  return 0;
}

// A pattern brush of the 8 rows of 16-bit words; a is not used.
int SetFillPattern(GscWindowState& state, GscRequestBlock& block) {
  if (!block.data) return 0;
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, block.data);
  if (!bitmap) return 0;
  HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  if (!brush) return 0;
  if (state.patternBrush) DeleteObject(state.patternBrush);
  state.patternBrush = brush;
  return 0;
}

// The style is kept inverted, so that the zero of a new state is solid.
int SetLineStyle(GscWindowState& state, GscRequestBlock& block) {
  state.lineStyle = static_cast<uint16_t>(~block.value1);
  return 0;
}

const Route<SettingsAction> kSettingsRequests[] = {
    {kGetSettings, GetSettings},     {kSetColor, SetColor},           {kSetBkColor, SetBkColor},
    {kGetArcEnds, GetArcEnds},       {kSetCursorType, SetCursorType}, {kMoveCursor, MoveCursor},
    {kSetLineStyle, SetLineStyle},   {kGetBitMap, GetBitMap},
    {kSetFillPattern, SetFillPattern},
};

}  // namespace

int SettingsRequest(GscWindowState& state, GscRequestBlock& block, int code) {
  SettingsAction action = Find(kSettingsRequests, code);
  return action ? action(state, block) : 0;
}

}  // namespace ql::gsc
