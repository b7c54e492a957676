#include "tiny/tinyemulation.h"

#include <algorithm>

#include "text/format.h"
#include "tiny/tinytables.h"

namespace ql::tiny {
namespace {

// "ASCII": the printable characters as they are. "Graphics": 0x5F to 0x7E
// as line-drawing and symbol characters.
constexpr uint16_t kAsciiDefaults[] = {
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32,
    0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B,
    0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
};
constexpr uint16_t kGraphicsDefaults[] = {
    0x00A0, 0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B,
    0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C,
    0x2524, 0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7,
};

// The screen the tiny emulation writes: 24 rows of 80 columns.
constexpr int32_t kRows = 24;
constexpr int32_t kColumns = 80;

}  // namespace

TinyEmulation::TinyEmulation(EmulSession& session)
    : EmulWrapperBase(session),
      ascii_(u"ASCII", kAsciiDefaults, 0x20),
      graphics_(u"Graphics", kGraphicsDefaults, 0x5F),
      maps_{&ascii_, &graphics_},
      screen_(session.Kernel(), kRows, kColumns) {
  keyStrings_[0] = {1, MainKeyStrings()};
  keyStrings_[1] = {1, OtherKeyStrings()};
}

std::u16string TinyEmulation::Transcript() const {
  std::u16string text;
  for (const Event& event : events_) text += event.handler < 0 ? event.text : Format(u"<%d>", event.handler);
  return text;
}

void TinyEmulation::ClearScreen(uint64_t, uint64_t, uint64_t) {
  Note("ClearScreen");
  // Every row the kernel has, to its last (-1).
  screen_.ClearRows(0, -1, attribute_);
  MoveCursor(0, 0);
}

void TinyEmulation::WriteText(const char16_t* text, int32_t count) {
  if (recording_) {
    events_.push_back({-1, std::u16string(text, static_cast<size_t>(count)), {}});
    events_.back().source = Session().InputKind();
    events_.back().printableAscii = Session().IsPrintableAsciiRun(text, count);
  }
  screen_.WriteRun(row_, column_, text, count, attribute_);
  column_ = std::min(column_ + count, kColumns - 1);
}

void TinyEmulation::SetValueList(std::u16string_view property, std::u16string_view values) {
  if (property == u"Charmaps") charmapValues = values;
  if (property == u"LanguageName") languageValues = values;
}

void TinyEmulation::Record(uint16_t handler, const ControlParameters& parameters) {
  if (!recording_) return;
  Event event{handler, std::u16string(parameters.sequence), {}};
  for (const SequenceParam& parameter : parameters.records)
    event.params.push_back(
        {parameter.kind, parameter.value, parameter.text ? parameter.text : u"", parameter.start, parameter.length});
  event.numbers.assign(parameters.Numbers().begin(), parameters.Numbers().end());
  event.given = parameters.given;
  event.joined = parameters.joined;
  event.privateMarker = parameters.privateMarker;
  event.intermediates.assign(parameters.intermediates, static_cast<size_t>(parameters.intermediateCount));
  events_.push_back(std::move(event));
}

void TinyEmulation::MoveCursor(int32_t row, int32_t column) {
  const ScreenPosition at = screen_.Clamp(row, column);
  row_ = at.row;
  column_ = at.column;
  screen_.MoveCursor(row_, column_);
}

void TinyEmulation::Bell(const ControlParameters& parameters) {
  Record(kBell, parameters);
  Session().Beep();
}

void TinyEmulation::Backspace(const ControlParameters& parameters) {
  Record(kBackspace, parameters);
  MoveCursor(row_, column_ - 1);
}

void TinyEmulation::LineFeed(const ControlParameters& parameters) {
  Record(kLineFeed, parameters);
  MoveCursor(row_ + 1, column_);
}

void TinyEmulation::CarriageReturn(const ControlParameters& parameters) {
  Record(kCarriageReturn, parameters);
  MoveCursor(row_, 0);
}

void TinyEmulation::CursorPosition(const ControlParameters& parameters) {
  Record(kCursorPosition, parameters);
  MoveCursor(parameters.CountAt(0) - 1, parameters.CountAt(1) - 1);
}

void TinyEmulation::EraseDisplay(const ControlParameters& parameters) {
  Record(kEraseDisplay, parameters);
  screen_.EraseInDisplay({0, 0}, EraseExtent::kAll, attribute_);
}

void TinyEmulation::SelectGraphic(const ControlParameters& parameters) {
  Record(kSelectGraphic, parameters);
  for (const uint16_t code : parameters.Numbers()) {
    if (code == 0) attribute_ = {0, 0, 7};
    if (code == 7) attribute_.flags |= 0x10;
    if (code >= 30 && code <= 37) attribute_.colour2 = static_cast<uint8_t>(code - 30);
  }
}

// "CSI 6 n" answers the cursor position.
void TinyEmulation::DeviceStatus(const ControlParameters& parameters) {
  Record(kDeviceStatus, parameters);
  if (parameters.Number(0) != 6) return;
  const std::u16string answer = Format(u"\x1b[%d;%dR", row_ + 1, column_ + 1);
  Session().SendString(answer.c_str(), EmulSession::kSourceAnswer);
}

void TinyEmulation::EnterTable1(const ControlParameters& parameters) {
  Record(kEnterTable1, parameters);
  Session().SelectSequenceTable(1);
}

void TinyEmulation::LeaveTable1(const ControlParameters& parameters) {
  Record(kLeaveTable1, parameters);
  Session().SelectSequenceTable(0);
}

}  // namespace ql::tiny
