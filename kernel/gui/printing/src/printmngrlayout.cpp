// The print manager's page layout on the print device: lines cut (or
// wrapped) to the columns of the page, line feeds counted against the lines
// of a page, pages drawn at the pen positions their lines' CR and LF give.
#include <algorithm>

#include "printing/printmngr.h"

namespace ql {

void TPrintMngr::EmitLine(int32_t crCount, bool lf) {
  const std::u16string line(lineBuffers_[currentBuffer_].data(), lineLength_);
  currentBuffer_ ^= 1;
  lineLength_ = 0;
  const size_t width = static_cast<size_t>(std::max(columnsPerLine_, 1));
  // With wrapping every full piece and then the remainder (empty when the
  // line fills its last piece); without, the first piece alone.
  const size_t pieces = PrnWrapLines ? line.size() / width + 1 : 1;
  bool cr = crCount > 0;
  for (size_t piece = 0; piece < pieces; ++piece) {
    PrintLine record;
    record.text = line.substr(std::min(piece * width, line.size()), width);
    if (lf) ++pageLineFeeds_;
    bool recordCr = cr;
    bool recordLf = lf;
    if (cr) {
      if (ProcessCR == kLineEndStrip || ProcessCR == kLineEndSwap) recordCr = false;
      if (ProcessCR == kLineEndSwap || ProcessCR == kLineEndCrLf) recordLf = true;
    }
    if (lf) {
      if (ProcessLF == kLineEndStrip || ProcessLF == kLineEndSwap) recordLf = false;
      if (ProcessLF == kLineEndSwap || ProcessLF == kLineEndCrLf) recordCr = true;
    }
    record.cr = recordCr;
    record.lf = recordLf;
    pageLines_.push_back(std::move(record));
    pagePending_ = true;
    cr = true;
    lf = true;
    if (pageLineFeeds_ >= linesPerPage_) PrintPage();
  }
}

void TPrintMngr::PrintPage() {
  pageLineFeeds_ = 0;
  if (!device_) {
    pageLines_.clear();
    pagePending_ = false;
    return;
  }
  device_->StartPage();
  device_->SetTextAlign(ql::print::TA_UPDATECP);
  device_->MoveToEx(left_, top_, nullptr);
  const size_t drawn = std::min(pageLines_.size(), static_cast<size_t>(std::max(linesPerPage_, 1)));
  for (size_t i = 0; i < drawn; ++i) {
    const PrintLine& line = pageLines_[i];
    if (!line.text.empty()) device_->TextOutW(0, 0, line.text.data(), static_cast<int>(line.text.size()));
    POINT at{};
    device_->GetCurrentPositionEx(&at);
    if (line.cr && line.lf)
      device_->MoveToEx(left_, at.y + lineHeight_, nullptr);
    else if (line.cr)
      device_->MoveToEx(left_, at.y, nullptr);
    else if (line.lf)
      device_->MoveToEx(at.x, at.y + lineHeight_, nullptr);
  }
  device_->EndPage();
  // Records beyond a page's lines (lines without line feeds) are carried
  // to the next page: nothing laid out is dropped.
  pageLines_.erase(pageLines_.begin(), pageLines_.begin() + static_cast<std::ptrdiff_t>(drawn));
  pagePending_ = !pageLines_.empty();
}

void TPrintMngr::Flush() {
  if (lineLength_ > 0) EmitLine(0, false);
  while (pagePending_) PrintPage();
}

}  // namespace ql
