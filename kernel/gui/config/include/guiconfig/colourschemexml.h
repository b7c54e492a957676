// The colours element of the configuration document: a colour scheme (the
// full state of an attribute map) as one "ColourScheme" element, read back
// into a map, and the names of the attribute codes, colours and field kinds
// the colour editors show.
//
// A ColourScheme holds "palette" (16 colours, the low 24 bits in lower-case
// hexadecimal), "colours" (the colour-number map in decimal), 16 "features"
// (16 entries each: a word of background << 24, foreground << 16 and the
// feature bits, and the explicit flag) and 16 "fields" (a word and the two
// override flags), every number followed by one blank, then the items
// BoldMode, DimMode, UseBgGraphic, GraphicFile and GraphicMode.
#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "colours/attrmap.h"

namespace ql::guiconfig {

// Appends the map's scheme as a ColourScheme element of that name.
void WriteColourSchemeXml(pugi::xml_node parent, const AttrMap& map, std::u16string_view name);
// Takes the scheme's children into the map. Numbers are read in turn and
// the first that does not read ends its value, the entries after it
// unchanged; children and items of other names are passed over.
void ReadColourSchemeXml(pugi::xml_node scheme, AttrMap& map);
// Appends the item AttrNames: "feature" (index, short, long) per attribute
// code with a name; with a display mode, "colour" (index, descr) per named
// colour the emulation uses; "field" (index, descr) per field kind it
// marks.
void WriteAttrNames(pugi::xml_node parent, const AttrMap& map);

}  // namespace ql::guiconfig
