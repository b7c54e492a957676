// The font banks, the maps they install for the two halves of the host
// codes, and the personalities' identification.
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "wyse/wysecharsets.h"
#include "wyse/wyse.h"

namespace ql::wyse {

int32_t& Wyse::Bank(int32_t bank) {
  switch (bank) {
    case 1:
      return G1CharMap;
    case 2:
      return G2CharMap;
    case 3:
      return G3CharMap;
    default:
      return G0CharMap;
  }
}

void Wyse::ApplyCharSets() {
  const int32_t bank = charSetShift_ == 1 ? SecondarySet : PrimarySet;
  const bool known = bank >= 0 && bank <= 3;
  InstallMap(known ? Bank(bank) : kNativeMode, false);
  const int32_t next = bank + 1 > 3 || bank + 1 < 0 ? 0 : bank + 1;
  InstallMap(Bank(next), true);
}

// The lower half starts from the identity, so codes no set covers (DEL and
// 0xFF) show as themselves.
void Wyse::InstallMap(int32_t map, bool upper) {
  const TEmCharMap& set = charSets_[static_cast<size_t>(map >= 0 && map < kCharSetCount ? map : kNativeMode)];
  Session().SelectCharMap(set, upper ? 0x80 : 0, !upper);
}

void Wyse::SetIdString(int32_t which) {
  switch (which) {
    case kWyse50:
      idString_ = u"50\r";
      break;
    case kWyse60:
      idString_ = u"60\r";
      break;
    case kWyse350:
      idString_ = u"350\r";
      break;
    default:
      break;
  }
}

// The configured personality stays: the controls that depend on it keep
// following it; the host's request changes the identification and clears
// the pages.
void Wyse::RequestPersonality(int32_t requested) {
  MoveCursorTo(0, 0);
  if (requested == personality) return;
  SetIdString(requested);
  layoutLines_ = kStandardRows;
  ResetPages(1);
  if (graphicsMode_)
    InstallGraphicsOverlay();
  else
    ApplyCharSets();
}

void Wyse::WriteProtected(char16_t character) {
  WriteChar(character, static_cast<uint32_t>(writeProtect_), kCodeProtected, false);
}

}  // namespace ql::wyse
