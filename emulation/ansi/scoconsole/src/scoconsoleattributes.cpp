// The control functions of modes, the keypad, SGR, the character-set
// designations and the SCO sequences of colours, blink, cursor shape and
// the screen fill.
#include <algorithm>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "scoconsole/scoconsoleex.h"

namespace ql::scoconsole {
namespace {

// ANSI colour number to the display's palette index.
constexpr uint8_t kAnsiColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// SCO colour numbers 0 to 15 are palette indexes; other numbers give 7.
uint8_t ScoColour(int32_t number) { return number >= 0 && number < 16 ? static_cast<uint8_t>(number) : 7; }

// The modes that apply with the question mark, and the one without.
constexpr int32_t kCursorKeysMode = 1;
constexpr int32_t kColumnsMode = 3;
constexpr int32_t kAutowrapMode = 7;
constexpr int32_t kReturnCrLfMode = 43;
constexpr int32_t kCrMovesDownMode = 44;
constexpr int32_t kLfReturnsMode = 45;
constexpr int32_t kNewLineMode = 20;

constexpr int32_t kNarrowColumns = 80;
constexpr int32_t kWideColumns = 132;

}  // namespace

// ---- modes ----------------------------------------------------------------------

void ScoConsoleEmEx::OnSetMode(const ControlParameters& parameters) { SetModes(parameters, true); }

void ScoConsoleEmEx::OnResetMode(const ControlParameters& parameters) { SetModes(parameters, false); }

void ScoConsoleEmEx::SetModes(const ControlParameters& parameters, bool on) {
  const bool marked = parameters.privateMarker == u'?';
  for (const uint16_t mode : parameters.Numbers()) {
    if (!marked) {
      if (mode == kNewLineMode) {
        SwitchKeyTable(kReturnCrKeys, !on);
        SwitchKeyTable(kReturnCrLfKeys, on);
      }
      continue;
    }
    switch (mode) {
      case kCursorKeysMode:
        SetCursorKeyMode(on ? kModeOn : kModeOff);
        SwitchKeyTable(kCursorNormalKeys, !on);
        SwitchKeyTable(kCursorApplicationKeys, on);
        break;
      case kColumnsMode:
        Resize(Rows(), on ? kWideColumns : kNarrowColumns);
        break;
      case kAutowrapMode:
        SetWrap(on);
        break;
      case kReturnCrLfMode:
        SwitchKeyTable(on ? kReturnCrLfKeys : kReturnCrKeys, true);
        break;
      case kCrMovesDownMode:
        SetCrMode(on);
        break;
      case kLfReturnsMode:
        SetLfMode(on);
        break;
      default:
        break;
    }
  }
}

void ScoConsoleEmEx::OnKeypadApplication() {
  SetKeypadMode(kModeOn);
  SwitchKeyTable(kKeypadNumericKeys, false);
  SwitchKeyTable(kKeypadApplicationKeys, true);
}

void ScoConsoleEmEx::OnKeypadNumeric() {
  SetKeypadMode(kModeOff);
  SwitchKeyTable(kKeypadApplicationKeys, false);
  SwitchKeyTable(kKeypadNumericKeys, true);
}

// ---- SGR ------------------------------------------------------------------------

// Foreground and background numbers of the SCO table for the current
// attribute; a number above 15 leaves its colour.
void ScoConsoleEmEx::SetColourNumbers(const ControlParameters& parameters, int32_t first) {
  CellAttr& attribute = MutableAttribute();
  if (parameters.count > first && parameters.Number(first) <= 15)
    attribute.colour2 = ScoColour(parameters.Number(first));
  if (parameters.count > first + 1 && parameters.Number(first + 1) <= 15)
    attribute.colour1 = ScoColour(parameters.Number(first + 1));
}

void ScoConsoleEmEx::OnSelectGraphicRendition(const ControlParameters& parameters) {
  if (parameters.count == 0) {
    ApplyRendition(0);
    return;
  }
  if (parameters.Number(0) == 2) {
    SetColourNumbers(parameters, 1);
    return;
  }
  if (parameters.Number(0) == 7 && parameters.count == 3) {
    ApplyRendition(7);
    SetColourNumbers(parameters, 1);
    return;
  }
  for (const uint16_t value : parameters.Numbers()) ApplyRendition(value);
}

// Each of the flag values replaces the flags word.
void ScoConsoleEmEx::ApplyRendition(int32_t value) {
  CellAttr& attribute = MutableAttribute();
  auto takeColours = [&attribute](const CellAttr& pair) {
    attribute.colour1 = pair.colour1;
    attribute.colour2 = pair.colour2;
  };
  switch (value) {
    case 0:
      attribute.flags = 0;
      takeColours(NormalPair());
      break;
    case 1:
      attribute.flags = kCellBold;
      break;
    case 4:
      attribute.flags = kCellUnderline;
      break;
    case 5:
      attribute.flags = kCellBlink;
      break;
    case 7:
      attribute.flags = kCellReverse;
      if (HostColours()) takeColours(ReversePair());
      break;
    case 3:
    case 8:
      attribute.flags = kCellHidden;
      break;
    case 10:
      SelectFont(kPrimaryFont);
      break;
    case 11:
      SelectFont(kFirstAlternateFont);
      break;
    case 12:
      SelectFont(kSecondAlternateFont);
      break;
    default:
      if (value >= 30 && value <= 37) attribute.colour2 = kAnsiColours[value - 30];
      if (value >= 40 && value <= 47) attribute.colour1 = kAnsiColours[value - 40];
      break;
  }
}

// ---- character sets -------------------------------------------------------------

void ScoConsoleEmEx::OnDesignateG0(const ControlParameters& parameters) {
  if (!parameters.records.empty()) Designate(kG0, static_cast<char16_t>(parameters.records.back().value));
}

void ScoConsoleEmEx::OnDesignateG1(const ControlParameters& parameters) {
  if (!parameters.records.empty()) Designate(kG1, static_cast<char16_t>(parameters.records.back().value));
}

// ---- SCO colours ----------------------------------------------------------------

void ScoConsoleEmEx::OnBlink(const ControlParameters& parameters) {
  CellAttr& attribute = MutableAttribute();
  attribute.flags = parameters.Number(0) != 0 ? attribute.flags | kCellBlink : attribute.flags & ~kCellBlink;
}

void ScoConsoleEmEx::OnNormalForeground(const ControlParameters& parameters) {
  MutableNormalPair().colour2 = MutableAttribute().colour2 = ScoColour(parameters.Number(0));
  SetHostColours();
}

void ScoConsoleEmEx::OnNormalBackground(const ControlParameters& parameters) {
  MutableNormalPair().colour1 = MutableAttribute().colour1 = ScoColour(parameters.Number(0));
  SetHostColours();
}

// The reverse pair is kept as the display swaps it: its foreground in the
// background byte.
void ScoConsoleEmEx::OnReverseForeground(const ControlParameters& parameters) {
  const uint8_t colour = ScoColour(parameters.Number(0));
  MutableReversePair().colour1 = colour;
  if (Attribute().flags & kCellReverse) MutableAttribute().colour1 = colour;
  SetHostColours();
}

void ScoConsoleEmEx::OnReverseBackground(const ControlParameters& parameters) {
  const uint8_t colour = ScoColour(parameters.Number(0));
  MutableReversePair().colour2 = colour;
  if (Attribute().flags & kCellReverse) MutableAttribute().colour2 = colour;
  SetHostColours();
}

void ScoConsoleEmEx::OnGraphicForeground(const ControlParameters& parameters) {
  const uint8_t colour = ScoColour(parameters.Number(0));
  MutableGraphicPair().colour2 = colour;
  if (Font() != kPrimaryFont) MutableAttribute().colour2 = colour;
  SetHostColours();
}

void ScoConsoleEmEx::OnGraphicBackground(const ControlParameters& parameters) {
  const uint8_t colour = ScoColour(parameters.Number(0));
  MutableGraphicPair().colour1 = colour;
  if (Font() != kPrimaryFont) MutableAttribute().colour1 = colour;
  SetHostColours();
}

// ---- cursor shape and screen fill -----------------------------------------------------

// CSI = s ; e C: a start line below the end line hides the cursor;
// otherwise the smaller line chooses the shape.
void ScoConsoleEmEx::OnCursorShape(const ControlParameters& parameters) {
  const int32_t start = parameters.Number(0);
  const int32_t end = parameters.Number(1);
  CursorDetailsRecord details{1, 1, kCursorFullBlock, 0, 0};
  Screen().ReadCursorDetails(details);
  if (parameters.count >= 2 && start > end) {
    details.visible = 0;
  } else {
    const int32_t line = std::min(start, end);
    details.shape = line <= 4 ? 1 : line <= 8 ? 2 : 3;
    details.visible = 1;
  }
  Screen().SetCursorDetails(details);
}

void ScoConsoleEmEx::OnScreenAlignment(const ControlParameters& parameters) {
  if (parameters.Final() == u'8') Screen().ClearRows(0, Rows() - 1, CellAttr{0, 0, 15}, u'E');
}

}  // namespace ql::scoconsole
