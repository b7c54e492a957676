// The print position, the one-line buffer and the line records of the
// page: characters placed, lines ended into records (cut into pieces or
// truncated), tabs, form feeds and the host's page format.
#include <algorithm>

#include "api/cellattr.h"
#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

namespace {

// A host code, which PutChar sends through the session's translation; the 0x20 in EndLine is a
// space already translated.
constexpr uint16_t kSpace = 0x40;
constexpr char16_t kMarker = u'+';

// What the page sink draws of a print cell's flags.
CellAttr LinkAttribute(uint32_t flags) {
  if (flags == kPrintCellTruncationMarker) return kTruncationMarkerAttr;
  return {flags & (kCellUnderline | kCellBold), 15, 0};
}

}  // namespace

// A zero cell means nothing was written there; EndLine measures the line by it.
void SCSPrinter::ClearLine() {
  cells_.fill(0);
  cellFlags_.fill(defaultAttribute_.flags);
  empty_ = true;
}

// The margins are set first because SetPosition compares against them. The buffer is cleared
// before that call too: a form feed there would otherwise write the old line out as a record.
void SCSPrinter::ResetFormatting() {
  lm_ = 0;
  mpp_ = kDefaultMpp;
  tm_ = 0;
  mpl_ = kDefaultMpl;
  indent_ = 0;
  linesPerInch_ = 6;
  state_ = 0;
  ClearLine();
  SetPosition(tm_, 0);
  hStops_.fill(true);
  vStops_.fill(true);
  attribute_ = defaultAttribute_;
}

void SCSPrinter::PutChar(uint16_t code, int32_t column, const PrintAttribute& attribute) {
  if (!printing_) StartJob();
  uint16_t character = code;
  // Transparent type 3 stores the code as it came. Otherwise, without a translation callback the
  // character is 0xFFFF, of which the cell keeps 0xFF.
  if (transparentType_ != 3) {
    character = callbacks_.translateChar ? callbacks_.translateChar(const_cast<EmSessionServices*>(services_), code)
                                         : 0xFFFF;
  }
  if (values_.AllCaps && character >= u'a' && character <= u'z') character = static_cast<uint16_t>(character - 32);
  empty_ = false;
  flushed_ = false;
  // The buffer has 256 cells: what lands beyond them (on the last line of
  // a page, where no new line is made) is dropped.
  if (column >= 0 && column < kLineCells) {
    cells_[static_cast<size_t>(column)] = static_cast<uint8_t>(character & 0xFF);
    cellFlags_[static_cast<size_t>(column)] = attribute.flags;
  }
  // The host's format waits for the first character of a page, so that the commands before it can
  // all take part. FormFeed sets the count back to zero.
  if (charsOnPage_++ == 0 && scsMode_ && hostFormatPending_) ApplyPageFormat(false);
  // The cell must be filled by now, since this call may end the line or the page.
  SetPosition(line_, column + 1);
}

// Gaps are written without underline. The column is read anew for each space because PutChar moves
// it and may wrap to the next line.
void SCSPrinter::PutSpaces(int32_t count) {
  PrintAttribute plain = attribute_;
  plain.flags &= ~kCellUnderline;
  for (int32_t i = 0; i < count; ++i) PutChar(kSpace, column_, plain);
}

// With mpl_ 65, the page is ejected once 67 lines have advanced, or at 66 when the column also
// passes mpp_; the requested position is then dropped. With mpp_ 131, filling column 131 asks for
// 132, which ends the line and goes on at the left margin. A line above the top margin is ignored,
// though its column is still taken.
void SCSPrinter::SetPosition(int32_t line, int32_t column) {
  if (linesAdvanced_ > mpl_ + 1 || (linesAdvanced_ == mpl_ + 1 && column > mpp_)) {
    FormFeed();
    return;
  }
  if (line >= tm_) line_ = line;
  if (linesAdvanced_ < mpl_ && column > mpp_) {
    EndLine(false, false, true);
    column_ = lm_;
    ++line_;
    return;
  }
  if (column >= 0) column_ = column;
}

void SCSPrinter::NextLine() {
  EndLine(false, false, true);
  column_ = lm_;
  ++line_;
  // Sets the same position again for the sake of the end-of-page check.
  SetPosition(line_, lm_);
}

void SCSPrinter::FormFeed() {
  // In SCS mode an unfinished line must become a record before the page is printed, or it would
  // miss its page.
  if (scsMode_ && !empty_) EndLine(false, false, true);
  if (printing_) PrintPage();
  charsOnPage_ = 0;
}

// From column 5 with a stop at 8, three spaces fill columns 5 to 7. They are written, not skipped,
// because EndLine takes the first zero cell as the end of the text. With no stop left the position
// moves one column, or to the next line at the right margin.
int32_t SCSPrinter::HorizontalTab(bool lookUpOnly) {
  int32_t stop = -1;
  for (int32_t c = column_ + 1; c <= mpp_ && c < kLineCells; ++c) {
    if (hStops_[static_cast<size_t>(c)]) {
      stop = c;
      break;
    }
  }
  if (lookUpOnly) return stop;
  if (stop >= 0) {
    PutSpaces(stop - column_);
  } else if (column_ < mpp_) {
    SetPosition(line_, column_ + 1);
  } else {
    NextLine();
  }
  return stop;
}

void SCSPrinter::VerticalTab() {
  int32_t stop = -1;
  for (int32_t l = line_ + 1; l <= mpl_ && l < kVerticalStops; ++l) {
    if (vStops_[static_cast<size_t>(l)]) {
      stop = l;
      break;
    }
  }
  if (stop < 0) {
    NextLine();
    return;
  }
  // NextLine returns to the left margin, so the column is kept here and restored after the last
  // line.
  const int32_t column = column_;
  while (line_ < stop) {
    const int32_t before = line_;
    NextLine();
    // A line number that did not move would keep this loop running forever.
    if (line_ == before) break;
  }
  column_ = column;
  SetPosition(line_, column);
}

void SCSPrinter::EndLine(bool carriageReturn, bool lineFeed, bool newLine, int32_t length) {
  if (flushed_ && carriageReturn) {
    // The line was ended already: its records take the carriage return.
    if (!links_.empty()) {
      const int32_t pieces = links_.back().segmentCount;
      auto it = links_.end();
      for (int32_t i = 0; i < pieces && it != links_.begin(); ++i) {
        --it;
        it->cr = true;
      }
    }
    return;
  }
  flushed_ = true;
  const int32_t limit = values_.ContinuePages ? mpl_ : pageLineLimit_;
  if (linesAdvanced_ > limit + 1) return;
  // Unwritten cells before the first written one print as spaces.
  for (auto& cell : cells_) {
    if (cell != 0) break;
    cell = 0x20;
  }
  int32_t n = length;
  if (n < 0) {
    // The loop above has turned an empty line into 256 spaces, so no zero is left to find; it
    // prints as a single space.
    if (empty_) {
      n = 1;
    } else {
      n = static_cast<int32_t>(std::find(cells_.begin(), cells_.end(), 0) - cells_.begin());
    }
  }
  n = std::min<int32_t>(n, kLineCells);
  // widthLimit_ is the last column, counted from zero. With a width of 80 and 200 characters, two
  // full pieces and a rest of 40 result, so ContinueLines makes records of 80, 80 and 40.
  const int32_t width = widthLimit_ + 1;
  int32_t pieces = n > width ? n / width : 0;
  const int32_t rest = n > width ? n % width : n;
  int32_t first = std::min(n, width);
  bool truncated = false;
  if (values_.ContinueLines) {
    ++pieces;
    truncationPending_ = false;
  } else {
    pieces = 1;
    if (truncationPending_) {
      truncationPending_ = false;
      first = 0;
    } else if (std::any_of(cells_.begin() + std::min(width, n), cells_.begin() + n,
                           [](uint8_t c) { return c != 0x20 && c != 0; })) {
      truncated = true;
      // One cell past the width is taken to hold the marker: at width 80 the 81st character
      // becomes the plus sign.
      first = std::min(first + 1, kLineCells);
      if (!newLine) truncationPending_ = true;
    }
  }
  for (int32_t k = 0; k < pieces; ++k) {
    int32_t count = first;
    if (values_.ContinueLines && k > 0) count = k == pieces - 1 ? rest : width;
    printing::LineLink link;
    const int32_t start = k * width;
    for (int32_t i = 0; i < count && start + i < kLineCells; ++i) {
      link.text.push_back(static_cast<char16_t>(cells_[static_cast<size_t>(start + i)]));
      link.attrs.push_back(LinkAttribute(cellFlags_[static_cast<size_t>(start + i)]));
    }
    if (truncated && !link.text.empty()) {
      link.text.back() = kMarker;
      link.attrs.back() = kTruncationMarkerAttr;
    }
    link.nl = k < pieces - 1 ? true : newLine;
    link.cr = carriageReturn;
    link.lf = lineFeed;
    link.segmentCount = pieces;
    link.segmentIndex = k;
    AppendRecord(std::move(link));
    // Each piece takes a line of paper, so a line cut in three advances the page by three.
    if (lineFeed || newLine) ++linesAdvanced_;
  }
  ClearLine();
}

void SCSPrinter::AppendRecord(printing::LineLink link) {
  links_.push_back(std::move(link));
  // Keeps one slot per record, at the same index; AttachFormat below writes to the last one.
  attached_.emplace_back();
  ++recordsOnPage_;
  if (attachPending_) {
    attachPending_ = false;
    AttachFormat();
  }
}

int32_t SCSPrinter::LineHeight() const { return 1440 / std::max(linesPerInch_, 1); }

int32_t SCSPrinter::CharacterWidth() const {
  // A monospace face is six tenths of its point size wide; a point is 20
  // twips.
  return std::max(active_.pointSize, 1) * 20 * 6 / 10;
}

void SCSPrinter::BuildHostFormat() {
  // The factor turns twips into points: 6 lines per inch give 240 twips and 12 points.
  host_.pointSize = static_cast<int32_t>((1440 / std::max(linesPerInch_, 1)) * 0.05);
  pageLineLimit_ = std::min(mpl_ - tm_, fitLines_);
  host_.leftMargin = CharacterWidth() * lm_;
  host_.topMargin = LineHeight() * tm_;
  host_.rightMargin = 0;
  host_.bottomMargin = LineHeight() * std::max(fitLines_ - mpl_, 0);
  // mpp_ and mpl_ are last positions counted from zero, so 131 and 65 become 132 characters and 66
  // lines.
  host_.charactersPerLine = mpp_ + 1;
  host_.linesPerPage = mpl_ + 1;
}

void SCSPrinter::ApplyPageFormat(bool atJobStart) {
  if (scsMode_ && values_.HostFormatting == 1 && atJobStart) saved_ = active_;
  // Keeps the platen within the line buffer: 1 to 256 columns, stored as a last column of 0 to
  // 255.
  widthLimit_ = std::clamp(values_.PlatenWidth, 1, static_cast<int32_t>(kLineCells)) - 1;
  if (scsMode_ && hostFormatPending_ && values_.HostFormatting != 0) {
    BuildHostFormat();
    active_ = host_;
  } else {
    pageLineLimit_ = std::min(active_.linesPerPage, fitLines_);
    leftX_ = active_.leftMargin;
    topY_ = active_.topMargin;
  }
  // Cleared even when HostFormatting is 0, so an ignored host format does not stay pending.
  hostFormatPending_ = false;
}

void SCSPrinter::AttachFormat() {
  if (links_.empty()) {
    attachPending_ = true;
    return;
  }
  printing::PageFormat format = host_;
  format.leftMargin = CharacterWidth() * lm_;
  attached_.back() = format;
}

}  // namespace ql::ibm5250
