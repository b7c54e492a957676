#include "platform/oleauto.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// The byte count stored before a string's characters.
using StringLength = uint32_t;

StringLength* Header(BSTR string) { return reinterpret_cast<StringLength*>(string) - 1; }

// The bytes of one element of an array of the type; 0 for a type no array
// holds.
ULONG ElementSize(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return 4;
    case VT_R8:
      return sizeof(double);
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

// A type a variant may hold by value (VT_ARRAY and VT_BYREF aside).
bool IsValueType(VARTYPE type) { return type == VT_EMPTY || type == VT_NULL || (type != VT_VARIANT && ElementSize(type)); }

void ReleaseInterface(IUnknown* object) {
  if (object) object->lpVtbl->Release(object);
}

void AddReference(IUnknown* object) {
  if (object) object->lpVtbl->AddRef(object);
}

// Frees what the elements own; they are left zeroed.
void ClearElements(SAFEARRAY& array) {
  const ULONG count = array.rgsabound[0].cElements;
  if (array.vt == VT_BSTR) {
    auto* strings = static_cast<BSTR*>(array.pvData);
    for (ULONG index = 0; index < count; ++index) SysFreeString(std::exchange(strings[index], nullptr));
  } else if (array.vt == VT_DISPATCH || array.vt == VT_UNKNOWN) {
    auto* objects = static_cast<IUnknown**>(array.pvData);
    for (ULONG index = 0; index < count; ++index) ReleaseInterface(std::exchange(objects[index], nullptr));
  } else if (array.vt == VT_VARIANT) {
    auto* variants = static_cast<VARIANT*>(array.pvData);
    for (ULONG index = 0; index < count; ++index) VariantClear(&variants[index]);
  }
}

// A copy that owns copies of what the elements own; null when no memory is
// left.
SAFEARRAY* CopyArray(const SAFEARRAY& source) {
  const ULONG count = source.rgsabound[0].cElements;
  SAFEARRAY* copy = SafeArrayCreateVector(source.vt, source.rgsabound[0].lLbound, count);
  if (!copy) return nullptr;
  if (source.vt == VT_BSTR) {
    const auto* from = static_cast<const BSTR*>(source.pvData);
    auto* to = static_cast<BSTR*>(copy->pvData);
    for (ULONG index = 0; index < count; ++index) {
      if (!from[index]) continue;
      to[index] = SysAllocStringLen(from[index], SysStringLen(from[index]));
      if (!to[index]) {
        SafeArrayDestroy(copy);
        return nullptr;
      }
    }
  } else if (source.vt == VT_VARIANT) {
    const auto* from = static_cast<const VARIANT*>(source.pvData);
    auto* to = static_cast<VARIANT*>(copy->pvData);
    for (ULONG index = 0; index < count; ++index) {
      if (VariantCopy(&to[index], &from[index]) != S_OK) {
        SafeArrayDestroy(copy);
        return nullptr;
      }
    }
  } else {
    std::memcpy(copy->pvData, source.pvData, static_cast<size_t>(count) * source.cbElements);
    if (source.vt == VT_DISPATCH || source.vt == VT_UNKNOWN) {
      auto* objects = static_cast<IUnknown**>(copy->pvData);
      for (ULONG index = 0; index < count; ++index) AddReference(objects[index]);
    }
  }
  return copy;
}

}  // namespace

extern "C" {

BSTR SysAllocStringLen(const OLECHAR* text, UINT count) {
  if (count > (std::numeric_limits<StringLength>::max() - sizeof(StringLength)) / sizeof(OLECHAR) - 1) return nullptr;
  const size_t bytes = static_cast<size_t>(count) * sizeof(OLECHAR);
  void* block = std::malloc(sizeof(StringLength) + bytes + sizeof(OLECHAR));
  if (!block) return nullptr;
  auto* length = static_cast<StringLength*>(block);
  *length = static_cast<StringLength>(bytes);
  auto* characters = reinterpret_cast<OLECHAR*>(length + 1);
  if (text)
    std::memcpy(characters, text, bytes);
  else
    std::memset(characters, 0, bytes);
  characters[count] = 0;
  return characters;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  UINT count = 0;
  while (text[count]) ++count;
  return SysAllocStringLen(text, count);
}

INT SysReAllocStringLen(BSTR* string, const OLECHAR* text, UINT count) {
  if (!string) return FALSE;
  // The text may lie inside the old string: copied before that goes.
  const BSTR copy = SysAllocStringLen(text, count);
  if (!copy) return FALSE;
  SysFreeString(*string);
  *string = copy;
  return TRUE;
}

INT SysReAllocString(BSTR* string, const OLECHAR* text) {
  if (!string) return FALSE;
  UINT count = 0;
  if (text)
    while (text[count]) ++count;
  return SysReAllocStringLen(string, text, count);
}

void SysFreeString(BSTR string) {
  if (string) std::free(Header(string));
}

UINT SysStringLen(BSTR string) { return string ? *Header(string) / sizeof(OLECHAR) : 0; }

void VariantInit(VARIANT* variant) {
  if (!variant) return;
  std::memset(variant, 0, sizeof *variant);
  variant->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* variant) {
  if (!variant) return E_INVALIDARG;
  const VARTYPE type = variant->vt;
  if (type & VT_BYREF) {
    if (!IsValueType(type & VT_TYPEMASK) && (type & VT_TYPEMASK) != VT_VARIANT) return DISP_E_BADVARTYPE;
  } else if (type & VT_ARRAY) {
    if (variant->parray) {
      const HRESULT destroyed = SafeArrayDestroy(variant->parray);
      if (destroyed != S_OK) return destroyed;
    }
  } else if (type == VT_BSTR) {
    SysFreeString(variant->bstrVal);
  } else if (type == VT_DISPATCH || type == VT_UNKNOWN) {
    ReleaseInterface(variant->punkVal);
  } else if (!IsValueType(type)) {
    return DISP_E_BADVARTYPE;
  }
  VariantInit(variant);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source) {
  if (!destination || !source) return E_INVALIDARG;
  if (destination == source) return S_OK;
  const HRESULT cleared = VariantClear(destination);
  if (cleared != S_OK) return cleared;
  VARIANT copy = *source;
  const VARTYPE type = source->vt;
  if (type & VT_BYREF) {
    // The reference itself.
  } else if (type & VT_ARRAY) {
    if (source->parray && !(copy.parray = CopyArray(*source->parray))) return E_OUTOFMEMORY;
  } else if (type == VT_BSTR) {
    if (source->bstrVal && !(copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal))))
      return E_OUTOFMEMORY;
  } else if (type == VT_DISPATCH || type == VT_UNKNOWN) {
    AddReference(source->punkVal);
  } else if (!IsValueType(type)) {
    return DISP_E_BADVARTYPE;
  }
  *destination = copy;
  return S_OK;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  const ULONG size = ElementSize(type);
  if (size == 0) return nullptr;
  if (count > std::numeric_limits<size_t>::max() / size) return nullptr;
  auto* array = new (std::nothrow) SAFEARRAY{};
  if (!array) return nullptr;
  // One byte at least, so that an empty array has data to access too.
  array->pvData = std::calloc(count ? count : 1, size);
  if (!array->pvData) {
    delete array;
    return nullptr;
  }
  array->cDims = 1;
  array->cbElements = size;
  array->rgsabound[0] = {count, lowerBound};
  array->vt = type;
  return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  if (array->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  ClearElements(*array);
  std::free(array->pvData);
  delete array;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  const int64_t upper = static_cast<int64_t>(array->rgsabound[0].lLbound) + array->rgsabound[0].cElements - 1;
  *bound = static_cast<LONG>(upper);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_INVALIDARG;
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (!array) return E_INVALIDARG;
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (!array || !type) return E_INVALIDARG;
  *type = array->vt;
  return S_OK;
}

}  // extern "C"
