// MessageHandler: the drawing window's messages, run on the window's state
// with its device context for the message (WM_PAINT paints on the owner's).
#include "api/graphicsrequests.h"
#include "handlers.h"
#include "platform/dialogs.h"
#include "sessions.h"
#include "windowmessages.h"

namespace ql::gsc {
namespace {

// What a message does; its result.
using MessageAction = int64_t (*)(GscWindowState&, WPARAM, LPARAM);

// A left press is counted; in select mode it places the caret.
int64_t LeftPress(GscWindowState& state, WPARAM, LPARAM lParam) {
  // Select mode does not keep a press from being counted; GetMouseClicks hands the count out and
  // sets it back to 0.
  ++state.pressCount;
  if (state.selectMode) PlaceCaret(state, lParam);
  return 0;
}

// WM_CLOSE has no entry because MessageHandler deals with it before the lookup; a message without
// an entry gives 0.
const Route<MessageAction> kMessages[] = {
    {WM_CREATE,
     [](GscWindowState& state, WPARAM, LPARAM) -> int64_t {
       Create(state);
       return 0;
     }},
    {WM_SIZE,
     [](GscWindowState& state, WPARAM kind, LPARAM lParam) -> int64_t {
       // The client size comes as two 16-bit halves, width low and height high: 0x01E00280 is 640
       // by 480.
       Resize(state, kind, static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
       return 0;
     }},
    {WM_PAINT,
     [](GscWindowState& state, WPARAM, LPARAM lParam) -> int64_t {
       Paint(state, lParam);
       return 0;
     }},
    {WM_SETFOCUS,
     [](GscWindowState& state, WPARAM, LPARAM) -> int64_t {
       state.focusLost = false;
       return 0;
     }},
    {WM_KILLFOCUS,
     [](GscWindowState& state, WPARAM, LPARAM) -> int64_t {
       if (state.selectMode)
         LeaveSelectMode(state);
       else
         state.focusLost = true;
       return 0;
     }},
    {WM_COMMAND, [](GscWindowState& state, WPARAM command, LPARAM) { return Command(state, command); }},
    {WM_MOUSEMOVE,
     [](GscWindowState& state, WPARAM, LPARAM lParam) -> int64_t {
       // Kept packed as it arrived, x in the low half and y in the high half, the layout that
       // SetMousePos writes and GetMousePos splits again.
       state.mousePosition = lParam;
       MoveOutline(state, lParam);
       MoveSelection(state, lParam);
       return 0;
     }},
    {WM_RBUTTONDOWN,
     [](GscWindowState& state, WPARAM, LPARAM lParam) -> int64_t {
       StartSelection(state, lParam);
       return 0;
     }},
    {WM_RBUTTONUP,
     [](GscWindowState& state, WPARAM, LPARAM lParam) -> int64_t {
       EndSelection(state, lParam);
       return 0;
     }},
    {WM_LBUTTONDOWN, LeftPress},
    // A second press soon after the first is still a press.
    {WM_LBUTTONDBLCLK, LeftPress},
    {WM_LBUTTONUP,
     [](GscWindowState& state, WPARAM, LPARAM) -> int64_t {
       ++state.releaseCount;
       return 0;
     }},
};

}  // namespace
}  // namespace ql::gsc

using namespace ql::gsc;

// Borrows the window's state for one message and gives it back at the end; a window without a
// state gets 0.
int64_t MessageHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  GscWindowState* state = AcquireWindowState(window);
  if (!state) return 0;
  const bool painting = message == WM_PAINT;
  if (!painting) state->dc = GetDC(window);
  int64_t result = 0;
  if (message == WM_CLOSE) {
    // Closing ends the state itself: its context is released while the handle can still be read
    // from it, and state must not be touched after FreeWindowState, hence the return here.
    Refresh(*state);
    EndCaret(*state);
    DeleteObjects(*state);
    if (state->dc) ReleaseDC(window, state->dc);
    FreeWindowState(window);
    return 0;
  }
  if (MessageAction action = Find(kMessages, message)) result = action(*state, wParam, lParam);
  if (!painting && state->dc) ReleaseDC(window, state->dc);
  // LineProc paints on the window only while dc is set, so a released handle must not stay behind.
  state->dc = nullptr;
  ReleaseWindowState(window);
  return result;
}
