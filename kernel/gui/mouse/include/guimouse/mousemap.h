// The mouse map of a terminal window: which action each mouse event (type
// and modifiers) is bound to, in the order the bindings were made, kept in
// the section "Mouse" of the session configuration.
#pragma once

#include <vector>

#include "guimouse/mouseevent.h"

namespace ql {

class TProfileStore;

struct MouseMapEntry {
  MouseEvent event;
  MouseAction action;
};

class MouseMap {
 public:
  // The default bindings.
  MouseMap();

  // The action of the first entry with the event's type and modifiers; an
  // action of type 0 when there is none.
  const MouseAction& FindAction(const MouseEvent& event) const;
  // A new event is appended, whatever the action; for an event the map
  // holds, an action of type 0 removes its entry, any other replaces its
  // action.
  void Set(const MouseEvent& event, const MouseAction& action);
  // Left button down marks a rectangle and moves the cursor there (with
  // Shift a stream), the right button down asks for the popup menu, a
  // left double click selects the word (with Shift sends it).
  void SetDefaults();
  const std::vector<MouseMapEntry>& Entries() const { return entries_; }
  // No binding left: every event finds the action of type 0.
  void Clear() { entries_.clear(); }
  // The entry after the others, also for an event the map already binds
  // (FindAction finds the earlier one).
  void Append(const MouseMapEntry& entry) { entries_.push_back(entry); }

  // The bindings of the section "Mouse" of the store's file: key = event,
  // value = action; empty values and events of type 0 are skipped. Without
  // one binding left, the defaults.
  void Load(TProfileStore& store);
  // The section written anew with every binding whose action is not 0.
  void Save(TProfileStore& store) const;

 private:
  std::vector<MouseMapEntry> entries_;
  MouseAction defaultAction_;
};

}  // namespace ql
