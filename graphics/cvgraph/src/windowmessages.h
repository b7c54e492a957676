// What MessageHandler does for each message of the drawing window, with the
// window's state and its device context for the message.
#pragma once

#include "windowstate.h"

namespace ql::gsc {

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
// 1 for a command of the menu that was handled, 0 otherwise.
int64_t Command(GscWindowState& state, WPARAM command);
// Deletes every object of the state.
void DeleteObjects(GscWindowState& state);

}  // namespace ql::gsc
