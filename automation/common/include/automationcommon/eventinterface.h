// An object's event interface as data: each member's name, DISPID and the
// variant types its arguments travel as, in the member's order. Events are
// fired through it, so that a member is never fired with arguments of
// other types than its sinks are told.
#pragma once

#include <span>
#include <string_view>

#include "automationcommon/eventarguments.h"
#include "automationcommon/eventconnections.h"

namespace ql::automation {

struct EventMember {
  std::u16string_view name;
  DISPID dispid;
  std::span<const VARTYPE> parameters;
};

class EventInterface {
 public:
  constexpr explicit EventInterface(std::span<const EventMember> members) : members_(members) {}
  std::span<const EventMember> Members() const { return members_; }
  // The member of the DISPID; null for none.
  const EventMember* Find(DISPID dispid) const;
  // Whether the arguments are the member's, in number and types.
  bool Matches(DISPID dispid, const EventArguments& arguments) const;

 private:
  std::span<const EventMember> members_;
};

// An object's events: its connection point and its event interface.
class EventSource {
 public:
  EventSource(EventConnections& connections, const EventInterface& face) : connections_(connections), face_(face) {}
  // Fires the member to the sinks when the arguments are the member's;
  // false (nothing fired) when the interface has no such member or the
  // arguments are of other types.
  bool Fire(DISPID dispid, const EventArguments& arguments);
  const EventInterface& Interface() const { return face_; }

 private:
  EventConnections& connections_;
  const EventInterface& face_;
};

}  // namespace ql::automation
