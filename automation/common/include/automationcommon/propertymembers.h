// The shared members over the session's properties: the interface's
// properties that stand for one session property each, the generic reads
// and writes by name, the lists of names and stored values, and one key of
// an INI file read and written without a session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "automationcommon/kernelclient.h"

namespace ql::automation::members {

// The session properties behind the interfaces' properties.
inline constexpr char16_t kConfigDirProperty[] = u"ConfigDir";
inline constexpr char16_t kSessionFileProperty[] = u"SessionFile";
inline constexpr char16_t kDefaultConfigFileProperty[] = u"DfltConfigFile";
inline constexpr char16_t kIniFileProperty[] = u"IniFile";
inline constexpr char16_t kFontNameProperty[] = u"FontName";
inline constexpr char16_t kFontStylesProperty[] = u"FontStyles";
inline constexpr char16_t kFontWeightProperty[] = u"FontWeight";
inline constexpr char16_t kAutoScaleProperty[] = u"AutoScale";
inline constexpr char16_t kVisibleRowsProperty[] = u"VisibleRows";
inline constexpr char16_t kVisibleColsProperty[] = u"VisibleCols";
inline constexpr char16_t kCharHeightProperty[] = u"CharHeight";
inline constexpr char16_t kCharWidthProperty[] = u"CharWidth";
inline constexpr char16_t kSmoothScalingProperty[] = u"SmoothScaling";
inline constexpr char16_t kWatchScreenStringEnabledProperty[] = u"WatchScreenStringEnabled";
inline constexpr char16_t kHostScreenUpdateDelayProperty[] = u"HostScreenUpdateDelay";
inline constexpr char16_t kMessageEventFilterProperty[] = u"MessageEventFilter";
inline constexpr char16_t kMessagePopupFilterProperty[] = u"MessagePopupFilter";

// A session property as text: a buffer of 1024 characters, grown once to
// what the kernel says it needs. The kernel's code; 510 without the entry.
int32_t ReadTextProperty(KernelClient& client, std::u16string_view name, std::u16string& text);

// The properties that stand for a session property: S_FALSE without a
// session, else S_OK whatever the kernel answers (its code goes nowhere);
// a value out only when the kernel gave one; nothing without the entry.
HRESULT GetTextProperty(KernelClient& client, const char16_t* name, BSTR* value);
HRESULT PutTextProperty(KernelClient& client, const char16_t* name, BSTR value);
HRESULT GetIntegerProperty(KernelClient& client, const char16_t* name, INT* value);
HRESULT PutIntegerProperty(KernelClient& client, const char16_t* name, INT value);
// A boolean byte of the session: whether it is set, none when the kernel
// gave no value.
HRESULT GetFlagProperty(KernelClient& client, const char16_t* name, std::optional<bool>& value);
HRESULT PutFlagProperty(KernelClient& client, const char16_t* name, bool value);

// The members of one such property, as the interfaces' entries take them.
template <const char16_t* kName>
struct TextProperty {
  static HRESULT Get(KernelClient& client, BSTR* value) { return GetTextProperty(client, kName, value); }
  static HRESULT Put(KernelClient& client, BSTR value) { return PutTextProperty(client, kName, value); }
};

template <const char16_t* kName>
struct IntegerProperty {
  static HRESULT Get(KernelClient& client, INT* value) { return GetIntegerProperty(client, kName, value); }
  static HRESULT Put(KernelClient& client, INT value) { return PutIntegerProperty(client, kName, value); }
};

// A boolean as the interface has it, VARIANT_BOOL or a 32-bit integer: 1
// or 0 out, true in when its bits are not 0.
template <const char16_t* kName, typename Value>
struct FlagProperty {
  static HRESULT Get(KernelClient& client, Value* value) {
    if (!value) return E_POINTER;
    std::optional<bool> set;
    const HRESULT answer = GetFlagProperty(client, kName, set);
    if (set) *value = *set ? 1 : 0;
    return answer;
  }
  static HRESULT Put(KernelClient& client, Value value) { return PutFlagProperty(client, kName, value != 0); }
};

// Any session property by name, in the variant of its type (the type from
// PropGetInfoW): VT_I4 or VT_UI4 integers, VT_BSTR (up to 299 characters;
// 160 beyond), VT_BOOL; VT_NULL when the kernel fails.
HRESULT PropGetValue(KernelClient& client, BSTR name, VARIANT* value, INT* result);
// From a variant of an integer type (by value or reference), VT_BSTR or
// VT_BOOL; 530 without calling the kernel for another type.
HRESULT PropSetValue(KernelClient& client, BSTR name, VARIANT* value, INT* result);
// The COM object's: only a variant by value; one by reference answers 530
// without calling the kernel.
HRESULT PropSetValueByValue(KernelClient& client, BSTR name, VARIANT* value, INT* result);
// A module's property names, or its stored properties as "name=value":
// each ended by a NUL, the list by one more. A buffer of 8000 characters,
// grown once to what the kernel needs. No session test.
HRESULT PropGetNames(KernelClient& client, INT module, BSTR* text, INT* result);
HRESULT PropGetStrings(KernelClient& client, INT module, BSTR* text, INT* result);
// Such a list of "name=value" entries applied; no session test.
HRESULT PropSetStrings(KernelClient& client, INT module, BSTR* text, INT* result);
// A key of an INI file through the kernel's cache, without a session: up
// to 511 characters, the default when the kernel answers another code.
HRESULT PropReadDirect(KernelClient& client, BSTR fileName, BSTR section, BSTR paramName, BSTR* value, BSTR defaultStr,
                       INT* result);
HRESULT PropWriteDirect(KernelClient& client, BSTR fileName, BSTR section, BSTR paramName, BSTR value, INT* result);

}  // namespace ql::automation::members
