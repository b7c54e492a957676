// The exports of the configuration module qln4cfg that hosts bind by name.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

// Bit 0 of flags closes the please-wait window; otherwise it opens centred
// on the window unless it is open. Always 0.
using OpenWaitFunction = int32_t (*)(HWND window, uint32_t flags);
// Keeps the host's context, which nothing in the module reads. Always 0.
using InitFunction = int32_t (*)(void* context);

QL_EXPORT int32_t fnOpenWait(HWND window, uint32_t flags);
QL_EXPORT int32_t fnInit(void* context);
