// The file-transfer module messages: the ids from 0x3000 up that reach a
// file-transfer module's FtMessage, and the records they carry by address
// in lParam: packed, little-endian, each checked here against its size.
#pragma once

#include <cstddef>
#include <cstdint>

// A block of the 3270 module's outbound data stream that belongs to the
// transfer: wParam 16-bit units at lParam.
inline constexpr uint32_t kFtMsgHostBlock = 12289;
// The module's version text into the wide buffer at lParam of wParam
// characters.
inline constexpr uint32_t kFtMsgVersion = 12290;
// Cancels the running transfer; no record.
inline constexpr uint32_t kFtMsgCancel = 12298;
// The module's number: 32-bit word at lParam.
inline constexpr uint32_t kFtMsgModuleNumber = 12291;
// The transfer commands, each with an FtCommandRecord at lParam: the
// interactive transfer (also what the key macro's FileTransfer function
// asks), a receive (local file first, remote file second), a send, a
// directory, the remote end, the start and end of a server.
inline constexpr uint32_t kFtMsgFileTransfer = 14337;
inline constexpr uint32_t kFtMsgCmdGet = 14339;
inline constexpr uint32_t kFtMsgCmdSend = 14341;
// Answered 860 whatever lParam holds.
inline constexpr uint32_t kFtMsgCmdNotImplemented = 14343;
inline constexpr uint32_t kFtMsgCmdDir = 14344;
inline constexpr uint32_t kFtMsgCmdRemoteTerm = 14345;
inline constexpr uint32_t kFtMsgCmdServerStart = 14346;
inline constexpr uint32_t kFtMsgCmdServerTerm = 14347;
// Commands whose record the module's protocol defines.
inline constexpr uint32_t kFtMsgProtocolCommand1 = 14348;
inline constexpr uint32_t kFtMsgProtocolCommand2 = 14349;
inline constexpr uint32_t kFtMsgProtocolCommand3 = 14350;
// 0 when the protocol has no connection to manage, else 2; no record.
inline constexpr uint32_t kFtMsgNoConnectButton = 14351;

#pragma pack(push, 1)

// The argument block of the transfer commands 14337 to 14347. The module
// refuses any size but 32 and writes the command's code to `result`.
struct FtCommandRecord {
  uint64_t size = sizeof(FtCommandRecord);
  const char16_t* localFile = nullptr;
  const char16_t* remoteFile = nullptr;
  int32_t result = 0;
  uint8_t unused[4] = {};
};
static_assert(sizeof(FtCommandRecord) == 32);
static_assert(offsetof(FtCommandRecord, localFile) == 8);
static_assert(offsetof(FtCommandRecord, remoteFile) == 16);
static_assert(offsetof(FtCommandRecord, result) == 24);

#pragma pack(pop)
