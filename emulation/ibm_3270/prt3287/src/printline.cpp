// The print line: characters of SCS data and of the 3270 buffer collect in a
// line buffer of 256 positions; a finished line is recorded as one or more
// line links (segments of the job's width, or one cut segment ending in the
// truncation marker); a form feed hands the links to the page output.
#include <algorithm>
#include <cwctype>
#include <string>

#include "ibm3270/datastream.h"
#include "ibm3270/partition.h"
#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

// EBCDIC codes of the 3270 buffer's format orders.
constexpr uint16_t kCodeNl = 0x15;
constexpr uint16_t kCodeCr = 0x0D;
constexpr uint16_t kCodeEm = 0x19;
constexpr uint16_t kCodeFf = 0x0C;
constexpr uint16_t kEbcdicBlank = 0x40;

const char* YesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

void Em3287::ClearLineBuffer() {
  lineText_.fill(0);
  lineAttrs_.fill(printing::kDefaultPrintAttribute);
  lineClean_ = true;
}

void Em3287::ResetPrintLine() {
  ClearLineBuffer();
  links_.clear();
  pageLines_ = 0;
  lineCopied_ = false;
  rowCount_ = 0;
  crPending_ = false;
  printablePending_ = false;
  charsOnPage_ = 0;
  printRequested_ = false;
  printedChunks_ = 0;
  format_ = ScsFormat{};
  format_.horizontalTabs.SetAll();
  format_.verticalTabs.SetAll();
  parser_ = ScsParser{};
  SetPrintPosition(0, 0);
}

void Em3287::SetPrintPosition(int32_t line, int32_t column) {
  curLine_ = line;
  curColumn_ = column;
}

uint16_t Em3287::TranslateScs(uint16_t code) {
  const CodeTables* tables = Tables();
  if (format_.shift == 2) {
    const uint16_t host = static_cast<uint16_t>(format_.firstByte << 8 | (code & 0xFF));
    format_.shift = 1;
    // The tables carry the Unicode character of each Shift-JIS form.
    if (!tables || !tables->hostToShiftJis[host] || !tables->hostToUnicode[host]) return u'?';
    return tables->hostToUnicode[host];
  }
  if (tables && tables->hostToUnicode[code & 0xFF]) return tables->hostToUnicode[code & 0xFF];
  return CharMap(PrinterCharMap::kScsEbcdicToAscii).Map(code & 0xFF);
}

void Em3287::PutChar(uint16_t code, int32_t column, CellAttr attribute) {
  if (!JobOpen()) StartPrintJob();
  if (format_.shift == 1) {
    format_.firstByte = code & 0xFF;
    format_.shift = 2;
    return;
  }
  const bool singleByte = format_.shift == 0;
  char16_t character = TranslateScs(code);
  if (singleByte && printer_.allCaps) character = static_cast<char16_t>(std::towupper(character));
  const int32_t limit = format_.maxPrintLine + 1;
  const bool pastLine = column > format_.maxPrintPosition;
  if (pageLines_ > limit || (pageLines_ == limit && pastLine)) {
    FormFeed();
    // The form feed recorded the full line: the character starts the next.
    if (pastLine) column = format_.leftMargin;
  } else if (pastLine) {
    // The line is full at the maximum print position: it continues on the
    // next line, which the character starts.
    CopyData(false, false, true, column);
    column = format_.leftMargin;
    SetPrintPosition(curLine_ + 1, column);
  } else if (column >= 0) {
    curColumn_ = column;
  }
  // The buffer ends at 256 positions: a character beyond ends the line.
  if (column >= kLinePositions) {
    CopyData(false, false, true, kLinePositions);
    column = format_.leftMargin;
    SetPrintPosition(curLine_ + 1, column);
  }
  column = std::clamp(column, 0, kLinePositions - 1);
  lineCopied_ = false;
  lineClean_ = false;
  lineText_[column] = character;
  lineAttrs_[column] = attribute;
  if (charsOnPage_++ == 0 && ScsMode() && hostFormatReceived_) ApplyHostFormat();
  SetPrintPosition(curLine_, column + 1);
}

void Em3287::CopyData(bool cr, bool lf, bool nl, int32_t length) {
  if (printer_.doDebug) Trace("\nCopyData(cr=%s,lf=%s,nl=%s)", YesNo(cr), YesNo(lf), YesNo(nl));
  if (lineCopied_ && cr) {
    // The line was recorded already: this CR makes its segments overprint.
    if (links_.empty()) return;
    const int32_t segments = links_.back().segmentCount;
    if (printer_.doDebug) Trace("\n    copied && cr \n    segs %d:", segments);
    int32_t marked = 0;
    for (auto link = links_.rbegin(); link != links_.rend() && marked < segments; ++link, ++marked) {
      if (printer_.doDebug) Trace(" %d", segments - marked - 1);
      link->cr = true;
    }
    return;
  }
  lineCopied_ = true;
  const int32_t pageLimit = printer_.continuePages ? format_.maxPrintLine + 1 : lpp_ + 1;
  if (pageLines_ > pageLimit) {
    // The page is full: it goes out, and the line starts the next one.
    PrintPages();
    pageLines_ = 0;
    charsOnPage_ = 0;
    SetPrintPosition(format_.topMargin, curColumn_);
  }
  for (char16_t& position : lineText_) {
    if (position) break;
    position = u' ';
  }
  const auto end = std::find(lineText_.begin(), lineText_.end(), u'\0');
  const int32_t textLength = static_cast<int32_t>(end - lineText_.begin());
  length = length < 0 ? textLength : std::min(length, textLength);
  const int32_t width = std::max(cpl_, 1);
  int32_t segments = 1;
  bool marker = false;
  if (printer_.continueLines) {
    segments = std::max(1, (length + width - 1) / width);
  } else if (length > width) {
    marker = std::any_of(lineText_.begin() + width, lineText_.begin() + length, [](char16_t c) { return c != u' '; });
  }
  if (printer_.doDebug) {
    Trace("\n    line: '%s'\n    segments = %d",
          Utf16ToUtf8(std::u16string_view(lineText_.data(), static_cast<size_t>(length))).c_str(), segments);
  }
  for (int32_t i = 0; i < segments; ++i) {
    const int32_t first = i * width;
    const int32_t count = printer_.continueLines ? std::min(width, length - first) : std::min(width, length);
    printing::LineLink link;
    link.text.assign(lineText_.begin() + first, lineText_.begin() + first + std::max(count, 0));
    link.attrs.assign(lineAttrs_.begin() + first, lineAttrs_.begin() + first + std::max(count, 0));
    if (marker) {
      link.text.push_back(u'+');
      link.attrs.push_back(kTruncationMarkerAttr);
    }
    link.nl = i + 1 < segments || nl;
    link.cr = cr;
    link.lf = lf;
    link.segmentCount = segments;
    link.segmentIndex = i;
    if (lf || nl) ++pageLines_;
    if (printer_.doDebug) Trace("\n        Seg %d: '%s'", i + 1, Utf16ToUtf8(link.text).c_str());
    links_.push_back(std::move(link));
  }
  ClearLineBuffer();
}

void Em3287::NewLine() {
  CopyData(false, false, true, curColumn_);
  curColumn_ = format_.leftMargin;
  SetPrintPosition(curLine_ + 1, curColumn_);
}

void Em3287::VerticalTab() {
  int32_t stop = -1;
  // The channel stops are lines counted from 1: line + 1.
  for (int32_t line = curLine_ + 1; line <= format_.maxPrintLine; ++line) {
    if (format_.verticalTabs.IsStop(line + 1)) {
      stop = line;
      break;
    }
  }
  if (stop < 0) {
    NewLine();
    return;
  }
  const int32_t column = curColumn_;
  while (curLine_ < stop) {
    const int32_t before = curLine_;
    NewLine();
    if (curLine_ == before) break;
  }
  SetPrintPosition(curLine_, column);
}

void Em3287::FormFeed() {
  if (ScsMode() && !lineClean_) CopyData(false, false, true, -1);
  if (JobOpen()) {
    PrintPages();
    pageLines_ = 0;
    ClearLineBuffer();
    SetPrintPosition(format_.topMargin, format_.leftMargin);
  }
  charsOnPage_ = 0;
  if (ScsMode() && !lineClean_) CopyData(false, false, true, -1);
}

void Em3287::SetWccLineLength(int32_t length) {
  wccLineLength_ = length;
  fixedLineLength_ = length == kNoLineLength ? 0 : length;
  printRequested_ = true;
}

void Em3287::PrintIfRequested() {
  // A cleared partition counts its printed chunks anew.
  if (StartPrintMarks() == 0) printedChunks_ = 0;
  if (!std::exchange(printRequested_, false)) return;
  PrintBuffer();
}

void Em3287::PrintBuffer() {
  Partition* partition = CurrentPartition();
  if (!partition || partition->Capacity() == 0 || wccLineLength_ <= 0) return;
  const int32_t capacity = partition->Capacity();
  // Past the end-of-output marks of the chunks printed so far.
  int32_t start = 0;
  if (StartPrintMarks() > printedChunks_) {
    int32_t seen = 0;
    for (int32_t position = 0; position < capacity; ++position) {
      if (partition->IsFieldAttribute(position) || partition->Character(position) != kStartPrintMark) continue;
      if (seen++ == printedChunks_) {
        start = position + 1;
        break;
      }
    }
  }
  const int32_t end = std::min(BufferAddress(), capacity);
  const int32_t firstRow = partition->viewportTop;
  const int32_t lastRow = std::min(firstRow + std::max(partition->viewportRows, partition->rows), partition->rows) - 1;
  std::vector<uint16_t> characters;
  std::vector<CellAttr> attributes;
  int32_t chunk = 0;
  const auto flushChunk = [&] {
    if (chunk >= firstRow && chunk <= lastRow && !characters.empty()) {
      PrintRowData(characters, attributes);
      ++printedChunks_;
    }
    characters.clear();
    attributes.clear();
    ++chunk;
  };
  bool stop = false;
  for (int32_t position = start; position < end && !stop; ++position) {
    uint16_t code = partition->Character(position);
    if (partition->IsFieldAttribute(position)) {
      code = kEbcdicBlank;
    } else if (code == kStartPrintMark && position + 1 < end) {
      code = partition->Character(++position);
    }
    characters.push_back(code);
    attributes.push_back(printing::kDefaultPrintAttribute);
    stop = code == kCodeEm;
    if (static_cast<int32_t>(characters.size()) >= wccLineLength_ || stop) flushChunk();
  }
  if (!characters.empty()) flushChunk();
}

void Em3287::PrintRowData(std::span<const uint16_t> characters, std::span<const CellAttr> attributes) {
  if (wccLineLength_ != kNoLineLength) crPending_ = false;
  if (!JobOpen()) StartPrintJob();
  const bool fixed = fixedLineLength_ != 0;
  const int32_t count = static_cast<int32_t>(characters.size());
  const int32_t end = fixed ? std::min(fixedLineLength_, count) : count;
  const int32_t flushWidth = fixed ? end : kNoLineLength;
  const auto copy = [this](bool nl) {
    CopyData(crPending_, false, nl, rowCount_);
    rowCount_ = 0;
    crPending_ = false;
    printablePending_ = false;
  };
  const int32_t chunkStart = rowCount_;
  bool chunkPrintable = false;
  for (int32_t i = 0; i < end; ++i) {
    uint16_t code = characters[static_cast<size_t>(i)] & 0xFF;
    if (fixed) {
      if (code == kCodeNl || code == kCodeCr || code == kCodeEm) {
        code = kEbcdicBlank;
      } else if (code == kCodeFf) {
        if (rowCount_ == 0) {
          FormFeed();
          continue;
        }
        code = kEbcdicBlank;
      }
    } else {
      if (code == kCodeCr) {
        if (crPending_ && rowCount_ > 0) {
          CopyData(true, false, false, rowCount_);
          rowCount_ = 0;
          printablePending_ = false;
        }
        crPending_ = true;
        continue;
      }
      if (code == kCodeNl) {
        copy(true);
        continue;
      }
      if (code == kCodeEm) {
        if (rowCount_ > 0) copy(true);
        break;
      }
      if (code == kCodeFf) {
        if (printablePending_) copy(false);
        FormFeed();
        continue;
      }
    }
    const bool printable = code != 0 && code != kStartPrintMark;
    if (rowCount_ >= kLinePositions) copy(true);
    lineText_[static_cast<size_t>(rowCount_)] = CharMap(PrinterCharMap::k3270EbcdicToAscii).Map(code);
    lineAttrs_[static_cast<size_t>(rowCount_)] = attributes[static_cast<size_t>(i)];
    lineClean_ = false;
    lineCopied_ = false;
    ++rowCount_;
    if (printable) printablePending_ = chunkPrintable = true;
    if (fixed && printablePending_ && rowCount_ >= flushWidth) copy(true);
  }
  if (fixed && printablePending_) copy(true);
  // A chunk without printable codes leaves nothing in the line buffer.
  if (!chunkPrintable && rowCount_ > chunkStart) {
    std::fill(lineText_.begin() + chunkStart, lineText_.begin() + rowCount_, u'\0');
    rowCount_ = chunkStart;
    if (rowCount_ == 0) ClearLineBuffer();
  }
}

}  // namespace ql::ibm3270
