// Control functions for attributes, modes, controls, character sets,
// resets and VT52 mode.
#include <array>
#include <span>

#include "api/cellattr.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/sgrcodes.h"
#include "vtengine/vtex.h"
#include "vtengine/vtkeystrings.h"
#include "vtengine/vtsequences.h"

namespace ql {

namespace {

// SGR colour digits to the display's colour order (black, blue, green,
// cyan, red, magenta, yellow, white).
constexpr uint8_t kColourOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What the SGR codes below 29 do to the flags, by table: a switch's jump
// goes wrong as often as the codes in a stream change.
struct SgrFlagEffect {
  uint32_t clear;
  uint32_t set;
};
constexpr auto kSgrFlagEffects = [] {
  std::array<SgrFlagEffect, 29> effects{};
  effects[1].set = kCellBold;
  effects[2].set = kCellDim;
  effects[4].set = kCellUnderline;
  effects[5].set = kCellBlink;
  effects[7].set = kCellReverse;
  effects[8].set = kCellHidden;
  effects[22].clear = kCellBold;
  effects[24].clear = kCellUnderline;
  effects[25].clear = kCellBlink;
  effects[27].clear = kCellReverse;
  effects[28].clear = kCellHidden;
  return effects;
}();

constexpr char16_t kVt52Identity[] = u"\x1B/Z";

}  // namespace

void VTEx::OnSelectGraphicRendition(const ControlParameters& parameters) {
  const int32_t count = parameters.count;
  const bool none = count == 0 || (count == 1 && !parameters.Given(0));
  const ql::vt::VtSwitches& switches = Profile().switches;
  CellAttr attribute = none || switches.sgrStartsFromDefault || FirstParameterOmitted(parameters) ? defaultAttribute_
                                                                                                 : attribute_;
  // The numbers are the codes unless some must be sifted out.
  if (!none) {
    if (ql::SgrCodes::AreTheNumbers(parameters)) {
      ApplySgrCodes(parameters.Numbers(), attribute);
    } else {
      ApplySgrCodes(ql::SgrCodes(parameters).Codes(), attribute);
    }
  }
  attribute_ = attribute;
}

void VTEx::ApplySgrCodes(std::span<const uint16_t> codes, CellAttr& attribute) {
  const ql::vt::VtSwitches& switches = Profile().switches;
  const bool swapped = switches.sgrColoursSwapped;
  for (const uint32_t code : codes) {
    if (code == 0) {
      attribute = defaultAttribute_;
    } else if (code - 30 < 8) {
      (swapped ? attribute.colour1 : attribute.colour2) = kColourOrder[code - 30];
    } else if (code - 40 < 8) {
      (swapped ? attribute.colour2 : attribute.colour1) = kColourOrder[code - 40];
    } else if (code < kSgrFlagEffects.size()) {
      attribute.flags = (attribute.flags & ~kSgrFlagEffects[code].clear) | kSgrFlagEffects[code].set;
      if (switches.sgrKeepsPrintableRange) continue;
      if (code == 10) Session().SetPrintableRange(ql::vt::kAnsiTable, 0, 26, 0);
      if (code == 11) Session().SetPrintableRange(ql::vt::kAnsiTable, 0, 26, 1);
    }
  }
}

void VTEx::OnCharacterProtection(const ControlParameters& parameters) {
  switch (parameters.Number(0)) {
    case 0:
    case 2:
      protecting_ = false;
      break;
    case 1:
      protecting_ = true;
      break;
    default:
      break;
  }
}

void VTEx::SetModes(const ControlParameters& parameters, bool on) {
  const bool decPrivate = parameters.privateMarker == u'?';
  const int32_t count = parameters.count;
  for (int32_t i = 0; i < count; ++i) {
    if (decPrivate) {
      SetDecMode(parameters.Number(i), on);
    } else {
      SetAnsiMode(parameters.Number(i), on);
    }
  }
}

void VTEx::OnConformanceLevel(const ControlParameters& parameters) {
  if (DisableModeNBitsSequences) return;
  const int32_t level = parameters.Number(0);
  if (level == 61) {
    OperatingMode = kVt100;
    UseSevenBitControls();
    charsets_.sevenBitOnly = true;
  } else {
    charsets_.sevenBitOnly = false;
    const bool secondGiven = parameters.Given(1);
    const int32_t controls = parameters.Number(1);
    if (level < 62 || level > 64) {
      OperatingMode = 52;
      UseSevenBitControls();
    } else if (!secondGiven || controls == 0 || controls == 2) {
      OperatingMode = 52;
      UseEightBitControls();
    } else if (controls == 1) {
      OperatingMode = 52;
      UseSevenBitControls();
    }
  }
  SetDefaultCharsets();
  RefreshCharacterFilter();
}

void VTEx::OnSevenBitControls() {
  if (!DisableModeNBitsSequences && ControlBits == 8) UseSevenBitControls();
}

void VTEx::OnEightBitControls() {
  if (!DisableModeNBitsSequences && ControlBits == 7) UseEightBitControls();
}

// ESC, the intermediate, then the final (a "%" is completed by one more
// character).
void VTEx::DesignateFromSequence(const ControlParameters& parameters, int32_t g, bool set96) {
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < 3) return;
  Designate(g, DesignatedMap(g, sequence[2], set96));
}

void VTEx::OnHardReset() {
  HardReset();
  Screen().SetCursorDetails(cursorDetails_);
  TakeSnapshot();
  ApplyProperties(true);
}

// ---- VT52 mode --------------------------------------------------------------

void VTEx::OnVt52CursorUp() { MoveCursor(row_ - 1, column_, OriginCursorMode()); }
void VTEx::OnVt52CursorDown() { MoveCursor(row_ + 1, column_, OriginCursorMode()); }
void VTEx::OnVt52CursorRight() { MoveCursor(row_, column_ + 1, OriginCursorMode()); }
void VTEx::OnVt52CursorLeft() { MoveCursor(row_, column_ - 1, OriginCursorMode()); }

void VTEx::InstallLowerSet(const char16_t* name) {
  const TEmCharMap* map = FindMap(name);
  for (uint16_t code = 0; code < 128; ++code) translation_[code] = static_cast<char16_t>(map ? map->Map(code) : code);
  NoteTranslation();
}

void VTEx::OnVt52GraphicsOn() { InstallLowerSet(ql::vt::kDecSpecialGraphics); }
void VTEx::OnVt52GraphicsOff() { InstallLowerSet(ql::vt::kAscii); }

void VTEx::OnVt52EraseToEndOfScreen() { Erase(row_, column_, rows_ - 1, columns_ - 1, ClearAttribute(), false); }
void VTEx::OnVt52EraseToEndOfLine() { Erase(row_, column_, row_, columns_ - 1, ClearAttribute(), false); }

void VTEx::OnVt52Identify() { Session().SendString(kVt52Identity, EmulSession::kSourceAnswer); }

void VTEx::OnVt52KeypadApplication() {
  using namespace ql::vt;
  EnableKeyTable(kEnterCRString, false);
  EnableKeyTable(kEnterCRLFString, false);
  EnableKeyTable(kKeypadNumericStrings, false);
  EnableKeyTable(kKeypadAppStringsVT52, true);
}

void VTEx::OnVt52KeypadNumeric() {
  using namespace ql::vt;
  EnableKeyTable(kKeypadAppStringsVT52, false);
  EnableKeyTable(kKeypadAppStrings7, false);
  EnableKeyTable(kKeypadAppStrings8, false);
  EnableKeyTable(kKeypadNumericStrings, true);
  EnableKeyTable(NewLine ? kEnterCRLFString : kEnterCRString, true);
}

void VTEx::OnVt52LeaveVt52() {
  OperatingMode = kVt100;
  ControlBits = 7;
  charsets_.sevenBitOnly = true;
  ApplyOperatingMode();
}

}  // namespace ql
