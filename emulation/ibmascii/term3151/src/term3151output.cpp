// The output buffer that carries replies and reads to the host and prints
// to the printers: pieces of 132 characters, the first at once and each
// further one on the next poll (the host step and the printer step of one
// SteppedTransfer), the kernel's print job, the auxiliary printer, and the
// status messages of both.
#include <algorithm>

#include "api/moduleexports.h"
#include "emulbase/apmservice.h"
#include "emulbase/emulsession.h"
#include "term3151/term3151.h"

namespace ql::term3151 {
namespace {

constexpr int32_t kPieceLength = 132;

// The codes a trace prints as spaces: DLE, DC1, RS, US and the line-drawing
// codes of the upper half.
bool TracedAsSpace(char16_t c) {
  return c == 16 || c == 17 || c == 30 || c == 31 || c == 179 || c == 180 || (c >= 191 && c <= 197) ||
         (c >= 217 && c <= 223);
}

}  // namespace

void Term3151::AppendOutput(char16_t character) {
  if (!outputBuffer_) return;
  if (printPosition_ + outputCount_ >= kOutputBufferChars) {
    // A full buffer: what it holds goes out, the character is lost. Print
    // data never reach the host.
    FlushOutput(printInProgress_ || passThroughDepth_ > 0 || trace_ ? kToPrinter : kToHost);
    return;
  }
  outputBuffer_[static_cast<size_t>(printPosition_ + outputCount_)] = character;
  ++outputCount_;
}

void Term3151::AppendOutput(std::u16string_view text) {
  for (const char16_t c : text) AppendOutput(c);
}

void Term3151::FlushOutput(int32_t destination) {
  // A transfer under way takes what was appended behind it.
  if (outputCount_ == 0 || transfer_.Running()) return;
  if (destination == kToHost) {
    WriteStatus(kStatusMessage, u"SENDING");
    SendOutput();
    return;
  }
  if (outputIndication_) WriteStatus(kStatusMessage, u"PRINTING");
  PrintOutput();
}

// ---- to the host -------------------------------------------------------------------------

void Term3151::SendOutput() {
  const int32_t piece = std::min(outputCount_, kPieceLength);
  // In LOCAL the buffer is used up without reaching the host.
  if (!local_ && piece > 0)
    session_.SendChars(outputBuffer_.get() + printPosition_, static_cast<size_t>(piece), EmulSession::kSourceAnswer);
  printPosition_ += piece;
  outputCount_ -= piece;
  if (outputCount_ > 0) {
    if (transfer_.Running())
      transfer_.Next();
    else
      transfer_.Start<&Term3151::SendOutput>(SteppedTransfer::Destination::kHost);
    return;
  }
  printPosition_ = 0;
  ClearStatusField(kStatusMessage);
  if (hostKeyboardLock_ || readKeyboardLock_) WriteStatus(kStatusMessage, u"KEYS LOCKED");
  transfer_.End();
}

// ---- to the printers -----------------------------------------------------------------------

void Term3151::PrintOutput() {
  // Host prints go to the kernel's printer; pass-through and trace data
  // follow the pass-out device, and the aux printer takes them while the
  // auxiliary input device is read.
  bool toKernel = printInProgress_ || transparent_ || effectivePassOut_ == kPassOutPrinter;
  const bool toAux = !printInProgress_ && !transparent_ && (effectivePassOut_ == kPassOutAuxPrinter || auxInputActive_);
  // A job the kernel refuses prints nothing.
  if (toKernel && !printer_.Open(printInProgress_ ? PrinterJob::kLines : PrinterJob::kTransparent)) toKernel = false;
  if (!toKernel && !toAux) {
    EndPrint();
    return;
  }
  const int32_t piece = std::min(outputCount_, kPieceLength);
  const char16_t* at = outputBuffer_.get() + printPosition_;
  if (toAux) {
    // The aux printer takes the piece first, so that a piece it refuses
    // reaches neither printer twice.
    const int32_t answer = session_.AuxiliaryPrinter().Write(at, static_cast<size_t>(piece));
    if (answer != 1) {
      if (outputIndication_) WriteStatus(kStatusMessage, answer == 0 ? u"AUX BUSY" : u"AUX NOT RDY");
      if (transfer_.Running())
        transfer_.Next();
      else
        transfer_.Start<&Term3151::PrintOutput>(SteppedTransfer::Destination::kPrinter);
      return;
    }
    if (outputIndication_) WriteStatus(kStatusMessage, u"PRINTING");
  }
  if (toKernel) printer_.Write(at, static_cast<size_t>(piece));
  printPosition_ += piece;
  outputCount_ -= piece;
  if (outputCount_ > 0) {
    if (transfer_.Running())
      transfer_.Next();
    else
      transfer_.Start<&Term3151::PrintOutput>(SteppedTransfer::Destination::kPrinter);
    return;
  }
  // A host print or a print key is a job of its own; pass-through and
  // trace keep theirs open until they end.
  if (printInProgress_) printer_.Close();
  EndPrint();
}

void Term3151::EndPrint() {
  printPosition_ = 0;
  outputCount_ = 0;
  if (outputIndication_) ClearStatusField(kStatusMessage);
  outputIndication_ = true;
  printInProgress_ = false;
  transfer_.End();
  ClosePassThroughJob();
}

void Term3151::CancelPrinting() {
  if (transfer_.Running() && transfer_.Target() == SteppedTransfer::Destination::kPrinter) transfer_.End();
  printPosition_ = 0;
  outputCount_ = 0;
  outputIndication_ = true;
  session_.AuxiliaryPrinter().Stop(true);
  session_.EventEnable(kEventFlagHostInput, 1);
}

void Term3151::PrintData(std::u16string_view text) {
  AppendOutput(text);
  FlushOutput(kToPrinter);
}

void Term3151::PrintTraced(char16_t character) {
  // Silent until the print ends, on whichever poll that is.
  outputIndication_ = false;
  const char16_t printed = TracedAsSpace(character) ? u' ' : character;
  PrintData({&printed, 1});
  if (outputCount_ == 0) outputIndication_ = true;
}

void Term3151::ClosePassThroughJob() {
  if (passThroughDepth_ == 0 && !trace_ && !transfer_.Running()) printer_.Close();
}

void Term3151::Notify(int32_t type) {
  if (type == kEmNotifyPrintJobClosed) printer_.Released();
}

}  // namespace ql::term3151
