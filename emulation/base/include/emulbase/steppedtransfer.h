// A send of the screen to the host or a print of it that runs one step
// each time the base calls its deferred hooks, so that a long transfer
// never holds up the session: the steps to the host on the deferred data
// hook (which waits while the host's output is held), those to the printer
// on the deferred hook. From its start to its own end the transfer keeps
// the kernel's host input paused, so that no host data is interpreted in
// the middle of one; only one runs at a time.
//
// A module keeps one in its emulation class and names the member function
// that makes a step:
//   if (!transfer_.Start<&Adds::SendStep>(SteppedTransfer::Destination::kHost)) return;
// a step that wants another calls Next(), the last one End(); a reset or
// Stop calls Cancel().
#pragma once

#include <cstdint>

#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "emulbase/emulwrapperbase.h"
#include "framework/propertydef.h"

namespace ql {

class SteppedTransfer {
 public:
  enum class Destination : uint8_t { kHost, kPrinter };

  explicit SteppedTransfer(EmulSession& session) : session_(session) {}
  SteppedTransfer(const SteppedTransfer&) = delete;
  SteppedTransfer& operator=(const SteppedTransfer&) = delete;

  bool Running() const { return running_; }
  Destination Target() const { return destination_; }

  // Starts a transfer whose steps are the emulation's member function
  // `Step`, the first at the next hook of its destination; host input
  // pauses. False, and nothing started, while another runs: a module
  // asks Running() before it opens a printer for one.
  template <auto Step>
  bool Start(Destination destination) {
    if (running_) return false;
    hostStep_ = &HostStep<Step>;
    printerStep_ = &PrinterStep<Step>;
    destination_ = destination;
    running_ = true;
    session_.EventEnable(kEventFlagHostInput, 0);
    Next();
    return true;
  }
  // The next step at the next hook.
  void Next();
  // The transfer's own end: a step still waiting is dropped and host input
  // comes back on, unless the module keeps it paused for a reason of its
  // own.
  void End(bool resumeHostInput = true);
  // A reset or Stop: a running transfer ends where it stands.
  void Cancel() {
    if (running_) End();
  }
  // Host input on again, unless a transfer holds it paused (a text run the
  // parser flushes after the transfer's start may ask for it).
  void ResumeHostInput() const;

 private:
  template <auto Step>
  static void RunStep(EmulSession& session) {
    using Emulation = typename MemberPointerTraits<decltype(Step)>::ClassType;
    if (EmulWrapperBase* emulation = session.Emulation()) (static_cast<Emulation&>(*emulation).*Step)();
  }
  template <auto Step>
  static void HostStep(EmulSession& session, const uint8_t*, uint32_t, uint64_t) {
    RunStep<Step>(session);
  }
  template <auto Step>
  static void PrinterStep(EmulSession& session) {
    RunStep<Step>(session);
  }

  EmulSession& session_;
  EmulSession::DeferredDataHook hostStep_ = nullptr;
  EmulSession::DeferredHook printerStep_ = nullptr;
  Destination destination_ = Destination::kHost;
  bool running_ = false;
};

}  // namespace ql
