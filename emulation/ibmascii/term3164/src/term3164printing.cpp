// Printing: the host's prints of the viewport, the screen, the page, the
// message and the cursor row; print pass-through (DLE DC2 … DLE DC4) with
// its nesting; the trace of the characters sent and received; and the
// kernel's end of the print job.
#include <algorithm>

#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term3164/term3164ex.h"
#include "term3164/term3164sequences.h"

namespace ql::term3164 {
namespace {

// Upper bound for TimeFillChars. The property table gives that number no range of its own, so
// PrintLineEnd clamps it here: -2 sends no fill character and 9 sends three.
constexpr int32_t kMaxTimeFill = 3;

// The box and graphic codes the trace prints as a space.
bool TracedAsSpace(char16_t c) {
  return c == 16 || c == 17 || c == 30 || c == 31 || c == 179 || c == 180 || (c >= 191 && c <= 197) ||
         (c >= 217 && c <= 223);
}

}  // namespace

void Term3164::Notify(int32_t type) {
  if (type != kEmNotifyPrintJobClosed && type != kEmNotifyPrinterReleased) return;
  // The kernel ended the job: it is not closed again, and pass-through
  // ends with it.
  printer_.Released();
  // Zero means no pass-through was running, as after the end of an ordinary print, so the sequence
  // table stays as it is.
  if (printDepth_ == 0) return;
  printDepth_ = 0;
  // OnLocalPassThrough raises the depth without changing the table. The table is therefore put
  // back only if pass-through had really requested its own.
  if (requestedTable_ == kPrintPassThroughTable) ReturnFromPassThrough();
}

// Picks the table that was in force around the pass-through. Local mode is asked first, so it wins
// when the transparent flag is set as well.
void Term3164::ReturnFromPassThrough() {
  SetRequestedTable(localMode_ ? kLocalTable : transparentMode_ ? kTransparentTable : kMainTable);
}

// ---- the text of a print -----------------------------------------------------------------

int32_t Term3164::PrintRowText(int32_t row, int32_t c1, int32_t c2) {
  // Counts the characters handed to the printer, held-back NULs included. The callers compare it
  // with the row width to decide on a line end.
  int32_t given = 0;
  int32_t nuls = 0;
  for (int32_t column = c1; column <= c2; ++column) {
    const int32_t cell = CellOf(row, column);
    const char16_t c = memory_.Char(cell);
    const uint32_t code = memory_.Code(cell);
    // A NUL cell is not sent at once. With PrintNULL it is counted and becomes a space only when a
    // later cell prints, so trailing NULs are dropped. Cells A NUL NUL B NUL give "A", two spaces
    // and "B" (result 4), or "AB" (result 2) without PrintNULL. A field marker is exempt, as it
    // takes up a column even when its character is 0.
    if (c == 0 && (code & kCodeFieldMarker) == 0) {
      if (PrintNULL) ++nuls;
      continue;
    }
    for (; nuls > 0; --nuls, ++given) TransmitAppend(u' ', kToPrinter, false);
    // Field markers and graphic cells print as one space, which keeps the text after them in its
    // column.
    const bool space = (code & kCodeFieldMarker) != 0 || (code & kCodeGraphic) != 0;
    TransmitAppend(space ? u' ' : c, kToPrinter, false);
    ++given;
  }
  return given;
}

// Sends CR, then LF if LineEnd is 1 (the "CR/LF" choice), then up to three DEL characters as time
// fill.
void Term3164::PrintLineEnd() {
  TransmitAppend(kCr, kToPrinter, false);
  if (LineEnd == 1) TransmitAppend(kLf, kToPrinter, false);
  for (int32_t i = 0; i < std::clamp(TimeFillChars, 0, kMaxTimeFill); ++i) TransmitAppend(kDel, kToPrinter, false);
}

// Prints a run of cells from (r1, c1) to (r2, c2), both included. With 80 columns, (2, 5) to (4,
// 10) takes row 2 from column 5 to 79, the whole of row 3, and row 4 from column 0 to 10.
void Term3164::PrintRegion(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t width) {
  for (int32_t row = r1; row <= r2; ++row) {
    if (LowerHalf(row)) continue;
    const int32_t given = PrintRowText(row, row == r1 ? c1 : 0, row == r2 ? c2 : PageColumns() - 1);
    // The last row gets no line end here, because FinishPrint closes the print.
    if (row == r2) break;
    // PrintEOL ends each row but the last. Without it only PrintNULL off ends rows, and then just
    // those that gave fewer characters than the width; a row that filled the width runs on into
    // the next.
    const bool full = !PrintNULL && given >= width;
    if (PrintEOL || (!PrintNULL && !full)) PrintLineEnd();
  }
}

void Term3164::PrintViewport() {
  const PageRecord& page = CurrentRecord();
  const int32_t top = page.viewport.row;
  const int32_t left = page.viewport.column;
  // The window may reach past the page, so its last row and column are cut to the page: top 20
  // with 24 window rows on a 30-row page gives min(44, 30) - 1 = 29.
  const int32_t bottom = std::min(top + WindowRows(), PageRows()) - 1;
  const int32_t right = std::min(left + WindowColumns(), PageColumns()) - 1;
  for (int32_t row = top; row <= bottom; ++row) {
    if (LowerHalf(row)) continue;
    const int32_t given = PrintRowText(row, left, right);
    if (row == bottom) break;
    const bool full = !PrintNULL && given >= WindowColumns();
    if (PrintEOL || (!PrintNULL && !full)) PrintLineEnd();
  }
}

// Ends a print with CR LF whatever LineEnd says. It passes true as the last argument, where the
// text before it was sent with false.
void Term3164::FinishPrint() { TransmitLiteral(u"\r\n", kToPrinter, true); }

// ---- trace ----------------------------------------------------------------------------------

void Term3164::TracePrint(char16_t character) {
  if (!printer_.Open(PrinterJob::kLines)) return;
  // One character goes out for each one traced, so the trace keeps its columns even where the
  // character itself is replaced.
  if (TracedAsSpace(character) || superscript_ || subscript_ || drawMode_) character = u' ';
  printer_.Write(&character, 1);
}

// ---- print commands -------------------------------------------------------------------------

void Term3164Ex::PrintCommand(void (Term3164Ex::*print)()) {
  // The print runs in the operator context. The host context is selected again only if the command
  // came from there, so a print started by the operator leaves the context alone.
  const bool wasOperator = operatorContext_;
  if (!wasOperator) SelectOperatorContext();
  (this->*print)();
  FinishPrint();
  if (!wasOperator) SelectHostContext();
}

void Term3164Ex::OnPrintViewport() {
  if (RefusedForOperator()) return;
  PrintCommand(&Term3164Ex::PrintViewport);
}

void Term3164Ex::OnPrintScreen() {
  if (RefusedForOperator()) return;
  PrintCommand(&Term3164Ex::PrintEveryPartition);
}

void Term3164Ex::PrintEveryPartition() {
  // PrintViewport works on the current context, so each partition is selected in turn with the
  // page it displays. The old partition and page are kept here and must be selected again at the
  // end, or the host would go on writing in the last partition.
  const int32_t partition = context_.partition;
  const int32_t page = context_.page;
  for (int32_t p = 0; p < partitionCount_; ++p) {
    // A viewport ends without a line end, so the next partition needs one before its first row.
    if (p > 0) TransmitLiteral(u"\r\n", kToPrinter, false);
    SwitchContext(p, partitions_[static_cast<size_t>(p)].displayedPage);
    PrintViewport();
  }
  SwitchContext(partition, page);
}

void Term3164Ex::OnPrintPage() { PrintCommand(&Term3164Ex::PrintWholePage); }

void Term3164Ex::PrintWholePage() { PrintRegion(0, 0, PageRows() - 1, PageColumns() - 1, PageColumns()); }

void Term3164Ex::OnPrintMessage() { PrintCommand(&Term3164Ex::PrintMessageRows); }

void Term3164Ex::PrintMessageRows() {
  // Brings the page up to date before its cells are read directly.
  Sync();
  const int32_t columns = PageColumns();
  const int32_t cells = PageRows() * columns;
  int32_t mark = -1;
  for (int32_t cell = 0; cell < cells && mark < 0; ++cell) {
    const int32_t stored = CurrentRecord().firstCell + cell;
    if (memory_.Char(stored) == kMessageMarkerChar && (memory_.Code(stored) & kCodeGraphic) != 0) mark = cell;
  }
  const int32_t p = context_.at.row * columns + context_.at.column;
  int32_t firstRow = 0;
  // The first marker on the page counts, and only if it is not after the position. On the same
  // row, printing starts at that row; on an earlier row, at the row below the marker. With 80
  // columns, a marker in cell 165 (row 2) and the position at row 5, column 10 (cell 410) print
  // from row 3 to cell 409, which is row 5, column 9.
  if (mark >= 0 && mark <= p) firstRow = mark / columns == context_.at.row ? mark / columns : mark / columns + 1;
  const int32_t end = p - 1;
  // Nothing lies before the position, as at row 0, column 0, where end is -1. PrintCommand still
  // sends its closing CR LF.
  if (end < firstRow * columns) return;
  PrintRegion(firstRow, 0, end / columns, end % columns, columns);
}

void Term3164Ex::OnPrintLine() { PrintCommand(&Term3164Ex::PrintCursorRow); }

void Term3164Ex::PrintCursorRow() {
  Sync();
  PrintRowText(context_.at.row, 0, PageColumns() - 1);
}

// ---- pass-through --------------------------------------------------------------------------------

void Term3164Ex::OnBeginPassThrough() {
  // Without the kernel's printer the host's text stays on the screen.
  if (!printer_.Open(PrinterJob::kTransparent)) return;
  ++printDepth_;
  SetRequestedTable(kPrintPassThroughTable);
}

void Term3164Ex::OnTransparentPassThrough() {
  // Starts a pass-through only when none is counted, so the depth can be set to 1 instead of being
  // raised.
  if (printDepth_ != 0 || !printer_.Open(PrinterJob::kTransparent)) return;
  printDepth_ = 1;
  SetRequestedTable(kPrintPassThroughTable);
}

// A DLE DC2 inside pass-through is data for the printer as well as a new level. Counting it keeps
// its DLE DC4 from ending the whole pass-through.
void Term3164Ex::OnNestedPassThrough() {
  ++printDepth_;
  PrintThrough(u"\x10\x12");
}

void Term3164Ex::OnEndPassThroughLevel() {
  // The test keeps the depth from going below zero when DLE DC4 comes without a start, which the
  // local table allows.
  if (printDepth_ > 0) --printDepth_;
  // The DLE DC4 that closes the outermost level is not printed; inner ones are. After DLE DC2
  // twice the depth is 2: the first DLE DC4 lowers it to 1 and is written, the second lowers it to
  // 0 and only changes the table.
  if (printDepth_ == 0) {
    ReturnFromPassThrough();
    return;
  }
  PrintThrough(u"\x10\x14");
}

// Writes the sequence as it was received, so an unrecognised DLE pair reaches the printer with its
// DLE.
void Term3164Ex::OnPassThroughCharacter(const ControlParameters& parameters) { PrintThrough(parameters.sequence); }

void Term3164Ex::OnLocalPassThrough() {
  if (!printer_.Open(PrinterJob::kTransparent)) return;
  ++printDepth_;
  // The local table stays in force. The first DLE DC2 only opens the job and counts; a nested one
  // is written, as in OnNestedPassThrough.
  if (printDepth_ > 1) PrintThrough(u"\x10\x12");
}

void Term3164Ex::PrintThrough(std::u16string_view text) {
  // The kernel may have ended the job in the meantime; the text is then dropped.
  if (!printer_.IsOpen()) return;
  printer_.Write(text.data(), text.size());
}

}  // namespace ql::term3164
