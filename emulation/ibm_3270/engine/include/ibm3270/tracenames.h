// Names of data-stream values in the engine's trace lines.
#pragma once

#include <cstdint>

namespace ql::ibm3270 {

// An attribute type of Set Attribute ("Highlight", "Fore" …; empty for
// others).
const char* AttributeTypeName(uint8_t type);
// A value of an attribute type ("Blink", "Pale Green", "Unknown value" …).
const char* AttributeValueName(uint8_t type, uint8_t value);

// A command ("CM_WRITE" …; "UNKNOWN COMMAND" for others).
const char* CommandName(uint8_t code);
// An order or format control ("OD_SET_BUF_ADDRESS" …; empty for data);
// the Fujitsu order set names 0x1B, 0x39 and 0x3A its own way.
const char* OrderName(uint8_t code, bool fujitsuOrders);
// A structured field ("SF_CREATE_PARTITION" …; empty for unknown); 0x21
// and 0xEF are named only in Fujitsu mode.
const char* StructuredFieldName(uint16_t id, bool fujitsuMode);
// A state of the receiver ("ST_COMMAND" …; "ST_INVALID" for others).
const char* ParserStateName(int32_t state);

}  // namespace ql::ibm3270
