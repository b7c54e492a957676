// Identification, personalities, font banks and the graphics overlay.
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "wyse/wysecharsets.h"
#include "wyse/wyseex.h"

namespace ql::wyse {

// The answer is whatever SetIdString stored last, such as "60" with a carriage return, so it
// follows a personality the host has requested.
void WyseEx::OnSendIdentity() { Session().SendString(IdString().c_str(), EmulSession::kSourceAnswer); }

// A request for the configured personality still homes the cursor, but RequestPersonality then
// returns without clearing the pages.
void WyseEx::OnPersonality(const ControlParameters& parameters) {
  switch (parameters.Final()) {
    case u'"':
      RequestPersonality(kWyse50);
      break;
    case u'4':
      RequestPersonality(kWyse60);
      break;
    case u'@':
      RequestPersonality(kWyse350);
      break;
    default:
      break;
  }
}

// In graphics mode the overlay must stay installed. Bank changes are only recorded then, and take
// effect when ETX ends the mode.
void WyseEx::ApplyCharSetsUnlessGraphics() {
  if (!graphicsMode_) ApplyCharSets();
}

// The sequence is ESC c @ bank set: the bank and the set code are its last
// two characters.
void WyseEx::OnLoadFontBank(const ControlParameters& parameters) {
  // The length test also keeps size() - 2 from wrapping round below zero.
  if (!Wyse60Or350() || parameters.sequence.size() < 2) return;
  const char16_t bank = parameters.sequence[parameters.sequence.size() - 2];
  const int32_t map = CharSetOfCode(parameters.Final());
  // The bank is checked here because Bank() would turn any other number into bank 0.
  if (map >= 0 && bank >= u'0' && bank <= u'3') Bank(bank - u'0') = map;
  ApplyCharSetsUnlessGraphics();
}

void WyseEx::OnSelectBank(const ControlParameters& parameters) {
  if (!Wyse60Or350() || parameters.sequence.size() < 2) return;
  const bool primary = parameters.sequence[parameters.sequence.size() - 2] == u'B';
  int32_t& selected = primary ? PrimarySet : SecondarySet;
  const char16_t x = parameters.Final();
  // A digit chooses a bank; a set code loads that set into the bank already chosen. After "B2",
  // "BG" puts Graphics 3 into bank 2.
  if (x >= u'0' && x <= u'3') {
    selected = x - u'0';
  } else if (const int32_t map = CharSetOfCode(x); map >= 0 && selected >= 0 && selected <= 3) {
    Bank(selected) = map;
  }
  ApplyCharSetsUnlessGraphics();
}

void WyseEx::OnShiftBank(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  charSetShift_ = parameters.Final() == u'E' ? 1 : 0;
  ApplyCharSetsUnlessGraphics();
}

void WyseEx::OnGraphicsCharacter(const ControlParameters& parameters) {
  const char16_t c = parameters.Final();
  if (c == kStx) {
    graphicsMode_ = true;
    InstallGraphicsOverlay();
    // Saved only once, so a second STX does not replace the saved value with the forced one.
    if (savedWriteProtect_ == kNothingSaved) savedWriteProtect_ = writeProtect_;
    if (protectMode_) writeProtect_ = kWriteProtectOn;
  } else if (c == kEtx) {
    graphicsMode_ = false;
    if (savedWriteProtect_ != kNothingSaved) {
      writeProtect_ = savedWriteProtect_;
      savedWriteProtect_ = kNothingSaved;
    }
    ApplyCharSets();
  } else {
    // One character of the overlay.
    if (!graphicsMode_) InstallGraphicsOverlay();
    savedWriteProtect_ = writeProtect_;
    if (protectMode_) writeProtect_ = kWriteProtectOn;
    WriteProtected(c);
    writeProtect_ = savedWriteProtect_;
    ApplyCharSetsUnlessGraphics();
  }
}

void WyseEx::OnEscapeCharacter(const ControlParameters& parameters) {
  const char16_t c = parameters.Final();
  if (c >= 0x20 || !Wyse60Or350()) return;
  InstallGraphicsOverlay();
  // The overlay repeats its control code images from 0x20 up, so 0x1A is written as 0x3A and still
  // shows 0x2500.
  WriteProtected(static_cast<char16_t>(c + 0x20));
  ApplyCharSets();
}

}  // namespace ql::wyse
