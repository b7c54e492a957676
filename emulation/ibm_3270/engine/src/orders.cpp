/*
 * Carries out the orders of a 3270 data stream. ProcessOrder either acts at once or sets state_,
 * so that the next units are read as the order's operands. Characters are written by
 * WriteFormatControl, WriteDataOrUnknown and GraphicEscape, which store the current character
 * attribute before the character and mark the screen as changed. ProcessOrder returns true except
 * where it passes on the result of Receive3270.
 */
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

bool Engine::ProcessOrder(const uint16_t* element) {
  // The order is chosen by the low byte alone, and that byte is also what gets written when it
  // turns out to be data.
  const auto order = static_cast<uint8_t>(*element);
  const bool fujitsuOrders = FujitsuMode() && settings_.fujitsuOrderSet == 2;
  const bool noLineLength = printLineLength_ == kNoLineLength || profile_.formatControlsWithoutLineLength;
  switch (order) {
    case kOrderNull:
    case kOrderCarriageReturn:
    case kOrderNewLine:
    case kOrderEndOfMedium:
    case kOrderDuplicate:
    case kOrderFieldMark: WriteFormatControl(order); return true;
    case kOrderFormFeed:
      WriteFormatControl(order);
      // The form feed has been written as a character by now; the clearing is not done here, just
      // noted in the flag.
      if (noLineLength) clearBeforeCommand_ = true;
      return true;
    case kOrderSubstitute: WriteFormatControl(kSubstituteCharacter); return true;
    case kOrderEightOnes: WriteFormatControl(noLineLength ? kSpace : kOrderEightOnes); return true;
    case kOrderProgramTab: ProgramTab(); return true;
    case kOrderGraphicEscape: state_ = kStateGraphicCharacter; return true;
    case kOrderUnknown09: Trace("\n\n[ Unknown Order %02x.  ]\n", order); return true;
    case kOrderShiftOut:
      // With double-byte support these two bytes are shift characters kept in the buffer. Without
      // it they lead to the same states as Set Attribute and Start Field Extended.
      if (DoubleByteActive()) return WriteDataOrUnknown(order);
      state_ = kStateSaType;
      return true;
    case kOrderShiftIn:
      if (DoubleByteActive()) return WriteDataOrUnknown(order);
      state_ = kStateSfeCount;
      return true;
    case kOrderSetBufferAddress: state_ = kStateSbaFirst; return true;
    case kOrderEraseUnprotectedToAddress: state_ = kStateEuaFirst; return true;
    case kOrderRepeatToAddress: state_ = kStateRaFirst; return true;
    case kOrderInsertCursor:
      PlaceCursor(address_);
      Trace("\n<Insert Cursor at row %d, col %d>\n", address_ / screenColumns_, address_ % screenColumns_);
      return true;
    case kOrderStartFieldFujitsu: state_ = fujitsuOrders ? kStateFujitsuAttribute : kStateFieldAttribute; return true;
    case kOrderStartField: state_ = kStateFieldAttribute; return true;
    case kOrderSetAttribute:
      // In FDS mode the order byte is traced and dropped. The state stays as it is, so the next
      // unit is not taken for an attribute type.
      if (settings_.fdsMode) {
        Trace("\n< SA byte 0x28 in FDS mode >\n");
        return true;
      }
      state_ = kStateSaType;
      return true;
    case kOrderStartFieldExtended:
      if (settings_.fdsMode) {
        Trace("\n< SFE byte 0x29 in FDS mode >\n");
        return true;
      }
      state_ = kStateSfeCount;
      return true;
    case kOrderModifyField: state_ = kStateMfCount; return true;
    case kOrderDeleteLine:
    case kOrderInsertLine:
      if (fujitsuOrders) {
        if (order == kOrderDeleteLine) {
          DeleteLine();
        } else {
          InsertLine();
        }
        screenChanged_ = true;
        return true;
      }
      // Not an order here: the byte is read again as a command.
      Trace("\n\n[ Unknown Order in mode 1 %02x.  ]\n", order);
      // Set before the call, so that Receive3270 finds the command state when it gets the byte
      // again.
      state_ = kStateCommand;
      return Receive3270(element, 1);
    default: return WriteDataOrUnknown(order);
  }
}

// Format controls are written like data characters.
void Engine::WriteFormatControl(uint16_t character) {
  StoreCurrentCharAttr();
  WriteCharacter(character, false);
  screenChanged_ = true;
  elementWasData_ = true;
}

bool Engine::WriteDataOrUnknown(uint16_t element) {
  const bool shift = element == kOrderShiftOut || element == kOrderShiftIn;
  // Below the space, null passes as data, and so do the two shifts while double-byte support is
  // active. Other low values are traced and leave the screen alone.
  if (element == kOrderNull || element >= kSpace || (shift && DoubleByteActive())) {
    StoreCurrentCharAttr();
    WriteCharacter(element, false);
    screenChanged_ = true;
  } else {
    Trace("\n\n[ Unknown Order1 %02x.  ]\n", element);
  }
  // Set for an unknown byte as well, so it counts as data for what follows.
  elementWasData_ = true;
  state_ = kStateOrderData;
  return true;
}

void Engine::ProgramTab() {
  if (!HasSpace()) return;
  // With previousWasData_ set, the tab first clears the rest of the current field; otherwise it
  // just moves.
  if (previousWasData_) {
    const int32_t index = FieldContaining(address_);
    EraseToEndOfField(false, index >= 0 ? &current_->fields[index] : nullptr);
    screenChanged_ = true;
    Trace("\n<Program Tab erased to end of field>\n");
  }
  if (current_->fields.empty()) {
    SetBufferAddress(0);
    return;
  }
  const int32_t before = address_;
  const int32_t next = NextUnprotectedField(false);
  // A next field before the starting address means the search has wrapped, and the buffer address
  // then goes to 0 and not to that field: from 1800 with the next field at 40, it becomes 0.
  SetBufferAddress(next < before ? 0 : next);
}

void Engine::GraphicEscape(uint8_t byte) {
  StoreCurrentCharAttr();
  // Without a table in the profile, the byte stands for itself.
  const uint8_t translated = profile_.graphicEscape ? (*profile_.graphicEscape)[byte] : byte;
  // A translation to 0x60 stands for the plain character.
  const bool plain = translated == 0x60;
  // The translated value serves the test and the trace; outside the plain case the byte is written
  // as it was received, with the second argument true.
  WriteCharacter(plain ? 0x60 : byte, !plain);
  screenChanged_ = true;
  Trace("\n<Graphic Escape: 0x%02x, translates to: 0x%03x>", byte, translated);
}

}  // namespace ql::ibm3270
