#include "session/hostinputpump.h"

#include <algorithm>
#include <array>
#include <utility>

#include "api/eventflags.h"
#include "api/events.h"
#include "api/packetstatus.h"
#include "api/records.h"
#include "events/eventcaller.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "session/sessionproperties.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The tag of data read from the comms module.
constexpr int32_t kCommsInputTag = 1;
// Room of a block of inserted data.
constexpr size_t kInsertedInputCapacity = 4000;

constexpr uint8_t kNoData[1] = {0};
// The most host data one shutdown step reads and drops.
constexpr size_t kMostDiscardedBytes = 256 * 1024;

}  // namespace

HostInputPump::HostInputPump(HostInputSession& session, ModuleSlot<CommsLink>& comms, ModuleSlot<EmulLink>& emulation,
                             TEventCaller& events, TDebugLog& log)
    : session_(session), comms_(comms), emulation_(emulation), events_(events), log_(log) {}

int32_t HostInputPump::InsertCommsInput(const uint8_t* data, uint32_t length, int32_t status, int32_t tag) {
  if (!data && length != 0) return TE_INVALID_PARAM;
  if (!insertedInput_) {
    insertedInput_ = DataPacket<uint8_t>::Make(data, length, tag, kInsertedInputCapacity, status);
    return TE_QUEUED;
  }
  if (insertedInput_->FreeSpace() < length || insertedInput_->Tag() != tag) return TE_FAIL;
  insertedInput_->AppendWithStatus(data, length, status);
  return TE_QUEUED;
}

bool HostInputPump::PollHostInput() {
  if (commsInputSuspended_ || session_.HostInputPaused() || inCommsInput_) return false;
  EmulLink& link = emulation_.Current();
  if (link.EventFlag(kEventFlagHostInput)) return HostInputDeliverable() && ProcessCommsInput();
  if (link.EventFlag(kEventFlagEmptyDelivery) && link.EmDisplayStr)
    link.EmDisplayStr(link.Handle, kNoData, 0, kCommsInputTag);
  return false;
}

bool HostInputPump::SuspendCommsInput(bool on) { return std::exchange(commsInputSuspended_, on); }

bool HostInputPump::HostInputDeliverable() {
  EmulLink& link = emulation_.Current();
  return emulation_.IsLoaded() && (PacketMode() ? link.EmReceivePacket != nullptr : link.EmDisplayStr != nullptr);
}

bool HostInputPump::ProcessCommsInput() {
  log_.Print(9, ql::kTraceComms, u"ProcessCommsInput called!");
  const bool wasInInput = std::exchange(inCommsInput_, true);
  if (!currentInput_) ReadHostInput();
  bool took = false;
  if (currentInput_) {
    took = HostInputDeliverable() && DeliverHostInput();
  } else {
    EmulLink& link = emulation_.Current();
    if (link.EventFlag(kEventFlagEmptyDelivery) && link.EmDisplayStr)
      link.EmDisplayStr(link.Handle, kNoData, 0, kCommsInputTag);
  }
  log_.Print(9, ql::kTraceComms, u"ProcessCommsInput exiting!");
  inCommsInput_ = wasInInput;
  return took;
}

// Inserted data first: it always reaches the emulation before the comms
// data that follows it.
void HostInputPump::ReadHostInput() {
  lastReadFilled_ = false;
  if (insertedInput_) {
    currentInput_ = filters_.Run<uint8_t>(session_.FilterHandle(), std::move(insertedInput_));
    events_.AsyncNotify(NEV_COMMSINPUTEMPTIED, 0, 0);
  } else {
    int32_t status = 0;
    commsReader_.ExecuteCommand();
    log_.Print(9, ql::kTraceComms, u"ProcessCommsInput calling HostInput->Read");
    const uint32_t count =
        commsReader_.Read(hostInputBlock_.Buffer(), static_cast<uint32_t>(hostInputBlock_.Capacity()), status);
    log_.Print(9, ql::kTraceComms, u"Comms (after HostInput filtering) : read %d (0x%X) bytes, pkt status=%d", count,
               count, status);
    if (count == 0 && (!PacketMode() || status == kPacketContinues)) return;
    lastReadFilled_ = count >= hostInputBlock_.Capacity() || PacketMode();
    log_.Print(3, ql::kTraceComms, u"Comms: read %d (0x%X) bytes, pkt status=%d", count, count, status);
    log_.DumpBytes(4, ql::kTraceComms, hostInputBlock_.Buffer(), count);
    hostInputBlock_.Assign(count, status, kCommsInputTag);
    session_.HostScreenUpdated();
    currentInput_ = filters_.Run<uint8_t>(session_.FilterHandle(), DataPacket<uint8_t>::Ptr(&hostInputBlock_));
  }
  if (currentInput_ && events_.HasHandlers(NEV_COMMSINPUT)) {
    DataEventInfo info{currentInput_->Data(), currentInput_->Length(), currentInput_->Status(), currentInput_->Tag()};
    events_.Fire(NEV_COMMSINPUT, 0, reinterpret_cast<LPARAM>(&info));
  }
}

// What the emulation does not take stays for the next poll. Only taking
// data counts as progress: an emulation that takes nothing is offered the
// same bytes again at the next tick, not in a loop of passes.
bool HostInputPump::DeliverHostInput() {
  // Bytes offered again are scanned again. A watch's handler may have
  // changed the session's modules.
  session_.HostInputArriving(currentInput_->Data(), currentInput_->Length());
  if (!currentInput_ || !HostInputDeliverable()) return false;
  EmulLink& link = emulation_.Current();
  DataPacket<uint8_t>& packet = *currentInput_;
  const uint8_t* data = packet.Data();
  const auto length = static_cast<uint32_t>(packet.Length());
  int32_t taken = 0;
  // The display's view reads the clock once for the whole block.
  const bool packets = PacketMode();
  session_.HostBlockDelivering(true);
  if (packets)
    taken = link.EmReceivePacket(link.Handle, data, length, packet.Status());
  else
    taken = link.EmDisplayStr(link.Handle, data, length, static_cast<uint64_t>(packet.Tag()));
  session_.HostBlockDelivering(false);
  if (!packets && taken > 0) session_.RecordHostData(data, std::min<size_t>(static_cast<size_t>(taken), length));
  const size_t consumed = taken > 0 ? std::min<size_t>(static_cast<size_t>(taken), length) : 0;
  packet.Consume(consumed);
  const bool progress = consumed != 0 || packet.Empty();
  if (packet.Empty()) currentInput_.reset();
  return progress;
}

// ---- the comms input reader's source -------------------------------------------

bool HostInputPump::PacketMode() { return comms_.Current().PacketMode() != 0; }

uint32_t HostInputPump::ReadModule(uint8_t* buffer, uint32_t size, int32_t& status) {
  CommsLink& link = comms_.Current();
  uint64_t count = 0;
  if (link.PacketMode() != 0) {
    auto packetStatus = static_cast<uint32_t>(status);
    if (link.CmReadPacket) link.CmReadPacket(link.Handle, buffer, size, &packetStatus, &count);
    status = static_cast<int32_t>(packetStatus);
  } else if (link.CmReadBlock) {
    link.CmReadBlock(link.Handle, buffer, size, &count);
  }
  return static_cast<uint32_t>(std::min<uint64_t>(count, size));
}

void HostInputPump::DiscardCommsInput() {
  // Not the host-input block: what it holds is the emulation's.
  std::array<uint8_t, 4096> scratch;
  size_t dropped = 0;
  while (dropped < kMostDiscardedBytes) {
    int32_t status = kPacketContinues;
    const uint32_t read = ReadModule(scratch.data(), static_cast<uint32_t>(scratch.size()), status);
    if (read == 0) break;
    dropped += read;
  }
  if (dropped != 0) log_.Print(3, ql::kTraceComms, u"Comms: %d bytes read and dropped", static_cast<int32_t>(dropped));
}

uint32_t HostInputPump::ReadComms(uint8_t* buffer, uint32_t size, int32_t& status) {
  const bool packets = PacketMode();
  const uint32_t read = ReadModule(buffer, size, status);
  if (read == 0 && (!packets || status == kPacketContinues)) return 0;
  session_.CaptureReceived(buffer, read, status);
  log_.Print(4, ql::kTraceComms, u"Comms (raw) : read %d (0x%X) bytes, pkt status=%d", read, read, status);
  log_.DumpBytes(8, ql::kTraceComms, buffer, read);
  return read;
}

void HostInputPump::RunHostCommand(HostCommandKind kind, const std::string& text) {
  session_.RunHostCommand(kind, text);
}

// A trigger with a character that has no narrow form turns scanning off.
void HostInputPump::ConfigureHostCommands(const TSessionProperties& properties) {
  std::string trigger;
  if (!ql::Utf16ToLatin1(properties.MacroSeq, trigger)) trigger.clear();
  commsReader_.SetTrigger(trigger);
  commsReader_.SetTimeout(static_cast<uint32_t>(std::max(properties.MacroTimeout, 0)));
  const std::u16string* stored[] = {&properties.Macro0, &properties.Macro1, &properties.Macro2, &properties.Macro3,
                                    &properties.Macro4, &properties.Macro5, &properties.Macro6, &properties.Macro7,
                                    &properties.Macro8, &properties.Macro9};
  for (uint32_t number = 0; number < std::size(stored); ++number) {
    std::string text;
    if (!ql::Utf16ToLatin1(*stored[number], text)) text.clear();
    commsReader_.SetStoredText(number, std::move(text));
  }
}

}  // namespace ql
