// The file-transfer module messages: the ids from 0x3000 up that reach a
// file-transfer module's FtMessage, and the records they carry by address
// in lParam: packed, little-endian, each checked here against its size.
#pragma once

#include <cstdint>

// A block of the 3270 module's outbound data stream that belongs to the
// transfer: wParam 16-bit units at lParam.
inline constexpr uint32_t kFtMsgHostBlock = 12289;
// The module's version text into the wide buffer at lParam of wParam
// characters.
inline constexpr uint32_t kFtMsgVersion = 12290;
// Cancels the running transfer; no record.
inline constexpr uint32_t kFtMsgCancel = 12298;
// Starts a transfer as the key macro's FileTransfer function asks
// (FileTransferRequestRecord).
inline constexpr uint32_t kFtMsgFileTransfer = 14337;

#pragma pack(push, 1)

// 14337: the size word and nothing else filled.
struct FileTransferRequestRecord {
  int32_t size = sizeof(FileTransferRequestRecord);
  uint8_t reserved[28] = {};
};
static_assert(sizeof(FileTransferRequestRecord) == 32);

#pragma pack(pop)
