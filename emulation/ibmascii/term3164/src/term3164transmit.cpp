// What the terminal transmits: the buffer every transmission passes
// through, towards the host or the printer, drained in slices of 80
// characters on successive polls; and the text of the page, field, line and
// message reads with their addresses, attribute codes and row separators.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term3164/term3164.h"

namespace ql::term3164 {
namespace {

constexpr size_t kSliceLength = 80;
constexpr char16_t kRs = 0x1E;
// Stands for "no character": TransmitAppend adds nothing for it but still flushes if asked.
constexpr char16_t kNone = 0xFFFF;

}  // namespace

size_t Term3164::TransmitPending(int32_t destination) const {
  const auto d = static_cast<size_t>(destination);
  // drained_ counts what has already left the front of the buffer. Text and count are reset
  // together, so the difference cannot go below zero.
  return transmit_[d].size() - drained_[d];
}

// ---- the buffer ----------------------------------------------------------------------------

void Term3164::TransmitAppend(char16_t character, int32_t destination, bool flush) {
  if (character != kNone) transmit_[static_cast<size_t>(destination)].push_back(character);
  if (flush) TransmitFlush(destination);
}

void Term3164::TransmitLiteral(std::u16string_view text, int32_t destination, bool flush) {
  transmit_[static_cast<size_t>(destination)].append(text);
  if (flush) TransmitFlush(destination);
}

void Term3164::TransmitFlush(int32_t destination) {
  // An empty buffer shows no message and starts nothing.
  if (TransmitPending(destination) == 0) return;
  if (destination == kToHost) {
    ShowOperatorMessage(kSending);
    // A transfer under way takes what was appended behind it.
    if (transfer_.Running()) return;
    SendSlice();
  } else {
    ShowOperatorMessage(kPrinting);
    // Only one transfer runs at a time. If it is going to the host, the printer text waits in its
    // buffer until SendSlice finishes and calls PrintSlice.
    if (transfer_.Running()) return;
    PrintSlice();
  }
}

void Term3164::StartTransfer(int32_t destination) {
  if (destination == kToHost)
    transfer_.Start<&Term3164::SendSlice>(SteppedTransfer::Destination::kHost);
  else
    transfer_.Start<&Term3164::PrintSlice>(SteppedTransfer::Destination::kPrinter);
}

// The first slice goes out directly from the flush, and a transfer is started only if something is
// left. 200 characters go as 80, 80 and 40. The size is read afresh each time, so text appended
// meanwhile is simply sent in a later slice.
void Term3164::SendSlice() {
  std::u16string& text = transmit_[kToHost];
  size_t& at = drained_[kToHost];
  const size_t count = std::min(kSliceLength, text.size() - at);
  // In LOCAL the buffer drains without reaching the host.
  if (!localMode_ && count > 0) session_.SendChars(text.data() + at, count, EmulSession::kSourceAnswer);
  at += count;
  if (at < text.size()) {
    if (transfer_.Running())
      transfer_.Next();
    else
      StartTransfer(kToHost);
    return;
  }
  // text and at refer to the members themselves, so this empties the buffer for the next
  // transmission.
  text.clear();
  at = 0;
  if (transfer_.Running()) transfer_.End(!holdMode_ && !localQueueActive_);
  ClearStatus(kMessageColumn, kMessageLastColumn);
  // This buffer is empty by now, so the two slice methods can call each other without going round
  // endlessly.
  if (TransmitPending(kToPrinter) > 0) PrintSlice();
}

void Term3164::PrintSlice() {
  std::u16string& text = transmit_[kToPrinter];
  size_t& at = drained_[kToPrinter];
  const size_t count = std::min(kSliceLength, text.size() - at);
  // If the printer cannot be opened the slice is dropped, yet the count still advances, so the
  // buffer drains and the transfer ends.
  if (printer_.Open(PrinterJob::kLines) && count > 0) printer_.Write(text.data() + at, count);
  at += count;
  if (at < text.size()) {
    if (transfer_.Running())
      transfer_.Next();
    else
      StartTransfer(kToPrinter);
    return;
  }
  text.clear();
  at = 0;
  if (transfer_.Running()) transfer_.End(!holdMode_ && !localQueueActive_);
  ClearStatus(kMessageColumn, kMessageLastColumn);
  if (TransmitPending(kToHost) > 0) SendSlice();
}

void Term3164::DropTransmissions() {
  // The transfer is cancelled before the buffers are emptied, so no later step is left to run on
  // them. The message on the status row is not cleared here.
  transfer_.Cancel();
  for (size_t d = 0; d < transmit_.size(); ++d) {
    transmit_[d].clear();
    drained_[d] = 0;
  }
}

// ---- codes ---------------------------------------------------------------------------------

void Term3164::TransmitCellAttribute(int32_t cell) {
  // A negative cell forgets the last code sent, so the next attribute is transmitted even if it is
  // the same.
  if (cell < 0) {
    lastCellCode_.clear();
    return;
  }
  const uint32_t code = memory_.Code(cell);
  std::u16string built;
  // The added bits 0x40 and 0x20 lift the values out of the control characters. Colours 2 and 4
  // become 0x22 and 0x44.
  built += static_cast<char16_t>((code & kCodeAttributeBits) | 0x40);
  if ((code & kCodeColoursGiven) != 0) {
    const CellAttr& attr = memory_.Attr(cell);
    built += static_cast<char16_t>((attr.colour1 & 7) | 0x20);
    built += static_cast<char16_t>((attr.colour2 & 7) | 0x40);
  }
  // Neighbouring cells with the same attribute and colours share one code.
  if (built == lastCellCode_) return;
  lastCellCode_ = built;
  TransmitLiteral(u"\x1b" u"4", kToHost, false);
  TransmitLiteral(built, kToHost, false);
}

void Term3164::TransmitLineSize(uint8_t flag) {
  // Flag 1 gives ESC ! 4, flag 2 gives ESC " 4 and flag 3 gives ESC # 4. The caller sends no code
  // for a row of size 0.
  constexpr char16_t kMiddles[] = {0, u'!', u'"', u'#'};
  TransmitAppend(kEsc, kToHost, false);
  TransmitAppend(kMiddles[flag & 3], kToHost, false);
  TransmitAppend(u'4', kToHost, false);
}

void Term3164::TransmitFieldAttribute(int32_t field) {
  const Field& entry = CurrentRecord().fields.entries[static_cast<size_t>(field)];
  const uint8_t f = entry.flags;
  std::u16string code = u"\x1b" u"3";
  code += static_cast<char16_t>(entry.attribute | 0x20);
  // The flags are split over two characters: the upper five bits go here, the low two into the
  // next one. With low bits 10 and colour 0x14, the next character is 0x32 and the background
  // follows as 0x44; without colours a single 0x50 ends the code.
  code += static_cast<char16_t>((f >> 3) | 0x20);
  if ((f & kFieldColoursGiven) != 0) {
    code += static_cast<char16_t>((((f << 3) & 0x1F) | ((entry.colour >> 3) & 7)) | 0x20);
    code += static_cast<char16_t>((entry.colour & 7) | 0x40);
  } else {
    code += static_cast<char16_t>((f & 3) * 8 + 0x40);
  }
  TransmitLiteral(code, kToHost, false);
}

void Term3164::TransmitAddress(int32_t position) {
  const int32_t row = position / PageColumns();
  const int32_t column = position % PageColumns();
  std::u16string code;
  // One character can carry 0 to 94, as 0x20 to 0x7E. On 80 columns position 165 is row 2, column
  // 5, sent as ESC X " %. If either value is larger, both use two characters: row 2, column 100
  // becomes ESC x, blank, ", #, $.
  if (row > 94 || column > 94) {
    code = {kEsc, u'x', static_cast<char16_t>(row / 32 + 32), static_cast<char16_t>(row % 32 + 32),
            static_cast<char16_t>(column / 32 + 32), static_cast<char16_t>(column % 32 + 32)};
  } else {
    code = {kEsc, u'X', static_cast<char16_t>(row + 32), static_cast<char16_t>(column + 32)};
  }
  TransmitLiteral(code, kToHost, false);
}

// ---- text ----------------------------------------------------------------------------------

void Term3164::TransmitRange(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  TransmitCellAttribute(-1);
  previousHadCode_ = false;
  // Empty cells and field markers are only counted here, and become blanks once a character or a
  // line size code follows. A, two nulls, B and more nulls are sent as "A  B"; what is still held
  // at the end is dropped.
  int32_t held = 0;
  const auto blanks = [&] {
    for (; held > 0; --held) TransmitAppend(u' ', kToHost, false);
  };
  const PageRecord& page = CurrentRecord();
  for (int32_t row = r1; row <= r2; ++row) {
    const uint8_t size = page.rowSizes[static_cast<size_t>(row)];
    if (size != 0) {
      // Held blanks belong to the rows before, so they must go out ahead of this row's size code.
      blanks();
      TransmitLineSize(size);
    }
    // A double-width character fills two columns, so every second cell is read.
    const int32_t step = (size & kRowDoubleWidth) != 0 ? 2 : 1;
    const int32_t first = row == r1 ? c1 : 0;
    int32_t last = row == r2 ? c2 : PageColumns() - 1;
    if (row != r2 && step == 2) last = PageColumns() - 2;
    for (int32_t column = first; column <= last; column += step) {
      const int32_t cell = CellOf(row, column);
      const char16_t c = memory_.Char(cell);
      const uint32_t code = memory_.Code(cell);
      if (c == 0 || (code & kCodeFieldMarker) != 0) {
        // With SendNull each empty cell is sent at once as a blank, trailing ones included.
        if (SendNull)
          TransmitAppend(u' ', kToHost, false);
        else
          ++held;
        continue;
      }
      blanks();
      const bool coded = (code & kCodeOwnAttribute) != 0 && (readCharAttributes_ || readAll_);
      if (coded)
        TransmitCellAttribute(cell);
      else if (previousHadCode_)
        TransmitLiteral(u"\x1b$4", kToHost, false);
      // After an uncoded character the remembered code no longer holds, so the next coded cell
      // must send its own again. ESC $ 4 goes out only at the change from coded to uncoded.
      if (!coded) lastCellCode_.clear();
      previousHadCode_ = coded;
      // Non-display text and the message marker leave as blanks, which keeps the columns without
      // revealing the content.
      const bool hidden = (code & kCodeOwnAttribute) != 0 && (code & kFaNonDisplay) != 0;
      const bool graphic = (code & kCodeGraphic) != 0;
      TransmitAppend(hidden || (graphic && c == kMessageMarkerChar) ? u' ' : c, kToHost, false);
    }
    // A double-height line takes two rows, and its second row is not sent.
    if ((size & kRowDoubleHeight) != 0) ++row;
  }
}

void Term3164::TransmitRowSeparator() {
  if (SendNull) return;
  // When CR ends the whole transmission it cannot also part the rows, so RS is used instead.
  if (TurnaroundChar() == kCr) {
    TransmitAppend(kRs, kToHost, false);
    return;
  }
  TransmitAppend(kCr, kToHost, false);
  if (!AutoLF) TransmitAppend(kLf, kToHost, false);
}

void Term3164::AfterFieldSent(int32_t field) {
  Field& entry = CurrentRecord().fields.entries[static_cast<size_t>(field)];
  // These reads and always-sent fields leave the modified flag alone.
  if (readFieldAttributes_ || readAll_ || (entry.flags & kFieldAlwaysSent) != 0) return;
  // With LockKeepMDT the flag is only marked for clearing. CompleteMdtLock clears it later, while
  // CancelMdtLock leaves the field modified, to be sent by the next read.
  if (LockKeepMDT) {
    entry.mdtKept = true;
    mdtLockPending_ = true;
  } else {
    entry.flags = static_cast<uint8_t>(entry.flags & ~kFieldModified);
  }
}

// Returns false, with nothing appended, when a must-enter field in the range is still unmodified;
// the cursor is then put on that field.
bool Term3164::TransmitRows(int32_t first, int32_t last, int32_t lastColumn) {
  const int32_t columns = PageColumns();
  if (UnformattedPage()) {
    for (int32_t row = first; row <= last; ++row) {
      TransmitRange(row, 0, row, row == last ? lastColumn : columns - 1);
      // TransmitRange skips the second row only in its own copy of the counter, so it must be
      // skipped here too.
      if (DoubleHeight(row)) ++row;
      if (row < last) TransmitRowSeparator();
    }
    return true;
  }
  FieldTable& fields = CurrentRecord().fields;
  const auto blocks = [&](int32_t field) {
    const Field& entry = fields.entries[static_cast<size_t>(field)];
    return !readAll_ && (entry.flags & kFieldMustEnter) != 0 && (entry.flags & kFieldModified) == 0;
  };
  const int32_t startCell = first * columns;
  const int32_t endCell = last * columns + lastColumn;
  const int32_t firstField = FieldAt(fields, startCell);
  int32_t lastField = FieldAt(fields, endCell);
  // All fields are checked before the first is sent, so a refusal never leaves half a transmission
  // in the buffer.
  for (int32_t field = firstField; field <= lastField; ++field) {
    if (!blocks(field)) continue;
    const PagePosition at = FieldFirstCharacter(fields, field);
    MoveCursor(at.row, at.column, true);
    return false;
  }
  for (int32_t field = firstField; field <= lastField; ++field) {
    Field& entry = fields.entries[static_cast<size_t>(field)];
    const bool codes = readFieldAttributes_ || readAll_;
    if ((entry.flags & kFieldModified) == 0 && (entry.flags & kFieldAlwaysSent) == 0 && !codes) continue;
    // The first field may begin before the range, so it starts at the range's first cell, or one
    // further if a marker stands there. Later fields start behind their own marker.
    int32_t start = field == firstField ? startCell : FieldStartCell(fields, field) + 1;
    if (field == firstField && MarkerAt(startCell)) start = startCell + 1;
    const int32_t end = field == lastField ? endCell : FieldStartCell(fields, field + 1) - 1;
    if (codes)
      TransmitFieldAttribute(field);
    else
      TransmitAddress(start);
    // A field with no characters still sends its address or attribute code.
    if (start <= end) TransmitRange(start / columns, start % columns, end / columns, end % columns);
    AfterFieldSent(field);
  }
  return true;
}

void Term3164::TransmitField(int32_t field) {
  FieldTable& fields = CurrentRecord().fields;
  const Field& entry = fields.entries[static_cast<size_t>(field)];
  if ((entry.flags & kFieldModified) == 0 && (entry.flags & kFieldAlwaysSent) == 0 && !readFieldAttributes_ &&
      !readAll_)
    return;
  const int32_t columns = PageColumns();
  int32_t start = FieldStartCell(fields, field);
  // The start cell is skipped only if it holds a marker. Without one, the text goes out with
  // neither address nor attribute code.
  if (MarkerAt(start)) {
    ++start;
    if (readFieldAttributes_)
      TransmitFieldAttribute(field);
    else
      TransmitAddress(start);
  }
  const int32_t end = FieldEndCell(fields, field);
  if (start <= end) TransmitRange(start / columns, start % columns, end / columns, end % columns);
  AfterFieldSent(field);
}

bool Term3164::TransmitPageFields() {
  if (UnformattedPage()) return TransmitRows(0, PageRows() - 1, PageColumns() - 1);
  const FieldTable& fields = CurrentRecord().fields;
  // The whole page is checked for unmodified must-enter fields before anything is sent; a read of
  // everything skips this check.
  if (!readAll_) {
    for (int32_t field = 0; field < fields.count; ++field) {
      const Field& entry = fields.entries[static_cast<size_t>(field)];
      if ((entry.flags & kFieldMustEnter) == 0 || (entry.flags & kFieldModified) != 0) continue;
      const PagePosition at = FieldFirstCharacter(fields, field);
      MoveCursor(at.row, at.column, true);
      return false;
    }
  }
  for (int32_t field = 0; field < fields.count; ++field) TransmitField(field);
  return true;
}

void Term3164::TransmitLineRows() {
  Sync();
  const int32_t row = context_.at.row;
  if (UnformattedPage())
    TransmitRange(row, 0, row, PageColumns() - 1);
  else
    TransmitRows(row, row, PageColumns() - 1);
}

void Term3164::TransmitMessageRows() {
  Sync();
  const int32_t columns = PageColumns();
  const int32_t cells = PageRows() * columns;
  int32_t mark = -1;
  // The search stops at the first marker in page order. The graphic bit tells it from an ordinary
  // character with the same value.
  for (int32_t cell = 0; cell < cells && mark < 0; ++cell) {
    const int32_t stored = CurrentRecord().firstCell + cell;
    if (memory_.Char(stored) == kMessageMarkerChar && (memory_.Code(stored) & kCodeGraphic) != 0) mark = cell;
  }
  const int32_t p = context_.at.row * columns + context_.at.column;
  // The text ends at the cell before the cursor, so with the cursor at the top left there is
  // nothing to send.
  if (p == 0) return;
  int32_t firstRow = 0;
  if (mark >= 0 && p >= mark) {
    firstRow = mark / columns;
    // The message starts on the row below the marker, or on the marker's own row if the cursor is
    // there too. On 80 columns, with the marker at row 3 and the cursor at row 6, column 10, rows
    // 4 to 6 are sent, the last up to column 9.
    if (firstRow < context_.at.row) ++firstRow;
  } else if (mark >= 0 && Formatted()) {
    // The marker lies behind the cursor, so the message wraps: first the rows after the marker to
    // the page's end, then those from the top to the cursor.
    const int32_t from = std::min(mark / columns + 1, PageRows() - 1);
    TransmitRows(from, PageRows() - 1, columns - 1);
  }
  const int32_t lastRow = (p - 1) / columns;
  // With the marker on row 3 and the cursor at the start of row 4, firstRow is 4 and lastRow 3,
  // and nothing is sent.
  if (firstRow <= lastRow) TransmitRows(firstRow, lastRow, (p - 1) % columns);
}

// ---- after a transmission --------------------------------------------------------------------

void Term3164::OneRowDown() {
  // The page scrolls only if Scroll allows it and the page is simple; otherwise the move wraps.
  const int32_t scroll = Scroll != kScrollOff && SimplePage() ? kScrollPage : kScrollWrap;
  Sync();
  const int32_t row = RowDown(1, scroll);
  MoveCursor(row, 0, true);
}

void Term3164::RunDeferredActions(uint8_t actions) {
  // The marker is placed before the cursor moves. If both moves are asked for, home comes last and
  // decides the position.
  if ((actions & kDeferMark) != 0) PlaceMessageMarker();
  if ((actions & kDeferNewLine) != 0) OneRowDown();
  if ((actions & kDeferHome) != 0) MoveCursor(0, 0, true);
}

void Term3164::EndTransmission(uint8_t action) {
  // The text before this was appended without flushing; the turnaround character closes it and
  // starts the sending. The flush must precede the KEYS LOCKED message, since a short text
  // finishes within it and clears the message columns.
  TransmitAppend(TurnaroundChar(), kToHost, true);
  if (mdtLockPending_) {
    ShowOperatorMessage(kKeysLocked);
    // Actions are collected, so those of several transmissions all wait for CompleteMdtLock.
    deferredActions_ = static_cast<uint8_t>(deferredActions_ | action);
    return;
  }
  RunDeferredActions(action);
}

void Term3164::CompleteMdtLock() {
  if (!mdtLockPending_) return;
  FieldTable& fields = CurrentRecord().fields;
  for (int32_t field = 0; field < fields.count; ++field) {
    Field& entry = fields.entries[static_cast<size_t>(field)];
    if (entry.mdtKept) entry.flags = static_cast<uint8_t>(entry.flags & ~kFieldModified);
  }
  // CancelMdtLock zeroes the actions and removes the marks, so the actions are saved first and the
  // modified flags are cleared before it runs.
  const uint8_t actions = deferredActions_;
  CancelMdtLock();
  RunDeferredActions(actions);
}

void Term3164::CancelMdtLock() {
  if (!mdtLockPending_) return;
  FieldTable& fields = CurrentRecord().fields;
  // Only the marks are removed; the fields stay modified and the waiting actions are dropped.
  for (int32_t field = 0; field < fields.count; ++field) fields.entries[static_cast<size_t>(field)].mdtKept = false;
  mdtLockPending_ = false;
  deferredActions_ = 0;
  ClearStatus(kMessageColumn, kMessageLastColumn);
}

}  // namespace ql::term3164
