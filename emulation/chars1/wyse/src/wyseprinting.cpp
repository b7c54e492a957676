// The auxiliary printer on the session's printer: copy print beside the
// screen, transparent print of host data with its CR and LF conversions,
// the auxiliary mode and the page print from page memory.
//
// The printer counts as open only after the kernel accepted the job, and
// only the job opened here is closed; a transparent print the printer
// refuses does not start, so the host's data stays on the screen.
#include <algorithm>

#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "wyse/wyseex.h"
#include "wyse/wysesequences.h"

namespace ql::wyse {
namespace {

// The printer open modes: host print controls and page prints, or the
// printer the user (or ESC d %) keeps running.
constexpr int32_t kHostPrint = 1;
constexpr int32_t kLocalPrint = 0;

// ConvertCR and ConvertLF.
constexpr int32_t kConvertNone = 0;
constexpr int32_t kConvertStrip = 1;
constexpr int32_t kConvertCrLf = 2;
constexpr int32_t kConvertLfCr = 3;

}  // namespace

void Wyse::EndPrinting() {
  if (transparentPrint_) {
    Session().SelectSequenceTable(kNormalSet);
    Session().SetSequenceMode(kSequenceModeShowCharacter);
  }
  printer_.Close();
  transparentPrint_ = copyPrint_ = auxMode_ = pagePrinting_ = false;
  printSelection_ = 0;
  statusDirty_ = true;
}

void Wyse::EndTransparentPrint() {
  if (!transparentPrint_) return;
  Session().SelectSequenceTable(kNormalSet);
  transparentPrint_ = false;
  if (!copyPrint_) printer_.Close();
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  statusDirty_ = true;
}

void Wyse::Notify(int32_t type) {
  if (type != kEmNotifyPrintJobClosed && type != kEmNotifyPrinterReleased) return;
  printer_.Released();
  EndTransparentPrint();
}

void WyseEx::OnPrinterOn() {
  copyPrint_ = true;
  if (!transparentPrint_) printer_.Open(kHostPrint);
  statusDirty_ = true;
}

void WyseEx::OnPrinterOff() {
  printer_.Close();
  transparentPrint_ = copyPrint_ = false;
  statusDirty_ = true;
}

void WyseEx::OnTransparentPrint(const ControlParameters& parameters) {
  if (parameters.Final() == u'\x18' && Enhanced) return;
  if (transparentPrint_) return;
  if (!copyPrint_ && !printer_.Open(kHostPrint)) return;
  Session().SelectSequenceTable(kTransparentPrintSet);
  transparentPrint_ = true;
  // The characters of a sequence the set does not hold are printed too.
  Session().SetSequenceMode(kSequenceModeShowSequence);
  statusDirty_ = true;
}

namespace {

void WriteConverted(PrinterJob& printer, char16_t character, int32_t conversion) {
  switch (conversion) {
    case kConvertNone:
      printer.Write(&character, 1);
      break;
    case kConvertStrip:
      break;
    case kConvertCrLf:
      printer.Write(u"\r\n", 2);
      break;
    case kConvertLfCr:
      printer.Write(u"\n\r", 2);
      break;
    default:
      printer.Write(&character, 1);
      break;
  }
}

}  // namespace

void WyseEx::OnPrintCarriageReturn() { WriteConverted(printer_, u'\r', ConvertCR); }
void WyseEx::OnPrintLineFeed() { WriteConverted(printer_, u'\n', ConvertLF); }

void WyseEx::OnAuxiliaryPrint(const ControlParameters& parameters) {
  auxMode_ = parameters.Final() == u'!';
  if (auxMode_) printer_.Close();
  transparentPrint_ = copyPrint_ = false;
  statusDirty_ = true;
}

void WyseEx::OnCopyPrint(const ControlParameters& parameters) {
  if (parameters.Final() == u'%') {
    auxMode_ = copyPrint_ = true;
    if (!transparentPrint_) printer_.Open(kLocalPrint);
  } else {
    transparentPrint_ = copyPrint_ = auxMode_ = false;
    printer_.Close();
  }
  statusDirty_ = true;
}

void WyseEx::ToggleCopyPrint() {
  copyPrint_ = !copyPrint_;
  if (copyPrint_ && !transparentPrint_) printer_.Open(kLocalPrint);
  if (!copyPrint_ && !transparentPrint_) printer_.Close();
  statusDirty_ = true;
}

void WyseEx::OnPrintSelection(const ControlParameters& parameters) {
  printSelection_ = parameters.Final() == u'\'' ? 1 : 0;
}

void WyseEx::OnPrintScreen(const ControlParameters& parameters) {
  if (copyPrint_) return;
  const char16_t final = parameters.Final();
  PrintPage(final == u'P' || final == u'@', final == u'@', false);
}

void WyseEx::PrintPage(bool formatted, bool unprotectedOnly, bool wholePage) {
  if (!transparentPrint_ && !printer_.Open(kHostPrint)) return;
  // "%AUX" shows while the page goes out, painted now since no poll runs
  // before the print ends.
  pagePrinting_ = true;
  PaintStatusLine();
  // Selection 1 prints what the windows show: with the second window
  // active, the first window's rows go first.
  if (printSelection_ == 1 && splitScreen_ && activeWindow_ == 1) {
    const WindowRecord& first = windows_[0];
    PrintCells(first.page, first.shownLine, first.rows * screenCols_, formatted, unprotectedOnly);
    if (formatted) printer_.Write(u"\r\n", 2);
  }
  // The region from a page line: the page's start, or with selection 1 the
  // line at the top of the window.
  const int32_t firstLine = printSelection_ == 0 ? 0 : topRow_;
  const int32_t cursorLine = printSelection_ == 0 ? CursorLine() : cursorRow_ - windowTop_;
  const int32_t cells = wholePage ? (pages_[currentPage_].lines - firstLine) * screenCols_
                                  : cursorLine * screenCols_ + cursorCol_ + 1;
  PrintCells(currentPage_, firstLine, cells, formatted, unprotectedOnly);
  pagePrinting_ = false;
  PaintStatusLine();
  if (!transparentPrint_) printer_.Close();
}

void WyseEx::PrintCells(int32_t page, int32_t line, int32_t cells, bool formatted, bool unprotectedOnly) {
  const int32_t pageCells = pages_[page].lines * screenCols_;
  const int32_t first = std::clamp(line, 0, pages_[page].lines) * screenCols_;
  cells = std::clamp(cells, 0, pageCells - first);
  const int32_t start = PageStart(page) + first;
  for (int32_t i = 0; i < cells; ++i) {
    if (formatted && i > 0 && i % screenCols_ == 0) printer_.Write(u"\r\n", 2);
    // Page codes are kept for every page, the current one included.
    const char16_t character = memory_.Char(start + i);
    const bool blank = character == 0 || (unprotectedOnly && (memory_.PageCode(start + i) & kCodeProtected) != 0);
    const char16_t printed = blank ? u' ' : character;
    printer_.Write(&printed, 1);
  }
}

}  // namespace ql::wyse
