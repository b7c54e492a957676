// Block transmission: an area of the page read cell by cell and sent to the
// host, a chunk a poll of the base, with the delimiters between lines,
// fields and protected text; host input stays off from the start to the
// cleanup so that no host data is worked in the middle of one.
#include <algorithm>

#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// Transmission states.
constexpr int32_t kIdle = 0;
constexpr int32_t kSending = 1;
constexpr int32_t kTerminated = 2;
constexpr int32_t kFinishing = 3;

// A chunk takes cells while it holds fewer characters; a cell adds at most
// five.
constexpr size_t kChunkLimit = 258;

}  // namespace

// ---- the send functions -----------------------------------------------------

void TviStratusEx::SendLineUnprotected() { SendArea(Position(Page().cursorRow, 0), CursorPosition(), kTransmitUnprotected); }
void TviStratusEx::SendPageUnprotected() { SendArea(RegionStart(), CursorPosition(), kTransmitUnprotected); }
void TviStratusEx::SendLineAll() { SendArea(Position(Page().cursorRow, 0), CursorPosition(), kTransmitAll); }
void TviStratusEx::SendPageAll() { SendArea(RegionStart(), CursorPosition(), kTransmitAll); }
void TviStratusEx::SendMessageUnprotected() { SendMessage(kTransmitUnprotected); }
void TviStratusEx::SendMessageAll() { SendMessage(kTransmitAll); }

void TviStratusEx::SendArea(int32_t fromPosition, int32_t toPosition, int32_t kind) {
  StartTransfer(fromPosition, toPosition, kTargetHost, kind);
  UpdateStatusLine(kRefreshPosition);
}

// The scrolling region whole; the cursor then waits home.
// The cursor waits home: row 0, or the scrolling region's top, which the
// cursor does not leave.
void TviStratusEx::SendMessage(int32_t kind) {
  StartTransfer(RegionStart(), RegionEnd(), kTargetHost, kind);
  PlaceCursor(Page().scrollTop, 0, false);
  UpdateStatusLine(kRefreshPosition);
}

void TviStratusEx::SetTransmitDelimiter(const ControlParameters& parameters) {
  const char16_t number = parameters.Character(0);
  if (number >= u'0' && number <= u'4')
    delimiters_.pairs[static_cast<size_t>(number - u'0')] = {parameters.Character(1), parameters.Character(2)};
  UpdateStatusLine(kRefreshNothing);
}

// ---- the transfer -----------------------------------------------------------

bool TviStratusEx::StartTransfer(int32_t fromPosition, int32_t toPosition, int32_t target, int32_t kind) {
  StratusPage& page = CurrentPageRecord();
  if (page.mode.transmissionState != kIdle || transfer_.Running() || toPosition < fromPosition) return false;
  page.transmission = {.target = target,
                       .row = fromPosition / columns_,
                       .column = fromPosition % columns_,
                       .remaining = toPosition - fromPosition + 1};
  page.mode.transmissionKind = kind;
  // A protected run is this transmission's own: one that ended inside
  // protected text leaves no open bracket to the next.
  page.mode.bracketOpen = false;
  page.mode.transmissionState = kSending;
  transmitPage_ = currentPage_;
  // A print goes on while the host's output is held.
  transfer_.Start<&TviStratusEx::TransmitPoll>(target == kTargetPrinter ? SteppedTransfer::Destination::kPrinter
                                                                         : SteppedTransfer::Destination::kHost);
  ApplyHostInput();
  DrawStatusLine(kRefreshModes);
  return true;
}

void TviStratusEx::TransmitPoll() {
  if (!ready_) return;
  if (currentPage_ != transmitPage_) {
    AbandonTransmission();
    return;
  }
  ModeWord& mode = CurrentPageRecord().mode;
  switch (mode.transmissionState) {
    case kSending:
      if (TransmitChunk() == 0) {
        TransmitEnd();
        mode.transmissionState = kTerminated;
      }
      transfer_.Next();
      return;
    case kTerminated:
      if (CurrentPageRecord().transmission.target == kTargetPrinter) {
        const char16_t ack = kAck;
        Session().SendChars(&ack, 1, EmulSession::kSourceAnswer);
      } else if (!protectMode_) {
        ReturnToColumn0();
        MoveDown(kEndScroll);
      }
      mode.transmissionState = kFinishing;
      transfer_.Next();
      return;
    default:
      // Pages that took a copy of this one meanwhile hold no transmission.
      for (StratusPage& page : pages_) page.mode.transmissionState = kIdle;
      transfer_.End(false);
      ApplyHostInput();
      if (CurrentPageRecord().transmission.target == kTargetPrinter) SetPrintMode(kPrintModeNone, 0, true);
      ShowCursor();
      DrawStatusLine(kRefreshBoth);
      return;
  }
}

// The keys' local input or an echo switched the page under a transmission:
// it ends where it stands, a page print with its printer job.
void TviStratusEx::AbandonTransmission() {
  StratusPage& page = pages_[static_cast<size_t>(transmitPage_)];
  if (page.transmission.target == kTargetPrinter) {
    page.mode.printMode = kPrintModeNone;
    printer_.Close();
    RefreshFilterPasses();
  }
  CancelTransfer();
  DrawStatusLine(kRefreshBoth);
}

void TviStratusEx::CancelTransfer() {
  for (StratusPage& page : pages_) page.mode.transmissionState = kIdle;
  transfer_.End(false);
  ApplyHostInput();
}

void TviStratusEx::ApplyHostInput() {
  const bool off = hostInputBlocked_ || transfer_.Running() || localInputDraining_;
  if (off == hostInputOff_) return;
  hostInputOff_ = off;
  Session().EventEnable(kEventFlagHostInput, off ? 0 : 1);
}

// ---- reading the page -------------------------------------------------------

void TviStratusEx::AppendDelimiter(std::u16string& chunk, size_t pair) const {
  for (char16_t c : delimiters_.pairs[pair])
    if (c != 0) chunk.push_back(c);
}

void TviStratusEx::TransmitCell(std::u16string& chunk) {
  StratusPage& page = CurrentPageRecord();
  TransmissionFields& at = page.transmission;
  ModeWord& mode = page.mode;
  const char16_t c = Session().ReadChar(DisplayRow(at.row), at.column);
  const bool cellProtected = page.CellProtected(Position(at.row, at.column));
  switch (mode.transmissionKind) {
    case kTransmitAll:
      if (protectMode_ && cellProtected && !mode.bracketOpen) {
        AppendDelimiter(chunk, TransmitDelimiters::kProtectedStart);
        mode.bracketOpen = true;
      } else if (protectMode_ && !cellProtected && mode.bracketOpen) {
        AppendDelimiter(chunk, TransmitDelimiters::kProtectedEnd);
        mode.bracketOpen = false;
      }
      if (c != kNul) chunk.push_back(c);
      break;
    case kTransmitPage:
    case kTransmitPageAlternate:
      if (c != kNul) chunk.push_back(c);
      break;
    case kTransmitUnprotected:
      if (protectMode_) {
        if (!cellProtected) {
          chunk.push_back(c);
          mode.bracketOpen = false;
        } else if (!mode.bracketOpen) {
          AppendDelimiter(chunk, TransmitDelimiters::kFieldSeparator);
          mode.bracketOpen = true;
        }
        break;
      }
      if (c != kNul) chunk.push_back(c);
      break;
  }
  if (++at.column < columns_) return;
  at.column = 0;
  const bool another = at.row + 1 < rows_;
  if (another) ++at.row;
  if (at.target == kTargetPrinter) {
    if (mode.transmissionKind == kTransmitPage) AppendLineEnd(chunk);
  } else if (another) {
    AppendDelimiter(chunk, TransmitDelimiters::kLineSeparator);
  }
}

void TviStratusEx::AppendLineEnd(std::u16string& chunk) const { chunk.append({kCr, kLf, kNul}); }

void TviStratusEx::DeliverChunk(const std::u16string& chunk) {
  if (chunk.empty()) return;
  if (Page().transmission.target == kTargetPrinter)
    printer_.Write(chunk.data(), chunk.size());
  else
    Session().SendChars(chunk.data(), chunk.size(), EmulSession::kSourceAnswer);
}

int32_t TviStratusEx::TransmitChunk() {
  std::u16string chunk;
  TransmissionFields& at = CurrentPageRecord().transmission;
  while (at.remaining > 0 && chunk.size() < kChunkLimit) {
    TransmitCell(chunk);
    --at.remaining;
  }
  DeliverChunk(chunk);
  return static_cast<int32_t>(chunk.size());
}

void TviStratusEx::TransmitEnd() {
  const StratusPage& page = Page();
  std::u16string end;
  if (page.transmission.target == kTargetPrinter) {
    AppendLineEnd(end);
  } else {
    if (page.mode.transmissionKind == kTransmitAll && page.mode.bracketOpen)
      AppendDelimiter(end, TransmitDelimiters::kProtectedEnd);
    AppendDelimiter(end, TransmitDelimiters::kEndOfBlock);
  }
  DeliverChunk(end);
}

}  // namespace ql::stratus
