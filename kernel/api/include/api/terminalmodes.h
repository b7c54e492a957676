// The mode numbers hosts set and reset with SM and RM (CSI Pn "h", "l"):
// the ANSI modes, and the DEC private modes of the "?" form.
#pragma once

#include <cstdint>

namespace ql {

// ---- ANSI modes ------------------------------------------------------------------------
// KAM: the keyboard locked.
inline constexpr int32_t kAnsiModeKeyboardAction = 2;
// IRM: characters insert.
inline constexpr int32_t kAnsiModeInsert = 4;
// SRM: set, typed characters are not echoed locally.
inline constexpr int32_t kAnsiModeSendReceive = 12;
// LNM: line feed is new line, Return sends CR LF.
inline constexpr int32_t kAnsiModeNewLine = 20;
// 132 columns where the terminal switches columns by an ANSI mode.
inline constexpr int32_t kAnsiModeColumns = 53;

// ---- DEC private modes -----------------------------------------------------------------
// DECCKM: the cursor keys send application sequences.
inline constexpr int32_t kDecModeCursorKeys = 1;
// DECANM: reset, VT52 mode.
inline constexpr int32_t kDecModeAnsi = 2;
// DECCOLM: 132 columns.
inline constexpr int32_t kDecModeColumns = 3;
// DECOM: the cursor addressed within the scrolling region.
inline constexpr int32_t kDecModeOrigin = 6;
// DECAWM: autowrap.
inline constexpr int32_t kDecModeAutowrap = 7;
// DECPFF: a form feed after a printed screen.
inline constexpr int32_t kDecModePrintFormFeed = 18;
// DECPEX: a print covers the whole screen, not the scrolling region.
inline constexpr int32_t kDecModePrintExtent = 19;
// DECTCEM: the cursor visible.
inline constexpr int32_t kDecModeCursorVisible = 25;
// 25 lines in place of 24.
inline constexpr int32_t kDecModeLines = 40;
// DECNRCM: the national replacement character sets.
inline constexpr int32_t kDecModeNationalCharsets = 42;

}  // namespace ql
