// The status row under the host screen in its two layouts, the operator
// error codes it shows, the busy animation and the keyboard actions whose
// display side lives here (Insert, Reset, Clear Format Table).
#include <cstdio>

#include "emulbase/emulsession.h"
#include "api/kernelmessages.h"
#include "platform/ticks.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

constexpr char16_t kErrorGlyph = 0xE34D;
constexpr char16_t kInsertGlyph = 0xE322;
constexpr char16_t kSeparator = 0x2551;
constexpr char16_t kBusyGlyphs[3] = {0x2665, 0xE204, 0xE28A};
constexpr CellAttr kStatusMask{0, 0, 0x0F};
constexpr int32_t kErrorColumn = 9;
constexpr int32_t kErrorArea = 20;
constexpr int32_t kClassicErrorColumn = 18;
constexpr int32_t kClassicPositionColumn = 63;
constexpr int32_t kPositionColumn = 74;
constexpr int32_t kInsertColumn = 41;
constexpr int32_t kBusyColumn = 10;

struct ErrorText {
  const char16_t* classic;
  const char16_t* plain;
};

// Codes 2 to 14.
constexpr ErrorText kErrorTexts[] = {
    {u"! Alpha Only      ", u"Alpha Only      "}, {u"! Numeric Only    ", u"Numeric Only    "},
    {u"! Exit Key Req'd  ", u"Exit Key Req'd  "}, {u"! Field Full      ", u"Field Full      "},
    {u"! Digits Only     ", u"Digits Only     "}, {u"! Entry Required  ", u"Entry Required  "},
    {u"! Must Fill Field ", u"Must Fill Field "}, {u"! No Entry Here   ", u"II"},
    {u"! DUP Not Allowed ", u"DUP Not Allowed "}, {u"! Input Inhibit   ", u"II"},
    {u"! Oversized Packet", u"Oversized Packet"}, {u"! Invalid Key     ", u"Invalid Key     "},
    {u"! Protected Pos'n ", u"Protected Pos'n "},
};

}  // namespace

void Term5250Em::UpdateStatusRow(uint32_t flags) {
  auto& row = statusRow_;
  const bool classic = settings5250_.OriginalFormatStatus;
  const int32_t columns = std::min(columns_, kStatusColumns - 1);
  const auto put = [&](int32_t column, std::u16string_view text) {
    for (size_t i = 0; i < text.size() && column + static_cast<int32_t>(i) < kStatusColumns; ++i) {
      row[static_cast<size_t>(column) + i] = text[i];
    }
  };
  const auto fill = [&](int32_t column, int32_t count, char16_t c) {
    for (int32_t i = column; i < column + count && i < kStatusColumns; ++i) row[static_cast<size_t>(i)] = c;
  };
  if (flags & kStatusInitialise) {
    if (classic) {
      fill(0, columns, u' ');
      put(1, model_->text);
      put(1 + static_cast<int32_t>(model_->text.size()), u" ");
      for (const int32_t column : {9, 16, 43, 61}) row[static_cast<size_t>(column)] = kSeparator;
    } else {
      row[0] = u'T';
      row[1] = 0xE350;
      row[2] = 0xE329;
      char shortName[2] = {' ', 0};
      Session().KernelMessage(kKernelMsgShortName, 1, reinterpret_cast<LPARAM>(shortName));
      row[7] = static_cast<unsigned char>(shortName[0]);
    }
  }
  if (flags & kStatusBusy) put(12, u"BUSY");
  if (flags & kStatusReset) {
    fill(10, 6, u' ');
    inhibit_status = kKeyboardFree;
  }
  if (flags & kStatusShowError) ShowOperatorError();
  if (flags & kStatusClearError) fill(classic ? kClassicErrorColumn : kErrorColumn, 18, u' ');
  if (flags & kStatusInsertOn) row[kInsertColumn] = kInsertGlyph;
  if (flags & kStatusInsertOff) row[kInsertColumn] = u' ';
  if (flags & kStatusIndicators) {
    const CurrentField& f = currentField_;
    if (f.bypass) {
      put(45, u"BYP         ");
    } else {
      put(45, f.alphaOnly ? u"A-Z" : (f.numericOnly || f.digitsOnly || f.signedNumeric) ? u"0-9" : u"   ");
      if (f.alphaShift || f.alphaOnly) {
        put(49, f.monocase ? u"a\u2192A" : u"   ");
      } else {
        put(49, f.rightAdjustZeroFill ? u"009" : f.rightAdjustBlankFill ? u"__9" : u"   ");
      }
      put(53, f.fieldExitRequired ? u"FER" : u"   ");
      put(57, f.mandatoryEnter ? u"X__" : f.mandatoryFill ? u"XXX" : u"   ");
    }
  }
  if (flags & kStatusPosition) {
    shownCursorAddress_ = static_cast<uint16_t>(CursorAddress());
    const int32_t r = shownCursorAddress_ / columns_ + 1;
    const int32_t c = shownCursorAddress_ % columns_ + 1;
    char text[32];
    if (classic) {
      const int n = std::snprintf(text, sizeof text, "Line: %2d Col:%3d", r, c);
      for (int32_t i = 0; i < 18; ++i) {
        row[static_cast<size_t>(kClassicPositionColumn + i)] = i < n ? static_cast<char16_t>(text[i]) : 0;
      }
    } else {
      std::snprintf(text, sizeof text, "%2.2d/%3.3d", r % 100, c % 1000);
      for (int32_t i = 0; i < 6; ++i) row[static_cast<size_t>(kPositionColumn + i)] = static_cast<char16_t>(text[i]);
    }
  }
  if (DoubleByteModel()) {
    if (IsJapaneseCodePage(settings5250_.DBCSCodePage)) {
      const char16_t* mode = imeShift_ == u'K' ? u"カナ" : imeShift_ == u'H' ? u"かな" : u"英数";
      const char16_t* width = conversionMode_ == 2 ? u"全角" : u"半角";
      for (int32_t i = 0; i < 2; ++i) {
        row[static_cast<size_t>(32 + 2 * i)] = row[static_cast<size_t>(33 + 2 * i)] = mode[i];
        row[static_cast<size_t>(37 + 2 * i)] = row[static_cast<size_t>(38 + 2 * i)] = width[i];
      }
    } else {
      put(33, conversionMode_ == 0 || conversionMode_ == 1 ? u"SBCS" : conversionMode_ == 2 ? u"DBCS" : u"    ");
      row[38] = imeShift_;
    }
  }
  DrawStatusRow();
}

void Term5250Em::ShowOperatorError() {
  auto& row = statusRow_;
  const uint16_t code = inhibit_status;
  const bool known = code >= 2 && code <= 14;
  if (settings5250_.OriginalFormatStatus) {
    if (!known) return;
    const std::u16string_view text = kErrorTexts[code - 2].classic;
    for (size_t i = 0; i < text.size(); ++i) row[kClassicErrorColumn + i] = text[i];
    return;
  }
  row[kErrorColumn] = kErrorGlyph;
  const std::u16string_view text = known ? std::u16string_view(kErrorTexts[code - 2].plain) : std::u16string_view();
  for (int32_t i = 1; i < kErrorArea; ++i) {
    const int32_t at = i - 2;
    row[static_cast<size_t>(kErrorColumn + i)] =
        at >= 0 && at < static_cast<int32_t>(text.size()) ? text[static_cast<size_t>(at)] : u' ';
  }
}

void Term5250Em::DrawStatusRow() {
  if (!DisplayMode()) return;
  const int32_t r = rows_;
  const int32_t columns = columns_;
  if (!DoubleByteModel() || !IsJapaneseCodePage(settings5250_.DBCSCodePage)) {
    screen_.WriteRun(r, 0, statusRow_.data(), columns, statusAttribute_, kStatusMask);
    return;
  }
  // The Japanese indicators are double-width: two cells a character.
  std::array<CellAttr, 4> wide{};
  for (size_t i = 0; i < wide.size(); ++i) {
    wide[i] = statusAttribute_;
    wide[i].flags |= i % 2 == 0 ? 0x10000u : 0x80010000u;
  }
  screen_.WriteRun(r, 0, statusRow_.data(), 32, statusAttribute_, kStatusMask);
  screen_.WriteCells({r, 32}, {r, 35}, statusRow_.data() + 32, wide.data(), kStatusMask);
  screen_.WriteRun(r, 36, statusRow_.data() + 36, 1, statusAttribute_, kStatusMask);
  screen_.WriteCells({r, 37}, {r, 40}, statusRow_.data() + 37, wide.data(), kStatusMask);
  screen_.WriteRun(r, 41, statusRow_.data() + 41, columns - 41, statusAttribute_, kStatusMask);
}

void Term5250Em::RaiseOperatorError(uint16_t code, bool momentary) {
  inhibit_status = code;
  Alarm();
  UpdateStatusRow(kStatusShowError);
  if (momentary) inhibit_status = kKeyboardFree;
}

bool Term5250Em::InsertAction() {
  if (inhibit_status == kKeyboardLocked || errorLineMode_) return false;
  insertMode_ = !insertMode_;
  UpdateStatusRow(insertMode_ ? kStatusInsertOn | kStatusClearError : kStatusInsertOff | kStatusClearError);
  return true;
}

bool Term5250Em::ResetAction() {
  inhibit_status = kKeyboardFree;
  UpdateStatusRow(kStatusReset);
  return true;
}

int Term5250Em::ClearFormatTable() {
  receiveState_ = 1;
  if (systemRequestMode_ || errorLineMode_) return 0;
  inhibit_status = kKeyboardLocked;
  insertMode_ = false;
  UpdateStatusRow(kStatusBusy | kStatusInsertOff);
  table_.SetInsertCursorAddress(PresentationTable::kNoAddress);
  icReceivedRow_ = 1;
  icReceivedColumn_ = 1;
  table_.ClearAnyMdt();
  SetCursorBlink(false);
  return 1;
}

void Term5250Em::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  if (!DisplayMode()) {
    PollPrintEngine();
    return;
  }
  if (inhibit_status == kKeyboardLocked) {
    const DWORD now = GetTickCount();
    if (static_cast<DWORD>(now - busyTick_) < static_cast<DWORD>(kBusyStepMs)) return;
    busyTick_ = now;
    const uint32_t index = busyCounter_ % 3;
    busyCounter_ = index + 1;
    screen_.WriteChar(rows_, kBusyColumn, kBusyGlyphs[index], busyAttribute_, kStatusMask);
    busyAnimating_ = true;
  } else if (busyAnimating_) {
    screen_.WriteChar(rows_, kBusyColumn, u' ', statusAttribute_, kStatusMask);
    busyAnimating_ = false;
  }
}

void Term5250Em::Alarm() {
  const TKernelInterface& kernel = Session().Kernel();
  kernel.Call(kernel.ExpScrSoundTone, 0, 1, 1, 0);
}

}  // namespace ql::ibm5250
