// The send and print transfers: an area of the page encoded cell by cell,
// a chunk a step of the stepped transfer (sends only while the host's
// output is not busy), with host input paused from the start to the
// cleanup so that no host data is interpreted in the middle of one.
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

// Send states.
constexpr uint32_t kIdle = 0;
constexpr uint32_t kEncoding = 1;
constexpr uint32_t kTerminated = 2;
constexpr uint32_t kFinished = 3;

// Pairs of the delimiter table.
constexpr int32_t kProtectedRunPair = 0;
constexpr int32_t kRowEndPair = 1;
constexpr int32_t kEndPair = 4;

constexpr char16_t kPrinterRowEnd[] = {kCr, kLf, kNul};

}  // namespace

// ---- starting -------------------------------------------------------------------

bool FreeEx::StartTransfer(CellPosition from, CellPosition to, int32_t destination, uint32_t format) {
  if (transfer_.Running()) return false;
  // An area reaching the status row (the cursor on the bottom half of a
  // double-height last row) ends with the last host row: the transfer's
  // walk stays on that row, and would read it again for the cells past it.
  if (to.row >= kHostRows) to = {kHostRows - 1, Width - 1};
  const int32_t count = (to.row - from.row) * Width + to.column - from.column;
  if (count < 0) return false;
  transferAt_ = from;
  transferCount_ = count + 1;
  transferHook_ = destination;
  // A protected run is this transfer's own.
  modes_.Clear(ModeFlags::kInProtectedRun);
  modes_.SetTransferKind(format);
  modes_.SetTransferState(kEncoding);
  return transfer_.Start<&FreeEx::SendStep>(destination == kToPrinter ? SteppedTransfer::Destination::kPrinter
                                                                       : SteppedTransfer::Destination::kHost);
}

void FreeEx::StartSend(CellPosition from, CellPosition to, uint32_t format) {
  StartTransfer(from, to, kToHost, format);
  Epilogue();
  MarkCursor();
}

// The whole page; the cursor then waits home. Outside protect mode the
// transfer's last step puts it there rather than on the next row.
void FreeEx::SendMessage(uint32_t format) {
  if (StartTransfer(pageStart_, pageEnd_, kToHost, format)) {
    transferEndsHome_ = !modes_.Has(ModeFlags::kProtectMode);
    cursor_ = {0, 0};
  }
  Epilogue();
  MarkCursor();
}

// Only while nothing prints; a printer the kernel refuses starts nothing.
void FreeEx::StartPrint(uint32_t printMode, uint32_t format) {
  if (modes_.PrintMode() == ModeFlags::kNoPrint && !transfer_.Running() && printer_.Open(PrinterJob::kLines)) {
    modes_.SetPrintMode(printMode);
    if (!StartTransfer(pageStart_, cursor_, kToPrinter, format)) {
      printer_.Close();
      modes_.SetPrintMode(ModeFlags::kNoPrint);
    }
    RefreshFilterPasses();
  }
  Epilogue();
  MarkStatus();
}

// ---- the steps ------------------------------------------------------------------

void FreeEx::SendStep() {
  switch (modes_.TransferState()) {
    case kEncoding:
      if (EncodeChunk() == 0) {
        SendTerminator();
        modes_.SetTransferState(kTerminated);
      }
      transfer_.Next();
      return;
    case kTerminated:
      FinishSend();
      modes_.SetTransferState(kFinished);
      transfer_.Next();
      return;
    default:
      EndTransfer();
      return;
  }
}

// Local mode keeps host input off after a transfer started there.
void FreeEx::EndTransfer() {
  modes_.SetTransferState(kIdle);
  transferEndsHome_ = false;
  transfer_.End(modes_.LineMode() != ModeFlags::kLocal);
  if (transferHook_ == kToPrinter) {
    printer_.Close();
    modes_.SetPrintMode(ModeFlags::kNoPrint);
    RefreshFilterPasses();
  }
  MarkStatus();
}

void FreeEx::CancelTransfer() {
  if (transfer_.Running()) EndTransfer();
}

// ---- encoding -------------------------------------------------------------------

void FreeEx::AppendPair(int32_t pair, int32_t& length) {
  for (uint8_t byte : sendDelimiters_[static_cast<size_t>(pair)])
    if (byte != 0) chunk_[static_cast<size_t>(length++)] = byte;
}

// One cell: at most three characters.
void FreeEx::EncodeCell(int32_t& length) {
  const int32_t displayRow = DisplayRow(transferAt_.row);
  const char16_t character = Session().ReadChar(displayRow, transferAt_.column);
  const uint8_t shadow = CellFlag(displayRow, transferAt_.column);
  const bool protectedCell = (shadow & kShadowProtected) != 0;
  const bool attributeStart = (shadow & kShadowAttributeStart) != 0;
  const bool protectMode = modes_.Has(ModeFlags::kProtectMode);
  const uint32_t format = modes_.TransferKind();
  auto put = [&](char16_t c) { chunk_[static_cast<size_t>(length++)] = c; };

  if (format == kSendUnprotected && protectMode) {
    if (!protectedCell) {
      put(character);
      modes_.Clear(ModeFlags::kInProtectedRun);
    } else if (!modes_.Has(ModeFlags::kInProtectedRun)) {
      AppendPair(kProtectedRunPair, length);
      modes_.Set(ModeFlags::kInProtectedRun);
    }
    return;
  }
  if (format == kSendUnprotected || format == kSendAll) {
    if (attributeStart) {
      put(kEsc);
      put(u'G');
      put(static_cast<char16_t>(u'0' + (shadow & kShadowCode)));
      return;
    }
    if (format == kSendAll && protectMode && protectedCell != modes_.Has(ModeFlags::kInProtectedRun)) {
      put(kEsc);
      put(protectedCell ? u')' : u'(');
      modes_.Set(ModeFlags::kInProtectedRun, protectedCell);
    }
    if (character != kNul) put(character);
    return;
  }
  if (attributeStart)
    put(u' ');
  else if (character != kNul)
    put(character);
}

int32_t FreeEx::EncodeChunk() {
  if (transferCount_ <= 0) return 0;
  int32_t length = 0;
  while (length < kChunkLimit) {
    EncodeCell(length);
    if (++transferAt_.column >= Width) {
      transferAt_.column = 0;
      if (transferAt_.row + 1 < kHostRows) {
        ++transferAt_.row;
        if (transferHook_ == kToHost) AppendPair(kRowEndPair, length);
      }
      if (transferHook_ == kToPrinter && modes_.TransferKind() == kPrintRows)
        for (char16_t c : kPrinterRowEnd) chunk_[static_cast<size_t>(length++)] = c;
    }
    if (--transferCount_ <= 0) break;
  }
  Deliver(chunk_.data(), length);
  return length;
}

void FreeEx::Deliver(const char16_t* characters, int32_t count) {
  if (count <= 0) return;
  if (transferHook_ == kToHost) {
    Session().SendChars(characters, static_cast<size_t>(count), EmulSession::kSourceAnswer);
    return;
  }
  for (int32_t i = 0; i < count; ++i) chunk_[static_cast<size_t>(i)] = characters[i] & 0xFF;
  printer_.Write(chunk_.data(), static_cast<size_t>(count));
}

void FreeEx::SendTerminator() {
  if (transferHook_ == kToPrinter) {
    printer_.Write(kPrinterRowEnd, std::size(kPrinterRowEnd));
    return;
  }
  int32_t length = 0;
  if (modes_.TransferKind() == kSendAll && modes_.Has(ModeFlags::kInProtectedRun)) {
    chunk_[static_cast<size_t>(length++)] = kEsc;
    chunk_[static_cast<size_t>(length++)] = u'(';
  }
  AppendPair(kEndPair, length);
  Deliver(chunk_.data(), length);
}

// Sends end with ACK in protect mode; otherwise the cursor goes to the
// start of the next row.
void FreeEx::FinishSend() {
  if (transferHook_ != kToHost) return;
  if (modes_.Has(ModeFlags::kProtectMode)) {
    Session().SendChar(kAck, EmulSession::kSourceAnswer);
    return;
  }
  if (transferEndsHome_) {
    cursor_ = {0, 0};
  } else if (cursor_.row >= LastRow()) {
    cursor_.column = 0;
    ScrollArea(kScrollUp);
  } else {
    cursor_ = {cursor_.row + 1, 0};
  }
  MarkCursor();
}

}  // namespace ql::freedom
