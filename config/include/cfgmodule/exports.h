// The exports of the configuration module qln4cfg that hosts bind by name.
#pragma once

#include <cstdint>
#include <type_traits>

#include "api/configmodule.h"
#include "platform/win32types.h"

QL_EXPORT int32_t fnRunConfig2W(const char16_t* xml, HWND parent, char16_t* output, uint64_t capacity,
                                int32_t* status);
QL_EXPORT int32_t fnRunConfigW(const char16_t* xml, HWND parent, char16_t* output, uint32_t capacity);
QL_EXPORT int32_t fnMacroAssist(HWND parent, char16_t* macro, uint64_t capacity, const char16_t* keyNames,
                                HWND terminal, int32_t mode);
QL_EXPORT int32_t fnOpenWait(HWND window, uint32_t flags);
QL_EXPORT int32_t fnInit(void* context);

// Each export is of the type its hosts bind.
static_assert(std::is_same_v<decltype(&fnRunConfig2W), RunConfig2WFunction>);
static_assert(std::is_same_v<decltype(&fnRunConfigW), RunConfigWFunction>);
static_assert(std::is_same_v<decltype(&fnMacroAssist), MacroAssistFunction>);
static_assert(std::is_same_v<decltype(&fnOpenWait), OpenWaitFunction>);
static_assert(std::is_same_v<decltype(&fnInit), InitFunction>);
