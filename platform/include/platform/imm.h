// The input-method calls a window makes. On Linux the input method is the
// toolkit's (GTK's, as the user set it up): it shows its own composition
// and commits finished text, which a host window receives as
// WM_IME_COMPOSITION with a result string (GCS_RESULTSTR) that
// ImmGetCompositionStringW returns. The conversion and open status and the
// composition window and font belong to the toolkit's input method, not to
// the program: those calls fail (FALSE, ERROR_NOT_SUPPORTED) and change
// nothing.
#pragma once

#include <string_view>

#include "platform/gdi.h"

struct HIMC__;
typedef HIMC__* HIMC;

// Composition string parts (the index of ImmGetCompositionStringW and the
// lParam bits of WM_IME_COMPOSITION).
inline constexpr DWORD GCS_COMPSTR = 0x0008;
inline constexpr DWORD GCS_RESULTSTR = 0x0800;

// Conversion and sentence modes.
inline constexpr DWORD IME_CMODE_NATIVE = 0x0001;
inline constexpr DWORD IME_CMODE_KATAKANA = 0x0002;
inline constexpr DWORD IME_CMODE_FULLSHAPE = 0x0008;
inline constexpr DWORD IME_SMODE_PHRASEPREDICT = 0x0008;

// WM_IME_NOTIFY codes and WM_IME_SETCONTEXT display flags.
inline constexpr WPARAM IMN_SETCONVERSIONMODE = 6;
inline constexpr WPARAM IMN_SETOPENSTATUS = 8;
inline constexpr LPARAM ISC_SHOWUICOMPOSITIONWINDOW = 0x80000000;
inline constexpr LPARAM ISC_SHOWUIALL = 0xC000000F;

// Composition window styles.
inline constexpr DWORD CFS_POINT = 0x0002;

struct COMPOSITIONFORM {
  DWORD dwStyle;
  POINT ptCurrentPos;
  RECT rcArea;
};

extern "C" {

// A context for a host window; null for any other window.
QL_PLATFORM_API HIMC ImmGetContext(HWND window);
QL_PLATFORM_API BOOL ImmReleaseContext(HWND window, HIMC context);
// GCS_RESULTSTR: the text the input method last committed to the window,
// its length in bytes without a buffer (or with a size of 0), else the
// bytes copied (at most `bytes`). Other parts: 0.
QL_PLATFORM_API LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bytes);
QL_PLATFORM_API BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence);
QL_PLATFORM_API BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence);
QL_PLATFORM_API BOOL ImmGetOpenStatus(HIMC context);
QL_PLATFORM_API BOOL ImmSetOpenStatus(HIMC context, BOOL open);
QL_PLATFORM_API BOOL ImmSetCompositionWindow(HIMC context, COMPOSITIONFORM* form);
QL_PLATFORM_API BOOL ImmSetCompositionFontW(HIMC context, LOGFONTW* font);

}  // extern "C"

namespace ql {

// The host window's adapter keeps here the text an input method committed,
// before it delivers WM_IME_COMPOSITION; it stays until the next commit to
// that window or until the window goes (an empty text forgets it).
QL_PLATFORM_API void SetCompositionResult(HWND window, std::u16string_view text);

}  // namespace ql
