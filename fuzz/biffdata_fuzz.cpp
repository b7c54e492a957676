// The spreadsheet stream of a copy built from arbitrary bytes and widths:
// the first two bytes are the width in screen columns, the rest is the
// copied text. Whatever the text, the stream is empty or a sequence of
// whole records, BOF and DIMENSIONS first and EOF last, whose cells each
// carry their own row and column and lie within the limits DIMENSIONS
// gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "clipboard/biffdata.h"
#include "fuzzfail.h"

namespace ql::fuzz {

namespace {

uint16_t Word(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

void CheckStream(const uint8_t* stream, size_t size) {
  if (size == 0) return;
  size_t offset = 0;
  std::vector<uint16_t> ids;
  uint16_t rowLimit = 0;
  uint16_t columnLimit = 0;
  uint32_t cellsInRow = 0;
  int32_t row = 0;
  while (offset < size) {
    if (size - offset < 4) Fail("a record header is cut");
    const uint16_t id = Word(stream + offset);
    const uint16_t length = Word(stream + offset + 2);
    if (size - offset - 4 < length) Fail("a record's data is cut");
    const uint8_t* data = stream + offset + 4;
    switch (id) {
      case TBiffData::kBof:
        if (length != 6 || !ids.empty()) Fail("BOF");
        break;
      case TBiffData::kDimensions:
        if (length != 10 || ids.size() != 1) Fail("DIMENSIONS");
        rowLimit = Word(data + 2);
        columnLimit = Word(data + 6);
        break;
      case TBiffData::kNumber:
      case TBiffData::kLabel: {
        if (id == TBiffData::kNumber && length != 14) Fail("NUMBER");
        if (id == TBiffData::kLabel && (length < 8 || Word(data + 6) != length - 8)) Fail("LABEL");
        const uint16_t cellRow = Word(data);
        const uint16_t cellColumn = Word(data + 2);
        if (cellRow != row) {
          if (cellRow != static_cast<uint16_t>(row + 1) && cellsInRow != 0) Fail("rows out of order");
          row = cellRow;
          cellsInRow = 0;
        }
        if (cellColumn != static_cast<uint16_t>(cellsInRow)) Fail("columns out of order");
        ++cellsInRow;
        // Within the limits while the counts fit their 16 bits.
        if (rowLimit != 0 && columnLimit != 0 && (cellRow >= rowLimit || cellColumn >= columnLimit))
          Fail("a cell beyond the dimensions");
        break;
      }
      case TBiffData::kEof:
        if (length != 0 || offset + 4 != size) Fail("EOF is not the last record");
        break;
      default:
        Fail("an unknown record");
    }
    ids.push_back(id);
    offset += 4 + length;
  }
  if (ids.back() != TBiffData::kEof) Fail("no EOF");
}

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint64_t width = Word(data);
  const auto* text = reinterpret_cast<const char*>(data + 2);
  TBiffData sheet;
  sheet.SetClipboardText(text, static_cast<uint32_t>(size - 2), width);
  CheckStream(sheet.Data(), sheet.Size());
  return 0;
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
