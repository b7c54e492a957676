/*
 * Reads and writes the kernel's properties through the client's entry table. The helpers for a
 * fixed type, such as GetTextProperty, drop the kernel's code and mostly answer S_OK, while the
 * Prop members hand it on as Result and LastResult. PropGetValue asks the kernel for a property's
 * type before it reads, and PropSetValue takes the type from the caller's variant instead.
 * PropGetValueW counts its buffer in bytes; the list and direct entries count characters.
 */
#include "automationcommon/propertymembers.h"

#include <algorithm>

#include "api/records.h"
#include "framework/propertydef.h"
#include "memberconventions.h"
#include "text/utf16.h"

namespace ql::automation::members {
namespace {

// The record's first field carries its own size to the kernel, so the layout must not drift.
static_assert(sizeof(PropertyInfoRecord) == 8);

// The first buffer of a text property, in characters.
constexpr size_t kTextPropertyUnits = 1024;
// The buffer of PropGetValue's texts, in characters: 299 and the NUL.
constexpr size_t kValueTextUnits = 300;
constexpr uint64_t kListUnits = 8000;
constexpr uint64_t kDirectValueUnits = 512;

// How PropGetValue reads a property of a type: the type it asks the kernel
// for and the variant it gives.
struct ValueReading {
  int32_t readType;
  VARTYPE variantType;
};

// None for a type that has no variant form here; PropGetValue then stops before reading the value.
std::optional<ValueReading> ReadingOf(int32_t propertyType) {
  switch (propertyType) {
    case kPropInteger:
    case kPropEnumeration:
    case kPropColour:
    case kPropLong:
      return ValueReading{propertyType, VT_I4};
    case kPropUnsigned:
    case kPropUnsignedLong:
      return ValueReading{propertyType, VT_UI4};
    case kPropNarrowText:
    case kPropWideText:
      // Narrow texts are asked for as wide ones too, so a single char16_t buffer serves both.
      return ValueReading{kPropWideText, VT_BSTR};
    case kPropBoolean:
      return ValueReading{kPropBoolean, VT_BOOL};
    default:
      return std::nullopt;
  }
}

// What PropSetValue hands the kernel for a variant: its type and the value
// it points to.
struct Setting {
  // The integer type is the default, so the integer cases of SettingOf fill in the number alone.
  int32_t type = kPropInteger;
  int32_t integer = 0;
  uint8_t flag = 0;
  // Borrowed from the variant's BSTR, or the empty literal; it must not be used after the variant
  // changes.
  const char16_t* text = nullptr;

  // A text is passed as the pointer itself, a number or flag as the address of a field in this
  // object. The Setting must therefore outlive the kernel call that receives the pointer.
  const void* Value() const {
    if (type == kPropWideText) return text;
    if (type == kPropBoolean) return &flag;
    return &integer;
  }
};

std::optional<Setting> SettingOf(const VARIANT& value) {
  const bool reference = (value.vt & VT_BYREF) != 0;
  // A reference without a target is refused here, before the cases below dereference it.
  if (reference && !value.byref) return std::nullopt;
  Setting setting;
  // The reference bit is masked out, so a variant of VT_BYREF | VT_I4 takes the VT_I4 case and
  // reads through its pointer.
  switch (value.vt & ~VT_BYREF) {
    case VT_I1:
      setting.integer = reference ? *value.pcVal : value.cVal;
      return setting;
    case VT_I2:
      setting.integer = reference ? *value.piVal : value.iVal;
      return setting;
    case VT_UI1:
      setting.integer = reference ? *value.pbVal : value.bVal;
      return setting;
    case VT_UI2:
      setting.integer = reference ? *value.puiVal : value.uiVal;
      return setting;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      // The four 32-bit types share one reading. An unsigned 4294967295 lands in integer as -1,
      // which has the same bits.
      setting.integer = reference ? *value.plVal : value.lVal;
      return setting;
    case VT_BSTR:
      setting.type = kPropWideText;
      setting.text = TextOf(reference ? *value.pbstrVal : value.bstrVal);
      return setting;
    case VT_BOOL:
      setting.type = kPropBoolean;
      // VARIANT_TRUE is -1; it and other nonzero values become the single byte 1.
      setting.flag = (reference ? *value.pboolVal : value.boolVal) != 0 ? 1 : 0;
      return setting;
    default:
      return std::nullopt;
  }
}

// PropGetNamesW or PropGetStringsW into the caller's text: a list longer
// than the buffer arrives whole, asked for once more.
template <auto Entry>
HRESULT GetList(KernelClient& client, INT module, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  const auto get = client.entries.*Entry;
  if (!get) return S_FALSE;
  // A session handle of 0 is passed on as it is, because the list needs no session check on this
  // side.
  return ReadCountedText(client, kListUnits, text, result, [&](char16_t* buffer, uint64_t size, uint64_t* needed) {
    return get(client.session, module, buffer, size, needed);
  });
}

}  // namespace

// Returns the kernel's code, or TE_NOMODULE when the entry is not loaded. The text changes only on
// 0, so a caller's earlier value survives a failed read.
int32_t ReadTextProperty(KernelClient& client, std::u16string_view name, std::u16string& text) {
  const auto get = client.entries.PropGetValueW;
  if (!get) return TE_NOMODULE;
  // A view need not end in a NUL, which the kernel's name parameter requires; the copy supplies
  // one.
  const std::u16string property(name);
  std::u16string buffer(kTextPropertyUnits, u'\0');
  uint64_t size = buffer.size() * sizeof(char16_t);
  auto code = static_cast<int32_t>(get(client.session, property.c_str(), kPropWideText, buffer.data(), &size));
  if (code == TE_BUFFTOOSMALL) {
    // The kernel has put the needed bytes into size. For 3000 bytes the buffer becomes 1501
    // characters, one spare for a NUL, and size is set again to match before the second and last
    // try.
    buffer.assign(size / sizeof(char16_t) + 1, u'\0');
    size = buffer.size() * sizeof(char16_t);
    code = static_cast<int32_t>(get(client.session, property.c_str(), kPropWideText, buffer.data(), &size));
  }
  // Going through c_str ends the text at its first NUL and drops the unused rest of the buffer.
  if (code == 0) text = std::u16string(View(buffer.c_str()));
  return code;
}

// Without a session the answer is S_FALSE; without the entry, or when the kernel refuses the read,
// it is S_OK and the caller's text stays as it was. Callers cannot tell a failed read from the
// answer.
HRESULT GetTextProperty(KernelClient& client, const char16_t* name, BSTR* value) {
  if (!value) return E_POINTER;
  if (client.session == 0) return S_FALSE;
  if (!client.entries.PropGetValueW) return S_OK;
  return Guarded([&] {
    std::u16string text;
    if (ReadTextProperty(client, name, text) == 0 && !ReplaceText(value, text)) return E_OUTOFMEMORY;
    return S_OK;
  });
}

HRESULT PutTextProperty(KernelClient& client, const char16_t* name, BSTR value) {
  if (client.session == 0) return S_FALSE;
  if (!client.entries.PropSetValueW) return S_OK;
  return Guarded([&] {
    // The kernel's code is dropped, so a refused value still gives S_OK.
    client.entries.PropSetValueW(client.session, name, kPropWideText, TextOf(value));
    return S_OK;
  });
}

HRESULT GetIntegerProperty(KernelClient& client, const char16_t* name, INT* value) {
  if (!value) return E_POINTER;
  if (client.session == 0) return S_FALSE;
  if (!client.entries.PropGetValueW) return S_OK;
  return Guarded([&] {
    // The kernel writes the caller's variable itself.
    client.entries.PropGetValueW(client.session, name, kPropInteger, value, nullptr);
    return S_OK;
  });
}

HRESULT PutIntegerProperty(KernelClient& client, const char16_t* name, INT value) {
  if (client.session == 0) return S_FALSE;
  if (!client.entries.PropSetValueW) return S_OK;
  return Guarded([&] {
    client.entries.PropSetValueW(client.session, name, kPropInteger, &value);
    return S_OK;
  });
}

// The optional is assigned only after a read that returned 0; otherwise it keeps what the caller
// put there, which lets the caller see that no value came.
HRESULT GetFlagProperty(KernelClient& client, const char16_t* name, std::optional<bool>& value) {
  if (client.session == 0) return S_FALSE;
  if (!client.entries.PropGetValueW) return S_OK;
  return Guarded([&] {
    // The kernel's boolean travels as one byte, so it is read into a variable of that size and not
    // into the bool itself.
    uint8_t flag = 0;
    if (client.entries.PropGetValueW(client.session, name, kPropBoolean, &flag, nullptr) == 0) value = flag != 0;
    return S_OK;
  });
}

HRESULT PutFlagProperty(KernelClient& client, const char16_t* name, bool value) {
  if (client.session == 0) return S_FALSE;
  if (!client.entries.PropSetValueW) return S_OK;
  return Guarded([&] {
    const uint8_t flag = value ? 1 : 0;
    client.entries.PropSetValueW(client.session, name, kPropBoolean, &flag);
    return S_OK;
  });
}

// Makes two kernel calls: PropGetInfoW for the type, then PropGetValueW with the type and
// destination that ReadingOf chose for it.
HRESULT PropGetValue(KernelClient& client, BSTR name, VARIANT* value, INT* result) {
  if (!value) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.PropGetValueW, client.entries.PropGetInfoW))
    return *refused;
  return Guarded([&] {
    // Frees the variant's old content and leaves it empty, which is what the caller finds when the
    // property is unknown.
    VariantClear(value);
    PropertyInfoRecord info{sizeof(PropertyInfoRecord), 0};
    const int64_t known = client.entries.PropGetInfoW(client.session, TextOf(name), &info);
    if (known != 0) return Report(client, result, known);
    client.lastResult = 0;
    const std::optional<ValueReading> reading = ReadingOf(info.type);
    if (!reading) return S_FALSE;
    std::u16string text(kValueTextUnits, u'\0');
    uint64_t size = 0;
    // Numbers are written straight into the variant's union; vt is set only after the read
    // succeeds. Texts and flags go through locals and are converted below.
    void* destination = &value->lVal;
    if (reading->variantType == VT_BSTR) {
      size = text.size() * sizeof(char16_t);
      destination = text.data();
    }
    uint8_t flag = 0;
    if (reading->variantType == VT_BOOL) destination = &flag;
    const int64_t code =
        client.entries.PropGetValueW(client.session, TextOf(name), reading->readType, destination, &size);
    if (code != 0) {
      // VT_NULL marks a known property whose value could not be read, in contrast to the empty
      // variant of an unknown one.
      value->vt = VT_NULL;
    } else if (reading->variantType == VT_BSTR) {
      value->bstrVal = SysAllocString(text.c_str());
      // When no memory is left for the string the variant becomes VT_NULL, although the kernel's
      // code 0 is still reported.
      value->vt = value->bstrVal ? VT_BSTR : VT_NULL;
    } else if (reading->variantType == VT_BOOL) {
      value->boolVal = flag != 0 ? 1 : 0;
      value->vt = VT_BOOL;
    } else {
      value->vt = reading->variantType;
    }
    return Report(client, result, code);
  });
}

HRESULT PropSetValue(KernelClient& client, BSTR name, VARIANT* value, INT* result) {
  if (!value) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.PropSetValueW)) return *refused;
  // Held in a local until the kernel returns, since Value may point into it.
  const std::optional<Setting> setting = SettingOf(*value);
  if (!setting) return Report(client, result, TE_PROP_WRONG_TYPE);
  return Guarded([&] {
    return Report(client, result,
                  client.entries.PropSetValueW(client.session, TextOf(name), setting->type, setting->Value()));
  });
}

// Takes variants that hold their value and refuses references with TE_PROP_WRONG_TYPE. A missing
// session or entry is still answered first, in the same order as in PropSetValue.
HRESULT PropSetValueByValue(KernelClient& client, BSTR name, VARIANT* value, INT* result) {
  if (!value) return E_POINTER;
  if ((value->vt & VT_BYREF) == 0) return PropSetValue(client, name, value, result);
  if (auto refused = Refusal(client, result, client.entries.PropSetValueW)) return *refused;
  return Report(client, result, TE_PROP_WRONG_TYPE);
}

HRESULT PropGetNames(KernelClient& client, INT module, BSTR* text, INT* result) {
  return GetList<&KernelEntryTable::PropGetNamesW>(client, module, text, result);
}

HRESULT PropGetStrings(KernelClient& client, INT module, BSTR* text, INT* result) {
  return GetList<&KernelEntryTable::PropGetStringsW>(client, module, text, result);
}

HRESULT PropSetStrings(KernelClient& client, INT module, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  // The length goes along with the text, so characters after an embedded NUL are counted too. A
  // null BSTR becomes the empty text with length 0.
  return CallWithHandle<&KernelEntryTable::PropSetStringsW>(client, result, module, TextOf(*text),
                                                            uint64_t{SysStringLen(*text)});
}

// Works on a file named by the caller and passes no session handle, so it does not ask for a
// session.
HRESULT PropReadDirect(KernelClient& client, BSTR fileName, BSTR section, BSTR paramName, BSTR* value, BSTR defaultStr,
                       INT* result) {
  if (!value) return E_POINTER;
  const auto read = client.entries.PropReadDirectW;
  if (!read) return S_FALSE;
  return Guarded([&] {
    std::u16string buffer(kDirectValueUnits, u'\0');
    const int32_t code =
        read(TextOf(fileName), TextOf(section), TextOf(paramName), buffer.data(), buffer.size(), TextOf(defaultStr));
    // When the read fails the caller receives the default text, with the kernel's code still in
    // Result. The default keeps its full BSTR length, while a stored value ends at its first NUL.
    const std::u16string_view stored =
        code == 0 ? View(buffer.c_str()) : std::u16string_view(TextOf(defaultStr), SysStringLen(defaultStr));
    if (!ReplaceText(value, stored)) return E_OUTOFMEMORY;
    return Report(client, result, code);
  });
}

HRESULT PropWriteDirect(KernelClient& client, BSTR fileName, BSTR section, BSTR paramName, BSTR value, INT* result) {
  const auto write = client.entries.PropWriteDirectW;
  if (!write) return S_FALSE;
  return Guarded([&] {
    return Report(client, result, write(TextOf(fileName), TextOf(section), TextOf(paramName), TextOf(value)));
  });
}

}  // namespace ql::automation::members
