// What the tests set up and read in the X server directly, apart from what
// GDK last heard of it.
#pragma once

#include <cstdint>

namespace ql::gui::test {

// The colour (0xRRGGBB) the X server shows at the point of the screen,
// read over a connection of its own: only what reached the server counts.
uint32_t ServerPixel(int x, int y);

// Num Lock (Mod2) or Caps Lock locked on the core keyboard.
bool ServerNumLock();
bool ServerCapsLock();

// The keys F13 to F24 get keycodes of their own (191 to 202, evdev 183 to
// 194), which the test keyboard leaves to other keysyms; true once GDK
// translates them so.
void MapFunctionKeys();
bool FunctionKeysMapped();

}  // namespace ql::gui::test
