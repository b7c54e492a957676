// The print job: its geometry (the configured page format, or the host's
// SCS page format), the document on the page output, the pages and the
// spool counters, and its end.
#include <algorithm>
#include <utility>
#include <vector>

#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

constexpr int32_t kMaximumHostLines = 150;

}  // namespace

void Em3287::SwapOrientation() {
  std::swap(currentFormat_, alternateFormat_);
  std::swap(printer_.platenWidth, values_.LandscapePlatenWidth);
  orientation_ = orientation_ == 2 ? 1 : 2;
}

void Em3287::CheckPrinterChange() {
  AssertOwningThread();
  if (!pageOutput_) return;
  if (jobOpen_) {
    // A job prints on one printer: what is printed so far goes to the old
    // one, and the rest of the host's job starts a job on the new one.
    if (pageOutput_->PrinterReplaced()) EndPrintJob();
    return;
  }
  // Between jobs the formats follow the printer's orientation at once, so
  // that the settings show the ones the next job prints with.
  if (const int32_t orientation = pageOutput_->PrinterOrientation(); orientation != 0 && orientation != orientation_)
    SwapOrientation();
}

int32_t Em3287::BestFittingPointSize(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top,
                                     int32_t bottom) {
  AssertOwningThread();
  if (!pageOutput_) return 0;
  return pageOutput_->BestFittingPointSize({top, bottom, left, right, currentFormat_.pointSize, cpl, lpp});
}

bool Em3287::PrintTestPage() {
  AssertOwningThread();
  if (jobOpen_) return false;
  StartPrintJob();
  // The 94 characters from the blank to '}' in turn, running on from line
  // to line, one column in from the margin.
  constexpr char16_t kFirst = u' ';
  constexpr int32_t kPatternLength = u'}' - kFirst + 1;
  std::vector<printing::PlacedText> lines;
  int32_t next = 0;
  for (int32_t line = 0; line < currentFormat_.linesPerPage; ++line) {
    printing::PlacedText placed{1, line + 1, {}};
    for (int32_t column = 0; column < currentFormat_.charactersPerLine; ++column) {
      placed.text.push_back(static_cast<char16_t>(kFirst + next));
      next = (next + 1) % kPatternLength;
    }
    lines.push_back(std::move(placed));
  }
  if (pageOutput_) pageOutput_->PrintPlacedPage(lines);
  EndPrintJob();
  return true;
}

bool Em3287::PrintPositionCheck(std::u16string_view text, int32_t line, int32_t column) {
  AssertOwningThread();
  if (jobOpen_) return false;
  StartPrintJob();
  if (pageOutput_) pageOutput_->PrintPlacedPage({{column, line, std::u16string(text)}});
  EndPrintJob();
  return true;
}

void Em3287::StartPrintJob() {
  // A printer turned to the other orientation prints with the other format.
  if (const int32_t orientation = pageOutput_ ? pageOutput_->PrinterOrientation() : 0;
      orientation != 0 && orientation != orientation_)
    SwapOrientation();
  printing::JobLayout layout;
  layout.format = currentFormat_;
  layout.continuePages = printer_.continuePages;
  layout.suppressTruncationMarker = printer_.suppressTruncationMarker;
  layout.spaceLines = printer_.spaceLines;
  layout.spaceChars = printer_.spaceChars;
  layout.inhibitSeparatorPage = printer_.inhibitSeparatorPage;
  const bool scs = ScsMode();
  restoreFormat_ = scs && printer_.hostFormatting == kHostFormattingApply;
  if (restoreFormat_) savedFormat_ = currentFormat_;
  const bool host = scs && hostFormatReceived_ && printer_.hostFormatting != kHostFormattingIgnore;
  layout.fitHostWidth = scs && printer_.hostFormatting != kHostFormattingIgnore;
  if (host) {
    // The host's format: its lines and columns, a font of its line
    // density, and its margins in lines and columns of that font.
    hostFormatReceived_ = false;
    printing::PageFormat& f = layout.format;
    f.charactersPerLine = ScsLineCharacters();
    f.linesPerPage = std::max(std::min(format_.maxPrintLine - format_.topMargin, kMaximumHostLines), 0);
    f.pointSize = std::max(1440 / std::max(format_.linesPerInch, 1) / 20, 1);
    f.leftMargin = f.rightMargin = f.topMargin = f.bottomMargin = 0;
    layout.hostLeftColumns = format_.leftMargin;
    layout.hostTopLines = format_.topMargin;
    currentFormat_ = f;
  }
  printing::PageCapacity capacity{layout.format.charactersPerLine, layout.format.linesPerPage};
  if (printer_.doDebug) Trace("GetPrinterDC\r\n");
  printerAvailable_ = pageOutput_ && pageOutput_->StartPrintJob(layout, capacity);
  if (host) {
    SetJobGeometry(layout.format.charactersPerLine, layout.format.linesPerPage);
  } else if (layout.fitHostWidth) {
    // SCS data whose host sent no page format yet prints in the SCS
    // default one: lines as wide as its maximum print position (the page
    // output fits the font to them), on the configured lines of a page.
    SetJobGeometry(ScsLineCharacters(), std::max(std::min(layout.format.linesPerPage, capacity.lines), 0));
  } else {
    // Margins that leave no room still give a line of one character.
    SetJobGeometry(std::max(std::min(layout.format.charactersPerLine, capacity.characters), 0),
                   std::max(std::min(layout.format.linesPerPage, capacity.lines), 0));
  }
  jobOpen_ = true;
  pagesInJob_ = 0;
  ShowCounter(kJobPagesRow, pagesInJob_);
  ShowReadyState();
  if (!printerAvailable_) {
    ShowPrinterMessage(u"No printer available");
    if (printer_.doDebug) Trace("\n\nNo printer available: the job prints nothing\n");
  }
}

void Em3287::ApplyHostFormat() {
  if (printer_.hostFormatting == kHostFormattingIgnore) return;
  hostFormatReceived_ = false;
  SetJobGeometry(ScsLineCharacters(), std::max(std::min(format_.maxPrintLine - format_.topMargin, kMaximumHostLines), 0));
}

int32_t Em3287::ScsLineCharacters() const {
  return std::clamp(format_.maxPrintPosition - format_.leftMargin + 1, 0, std::max(printer_.platenWidth, 0));
}

void Em3287::PrintPages() {
  if (printer_.doDebug) Trace("\nNumber of lines links recorded: %d\n", static_cast<int32_t>(links_.size()));
  const int32_t pages = pageOutput_ ? pageOutput_->PrintPages(links_, cpl_, lpp_) : 0;
  links_.clear();
  if (pages > 0) {
    pagesInJob_ += static_cast<uint32_t>(pages);
    totalPages_ += static_cast<uint32_t>(pages);
    ShowCounter(kJobPagesRow, pagesInJob_);
    ShowCounter(kTotalPagesRow, totalPages_);
  }
}

void Em3287::EndPrintJob() {
  // What is left of the job goes to the page before it ends.
  if (!lineClean_) CopyData(false, false, true, -1);
  PrintPages();
  ClearLineBuffer();
  pageLines_ = 0;
  SetPrintPosition(format_.topMargin, format_.leftMargin);
  if (pageOutput_ && !pageOutput_->EndPrintJob()) ShowPrinterMessage(u"The print job could not be printed");
  if (restoreFormat_) currentFormat_ = savedFormat_;
  restoreFormat_ = false;
  jobOpen_ = false;
  if (!resetting_) {
    ++jobCount_;
    ShowCounter(kTotalJobsRow, static_cast<uint32_t>(jobCount_));
  }
  // The end of a job releases a hold: host input runs again.
  if (held_) {
    held_ = false;
    EnableHostInput(true);
  }
  ShowReadyState();
}

}  // namespace ql::ibm3270
