#include "ibm3270/tracenames.h"

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

namespace {

const char* HighlightName(uint8_t value) {
  switch (value) {
    case kHighlightDefault: return "Default";
    case kHighlightNormal: return "Normal";
    case kHighlightBlink: return "Blink";
    case kHighlightReverse: return "Reverse";
    case kHighlightUnderscore: return "Underscore";
    default: return "Unknown value";
  }
}

const char* ColourName(uint8_t value) {
  static constexpr const char* kColours[] = {
      "Neutral Black", "Blue",  "Red",    "Pink",       "Green",          "Turquoise", "Yellow", "Neutral White",
      "Black",         "Deep Blue", "Orange", "Purple", "Pale Green", "Pale Turquoise", "Grey",      "White",
  };
  if (value == 0x00) return "Default set";
  if (value >= 0xF0) return kColours[value - 0xF0];
  return "Unknown value";
}

}  // namespace

const char* AttributeTypeName(uint8_t type) {
  switch (type) {
    case kAttrHighlighting: return "Highlight";
    case kAttrForeground: return "Fore";
    case kAttrCharacterSet: return "Char Set";
    case kAttrBackground: return "Back";
    case kAttrInputControl: return "Input Ctrl";
    default: return "";
  }
}

const char* AttributeValueName(uint8_t type, uint8_t value) {
  switch (type) {
    case kAttrHighlighting: return HighlightName(value);
    case kAttrForeground:
    case kAttrBackground: return ColourName(value);
    case kAttrCharacterSet: return "Not implemented";
    default: return "Unknown type";
  }
}

}  // namespace ql::ibm3270
