// The room a session's fixed grid needs in its terminal control: with
// neither the font scaled to the window nor the screen sized to it, the
// grid keeps its cells whatever the window, and a control narrower than
// the grid plus the vertical bar the history keeps cuts the last columns.
#pragma once

#include <wx/gdicmn.h>

#include <optional>

namespace ql::desktop {

class wxQuillonAppCtrl;

// What the frame needs to know of a control to show its whole grid.
struct TGridRoom {
  wxSize grid;           // the grid's cells in pixels
  wxSize client;         // the control's client area, without the bars it shows
  int hBarHeight = 0;    // the horizontal bar shown now, else 0
  bool hBarAuto = false; // the horizontal bar goes when the grid fits
};

// The pixels the control must grow by in each direction so that the grid
// shows whole: a horizontal bar that goes once every column fits gives
// its height back. Never negative.
wxSize GrowthToShowGrid(const TGridRoom& room);

// The control's grid and client area, asked of its kernel; none when the
// session scales its font or sizes its screen to the window (the grid then
// follows the window), or when the kernel cannot say.
std::optional<TGridRoom> FixedGridRoom(const wxQuillonAppCtrl& control);

}  // namespace ql::desktop
