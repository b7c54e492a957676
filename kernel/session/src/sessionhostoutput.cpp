// Data for the host, queued in blocks and written to the comms module as
// far as it takes them, and the notifications the emulation module hears of
// at the next poll.
#include <algorithm>

#include "api/events.h"
#include "framework/kernelerrors.h"
#include "session/session.h"

namespace {

constexpr size_t kHostOutputBlocks = 4;
// The emulation hears that a block it sent has gone.
constexpr int32_t kNotifyOutputSent = 3;
constexpr uint32_t kModuleOutputTag = 2;

}  // namespace

int32_t TSession::InsertCommsOutput(const uint8_t* data, uint32_t length, uint32_t tag) {
  if (!data && length != 0) return TE_INVALID_PARAM;
  if (!Comms().IsConnected()) return TE_COMMS_NOTCONNECTED;
  if (hostOutput_.size() >= kHostOutputBlocks) return TE_BUFFERFULL;
  hostOutput_.push_back({std::vector<uint8_t>(data, data + length), 0, tag});
  ProcessCommsOutput();
  return hostOutput_.empty() ? TE_OK : TE_QUEUED;
}

bool TSession::ProcessCommsOutput() {
  if (hostOutput_.empty()) return false;
  HostOutputBlock& block = hostOutput_.front();
  CommsLink& link = Comms();
  const CmWriteBlockFn write = link.PacketMode() ? link.CmWritePacket : link.CmWriteBlock;
  uint64_t sent = 0;
  const uint64_t left = block.data.size() - block.sent;
  if (write && left != 0) write(link.Handle, block.data.data() + block.sent, left, &sent);
  if (left != 0 && sent == 0) return false;
  block.sent += static_cast<size_t>(std::min(sent, left));
  if (block.sent < block.data.size()) return true;
  PopHostOutput();
  return false;
}

void TSession::PopHostOutput() {
  if (hostOutput_.front().tag == kModuleOutputTag) QueueEmNotify(kNotifyOutputSent);
  hostOutput_.pop_front();
  if (hostOutput_.empty()) events_->AsyncNotify(NEV_COMMSOUTPUTEMPTIED, 0, 0);
}

void TSession::QueueEmNotify(int32_t kind) {
  if (kind >= 0 && static_cast<size_t>(kind) < emNotifyPending_.size()) emNotifyPending_[kind] = true;
}
