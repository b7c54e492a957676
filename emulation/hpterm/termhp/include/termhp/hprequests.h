// What the host or a key asks the terminal to send (a status, the cursor's
// position, an identity, a transmission) while it waits for the host's
// handshake: one entry a type, carried out lowest type first when the host
// prompts (DC1), or after a DC2 it opens first.
#pragma once

#include <array>
#include <cstdint>

namespace ql::termhp {

enum RequestType : int32_t {
  kPrimaryStatusRequest = 0,
  kSecondaryStatusRequest = 1,
  kDeviceStatusRequest = 2,
  kCursorPositionRequest = 3,
  kUserKeyRequest = 4,
  kBlockTransmissionRequest = 5,
  kCompletionStatusRequest = 6,
  kTerminalIdentityRequest = 7,
  kSelectRequest = 8,
  kFixedStatusRequest = 9,
  kDeviceIdentityRequest = 10,
  kIdentificationRequest = 11,
  kRequestTypeCount = 12,
};

// How a request waits: the host's reports (class 0), block and page
// transmissions (class 1), the transfers of the modify modes (class 2).
inline constexpr int32_t kReportClass = 0;
inline constexpr int32_t kBlockClass = 1;
inline constexpr int32_t kModifyClass = 2;

// The handshake a request waits for, and the state of the one in force:
// none, the host's prompt, a DC2 to open before the prompt.
inline constexpr int32_t kNoHandshake = 0;
inline constexpr int32_t kPromptHandshake = 1;
inline constexpr int32_t kDc2Handshake = 2;

// The argument of a cursor position request: the screen row (ESC grave)
// or the memory row (ESC a).
inline constexpr int32_t kScreenRowSensing = 0;
inline constexpr int32_t kMemoryRowSensing = 1;

struct PendingRequest {
  bool pending = false;
  int32_t kind = kNoHandshake;
  int32_t argument = 0;
  int32_t argument2 = 0;

  bool operator==(const PendingRequest&) const = default;
};
using PendingRequestTable = std::array<PendingRequest, kRequestTypeCount>;

// The handshake of a request of the class under the straps G (inhibit
// handshake) and H (inhibit DC2); classes outside 0-2 wait for none.
int32_t HandshakeKind(bool inhibitHandshake, bool inhibitDc2, int32_t requestClass);

}  // namespace ql::termhp
