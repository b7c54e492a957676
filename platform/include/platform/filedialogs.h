// The dialog in which the user picks a file to open: the call and the
// record that describes it, shown by the installed dialog backend
// (platform/guibackend.h).
#pragma once

#include "platform/guiwindows.h"

// The file chosen has to exist, and so has its folder.
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  // Pairs of a description and its patterns ("*.hsp", several separated by
  // ";"), each text ended by a NUL, the list by one more; null: every file.
  LPCWSTR lpstrFilter;
  // The pair shown first, counted from 1; set to the one in use once a
  // file is chosen.
  DWORD nFilterIndex;
  // In: the name proposed (empty for none); out: the full path chosen,
  // ended by a NUL. nMaxFile units, the NUL included.
  LPWSTR lpstrFile;
  DWORD nMaxFile;
  // The folder shown first (null: the current one).
  LPCWSTR lpstrInitialDir;
  // The dialog's title (null: the toolkit's own).
  LPCWSTR lpstrTitle;
  DWORD Flags;
  // Appended, with a ".", to a name typed without an extension (null:
  // nothing).
  LPCWSTR lpstrDefExt;
};

extern "C" {
// Shows the dialog modally over the owner's top-level window: TRUE with
// the full path in lpstrFile once the user chose a file; FALSE when the
// user cancelled, when the path does not fit (ERROR_INSUFFICIENT_BUFFER,
// the buffer as it was), for a record of another size
// (ERROR_INVALID_PARAMETER), or without a dialog backend
// (ERROR_NOT_SUPPORTED). Patterns match names without regard to case.
QL_PLATFORM_API BOOL GetOpenFileNameW(OPENFILENAMEW* request);
}
