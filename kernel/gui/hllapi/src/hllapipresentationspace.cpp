// The presentation space as HLLAPI clients see it: 1-based positions,
// copies of cells as narrow text with field attribute and extended
// attribute bytes, and narrow text written back through the emulation.
#include <algorithm>
#include <vector>

#include "api/cellattr.h"
#include "api/fieldattr.h"
#include "display/display.h"
#include "api/kernelmessages.h"
#include "hllapi/hllapiserver.h"
#include "text/utf16.h"

namespace ql {

int32_t HllapiServer::PositionToRowCol(int32_t position, int32_t& row, int32_t& col) const {
  const int32_t cols = link_->Columns();
  if (cols <= 0 || position < 1 || static_cast<int64_t>(position) > static_cast<int64_t>(link_->Rows()) * cols)
    return 1;
  row = (position - 1) / cols;
  col = (position - 1) % cols;
  return 0;
}

uint8_t HllapiServer::FieldAttributeByte(uint32_t fieldAttr) {
  uint8_t byte = 0xC0;
  if (fieldAttr & kFieldAttrProtected) byte |= 0x20;
  if (fieldAttr & kFieldAttrNumeric) byte |= 0x10;
  if (fieldAttr & kFieldAttrNonDisplay)
    byte |= 0x0C;
  else if ((fieldAttr & (kFieldAttrDisplayLow | kFieldAttrDisplayHigh)) == (kFieldAttrDisplayLow | kFieldAttrDisplayHigh))
    byte |= 0x08;
  else if (fieldAttr & kFieldAttrDisplayLow)
    byte |= 0x04;
  if (fieldAttr & kFieldAttrModified) byte |= 0x01;
  return byte;
}

uint8_t HllapiServer::ExtendedAttributeByte(uint32_t cellFlags) {
  if (cellFlags & kCellBlink) return 0x70;
  if (cellFlags & kCellReverse) return 0xB0;
  if (cellFlags & kCellUnderline) return 0xF0;
  return 0x30;
}

int32_t HllapiServer::CopyPresentationSpace(int32_t row, int32_t col, int32_t count, uint8_t* buffer,
                                            size_t bufferLength, int32_t options) {
  const bool extended = options & kHllapiOptionEab;
  int32_t result = 0;
  const size_t needed = static_cast<size_t>(std::max(count, 0)) * (extended ? 2 : 1);
  if (bufferLength != 0 && bufferLength < needed) {
    result = 6;
    count = static_cast<int32_t>(extended ? bufferLength / 2 : bufferLength);
  }
  if (count <= 0) return result;
  TDisplay* display = link_->Display();
  if (!display) return 9;

  std::u16string text(static_cast<size_t>(count), u' ');
  std::vector<CellAttr> attrs(static_cast<size_t>(count), CellAttr{});
  if (!link_->EmulationReadCells(row, col, text.data(), attrs.data(), static_cast<uint64_t>(count))) {
    // The display holds the cells as the emulation drew them, attributes
    // too.
    std::fill(attrs.begin(), attrs.end(), CellAttr{});
    if (display->ReadCells(row, col, text.data(), nullptr, attrs.data(), count) != 0) return 7;
  }
  const size_t room = bufferLength != 0 ? std::min(bufferLength, static_cast<size_t>(count))
                                        : static_cast<size_t>(count);
  for (size_t i = 0; i < room; ++i) buffer[i] = static_cast<uint8_t>(ToLatin1Byte(text[i]));

  // Field attribute cells within the copied range, from the field holding
  // the first cell on; when none holds it (cells before the first field),
  // from the first field after it, so that every attribute cell of the
  // range is marked.
  const int32_t cols = link_->Columns();
  const int32_t first = row * cols + col;
  const int32_t last = first + count - 1;
  DisplayFields& fields = display->Fields();
  const auto& list = fields.Fields();
  const DisplayField* holder = fields.FindField(row, col, 0);
  auto it = holder ? std::find_if(list.begin(), list.end(), [&](const DisplayField& f) { return &f == holder; })
                   : std::find_if(list.begin(), list.end(), [&](const DisplayField& f) { return f.pos >= first; });
  for (; it != list.end() && it->pos <= last; ++it) {
    if (it->pos < first) continue;
    const size_t offset = static_cast<size_t>(it->pos - first);
    if (offset < room)
      buffer[offset] = (options & kHllapiOptionAttrb) ? FieldAttributeByte(it->fldAttr) : static_cast<uint8_t>(' ');
  }

  if (extended) {
    for (size_t i = room; i-- > 0;) {
      buffer[2 * i] = buffer[i];
      buffer[2 * i + 1] = ExtendedAttributeByte(attrs[i].flags);
    }
  }
  return result;
}

int32_t HllapiServer::WritePresentationSpace(int32_t row, int32_t col, int32_t limit, const char* data,
                                             size_t dataLength, int32_t options) {
  const bool extended = options & kHllapiOptionEab;
  if (limit <= 0) limit = link_->Rows() * link_->Columns() - (row * link_->Columns() + col);
  int32_t result = 0;
  size_t n = extended ? dataLength / 2 : dataLength;
  if (n > static_cast<size_t>(std::max(limit, 0))) {
    n = static_cast<size_t>(std::max(limit, 0));
    result = 6;
  }
  std::u16string text;
  text.reserve(n);
  for (size_t i = 0; i < n; ++i) text += static_cast<char16_t>(static_cast<uint8_t>(data[extended ? 2 * i : i]));
  if (!link_->EmulationWriteCells(row, col, text.data(), text.size())) return 10;
  return result;
}

}  // namespace ql
