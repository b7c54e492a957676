// The mouse group: the click counts and pointer position that the window's
// messages collect, and the system pointer.
#include "handlers.h"
#include "platform/dialogs.h"
#include "units.h"

namespace ql::gsc {
namespace {

using MouseAction = void (*)(GscWindowState&, GscRequestBlock&);

void ResetCounts(GscWindowState& state, GscRequestBlock&) {
  state.pressCount = 0;
  state.releaseCount = 0;
}

void DisplayMouse(GscWindowState&, GscRequestBlock& block) { ShowCursor(block.value1); }

void SetMousePos(GscWindowState& state, GscRequestBlock& block) {
  const POINT client{PixelX(state, block.x1), PixelY(state, block.y1)};
  POINT screen = client;
  if (ClientToScreen(state.window, &screen)) SetCursorPos(screen.x, screen.y);
  state.mousePosition = static_cast<LPARAM>((client.x & 0xFFFF) | ((client.y & 0xFFFF) << 16));
}

void GetMousePos(GscWindowState& state, GscRequestBlock& block) {
  block.x1 = UnitX(state, static_cast<int16_t>(state.mousePosition & 0xFFFF));
  block.y1 = UnitY(state, static_cast<int16_t>((state.mousePosition >> 16) & 0xFFFF));
}

// The count of the presses (which nonzero) or the releases, which starts
// again from 0; the position with it.
void GetMouseClicks(GscWindowState& state, GscRequestBlock& block) {
  int& count = block.value1 ? state.pressCount : state.releaseCount;
  block.value3 = count;
  count = 0;
  GetMousePos(state, block);
}

void Nothing(GscWindowState&, GscRequestBlock&) {}

const Route<MouseAction> kMouseRequests[] = {
    {kStartMouse, ResetCounts},    {kStopMouse, ResetCounts},         {kDisplayMouse, DisplayMouse},
    {kSetMousePos, SetMousePos},   {kGetMousePos, GetMousePos},       {kGetMouseClicks, GetMouseClicks},
    {kMouseReserved, Nothing},
};

}  // namespace

int MouseRequest(GscWindowState& state, GscRequestBlock& block, int code) {
  MouseAction action = Find(kMouseRequests, code);
  if (!action) return -1;
  action(state, block);
  return 0;
}

}  // namespace ql::gsc
