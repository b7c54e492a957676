// The requests waiting for the host's handshake: raised by the host's
// reports and by keys, carried out lowest type first as the host prompts.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

// The handshake of each class, by strap G (inhibit handshake) and strap H
// (inhibit DC2).
constexpr int32_t kKinds[2][2][3] = {
    // G off: H off, H on
    {{kPromptHandshake, kDc2Handshake, kNoHandshake}, {kPromptHandshake, kNoHandshake, kNoHandshake}},
    // G on: H off, H on
    {{kDc2Handshake, kDc2Handshake, kDc2Handshake}, {kNoHandshake, kNoHandshake, kNoHandshake}},
};

}  // namespace

int32_t HandshakeKind(bool inhibitHandshake, bool inhibitDc2, int32_t requestClass) {
  if (requestClass < kReportClass || requestClass > kModifyClass) return kNoHandshake;
  return kKinds[inhibitHandshake ? 1 : 0][inhibitDc2 ? 1 : 0][requestClass];
}

void HPEm::RaiseRequest(int32_t type, int32_t requestClass, int32_t argument, bool fromKey, int32_t argument2) {
  if (type < 0 || type >= kRequestTypeCount) return;
  const int32_t kind = HandshakeKind(InhHndShk, InhDC2, requestClass);
  if (HostPromptEnabled && kind != kNoHandshake) {
    requests_[type] = {true, kind, argument, argument2};
    handshakeState_ = kind;
  } else {
    PerformRequest(type, {false, kNoHandshake, argument, argument2});
    // Requests raised before, under other straps, still wait for the host.
    const bool waiting = std::any_of(requests_.begin(), requests_.end(), [](const PendingRequest& r) { return r.pending; });
    if (!waiting) handshakeState_ = kNoHandshake;
  }
  if (fromKey) {
    if (promptSeen_) HostPrompt();
    promptSeen_ = false;
    if (AutoKbdLock) keyboardLocked_ = true;
  }
  NoteHandshake();
}

void HPEm::HostPrompt() {
  if (handshakeState_ == kNoHandshake) {
    promptSeen_ = true;
    return;
  }
  if (handshakeState_ == kPromptHandshake) {
    CarryOutOldestRequest();
  } else {
    handshakeState_ = kPromptHandshake;
    std::u16string opening(1, kDc2);
    if (LinePage == kLineTransmissions) {
      opening += kCr;
      if (AutoLF != 0) opening += kLf;
    }
    SendReply(opening);
  }
  NoteHandshake();
}

void HPEm::CarryOutOldestRequest() {
  const auto pending = [](const PendingRequest& r) { return r.pending; };
  const auto oldest = std::find_if(requests_.begin(), requests_.end(), pending);
  if (oldest == requests_.end()) {
    handshakeState_ = kNoHandshake;
    return;
  }
  const auto next = std::find_if(oldest + 1, requests_.end(), pending);
  if (next != requests_.end()) {
    if (oldest->kind == kPromptHandshake && next->kind == kDc2Handshake) next->kind = kPromptHandshake;
    handshakeState_ = next->kind;
  } else {
    handshakeState_ = kNoHandshake;
  }
  const PendingRequest taken = *oldest;
  *oldest = {};
  PerformRequest(static_cast<int32_t>(oldest - requests_.begin()), taken);
}

void HPEm::ClearRequests() {
  requests_ = {};
  handshakeState_ = kNoHandshake;
}

void HPEm::NoteHandshake() {
  waitingForHost_ = handshakeState_ != kNoHandshake;
  DrawStatusLine();
}

}  // namespace ql::termhp
