// The configuration module (qln4cfg) as its hosts bind it: plain C functions
// of exactly these types, found by name. Texts are UTF-16; sizes are in
// characters.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

// fnRunConfig2W: the dialogs of one configuration description (a ConfigXML
// document), owned by parent; the result document into the output buffer.
// 0 written, 1 cancelled, 160 the document and its NUL do not fit (nothing
// copied), 630 the description could not be read or the run failed, else a
// dedicated editor's own result. The status (when given) is 0, 1
// cancelled, 2 connect asked, 3 another module chosen.
using RunConfig2WFunction = int32_t (*)(const char16_t* xml, HWND parent, char16_t* output, uint64_t capacity,
                                        int32_t* status);
// fnRunConfigW: the same without a status, the capacity 32 bits wide.
using RunConfigWFunction = int32_t (*)(const char16_t* xml, HWND parent, char16_t* output, uint32_t capacity);
// fnMacroAssist: the macro assistant on the macro in the buffer, with the
// emulation's key names as NUL-terminated texts ended by an empty one;
// terminal (may be null) hears the assistant's help request. 0 accepted
// (the buffer holds the macro), 1 cancelled, 160 too long (buffer as it
// was).
using MacroAssistFunction = int32_t (*)(HWND parent, char16_t* macro, uint64_t capacity, const char16_t* keyNames,
                                        HWND terminal, int32_t mode);
// fnOpenWait: bit 0 of flags closes the please-wait window; otherwise it
// opens centred on the window unless it is open. Always 0.
using OpenWaitFunction = int32_t (*)(HWND window, uint32_t flags);
// fnInit: keeps the host's context, which nothing in the module reads.
// Always 0.
using InitFunction = int32_t (*)(void* context);
