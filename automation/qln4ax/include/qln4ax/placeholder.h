// The picture the control shows before its session runs: 250 x 100 pixels
// of 256 colours, drawn by the control itself (a panel lit from above with a
// terminal's screen on its right), and the version written over it.
#pragma once

#include "platform/gdi.h"

namespace ql::qln4ax {

inline constexpr int kPictureWidth = 250;
inline constexpr int kPictureHeight = 100;
// Written at (4, 4) in kVersionColour.
inline constexpr char16_t kVersionText[] = u"ver 4.8.1.3848";
inline constexpr COLORREF kVersionColour = RGB(64, 64, 64);

// Null without the GUI backend.
HBITMAP MakePlaceholderBitmap();

}  // namespace ql::qln4ax
