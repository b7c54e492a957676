// Host data on its way to the emulation: what a client inserts, what the
// comms module delivers (through the reader that takes out the host's
// commands), the host-input filters, and the emulation taking the data over
// one or more polls.
//
// Host data waits for an emulation module that can take it: while none is
// bound, or the bound one lacks the export that takes host data in the
// comms module's mode, the pump reads nothing from the comms module and
// offers nothing it holds, so no byte is dropped; the data stays there (and
// the connection holds the host back) until such a module is bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "session/commsinputreader.h"
#include "session/datapacket.h"
#include "session/filterchain.h"
#include "session/modulelinks.h"

namespace ql {

class TDebugLog;
class TEventCaller;
class TSessionProperties;

// What the pump asks of its session.
class HostInputSession {
 public:
  virtual ~HostInputSession() = default;
  // The handle the filters are called with.
  virtual uint64_t FilterHandle() const = 0;
  // The session is paused: no host data moves.
  virtual bool HostInputPaused() const = 0;
  // Bytes as the comms module gave them, for the capture.
  virtual void CaptureReceived(const uint8_t* data, size_t length, int32_t status) = 0;
  // Comms data was read: the host is updating the screen.
  virtual void HostScreenUpdated() = 0;
  // A block is about to be offered to the emulation (again); its handlers
  // may change the session's modules.
  virtual void HostInputArriving(const uint8_t* data, size_t length) = 0;
  // The emulation starts (true) or has ended (false) taking a block.
  virtual void HostBlockDelivering(bool starting) = 0;
  // Bytes the emulation took from the comms stream, for the macro recorder.
  virtual void RecordHostData(const uint8_t* data, size_t length) = 0;
  // A command the host embedded in its data.
  virtual void RunHostCommand(HostCommandKind kind, const std::string& text) = 0;
};

class HostInputPump : private CommsInputSource {
 public:
  // The session, its module slots, events and log are not owned.
  HostInputPump(HostInputSession& session, ModuleSlot<CommsLink>& comms, ModuleSlot<EmulLink>& emulation,
                TEventCaller& events, TDebugLog& log);
  HostInputPump(const HostInputPump&) = delete;
  HostInputPump& operator=(const HostInputPump&) = delete;

  // Data the emulation is to receive as if the host had sent it, before any
  // further comms data: a block of its own (room for 4000 bytes, or the
  // data), to which later data of the same tag is added while it fits;
  // TE_FAIL for data that does not fit or has another tag; else TE_QUEUED.
  int32_t InsertCommsInput(const uint8_t* data, uint32_t length, int32_t status, int32_t tag);
  // The poll's step of host input, while comms input is not held back, the
  // session is not paused and its emulation asks for it: true when the
  // emulation took host data.
  bool PollHostInput();
  // After a poll that took host data: more of it is known or likely to
  // wait (a block the emulation has not finished, inserted data, a read
  // that filled the block or a packet that goes on), so that the next pass
  // should follow at once.
  bool InputWaiting() const { return currentInput_ || insertedInput_ || lastReadFilled_; }
  // Comms input is held back while on; the previous setting.
  bool SuspendCommsInput(bool on);
  // Reads what the comms module holds, up to kMostDiscardedBytes, and
  // drops it: no byte reaches the emulation, the filters, the capture or
  // the host commands (a session that shuts down takes nothing more).
  void DiscardCommsInput();
  // The host-input stream's filters.
  FilterChain& Filters() { return filters_; }
  // The host commands from the session's settings.
  void ConfigureHostCommands(const TSessionProperties& properties);

 private:
  // An emulation module is bound that can take host data.
  bool HostInputDeliverable();
  // Reads the next block (the inserted one first), passes it through the
  // host-input filters and hands it to the emulation: true when the
  // emulation took some of it.
  bool ProcessCommsInput();
  void ReadHostInput();
  bool DeliverHostInput();
  // Reads from the comms module as its mode says: the count.
  uint32_t ReadModule(uint8_t* buffer, uint32_t size, int32_t& status);
  // What the comms input reader asks of the pump.
  bool PacketMode() override;
  uint32_t ReadComms(uint8_t* buffer, uint32_t size, int32_t& status) override;
  void RunHostCommand(HostCommandKind kind, const std::string& text) override;

  HostInputSession& session_;
  ModuleSlot<CommsLink>& comms_;
  ModuleSlot<EmulLink>& emulation_;
  TEventCaller& events_;
  TDebugLog& log_;
  FilterChain filters_{true};
  // Host data is read into this block, which is used again for every read.
  DataPacket<uint8_t> hostInputBlock_{4096, 1};
  // Data a client inserted, waiting to be read before comms data.
  DataPacket<uint8_t>::Ptr insertedInput_;
  // The block the emulation is being fed; nothing new is read while it
  // lasts.
  DataPacket<uint8_t>::Ptr currentInput_;
  // The last read from the comms module filled the block, or left a
  // packet going on.
  bool lastReadFilled_ = false;
  bool inCommsInput_ = false;
  // Comms input is held back (message 118).
  bool commsInputSuspended_ = false;
  CommsInputReader commsReader_{*this};
};

}  // namespace ql
