// The COM object CoreKernel: one session of the headless kernel
// (qln4core), driven without any window through ICoreKernel, its events
// delivered through the connection point of _ICoreKernelEvents.
//
// Each object loads qln4core.so by full path from the object's own
// directory (one load per object, released by its destructor), binds the
// kernel's exports by name, initialises the kernel when it is the first
// user in the process, and creates its session; the session lives until
// the object goes. The object never changes the process's environment.
//
// The kernel runs on the thread that initialised it, the thread of the
// process's first object: the host pumps that thread's queue, and the
// kernel's events and filter calls reach the sinks on it. Failures go to
// standard error, one line each after "qln4com: ": the object has no window
// to own a box, and a box would block a headless program for good.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "automation/automation.h"
#include "automationcommon/comobject.h"
#include "automationcommon/eventconnections.h"
#include "automationcommon/eventinterface.h"
#include "automationcommon/filterevents.h"
#include "automationcommon/kernelclient.h"
#include "automationcommon/kernelentries.h"
#include "automationcommon/membertable.h"

namespace ql::qln4com {

// The object's members (ICoreKernel) and their table of entries.
std::span<const automation::Member> CoreKernelMembers();
extern const ICoreKernelVtbl kCoreKernelEntries;
// The object's event interface, _ICoreKernelEvents.
extern const automation::EventInterface kCoreKernelEvents;

// The names the object binds, in the order of binding.
std::span<const automation::KernelExport> CoreKernelBindList();

// The file the object loads, beside itself.
inline constexpr char16_t kKernelFile[] = u"qln4core.so";

class CCoreKernel final : public automation::ComObject {
 public:
  // Loads and binds the kernel, initialises it for the process when no
  // session exists yet, and creates the object's session. The object
  // exists in the state reached: without kernel (the load failed), with a
  // kernel but without session, or with its session.
  CCoreKernel();
  // Destroys the session, finalises the kernel and releases it.
  ~CCoreKernel() override;

  // ---- ICoreKernel ----
  // The members of the session's own (automationcommon/*members.h) work
  // on the object's client.
  automation::KernelClient& Client() { return client_; }

  // ---- the kernel ----
  // Loads the kernel and binds the names of the bind list; a name the
  // kernel lacks leaves its entry null and is reported.
  void BindKernel();
  // One name: its entry, under the name or "_" and the name; null (and
  // reported) when the kernel has neither.
  FARPROC ResolveExport(std::string_view name);
  // One line on standard error, UTF-8.
  static void ShowMessage(const std::u16string& text);

  // ---- the kernel's events and filters ----
  // The switches (automationcommon/switchmembers.h) register these with
  // the kernel, the object as their user data.
  // The procedure registered for every kernel event: the member of
  // _ICoreKernelEvents the event makes, if any, fired to the sinks.
  static int32_t OnKernelEvent(uint64_t session, uint32_t eventId, uint64_t userData, uint64_t wParam,
                               uint64_t lParam);
  // The filters of streams 1, 2 and 4: each block fired to the sinks, what
  // they changed handed back to the kernel. Stream 3 has none.
  static int32_t OnCommsInputFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                    int32_t* status, int32_t* tag);
  static int32_t OnCommsOutputFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                     int32_t* tag);
  static int32_t OnKeyTextFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                 int32_t* tag);

 protected:
  void* InterfaceFor(const IID& iid) override;

 private:
  // The kernel's initialisation for the process: InitEvent with the INI
  // file name, then QuillonInitialiseW; false when the kernel refused it.
  bool InitialiseKernel();
  // Hands the client the object and its procedures for the kernel's
  // registrations.
  void BindEventProcedures();

  HMODULE kernel_ = nullptr;
  // The kernel's entries, the session, LastResult and the registrations.
  automation::KernelClient client_;
  // The global INI file handed to the kernel: empty unless an InitEvent
  // sink names one.
  std::u16string iniFileName_;

  automation::InterfaceSlot<ICoreKernel> dispatch_;
  automation::EventConnections events_;
  automation::EventSource eventSource_{events_, kCoreKernelEvents};
  // What a filter's sinks made longer than the kernel's block.
  automation::FilterBuffers filterBuffers_;
};

}  // namespace ql::qln4com
