// Records the ssh module exchanges with the kernel and the emulation: the
// connect prompt (kernel message 105), by which the host program asks the
// user for connection details or answers a question in up to three wide
// text buffers it fills in place, setting the answered field to 0 to
// confirm; the hosts-table lookup (kernel message 124); and the emulation's
// terminal type and screen size (emulation messages 8202 and 40).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kKernelMsgConnectPrompt = 105;
inline constexpr uint32_t kKernelMsgDataArrived = 106;
inline constexpr uint32_t kKernelMsgConfigChanged = 121;
inline constexpr uint32_t kKernelMsgSshKeysDir = 123;
inline constexpr uint32_t kKernelMsgHostLookup = 124;
inline constexpr uint32_t kEmulMsgTerminalType = 8202;
inline constexpr uint32_t kEmulMsgScreenSize = 40;

// What a connect prompt asks: the host, the user name and the password; or
// a question whose answer may be shown, or must be hidden, as it is typed.
inline constexpr uint32_t kPromptSshLogon = 4;
inline constexpr uint32_t kPromptVisibleAnswer = 10;
inline constexpr uint32_t kPromptHiddenAnswer = 11;

#pragma pack(push, 1)
struct ConnectPromptRequest {
  uint32_t size = sizeof(ConnectPromptRequest);
  char16_t* text1 = nullptr;
  uint32_t capacity1 = 0;
  char16_t* text2 = nullptr;
  uint32_t capacity2 = 0;
  char16_t* text3 = nullptr;
  uint32_t capacity3 = 0;
  uint8_t reserved[24] = {};
  uint32_t kind = 0;
  // 1 when sent; 0 when the user confirmed.
  uint32_t answered = 1;
};

struct HostLookupRecord {
  uint64_t size = sizeof(HostLookupRecord);
  const char16_t* host = nullptr;
  char16_t answer[100] = {};
  uint8_t found = 0;
  uint8_t reserved[7] = {};
};

struct EmulationTypeRecord {
  uint16_t size = sizeof(EmulationTypeRecord);
  // Up to two NUL-separated terminal-type names.
  char16_t names[257] = {};
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t kind = 0;
};

struct ScreenSizeRecord {
  int32_t reserved = 0;
  int32_t rows = 0;
  int32_t columns = 0;
  // 0 when rows and columns are valid.
  int32_t status = -1;
};
#pragma pack(pop)
static_assert(sizeof(ConnectPromptRequest) == 72);
static_assert(offsetof(ConnectPromptRequest, text1) == 4);
static_assert(offsetof(ConnectPromptRequest, capacity1) == 12);
static_assert(offsetof(ConnectPromptRequest, text2) == 16);
static_assert(offsetof(ConnectPromptRequest, text3) == 28);
static_assert(offsetof(ConnectPromptRequest, kind) == 64);
static_assert(offsetof(ConnectPromptRequest, answered) == 68);
static_assert(sizeof(HostLookupRecord) == 224);
static_assert(offsetof(HostLookupRecord, answer) == 16);
static_assert(offsetof(HostLookupRecord, found) == 216);
static_assert(sizeof(EmulationTypeRecord) == 528);
static_assert(offsetof(EmulationTypeRecord, rows) == 516);
static_assert(offsetof(EmulationTypeRecord, columns) == 520);
static_assert(sizeof(ScreenSizeRecord) == 16);
