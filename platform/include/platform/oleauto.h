/* The Automation values that dispatch interfaces pass: counted strings
 * (BSTR), variants, one-dimensional safe arrays, the arguments of an
 * IDispatch call and the identifiers that name interfaces and classes.
 * C programs include it too, through the automation interfaces' header.
 *
 * A BSTR points to its wide characters; the 32-bit length in bytes stands
 * just before them and a NUL after them, so that the text may hold NULs
 * and is still terminated. The null BSTR is the empty text. Every BSTR a
 * call hands out is freed with SysFreeString by whoever holds it last.
 *
 * A VARIANT holds a value of its type vt; with VT_BYREF it points to the
 * value instead, and VT_ARRAY marks a SAFEARRAY of elements of the base
 * type. VariantClear frees what the variant owns: its BSTR, its array (with
 * the BSTRs in it) or its reference on an interface; a VT_BYREF variant
 * owns nothing. */
#pragma once

#include "platform/win32types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef uint16_t VARTYPE;
/* A boolean of the interfaces: VARIANT_TRUE (-1) or VARIANT_FALSE (0). */
typedef int16_t VARIANT_BOOL;
typedef LONG DISPID;
typedef DWORD LCID;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

/* The value types used. */
enum {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF
};

/* An identifier of an interface or a class. */
typedef struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef const IID* REFIID;
typedef const CLSID* REFCLSID;

/* Identifiers are constants of every program that includes them. */
#define QL_IDENTIFIER static const __attribute__((unused))

/* No interface: what IDispatch calls name as theirs. */
QL_IDENTIFIER IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

/* Every interface begins with the three entries of IUnknown: a struct
 * whose first member points to its table of entries, each called with the
 * interface pointer first. Variants hold references on interfaces. */
#define QL_UNKNOWN_ENTRIES(Face)                                    \
  HRESULT (*QueryInterface)(Face* self, REFIID iid, void** object); \
  ULONG (*AddRef)(Face* self);                                      \
  ULONG (*Release)(Face* self);
typedef struct IUnknown IUnknown;
typedef struct IUnknownVtbl {
  QL_UNKNOWN_ENTRIES(IUnknown)
} IUnknownVtbl;
struct IUnknown {
  const IUnknownVtbl* lpVtbl;
};
QL_IDENTIFIER IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
typedef struct IDispatch IDispatch;

/* A one-dimensional array: cElements elements from index lLbound on. */
typedef struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
} SAFEARRAYBOUND;

typedef struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
  /* The type of the elements. */
  VARTYPE vt;
} SAFEARRAY;

typedef struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    CHAR cVal;
    BYTE bVal;
    SHORT iVal;
    USHORT uiVal;
    LONG lVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    CHAR* pcVal;
    BYTE* pbVal;
    SHORT* piVal;
    USHORT* puiVal;
    LONG* plVal;
    ULONG* pulVal;
    INT* pintVal;
    UINT* puintVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    struct VARIANT* pvarVal;
    void* byref;
  };
} VARIANT;
typedef VARIANT VARIANTARG;

/* The arguments of an IDispatch call, the last argument first; a property
 * put names its one argument DISPID_PROPERTYPUT. */
typedef struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
} DISPPARAMS;

/* What an IDispatch call asks of a member. */
enum {
  DISPATCH_METHOD = 0x1,
  DISPATCH_PROPERTYGET = 0x2,
  DISPATCH_PROPERTYPUT = 0x4,
  DISPATCH_PROPERTYPUTREF = 0x8
};

enum {
  DISPID_UNKNOWN = -1,
  DISPID_PROPERTYPUT = -3
};

/* The locale event sinks are called with: the user's default. */
enum { LOCALE_USER_DEFAULT = 0x400 };

/* A counted copy of `count` characters (null: that many NULs); null when
 * no memory is left. */
QL_PLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT count);
/* A copy of the NUL-terminated text; null for a null text. */
QL_PLATFORM_API BSTR SysAllocString(const OLECHAR* text);
/* Replace *string by a copy of the text and free the old one; FALSE, with
 * *string as it was, when no memory is left. The text may lie inside the
 * old string. */
QL_PLATFORM_API INT SysReAllocStringLen(BSTR* string, const OLECHAR* text, UINT count);
QL_PLATFORM_API INT SysReAllocString(BSTR* string, const OLECHAR* text);
QL_PLATFORM_API void SysFreeString(BSTR string);
/* Characters of the string without its terminator; 0 for null. */
QL_PLATFORM_API UINT SysStringLen(BSTR string);

QL_PLATFORM_API void VariantInit(VARIANT* variant);
/* Frees what the variant owns and leaves it VT_EMPTY; DISP_E_BADVARTYPE
 * for a type no variant holds, DISP_E_ARRAYISLOCKED while its array is
 * accessed. */
QL_PLATFORM_API HRESULT VariantClear(VARIANT* variant);
/* Clears the destination, then makes it a copy of the source that owns
 * its own string or array (a VT_BYREF variant is copied as the reference). */
QL_PLATFORM_API HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);

/* A one-dimensional array of `count` zeroed elements of the type from
 * index lowerBound on; null for a type that cannot be an element (VT_EMPTY,
 * VT_NULL, a VT_BYREF or VT_ARRAY type) or when no memory is left. */
QL_PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
/* Frees the array and what its elements own; DISP_E_ARRAYISLOCKED while
 * it is accessed. */
QL_PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
/* The bounds of dimension 1: DISP_E_BADINDEX for another dimension. The
 * upper bound of an empty array lies below its lower bound. */
QL_PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
QL_PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
/* The elements, locked until the matching SafeArrayUnaccessData. */
QL_PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
QL_PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
QL_PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);

#ifdef __cplusplus
}
#endif
