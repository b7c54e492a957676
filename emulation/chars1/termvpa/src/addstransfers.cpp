// Sends and prints of the page, one row a step of the stepped transfer
// (sends only while the output is not blocked), with the kernel's host
// input paused while they run; transparent print and monitor mode.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termvpa/adds.h"
#include "termvpa/addssequences.h"

namespace ql::termvpa {

// ---- the steps -------------------------------------------------------------------

// The first row goes at once, the others a step each.
void ADDS::StartSend(Send kind) {
  if (!transfer_.Start<&ADDS::SendStep>(SteppedTransfer::Destination::kHost)) return;
  send_ = kind;
  transferRow_ = 0;
  protectedRunOpen_ = false;
  SendStep();
}

void ADDS::StartPrint(Print kind) {
  if (!transfer_.Start<&ADDS::PrintStep>(SteppedTransfer::Destination::kPrinter)) return;
  print_ = kind;
  printTransferRow_ = 0;
  PrintStep();
}

void ADDS::SendStep() {
  const int32_t row = transferRow_++;
  const int32_t last = send_ == Send::kToCursor ? row_ : rows_ - 1;
  if (send_ == Send::kUnprotected) {
    SendRowUnprotected(row);
  } else {
    SendRow(row, send_ == Send::kPage || row != row_);
  }
  if (row < last) {
    transfer_.Next();
    return;
  }
  const Send kind = send_;
  EndTransfer();
  if (kind == Send::kUnprotected) return;
  Session().SendRawChar(kAck, EmulSession::kSourceAnswer);
  if (kind == Send::kPage) {
    MoveCursor(0, 0);
  } else {
    PlaceCursor(row_, 0, true);
    CursorDown(1, AutoScroll);
  }
}

// A printer the kernel refuses prints nothing; the rows are still counted
// to the end.
void ADDS::PrintStep() {
  const int32_t row = printTransferRow_++;
  if (row == 0) printer_.Open(PrinterJob::kLines);
  PrintRow(row);
  if (row < row_) {
    transfer_.Next();
    return;
  }
  printer_.Close();
  EndTransfer();
}

void ADDS::EndTransfer() {
  if (!TransferRunning()) return;
  send_ = Send::kNone;
  print_ = Print::kNone;
  transferRow_ = printTransferRow_ = 0;
  transfer_.End();
}

// ---- rows --------------------------------------------------------------------------

void ADDS::ReadRow(int32_t row) {
  std::fill(rowText_.begin(), rowText_.end(), ScreenOperations::kBlank);
  screen_.ReadRowText(row, columns_, rowText_.data(), static_cast<uint64_t>(rowText_.size()));
  std::replace(rowText_.begin(), rowText_.begin() + columns_, u'\0', u' ');
}

void ADDS::SendRow(int32_t row, bool whole) {
  ReadRow(row);
  rowOut_.clear();
  if (!protectMode_) {
    const int32_t count = row == row_ && !whole ? column_ + 1 : columns_;
    rowOut_.insert(rowOut_.end(), rowText_.begin(), rowText_.begin() + count);
  } else {
    // The cursor row of a send to the cursor: the cells before it.
    const int32_t end = row == row_ && !whole ? column_ : columns_;
    bool inRun = protectedRunOpen_;
    for (int32_t column = 0; column < end; ++column) {
      const bool protectedCell = (CellFlag(row, column) & (kFlagProtected | kFlagMark)) != 0;
      if (protectedCell != inRun) {
        rowOut_.push_back(kEsc);
        rowOut_.push_back(protectedCell ? u')' : u'(');
        inRun = protectedCell;
      }
      rowOut_.push_back(rowText_[column]);
    }
    protectedRunOpen_ = inRun;
  }
  rowOut_.push_back(kCr);
  rowOut_.push_back(kLf);
  if (row == rows_ - 1) rowOut_.push_back(kAck);
  Session().SendRaw(rowOut_.data(), rowOut_.size(), EmulSession::kSourceAnswer);
}

void ADDS::SendRowUnprotected(int32_t row) {
  ReadRow(row);
  rowOut_.clear();
  for (int32_t column = 0; column < columns_; ++column)
    if (!protectMode_ || !IsProtected(row, column)) rowOut_.push_back(rowText_[column]);
  rowOut_.resize(static_cast<size_t>(columns_), ScreenOperations::kBlank);
  rowOut_.push_back(kCr);
  rowOut_.push_back(kLf);
  if (row == rows_ - 1) rowOut_.push_back(kAck);
  Session().SendRaw(rowOut_.data(), rowOut_.size(), EmulSession::kSourceAnswer);
}

// Rows above the cursor row whole (with CR LF when asked), the cursor row
// up to the cursor with CR LF; ESC @ shows protected cells as blanks in
// protect mode and ends no row.
void ADDS::PrintRow(int32_t row) {
  if (row > row_) return;
  ReadRow(row);
  rowOut_.clear();
  const int32_t count = row < row_ ? columns_ : column_;
  for (int32_t column = 0; column < count; ++column) {
    const bool blank = print_ == Print::kProtectedAsBlanks && protectMode_ && IsProtected(row, column);
    rowOut_.push_back(blank ? ScreenOperations::kBlank : rowText_[column]);
  }
  if ((print_ == Print::kWithLineEnds) || (print_ == Print::kWithoutLineEnds && row == row_)) {
    rowOut_.push_back(kCr);
    rowOut_.push_back(kLf);
  }
  printer_.Write(rowOut_.data(), rowOut_.size());
}

// ---- transparent print and monitor mode -------------------------------------------------

// Refused by the kernel, transparent print does not start: the host's data
// stays on the screen.
void ADDS::StartTransparentPrint() {
  if (!printer_.Open(PrinterJob::kTransparent)) return;
  Session().SelectSequenceTable(kTransparentPrintTable);
  Session().SetSequenceMode(kSequenceModeShowSequence);
  transparentPrint_ = true;
  statusDirty_ = true;
}

void ADDS::EndTransparentPrint() {
  transparentPrint_ = false;
  Session().SelectSequenceTable(kNormalTable);
  printer_.Close();
  statusDirty_ = true;
  Session().SetSequenceMode(kSequenceModeDrop);
}

// Control characters are shown as the monitor set's symbols instead of
// being obeyed.
void ADDS::StartMonitor() {
  SetDisplayMap(kMonitorSet);
  Session().SetSequenceMode(kSequenceModeShowSequence);
  monitorMode_ = true;
  Session().SelectSequenceTable(kMonitorTable);
  statusDirty_ = true;
}

void ADDS::EndMonitor() {
  Session().SelectSequenceTable(kNormalTable);
  monitorMode_ = false;
  Session().SetSequenceMode(kSequenceModeDrop);
  SetDisplayMap(graphicsOn_ ? kGraphicsSet : kTextSet);
  statusDirty_ = true;
}

}  // namespace ql::termvpa
