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

// The attribute that SGR codes make of one, code by code. The colours are
// kept as foreground and background and placed at the end, so that the
// loop has no choice of its own to make for a build that swaps them.
class SgrCodesApplied {
 public:
  SgrCodesApplied(const CellAttr& from, const CellAttr& reset, bool swapped)
      : swapped_(swapped),
        flags_(from.flags),
        foreground_(swapped ? from.colour1 : from.colour2),
        background_(swapped ? from.colour2 : from.colour1),
        reset_(&reset) {}

  // The codes in order; false, leaving the rest, at the first extended
  // colour selection.
  bool Apply(std::span<const uint16_t> codes) {
    for (const uint32_t code : codes) {
      if (code == 0) {
        flags_ = reset_->flags;
        foreground_ = swapped_ ? reset_->colour1 : reset_->colour2;
        background_ = swapped_ ? reset_->colour2 : reset_->colour1;
      } else if (code - 30 < 8) {
        foreground_ = kColourOrder[code - 30];
      } else if (code - 40 < 8) {
        background_ = kColourOrder[code - 40];
      } else if (code < kSgrFlagEffects.size()) {
        flags_ = (flags_ & ~kSgrFlagEffects[code].clear) | kSgrFlagEffects[code].set;
        if (code == 10 || code == 11) controlsPrintable_ = static_cast<int32_t>(code) - 10;
      } else if (ql::SgrCodes::SelectsExtendedColour(static_cast<uint16_t>(code))) {
        return false;
      }
    }
    return true;
  }
  CellAttr Attribute() const {
    return {flags_, swapped_ ? foreground_ : background_, swapped_ ? background_ : foreground_};
  }
  // Codes 10 and 11 make the C0 range unprintable or printable; each sets
  // the whole range, so the last of them decides (-1: neither came).
  int32_t ControlsPrintable() const { return controlsPrintable_; }

 private:
  bool swapped_;
  uint32_t flags_;
  uint8_t foreground_;
  uint8_t background_;
  const CellAttr* reset_;
  int32_t controlsPrintable_ = -1;
};

}  // namespace

void VTEx::OnSelectGraphicRendition(const ControlParameters& parameters) {
  // No code, one empty code or a 0 alone (an empty number is 0): the
  // default attribute, whatever the attribute was.
  const int32_t count = parameters.count;
  if (count == 0 || (count == 1 && parameters.values[0] == 0)) {
    attribute_ = defaultAttribute_;
    return;
  }
  ApplyGraphicRendition(parameters);
}

void VTEx::ApplyGraphicRendition(const ControlParameters& parameters) {
  const ql::vt::VtSwitches& switches = Profile().switches;
  // An omitted first code starts from the default, as a 0 would.
  const bool fromDefault =
      switches.sgrStartsFromDefault || (!parameters.Given(0) && FirstParameterOmitted(parameters));
  // The numbers are the codes unless one must be sifted out (or one is
  // joined by a ":"): then the sifted codes are applied instead, from the
  // start.
  SgrCodesApplied applied{fromDefault ? defaultAttribute_ : attribute_, defaultAttribute_, switches.sgrColoursSwapped};
  if (parameters.joined != 0 || !applied.Apply(parameters.Numbers())) {
    ApplySiftedGraphicRendition(parameters, fromDefault);
    return;
  }
  TakeGraphicRendition(applied.Attribute(), applied.ControlsPrintable());
}

void VTEx::ApplySiftedGraphicRendition(const ControlParameters& parameters, bool fromDefault) {
  SgrCodesApplied applied{fromDefault ? defaultAttribute_ : attribute_, defaultAttribute_,
                          Profile().switches.sgrColoursSwapped};
  applied.Apply(ql::SgrCodes(parameters).Codes());
  TakeGraphicRendition(applied.Attribute(), applied.ControlsPrintable());
}

void VTEx::TakeGraphicRendition(const CellAttr& attribute, int32_t controlsPrintable) {
  attribute_ = attribute;
  if (controlsPrintable >= 0 && !Profile().switches.sgrKeepsPrintableRange)
    SetControlsPrintable(controlsPrintable != 0);
}

void VTEx::SetControlsPrintable(bool printable) {
  Session().SetPrintableRange(ql::vt::kAnsiTable, 0, 26, printable ? 1 : 0);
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
  RefreshTextPath();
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
