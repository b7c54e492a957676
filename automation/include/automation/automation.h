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
 * on that thread.
 *
 * The COM object qln4com.so (CLSID_CoreKernel, ICoreKernel) needs no window
 * and no X server: it drives one session of the headless kernel, which
 * runs on the thread that made the process's first object. The host pumps
 * that thread's queue (GetMessageW and DispatchMessageW below, or
 * ql::MessageQueueFd in a poll loop of its own) so that the kernel's polls,
 * timers and events run; the events reach the sinks on that thread. */
#pragma once

#include "platform/oleauto.h"
#include "platform/messagequeue.h"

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

/* The COM object qln4com: its class, its type library's id (named in the
 * registration), its dual interface and its event interface. */
QL_IDENTIFIER CLSID CLSID_CoreKernel = {0x5C0B3E41, 0x9D27, 0x4A8E, {0xB1, 0x53, 0x6F, 0x2D, 0x84, 0xC9, 0x17, 0xA0}};
QL_IDENTIFIER GUID LIBID_QLN4COMLib = {0x8E61D0A7, 0x3B4C, 0x45F2, {0x9A, 0x0E, 0xC7, 0x52, 0x1B, 0x96, 0xD3, 0x48}};
QL_IDENTIFIER IID IID_ICoreKernel = {0xA73F5C12, 0x60E8, 0x4B19, {0x8D, 0x24, 0x3E, 0xB0, 0x91, 0x5F, 0x7C, 0x66}};
QL_IDENTIFIER IID DIID__ICoreKernelEvents = {0x2D94B86E, 0xC1F3, 0x4E07,
                                             {0xA5, 0x38, 0x0B, 0x7D, 0xE2, 0x64, 0x19, 0xCF}};

/* The members of _IQuillon4Events a sink receives, with their arguments in
 * the member's order (Invoke passes them last first) and the variant types
 * they travel as: numbers VT_I4; booleans by value VT_I2 holding 0 or 1;
 * texts VT_BSTR; byte arrays VT_BYREF | VT_ARRAY | VT_UI1; "&" marks a
 * value by reference the sink may change: VT_BYREF | VT_I4, VT_BYREF |
 * VT_BSTR, or VT_BYREF | VT_BOOL (16 bits) for DataModified, Allow and Run.
 * Each is fired when the host has switched on the kernel event behind it
 * (the EnableOn... and EnableFilter... properties). */
enum {
  /* The filters: a sink that sets DataModified hands back what Data holds
   * (an empty array or text drops the block); PktStatus and Tag are the
   * kernel's own. FilterCommsInput(&Data, &PktStatus, &Tag, &DataModified),
   * FilterCommsOutput(&Data, &Tag, &DataModified), FilterKeyText(&Data:
   * text, &Tag, &DataModified), FilterKeyPress(&PhysicalKey, &VirtualKey,
   * &Ch, &Shifts, &Action, &Tag, &DataModified: the block's first key). */
  QL_DISPID_FILTERCOMMSINPUT = 0x64,
  QL_DISPID_FILTERCOMMSOUTPUT = 0x65,
  QL_DISPID_FILTERKEYTEXT = 0x66,
  QL_DISPID_FILTERKEYPRESS = 0x67,
  /* CommConnectEvent(ConnectState, ManualAction). */
  QL_DISPID_COMMCONNECTEVENT = 0xc9,
  /* No arguments. KeypressEmptied is never fired. */
  QL_DISPID_COMMSINPUTEMPTIED = 0xcb,
  QL_DISPID_COMMSOUTPUTEMPTIED = 0xcc,
  QL_DISPID_KEYPRESSEMPTIED = 0xcd,
  QL_DISPID_KEYSTRINGEMPTIED = 0xce,
  /* (FldRow, FldCol, FldLength, FldAttr, VisAttr, CursRow, CursCol). */
  QL_DISPID_FIELDENTEREVENT = 0xcf,
  QL_DISPID_FIELDEXITEVENT = 0xd0,
  QL_DISPID_FIELDMODIFYEVENT = 0xd1,
  /* KbdStateChangedEvent(NewState, PrevState). */
  QL_DISPID_KBDSTATECHANGEDEVENT = 0xd2,
  /* PrintCtrlEvent(Action), PrintDataEvent(Data: text). */
  QL_DISPID_PRINTCTRLEVENT = 0xd3,
  QL_DISPID_PRINTDATAEVENT = 0xd4,
  /* PauseEvent(IsPaused: VT_I2), CaptureEvent(IsCapturing: VT_I2). */
  QL_DISPID_PAUSEEVENT = 0xd5,
  QL_DISPID_CAPTUREEVENT = 0xd6,
  /* (ModuleName: text). */
  QL_DISPID_EMCHANGED = 0xd7,
  QL_DISPID_COMMCHANGED = 0xd8,
  QL_DISPID_FTCHANGED = 0xd9,
  /* ImageChangedEvent(Region, Row, Col, Length), ImageSizeChangedEvent(Rows,
   * Cols). */
  QL_DISPID_IMAGECHANGEDEVENT = 0xda,
  QL_DISPID_IMAGESIZECHANGEDEVENT = 0xdb,
  /* (FileName: text). */
  QL_DISPID_CONFIGFILEOPENEDEVENT = 0xdc,
  QL_DISPID_CONFIGFILESAVEDEVENT = 0xdd,
  /* CommsInputEvent(&Data, PktStatus, Tag), CommsOutputEvent(&Data, Tag):
   * the data as it went on. */
  QL_DISPID_COMMSINPUTEVENT = 0xde,
  QL_DISPID_COMMSOUTPUTEVENT = 0xdf,
  /* KeyStringEvent(Text, Tag). */
  QL_DISPID_KEYSTRINGEVENT = 0xe1,
  /* BkgndColourEvent(Colour). */
  QL_DISPID_BKGNDCOLOUREVENT = 0xe2,
  /* (MouseBtn, ShiftStates, X, Y, Row, Col); MouseMoveEvent without
   * MouseBtn. */
  QL_DISPID_MOUSEDOWNEVENT = 0xe3,
  QL_DISPID_MOUSEDBLCLKEVENT = 0xe4,
  QL_DISPID_MOUSEUPEVENT = 0xe5,
  QL_DISPID_MOUSEMOVEEVENT = 0xe6,
  /* TextSelectEvent(SelectState), ViewHistoryEvent(IsHistoryVisible: VT_I2),
   * PasteEvent(IsPasting: VT_I2, never fired), HostQuiet(EventId). */
  QL_DISPID_TEXTSELECTEVENT = 0xe7,
  QL_DISPID_VIEWHISTORYEVENT = 0xe8,
  QL_DISPID_PASTEEVENT = 0xe9,
  QL_DISPID_HOSTQUIET = 0xea,
  /* WatchStringEvent(Str, EventId: 1 found, 0 timed out, Handle). */
  QL_DISPID_WATCHSTRINGEVENT = 0xeb,
  /* BeforeCommConnectEvent(&Allow): false stops the connection. */
  QL_DISPID_BEFORECOMMCONNECTEVENT = 0xed,
  /* WatchScreenStringEvent(Str, Row, Col, Id, Handle). */
  QL_DISPID_WATCHSCREENSTRINGEVENT = 0xee,
  /* HostScreenUpdateEvent(). */
  QL_DISPID_HOSTSCREENUPDATEEVENT = 0xef,
  /* MessageEvent(ErrorId, ErrorString, StrParam, IntParam, AlertLevel). */
  QL_DISPID_MESSAGEEVENT = 0xf0,
  /* PromptConnectParamsEvent(&Param1 … &Param5: texts, &Mode, &Action):
   * each text goes back cut to its buffer. */
  QL_DISPID_PROMPTCONNECTPARAMSEVENT = 0xf1,
  /* MacroEvent(State: 0 the macro has ended). */
  QL_DISPID_MACROEVENT = 0xf2,
  /* InitEvent(&IniFileName: text): before the first control of the process
   * initialises the kernel; the sink may name the global INI file (replace
   * the string with SysReAllocString). */
  QL_DISPID_INITEVENT = 0xf3,
  /* KeyPressEvent(PhysicalKey, VirtualKey, Ch, Shifts, Action, Tag): one a
   * key of the block. */
  QL_DISPID_KEYPRESSEVENT = 0xf4,
  /* ScriptEvent(State), ScriptRunEvent(&ScriptText, Source, &Run: false
   * takes the script over; a changed text is not read). */
  QL_DISPID_SCRIPTEVENT = 0xf6,
  QL_DISPID_SCRIPTRUNEVENT = 0xf7
};

/* The members of _ICoreKernelEvents, the COM object's event interface: the
 * filters FilterCommsInput, FilterCommsOutput and FilterKeyText and the
 * events from CommConnectEvent to HostScreenUpdateEvent above, with the
 * same DISPIDs and arguments (KeypressEmptied, TextSelectEvent and
 * PasteEvent are never fired), and InitEvent under a DISPID of its own.
 * There are no key-press, mouse, history, message, prompt, macro or script
 * events. */
enum {
  /* InitEvent(&IniFileName: text): while the object is made, before the
   * first object of the process initialises the kernel; no sink can be
   * connected yet, so the kernel reads its default global INI file. */
  QL_DISPID_COREKERNEL_INITEVENT = 0xf0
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
 * IDispatch, then its members in this order, each with its DISPID.
 *
 * The conventions every member keeps:
 * - The HRESULT is S_OK when the kernel was called or the control has no
 *   session, S_FALSE when the kernel's entry a member needs is missing (or
 *   the kernel failed in the call); then nothing is written.
 * - The kernel's result code travels in the last parameter (result), which
 *   a script sees as the member's value, and in LastResult. Without a
 *   session it is 20000 ("SessionCreate has not been called."). Other out
 *   parameters are written only when the code is 0.
 * - The properties kept in the session's settings (ConfigDir, FontName …)
 *   answer S_FALSE without a session and S_OK otherwise; their kernel
 *   code goes nowhere.
 * - Texts out replace the caller's BSTR (which may be null); booleans out
 *   are 1 for true, never -1.
 * - Attribute and colour arrays are one-dimensional from index 0, one
 *   element a cell in reading order: flags as VT_UI4 when read and VT_I4
 *   when written, colours as VT_UI2 when read and VT_I2 when written
 *   (background colour index x 256 + foreground colour index).
 * - Display rows and columns count from 0 (negative rows: the history);
 *   the emulation's from 1, as the emulation numbers them.
 * The members marked "later" answer E_NOTIMPL in this build. */
typedef struct IQuillon4 IQuillon4;
typedef struct IQuillon4Vtbl {
  QL_DISPATCH_ENTRIES(IQuillon4)
  /* Run (1): lends the session the control's window and starts it with its
   * current configuration file; the kernel then paints the window. */
  HRESULT (*Run)(IQuillon4* self, INT* result);
  /* CommConnect (2), CommDisconnect (3). */
  HRESULT (*CommConnect)(IQuillon4* self, INT* result);
  HRESULT (*CommDisconnect)(IQuillon4* self, INT* result);
  /* CommConnectState (4): the connection's state; put 1 connects, 0
   * disconnects, another value is refused (S_FALSE). */
  HRESULT (*get_CommConnectState)(IQuillon4* self, INT* state);
  HRESULT (*put_CommConnectState)(IQuillon4* self, INT state);
  /* CommBreak (5), CommUnlockFlow (6), CommSelectHost (7). */
  HRESULT (*CommBreak)(IQuillon4* self, INT* result);
  HRESULT (*CommUnlockFlow)(IQuillon4* self, INT* result);
  HRESULT (*CommSelectHost)(IQuillon4* self, BSTR host, INT* result);
  /* LastResult (0xa): the code of the latest member that called the kernel. */
  HRESULT (*get_LastResult)(IQuillon4* self, INT* result);
  HRESULT (*put_LastResult)(IQuillon4* self, INT result);
  /* KbdText (0xe), KbdGetShiftStates (0x10): later. */
  HRESULT (*KbdText)(IQuillon4* self, BSTR data, INT* result);
  HRESULT (*KbdGetShiftStates)(IQuillon4* self, INT* states, INT* result);
  /* ConfigNew (0x15), ConfigLoad (0x16), ConfigSave (0x17), ConfigSaveAs
   * (0x18): the session's configuration file. */
  HRESULT (*ConfigNew)(IQuillon4* self, INT* result);
  HRESULT (*ConfigLoad)(IQuillon4* self, BSTR fileName, INT* result);
  HRESULT (*ConfigSave)(IQuillon4* self, INT* result);
  HRESULT (*ConfigSaveAs)(IQuillon4* self, BSTR fileName, INT* result);
  /* ConfigDir (0x19), ConfigFileName (0x1a, the session's "SessionFile"),
   * DefaultConfigFile (0x1b). */
  HRESULT (*get_ConfigDir)(IQuillon4* self, BSTR* value);
  HRESULT (*put_ConfigDir)(IQuillon4* self, BSTR value);
  HRESULT (*get_ConfigFileName)(IQuillon4* self, BSTR* value);
  HRESULT (*put_ConfigFileName)(IQuillon4* self, BSTR value);
  HRESULT (*get_DefaultConfigFile)(IQuillon4* self, BSTR* value);
  HRESULT (*put_DefaultConfigFile)(IQuillon4* self, BSTR value);
  /* DispClear (0x28): bit 0 asks the emulation, bit 1 clears the history.
   * DispSelect (0x29): bit 0 the screen, bit 1 screen and history, 0 none. */
  HRESULT (*DispClear)(IQuillon4* self, INT flags, INT* result);
  HRESULT (*DispSelect)(IQuillon4* self, INT flags, INT* result);
  /* DispGetSelect (0x2a), DispSelectRegion (0x2b): the selection from
   * (row1, col1) to (row2, col2); mode 0 none, 1 stream, 2 rectangle. */
  HRESULT (*DispGetSelect)(IQuillon4* self, LONG* row1, INT* col1, LONG* row2, INT* col2, INT* mode, INT* result);
  HRESULT (*DispSelectRegion)(IQuillon4* self, LONG row1, INT col1, LONG row2, INT col2, INT mode, INT* result);
  /* DispReadText (0x2c): count characters from the position on, across
   * rows: a text of exactly count characters, NULs beyond those read.
   * DispReadAttrs (0x2d), DispReadColours (0x2e): their cells' flags and
   * colours. DispReadLineAttrs (0x2f): one byte (VT_UI1) a row. */
  HRESULT (*DispReadText)(IQuillon4* self, LONG row, INT col, BSTR* text, INT count, INT* result);
  HRESULT (*DispReadAttrs)(IQuillon4* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*DispReadColours)(IQuillon4* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*DispReadLineAttrs)(IQuillon4* self, LONG row, VARIANT* lineAttrs, INT count, INT* result);
  /* DispFind (0x30): searches from (fromRow, fromCol); a hit is selected,
   * found 1 with its first and last cells. */
  HRESULT (*DispFind)(IQuillon4* self, BSTR text, INT modes, LONG fromRow, INT fromCol, VARIANT_BOOL* found,
                      LONG* row1, INT* col1, LONG* row2, INT* col2, INT* result);
  /* DispSetCursorStyle (0x31), DispGetCursorStyle (0x32): the cursor's
   * shape; style bit 0 not blinking, bit 1 hidden. */
  HRESULT (*DispSetCursorStyle)(IQuillon4* self, INT shape, INT style, INT* result);
  HRESULT (*DispGetCursorStyle)(IQuillon4* self, INT* shape, INT* style, INT* result);
  /* DispGetCursorPos (0x33); DispGetImageInfo (0x34): the screen's size
   * and the lines in its history. */
  HRESULT (*DispGetCursorPos)(IQuillon4* self, INT* row, INT* col, INT* result);
  HRESULT (*DispGetImageInfo)(IQuillon4* self, INT* rows, INT* cols, LONG* linesInHistory, INT* result);
  /* EmGetCursorPos (0x3c), EmSetCursorPos (0x3d): the emulation's cursor. */
  HRESULT (*EmGetCursorPos)(IQuillon4* self, INT* row, INT* col, INT* result);
  HRESULT (*EmSetCursorPos)(IQuillon4* self, INT row, INT col, INT* result);
  /* EmReadText (0x3e), EmWriteText (0x3f; the text is only read). */
  HRESULT (*EmReadText)(IQuillon4* self, LONG row, INT col, BSTR* text, INT count, INT* result);
  HRESULT (*EmWriteText)(IQuillon4* self, LONG row, INT col, BSTR* text, INT* result);
  /* EmReadAttrs (0x40), EmWriteAttrs (0x41), EmReadColours (0x42),
   * EmWriteColours (0x43): a write reads the cells first and replaces
   * their flags (or colours) with the array's first count elements. */
  HRESULT (*EmReadAttrs)(IQuillon4* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmWriteAttrs)(IQuillon4* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmReadColours)(IQuillon4* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmWriteColours)(IQuillon4* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  /* EmGetField (0x44): the field the scan mode picks; EmGetFieldAt (0x45):
   * the field that holds row and col (which then name its start). */
  HRESULT (*EmGetField)(IQuillon4* self, INT scanMode, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr,
                        INT* length, INT* result);
  HRESULT (*EmGetFieldAt)(IQuillon4* self, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr, INT* length,
                          INT* result);
  /* EmReadFieldText (0x46), EmWriteFieldText (0x47; only read). */
  HRESULT (*EmReadFieldText)(IQuillon4* self, INT row, INT col, BSTR* text, INT count, INT* result);
  HRESULT (*EmWriteFieldText)(IQuillon4* self, INT row, INT col, BSTR* text, INT* result);
  /* EmSelectLightPenField (0x48), EmGetKeyboardState (0x49). */
  HRESULT (*EmSelectLightPenField)(IQuillon4* self, INT row, INT col, INT* result);
  HRESULT (*EmGetKeyboardState)(IQuillon4* self, INT* state, INT* result);
  /* EmGetStatusMsgText (0x4a), EmSetStatusMsgText (0x4b; only read). */
  HRESULT (*EmGetStatusMsgText)(IQuillon4* self, INT regionId, BSTR* text, INT length, INT* result);
  HRESULT (*EmSetStatusMsgText)(IQuillon4* self, INT regionId, BSTR* text, INT* result);
  /* EmReset (0x4c). EmKeyList (0x4d): the emulation's keys, ids (VT_UI4)
   * and names (VT_BSTR). */
  HRESULT (*EmReset)(IQuillon4* self, INT* result);
  HRESULT (*EmKeyList)(IQuillon4* self, VARIANT* ids, VARIANT* names, INT* result);
  /* ConvDispToEm (0x4e), ConvEmToDisp (0x4f): a position in the display's
   * coordinates and in the emulation's (its region, row and column). */
  HRESULT (*ConvDispToEm)(IQuillon4* self, INT dispRow, INT dispCol, INT* emRegion, INT* emRow, INT* emCol,
                          INT* result);
  HRESULT (*ConvEmToDisp)(IQuillon4* self, INT emRegion, INT emRow, INT emCol, INT* dispRow, INT* dispCol,
                          INT* result);
  /* Paused (0x5a): the session's pause flags. */
  HRESULT (*get_Paused)(IQuillon4* self, INT* flags);
  HRESULT (*put_Paused)(IQuillon4* self, INT flags);
  /* InsertCommsInput (0x64), InsertCommsOutput (0x65), InsertKeyText
   * (0x66), InsertKeyPress (0x67): later. */
  HRESULT (*InsertCommsInput)(IQuillon4* self, VARIANT data, INT length, INT packetStatus, INT tag, INT* result);
  HRESULT (*InsertCommsOutput)(IQuillon4* self, VARIANT data, INT length, INT tag, INT* result);
  HRESULT (*InsertKeyText)(IQuillon4* self, BSTR data, INT tag, INT* result);
  HRESULT (*InsertKeyPress)(IQuillon4* self, INT keyId, INT character, INT action, INT shiftStates, INT tag,
                            INT* result);
  /* The filter switches (0x6e to 0x71) and the event switches (0x82 to
   * 0xa0): later. */
  HRESULT (*get_EnableFilterCommsInput)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableFilterCommsInput)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableFilterCommsOutput)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableFilterCommsOutput)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableFilterKeyText)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableFilterKeyText)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableFilterKeyPress)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableFilterKeyPress)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCommConnect)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCommConnect)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCommsInputEmptied)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCommsInputEmptied)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCommsOutputEmptied)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCommsOutputEmptied)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnKeypressEmptied)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnKeypressEmptied)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnFieldEnter)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnFieldEnter)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnFieldExit)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnFieldExit)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnFieldModify)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnFieldModify)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnKbdStateChanged)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnKbdStateChanged)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnPrintCtrl)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnPrintCtrl)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnPrintData)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnPrintData)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnPause)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnPause)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCapture)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCapture)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnEmChanged)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnEmChanged)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCommChanged)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCommChanged)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnFtChanged)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnFtChanged)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnImageChanged)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnImageChanged)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnImageSizeChanged)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnImageSizeChanged)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnConfigFileOpened)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnConfigFileOpened)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnConfigFileSaved)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnConfigFileSaved)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCommsInput)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCommsInput)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnCommsOutput)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnCommsOutput)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnKeyString)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnKeyString)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnBkgndColour)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnBkgndColour)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnMouseDown)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnMouseDown)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnMouseUp)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnMouseUp)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnMouseDblClk)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnMouseDblClk)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnMouseMove)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnMouseMove)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnTextSelect)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnTextSelect)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnViewHistory)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnViewHistory)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnPaste)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnPaste)(IQuillon4* self, VARIANT_BOOL on);
  /* FontName (0xa1), FontStyles (0xa2), FontWeight (0xa3), AutoScale
   * (0xa4, 1 or 0), VisibleRows (0xa5), VisibleCols (0xa6), CharHeight
   * (0xa8), CharWidth (0xa9), SmoothScaling (0xaa, 1 or 0): the terminal
   * window's settings. */
  HRESULT (*get_FontName)(IQuillon4* self, BSTR* value);
  HRESULT (*put_FontName)(IQuillon4* self, BSTR value);
  HRESULT (*get_FontStyles)(IQuillon4* self, BSTR* value);
  HRESULT (*put_FontStyles)(IQuillon4* self, BSTR value);
  HRESULT (*get_FontWeight)(IQuillon4* self, INT* value);
  HRESULT (*put_FontWeight)(IQuillon4* self, INT value);
  HRESULT (*get_AutoScale)(IQuillon4* self, LONG* value);
  HRESULT (*put_AutoScale)(IQuillon4* self, LONG value);
  HRESULT (*get_VisibleRows)(IQuillon4* self, INT* value);
  HRESULT (*put_VisibleRows)(IQuillon4* self, INT value);
  HRESULT (*get_VisibleCols)(IQuillon4* self, INT* value);
  HRESULT (*put_VisibleCols)(IQuillon4* self, INT value);
  HRESULT (*get_CharHeight)(IQuillon4* self, INT* value);
  HRESULT (*put_CharHeight)(IQuillon4* self, INT value);
  HRESULT (*get_CharWidth)(IQuillon4* self, INT* value);
  HRESULT (*put_CharWidth)(IQuillon4* self, INT value);
  HRESULT (*get_SmoothScaling)(IQuillon4* self, LONG* value);
  HRESULT (*put_SmoothScaling)(IQuillon4* self, LONG value);
  /* PropGetValue (0xab): any session property by name, in the variant of
   * its type (VT_I4, VT_UI4, VT_BSTR, VT_BOOL; VT_NULL when the kernel
   * fails). PropSetValue (0xac): from an integer, text or boolean variant
   * (530 for another type). */
  HRESULT (*PropGetValue)(IQuillon4* self, BSTR name, VARIANT* value, INT* result);
  HRESULT (*PropSetValue)(IQuillon4* self, BSTR name, VARIANT* value, INT* result);
  /* KbdMacro (0xad): later. */
  HRESULT (*KbdMacro)(IQuillon4* self, BSTR data, INT* result);
  /* PropReadDirect (0xae): a key of an INI file, the default when the
   * kernel cannot read it; PropWriteDirect (0xaf). No session needed. */
  HRESULT (*PropReadDirect)(IQuillon4* self, BSTR fileName, BSTR section, BSTR paramName, BSTR* value,
                            BSTR defaultStr, INT* result);
  HRESULT (*PropWriteDirect)(IQuillon4* self, BSTR fileName, BSTR section, BSTR paramName, BSTR value, INT* result);
  /* EnableOnHostQuiet (0xb0), AddWatchString (0xb1), CancelWatchString
   * (0xb2), ClearAllWatchStrings (0xb3), EnableOnWatchString (0xb4): later. */
  HRESULT (*get_EnableOnHostQuiet)(IQuillon4* self, LONG* on);
  HRESULT (*put_EnableOnHostQuiet)(IQuillon4* self, LONG on);
  HRESULT (*AddWatchString)(IQuillon4* self, BSTR text, LONG timeout, LONG* handle, INT* result);
  HRESULT (*CancelWatchString)(IQuillon4* self, LONG handle, INT* result);
  HRESULT (*ClearAllWatchStrings)(IQuillon4* self, INT* result);
  HRESULT (*get_EnableOnWatchString)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnWatchString)(IQuillon4* self, VARIANT_BOOL on);
  /* PropGetNames (0xb5), PropGetStrings (0xb6): a module's (0 kernel, 1
   * comms, 2 emulation, 3 file transfer) property names, or its stored
   * properties as "name=value", each ended by a NUL, the list by one more.
   * PropSetStrings (0xb7): such a list applied. */
  HRESULT (*PropGetNames)(IQuillon4* self, INT module, BSTR* text, INT* result);
  HRESULT (*PropGetStrings)(IQuillon4* self, INT module, BSTR* text, INT* result);
  HRESULT (*PropSetStrings)(IQuillon4* self, INT module, BSTR* text, INT* result);
  /* ConfigGetXML (0xb8), ConfigSetXML (0xb9): a module's configuration as
   * one XML document (the text ends with its NUL), and applied back. */
  HRESULT (*ConfigGetXML)(IQuillon4* self, INT module, BSTR* text, INT* result);
  HRESULT (*ConfigSetXML)(IQuillon4* self, INT module, BSTR* text, INT* result);
  /* EmKeyButtonsList (0xba): the emulation's key buttons, with the values
   * of the list's closing entry as the last elements. */
  HRESULT (*EmKeyButtonsList)(IQuillon4* self, VARIANT* ids, VARIANT* mnemonics, VARIANT* bitmapNames,
                              VARIANT* groups, VARIANT* shifts, INT* result);
  /* SetWindowOffset (0xbe): the terminal window's view. */
  HRESULT (*SetWindowOffset)(IQuillon4* self, INT mode, INT row, INT col, INT* result);
  /* EnableBeforeCommConnect (0xbf), CaptureStartOld (0xc0), CaptureStop
   * (0xc1): later. */
  HRESULT (*get_EnableBeforeCommConnect)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableBeforeCommConnect)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*CaptureStartOld)(IQuillon4* self, VARIANT_BOOL append, INT flags, INT captureTo, BSTR fileName,
                             INT* result);
  HRESULT (*CaptureStop)(IQuillon4* self, INT* result);
  /* GetErrorString (0xc2): the text of a kernel code. GetVersionString
   * (0xc3): the session's version report. */
  HRESULT (*GetErrorString)(IQuillon4* self, INT errorNo, BSTR* text, INT* result);
  HRESULT (*GetVersionString)(IQuillon4* self, INT flags, BSTR* text, INT* result);
  /* AddWatchScreenString (0xc4) to EnableOnWatchScreenString (0xc7):
   * later. */
  HRESULT (*AddWatchScreenString)(IQuillon4* self, BSTR text, INT row, INT col, INT id, LONG* handle, INT* result);
  HRESULT (*CancelWatchScreenString)(IQuillon4* self, LONG handle, INT* result);
  HRESULT (*ClearAllWatchScreenStrings)(IQuillon4* self, INT* result);
  HRESULT (*get_EnableOnWatchScreenString)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnWatchScreenString)(IQuillon4* self, VARIANT_BOOL on);
  /* WatchScreenStringEnabled (0xc8, a setting of the session). */
  HRESULT (*get_WatchScreenStringEnabled)(IQuillon4* self, VARIANT_BOOL* value);
  HRESULT (*put_WatchScreenStringEnabled)(IQuillon4* self, VARIANT_BOOL value);
  /* EnableOnHostScreenUpdate (0xc9): later. */
  HRESULT (*get_EnableOnHostScreenUpdate)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnHostScreenUpdate)(IQuillon4* self, VARIANT_BOOL on);
  /* HostScreenUpdateDelay (0xca, a setting of the session). */
  HRESULT (*get_HostScreenUpdateDelay)(IQuillon4* self, INT* value);
  HRESULT (*put_HostScreenUpdateDelay)(IQuillon4* self, INT value);
  /* ConfigModule (0xcb): later. */
  HRESULT (*ConfigModule)(IQuillon4* self, INT moduleId, INT* result);
  /* MessageEventFilter (0xcd), MessagePopupFilter (0xce): settings of the
   * session. */
  HRESULT (*get_MessageEventFilter)(IQuillon4* self, INT* value);
  HRESULT (*put_MessageEventFilter)(IQuillon4* self, INT value);
  HRESULT (*get_MessagePopupFilter)(IQuillon4* self, INT* value);
  HRESULT (*put_MessagePopupFilter)(IQuillon4* self, INT value);
  /* PrintScreen (0xcf), ClipboardCopy (0xd0), ClipboardPaste (0xd1),
   * CancelClipboardPaste (0xd2), PrintClose (0xd3), EnableOnMacro (0xd4),
   * EnableOnPromptConnectParams (0xd6): later. */
  HRESULT (*PrintScreen)(IQuillon4* self, INT mode, INT* result);
  HRESULT (*ClipboardCopy)(IQuillon4* self, INT* result);
  HRESULT (*ClipboardPaste)(IQuillon4* self, INT* result);
  HRESULT (*CancelClipboardPaste)(IQuillon4* self, INT* result);
  HRESULT (*PrintClose)(IQuillon4* self, INT* result);
  HRESULT (*get_EnableOnMacro)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnMacro)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnPromptConnectParams)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnPromptConnectParams)(IQuillon4* self, VARIANT_BOOL on);
  /* PreRunDisplayMode (0xd7): what the window shows before Run: 0 the
   * picture with the version, 1 black, another value nothing. */
  HRESULT (*get_PreRunDisplayMode)(IQuillon4* self, INT* mode);
  HRESULT (*put_PreRunDisplayMode)(IQuillon4* self, INT mode);
  /* Shutdown (0xd8): ends a running wait and shuts the session down; the
   * control shows its picture again. */
  HRESULT (*Shutdown)(IQuillon4* self, INT* result);
  /* WaitForWatchString (0xd9), IsBusy (0xda), WaitFor (0xdb),
   * WaitForCursorPos (0xdc), WaitForWatchScreenString (0xdd), CopyToFile
   * (0xde), CaptureStart (0xdf), CaptureGetInfo (0xe0): later. */
  HRESULT (*WaitForWatchString)(IQuillon4* self, LONG* handle, INT* result);
  HRESULT (*IsBusy)(IQuillon4* self, LONG* result);
  HRESULT (*WaitFor)(IQuillon4* self, INT period, INT* result);
  HRESULT (*WaitForCursorPos)(IQuillon4* self, INT row, INT col, INT timeout, INT* result);
  HRESULT (*WaitForWatchScreenString)(IQuillon4* self, LONG* handle, INT timeout, INT* result);
  HRESULT (*CopyToFile)(IQuillon4* self, BSTR fileName, INT flags, INT* result);
  HRESULT (*CaptureStart)(IQuillon4* self, INT flags, BSTR fileName, INT* result);
  HRESULT (*CaptureGetInfo)(IQuillon4* self, INT* flags, BSTR* fileName, VARIANT_BOOL* active, INT* result);
  /* LogText (0xe1): a line of the session's trace at the verbosity's low
   * 16 bits, in the trace group "user". */
  HRESULT (*LogText)(IQuillon4* self, INT verbosity, BSTR text, INT* result);
  /* CustomMessage (0xe2): a kernel message by number. lParam must be 0: a
   * script's number is no address. The interface probe (109, 0, 42) is the
   * one message whose lParam is a number. */
  HRESULT (*CustomMessage)(IQuillon4* self, INT message, INT wParam, LONG lParam, INT* result);
  /* IniFileName (0xe5): the global INI file. */
  HRESULT (*get_IniFileName)(IQuillon4* self, BSTR* value);
  HRESULT (*put_IniFileName)(IQuillon4* self, BSTR value);
  /* EnableOnKeyPress (0xe6), KbdMacroMode (0xe7): later. */
  HRESULT (*get_EnableOnKeyPress)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnKeyPress)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_KbdMacroMode)(IQuillon4* self, INT* mode);
  HRESULT (*put_KbdMacroMode)(IQuillon4* self, INT mode);
  /* DispSetCursorPos (0xe8). */
  HRESULT (*DispSetCursorPos)(IQuillon4* self, INT row, INT col, INT* result);
  /* EnableOnScriptRun (0xe9), EnableOnScript (0xec): later. */
  HRESULT (*get_EnableOnScriptRun)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnScriptRun)(IQuillon4* self, VARIANT_BOOL on);
  HRESULT (*get_EnableOnScript)(IQuillon4* self, VARIANT_BOOL* on);
  HRESULT (*put_EnableOnScript)(IQuillon4* self, VARIANT_BOOL on);
  /* ELFLogon (0xed): the telnet session's Express Logon with the
   * application id (Latin-1; "?" for another character), the configured
   * one when it is empty. */
  HRESULT (*ELFLogon)(IQuillon4* self, BSTR id, INT* result);
  /* ClipboardCut (0xee): later. */
  HRESULT (*ClipboardCut)(IQuillon4* self, INT* result);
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

/* ---- the COM object -------------------------------------------------------- */

/* The COM object's dual interface: the seven entries of IUnknown and
 * IDispatch, then its 182 members in this order. A member of the name of
 * one of IQuillon4 has its DISPID and keeps its conventions and behaviour
 * (above), with these differences:
 * - Run (1) starts the session with its current configuration file; no
 *   window is lent. A second Run answers 371.
 * - KbdEmKey (0xf) sends one emulation key; KbdGetStates (0x10) is
 *   IQuillon4's KbdGetShiftStates, which the headless kernel answers with
 *   500, the states left as they were.
 * - KbdMacro (0xad) always returns once the kernel has queued the macro.
 * - EmReset (0x4c) resets the whole session (kernel message 90).
 * - Paused (0x5a): a put hands the kernel 1 for any value but 0.
 * - PropSetValue (0xac) refuses a variant by reference with 530.
 * - AddWatchString (0xb1) leaves EnableOnWatchString as the host set it.
 * - DispReadLineAttrs (0x2f) takes a column it does not use.
 * - CaptureStart (0xc0) is IQuillon4's CaptureStartOld.
 * - The filter switches (0x6e to 0x71) and event switches report the
 *   switch as the host set it, also when the kernel refused it (without a
 *   session); FilterKeyPress delivers nothing, key presses pass.
 * The object has no window, waits, clipboard, printing or dialogs. */
typedef struct ICoreKernel ICoreKernel;
#define QL_CORE_KERNEL_SWITCH(name)                              \
  HRESULT (*get_##name)(ICoreKernel * self, VARIANT_BOOL * on); \
  HRESULT (*put_##name)(ICoreKernel * self, VARIANT_BOOL on);
typedef struct ICoreKernelVtbl {
  QL_DISPATCH_ENTRIES(ICoreKernel)
  /* Run (1), CommConnect (2), CommDisconnect (3), CommConnectState (4),
   * CommBreak (5), CommUnlockFlow (6), CommSelectHost (7), LastResult
   * (0xa). */
  HRESULT (*Run)(ICoreKernel* self, INT* result);
  HRESULT (*CommConnect)(ICoreKernel* self, INT* result);
  HRESULT (*CommDisconnect)(ICoreKernel* self, INT* result);
  HRESULT (*get_CommConnectState)(ICoreKernel* self, INT* state);
  HRESULT (*put_CommConnectState)(ICoreKernel* self, INT state);
  HRESULT (*CommBreak)(ICoreKernel* self, INT* result);
  HRESULT (*CommUnlockFlow)(ICoreKernel* self, INT* result);
  HRESULT (*CommSelectHost)(ICoreKernel* self, BSTR host, INT* result);
  HRESULT (*get_LastResult)(ICoreKernel* self, INT* result);
  HRESULT (*put_LastResult)(ICoreKernel* self, INT result);
  /* KbdText (0xe), KbdEmKey (0xf), KbdGetStates (0x10). */
  HRESULT (*KbdText)(ICoreKernel* self, BSTR data, INT* result);
  HRESULT (*KbdEmKey)(ICoreKernel* self, INT emKey, INT* result);
  HRESULT (*KbdGetStates)(ICoreKernel* self, INT* states, INT* result);
  /* ConfigNew (0x15) to DefaultConfigFile (0x1b). */
  HRESULT (*ConfigNew)(ICoreKernel* self, INT* result);
  HRESULT (*ConfigLoad)(ICoreKernel* self, BSTR fileName, INT* result);
  HRESULT (*ConfigSave)(ICoreKernel* self, INT* result);
  HRESULT (*ConfigSaveAs)(ICoreKernel* self, BSTR fileName, INT* result);
  HRESULT (*get_ConfigDir)(ICoreKernel* self, BSTR* value);
  HRESULT (*put_ConfigDir)(ICoreKernel* self, BSTR value);
  HRESULT (*get_ConfigFileName)(ICoreKernel* self, BSTR* value);
  HRESULT (*put_ConfigFileName)(ICoreKernel* self, BSTR value);
  HRESULT (*get_DefaultConfigFile)(ICoreKernel* self, BSTR* value);
  HRESULT (*put_DefaultConfigFile)(ICoreKernel* self, BSTR value);
  /* DispClear (0x28) to DispGetImageInfo (0x34). */
  HRESULT (*DispClear)(ICoreKernel* self, INT flags, INT* result);
  HRESULT (*DispSelect)(ICoreKernel* self, INT flags, INT* result);
  HRESULT (*DispGetSelect)(ICoreKernel* self, LONG* row1, INT* col1, LONG* row2, INT* col2, INT* mode, INT* result);
  HRESULT (*DispSelectRegion)(ICoreKernel* self, LONG row1, INT col1, LONG row2, INT col2, INT mode, INT* result);
  HRESULT (*DispReadText)(ICoreKernel* self, LONG row, INT col, BSTR* text, INT count, INT* result);
  HRESULT (*DispReadAttrs)(ICoreKernel* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*DispReadColours)(ICoreKernel* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*DispReadLineAttrs)(ICoreKernel* self, LONG row, INT col, VARIANT* lineAttrs, INT count, INT* result);
  HRESULT (*DispFind)(ICoreKernel* self, BSTR text, INT modes, LONG fromRow, INT fromCol, VARIANT_BOOL* found,
                      LONG* row1, INT* col1, LONG* row2, INT* col2, INT* result);
  HRESULT (*DispSetCursorStyle)(ICoreKernel* self, INT shape, INT style, INT* result);
  HRESULT (*DispGetCursorStyle)(ICoreKernel* self, INT* shape, INT* style, INT* result);
  HRESULT (*DispGetCursorPos)(ICoreKernel* self, INT* row, INT* col, INT* result);
  HRESULT (*DispGetImageInfo)(ICoreKernel* self, INT* rows, INT* cols, LONG* linesInHistory, INT* result);
  /* EmGetCursorPos (0x3c) to ConvEmToDisp (0x4f). */
  HRESULT (*EmGetCursorPos)(ICoreKernel* self, INT* row, INT* col, INT* result);
  HRESULT (*EmSetCursorPos)(ICoreKernel* self, INT row, INT col, INT* result);
  HRESULT (*EmReadText)(ICoreKernel* self, LONG row, INT col, BSTR* text, INT count, INT* result);
  HRESULT (*EmWriteText)(ICoreKernel* self, LONG row, INT col, BSTR* text, INT* result);
  HRESULT (*EmReadAttrs)(ICoreKernel* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmWriteAttrs)(ICoreKernel* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmReadColours)(ICoreKernel* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmWriteColours)(ICoreKernel* self, LONG row, INT col, VARIANT* attrs, INT count, INT* result);
  HRESULT (*EmGetField)(ICoreKernel* self, INT scanMode, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr,
                        INT* length, INT* result);
  HRESULT (*EmGetFieldAt)(ICoreKernel* self, INT* row, INT* col, LONG* fieldAttr, LONG* visualAttr, INT* length,
                          INT* result);
  HRESULT (*EmReadFieldText)(ICoreKernel* self, INT row, INT col, BSTR* text, INT count, INT* result);
  HRESULT (*EmWriteFieldText)(ICoreKernel* self, INT row, INT col, BSTR* text, INT* result);
  HRESULT (*EmSelectLightPenField)(ICoreKernel* self, INT row, INT col, INT* result);
  HRESULT (*EmGetKeyboardState)(ICoreKernel* self, INT* state, INT* result);
  HRESULT (*EmGetStatusMsgText)(ICoreKernel* self, INT regionId, BSTR* text, INT length, INT* result);
  HRESULT (*EmSetStatusMsgText)(ICoreKernel* self, INT regionId, BSTR* text, INT* result);
  HRESULT (*EmReset)(ICoreKernel* self, INT* result);
  HRESULT (*EmKeyList)(ICoreKernel* self, VARIANT* ids, VARIANT* names, INT* result);
  HRESULT (*ConvDispToEm)(ICoreKernel* self, INT dispRow, INT dispCol, INT* emRegion, INT* emRow, INT* emCol,
                          INT* result);
  HRESULT (*ConvEmToDisp)(ICoreKernel* self, INT emRegion, INT emRow, INT emCol, INT* dispRow, INT* dispCol,
                          INT* result);
  /* Paused (0x5a); InsertCommsInput (0x64) to InsertKeyPress (0x67). */
  HRESULT (*get_Paused)(ICoreKernel* self, INT* flags);
  HRESULT (*put_Paused)(ICoreKernel* self, INT flags);
  HRESULT (*InsertCommsInput)(ICoreKernel* self, VARIANT data, INT length, INT packetStatus, INT tag, INT* result);
  HRESULT (*InsertCommsOutput)(ICoreKernel* self, VARIANT data, INT length, INT tag, INT* result);
  HRESULT (*InsertKeyText)(ICoreKernel* self, BSTR data, INT tag, INT* result);
  HRESULT (*InsertKeyPress)(ICoreKernel* self, INT keyId, INT character, INT action, INT shiftStates, INT tag,
                            INT* result);
  /* FilterCommsInput (0x6e), FilterCommsOutput (0x6f), FilterKeyText (0x70),
   * FilterKeyPress (0x71); the event switches EnableOnCommConnect (0x82) to
   * EnableOnPaste (0xa0), as IQuillon4 numbers them. */
  QL_CORE_KERNEL_SWITCH(FilterCommsInput)
  QL_CORE_KERNEL_SWITCH(FilterCommsOutput)
  QL_CORE_KERNEL_SWITCH(FilterKeyText)
  QL_CORE_KERNEL_SWITCH(FilterKeyPress)
  QL_CORE_KERNEL_SWITCH(EnableOnCommConnect)
  QL_CORE_KERNEL_SWITCH(EnableOnCommsInputEmptied)
  QL_CORE_KERNEL_SWITCH(EnableOnCommsOutputEmptied)
  QL_CORE_KERNEL_SWITCH(EnableOnKeypressEmptied)
  QL_CORE_KERNEL_SWITCH(EnableOnFieldEnter)
  QL_CORE_KERNEL_SWITCH(EnableOnFieldExit)
  QL_CORE_KERNEL_SWITCH(EnableOnFieldModify)
  QL_CORE_KERNEL_SWITCH(EnableOnKbdStateChanged)
  QL_CORE_KERNEL_SWITCH(EnableOnPrintCtrl)
  QL_CORE_KERNEL_SWITCH(EnableOnPrintData)
  QL_CORE_KERNEL_SWITCH(EnableOnPause)
  QL_CORE_KERNEL_SWITCH(EnableOnCapture)
  QL_CORE_KERNEL_SWITCH(EnableOnEmChanged)
  QL_CORE_KERNEL_SWITCH(EnableOnCommChanged)
  QL_CORE_KERNEL_SWITCH(EnableOnFtChanged)
  QL_CORE_KERNEL_SWITCH(EnableOnImageChanged)
  QL_CORE_KERNEL_SWITCH(EnableOnImageSizeChanged)
  QL_CORE_KERNEL_SWITCH(EnableOnConfigFileOpened)
  QL_CORE_KERNEL_SWITCH(EnableOnConfigFileSaved)
  QL_CORE_KERNEL_SWITCH(EnableOnCommsInput)
  QL_CORE_KERNEL_SWITCH(EnableOnCommsOutput)
  QL_CORE_KERNEL_SWITCH(EnableOnKeyString)
  QL_CORE_KERNEL_SWITCH(EnableOnBkgndColour)
  QL_CORE_KERNEL_SWITCH(EnableOnMouseDown)
  QL_CORE_KERNEL_SWITCH(EnableOnMouseUp)
  QL_CORE_KERNEL_SWITCH(EnableOnMouseDblClk)
  QL_CORE_KERNEL_SWITCH(EnableOnMouseMove)
  QL_CORE_KERNEL_SWITCH(EnableOnTextSelect)
  QL_CORE_KERNEL_SWITCH(EnableOnViewHistory)
  QL_CORE_KERNEL_SWITCH(EnableOnPaste)
  /* FontName (0xa1) to SmoothScaling (0xaa): settings of the session. */
  HRESULT (*get_FontName)(ICoreKernel* self, BSTR* value);
  HRESULT (*put_FontName)(ICoreKernel* self, BSTR value);
  HRESULT (*get_FontStyles)(ICoreKernel* self, BSTR* value);
  HRESULT (*put_FontStyles)(ICoreKernel* self, BSTR value);
  HRESULT (*get_FontWeight)(ICoreKernel* self, INT* value);
  HRESULT (*put_FontWeight)(ICoreKernel* self, INT value);
  HRESULT (*get_AutoScale)(ICoreKernel* self, LONG* value);
  HRESULT (*put_AutoScale)(ICoreKernel* self, LONG value);
  HRESULT (*get_VisibleRows)(ICoreKernel* self, INT* value);
  HRESULT (*put_VisibleRows)(ICoreKernel* self, INT value);
  HRESULT (*get_VisibleCols)(ICoreKernel* self, INT* value);
  HRESULT (*put_VisibleCols)(ICoreKernel* self, INT value);
  HRESULT (*get_CharHeight)(ICoreKernel* self, INT* value);
  HRESULT (*put_CharHeight)(ICoreKernel* self, INT value);
  HRESULT (*get_CharWidth)(ICoreKernel* self, INT* value);
  HRESULT (*put_CharWidth)(ICoreKernel* self, INT value);
  HRESULT (*get_SmoothScaling)(ICoreKernel* self, LONG* value);
  HRESULT (*put_SmoothScaling)(ICoreKernel* self, LONG value);
  /* PropGetValue (0xab), PropSetValue (0xac), KbdMacro (0xad),
   * PropReadDirect (0xae), PropWriteDirect (0xaf). */
  HRESULT (*PropGetValue)(ICoreKernel* self, BSTR name, VARIANT* value, INT* result);
  HRESULT (*PropSetValue)(ICoreKernel* self, BSTR name, VARIANT* value, INT* result);
  HRESULT (*KbdMacro)(ICoreKernel* self, BSTR data, INT* result);
  HRESULT (*PropReadDirect)(ICoreKernel* self, BSTR fileName, BSTR section, BSTR paramName, BSTR* value,
                            BSTR defaultStr, INT* result);
  HRESULT (*PropWriteDirect)(ICoreKernel* self, BSTR fileName, BSTR section, BSTR paramName, BSTR value,
                             INT* result);
  /* EnableOnHostQuiet (0xb0), AddWatchString (0xb1) to EnableOnWatchString
   * (0xb4). */
  HRESULT (*get_EnableOnHostQuiet)(ICoreKernel* self, LONG* on);
  HRESULT (*put_EnableOnHostQuiet)(ICoreKernel* self, LONG on);
  HRESULT (*AddWatchString)(ICoreKernel* self, BSTR text, LONG timeout, LONG* handle, INT* result);
  HRESULT (*CancelWatchString)(ICoreKernel* self, LONG handle, INT* result);
  HRESULT (*ClearAllWatchStrings)(ICoreKernel* self, INT* result);
  QL_CORE_KERNEL_SWITCH(EnableOnWatchString)
  /* PropGetNames (0xb5) to ConfigSetXML (0xb9). */
  HRESULT (*PropGetNames)(ICoreKernel* self, INT module, BSTR* text, INT* result);
  HRESULT (*PropGetStrings)(ICoreKernel* self, INT module, BSTR* text, INT* result);
  HRESULT (*PropSetStrings)(ICoreKernel* self, INT module, BSTR* text, INT* result);
  HRESULT (*ConfigGetXML)(ICoreKernel* self, INT module, BSTR* text, INT* result);
  HRESULT (*ConfigSetXML)(ICoreKernel* self, INT module, BSTR* text, INT* result);
  /* EnableBeforeCommConnect (0xbf), CaptureStart (0xc0), CaptureStop
   * (0xc1), GetErrorString (0xc2), GetVersionString (0xc3). */
  QL_CORE_KERNEL_SWITCH(EnableBeforeCommConnect)
  HRESULT (*CaptureStart)(ICoreKernel* self, VARIANT_BOOL append, INT flags, INT captureTo, BSTR fileName,
                          INT* result);
  HRESULT (*CaptureStop)(ICoreKernel* self, INT* result);
  HRESULT (*GetErrorString)(ICoreKernel* self, INT errorNo, BSTR* text, INT* result);
  HRESULT (*GetVersionString)(ICoreKernel* self, INT flags, BSTR* text, INT* result);
  /* AddWatchScreenString (0xc4) to HostScreenUpdateDelay (0xca). */
  HRESULT (*AddWatchScreenString)(ICoreKernel* self, BSTR text, INT row, INT col, INT id, LONG* handle,
                                  INT* result);
  HRESULT (*CancelWatchScreenString)(ICoreKernel* self, LONG handle, INT* result);
  HRESULT (*ClearAllWatchScreenStrings)(ICoreKernel* self, INT* result);
  QL_CORE_KERNEL_SWITCH(EnableOnWatchScreenString)
  HRESULT (*get_WatchScreenStringEnabled)(ICoreKernel* self, VARIANT_BOOL* value);
  HRESULT (*put_WatchScreenStringEnabled)(ICoreKernel* self, VARIANT_BOOL value);
  QL_CORE_KERNEL_SWITCH(EnableOnHostScreenUpdate)
  HRESULT (*get_HostScreenUpdateDelay)(ICoreKernel* self, INT* value);
  HRESULT (*put_HostScreenUpdateDelay)(ICoreKernel* self, INT value);
} ICoreKernelVtbl;
#undef QL_CORE_KERNEL_SWITCH
struct ICoreKernel {
  const ICoreKernelVtbl* lpVtbl;
};

#ifdef __cplusplus
}
#endif
