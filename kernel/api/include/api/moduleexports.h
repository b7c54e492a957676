// The exports of the three kinds of plug-in module as the kernel binds them
// by name: comms (Cm*), emulation (Em*) and file transfer (Ft*). The first
// argument of every per-session export is the module handle that the
// module's open export stored; a module offers them as plain C functions
// with exactly these types.
#pragma once

#include <cstdint>

#include "platform/win32types.h"

// The interface versions the kernel asks for in the validation exports.
inline constexpr uint64_t kCommsInterfaceVersion = 40;
inline constexpr uint64_t kEmulationInterfaceVersion = 41;
inline constexpr uint64_t kFileTransferInterfaceVersion = 40;

// ---- comms ----------------------------------------------------------------
using CmInitialiseFn = int32_t (*)();
using CmFinaliseFn = int32_t (*)();
// Request 0 checks the interface version in `value`; request 1 stores the
// address of the module's short name where `value` points.
using CmValidateFn = int32_t (*)(void* reserved, int32_t request, uint64_t value);
using CmOpenFn = int32_t (*)(void* kernelSession, HMODULE kernel, void** handle);
using CmCloseFn = int32_t (*)(void* handle);
using CmConnectFn = int32_t (*)(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
using CmDisconnectFn = int32_t (*)(void* handle);
// The state: 1 connected, 2 in between, 0 otherwise.
using CmGetConnectStateFn = int32_t (*)(void* handle, int32_t* state);
using CmGetInfoFn = int32_t (*)(void* handle, void* info);
using CmSetInfoFn = CmGetInfoFn;
using CmWriteBlockFn = int32_t (*)(void* handle, const void* data, uint64_t length, uint64_t* written);
using CmReadBlockFn = int32_t (*)(void* handle, void* buffer, uint64_t size, uint64_t* count);
using CmSendBreakFn = int32_t (*)(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
using CmUnlockFlowFn = CmSendBreakFn;
using CmPacketCapableFn = int32_t (*)(void* handle, uint64_t mode, uint8_t* capable, uint64_t reserved);
using CmWritePacketFn = CmWriteBlockFn;
using CmReadPacketFn = int32_t (*)(void* handle, void* buffer, uint64_t size, uint32_t* status, uint64_t* count);
using CmSetDefaultsFn = CmSendBreakFn;
using CmLoadFn = int32_t (*)(void* handle, const char16_t* configFile, uint64_t reserved, uint64_t option);
using CmSaveFn = int32_t (*)(void* handle, const char16_t* configFile);
using CmChangedFn = int32_t (*)(void* handle, uint8_t* changed);
using CmSetTerminalTypeFn = int32_t (*)(void* handle, const char16_t* terminalType, uint64_t value1,
                                        uint64_t value2);
using CmPollFn = uint8_t (*)(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
using CmMessageFn = int32_t (*)(void* handle, uint32_t id, WPARAM argument, LPARAM record);

// ---- emulation --------------------------------------------------------------
using EmInitialiseFn = int32_t (*)();
using EmFinaliseFn = int32_t (*)();
using EmValidateFn = int32_t (*)(void* reserved, int32_t request, uint64_t value);
using EmOpenSessionFn = int32_t (*)(void* kernelSession, HMODULE kernel, void** handle);
using EmCloseSessionFn = int32_t (*)(void* handle);
using EmKeybStringFn = int32_t (*)(void* handle, const char16_t* characters, uint32_t count, uint32_t flags);
using EmVirtualKeyFn = int32_t (*)(void* handle, int32_t key, uint32_t flags, uint64_t reserved);
// The key press is a 14-byte record; the byte is left non-zero when the key
// was used.
using EmKeybPressFn = int32_t (*)(void* handle, const void* keyPress, uint32_t tag, uint8_t* used);
// Both answer the number of bytes taken.
using EmDisplayStrFn = int32_t (*)(void* handle, const uint8_t* data, uint32_t length, uint64_t tag);
using EmReceivePacketFn = int32_t (*)(void* handle, const uint8_t* data, uint32_t length, int32_t status);
// Request 1 stores the address of the module's key-name table in *result;
// request 2 the emulation key of the PC key code given as the argument (0
// when the key map has none).
inline constexpr int32_t kKeyMapRequestKeyNames = 1;
inline constexpr int32_t kKeyMapRequestEmulationKey = 2;
// Request 9 stores the address of the module's key map, EmKeyMapEntry
// pairs ended by the first whose PC key is 0; request 10 replaces the key
// map by the table `pointer` addresses, ended by {0, 0xFFFF}.
inline constexpr int32_t kKeyMapRequestKeyPairs = 9;
inline constexpr int32_t kKeyMapRequestInstallKeyPairs = 10;
using EmKeyMapMngrFn = int32_t (*)(void* handle, int32_t request, int64_t argument, void* pointer,
                                   uint64_t* result);
using EmulResetFn = int32_t (*)(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
using EmClearScreenFn = EmulResetFn;
// The second value is the address of the character-map file's path.
using EmLoadFn = int32_t (*)(void* handle, const char16_t* configFile, uint64_t value1, uint64_t value2);
using EmSaveFn = int32_t (*)(void* handle, const char16_t* configFile);
using EmSetDefaultsFn = EmulResetFn;
using EmHasChangedFn = int32_t (*)(void* handle, uint8_t* changed);
using EmNotifyFn = int32_t (*)(void* handle, int32_t kind, uint64_t value1, uint64_t value2);
// Kinds of EmNotify the kernel sends of itself: a block the module sent
// through ExpSendData and the kernel queued has gone to the host; the
// periodic notification of every poll (event flag 7).
inline constexpr int32_t kEmNotifyOutputSent = 3;
// Kinds a windowed session sends from its printer's poll: the print data
// queued so far has been printed; the print job has closed.
inline constexpr int32_t kEmNotifyPrintQueueEmpty = 1;
inline constexpr int32_t kEmNotifyPrintJobClosed = 2;
inline constexpr int32_t kEmNotifyPeriodic = 4;
// The session's printer job was taken from the module without a close of
// its own (a job the module held open is gone, as with
// kEmNotifyPrintJobClosed).
inline constexpr int32_t kEmNotifyPrinterReleased = 5;
using EmOkToConnectFn = int32_t (*)(void* handle, uint8_t* ok, uint64_t reserved1, uint64_t reserved2);
using EmMessageFn = int32_t (*)(void* handle, uint32_t id, WPARAM argument, LPARAM record);

// ---- file transfer ----------------------------------------------------------
using FtInitialiseFn = int32_t (*)();
using FtFinaliseFn = int32_t (*)();
using FtOpenFn = int32_t (*)(void* kernelSession, HMODULE kernel, void** handle);
using FtCloseFn = int32_t (*)(void* handle);
using FtStatusFn = int32_t (*)(void* handle, uint64_t value1, uint64_t value2, uint64_t value3);
using FtManualFn = FtStatusFn;
// Request 0 checks the interface version in `value`; request 1 stores the
// address of the protocol's name where `value` points.
using FtValidateFn = int32_t (*)(void* handle, int32_t request, uint64_t value);
using FtMessageFn = int32_t (*)(void* handle, uint32_t id, WPARAM argument, LPARAM record);
using FtCmdGetFn = int32_t (*)(void* handle, const char16_t* remoteFile, const char16_t* localFile);
using FtCmdSendFn = int32_t (*)(void* handle, const char16_t* localFile, const char16_t* remoteFile);
using FtCmdDirFn = FtStatusFn;
using FtCmdRemoteTermFn = FtStatusFn;
using FtCmdServerStartFn = FtStatusFn;
using FtCmdServerTermFn = FtStatusFn;
using FtCfgLoadFn = int32_t (*)(void* handle, const char16_t* configFile);
using FtCfgSaveFn = FtCfgLoadFn;
using FtEnableMsgBoxFn = int32_t (*)(void* handle, int32_t on);
