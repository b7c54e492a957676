// The configuration elements only the GUI session has, by id: the
// keyboard map, the colours, the printer, the hotspots and the mouse map.
// Each has an element name (its help topic is that name and ".index"), a
// module type by which the configuration dialogs choose their editor, and
// a schema: one "DTD" of element definitions in a fixed order. None has a
// module list.
#pragma once

#include <cstdint>

#include <pugixml.hpp>

namespace ql::guiconfig {

enum ConfigElementKind : int32_t {
  kKeyMapElement = 100,
  kColoursElement = 101,
  kPrinterElement = 102,
  kHotspotsElement = 103,
  kMouseMapElement = 104,
};

struct ConfigElementNames {
  const char16_t* name;
  const char16_t* moduleType;
};

bool IsGuiConfigElement(int32_t kind);
// The names of a kind; both null for a kind that is none of the five.
ConfigElementNames ElementNames(int32_t kind);

// Appends the kind's "DTD" to the document's root; nothing for another
// kind.
void WriteElementSchema(pugi::xml_node config, int32_t kind);

// The window message through which a configuration dialog reaches the
// session's window, and the "Link" node naming that window: the first child
// of the root, with the type "HWND", the handle's low 32 bits and the
// message, both in lower-case hexadecimal.
void WriteWindowLink(pugi::xml_node config, uint64_t windowHandle, uint32_t message);

}  // namespace ql::guiconfig
