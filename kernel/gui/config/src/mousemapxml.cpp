/*
 * Writes a mouse map as Map nodes of event and action texts, and rebuilds one from such nodes.
 */
#include "guiconfig/mousemapxml.h"

#include "framework/configxml.h"
#include "guiconfig/configitems.h"
#include "text/utf16.h"

namespace ql::guiconfig {

void WriteMouseMapItem(pugi::xml_node parent, const MouseMap& map) {
  XmlAddItem(parent, u"MouseMap", nullptr);
  pugi::xml_node item = parent.last_child();
  for (const MouseMapEntry& entry : map.Entries()) {
    // An entry without an action stays in the map but is not listed, so it is gone after a round
    // trip.
    if (entry.action.type == kMouseActionNone) continue;
    pugi::xml_node binding = item.append_child("Map");
    binding.append_attribute("Event").set_value(Utf16ToUtf8(entry.event.ToString()).c_str());
    binding.append_attribute("Action").set_value(Utf16ToUtf8(entry.action.ToString()).c_str());
  }
}

void ApplyMouseMap(pugi::xml_node item, MouseMap& map) {
  // The item replaces the whole map, defaults included, even when none of its bindings can be
  // used.
  map.Clear();
  for (const pugi::xml_node binding : item.children("Map")) {
    const MouseEvent event = MouseEvent::Parse(AttributeText(binding, "Event"));
    if (event.type == kMouseNone) continue;
    map.Append({event, MouseAction::Parse(AttributeText(binding, "Action"))});
  }
}

}  // namespace ql::guiconfig
