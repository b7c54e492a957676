// Printing (rows, printer echo, the printer controller) and the ESC @
// handshake with its timer on the kernel's periodic notification.
#include <algorithm>
#include <array>

#include "api/moduleexports.h"
#include "emulbase/sequencecollector.h"
#include "platform/ticks.h"
#include "termp12/termp12.h"
#include "termp12/termp12sequences.h"

namespace ql::termp12 {
namespace {

constexpr char16_t kAck = 0x06;
constexpr char16_t kNak = 0x15;
constexpr char16_t kSub = 0x1A;
constexpr char16_t kRowEnd[] = {u'\n', u'\r'};
constexpr uint16_t kLastSub = 4;
constexpr uint16_t kGiveUp = 5;

}  // namespace

// A job the kernel refuses prints nothing.
void TermP12::PrintRows(int32_t first, int32_t last) {
  if (!printer_.Open(PrinterJob::kLines)) return;
  first = std::clamp(first, 0, rows_ - 1);
  last = std::clamp(last, 0, rows_ - 1);
  if (first > last) std::swap(first, last);
  std::array<char16_t, kMaxColumns + 1> text{};
  for (int32_t row = first; row <= last; ++row) {
    text.fill(u' ');
    screen_.ReadRowText(row, columns_, text.data(), text.size());
    std::replace(text.begin(), text.begin() + columns_, u'\0', u' ');
    printer_.Write(text.data(), static_cast<size_t>(columns_));
    if (row < last) printer_.Write(kRowEnd, std::size(kRowEnd));
  }
  printer_.Close();
}

void TermP12::PrinterEcho(bool on) {
  if (on) {
    printerEcho_ = printer_.Open(PrinterJob::kLines);
  } else {
    printerEcho_ = false;
    printer_.Close();
  }
}

void TermP12::EchoToPrinter(char16_t c) {
  if (printerEcho_) printer_.Write(&c, 1);
}

// Without a job the text stays on the screen.
void TermP12::EnterTransparentPrint(int32_t table, bool lockKeys) {
  if (!printer_.Open(PrinterJob::kTransparent)) return;
  Session().SetSequenceMode(kSequenceModeShowSequence);
  Session().SelectSequenceTable(table);
  transparentPrint_ = true;
  if (lockKeys) SetKeyboardFlag(kPrinterController, true);
}

void TermP12::LeaveTransparentPrint(bool nak) {
  if (nak && P8prNAKMode) SendNakLineFeed();
  SetKeyboardFlag(kPrinterController, false);
  Session().SelectSequenceTable(ModeTable());
  Session().SetSequenceMode(kSequenceModeDrop);
  transparentPrint_ = false;
  printer_.Close();
}

void TermP12::SendNakLineFeed() {
  constexpr uint8_t kNakLineFeed[] = {0x15, 0x0A};
  Session().SendBytes(kNakLineFeed, std::size(kNakLineFeed), EmulSession::kSourceAnswer);
}

// ---- handshake ----------------------------------------------------------------------

void TermP12::StartHandshake() {
  if (handshakeActive_) return;
  handshakeActive_ = true;
  Session().SuspendKeyHandling();
  handshakeTime_ = GetTickCount();
  handshakeCount_ = 0;
  Session().SelectSequenceTable(kHandshakeTable);
}

void TermP12::RestartHandshake() {
  handshakeTime_ = GetTickCount();
  handshakeCount_ = 0;
}

void TermP12::AnswerHandshake() {
  if (handshakeCount_ == 0) Session().SendRawChar(kAck, EmulSession::kSourceAnswer);
  handshakeCount_ = 1;
  handshakeTime_ = GetTickCount();
}

void TermP12::EndHandshake() {
  handshakeActive_ = false;
  Session().ResumeKeyHandling();
  Session().SelectSequenceTable(ModeTable());
}

// Five seconds of silence from the host: NAK, then SUB four times, then
// the terminal gives up. The ticks are compared by their difference, which
// holds across the counter's wrap.
void TermP12::PeriodicNotify(int32_t type, uint64_t, uint64_t) {
  if (type != kEmNotifyPeriodic || !handshakeActive_) return;
  const uint32_t now = GetTickCount();
  if (now - handshakeTime_ < kHandshakeMs) return;
  const uint16_t count = handshakeCount_;
  if (count == 0) Session().SendRawChar(kNak, EmulSession::kSourceAnswer);
  if (count >= 1 && count <= kLastSub) Session().SendRawChar(kSub, EmulSession::kSourceAnswer);
  ++handshakeCount_;
  handshakeTime_ = now;
  if (count >= kGiveUp) EndHandshake();
}

}  // namespace ql::termp12
