// Records the telnet module exchanges with the kernel and the emulation
// module, as packed structs of their stated sizes.
#pragma once

#include <cstddef>
#include <cstdint>

// Kernel messages the telnet session sends (ExpQuillonMsg).
inline constexpr uint32_t kKernelMsgConnectPrompt = 105;
inline constexpr uint32_t kKernelMsgConfigChanged = 121;
inline constexpr uint32_t kKernelMsgHostAlias = 124;

// Emulation messages the telnet session sends (ExpEmulMsg).
inline constexpr uint32_t kEmulMsgWindowSize = 40;
inline constexpr uint32_t kEmulMsgTerminalType = 8202;
inline constexpr uint32_t kEmulMsg3270Printer = 8203;
inline constexpr uint32_t kEmulMsg5250Info = 8213;

// Kinds of ConnectPromptRequest.
inline constexpr uint32_t kPromptHost = 1;
inline constexpr uint32_t kPromptSshTunnel = 3;
inline constexpr uint32_t kPromptClientCertificate = 12;

#pragma pack(push, 1)

// Message 105: the host is asked for connection details through the
// kernel's connect-parameter event; it fills the text buffers in place and
// sets `answered` to 0 to confirm.
struct ConnectPromptRequest {
  uint32_t size;  // 72
  char16_t* text1;
  uint32_t capacity1;
  char16_t* text2;
  uint32_t capacity2;
  char16_t* text3;
  uint32_t capacity3;
  uint8_t reserved[24];
  uint32_t kind;
  uint32_t answered;
};
static_assert(sizeof(ConnectPromptRequest) == 72);
static_assert(offsetof(ConnectPromptRequest, text2) == 16);
static_assert(offsetof(ConnectPromptRequest, text3) == 28);
static_assert(offsetof(ConnectPromptRequest, kind) == 64);

// Message 124: a host name translated through the kernel's hosts table.
struct HostAliasRecord {
  uint64_t size;  // 224
  const char16_t* host;
  char16_t answer[100];
  uint8_t found;
  uint8_t reserved[7];
};
static_assert(sizeof(HostAliasRecord) == 224);
static_assert(offsetof(HostAliasRecord, found) == 216);

// Emulation message 8202: the terminal-type names (up to two, separated by
// NULs) and the screen size.
struct TerminalTypeRecord {
  uint16_t size;  // 528
  char16_t names[257];
  int32_t rows;
  int32_t columns;
  int32_t kind;
};
static_assert(sizeof(TerminalTypeRecord) == 528);
static_assert(offsetof(TerminalTypeRecord, rows) == 516);

// Emulation message 40: the current window size; status 0 when valid.
struct WindowSizeRecord {
  int32_t reserved;
  int32_t rows;
  int32_t columns;
  int32_t status;
};
static_assert(sizeof(WindowSizeRecord) == 16);

// Emulation message 8203: the 3270 printer association.
struct Printer3270Record {
  uint16_t size;  // 24
  uint16_t reserved1;
  int32_t printer;
  int32_t request;
  uint32_t reserved2;
  const char16_t* name;
};
static_assert(sizeof(Printer3270Record) == 24);
static_assert(offsetof(Printer3270Record, name) == 16);

// Emulation message 8213: the 5250 keyboard type, code page, character set
// and configuration record, as 11-byte ANSI texts.
struct Info5250Record {
  uint16_t size;  // 112
  uint16_t reserved1;
  int32_t printer;
  uint8_t reserved2[57];
  char texts[4][11];
  uint8_t reserved3[3];
};
static_assert(sizeof(Info5250Record) == 112);
static_assert(offsetof(Info5250Record, texts) == 65);

// Module messages 4350 and 4351: the certificate stores, or the
// certificates of one store, listed into the caller's buffer.
struct CertListRecord {
  uint8_t reserved[16];
  uint64_t length;
  char* buffer;
  const char* store;
  int64_t result;
};
static_assert(sizeof(CertListRecord) == 48);
static_assert(offsetof(CertListRecord, result) == 40);

// Module message 4196: a size question only.
struct SizeQueryRecord {
  uint32_t a;
  uint32_t status;
  uint32_t b;
};
static_assert(sizeof(SizeQueryRecord) == 12);

#pragma pack(pop)
