// Orders taken whole: an order of the order and data state whose
// parameters all lie in the record is applied in one step, with what the
// states would leave after taking it unit by unit. An order cut short by
// the record's end, or one whose meaning depends on a mode (the FDS mode,
// double-byte repeats), is left to the states.
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

uint8_t Byte(uint16_t unit) { return static_cast<uint8_t>(unit); }

}  // namespace

size_t Engine::TakeWholeOrder(std::span<const uint16_t> units) {
  const size_t size = units.size();
  uint16_t address;
  auto taking = [&](size_t count) {
    // The states mark each unit of an order as not data.
    previousWasData_ = false;
    elementWasData_ = false;
    return count;
  };
  switch (Byte(units[0])) {
    case kOrderSetBufferAddress:
      if (size < 3) return 0;
      addressFirst_ = Byte(units[1]);
      addressSecond_ = Byte(units[2]);
      state_ = kStateSbaSecond;
      if (DecodeOrCheck(address)) SetBufferAddress(address);
      state_ = kStateOrderData;
      return taking(3);
    case kOrderStartField:
      if (size < 2) return 0;
      taking(2);
      ClearAttributePairs();
      AddAttributePair(kAttrField, Byte(units[1]));
      StartField(kCellFieldAttribute);
      screenChanged_ = true;
      return 2;
    case kOrderStartFieldExtended: {
      if (size < 2 || settings_.fdsMode) return 0;
      const size_t pairs = Byte(units[1]);
      if (size < 2 + 2 * pairs) return 0;
      taking(2 + 2 * pairs);
      ClearAttributePairs();
      pairTarget_ = pairs;
      for (size_t k = 0; k < pairs; ++k) {
        saType_ = Byte(units[2 + 2 * k]);
        AddAttributePair(saType_, Byte(units[3 + 2 * k]));
      }
      if (pairs > 0) {
        StartField(kCellFieldAttribute | kCellExtendedField);
        screenChanged_ = true;
      }
      return 2 + 2 * pairs;
    }
    case kOrderSetAttribute:
      if (size < 3 || settings_.fdsMode) return 0;
      taking(3);
      saType_ = Byte(units[1]);
      SetAttribute(saType_, Byte(units[2]));
      return 3;
    case kOrderRepeatToAddress:
      if (size < 4 || DoubleByteActive()) return 0;
      taking(4);
      addressFirst_ = Byte(units[1]);
      addressSecond_ = Byte(units[2]);
      state_ = kStateRaCharacter;
      if (DecodeOrCheck(address)) {
        RepeatToAddress(address, Byte(units[3]));
        screenChanged_ = true;
      }
      state_ = kStateOrderData;
      return 4;
    case kOrderGraphicEscape:
      if (size < 2) return 0;
      taking(2);
      GraphicEscape(Byte(units[1]));
      return 2;
    default: return 0;
  }
}

}  // namespace ql::ibm3270
