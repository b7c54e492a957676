// Data for the host: blocks through the host-output filters into a queue of
// at most four, taken while they hold less than kHostOutputQueueBytes,
// written to the comms module as far as it takes them, and the
// notifications the emulation module hears of at the next poll.
#include <algorithm>
#include <vector>

#include "api/events.h"
#include "api/exports.h"
#include "api/moduleexports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

namespace {

constexpr size_t kHostOutputBlocks = 4;
constexpr int32_t kModuleOutputTag = 2;
// The value NEV_COMMSOUTPUT and the capture give sent data.
constexpr int32_t kSentDataValue = 2;

}  // namespace

int32_t TSession::InsertCommsOutput(const uint8_t* data, uint32_t length, uint32_t tag) {
  log_.Print(1, ql::kTraceApi, u"InsertCommsOutput(DataLength=%lu, Tag=%d)", length, tag);
  log_.Indent(1);
  int32_t result = TE_QUEUED;
  if (!data && length != 0) {
    result = TE_INVALID_PARAM;
  } else if (!Comms().IsConnected()) {
    result = TE_COMMS_NOTCONNECTED;
  } else if (hostOutput_.size() >= kHostOutputBlocks || HostOutputBytes() >= kHostOutputQueueBytes) {
    result = TE_BUFFERFULL;
  } else if (DataPacket<uint8_t>::Ptr packet = hostOutputFilters_.Run<uint8_t>(
                 handle_, DataPacket<uint8_t>::Make(data, length, static_cast<int32_t>(tag)))) {
    hostOutput_.push_back(std::move(packet));
    ProcessCommsOutput();
    result = hostOutput_.empty() ? TE_OK : TE_QUEUED;
  } else {
    result = TE_FAIL;
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"InsertCommsOutput() : returned %d", result);
  return result;
}

// NEV_COMMSOUTPUT's clients hear of the sent bytes once the queue is in
// order again: a handler may send more, or drop what waits.
//
// The comms module may call back into the session while it writes: a
// connection lost on the way is reported at once, and a reset on
// disconnect then drops the waiting output, the block being written
// included. The block is only touched again while it is still in the queue;
// a nested call writes nothing.
bool TSession::ProcessCommsOutput() {
  log_.Print(1, ql::kTraceComms, u"ProcessCommsOutput called!");
  bool left = false;
  std::vector<uint8_t> reported;
  if (!hostOutput_.empty() && !writingOutput_) {
    DataPacket<uint8_t>& block = *hostOutput_.front();
    CommsLink& link = Comms();
    const CmWriteBlockFn write = link.PacketMode() ? link.CmWritePacket : link.CmWriteBlock;
    uint64_t sent = 0;
    const uint64_t popsBefore = outputPops_;
    writingOutput_ = true;
    if (write) write(link.Handle, block.Data(), block.Length(), &sent);
    writingOutput_ = false;
    if (outputPops_ != popsBefore) {
      log_.Print(1, ql::kTraceComms, u"Comms: output dropped while it was written");
    } else {
      sent = std::min<uint64_t>(sent, block.Length());
      if (sent != 0) {
        // The bytes themselves are not traced: they carry what the user
        // types, passwords included.
        log_.Print(1, ql::kTraceComms, u"Comms: sent %lu (0x%X) bytes", sent, sent);
        if (events_->HasHandlers(NEV_COMMSOUTPUT)) reported.assign(block.Data(), block.Data() + sent);
        Capture(CaptureKind::kSent, block.Data(), sent, kSentDataValue);
        block.Consume(sent);
      }
      // A block that was empty from the start is done with too.
      if (block.Empty())
        PopHostOutput();
      else
        left = sent != 0;
    }
  }
  if (!reported.empty()) {
    DataEventInfo info{reported.data(), reported.size(), kSentDataValue, 0};
    events_->Fire(NEV_COMMSOUTPUT, 0, reinterpret_cast<LPARAM>(&info));
  }
  log_.Print(1, ql::kTraceComms, u"ProcessCommsOutput exiting!");
  return left;
}

size_t TSession::HostOutputBytes() const {
  size_t bytes = 0;
  for (const DataPacket<uint8_t>::Ptr& block : hostOutput_) bytes += block->Length();
  return bytes;
}

void TSession::PopHostOutput() {
  ++outputPops_;
  // The emulation hears of it in the next pass, and may type again then.
  if (hostOutput_.front()->Tag() == kModuleOutputTag) {
    QueueEmNotify(kEmNotifyOutputSent);
    moreWork_ = true;
  }
  hostOutput_.pop_front();
  if (hostOutput_.empty()) events_->AsyncNotify(NEV_COMMSOUTPUTEMPTIED, 0, 0);
}

void TSession::ClearHostOutput() {
  while (!hostOutput_.empty()) PopHostOutput();
}

void TSession::QueueEmNotify(int32_t kind) { modules_->QueueEmNotify(kind); }

}  // namespace ql
