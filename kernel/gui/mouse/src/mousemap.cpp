/*
 * Keeps the bindings as a plain vector that is searched from the front, so the earliest entry for
 * an event wins. Set holds an event to one entry, while Load appends what the section lists
 * without looking for duplicates. Load and Save pass through the text forms of events and actions,
 * with the event as the key and the action as the value. An entry whose action is of type 0 may
 * stand in the map, but Save leaves it out.
 */
#include "guimouse/mousemap.h"

#include <algorithm>
#include <array>

#include "framework/profilestore.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr char16_t kSection[] = u"Mouse";
// The buffers the section's key names and each value are read into.
constexpr uint32_t kKeyNamesUnits = 8192;
constexpr uint32_t kValueUnits = 2048;

// Ctrl and Alt stay false, so a default binding doesn't match while either is held.
MouseEvent Event(int32_t type, bool shift) {
  MouseEvent event;
  event.type = type;
  event.shift = shift;
  return event;
}

MouseAction Action(int32_t type) {
  MouseAction action;
  action.type = type;
  return action;
}

}  // namespace

MouseMap::MouseMap() { SetDefaults(); }

const MouseAction& MouseMap::FindAction(const MouseEvent& event) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const MouseMapEntry& entry) { return entry.event.SameKey(event); });
  // The reference points into the vector or at the member defaultAction_, so a caller must not
  // keep it across a change of the map.
  return found != entries_.end() ? found->action : defaultAction_;
}

void MouseMap::Set(const MouseEvent& event, const MouseAction& action) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const MouseMapEntry& entry) { return entry.event.SameKey(event); });
  if (found == entries_.end()) {
    entries_.push_back({event, action});
  } else if (action.type == kMouseActionNone) {
    entries_.erase(found);
  } else {
    found->action = action;
  }
}

void MouseMap::SetDefaults() {
  // Emptied first, so that each Set below appends and the order is the same every time.
  entries_.clear();
  Set(Event(kMouseLeftDown, false), Action(kMouseActionMoveCursorBlockMark));
  Set(Event(kMouseLeftDown, true), Action(kMouseActionMoveCursorStreamMark));
  Set(Event(kMouseRightDown, false), Action(kMouseActionPopupMenu));
  Set(Event(kMouseLeftDoubleClick, false), Action(kMouseActionSelectWord));
  Set(Event(kMouseLeftDoubleClick, true), Action(kMouseActionSendWord));
}

void MouseMap::Load(TProfileStore& store) {
  entries_.clear();
  std::u16string names(kKeyNamesUnits, u'\0');
  store.GetKeyNames(kSection, names.data(), kKeyNamesUnits);
  std::array<char16_t, kValueUnits> value{};
  // The names stand one after another, each ended by a null, and an empty name ends the list: "a",
  // null, "b", null, null gives "a" and "b".
  for (size_t at = 0; at < names.size() && names[at] != 0;) {
    // Without a further null find gives npos; the minimum then ends the name at the end of the
    // buffer.
    const size_t end = std::min(names.find(u'\0', at), names.size());
    const std::u16string key = names.substr(at, end - at);
    at = end + 1;
    // Clears the previous key's value, so nothing of it can show behind a shorter one.
    value.fill(u'\0');
    store.ReadString(kSection, key.c_str(), u"", value.data(), kValueUnits);
    // The view below gets a pointer without a length, so a null must stand in the buffer even when
    // a value fills it.
    value.back() = u'\0';
    if (value[0] == 0) continue;
    const MouseEvent event = MouseEvent::Parse(key);
    // Covers keys that aren't events as well: "nonsense" has no ":" and parses to type 0.
    if (event.type == kMouseNone) continue;
    // An action of type 0 is kept here and counts as a binding, so a section holding just such an
    // entry doesn't bring the defaults back.
    entries_.push_back({event, MouseAction::Parse(ql::View(value.data()))});
  }
  if (entries_.empty()) SetDefaults();
}

void MouseMap::Save(TProfileStore& store) const {
  // Deleted first, since writing alone would leave the keys of bindings removed from the map. If
  // nothing is written afterwards, the next Load finds no binding and sets the defaults.
  store.DeleteGroup(kSection);
  for (const MouseMapEntry& entry : entries_) {
    if (entry.action.type == kMouseActionNone) continue;
    store.WriteString(kSection, entry.event.ToString().c_str(), entry.action.ToString().c_str());
  }
}

}  // namespace ql
