// Names of data-stream values in the engine's trace lines.
#pragma once

#include <cstdint>

namespace ql::ibm3270 {

// An attribute type of Set Attribute ("Highlight", "Fore" …; empty for
// others).
const char* AttributeTypeName(uint8_t type);
// A value of an attribute type ("Blink", "Pale Green", "Unknown value" …).
const char* AttributeValueName(uint8_t type, uint8_t value);

}  // namespace ql::ibm3270
