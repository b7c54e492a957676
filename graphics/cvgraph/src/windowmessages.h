// What MessageHandler does for each message of the drawing window, with the
// window's state and its device context for the message.
#pragma once

#include <cstdint>

#include "windowstate.h"

namespace ql::gsc {

// The point of a mouse message's lParam, signed.
inline int PointX(LPARAM lParam) { return static_cast<int16_t>(lParam & 0xFFFF); }
inline int PointY(LPARAM lParam) { return static_cast<int16_t>((lParam >> 16) & 0xFFFF); }

void Create(GscWindowState& state);
void Resize(GscWindowState& state, WPARAM kind, int width, int height);
void Paint(GscWindowState& state, LPARAM request);
// Copies the backing bitmap to the window.
void Refresh(GscWindowState& state);
// Fills the window (not the backing bitmap) with the background colour.
void ClearWindow(GscWindowState& state);
// Leaves select mode, forgetting a selection, a pending paste and the caret.
void LeaveSelectMode(GscWindowState& state);
// ---- the selection (right button, select mode) ----
void StartSelection(GscWindowState& state, LPARAM lParam);
void MoveSelection(GscWindowState& state, LPARAM lParam);
void EndSelection(GscWindowState& state, LPARAM lParam);
// Takes a shown selection's inversion off the window.
void RemoveSelection(GscWindowState& state);
// ---- the caret (left button, select mode) ----
// Places the caret on the text cell under the point.
void PlaceCaret(GscWindowState& state, LPARAM lParam);
// Destroys the caret, when there is one.
void EndCaret(GscWindowState& state);
// ---- the clipboard: copy, and paste with its outline ----
// Command 100: the selection or the whole drawing area to the clipboard.
void Copy(GscWindowState& state);
// Command 63: paste mode for the clipboard's bitmap.
void StartPaste(GscWindowState& state);
// In paste mode: the outline follows the pointer.
void MoveOutline(GscWindowState& state, LPARAM lParam);
// Takes the paste outline off the window.
void RemoveOutline(GscWindowState& state);
// The clipboard's bitmap on the window at the point, within the area.
void PasteAt(GscWindowState& state, LPARAM lParam);
// ---- the wait pointer, while the user waits ----
class WaitPointer {
 public:
  WaitPointer();
  ~WaitPointer();
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;

 private:
  HCURSOR previous_;
};
// 1 for a command of the menu that was handled, 0 otherwise.
int64_t Command(GscWindowState& state, WPARAM command);
// Deletes every object of the state.
void DeleteObjects(GscWindowState& state);

}  // namespace ql::gsc
