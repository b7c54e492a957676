// Host data on its way to the emulation: what a client inserts, what the
// comms module delivers (through the reader that takes out the host's
// commands), the host-input filters, and the emulation taking the data over
// one or more polls.
//
// Host data waits for an emulation module that can take it: while none is
// bound, or the bound one lacks the export that takes host data in the
// comms module's mode, the session reads nothing from the comms module and
// offers nothing it holds, so no byte is dropped; the data stays there (and
// the connection holds the host back) until such a module is bound.
#include <algorithm>
#include <string_view>
#include <utility>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/events.h"
#include "api/packetstatus.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "macros/keystringoptions.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The tag of data read from the comms module.
constexpr int32_t kCommsInputTag = 1;
// Room of a block of inserted data.
constexpr size_t kInsertedInputCapacity = 4000;
// Polls a session takes part in after the emulation took host data.
constexpr int32_t kPassesAfterInput = 3;

constexpr uint8_t kNoData[1] = {0};

}  // namespace

int32_t TSession::InsertCommsInput(const uint8_t* data, uint32_t length, int32_t status, int32_t tag) {
  if (!data && length != 0) return TE_INVALID_PARAM;
  if (!insertedInput_) {
    insertedInput_ = DataPacket<uint8_t>::Make(data, length, tag, kInsertedInputCapacity, status);
    return TE_QUEUED;
  }
  if (insertedInput_->FreeSpace() < length || insertedInput_->Tag() != tag) return TE_FAIL;
  insertedInput_->AppendWithStatus(data, length, status);
  return TE_QUEUED;
}

void TSession::PollHostInput() {
  if (commsInputSuspended_ || pauseFlags_ != 0 || inCommsInput_) return;
  EmulLink& link = Emulation();
  if (link.EventFlag(kEventFlagHostInput)) {
    if (HostInputDeliverable() && ProcessCommsInput()) {
      moreWork_ = true;
      extraPasses_ = kPassesAfterInput;
    }
  } else if (link.EventFlag(kEventFlagEmptyDelivery) && link.EmDisplayStr) {
    link.EmDisplayStr(link.Handle, kNoData, 0, kCommsInputTag);
  }
}

bool TSession::HostInputDeliverable() {
  EmulLink& link = Emulation();
  return emulationSlot_->IsLoaded() && (PacketMode() ? link.EmReceivePacket != nullptr : link.EmDisplayStr != nullptr);
}

bool TSession::ProcessCommsInput() {
  log_.Print(9, ql::kTraceComms, u"ProcessCommsInput called!");
  const bool wasInInput = std::exchange(inCommsInput_, true);
  if (!currentInput_) ReadHostInput();
  bool took = false;
  if (currentInput_) {
    took = HostInputDeliverable() && DeliverHostInput();
  } else {
    EmulLink& link = Emulation();
    if (link.EventFlag(kEventFlagEmptyDelivery) && link.EmDisplayStr)
      link.EmDisplayStr(link.Handle, kNoData, 0, kCommsInputTag);
  }
  log_.Print(9, ql::kTraceComms, u"ProcessCommsInput exiting!");
  inCommsInput_ = wasInInput;
  return took;
}

// Inserted data first: it always reaches the emulation before the comms
// data that follows it.
void TSession::ReadHostInput() {
  if (insertedInput_) {
    currentInput_ = hostInputFilters_.Run<uint8_t>(handle_, std::move(insertedInput_));
    events_->AsyncNotify(NEV_COMMSINPUTEMPTIED, 0, 0);
  } else {
    int32_t status = 0;
    commsReader_.ExecuteCommand();
    log_.Print(9, ql::kTraceComms, u"ProcessCommsInput calling HostInput->Read");
    const uint32_t count =
        commsReader_.Read(hostInputBlock_.Buffer(), static_cast<uint32_t>(hostInputBlock_.Capacity()), status);
    log_.Print(9, ql::kTraceComms, u"Comms (after HostInput filtering) : read %d (0x%X) bytes, pkt status=%d", count,
               count, status);
    if (count == 0 && (!PacketMode() || status == kPacketContinues)) return;
    log_.Print(3, ql::kTraceComms, u"Comms: read %d (0x%X) bytes, pkt status=%d", count, count, status);
    log_.DumpBytes(4, ql::kTraceComms, hostInputBlock_.Buffer(), count);
    hostInputBlock_.Assign(count, status, kCommsInputTag);
    // The watch-screen strings are looked for once the host has been quiet
    // for the delay.
    hostScreenUpdated_ = true;
    hostScreenDeadline_ = GetTickCount() + static_cast<DWORD>(properties_->HostScreenUpdateDelay);
    currentInput_ = hostInputFilters_.Run<uint8_t>(handle_, DataPacket<uint8_t>::Ptr(&hostInputBlock_));
  }
  if (currentInput_ && events_->HasHandlers(NEV_COMMSINPUT)) {
    DataEventInfo info{currentInput_->Data(), currentInput_->Length(), currentInput_->Status(), currentInput_->Tag()};
    events_->Fire(NEV_COMMSINPUT, 0, reinterpret_cast<LPARAM>(&info));
  }
}

// What the emulation does not take stays for the next poll. Only taking
// data counts as progress: an emulation that takes nothing is offered the
// same bytes again at the next tick, not in a loop of passes.
bool TSession::DeliverHostInput() {
  RestartHostQuietTimers();
  // Bytes offered again are scanned again. A watch's handler may have
  // changed the session's modules.
  if (!watchStrings_->Empty()) {
    MatchWatchStrings(currentInput_->Data(), currentInput_->Length());
    if (!currentInput_ || !HostInputDeliverable()) return false;
  }
  EmulLink& link = Emulation();
  DataPacket<uint8_t>& packet = *currentInput_;
  const uint8_t* data = packet.Data();
  const auto length = static_cast<uint32_t>(packet.Length());
  int32_t taken = 0;
  if (PacketMode()) {
    taken = link.EmReceivePacket(link.Handle, data, length, packet.Status());
  } else {
    taken = link.EmDisplayStr(link.Handle, data, length, static_cast<uint64_t>(packet.Tag()));
    // The block is copied into the action only while a recording runs.
    if (taken > 0 && RecordingMacro()) {
      const size_t recorded = std::min<size_t>(static_cast<size_t>(taken), length);
      RecordMacroAction(MacroAction::HostData(std::string_view(reinterpret_cast<const char*>(data), recorded)));
    }
  }
  const size_t consumed = taken > 0 ? std::min<size_t>(static_cast<size_t>(taken), length) : 0;
  packet.Consume(consumed);
  const bool progress = consumed != 0 || packet.Empty();
  if (packet.Empty()) currentInput_.reset();
  return progress;
}

// ---- the comms input reader's source -------------------------------------------

bool TSession::PacketMode() { return Comms().PacketMode() != 0; }

uint32_t TSession::ReadComms(uint8_t* buffer, uint32_t size, int32_t& status) {
  CommsLink& link = Comms();
  uint64_t count = 0;
  const bool packets = link.PacketMode() != 0;
  if (packets) {
    auto packetStatus = static_cast<uint32_t>(status);
    if (link.CmReadPacket) link.CmReadPacket(link.Handle, buffer, size, &packetStatus, &count);
    status = static_cast<int32_t>(packetStatus);
  } else if (link.CmReadBlock) {
    link.CmReadBlock(link.Handle, buffer, size, &count);
  }
  const auto read = static_cast<uint32_t>(std::min<uint64_t>(count, size));
  if (read == 0 && (!packets || status == kPacketContinues)) return 0;
  Capture(CaptureKind::kReceived, buffer, read, status);
  log_.Print(4, ql::kTraceComms, u"Comms (raw) : read %d (0x%X) bytes, pkt status=%d", read, read, status);
  log_.DumpBytes(8, ql::kTraceComms, buffer, read);
  return read;
}

// The stored texts are the user's own macros. Text the host sends inside
// its data is code from the host: it runs only when AllowHostMacroText is
// set, a macro then under the restrictions of host macros.
void TSession::RunHostCommand(HostCommandKind kind, const std::string& text) {
  if (kind != HostCommandKind::kStoredMacro && !properties_->AllowHostMacroText) {
    log_.Print(1, ql::kTraceComms, u"Host command refused: macro and script text from the host is not allowed");
    PostError(3, TE_NO_PERMISSION, kind == HostCommandKind::kMacroText ? u"macro text from the host"
                                                                         : u"script text from the host",
              0);
    return;
  }
  EmulLink& link = Emulation();
  if (link.EmMessage) link.EmMessage(link.Handle, kEmMsgHostCommand, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // The key-macro runner reports a macro it refuses; the host data goes on.
  switch (kind) {
    case HostCommandKind::kStoredMacro:
      ProcessKeyText(ql::Latin1ToUtf16(text), kMacroTagConfigured, KEYSTRING_FULL_MACRO);
      break;
    case HostCommandKind::kMacroText:
      ProcessKeyText(ql::Latin1ToUtf16(text), kMacroTagHostEmbedded, KEYSTRING_FULL_MACRO);
      break;
    case HostCommandKind::kBasicScript:
      RunScript(text.c_str(), "script embedded in macro", "", "", nullptr, kScriptKindHost);
      break;
    case HostCommandKind::kVbaScript:
      // The file name's extension chooses the engine of ".bas" scripts.
      RunScript(text.c_str(), "vba script embedded in macro", "###.bas", "", nullptr, kScriptKindHost);
      break;
  }
}

// A trigger with a character that has no narrow form turns scanning off.
void TSession::ConfigureHostCommands() {
  std::string trigger;
  if (!ql::Utf16ToLatin1(properties_->MacroSeq, trigger)) trigger.clear();
  commsReader_.SetTrigger(trigger);
  commsReader_.SetTimeout(static_cast<uint32_t>(std::max(properties_->MacroTimeout, 0)));
  const std::u16string* stored[] = {&properties_->Macro0, &properties_->Macro1, &properties_->Macro2,
                                    &properties_->Macro3, &properties_->Macro4, &properties_->Macro5,
                                    &properties_->Macro6, &properties_->Macro7, &properties_->Macro8,
                                    &properties_->Macro9};
  for (uint32_t number = 0; number < std::size(stored); ++number) {
    std::string text;
    if (!ql::Utf16ToLatin1(*stored[number], text)) text.clear();
    commsReader_.SetStoredText(number, std::move(text));
  }
}

}  // namespace ql
