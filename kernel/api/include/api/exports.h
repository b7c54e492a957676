// The kernel's exported functions as a host program binds them by name:
// `reinterpret_cast<decltype(&SessionCreate)>(dlsym(kernel, "SessionCreate"))`.
// Each returns a kernel error code (framework/kernelerrors.h), 0 for success,
// except CustomMessage, whose result is 64 bits wide.
//
// The kernel runs on the thread that calls QuillonInitialiseW: that thread
// must pump its messages (ql::PumpMessages, or a toolkit watching
// ql::MessageQueueFd) for sessions to be polled and queued events delivered.
// QuillonFinalise called there (not from inside a kernel event), once every
// session has been destroyed, returns the library to its freshly loaded
// state, ready to be unloaded; no other thread may call into the kernel
// while it runs.
#pragma once

#include <cstdint>

#include "api/events.h"
#include "api/pluginexports.h"
#include "api/records.h"
#include "platform/win32types.h"

// The 6-byte attribute of a display cell (api/cellattr.h).
struct CellAttr;

// Kernel as a whole.
QL_EXPORT int32_t QuillonPreInitialise(const PreInitialiseRecord* record);
QL_EXPORT int32_t QuillonInitialiseW(const char16_t* iniFile, HINSTANCE instance);
QL_EXPORT int32_t QuillonInitialiseM(const char* iniFile, HINSTANCE instance);
QL_EXPORT int32_t QuillonFinalise();
QL_EXPORT int64_t CustomMessage(uint64_t session, uint32_t message, uint64_t wParam, uint64_t lParam);
QL_EXPORT int32_t GetSysDirW(uint32_t index, char16_t* buffer, uint32_t size);
QL_EXPORT int32_t GetSysDirM(uint32_t index, char* buffer, uint32_t size);
QL_EXPORT int32_t GetErrorStringW(int32_t code, char16_t* buffer, uint64_t size, uint64_t* needed);
QL_EXPORT int32_t GetErrorStringM(int32_t code, char* buffer, uint64_t size, uint64_t* needed);
QL_EXPORT int32_t GetLastErrorInfoW(uint64_t session, int32_t* code, char16_t* buffer, uint64_t size);
QL_EXPORT int32_t GetLastErrorInfoM(uint64_t session, int32_t* code, char* buffer, uint32_t size);
QL_EXPORT int32_t PropReadDirectW(const char16_t* iniFile, const char16_t* section, const char16_t* key,
                                  char16_t* buffer, uint64_t size, const char16_t* defaultValue);
QL_EXPORT int32_t PropReadDirectM(const char* iniFile, const char* section, const char* key, char* buffer,
                                  uint64_t size, const char* defaultValue);
QL_EXPORT int32_t PropWriteDirectW(const char16_t* iniFile, const char16_t* section, const char16_t* key,
                                   const char16_t* value);
QL_EXPORT int32_t PropWriteDirectM(const char* iniFile, const char* section, const char* key, const char* value);

// Sessions.
QL_EXPORT int32_t SessionCreate(uint64_t* session);
QL_EXPORT int32_t SessionDestroy(uint64_t session);
QL_EXPORT int32_t SessionLocateW(const char16_t* label, uint64_t* session);
QL_EXPORT int32_t SessionLocateM(const char* label, uint64_t* session);
QL_EXPORT int32_t SessionStartW(uint64_t session, const char16_t* configFile);
QL_EXPORT int32_t SessionStartM(uint64_t session, const char* configFile);
QL_EXPORT int32_t SessionShutdown(uint64_t session);
QL_EXPORT int32_t SessionGetState(uint64_t session, int32_t* state);
QL_EXPORT int32_t SessionGetCount(uint64_t* count);
// Replace the session's emulation or comms module by the one named, a bare
// file name in the kernel's directory (empty: none); naming the bound module
// changes nothing. The newest error the change recorded, 0 when none.
QL_EXPORT int32_t LoadEmModuleW(uint64_t session, const char16_t* module);
QL_EXPORT int32_t LoadEmModuleM(uint64_t session, const char* module);
QL_EXPORT int32_t LoadCommsModuleW(uint64_t session, const char16_t* module);
QL_EXPORT int32_t LoadCommsModuleM(uint64_t session, const char* module);

// Configuration files. A relative file name is taken in the user
// configuration directory. ConfigGetXML* hands out one part of the
// configuration as a document (kind 0 the kernel, 1 to 3 the modules),
// ConfigSetXML* applies a client's edited document (TE_FAIL for text that is
// not XML; TE_INVALID_PARAM for none).
QL_EXPORT int32_t ConfigNew(uint64_t session);
QL_EXPORT int32_t ConfigLoadW(uint64_t session, const char16_t* file);
QL_EXPORT int32_t ConfigLoadM(uint64_t session, const char* file);
QL_EXPORT int32_t ConfigSave(uint64_t session);
QL_EXPORT int32_t ConfigSaveAsW(uint64_t session, const char16_t* file);
QL_EXPORT int32_t ConfigSaveAsM(uint64_t session, const char* file);
QL_EXPORT int32_t ConfigGetXMLW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size,
                                uint64_t* required);
QL_EXPORT int32_t ConfigGetXMLM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size, uint64_t* required);
QL_EXPORT int32_t ConfigSetXMLW(uint64_t session, int32_t moduleKind, const char16_t* xml);
QL_EXPORT int32_t ConfigSetXMLM(uint64_t session, int32_t moduleKind, const char* xml);

// Properties by name: "kernel.", "comms.", "emulation." or "filetransfer."
// in front of a name (any case) asks only that owner. Module kinds of the
// lists: 0 the kernel, 1 comms, 2 emulation, 3 file transfer. Text values
// are sized in bytes, lists in characters.
QL_EXPORT int64_t PropGetValueW(uint64_t session, const char16_t* name, int32_t type, void* buffer, uint64_t* size);
QL_EXPORT int64_t PropGetValueM(uint64_t session, const char* name, int32_t type, void* buffer, uint64_t* size);
QL_EXPORT int64_t PropSetValueW(uint64_t session, const char16_t* name, int32_t type, const void* value);
QL_EXPORT int64_t PropSetValueM(uint64_t session, const char* name, int32_t type, const void* value);
QL_EXPORT int64_t PropGetInfoW(uint64_t session, const char16_t* name, PropertyInfoRecord* info);
QL_EXPORT int64_t PropGetInfoM(uint64_t session, const char* name, PropertyInfoRecord* info);
QL_EXPORT int32_t PropGetNamesW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size,
                                uint64_t* required);
QL_EXPORT int32_t PropGetNamesM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size, uint64_t* required);
QL_EXPORT int32_t PropGetStringsW(uint64_t session, int32_t moduleKind, char16_t* buffer, uint64_t size,
                                  uint64_t* required);
QL_EXPORT int32_t PropGetStringsM(uint64_t session, int32_t moduleKind, char* buffer, uint64_t size,
                                  uint64_t* required);
QL_EXPORT int32_t PropSetStringsW(uint64_t session, int32_t moduleKind, const char16_t* list, uint64_t length);
QL_EXPORT int32_t PropSetStringsM(uint64_t session, int32_t moduleKind, const char* list, uint64_t length);
// Not supported: TE_FAIL once the session is found.
QL_EXPORT int32_t PropXMLGetInfoW(uint64_t session, const char16_t* text, char16_t* buffer, uint32_t size);
QL_EXPORT int32_t PropXMLGetInfoM(uint64_t session, const char* text, char* buffer, uint32_t size);
QL_EXPORT int32_t PropXMLGetValuesW(uint64_t session, const char16_t* text, char16_t* buffer, uint32_t size);
QL_EXPORT int32_t PropXMLGetValuesM(uint64_t session, const char* text, char* buffer, uint32_t size);
QL_EXPORT int32_t PropXMLSetValuesW(uint64_t session, const char16_t* text, char16_t* buffer, uint32_t size);
QL_EXPORT int32_t PropXMLSetValuesM(uint64_t session, const char* text, char* buffer, uint32_t size);

// Kernel events.
QL_EXPORT int32_t RegisterEvent(uint64_t session, int32_t eventId, uint64_t userData, EventHandlerProc procedure,
                                uint32_t* registration);
QL_EXPORT int32_t RegisterEvent2(uint64_t session, int32_t eventId, uint64_t userData, HWND window,
                                 uint32_t message, int32_t* registration);
QL_EXPORT int32_t UnregisterEvent(uint64_t session, int32_t eventId, int32_t registration);

// Comms and data for the host. Data goes through the session's host-output
// filters into a queue of at most four blocks that the comms module is written
// from; TE_OK when all was written at once, TE_QUEUED while some waits. The
// queue takes blocks while it holds less than kHostOutputQueueBytes, so it
// never holds more than that and one block: a block that comes while it
// holds them is refused with TE_BUFFERFULL before the filters see it, and
// the caller offers it again once the host has taken what waits
// (NEV_COMMSOUTPUTEMPTIED).
inline constexpr uint32_t kHostOutputQueueBytes = 64 * 1024;
QL_EXPORT int32_t CommConnect(uint64_t session);
QL_EXPORT int32_t CommDisconnect(uint64_t session);
QL_EXPORT int32_t CommGetConnectState(uint64_t session, int32_t* state);
QL_EXPORT int32_t CommBreak(uint64_t session);
QL_EXPORT int32_t CommUnlockFlow(uint64_t session);
// Not supported: 10.
QL_EXPORT int32_t CommSelectHostM(uint64_t session, const char* host);
QL_EXPORT int32_t CommSelectHostW(uint64_t session, const char16_t* host);
QL_EXPORT int32_t CommSendData(uint64_t session, const uint8_t* data, int32_t length);
QL_EXPORT int32_t InsertCommsOutput(uint64_t session, const uint8_t* data, uint32_t length, int32_t tag);
// Data the emulation is to receive as if the host had sent it, before the
// next data from the comms module.
QL_EXPORT int32_t InsertCommsInput(uint64_t session, const uint8_t* data, int32_t length, int32_t status,
                                   int32_t tag);

// Typing: text character for character (KbdText*, InsertKeyText), key
// macros (KbdMacro*), key presses (a number of 14-byte records), emulation
// keys, and the emulation's list of keys. Lengths count characters; the M
// twins convert the given number of bytes. Text waits in the session's
// key-macro runner until the emulation has typed it, at most
// kKeyTextQueueUnits characters of it: a text that would take the runner
// past them is refused whole with TE_BUFFERFULL, and the caller offers it
// again (in pieces, when it is longer) once the runner has typed what waits.
inline constexpr uint32_t kKeyTextQueueUnits = 64 * 1024;
QL_EXPORT int32_t KbdTextW(uint64_t session, const char16_t* text, uint64_t length);
QL_EXPORT int32_t KbdTextM(uint64_t session, const char* text, uint64_t length);
QL_EXPORT int32_t KbdMacroW(uint64_t session, const char16_t* text, uint64_t length);
QL_EXPORT int32_t KbdMacroM(uint64_t session, const char* text, uint64_t length);
QL_EXPORT int32_t InsertKeyText(uint64_t session, const char16_t* text, uint32_t length, int32_t tag);
QL_EXPORT int32_t KbdKeyPress(uint64_t session, const KeyPressRecord* keys, uint32_t count);
QL_EXPORT int32_t InsertKeyPress(uint64_t session, const KeyPressRecord* keys, uint32_t count, int32_t tag);
QL_EXPORT int32_t KbdEmKey(uint64_t session, uint32_t key);
// The list belongs to the emulation module.
QL_EXPORT int32_t EmGetKeyList(uint64_t session, const EmKeyListEntry** list, int32_t* count);

// Filters on the four data streams of a session.
inline constexpr int32_t kStreamHostInput = 1;
inline constexpr int32_t kStreamHostOutput = 2;
inline constexpr int32_t kStreamKeyPressInput = 3;
inline constexpr int32_t kStreamKeyTextInput = 4;

// A filter sees each block of its stream through the addresses of the
// block's data pointer, its length (bytes, key-press records or wide
// characters) and its tag, and may pass it on as it is, shorten it in place,
// change its tag, hand back a buffer of its own (copied at once; the filter
// keeps it) or drop it with a null data pointer. The result is not read.
typedef int32_t (*FilterProc)(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                              int32_t* tag);
// Filters of the host-input stream (1) are called with the block's status
// too, before its tag, as this type says.
typedef int32_t (*HostInputFilterProc)(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                       int32_t* status, int32_t* tag);

// A null procedure registers nothing and stores id 0.
QL_EXPORT int32_t RegisterFilter(uint64_t session, int32_t stream, uint64_t userData, FilterProc procedure,
                                 const char16_t* description, int32_t* id);
QL_EXPORT int32_t UnregisterFilter(uint64_t session, int32_t stream, int32_t id);
// Without records only the number of filters is stored.
QL_EXPORT int32_t GetFilterChain(uint64_t session, int32_t stream, FilterInfoRecord* records, uint32_t count,
                                 uint64_t* written);
// Moves the filter in front of another (0: to the end of the chain).
QL_EXPORT int32_t MoveFilter(uint64_t session, int32_t stream, int32_t id, int32_t before);

// The pause word: while any bit is set the session passes no host data to
// the emulation. Setting a new word raises NEV_PAUSE.
QL_EXPORT int32_t SetPause(uint64_t session, int32_t flags);
QL_EXPORT int32_t GetPause(uint64_t session, int32_t* flags);

// The session's named variables (SessionVarRecord): types 1 byte string,
// 2 integer, 3 wide string. TE_INVALID_PARAM for a missing record, one of
// another size or without a name, and for a set of a positive length
// without a buffer; TE_VAREXISTS, TE_INVALIDTYPE (the variable is still
// made), TE_VARNOTFOUND, TE_VARWRONGTYPE, TE_BUFFTOOSMALL.
QL_EXPORT int32_t CreateVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t DestroyVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t QueryVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t GetIntVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t SetIntVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t GetStringVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t SetStringVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t GetWStringVar(uint64_t session, SessionVarRecord* record);
QL_EXPORT int32_t SetWStringVar(uint64_t session, SessionVarRecord* record);

// Watch strings. A text looked for in the host data (it may span blocks)
// ends in NEV_WATCHSTRING, found, or timed out once its time-out (ms; 0:
// none) passes first. A text looked for on the screen raises
// NEV_WATCHSCREENSTRING at every check that finds it inside its area:
// flags bits 0-3 the area mode (0 the position, 1 the rest of its row, 2 to
// the end of the screen, 4 the whole screen, others the rectangle as given),
// 0x10 letter case matters; AddWatchScreenString watches the whole screen
// for row -1, else the position. The handle goes to `handle` when given.
// TE_INVALID_PARAM for a null or empty text (a wide text for the host data
// that has a character above 255 counts as empty); TE_INVALID_HANDLE when
// no handle is free or none has the handle.
QL_EXPORT int32_t AddWatchString(uint64_t session, const char* text, int32_t timeout, int32_t* handle);
QL_EXPORT int32_t AddWatchStringW(uint64_t session, const char16_t* text, uint32_t timeout, int32_t* handle);
QL_EXPORT int32_t CancelWatchString(uint64_t session, int32_t handle);
QL_EXPORT int32_t ClearAllWatchStrings(uint64_t session);
QL_EXPORT int32_t AddWatchScreenString(uint64_t session, const char16_t* text, int32_t row, int32_t col, int32_t id,
                                       int32_t* handle);
QL_EXPORT int32_t AddWatchScreenStringEx(uint64_t session, const char16_t* text, int32_t row, int32_t col,
                                         int32_t row2, int32_t col2, int32_t flags, int32_t id, int32_t* handle);
QL_EXPORT int32_t CancelWatchScreenString(uint64_t session, int32_t handle);
QL_EXPORT int32_t ClearAllWatchScreenStrings(uint64_t session);

// Prints the screen (0; without the emulation's status rows) or the
// selection (1), each row without its trailing blanks, on the session's
// printer: TE_INVALID_PARAM for another value, TE_NOSELECTION without a
// selection, the printer's refusal (TE_FAIL: a session without a window has
// no printer).
QL_EXPORT int32_t PrintScreen(uint64_t session, int32_t what);

// File transfers through the file-transfer module (TE_NOMODULE without one). A
// receive gives the module the second name first.
QL_EXPORT int32_t FtSendW(uint64_t session, const char16_t* first, const char16_t* second);
QL_EXPORT int32_t FtSendM(uint64_t session, const char* first, const char* second);
QL_EXPORT int32_t FtReceiveW(uint64_t session, const char16_t* first, const char16_t* second);
QL_EXPORT int32_t FtReceiveM(uint64_t session, const char* first, const char* second);
QL_EXPORT int32_t FtCancel(uint64_t session);

// Scripts, run by the script engine their file name chooses (".bas": the
// second engine). The text is run when it is not empty, else the file (a
// relative name from the scripts directories, ".cvl" added when it has
// none); the origin describes where the script comes from. TE_OK with the
// script's handle stored (0 when a NEV_SCRIPTRUN handler took the script
// over), TE_FAIL when it could not be started. VerifyScript* compiles
// without running: TE_FAIL when it cannot be opened or does not compile.
QL_EXPORT int32_t RunScriptM(uint64_t session, const char* text, const char* origin, const char* file,
                             uint64_t* script);
QL_EXPORT int32_t RunScriptW(uint64_t session, const char16_t* text, const char16_t* origin, const char16_t* file,
                             uint64_t* script);
QL_EXPORT int32_t VerifyScriptM(uint64_t session, const char* text, const char* origin, const char* file);
QL_EXPORT int32_t VerifyScriptW(uint64_t session, const char16_t* text, const char16_t* origin,
                                const char16_t* file);
// One running script, or every one for 0 (TE_INVALID_HANDLE for a handle no
// running script has); they leave the list at the next poll.
QL_EXPORT int32_t CancelScript(uint64_t session, uint64_t script);
QL_EXPORT int32_t GetActiveScriptCount(uint64_t session, uint64_t* count);
// The number of running scripts goes to *total; a record is filled for each
// of the first `count`: TE_BUFFTOOSMALL when there are more.
QL_EXPORT int32_t GetActiveScriptsW(uint64_t session, ActiveScriptRecordW* records, uint64_t count,
                                    uint64_t* total);
QL_EXPORT int32_t GetActiveScriptsM(uint64_t session, ActiveScriptRecordM* records, uint64_t count,
                                    uint64_t* total);

// The macro recorder: what the session does while it records is saved as a
// script, as calls on the automation object for a ".bas" file, else in the
// script engine's own commands. The recorder's codes.
QL_EXPORT int32_t StartMacroRecording(uint64_t session);
QL_EXPORT int32_t StopMacroRecording(uint64_t session);
QL_EXPORT int32_t SaveMacroRecordingM(uint64_t session, const char* file);
QL_EXPORT int32_t SaveMacroRecordingW(uint64_t session, const char16_t* file);

// The display: cells, line attributes, search, selection, cursor and fields, in
// display coordinates (row 0 the top screen row, rows -1 down to minus the
// history lines the scroll-back history, column 0 the first). Text and
// attribute buffers may be null; lengths count cells. Positions outside the
// screen and history answer TE_COORD_OUT_OF_RANGE, null records
// TE_NULLPOINTERACCESS, records of another size TE_PARAM_SIZE_ERROR (DispFind:
// TE_WRONGSIZE).
QL_EXPORT int32_t DispReadDataW(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs,
                                uint64_t length, uint64_t* count);
QL_EXPORT int32_t DispReadDataM(uint64_t session, int32_t row, int32_t col, char* text, CellAttr* attrs,
                                uint64_t length, uint64_t* required);
QL_EXPORT int32_t DispReadLineAttrs(uint64_t session, int32_t row, uint8_t* buffer, uint64_t size, uint64_t* count);
QL_EXPORT int32_t DispFind(uint64_t session, DispFindRecord* record);
QL_EXPORT int32_t DispClear(uint64_t session, uint32_t flags);
QL_EXPORT int32_t DispSelect(uint64_t session, int32_t flags);
QL_EXPORT int32_t DispSelectRegion(uint64_t session, const DispSelectionRecord* record);
QL_EXPORT int32_t DispGetSelect(uint64_t session, DispSelectionRecord* record);
QL_EXPORT int32_t DispSetCursorStyle(uint64_t session, uint32_t shape, uint32_t flags);
QL_EXPORT int32_t DispGetCursorStyle(uint64_t session, int32_t* shape, int32_t* flags);
QL_EXPORT int32_t DispGetCursorPos(uint64_t session, uint32_t* row, uint32_t* col);
QL_EXPORT int32_t DispSetCursorPos(uint64_t session, int32_t row, int32_t col);
QL_EXPORT int32_t DispGetImageInfo(uint64_t session, DispImageInfoRecord* record);
// TE_BUFFTOOSMALL when there are more fields than `count` (the total is
// stored).
QL_EXPORT int32_t DispGetFieldList(uint64_t session, int32_t flags, FieldRecord* fields, uint64_t count,
                                   uint64_t* total);
// Mode 0 first, 1 last, 2 next, 3 previous; TE_NO_FIELD when there is none.
QL_EXPORT int32_t DispGetField(uint64_t session, int32_t mode, uint32_t flags, FieldRecord* field, uint64_t reserved);
QL_EXPORT int32_t DispGetFieldAt(uint64_t session, int32_t row, int32_t col, int32_t flags, FieldRecord* field);
QL_EXPORT int32_t DispReadFieldDataW(uint64_t session, int32_t row, int32_t col, int32_t flags, char16_t* text,
                                     CellAttr* attrs, uint64_t length, uint64_t* count);
QL_EXPORT int32_t DispReadFieldDataM(uint64_t session, int32_t row, int32_t col, int32_t flags, char* text,
                                     CellAttr* attrs, uint64_t length, uint64_t* required);
QL_EXPORT int32_t DispWriteFieldDataW(uint64_t session, int32_t row, int32_t col, uint32_t flags, const char16_t* text,
                                      uint64_t length, uint64_t value);
QL_EXPORT int32_t DispWriteFieldDataM(uint64_t session, int32_t row, int32_t col, uint32_t flags, const char* text,
                                      uint64_t length, uint64_t value);

// The emulation: asked first, the display standing in where it does not
// answer. Cursor positions count from 1.
QL_EXPORT int32_t EmReset(uint64_t session);
QL_EXPORT int32_t EmGetCursorPos(uint64_t session, int32_t* row, int32_t* col);
QL_EXPORT int32_t EmSetCursorPos(uint64_t session, int32_t row, int32_t col);
QL_EXPORT int32_t EmPasteUndo(uint64_t session);
QL_EXPORT int32_t EmGetFieldList(uint64_t session, FieldRecord* fields, uint64_t count, uint64_t* total);
QL_EXPORT int32_t EmGetField(uint64_t session, FieldRecord* field, int32_t mode);
QL_EXPORT int32_t EmGetFieldAt(uint64_t session, int32_t row, int32_t col, FieldRecord* field);
QL_EXPORT int32_t EmReadFieldData(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs,
                                  uint64_t length, uint64_t* count);
QL_EXPORT int32_t EmWriteFieldData(uint64_t session, int32_t row, int32_t col, const char16_t* text, uint64_t length,
                                   uint64_t value);
// Not supported: 490.
QL_EXPORT int32_t EmSelectLightPenField(uint64_t session, uint32_t row, uint32_t col);
QL_EXPORT int32_t EmReadData(uint64_t session, int32_t row, int32_t col, char16_t* text, CellAttr* attrs,
                             uint64_t count, uint64_t* read);
QL_EXPORT int32_t EmWriteData(uint64_t session, int32_t row, int32_t col, const char16_t* text, uint64_t length,
                              uint64_t value, uint64_t* written);
QL_EXPORT int32_t EmGetKeyboardState(uint64_t session, char16_t* buffer);
QL_EXPORT int32_t EmGetStatusMsg(uint64_t session, int32_t id, void* buffer, uint64_t size, uint32_t flags,
                                 uint64_t* value);
QL_EXPORT int32_t EmSetStatusMsg(uint64_t session, int32_t id, uint64_t value1, uint64_t value2, uint64_t value3);

// Window hosting and clipboard: only the kernel with terminal window
// (qln4gui.so) exports these. The window is one the host lends the
// session's terminal window; the host forwards its messages.
QL_EXPORT int32_t SetRemoteWindow(uint64_t session, HWND window);
// The terminal window's answer; DefWindowProcW's for an unknown session or
// one without a window. Never 5 or 40.
QL_EXPORT LRESULT ProcessWindowsMessage(uint64_t session, HWND window, uint32_t message, uint64_t wParam,
                                        uint64_t lParam);
QL_EXPORT int32_t ClipboardCopy(uint64_t session);
QL_EXPORT int32_t ClipboardCut(uint64_t session);
QL_EXPORT int32_t ClipboardPaste(uint64_t session);
// 10 when no paste is in progress.
QL_EXPORT int32_t CancelClipboardPaste(uint64_t session);
// 190 for a null record, 410 when its size is not 32.
QL_EXPORT int32_t DispGetDisplayInfo(uint64_t session, DispDisplayInfoRecord* record);
// Moves the view: 0 to the row and column given, 1 the left edge and the
// first row, 2 the right edge and the first row, 3 the left edge and the
// bottom, 4 the right edge and the bottom, 5 the centre; 20 for another
// position.
QL_EXPORT int32_t SetWindowOffset(uint64_t session, uint32_t position, int32_t row, int32_t col);

namespace ql {

// Session states as SessionGetState reports them.
inline constexpr int32_t kSessionFailed = -1;
inline constexpr int32_t kSessionNew = 0;
inline constexpr int32_t kSessionStarting = 1;
inline constexpr int32_t kSessionRunning = 2;
inline constexpr int32_t kSessionClosing = 3;
inline constexpr int32_t kSessionClosed = 4;
inline constexpr int32_t kSessionAwaitingDisconnect = 8;
inline constexpr int32_t kSessionShutdownMacro = 9;
inline constexpr int32_t kSessionAwaitingScripts = 10;

}  // namespace ql
