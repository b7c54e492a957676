// The mouse map's item of the configuration document: its bindings as
// "Map" children (Event and Action in their text forms), written out and
// taken back.
#pragma once

#include <pugixml.hpp>

#include "guimouse/mousemap.h"

namespace ql::guiconfig {

// Item "MouseMap" with the bindings whose action type is not 0, in order.
void WriteMouseMapItem(pugi::xml_node parent, const MouseMap& map);
// The map emptied, then one binding per child "Map" whose Event has a type
// other than 0.
void ApplyMouseMap(pugi::xml_node item, MouseMap& map);

}  // namespace ql::guiconfig
