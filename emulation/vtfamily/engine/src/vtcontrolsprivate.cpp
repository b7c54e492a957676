// Control functions that builds add, second group: the form feed that may
// erase the screen, REP, the attribute fill to a position, the ANSI modes
// without the DEC private ones, the private modes introduced by ">" and the
// fixed secondary device attributes answer.
#include <algorithm>
#include <array>
#include <string>

#include "api/screenrecords.h"
#include "api/terminalmodes.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "vtengine/vtex.h"

namespace ql {

void VTEx::OnFormFeed() {
  if (!formFeedClears_) {
    OnLineFeed();
    return;
  }
  Erase(0, 0, rows_ - 1, columns_ - 1, ClearAttribute(), false);
  AddressCursor(0, 0);
}

// A count of 0 or below (as a 16-bit number) repeats nothing. The character
// goes through the text output as the host's own text does, in runs of
// copies.
void VTEx::OnRepeatCharacter(const ControlParameters& parameters) {
  int32_t count = static_cast<int16_t>(parameters.Number(0));
  std::array<char16_t, 256> copies;
  copies.fill(lastCharacter_);
  while (count > 0) {
    const int32_t run = std::min(count, static_cast<int32_t>(copies.size()));
    OutputText(copies.data(), run);
    count -= run;
  }
}

// The end lies Pn (16-bit, signed) cells on: Pn divided by the width gives
// rows from the cursor row (at most the last row), the remainder columns
// from the cursor column, which may lie beyond the row; the display model
// takes such a region as it takes any other.
void VTEx::OnAttributeFill(const ControlParameters& parameters) {
  const int32_t cells = static_cast<int16_t>(parameters.Number(0));
  const int32_t columnOffset = cells % columns_;
  const int32_t row = std::min((cells - columnOffset) / columns_ + row_, rows_ - 1);
  const int32_t column = columnOffset + column_;
  const CellAttr attribute = attribute_;
  Screen().KeepOnWrite(true, false, false);
  Screen().FillRegion({row_, column_}, {row, column}, attribute, kWholeAttributeMask, u'\0');
  Screen().KeepOnWrite(false, false, false);
  MoveCursor(row, column, OriginCursorMode());
}

void VTEx::SetAnsiModes(const ControlParameters& parameters, bool on) {
  const int32_t count = parameters.count;
  for (int32_t i = 0; i < count; ++i) SetAnsiMode(parameters.Number(i), on);
}

void VTEx::SetPrivateModes(const ControlParameters& parameters, bool on) {
  const int32_t count = parameters.count;
  for (int32_t i = 0; i < count; ++i) SetPrivateMode(parameters.Number(i), on);
}

// The cursor modes change the kernel's cursor details and leave the cursor
// visible, except mode 5 set. Mode 27 switches whatever
// DisableModeNBitsSequences says and whatever the width in force.
void VTEx::SetPrivateMode(int32_t mode, bool on) {
  const bool cursorMode = mode == 2 || mode == 3 || mode == 5;
  CursorDetailsRecord details{};
  if (cursorMode) {
    Screen().ReadCursorDetails(details);
    details.visible = 1;
  }
  switch (mode) {
    case 2:
      details.blink = on ? 1 : 0;
      break;
    case 3:
      details.shape = on ? kCursorFullBlock : kCursorHorizontalLine;
      break;
    case 4:
      Insert = on;
      break;
    case 5:
      details.visible = on ? 0 : 1;
      break;
    case 9:
      autowrap_ = on;
      break;
    case 20:
      // Reset leaves scancode mode, so that keys go out as key strings again.
      ScancodeMode = on;
      modifierPrefixSent_ = false;
      break;
    case 21:
      SetAnsiMode(kAnsiModeNewLine, on);
      break;
    case 22:
      formFeedClears_ = on;
      break;
    case 27:
      if (on) {
        UseEightBitControls();
      } else {
        UseSevenBitControls();
      }
      break;
    default:
      break;
  }
  if (cursorMode) Screen().SetCursorDetails(details);
}

void VTEx::OnFixedSecondaryAttributes() {
  const std::u16string answer = kCsi + std::u16string(Profile().secondaryAttributes);
  Session().SendString(answer.c_str(), EmulSession::kSourceAnswer);
}

}  // namespace ql
