// The 25th row: the terminal status line, the host's user line, the blank
// row, the poll notification that hands the kernel the cursor, and the
// screen width, which resets the row.
#include <algorithm>
#include <cstdio>

#include "emulbase/emulsession.h"
#include "freedom/freedomsequences.h"
#include "freedom/freeex.h"
#include "kernelbinding/kernelinterface.h"
#include "platform/ticks.h"

namespace ql::freedom {
namespace {

constexpr int32_t kPeriodicPoll = 4;

const char* PrinterIndicator(uint32_t printMode) {
  switch (printMode) {
    case ModeFlags::kPagePrint: return "PRT0";
    case ModeFlags::kPrint: return "PRT1";
    case ModeFlags::kCopyPrint: return "PRT2";
    case ModeFlags::kTransparentPrint: return "PRT3";
    default: return "    ";
  }
}

const char* LineModeIndicator(uint32_t lineMode) {
  switch (lineMode) {
    case ModeFlags::kLocalCommand:
    case ModeFlags::kLocal: return "LOC";
    case ModeFlags::kBlock: return "BLK";
    case ModeFlags::kHalfDuplex: return "HDX";
    case ModeFlags::kFullDuplex: return "FDX";
    default: return "   ";
  }
}

}  // namespace

void FreeEx::FillStatusRow(uint8_t code) {
  screen_.FillRect({kStatusRow, 0}, {kStatusRow, Width - 1}, AttributeEntry(code), kWriteMask, u' ');
}

void FreeEx::DrawStatusLine() {
  statusDirty_ = 0;
  if (modes_.Has(ModeFlags::kStatusBlanked) || !modes_.Has(ModeFlags::kStatusShown)) return;
  const uint32_t printMode = modes_.PrintMode();
  const bool sending = modes_.TransferState() != 0 && printMode != ModeFlags::kPagePrint &&
                       printMode != ModeFlags::kPrint;
  char text[kLineTextSize];
  const int length = std::snprintf(
      text, sizeof text, " PRC = 0 %02d %03d|%s|%s|%s|%s%s|%s|%s|%s|%s|%s", cursor_.row + 1, cursor_.column + 1,
      PrinterIndicator(printMode), modes_.DisplayMode() == ModeFlags::kMonitor ? "MON" : "   ",
      LocalEdit ? "LOCE" : "DUPE", InsertMode ? "INS" : "EDT", PageMode ? "P" : "L",
      modes_.Has(ModeFlags::kKeyboardLocked) ? "KLOK" : "    ", modes_.Has(ModeFlags::kProtectMode) ? "PROT" : "    ",
      modes_.Has(ModeFlags::kGraphics) ? "GRPH" : "    ", LineModeIndicator(modes_.LineMode()),
      sending ? "SEND" : "    ");
  statusLine_.Blank(0, kLineTextSize - 1);
  for (int i = 0; i < std::clamp(length, 0, Width); ++i)
    statusLine_.Put(i, text[i] == '|' ? u'\u2502' : static_cast<char16_t>(text[i]));
  statusLine_.Put(Width, u'\0');
  statusLine_.SetAttribute(0, Width - 1, AttributeEntry(kStatusAttribute));
  // The row goes out whenever the terminal asks for it, also over a row
  // something else has cleared.
  statusLine_.Place(kStatusRow, Width);
  statusLine_.MarkDirty();
  statusLine_.Paint(screen_, GetTickCount());
}

void FreeEx::PeriodicNotify(int32_t type, uint64_t, uint64_t) {
  if (type != kPeriodicPoll) return;
  if (cursor_ != syncedCursor_ || modes_.Has(ModeFlags::kCursorChanged)) {
    modes_.Clear(ModeFlags::kCursorChanged);
    syncedCursor_ = cursor_;
    screen_.MoveCursor(DisplayRow(cursor_.row), cursor_.column);
  }
  if (statusDirty_) DrawStatusLine();
}

// ---- the user line ----------------------------------------------------------

// ESC f: entry begins at position 0; what it does not reach keeps its
// earlier characters.
void FreeEx::LoadStatusLine() {
  Session().SelectSequenceTable(kUserLineTable);
  if (modes_.Has(ModeFlags::kGraphics)) ShowGraphics(false);
  modes_.Clear(ModeFlags::kStatusBlanked);
  modes_.Clear(ModeFlags::kStatusShown);
  modes_.SetDisplayMode(ModeFlags::kUserLineEntry);
  FillStatusRow(kStatusAttribute);
  statusColumn_ = 0;
  Epilogue();
}

// Characters at or beyond the last column are not stored, nor any at a
// position outside the line; the 79th (or 131st) character ends entry.
void FreeEx::AppendUserLine(const char16_t* characters, int32_t count) {
  const bool inLine = statusColumn_ >= 0 && statusColumn_ < Width;
  const int32_t room = inLine ? Width - statusColumn_ - 1 : -1;
  if (room >= 0) {
    const int32_t stored = std::min(room, count);
    for (int32_t i = 0; i < stored; ++i) userStatusLine_[static_cast<size_t>(statusColumn_++)] = characters[i];
    if (room - stored == 0) EndUserLineEntry();
  }
  if (!modes_.Has(ModeFlags::kStatusBlanked) && !modes_.Has(ModeFlags::kStatusShown) && statusColumn_ > 0)
    screen_.WriteRun(kStatusRow, 0, userStatusLine_.data(), std::min(statusColumn_, Width),
                     AttributeEntry(kStatusAttribute), kWriteMask);
}

void FreeEx::SetStatusColumn(const ControlParameters& parameters) {
  statusColumn_ = static_cast<int32_t>(parameters.Final()) - 32;
  Epilogue();
}

void FreeEx::EndStatusLine() {
  EndUserLineEntry();
  Epilogue();
}

void FreeEx::EndUserLineEntry() {
  Session().SelectSequenceTable(kNormalTable);
  if (modes_.Has(ModeFlags::kGraphics)) ShowGraphics(true);
  modes_.SetDisplayMode(ModeFlags::kNormal);
}

void FreeEx::ShowUserStatusLine() {
  modes_.Clear(ModeFlags::kStatusBlanked);
  modes_.Clear(ModeFlags::kStatusShown);
  FillStatusRow(kStatusAttribute);
  screen_.WriteRun(kStatusRow, 0, userStatusLine_.data(), std::min<int32_t>(kWide, Width),
                   AttributeEntry(kStatusAttribute), kWriteMask);
  Epilogue();
}

void FreeEx::ShowTerminalStatusLine() {
  modes_.Clear(ModeFlags::kStatusBlanked);
  modes_.Set(ModeFlags::kStatusShown);
  Epilogue();
  MarkCursor();
}

void FreeEx::BlankStatusLine() {
  modes_.Set(ModeFlags::kStatusBlanked);
  FillStatusRow(0);
  Epilogue();
}

// ---- the screen width ---------------------------------------------------------

int32_t FreeEx::SetScreenWidth(int32_t width) {
  if (width == appliedWidth_) return 0;
  appliedWidth_ = width;
  Width = width;
  pageEnd_.column = width - 1;
  screen_.SetTextMode(kDisplayRows, width);
  Session().SendScreenSize(kDisplayRows, width);
  cellFlags_.fill(0);
  cursor_.column = std::min(cursor_.column, width - 1);
  // A transfer running (a key executed locally changed the width) goes on
  // from the new last column.
  transferAt_.column = std::min(transferAt_.column, width - 1);
  DrawStatusLine();
  return 0;
}

// No epilogue.
void FreeEx::SetWidth(const ControlParameters& parameters) {
  SetScreenWidth(parameters.Final() == u'0' ? kNarrow : kWide);
}

}  // namespace ql::freedom
