// The control's dispatch interface IQuillon4: its table of entries, its
// members by name, and the members of the control itself.
#include "framework/kernelerrors.h"
#include "framework/tracegroups.h"
#include "platform/guiwindows.h"
#include "qln4ax/quillon4.h"

namespace ql::qln4ax {
namespace {

using automation::Entry;
using automation::Method;
using automation::PropertyGet;
using automation::PropertyPut;

// Get and put share the id 0xd7 and the name, so a script reads and assigns PreRunDisplayMode as
// one property. A changed id breaks callers that have stored the old one.
constexpr automation::Member kMembers[] = {
    Method<&IQuillon4Vtbl::Run>(u"Run", 0x1),
    PropertyGet<&IQuillon4Vtbl::get_PreRunDisplayMode>(u"PreRunDisplayMode", 0xd7),
    PropertyPut<&IQuillon4Vtbl::put_PreRunDisplayMode>(u"PreRunDisplayMode", 0xd7),
};

using Dispatch = automation::DispatchEntries<IQuillon4, &Quillon4Members>;

}  // namespace

std::span<const automation::Member> Quillon4Members() { return kMembers; }

// The constructor puts this table into dispatch_, the face InterfaceFor returns for IUnknown,
// IDispatch and IQuillon4. Callers reach the members by slot, so the order declared in
// IQuillon4Vtbl is binding, and the initialisers have to follow it.
const IQuillon4Vtbl kQuillon4Entries = {
    .QueryInterface = &automation::UnknownEntries<IQuillon4>::QueryInterface,
    .AddRef = &automation::UnknownEntries<IQuillon4>::AddRef,
    .Release = &automation::UnknownEntries<IQuillon4>::Release,
    .GetTypeInfoCount = &Dispatch::GetTypeInfoCount,
    .GetTypeInfo = &Dispatch::GetTypeInfo,
    .GetIDsOfNames = &Dispatch::GetIDsOfNames,
    .Invoke = &Dispatch::Invoke,
    .Run = &Entry<IQuillon4, &CQuillon4::Run>::Call,
    .get_PreRunDisplayMode = &Entry<IQuillon4, &CQuillon4::GetPreRunDisplayMode>::Call,
    .put_PreRunDisplayMode = &Entry<IQuillon4, &CQuillon4::PutPreRunDisplayMode>::Call,
};

HRESULT CQuillon4::Run(INT* result) {
  // Comes before the pointer check: with no kernel bound, even a null result gets S_FALSE, and
  // *result is left untouched.
  if (!entries_.SessionStartW || !entries_.SetRemoteWindow) return S_FALSE;
  if (!result) return E_POINTER;
  // A missing session is not a COM failure: the code goes into *result and lastResult_, and the
  // call itself answers S_OK.
  if (session_ == 0) {
    *result = lastResult_ = TE_SESSION_NOT_CREATED;
    return S_OK;
  }
  try {
    log_.Print(1, kTraceActivex, u"CQuillon4::Run calling SessionStart\n");
    // The session gets its window before it starts, so that it has somewhere to paint from the
    // first output on.
    entries_.SetRemoteWindow(session_, window_);
    *result = lastResult_ = entries_.SessionStartW(session_, u"");
    log_.Print(1, kTraceActivex, u"CQuillon4::Run SessionStart successful\n");
    // Whatever the start answered: the kernel paints the window now.
    sessionRunning_ = true;
  } catch (...) {
    // An exception must not cross the COM boundary. sessionRunning_ keeps its old value here.
    log_.Print(1, kTraceActivex, u"CQuillon4::Run SessionStart failed\n");
    return S_FALSE;
  }
  return S_OK;
}

HRESULT CQuillon4::GetPreRunDisplayMode(INT* mode) {
  if (!mode) return E_POINTER;
  *mode = preRunDisplayMode_;
  return S_OK;
}

// The value is stored without a check. DrawBeforeRun tiles the picture for 0, fills with black for
// 1 and draws nothing for other values.
HRESULT CQuillon4::PutPreRunDisplayMode(INT mode) {
  preRunDisplayMode_ = mode;
  // The window shows the new mode at once.
  if (window_ && !sessionRunning_) InvalidateRect(window_, nullptr, FALSE);
  return S_OK;
}

}  // namespace ql::qln4ax
