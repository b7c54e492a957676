// An owner-drawn control of a dialog drawn as WM_DRAWITEM asks the dialog
// for it, into a bitmap the test then reads pixel by pixel.
#pragma once

#include <functional>

#include "platform/dialogs.h"

namespace ql::cfg::test {

// The dialog draws control `id` whole into a width x height bitmap made
// for `screen`'s display; `probe` reads it (GetPixel gives 0xBBGGRR).
void DrawOwnerItem(HWND screen, HWND dialog, int id, int width, int height, const std::function<void(HDC)>& probe);

// Pixels of the bitmap in that colour.
int CountPixels(HDC dc, int width, int height, COLORREF colour);

}  // namespace ql::cfg::test
