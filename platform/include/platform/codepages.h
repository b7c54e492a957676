// Conversion between wide text and the narrow text of a code page. The
// process's ANSI code page (CP_ACP) is Latin-1 here, whatever the C
// library's locale says: a unit up to 255 is its byte, and any other unit
// has no narrow form and becomes the default character ("?" unless the
// caller names another).
#pragma once

#include "platform/win32types.h"

enum : UINT {
  CP_ACP = 0,
};

extern "C" {
// Converts `count` units (-1: up to and with the terminating NUL) into at
// most `size` bytes: the bytes written; with `size` 0, the bytes needed
// (nothing written). 0 with ERROR_INVALID_PARAMETER for another code page,
// flags, a null text or a negative size, and with ERROR_INSUFFICIENT_BUFFER
// when the bytes do not fit. `usedDefault`, when given, tells whether a
// unit had no narrow form.
QL_PLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int count, LPSTR bytes, int size,
                                        LPCSTR defaultChar, BOOL* usedDefault);
// The same the other way: every byte is the unit of its value.
QL_PLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR bytes, int count, LPWSTR text, int size);
}
