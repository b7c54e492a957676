// The field under the cursor: where it starts and the entry rules its FFW
// and FCW give it, as the status row's field-type indicators show them.
#pragma once

#include <cstdint>

namespace ql::ibm5250 {

struct CurrentField {
  // The field start's position, -1 when no field start precedes.
  int32_t start = -1;
  // The field's first data position (-1 with the cursor on its attribute),
  // its length to the next field start or the screen's end, and its last
  // position.
  int32_t first = -1;
  int32_t length = 0;
  int32_t end = -1;
  // The screen attribute in effect at the cursor, 0xFF when none.
  uint8_t attribute = 0xFF;
  // The field's last position holds a character other than null or blank.
  bool lastOccupied = false;
  uint16_t ffw = 0;
  uint16_t fcw = 0;
  bool bypass = false;
  bool dupEnable = false;
  bool alphaShift = false;
  bool alphaOnly = false;
  bool numericShift = false;
  bool numericOnly = false;
  bool digitsOnly = false;
  bool signedNumeric = false;
  bool autoEnter = false;
  bool fieldExitRequired = false;
  bool monocase = false;
  bool mandatoryEnter = false;
  bool rightAdjustZeroFill = false;
  bool rightAdjustBlankFill = false;
  bool mandatoryFill = false;
  bool doubleByteField = false;
  // Double-byte fields: the kind of text the FCW allows.
  bool dbcsTypeKnown = false;
  bool sbcsAllowed = false;
  bool dbcsOnlyLayout = false;
  bool shiftDelimited = false;

  // Every flag from the words; `onAttribute` when the cursor stands on the
  // field's attribute position (which counts as bypass).
  static CurrentField Decode(int32_t start, uint16_t ffw, uint16_t fcw, bool onAttribute);
  // The field takes single- and double-byte text together.
  bool MixedData() const { return doubleByteField && sbcsAllowed; }
};

}  // namespace ql::ibm5250
