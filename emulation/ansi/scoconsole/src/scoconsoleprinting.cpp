// Printing through the kernel's printer (the cursor line of ESC z and
// transparent printing, which passes host data to the printer), the printer
// acknowledgement, and the answers to the host: answerback, cursor report
// and colour query. Transparent printing does not start when the kernel
// refuses the printer: the host data then stays on the screen.
#include <algorithm>
#include <array>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "scoconsole/scoconsole.h"
#include "scoconsole/scoconsolesequences.h"

namespace ql::scoconsole {
namespace {

// Characters of the cursor line ESC z prints at most.
constexpr int32_t kPrintLineColumns = 133;

// The SCO colour numbers 0 to 15 are the palette's indexes; an index
// without a number answers 7.
uint32_t ScoColourNumber(uint8_t index) { return index < 16 ? index : 7; }

}  // namespace

void ScoConsoleEm::PrintCursorLine() {
  if (!SpecialPrinting) return;
  // A job this terminal opened stays open until transparent printing ends
  // or the terminal is reset.
  printer_.Open(PrinterJob::kLines);
  std::array<char16_t, kPrintLineColumns + 2> line{};
  size_t length = 0;
  if (column_ > 0) {
    length = static_cast<size_t>(std::min(column_, kPrintLineColumns));
    screen_.ReadRowText(row_, static_cast<int32_t>(length), line.data(), line.size());
  }
  const bool cr = PrintLineTerm == kTermCr || PrintLineTerm == kTermCrLf;
  const bool lf = PrintLineTerm == kTermLf || PrintLineTerm == kTermCrLf;
  if (PrintLineTerm == kTermLfCr) {
    line[length++] = kLf;
    line[length++] = kCr;
  } else {
    if (cr) line[length++] = kCr;
    if (lf) line[length++] = kLf;
  }
  if (length > 0) printer_.Write(line.data(), length);
  SendPrinterAcknowledgement();
}

void ScoConsoleEm::SendPrinterAcknowledgement() {
  if (PrinterAckChar != 0) Session().SendRawChar(static_cast<char16_t>(PrinterAckChar & 0xFF), EmulSession::kSourceAnswer);
}

void ScoConsoleEm::StartTransparentPrinting() {
  if (transparent_ || !printer_.Open(PrinterJob::kTransparent)) return;
  transparent_ = true;
  Session().SelectSequenceTable(kTransparentTable);
  Session().SetSequenceMode(kSequenceModeShowSequence);
  RefreshCharacterFilter();
}

void ScoConsoleEm::EndTransparentPrinting(bool closeJob) {
  transparent_ = false;
  Session().SelectSequenceTable(kNormalTable);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  RefreshCharacterFilter();
  if (closeJob) printer_.Close();
}

// ---- answers to the host --------------------------------------------------------

void ScoConsoleEm::SendAnswerbackText() {
  if (SendAnswerback && !answerback_.empty()) Session().SendString(answerback_.c_str(), EmulSession::kSourceAnswer);
}

// ESC [ row ; column R, each at least three digits.
void ScoConsoleEm::ReportCursorPosition() {
  Session().SendString(u"\x1b[", EmulSession::kSourceAnswer);
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(row_ + 1), 10, 3), EmulSession::kSourceAnswer);
  Session().SendChar(u';', EmulSession::kSourceAnswer);
  Session().SendString(Session().FormatNumber(static_cast<uint32_t>(column_ + 1), 10, 3), EmulSession::kSourceAnswer);
  Session().SendChar(u'R', EmulSession::kSourceAnswer);
}

// The pair's foreground, a space, its background and LF; 0 0 for a pair
// that does not exist.
void ScoConsoleEm::ReportColours(int32_t pair) {
  const CellAttr* colours = pair == 0 ? &normal_ : pair == 1 ? &reverse_ : pair == 2 ? &graphic_ : nullptr;
  const uint32_t foreground = colours ? ScoColourNumber(colours->colour2) : 0;
  const uint32_t background = colours ? ScoColourNumber(colours->colour1) : 0;
  Session().SendString(Session().FormatNumber(foreground, 10, 1), EmulSession::kSourceAnswer);
  Session().SendChar(u' ', EmulSession::kSourceAnswer);
  Session().SendString(Session().FormatNumber(background, 10, 1), EmulSession::kSourceAnswer);
  Session().SendChar(kLf, EmulSession::kSourceAnswer);
}

}  // namespace ql::scoconsole
