// Control functions that builds add to the engine's vocabulary: direct
// cursor addressing, the cursor and screen controls, the saved position,
// scrolling up and down, backward tabulation, reports, the national toggle,
// 7-bit and 8-bit controls, the keyboard lock and the host's function-key
// definitions.
#include <algorithm>
#include <array>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "vtengine/vtex.h"

namespace ql {

namespace {

// Parameters of CSI Pn "p".
constexpr int32_t kBlinkScreen = 0;
constexpr int32_t kBlinkStatusLineOff = 3;
constexpr int32_t kPositionReport = 5;
// What rows and columns are counted from in direct addressing and in the
// cursor position report (introduced by FS).
constexpr int32_t kAddressBias = 32;

// Fixed answers, always in the 7-bit form.
constexpr char16_t kTerminalReport[] = u"\x1bPtA\x1b\\";
constexpr char16_t kConfigurationReport[] = u"\x1bP4y830116\x1b\\";
constexpr char16_t kControlsReport7[] = u"\x1bP22y7\x1b\\";
constexpr char16_t kControlsReport8[] = u"\x90" u"22y8\x9c";

}  // namespace

void VTEx::OnDirectCursorAddress(const ControlParameters& parameters) {
  const std::span<const SequenceParam> records = parameters.records;
  if (records.size() < 2) return;
  AddressCursor(records[0].value - kAddressBias, records[1].value - kAddressBias);
}

// The cursor's details go back to the kernel whatever the parameter.
void VTEx::OnCursorScreenControls(const ControlParameters& parameters) {
  CursorDetailsRecord details{};
  Screen().ReadCursorDetails(details);
  const int32_t code = parameters.Number(0);
  switch (code) {
    case 6:
    case 7:
      details.visible = code == 7 ? 1 : 0;
      break;
    case 11:
      details.shape = kCursorFullBlock;
      break;
    case 12:
      details.shape = kCursorHorizontalLine;
      break;
    case 13:
    case 14:
      details.blink = code == 13 ? 1 : 0;
      break;
    case kPositionReport: {
      const std::array<char16_t, 3> report = {kFs, static_cast<char16_t>(row_ + kAddressBias),
                                              static_cast<char16_t>(column_ + kAddressBias)};
      Session().SendChars(report.data(), report.size(), EmulSession::kSourceAnswer);
      break;
    }
    case 10:
      ReverseCellAtCursor();
      break;
    default:
      if (code >= kBlinkScreen && code <= kBlinkStatusLineOff) BlinkFill(code);
      break;
  }
  Screen().SetCursorDetails(details);
}

// 0 and 1 set and clear the blink of every cell of the screen and status
// line, 2 and 3 of the status line only; the characters and the other
// attribute bits stay, the colours become white on black. Without a status
// line the screen's rows alone are filled.
void VTEx::BlinkFill(int32_t code) {
  const bool statusLine = Profile().features.statusLine && StatusType != kStatusNone;
  const bool wholeScreen = code < 2;
  if (!wholeScreen && !statusLine) return;
  const int32_t top = wholeScreen ? 0 : rows_;
  const int32_t bottom = statusLine ? rows_ : rows_ - 1;
  const CellAttr value{code % 2 == 0 ? kCellBlink : 0u, 0, 15};
  const CellAttr mask{~kCellBlink, 0, 15};
  Screen().ModifyAttributes({top, 0}, {bottom, columns_ - 1}, value, mask);
}

void VTEx::ReverseCellAtCursor() {
  CellAttr cell{};
  Session().ReadCell(&cell, row_, column_);
  cell.flags |= kCellReverse;
  Screen().KeepOnWrite(true, false, false);
  Screen().WriteChar(row_, column_, u'\0', cell);
  Screen().KeepOnWrite(false, false, false);
}

// Only CSI "s" itself saves: CSI "0s" does not.
void VTEx::OnSavePosition(const ControlParameters& parameters) {
  if (parameters.Given(0)) return;
  savedPosition_ = {row_, column_};
}

void VTEx::OnRestorePosition(const ControlParameters& parameters) {
  if (!parameters.Given(0)) {
    MoveCursor(savedPosition_.row, savedPosition_.column, OriginCursorMode());
    return;
  }
  switch (parameters.Number(0)) {
    case 0:
    case 1:
      if (!CtmDisableLines) SetLines(parameters.Number(0) == 0 ? 25 : 24);
      break;
    case 8:
    case 9:
      Autoscroll = parameters.Number(0) == 9;
      break;
    case 10:
    case 11:
      scrollAtCursor_ = parameters.Number(0) == 11;
      break;
    default:
      break;
  }
}

// A count that reaches past the range erases it; a range that the cursor
// row turned upside down is left alone.
void VTEx::ScrollRows(const ControlParameters& parameters, bool up) {
  const int32_t lines = parameters.CountAt(0);
  const int32_t first = scrollAtCursor_ && !up ? row_ : top_;
  const int32_t last = scrollAtCursor_ && up ? row_ : bottom_;
  if (first > last) return;
  if (lines > last - first) {
    Erase(first, 0, last, columns_ - 1, ClearAttribute(), false);
  } else {
    Shift(first, 0, last, columns_ - 1, up ? ShiftDirection::kTowardStart : ShiftDirection::kTowardEnd,
          lines * columns_);
  }
}

void VTEx::OnTerminalReport(const ControlParameters& parameters) {
  if (parameters.Number(0) == 2) Session().SendString(kTerminalReport, EmulSession::kSourceAnswer);
}

// The report's digit: 2 when G1 is invoked into GL, plus 1 while the
// national toggle is on.
void VTEx::OnCharacterSetControls(const ControlParameters& parameters) {
  if (parameters.Number(0) == 5) {
    ToggleNationalSet();
  } else if (parameters.Number(0) == 13) {
    const char16_t digit = static_cast<char16_t>(u'0' + (Charsets().glIndex == 1 ? 2 : 0) + (nationalToggle_ ? 1 : 0));
    const std::u16string report = std::u16string(u"\x1bP13v") + digit + u"\x1b\\";
    Session().SendString(report.c_str(), EmulSession::kSourceAnswer);
  }
}

void VTEx::OnReportsAndControls(const ControlParameters& parameters) {
  switch (parameters.Number(0)) {
    case 4:
      Session().SendString(kConfigurationReport, EmulSession::kSourceAnswer);
      break;
    case 20:
      if (!DisableModeNBitsSequences && ControlBits == 8) UseSevenBitControls();
      break;
    case 21:
      if (!DisableModeNBitsSequences && ControlBits == 7) UseEightBitControls();
      break;
    case 22:
      if (ControlBits == 7) Session().SendString(kControlsReport7, EmulSession::kSourceAnswer);
      if (ControlBits == 8) Session().SendString(kControlsReport8, EmulSession::kSourceAnswer);
      break;
    default:
      break;
  }
}

// The definition becomes a session key string: bytes the key sends to the
// host, as a user-defined key's are.
void VTEx::OnFunctionKeyDefinition(const ControlParameters& parameters) {
  const std::span<const SequenceParam> records = parameters.records;
  if (records.size() < 2 || records[0].value != u'C' || !records[1].text) return;
  const std::u16string_view text(records[1].text);
  if (text.size() < 2) return;
  const ql::vt::FunctionKeyIds& ids = Profile().functionKeyIds;
  std::span<const ql::vt::FunctionKeyId> level;
  if (text[1] == u'0') level = ids.unshifted;
  if (text[1] == u'1') level = ids.shifted;
  const auto id = std::find_if(level.begin(), level.end(),
                               [&](const ql::vt::FunctionKeyId& entry) { return entry.identifier == text[0]; });
  if (id == level.end()) return;
  Session().RemoveKeyString(id->key);
  if (text.size() > 2) Session().AddKeyString(id->key, text.data() + 2, static_cast<int32_t>(text.size() - 2));
}

}  // namespace ql
