// The control functions of fields and character attributes: ESC 3 and
// ESC 4 once their bytes are in, and ESC $ 4.
#include "term3164/term3164ex.h"

namespace ql::term3164 {

void Term3164Ex::DefineFieldFromBytes() {
  const auto bytes = ParameterBytes();
  const size_t count = bytes.size();
  const uint8_t attribute = bytes[0] & kFaBits;
  uint8_t flags = 0;
  uint8_t foreground = 0;
  uint8_t background = 0;
  if (count >= 2) flags = static_cast<uint8_t>(bytes[1] * 8);
  if (count >= 3) {
    flags |= (bytes[2] >> 3) & 0x07;
    foreground = bytes[2] & 0x07;
    if (count == 3 && EnablePrgColor) flags |= kFieldColoursGiven;
  }
  if (count >= 4) background = bytes[3] & 0x07;
  if (operatorContext_) {
    const bool allowed = OperatingMode == kBlockMode && !DisableSetField;
    if (!allowed || ((flags & kFieldColoursGiven) != 0 && !EnablePrgColor)) {
      ShowOperatorMessage(kInvalidKey);
      return;
    }
  }
  CurrentRecord().writeCode &= ~kCodeOwnAttribute;
  DefineField(attribute, flags, static_cast<uint8_t>(foreground << 3 | background));
}

void Term3164Ex::CharacterAttributeFromBytes() {
  if (operatorContext_ && !EnablePrgColor) {
    ShowOperatorMessage(kInvalidKey);
    return;
  }
  const auto bytes = ParameterBytes();
  const uint8_t attribute = bytes[0] & kFaBits;
  PageRecord& page = CurrentRecord();
  if (bytes.size() >= 2 && EnablePrgColor) {
    const uint8_t foreground = bytes[1] & 0x07;
    const uint8_t background = bytes.size() >= 3 ? bytes[2] & 0x07 : 0;
    page.writeAttr = AttributeToCellAttr(attribute, false, static_cast<uint8_t>(foreground << 3 | background), true);
    page.writeCode = static_cast<uint8_t>(kCodeOwnAttribute | kCodeColoursGiven | attribute);
  } else {
    page.writeAttr = AttributeToCellAttr(attribute, false, 0, false);
    page.writeCode = static_cast<uint8_t>(kCodeOwnAttribute | attribute);
  }
}

void Term3164Ex::OnEndCharacterAttribute() { CurrentRecord().writeCode &= ~kCodeOwnAttribute; }

}  // namespace ql::term3164
