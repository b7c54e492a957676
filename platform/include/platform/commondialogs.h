// The choosers the configuration editors open: a colour, a font, and a
// printer with its page settings. Each is shown by the installed dialog
// backend (platform/guibackend.h); without one the call answers FALSE.
#pragma once

#include "platform/devmode.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"

// ChooseColorW's flags.
inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  // In with CC_RGBINIT: the colour shown first; out: the colour chosen.
  COLORREF rgbResult;
  // 16 colours the user may keep between choices; the dialog updates them.
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
};

// ChooseFontW's flags. Screen and printer fonts are the same faces here;
// fixed pitch is a monospaced face, scalable an outline face.
inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_PRINTERFONTS = 0x00000002;
inline constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
inline constexpr DWORD CF_SCALABLEONLY = 0x00020000;

struct CHOOSEFONTW {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  // In with CF_INITTOLOGFONTSTRUCT: the font shown first; out: the face,
  // height, weight and italic chosen.
  LOGFONTW* lpLogFont;
  // Out: the size chosen in tenths of a point.
  INT iPointSize;
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
  HINSTANCE hInstance;
  LPWSTR lpszStyle;
  WORD nFontType;
  INT nSizeMin;
  INT nSizeMax;
};

// A printer's names in one global block: offsets in characters from its
// start to the driver, device and output texts, each ended by a NUL.
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  // 1: the system's default printer.
  WORD wDefault;
};

// PrintDlgW's flags: the set-up dialog, which chooses a printer and its
// page settings and prints nothing.
inline constexpr DWORD PD_PRINTSETUP = 0x00000040;

struct PRINTDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  // In and out: global blocks of a DEVMODEW and of a DEVNAMES (either may
  // be null in; the dialog replaces them with blocks of its own).
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  void* lpfnPrintHook;
  void* lpfnSetupHook;
  LPCWSTR lpPrintTemplateName;
  LPCWSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
};

extern "C" {
// Each shows its dialog modally over the owner: TRUE once the user
// confirmed, with the record's out fields set; FALSE when cancelled, for a
// record of another size (ERROR_INVALID_PARAMETER) or without a dialog
// backend (ERROR_NOT_SUPPORTED).
QL_PLATFORM_API BOOL ChooseColorW(CHOOSECOLORW* request);
QL_PLATFORM_API BOOL ChooseFontW(CHOOSEFONTW* request);
QL_PLATFORM_API BOOL PrintDlgW(PRINTDLGW* request);
}
