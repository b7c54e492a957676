// The dispatcher: the window's drawing state and device context for the
// request, then the handler of the request's group.
#include "handlers.h"
#include "sessions.h"

namespace ql::gsc {
namespace {

using ModeAction = void (*)(GscWindowState&);

const Route<ModeAction> kModeRequests[] = {
    {kGraphicsModeOn, [](GscWindowState& state) { state.graphicsMode = true; }},
    {kGraphicsModeOff, [](GscWindowState& state) { state.graphicsMode = false; }},
};

bool IsModeCode(int code) { return code >= kGraphicsModeOn && code <= kSetVirtualMode; }

// Position and pixel reads share the settings group's bits but draw.
bool IsDrawingCode(int code) {
  return code == kMoveRel || code == kMoveTo || code == kGetPixel || code == kGetCP;
}

int RouteRequest(GscWindowState& state, GscRequestBlock& block, int code) {
  if (IsModeCode(code)) {
    if (ModeAction action = Find(kModeRequests, code)) action(state);
    return 0;
  }
  const int group = code & kRouteMask;
  if (group == kRouteSettings && !IsDrawingCode(code)) return SettingsRequest(state, block, code);
  if (group == kRouteMouse) return MouseRequest(state, block, code);
  return DrawingRequest(state, block, code);
}

}  // namespace

int Dispatch(HWND window, int code, HGLOBAL handle) {
  GscWindowState* state = AcquireWindowState(window);
  if (!state) return -1;
  auto* block = static_cast<GscRequestBlock*>(GlobalLock(handle));
  if (!block) {
    ReleaseWindowState(window);
    return -1;
  }
  state->dc = GetDC(window);
  const int result = RouteRequest(*state, *block, code);
  if (state->dc) ReleaseDC(window, state->dc);
  state->dc = nullptr;
  GlobalUnlock(handle);
  ReleaseWindowState(window);
  return result;
}

}  // namespace ql::gsc
