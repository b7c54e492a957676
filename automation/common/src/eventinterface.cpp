#include "automationcommon/eventinterface.h"

#include <algorithm>

namespace ql::automation {

const EventMember* EventInterface::Find(DISPID dispid) const {
  const auto found =
      std::find_if(members_.begin(), members_.end(), [dispid](const EventMember& member) { return member.dispid == dispid; });
  return found == members_.end() ? nullptr : &*found;
}

bool EventInterface::Matches(DISPID dispid, const EventArguments& arguments) const {
  const EventMember* member = Find(dispid);
  if (!member) return false;
  const std::span<const VARIANT> given = arguments.List();
  return std::equal(given.begin(), given.end(), member->parameters.begin(), member->parameters.end(),
                    [](const VARIANT& argument, VARTYPE type) { return argument.vt == type; });
}

bool EventSource::Fire(DISPID dispid, const EventArguments& arguments) {
  if (!face_.Matches(dispid, arguments)) return false;
  connections_.Fire(dispid, arguments.List());
  return true;
}

}  // namespace ql::automation
