// The one session a terminal control or a COM object drives, as the
// members of their interfaces reach it: the kernel's entries, the session's
// handle, the latest kernel result, the flags the members share and the
// kernel events and filters the object holds. The
// members themselves (automationcommon/*members.h) are functions over it,
// written once for both objects; an object's entry reaches one through
// ClientEntry.
//
// The members keep the conventions of the interfaces:
// - a member that needs a session and has none answers S_OK with Result
//   and LastResult 20000, without calling the kernel;
// - a member whose kernel entry is missing answers S_FALSE and writes
//   nothing;
// - otherwise Result and LastResult receive the kernel's code, and the
//   other out parameters are written only when it is 0;
// - an exception out of the kernel answers S_FALSE, the out parameters as
//   they stood.
#pragma once

#include <cstdint>

#include "automationcommon/comobject.h"
#include "automationcommon/kernelentries.h"
#include "automationcommon/kernelregistrations.h"
#include "automationcommon/waitstate.h"

namespace ql::automation {

struct KernelClient {
  KernelEntryTable entries;
  // What SessionCreate gave; 0 without a session.
  uint64_t session = 0;
  // The code of the latest member that called the kernel.
  int32_t lastResult = 0;
  // The control's: set by Run (the kernel paints the window), cleared by
  // Shutdown.
  bool running = false;
  // Set while a member waits for the kernel, pumping messages; clearing it
  // ends the wait.
  bool busy = false;
  // The events and filters registered for the object, and their switches.
  KernelRegistrations registrations;
  // What the waits learn from the events.
  WaitState waits;
};

// An entry of an interface that calls a shared member with the client of
// the object the interface belongs to (Object::Client()):
// ClientEntry<IQuillon4, CQuillon4, &members::CommConnect>::Call.
template <typename Face, typename Object, auto Member>
struct ClientEntry;
template <typename Face, typename Object, typename... Args, HRESULT (*Member)(KernelClient&, Args...)>
struct ClientEntry<Face, Object, Member> {
  static HRESULT Call(Face* self, Args... args) { return Member(ObjectOf<Object>(self).Client(), args...); }
};

}  // namespace ql::automation
