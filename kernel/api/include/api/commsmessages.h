// The comms module messages: the ids from 0x1000 to 0x1FFF that reach a
// comms module's CmMessage (from the kernel, a host program or another
// module), and the records they carry by address in lParam: packed,
// little-endian, pointers 8 bytes wide, each checked here against its size.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- answered by every comms module ---------------------------------------
// The address of the wide module name ("TELNET") to the pointer at lParam;
// answered without a handle.
inline constexpr uint32_t kCmMsgModuleName = 4106;
// Message boxes on while wParam is not 0; answered TE_UNKNOWN_MSG so that
// the kernel may offer the message elsewhere too.
inline constexpr uint32_t kCmMsgMessageBoxes = 4146;
// The version text into the wide buffer at lParam of wParam units.
inline constexpr uint32_t kCmMsgVersion = 4396;
// The module's kind (telnet 19, serial 17) to the 32-bit value at lParam.
inline constexpr uint32_t kCmMsgModuleKind = 4398;
// The session's reset handler: the base hands kCmMsgReset to the session.
inline constexpr uint32_t kCmMsgResetHandler = 4405;
inline constexpr uint32_t kCmMsgReset = 114;

// ---- answered by the telnet, ssh and serial sessions -----------------------------
// The host is asked for missing connection details; when they are complete
// the session reports itself connected.
inline constexpr uint32_t kCmMsgQueryConnectDetails = 4116;
// The session state to the byte at lParam.
inline constexpr uint32_t kCmMsgGetState = 4126;
// The settings-changed flag := wParam != 0.
inline constexpr uint32_t kCmMsgSetChanged = 4136;
// A size question (SizeQueryRecord; ssh: SizeQueryRecord64).
inline constexpr uint32_t kCmMsgSizeQuery = 4196;
// Answered TE_OK; nothing happens.
inline constexpr uint32_t kCmMsgNothing4197 = 4197;
inline constexpr uint32_t kCmMsgNothing4397 = 4397;
inline constexpr uint32_t kCmMsgNothing4404 = 4404;
// The terminal's window size: wParam = columns << 16 | rows; the display
// sends it in lParam with wParam 0.
inline constexpr uint32_t kCmMsgWindowSize = 4406;

// ---- telnet's own ----------------------------------------------------------------
// From the 3270 display: the first key pressed after its message 0x2001
// (kEmMsg3270NoticeNextKey); no arguments.
inline constexpr uint32_t kCmMsgKeyPressed = 4097;
inline constexpr uint32_t kCmMsgAbortOutput = 4098;
inline constexpr uint32_t kCmMsgAttention = 4099;
// Whether the host is known in the hosts table, to the byte at lParam.
inline constexpr uint32_t kCmMsgHostKnown = 4349;
// The certificate stores, or the certificates of one store (CertListRecord).
inline constexpr uint32_t kCmMsgCertStores = 4350;
inline constexpr uint32_t kCmMsgCertificates = 4351;
inline constexpr uint32_t kCmMsgEndOfRecord = 4407;
// TE_OK while the host echoes locally, else 2.
inline constexpr uint32_t kCmMsgLocalEcho = 4408;
// Express logon: the application id in the narrow text at lParam (null or
// empty: the ELFApplId setting) goes to the host in a NEW-ENVIRON INFO.
inline constexpr uint32_t kCmMsgExpressLogon = 4409;
// The address of the secure layer's last error text to the 64-bit field at
// lParam.
inline constexpr uint32_t kCmMsgLastErrorText = 4410;

// ---- nsvt's own -------------------------------------------------------------------
// Sets the connection's prompt again from the UseCustomPrompt and Prompt
// settings.
inline constexpr uint32_t kCmMsgSetPrompt = 4367;

#pragma pack(push, 1)

// 4196 as telnet and serial answer it: only the status and `offered` are
// written.
struct SizeQueryRecord {
  uint32_t requested;
  uint32_t status;
  uint32_t offered;
};
static_assert(sizeof(SizeQueryRecord) == 12);
static_assert(offsetof(SizeQueryRecord, offered) == 8);

// 4196 as ssh answers it, with a 64-bit offer.
struct SizeQueryRecord64 {
  int32_t requested;
  uint32_t status;
  int64_t offered;
};
static_assert(sizeof(SizeQueryRecord64) == 16);
static_assert(offsetof(SizeQueryRecord64, offered) == 8);

// 4350 and 4351: the certificate stores, or the certificates of one store,
// listed into the caller's buffer.
struct CertListRecord {
  uint8_t reserved[16];
  uint64_t length;
  char* buffer;
  const char* store;
  int64_t result;
};
static_assert(sizeof(CertListRecord) == 48);
static_assert(offsetof(CertListRecord, length) == 16);
static_assert(offsetof(CertListRecord, result) == 40);

#pragma pack(pop)
