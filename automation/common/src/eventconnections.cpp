#include "automationcommon/eventconnections.h"

#include <algorithm>
#include <utility>

namespace ql::automation {
namespace {

template <typename Face>
EventConnections& ConnectionsOf(Face* face) {
  return *reinterpret_cast<InterfaceSlot<Face, EventConnections>*>(face)->object;
}

// The container's entries: its IUnknown is the owner's.
HRESULT ContainerQueryInterface(IConnectionPointContainer* self, REFIID iid, void** object) {
  return ConnectionsOf(self).Owner().QueryInterface(iid, object);
}
ULONG ContainerAddRef(IConnectionPointContainer* self) { return ConnectionsOf(self).Owner().AddRef(); }
ULONG ContainerRelease(IConnectionPointContainer* self) { return ConnectionsOf(self).Owner().Release(); }
HRESULT FindPoint(IConnectionPointContainer* self, REFIID iid, IConnectionPoint** point) {
  return ConnectionsOf(self).FindConnectionPoint(iid, point);
}

constexpr IConnectionPointContainerVtbl kContainerEntries = {
    .QueryInterface = &ContainerQueryInterface,
    .AddRef = &ContainerAddRef,
    .Release = &ContainerRelease,
    .FindConnectionPoint = &FindPoint,
};

// The point's entries: it answers its own interfaces and counts on the
// owner's references.
HRESULT PointQueryInterface(IConnectionPoint* self, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!iid || !(SameId(*iid, IID_IUnknown) || SameId(*iid, IID_IConnectionPoint))) return E_NOINTERFACE;
  *object = self;
  ConnectionsOf(self).Owner().AddRef();
  return S_OK;
}
ULONG PointAddRef(IConnectionPoint* self) { return ConnectionsOf(self).Owner().AddRef(); }
ULONG PointRelease(IConnectionPoint* self) { return ConnectionsOf(self).Owner().Release(); }
HRESULT ConnectionInterface(IConnectionPoint* self, IID* iid) {
  if (!iid) return E_POINTER;
  *iid = ConnectionsOf(self).Events();
  return S_OK;
}
HRESULT PointContainer(IConnectionPoint* self, IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  EventConnections& connections = ConnectionsOf(self);
  *container = connections.Container();
  connections.Owner().AddRef();
  return S_OK;
}
HRESULT PointAdvise(IConnectionPoint* self, IUnknown* sink, DWORD* cookie) {
  return ConnectionsOf(self).Advise(sink, cookie);
}
HRESULT PointUnadvise(IConnectionPoint* self, DWORD cookie) { return ConnectionsOf(self).Unadvise(cookie); }

constexpr IConnectionPointVtbl kPointEntries = {
    .QueryInterface = &PointQueryInterface,
    .AddRef = &PointAddRef,
    .Release = &PointRelease,
    .GetConnectionInterface = &ConnectionInterface,
    .GetConnectionPointContainer = &PointContainer,
    .Advise = &PointAdvise,
    .Unadvise = &PointUnadvise,
};

}  // namespace

EventConnections::EventConnections(ComObject& owner, const IID& events)
    : owner_(owner), events_(events), container_{{&kContainerEntries}, this}, point_{{&kPointEntries}, this} {}

EventConnections::~EventConnections() {
  for (IDispatch* sink : std::exchange(sinks_, {}))
    if (sink) sink->lpVtbl->Release(sink);
}

HRESULT EventConnections::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (!iid || !SameId(*iid, events_)) return CONNECT_E_NOCONNECTION;
  *point = Point();
  owner_.AddRef();
  return S_OK;
}

HRESULT EventConnections::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  IDispatch* events = nullptr;
  if (sink->lpVtbl->QueryInterface(sink, &events_, reinterpret_cast<void**>(&events)) != S_OK || !events)
    return CONNECT_E_CANNOTCONNECT;
  const auto free = std::find(sinks_.begin(), sinks_.end(), nullptr);
  const size_t slot = static_cast<size_t>(free - sinks_.begin());
  if (free == sinks_.end())
    sinks_.push_back(events);
  else
    *free = events;
  *cookie = static_cast<DWORD>(slot + 1);
  return S_OK;
}

HRESULT EventConnections::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > sinks_.size() || !sinks_[cookie - 1]) return CONNECT_E_NOCONNECTION;
  IDispatch* sink = std::exchange(sinks_[cookie - 1], nullptr);
  sink->lpVtbl->Release(sink);
  return S_OK;
}

void EventConnections::Fire(DISPID member, std::span<const VARIANT> arguments) {
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  // A sink may connect or let go of sinks while it is called: each slot is
  // looked at when its turn comes.
  for (size_t slot = 0; slot < sinks_.size(); ++slot) {
    IDispatch* sink = sinks_[slot];
    if (!sink) continue;
    sink->lpVtbl->AddRef(sink);
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT result;
    VariantInit(&result);
    UINT argumentError = 0;
    sink->lpVtbl->Invoke(sink, member, &IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                         &argumentError);
    VariantClear(&result);
    sink->lpVtbl->Release(sink);
  }
}

std::u16string EventConnections::FireTextReference(DISPID member, std::u16string_view text) {
  BSTR held = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  VARIANT argument;
  VariantInit(&argument);
  argument.vt = VT_BYREF | VT_BSTR;
  argument.pbstrVal = &held;
  Fire(member, {&argument, 1});
  std::u16string left(held ? held : u"", SysStringLen(held));
  SysFreeString(held);
  return left;
}

}  // namespace ql::automation
