// The process-wide plug-ins the session manager binds by name: the script
// engines (se*), which compile and run the scripts of the sessions, and the
// device modules (Dev*), named in the [Device] section of the global INI
// file, which hear of the process's life and may take the terminal window's
// keys. Each offers plain C functions of exactly these types; the messages
// and records that cross into them are here too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32types.h"

// ---- script engines ---------------------------------------------------------
// A script handle is the engine's own pointer-sized value; null is none.
using seScriptEngineInitialiseFn = void* (*)(int32_t* record);
using seScriptEngineFinaliseFn = int32_t (*)();
// Compiles the text, or the file when the text is null or empty, and
// answers the script's handle whatever the compilation's outcome (its state
// tells); null when the engine cannot make one. The kernel handle is the
// library the engine binds the kernel's exports on; the window is 0 in the
// kernel without terminal window; the four texts are copied (null counts as
// empty).
using seOpenScriptFn = void* (*)(const char* text, HMODULE kernel, HWND window, uint64_t session,
                                 const char* origin, const char* file, const char* includePath,
                                 const char* arguments);
// One time slice: the script's state after it.
using seRunScriptFn = int32_t (*)(void* script);
using seCancelScriptFn = int32_t (*)(void* script);
using seRunIDEFn = void* (*)(void* value1, void* value2, void* value3, void* value4, void* value5, void* value6,
                             void* value7, void* value8, void* value9);
using seShowIDEWindowFn = int32_t (*)(void* script, int32_t show);
using seScriptSendMessageFn = int32_t (*)(void* script, uint32_t message, uint64_t integer, void* pointer);

// Script states, as seRunScript and message 2002 answer them; 4 is what the
// kernel assumes when an engine does not answer.
inline constexpr int32_t kScriptRunning = 2;
inline constexpr int32_t kScriptFinished = 3;
inline constexpr int32_t kScriptNoAnswer = 4;
inline constexpr int32_t kScriptCompileFailed = 5;

// Messages the kernel sends an engine with seScriptSendMessage: fill a
// ScriptInfoM, fill a ScriptInfoW, store the state in the int32_t pointed to.
inline constexpr uint32_t kScriptMsgInfoNarrow = 2000;
inline constexpr uint32_t kScriptMsgInfoWide = 2001;
inline constexpr uint32_t kScriptMsgState = 2002;
// Store 1 in the int32_t pointed to when the script's last slice ran to the
// end of its budget, so that it has more to run at once (not when it
// waits, sleeps or has ended); an engine that does not answer leaves it.
inline constexpr uint32_t kScriptMsgHasWork = 2003;
// The script was started by the host: it is to run under the rules of macro
// text from the host (no programs, no declared library calls, no DDE, files
// only in the user's documents folder, key macros under the host's rules),
// unless the user's own settings trust host scripts. An engine that takes
// it on stores 1 in the int32_t pointed to; the kernel runs no host script
// on an engine that leaves it.
inline constexpr uint32_t kScriptMsgHostRules = 2004;

// The caller zeroes a record and sets its size and handle; the engine fills
// the state and the name (NUL-terminated) and leaves a record of another
// size untouched.
#pragma pack(push, 1)
struct ScriptInfoM {
  int32_t Size;  // 76
  int32_t state;
  uint64_t handle;
  char name[60];
};
struct ScriptInfoW {
  int32_t Size;  // 136
  int32_t state;
  uint64_t handle;
  char16_t name[60];
};
#pragma pack(pop)
static_assert(sizeof(ScriptInfoM) == 76);
static_assert(offsetof(ScriptInfoM, name) == 16);
static_assert(sizeof(ScriptInfoW) == 136);
static_assert(offsetof(ScriptInfoW, name) == 16);
// The records of GetActiveScriptsM and GetActiveScriptsW.
using ActiveScriptRecordM = ScriptInfoM;
using ActiveScriptRecordW = ScriptInfoW;

// ---- device modules -----------------------------------------------------------
// 0 keeps the device; any other answer drops it.
using DevInitFn = int32_t (*)(HMODULE kernel);
using DevReleaseFn = int32_t (*)();
using DevMessageFn = int32_t (*)(uint32_t message, uint64_t integer, void* pointer);

// Messages the kernel sends every device: a session's terminal window got
// the focus (the pointer is the session handle); the global INI file's path
// (wide) once all are loaded, then 3; 4 before the device is released; 5 a
// key of a terminal window (DeviceKeyMessage), which the device takes by
// answering 1.
inline constexpr uint32_t kDeviceMsgFocus = 1;
inline constexpr uint32_t kDeviceMsgIniFile = 2;
inline constexpr uint32_t kDeviceMsgLoaded = 3;
inline constexpr uint32_t kDeviceMsgRelease = 4;
inline constexpr uint32_t kDeviceMsgKey = 5;
inline constexpr int32_t kDeviceKeyTaken = 1;

#pragma pack(push, 1)
struct DeviceKeyMessage {
  uint32_t message;  // 0x100 a key going down, 0x101 going up
  uint32_t reserved;
  uint64_t wParam;
  uint64_t lParam;
};
#pragma pack(pop)
static_assert(sizeof(DeviceKeyMessage) == 24);
static_assert(offsetof(DeviceKeyMessage, wParam) == 8);
