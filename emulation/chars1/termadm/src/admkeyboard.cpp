// The key filter: the keyboard lock, forced upper case and the keys that
// act on the terminal itself (reset, page, clear, break, status).
#include "emulbase/emulsession.h"
#include "termadm/adm.h"
#include "termadm/admtables.h"

namespace ql::termadm {

// Returns true when the key is finished with here and false when it should go on, possibly with a
// changed character.
bool TermAdm::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  // An event with neither key nor character passes before the lock test, so it causes no beep.
  if (emulationKey == 0 && event.character == kNoCharacter) return false;
  if (KbdLocked) {
    // Reset is the one key that acts while the keyboard is locked; it beeps as well.
    if (emulationKey == kKeyReset) KeyboardReset();
    Session().Beep();
    return true;
  }
  if (emulationKey <= 0) {
    // Only a-z change: "q" (0x71) becomes "Q" (0x51), and accented letters stay as they are.
    if (DisableLCase && event.character >= u'a' && event.character <= u'z')
      event.character = static_cast<uint16_t>(event.character - u'a' + u'A');
    return false;
  }
  switch (emulationKey) {
    case kKeyReset:
      KeyboardReset();
      return true;
    case kKeyPageEraseLine:
      // The key is used up even when the condition fails. The same holds for the clear and break
      // keys.
      if (PagedPersonality() && editKeysEnabled_) {
        SwitchPage(1 - currentPage_);
        RedrawPage();
      }
      return true;
    case kKeyClearDelete:
      if (editKeysEnabled_) {
        if (PagedPersonality()) {
          ClearField();
        } else {
          ClearScreen(0, 0, 0);
        }
      }
      return true;
    case kKeyShiftClearDelete:
      if (PagedPersonality() && editKeysEnabled_) ClearDelimitedField();
      return true;
    case kKeyBreak:
      // Either flag is enough; break is refused only when the host has switched both off.
      if (breakEnabled_ || editKeysEnabled_) Session().SendBreak(0, kKeyBreak);
      return true;
    case kKeyStatus:
      statusLineShown_ = true;
      ShowStatusLine();
      return true;
    default:
      return false;
  }
}

}  // namespace ql::termadm
