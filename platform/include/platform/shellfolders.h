// The user's and the installation's standard folders, by their shell folder
// ids.
//
//   common application data  the installation's data directory: the
//                            directory "share" beside the directory of the
//                            module that asks (<bin>/../share), or
//                            $QUILLON_COMMON_DIR when it is set
//   application data         $XDG_CONFIG_HOME, else $HOME/.config
//   local application data   $XDG_STATE_HOME, else $HOME/.local/state
//   documents                $XDG_DOCUMENTS_DIR, else $HOME
//
// Variables that are unset, empty or not absolute paths count as unset.
// Paths come without a trailing separator.
#pragma once

#include "platform/win32types.h"

enum : int {
  CSIDL_PERSONAL = 0x05,
  CSIDL_APPDATA = 0x1A,
  CSIDL_LOCAL_APPDATA = 0x1C,
  CSIDL_COMMON_APPDATA = 0x23,
  // Or-ed into a folder id: create the folder (and its parents) when it is
  // missing.
  CSIDL_FLAG_CREATE = 0x8000,
};

enum : DWORD {
  // The folder's current path; the only kind there is here.
  SHGFP_TYPE_CURRENT = 0,
};

extern "C" {
// Copies the folder's path, at most MAX_PATH units with the terminator, into
// `path`. S_OK; E_INVALIDARG for an unknown folder id, a null buffer or a
// user token (only the calling user's folders are known); E_FAIL when the
// folder cannot be determined (no home directory), its path does not fit or
// it cannot be created. The buffer holds the empty text after a failure.
QL_PLATFORM_API HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
}
