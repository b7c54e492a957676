/* The automation interfaces as a host program calls them, from C or C++.
 *
 * A host loads the library by its full path (qln4ax.so, the terminal
 * control), binds DllGetClassObject by name, asks it for the class object
 * of the class id, and has the class object make an instance that answers
 * the interface id asked for. Each interface is a struct whose first member
 * points to its table of entries; every entry takes the interface pointer
 * first and answers an HRESULT (AddRef and Release the new count):
 *
 *   IQuillon4* control = NULL;
 *   factory->lpVtbl->CreateInstance(factory, NULL, &IID_IQuillon4, (void**)&control);
 *   INT result = 0;
 *   control->lpVtbl->Run(control, &result);
 *
 * Members are found by name, too, without regard to case: GetIDsOfNames
 * gives a member's DISPID and Invoke calls it with its arguments in
 * reverse order (a property put names its one argument DISPID_PROPERTYPUT),
 * the result in the variant given, as scripting languages call it. There is
 * no type library.
 *
 * Events: FindConnectionPoint with the event interface's id, then Advise
 * with a sink that answers QueryInterface for that id; its Invoke receives
 * each event's DISPID (IID_NULL, locale LOCALE_USER_DEFAULT,
 * DISPATCH_METHOD) and the event's arguments in reverse order.
 *
 * Objects live in the host's process and are called on the thread of the
 * host's GUI, which runs wx's loop with the platform's GUI backend attached
 * (ql::gui::Attach); their windows' messages and the kernel's events come
 * on that thread. */
#pragma once

#include "platform/oleauto.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- identifiers ---------------------------------------------------------- */

QL_IDENTIFIER IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
QL_IDENTIFIER IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
QL_IDENTIFIER IID IID_IConnectionPointContainer = {0xB196B284, 0xBAB4, 0x101A,
                                                   {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
QL_IDENTIFIER IID IID_IConnectionPoint = {0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

/* The terminal control qln4ax: its class, its type library's id (named in
 * the registration), its dispatch interface, its event interface and the
 * interface that embeds it in a host's window. */
QL_IDENTIFIER CLSID CLSID_Quillon4 = {0xDE70E873, 0x4A3E, 0x4C5E, {0x92, 0x06, 0xAC, 0x97, 0x46, 0x9B, 0x65, 0x0B}};
QL_IDENTIFIER GUID LIBID_QLN4AXLib = {0x1A2EBC19, 0x6EA1, 0x4F17, {0xBD, 0x46, 0xBD, 0x39, 0x5F, 0xB2, 0x11, 0x63}};
QL_IDENTIFIER IID IID_IQuillon4 = {0x01388758, 0x59EE, 0x49DF, {0x80, 0x76, 0xD2, 0x20, 0xD5, 0xF1, 0x29, 0xE1}};
QL_IDENTIFIER IID DIID__IQuillon4Events = {0xBC72197C, 0xEA0F, 0x4E89,
                                           {0xB2, 0x76, 0xCB, 0x98, 0x97, 0x8F, 0x35, 0x1F}};
QL_IDENTIFIER IID IID_IQuillonEmbed = {0x8042BCC9, 0xF5E6, 0x435C, {0x9C, 0xC1, 0xFA, 0xD7, 0xA1, 0xCE, 0xCB, 0xAA}};

/* The members of _IQuillon4Events a sink receives. */
enum {
  /* InitEvent(IniFileName: VT_BYREF | VT_BSTR): before the first control of
   * the process initialises the kernel; the sink may name the global INI
   * file (replace the string with SysReAllocString). */
  QL_DISPID_INITEVENT = 0xf3
};

/* ---- the library's exports ------------------------------------------------ */

/* The class object of the class, answering the interface id
 * (IID_IClassFactory); CLASS_E_CLASSNOTAVAILABLE for another class. */
QL_EXPORT HRESULT DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** object);
/* S_OK when no object, class object or lock of the library is left. */
QL_EXPORT HRESULT DllCanUnloadNow(void);
/* The class's keys for the user, under HKEY_CURRENT_USER "Software\Classes"
 * of the platform's registry, and their removal. */
QL_EXPORT HRESULT DllRegisterServer(void);
QL_EXPORT HRESULT DllUnregisterServer(void);
/* The control's: DllRegisterServer. */
QL_EXPORT HRESULT DllRegisterServer2(void);

typedef HRESULT (*DllGetClassObjectFunction)(REFCLSID classId, REFIID interfaceId, void** object);
typedef HRESULT (*DllCanUnloadNowFunction)(void);
typedef HRESULT (*DllRegisterServerFunction)(void);

/* ---- IDispatch ------------------------------------------------------------- */

/* Not used: members report failures by their HRESULT alone. */
typedef struct EXCEPINFO EXCEPINFO;
typedef struct ITypeInfo ITypeInfo;

/* The seven entries every dispatch interface begins with, IUnknown's and
 * IDispatch's:
 * - GetTypeInfoCount: 0, there is no type information; GetTypeInfo:
 *   E_NOTIMPL.
 * - GetIDsOfNames: the DISPID of the member names[0] (DISP_E_UNKNOWNNAME,
 *   DISPID_UNKNOWN, for none); parameters are not named (DISPID_UNKNOWN for
 *   the other names). iid is IID_NULL.
 * - Invoke: the member's answer, or DISP_E_MEMBERNOTFOUND,
 *   DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW
 *   (argumentError then names the argument by its index in rgvarg),
 *   DISP_E_NONAMEDARGS. */
#define QL_DISPATCH_ENTRIES(Face)                                                                          \
  QL_UNKNOWN_ENTRIES(Face)                                                                                 \
  HRESULT (*GetTypeInfoCount)(Face* self, UINT* count);                                                    \
  HRESULT (*GetTypeInfo)(Face* self, UINT index, LCID locale, ITypeInfo** info);                           \
  HRESULT (*GetIDsOfNames)(Face* self, REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids); \
  HRESULT (*Invoke)(Face* self, DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, \
                    VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

typedef struct IDispatchVtbl {
  QL_DISPATCH_ENTRIES(IDispatch)
} IDispatchVtbl;
struct IDispatch {
  const IDispatchVtbl* lpVtbl;
};

/* ---- class objects ------------------------------------------------------- */

typedef struct IClassFactory IClassFactory;
typedef struct IClassFactoryVtbl {
  QL_UNKNOWN_ENTRIES(IClassFactory)
  /* A new object answering the interface; CLASS_E_NOAGGREGATION for an
   * outer object (none aggregates here). */
  HRESULT (*CreateInstance)(IClassFactory* self, IUnknown* outer, REFIID iid, void** object);
  /* Keeps the library loaded (TRUE) or lets it go (FALSE). */
  HRESULT (*LockServer)(IClassFactory* self, BOOL lock);
} IClassFactoryVtbl;
struct IClassFactory {
  const IClassFactoryVtbl* lpVtbl;
};

/* ---- events ---------------------------------------------------------------- */

typedef struct IConnectionPoint IConnectionPoint;
typedef struct IConnectionPointContainer IConnectionPointContainer;

typedef struct IConnectionPointContainerVtbl {
  QL_UNKNOWN_ENTRIES(IConnectionPointContainer)
  /* The connection point of the event interface; CONNECT_E_NOCONNECTION
   * for another interface. */
  HRESULT (*FindConnectionPoint)(IConnectionPointContainer* self, REFIID iid, IConnectionPoint** point);
} IConnectionPointContainerVtbl;
struct IConnectionPointContainer {
  const IConnectionPointContainerVtbl* lpVtbl;
};

typedef struct IConnectionPointVtbl {
  QL_UNKNOWN_ENTRIES(IConnectionPoint)
  HRESULT (*GetConnectionInterface)(IConnectionPoint* self, IID* iid);
  HRESULT (*GetConnectionPointContainer)(IConnectionPoint* self, IConnectionPointContainer** container);
  /* Holds the sink (it answers QueryInterface for the event interface's id,
   * else CONNECT_E_CANNOTCONNECT) in the first free slot; the cookie is the
   * slot's number + 1. Sinks are called in the order of their slots. */
  HRESULT (*Advise)(IConnectionPoint* self, IUnknown* sink, DWORD* cookie);
  /* Lets the sink of the cookie go; CONNECT_E_NOCONNECTION for a cookie
   * that holds none. */
  HRESULT (*Unadvise)(IConnectionPoint* self, DWORD cookie);
} IConnectionPointVtbl;
struct IConnectionPoint {
  const IConnectionPointVtbl* lpVtbl;
};

/* ---- the terminal control ---------------------------------------------------- */

/* The control's dispatch interface: the seven entries of IUnknown and
 * IDispatch, then its members. Results travel in the last parameter; the
 * HRESULT is S_OK when the kernel was called or the control has no session
 * (Result 20000), S_FALSE when the kernel's entry is missing. */
typedef struct IQuillon4 IQuillon4;
typedef struct IQuillon4Vtbl {
  QL_DISPATCH_ENTRIES(IQuillon4)
  /* Run (DISPID 1): lends the session the control's window and starts it
   * with its current configuration file; the kernel then paints the window. */
  HRESULT (*Run)(IQuillon4* self, INT* result);
  /* PreRunDisplayMode (DISPID 0xd7): what the window shows before Run: 0
   * the picture with the version, 1 black, another value nothing. */
  HRESULT (*get_PreRunDisplayMode)(IQuillon4* self, INT* mode);
  HRESULT (*put_PreRunDisplayMode)(IQuillon4* self, INT mode);
} IQuillon4Vtbl;
struct IQuillon4 {
  const IQuillon4Vtbl* lpVtbl;
};

/* How a host embeds the control: the control's window is a child of the
 * host's window (a wx window registered as a host window); its WM_CREATE
 * loads the kernel from the control's own directory, initialises it once per
 * process and creates the control's session. */
typedef struct IQuillonEmbed IQuillonEmbed;
typedef struct IQuillonEmbedVtbl {
  QL_UNKNOWN_ENTRIES(IQuillonEmbed)
  /* Makes the window at the rectangle of the parent's client area;
   * E_INVALIDARG without a parent or rectangle, E_UNEXPECTED while the
   * control has a window, E_FAIL when it cannot be made. A window made
   * again after DestroyControlWindow shows the same session. */
  HRESULT (*CreateControlWindow)(IQuillonEmbed* self, HWND parent, const RECT* rect, HWND* window);
  /* S_FALSE when there is none. */
  HRESULT (*DestroyControlWindow)(IQuillonEmbed* self);
  /* A key message the host offers before its own handling of the key: S_OK
   * when the control took it (Tab, Return, Esc and the arrow keys go to
   * the terminal first), S_FALSE when the host is to handle it. */
  HRESULT (*TranslateAccelerator)(IQuillonEmbed* self, UINT message, WPARAM wParam, LPARAM lParam);
  /* The size the host keeps for the control, in HIMETRIC (0.01 mm), 5080 x
   * 5080 for a new control. */
  HRESULT (*GetExtent)(IQuillonEmbed* self, SIZE* himetric);
  HRESULT (*SetExtent)(IQuillonEmbed* self, const SIZE* himetric);
  /* Draws what the control's window shows before Run into the context, in
   * the bounds (the picture is tiled from 0, 0); nothing once it runs. */
  HRESULT (*Draw)(IQuillonEmbed* self, HDC dc, const RECT* bounds);
} IQuillonEmbedVtbl;
struct IQuillonEmbed {
  const IQuillonEmbedVtbl* lpVtbl;
};

#ifdef __cplusplus
}
#endif
