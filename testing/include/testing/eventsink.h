// A sink of an automation object's events, as a host program's test
// connects one: it answers the event interface's id, writes every event
// down as it arrived ("eb bstr \"hi\" i4 1 i4 3", the DISPID in hex, a value
// by reference after "&"), then hands it to the handler, when there is one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "automationcommon/comobject.h"

namespace ql::testing {

class EventSink : public automation::ComObject {
 public:
  explicit EventSink(const IID& events);
  IUnknown* Unknown() { return reinterpret_cast<IUnknown*>(&face_.face); }
  std::vector<std::string> seen;
  std::function<void(DISPID member, DISPPARAMS& arguments)> handler;
  // The events seen of the member.
  std::vector<std::string> SeenOf(DISPID member) const;
  // The sink's Invoke: the event written down and handed on.
  virtual HRESULT Received(DISPID member, DISPPARAMS* arguments);

 protected:
  void* InterfaceFor(const IID& iid) override;

 private:
  IID events_;
  automation::InterfaceSlot<IDispatch> face_;
};

}  // namespace ql::testing
