// The configuration module's colour controls, three window classes its
// dialogs place like any control: a colour patch ("qlcolpatch"), a palette
// of sixteen cells with a foreground and a background selection
// ("qlpalette"), and a line of sample text in an attribute's colours and
// features ("qlsample"). They are driven by their messages below and tell
// their parent only the palette's selection. Their messages are in
// api/configcontrolmessages.h.
#pragma once

#include <array>
#include <cstdint>

#include "api/cellattr.h"
#include "api/configcontrolmessages.h"
#include "cfgrunner/colourdata.h"
#include "platform/dialogs.h"

namespace ql::cfg {

inline constexpr char16_t kColourPatchClass[] = u"qlcolpatch";
inline constexpr char16_t kPaletteClass[] = u"qlpalette";
inline constexpr char16_t kSampleClass[] = u"qlsample";

// How often a sample's blinking text changes.
inline constexpr UINT kSampleBlinkMs = 500;

// The display features of an attribute: the cell attribute bits, and the
// box that no cell carries. The sample draws Blink, Underline, Overline,
// StrikeOut and Box; the others show through the colours its user sets.
namespace AttributeFeatures {
inline constexpr uint32_t Blink = kCellBlink;
inline constexpr uint32_t Underline = kCellUnderline;
inline constexpr uint32_t Bold = kCellBold;
inline constexpr uint32_t Dim = kCellDim;
inline constexpr uint32_t Reverse = kCellReverse;
inline constexpr uint32_t Overline = kCellOverline;
inline constexpr uint32_t StrikeOut = kCellStrikeOut;
inline constexpr uint32_t Invisible = kCellHidden;
inline constexpr uint32_t Box = 0x8000;
}  // namespace AttributeFeatures

// The letter colour on a cell: white on a dark colour (2R + 3G + B at most
// 640), black on a light one.
COLORREF ContrastTextColour(COLORREF cell);

LRESULT ColourPatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PaletteProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Each class registered with its procedure, the instance and its name
// only, or unregistered.
void RegisterSampleClass(HINSTANCE instance);
void RegisterPaletteClass(HINSTANCE instance);
void RegisterColourPatchClass(HINSTANCE instance);
void UnregisterSampleClass(HINSTANCE instance);
void UnregisterPaletteClass(HINSTANCE instance);
void UnregisterColourPatchClass(HINSTANCE instance);

}  // namespace ql::cfg
