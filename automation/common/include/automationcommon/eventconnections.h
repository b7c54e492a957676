// An object's events: its connection point container and the one connection
// point of its event interface. Sinks connect to the point (each answers
// QueryInterface for the event interface's id with a dispatch interface)
// and are called in the order of their slots; a freed slot is taken by the
// next sink that connects.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automationcommon/comobject.h"

namespace ql::automation {

class EventConnections {
 public:
  EventConnections(ComObject& owner, const IID& events);
  ~EventConnections();
  EventConnections(const EventConnections&) = delete;
  EventConnections& operator=(const EventConnections&) = delete;

  // What the owner answers for IID_IConnectionPointContainer.
  IConnectionPointContainer* Container() { return &container_.face; }
  IConnectionPoint* Point() { return &point_.face; }

  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point);
  HRESULT Advise(IUnknown* sink, DWORD* cookie);
  HRESULT Unadvise(DWORD cookie);
  // Invokes the member on every sink, in slot order (DISPATCH_METHOD,
  // IID_NULL, LOCALE_USER_DEFAULT), with the arguments in the member's
  // order, which the sinks receive reversed as Invoke passes them;
  // by-reference arguments carry back what the sinks wrote. Each sink is
  // held during its call; its failure does not stop the others, and the
  // results are not looked at.
  void Fire(DISPID member, std::span<const VARIANT> arguments);

  // Fires the member with the text as its one argument by reference
  // (VT_BYREF | VT_BSTR) and answers the text the sinks left: InitEvent,
  // which lets a host name the global INI file before the kernel is
  // initialised.
  std::u16string FireTextReference(DISPID member, std::u16string_view text);
  ComObject& Owner() { return owner_; }
  const IID& Events() const { return events_; }

 private:
  ComObject& owner_;
  IID events_;
  InterfaceSlot<IConnectionPointContainer, EventConnections> container_;
  InterfaceSlot<IConnectionPoint, EventConnections> point_;
  // The sinks by slot; null for a free slot.
  std::vector<IDispatch*> sinks_;
};

}  // namespace ql::automation
