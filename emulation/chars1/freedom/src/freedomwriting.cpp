// Writing host text: the character filter and the text writer, the plain
// and protected-field writers with the attribute shadow beside the
// display, the attribute and protection controls, line graphics, and the
// repainting of attribute runs.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "freedom/freeex.h"
#include "kernelbinding/kernelinterface.h"

namespace ql::freedom {
namespace {

constexpr char16_t kEsc = 0x1B;

// The character ESC ^G queues for its parameter: code page 437 line
// drawing under the ASCII set.
uint8_t LineGraphicCode(char16_t p) {
  // Several characters may share a code, as "3" and "C" do with 191. A character that is not
  // listed, "0" or "Q" for example, draws 203 rather than nothing.
  switch (p) {
    case u'1': return 200;
    case u'2': return 213;
    case u'3': case u'C': return 191;
    case u'4': return 199;
    case u'5': return 190;
    case u'6': case u'8': case u'>': return 186;
    case u'7': return 176;
    case u'9': return 185;
    case u':': return 95;
    case u';': case u'P': case u'X': return 32;
    case u'?': return 177;
    case u'A': case u'E': return 192;
    case u'B': case u'F': return 218;
    case u'D': case u'H': return 217;
    case u'G': return 219;
    case u'I': return 197;
    case u'J': return 179;
    case u'K': return 196;
    case u'L': return 180;
    case u'M': return 195;
    case u'=': case u'O': return 193;
    case u'N': return 194;
    case u'R': return 236;
    case u'S': return 238;
    case u'T': return 237;
    case u'U': return 251;
    case u'V': return 230;
    case u'W': return 227;
    case u'Y': return 228;
    case u'Z': return 252;
    case u'<': return 205;
    default: return 203;
  }
}

}  // namespace

// Code bits 0 to 3 give the cell flags 0x80, 0x01, 0x10 and 0x02.
CellAttr FreeEx::AttributeEntry(uint8_t code) {
  // Code 5 has bits 0 and 2 set and gives 0x80 | 0x10 = 0x90. Higher bits of the code are ignored.
  uint32_t flags = 0;
  if (code & 1) flags |= 0x80;
  if (code & 2) flags |= 0x01;
  if (code & 4) flags |= 0x10;
  if (code & 8) flags |= 0x02;
  return CellAttr{flags, 0, 15};
}

// The inverse of AttributeEntry for the four flags: 0x90 gives 5 again. Other flags and the
// remaining fields are dropped, so the result is 0 to 15.
uint8_t FreeEx::AttributeCode(const CellAttr& attribute) {
  uint8_t code = 0;
  if (attribute.flags & 0x80) code |= 1;
  if (attribute.flags & 0x01) code |= 2;
  if (attribute.flags & 0x10) code |= 4;
  if (attribute.flags & 0x02) code |= 8;
  return code;
}

// ---- the parser's hooks ---------------------------------------------------------

void FreeEx::RefreshFilterPasses() {
  // The table says 1 exactly when FilterChar would neither print a character nor hold it back. It
  // depends on both modes, so call this after a change of display or print mode that affects
  // either test.
  const uint32_t printMode = modes_.PrintMode();
  const bool passes = modes_.DisplayMode() != ModeFlags::kMonitor && printMode != ModeFlags::kCopyPrint &&
                      printMode != ModeFlags::kTransparentPrint;
  // All entries hold the same value, so the first one tells whether anything changes; the session
  // is notified only then.
  if (filterPasses_[0] == (passes ? 1 : 0)) return;
  filterPasses_.fill(passes ? 1 : 0);
  Session().FilterPassTableChanged();
}

// Returns the character to let it through, or -1 when monitor mode has used it up. Copying to the
// printer comes first, so it happens in monitor mode too.
int32_t FreeEx::FilterChar(char16_t character, int32_t) {
  const uint32_t printMode = modes_.PrintMode();
  if (printMode == ModeFlags::kCopyPrint || printMode == ModeFlags::kTransparentPrint)
    printer_.Write(&character, 1);
  if (modes_.DisplayMode() != ModeFlags::kMonitor) return character;
  // Monitor mode shows every character; ESC u or ESC X ends it.
  if (!modes_.Has(ModeFlags::kMonitorEscPending)) {
    // The ESC is held back until the next character decides about it. The flag is kept in modes_,
    // so the pair may be split between calls.
    if (character == kEsc)
      modes_.Set(ModeFlags::kMonitorEscPending);
    else
      ShowMonitorChar(character);
    return -1;
  }
  modes_.Clear(ModeFlags::kMonitorEscPending);
  if (character == u'u' || character == u'X') {
    // The mode must change before the refresh, which reads it to decide whether characters pass
    // again.
    modes_.SetDisplayMode(ModeFlags::kNormal);
    RefreshFilterPasses();
    Epilogue();
    MarkStatus();
    return -1;
  }
  // The pair did not end monitor mode, so the held ESC is shown now, ahead of its successor. A
  // second ESC is shown as well and does not start a new pair.
  ShowMonitorChar(kEsc);
  ShowMonitorChar(character);
  return -1;
}

void FreeEx::ShowMonitorChar(char16_t character) { WriteChar(Translate(character)); }

void FreeEx::WriteText(const char16_t* text, int32_t count) {
  if (count <= 0) return;
  // Printable ASCII under a map that shows it as it is, the common run,
  // is shown as it came.
  const char16_t* shownText = text;
  // Otherwise the text is translated into shown_, a member buffer that the next such call
  // overwrites. A space skips the map and stays a space.
  if (!Session().DisplayMapKeepsAscii() || !Session().IsPrintableAsciiRun(text, count)) {
    shown_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) shown_[static_cast<size_t>(i)] = text[i] == u' ' ? u' ' : Translate(text[i]);
    shownText = shown_.data();
  }
  switch (modes_.DisplayMode()) {
    case ModeFlags::kNormal: {
      if (modes_.PrintMode() == ModeFlags::kTransparentPrint) return;
      int32_t shown = count;
      // InsertChars returns how many characters may be written, and the rest of the text is
      // dropped.
      if (InsertMode) shown = InsertChars(count);
      if (shown <= 0) return;
      if (modes_.Has(ModeFlags::kProtectMode))
        WriteProtectedRun(shownText, shown);
      else
        WriteRun(shownText, shown);
      return;
    }
    case ModeFlags::kUserLineEntry:
      AppendUserLine(shownText, count);
      return;
    default:
      return;
  }
}

// ---- the writers ----------------------------------------------------------------

void FreeEx::WriteAtCursor(const char16_t* text, int32_t count) {
  // Display and shadow are written together and both by display row. The caller must keep count
  // within the row; the cursor is not moved here. The shadow gets the whole attribute byte, the
  // display only its code bits.
  const uint8_t b = modes_.Has(ModeFlags::kWriteProtect) ? protectedAttribute_ : normalAttribute_;
  const int32_t row = DisplayRow(cursor_.row);
  screen_.WriteRun(row, cursor_.column, text, count, AttributeEntry(b & kShadowCode), kWriteMask);
  std::fill_n(cellFlags_.begin() + CellIndex(row, cursor_.column), count, b);
}

void FreeEx::WriteRun(const char16_t* text, int32_t count) {
  while (count > 0) {
    // At column 70 of 80, 25 characters are written as 10 and then 15. The loop relies on
    // AdvanceCursor leaving the column below Width, or the run would be empty.
    const int32_t run = std::min(Width - cursor_.column, count);
    WriteAtCursor(text, run);
    AdvanceCursor(run);
    text += run;
    count -= run;
  }
  Epilogue();
  MarkCursor();
}

// Text fills the unprotected fields one after another and never a
// protected cell; on a screen without one nothing is written.
void FreeEx::WriteProtectedRun(const char16_t* text, int32_t count) {
  if (!SkipProtected()) count = 0;
  while (count > 0) {
    const int32_t row = DisplayRow(cursor_.row);
    // The cell under the cursor is taken as writable without a test, so AdvanceCursor has to leave
    // it on one. From column 10 with a protected cell at 15, the run is at most 5.
    int32_t end = cursor_.column + 1;
    while (end < Width && (CellFlag(row, end) & (kShadowProtected | kShadowAttributeStart)) == 0) ++end;
    const int32_t run = std::min(end - cursor_.column, count);
    WriteAtCursor(text, run);
    AdvanceCursor(run);
    text += run;
    count -= run;
  }
  Epilogue();
  MarkCursor();
}

void FreeEx::WriteChar(char16_t character) {
  if (InsertMode && InsertChars(1) == 0) return;
  if (modes_.Has(ModeFlags::kProtectMode))
    WriteProtectedRun(&character, 1);
  else
    WriteRun(&character, 1);
}

// ---- attributes -----------------------------------------------------------------

void FreeEx::SetVideoAttribute(const ControlParameters& parameters) {
  const int32_t p = parameters.Final();
  // Two ranges give the same codes: "4" (0x34) and "D" (0x44) both select 4. Anything else leaves
  // the attribute as it was.
  if (p - 0x30 >= 0 && p - 0x30 <= 15)
    normalAttribute_ = static_cast<uint8_t>(p - 0x30);
  else if (p - 0x40 >= 0 && p - 0x40 <= 15)
    normalAttribute_ = static_cast<uint8_t>(p - 0x40);
  Epilogue();
  MarkCursor();
}

void FreeEx::SetProtectedAttribute(const ControlParameters& parameters) {
  protectedAttribute_ = static_cast<uint8_t>(parameters.Final() - 0x60);
  Epilogue();
  MarkCursor();
}

void FreeEx::WriteProtectOn() {
  modes_.Set(ModeFlags::kWriteProtect);
  Epilogue();
}

void FreeEx::WriteProtectOff() {
  modes_.Clear(ModeFlags::kWriteProtect);
  Epilogue();
}

void FreeEx::ProtectModeOn() {
  modes_.Set(ModeFlags::kProtectMode);
  PageMode = false;
  // The cursor may stand in a protected cell when the mode starts. The result can be ignored, as
  // WriteProtectedRun asks again before it writes.
  SkipProtected();
  Epilogue();
  MarkStatus();
}

void FreeEx::ProtectModeOff() {
  modes_.Clear(ModeFlags::kProtectMode);
  Epilogue();
  MarkStatus();
}

void FreeEx::ScreenAttributeB() {
  screenAttribute_ &= static_cast<uint8_t>(~0x04);
  Epilogue();
}

void FreeEx::ScreenAttributeO() {
  screenAttribute_ |= 0x40;
  Epilogue();
}

void FreeEx::ScreenAttributeN() {
  screenAttribute_ &= static_cast<uint8_t>(~0x40);
  Epilogue();
}

// The character goes through the input queue, so the display map shows
// it as a character from the host. No epilogue.
void FreeEx::DrawLineGraphic(const ControlParameters& parameters) {
  Session().QueueInputChar(LineGraphicCode(parameters.Final()));
}

// ---- repainting -------------------------------------------------------------------

void FreeEx::RepaintAttributes(int32_t start) {
  const bool forcing = start < 0;
  start = std::max(start, 0);
  // The attribute in force just before the first cell: the screen's own at the top, otherwise that
  // of the preceding cell.
  uint8_t a = (start == 0 ? screenAttribute_ : cellFlags_[static_cast<size_t>(start - 1)]) & kShadowCode;
  int32_t count = 0;
  int32_t runStart = 0;
  for (int32_t i = start; i < kDisplayRows * Width; ++i) {
    const uint8_t cell = cellFlags_[static_cast<size_t>(i)];
    if (count > 0) {
      // A run is painted when the next attribute start closes it. With a = 0, a start of code 4 at
      // cell 10, zeros after it and another start at cell 30, cells 11 to 29 are painted with 4.
      if (cell & kShadowAttributeStart) {
        PaintAttributeRun(runStart, count, a);
        a = cell & kShadowCode;
        count = 0;
      } else {
        ++count;
      }
    } else if ((cell & kShadowCode) != a || forcing) {
      if (cell & kShadowAttributeStart) {
        a = cell & kShadowCode;
      } else {
        runStart = i;
        count = 1;
      }
    }
  }
}

// The cells keep their characters; the shadow keeps protection and the row
// marker.
void FreeEx::PaintAttributeRun(int32_t start, int32_t length, uint8_t code) {
  if (length <= 0) return;
  const int32_t last = start + length - 1;
  screen_.KeepOnWrite(true, false, true);
  // The region runs on across row ends: at width 80, start 170 and length 100 cover row 2, column
  // 10 to row 3, column 29.
  screen_.FillRegion({start / Width, start % Width}, {last / Width, last % Width}, AttributeEntry(code & kShadowCode),
                     kWriteMask, u'\0');
  screen_.KeepOnWrite(false, false, true);
  for (int32_t i = start; i <= last; ++i) {
    uint8_t& cell = cellFlags_[static_cast<size_t>(i)];
    cell = static_cast<uint8_t>((cell & (kShadowProtected | kShadowRowMarker)) | (code & ~(kShadowProtected | kShadowRowMarker)));
  }
}

}  // namespace ql::freedom
