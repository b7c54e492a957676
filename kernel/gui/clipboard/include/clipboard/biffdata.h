// A one-sheet BIFF4 worksheet of copied screen text, which the GUI session
// puts on the clipboard as "Biff4" beside the plain text, so that a
// spreadsheet program pastes the selection as cells. The text's columns are
// found from where any line has a byte other than a blank; each line
// becomes a row of one cell per column, a NUMBER where the cell reads as a
// number and a LABEL otherwise.
//
// The stream is a sequence of records, each a 16-bit id, a 16-bit length
// of the data that follows, and the data, all little-endian: BOF,
// DIMENSIONS, the cells row by row, EOF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ql {

class TBiffData {
 public:
  // Record ids.
  static constexpr uint16_t kBof = 0x0409;
  static constexpr uint16_t kDimensions = 0x0200;
  static constexpr uint16_t kNumber = 0x0203;
  static constexpr uint16_t kLabel = 0x0204;
  static constexpr uint16_t kEof = 0x000A;
  // The most text a LABEL record's 16-bit length leaves room for.
  static constexpr size_t kLongestLabel = 0xFFFF - 8;

  // An empty stream. The stream counts as out of memory once it would
  // grow beyond `streamLimit` bytes.
  explicit TBiffData(size_t streamLimit = std::numeric_limits<size_t>::max());

  // Builds the worksheet of the text: `length` bytes in the ANSI code page
  // with its terminating NUL counted, rows separated by CR LF (or a CR
  // alone), `width` the selection's width in screen columns. Nothing for a
  // length of 0. Called once per object. A failure inside is reported in a
  // message box; the stream keeps what it held then.
  void SetClipboardText(const char* text, uint32_t length, uint64_t width);

  // The stream's length and bytes; Data only when Size is not 0.
  uint32_t Size() const { return static_cast<uint32_t>(stream_.size()); }
  const uint8_t* Data() const { return stream_.data(); }

  // Whether a cell's text reads as a number: blanks around it, an optional
  // minus before or after it, digits with "," as a grouping separator and
  // "." as the decimal point whatever the locale; and its value.
  static bool IsNumber(const char* text, double& value);

 private:
  // Appends the bytes: the offset they start at. When the stream cannot
  // grow it is emptied and the answer is 0.
  uint64_t AppendRecord(const void* bytes, size_t count);
  void WriteBOF();
  void WriteEOF();
  // The DIMENSIONS record with placeholder limits; its offset is kept.
  void WriteDimensions();
  // The row and column limits written into the DIMENSIONS record, when it
  // is still in the stream.
  void SetDimensions(uint16_t rows, uint16_t columns);
  void WriteNumber(uint16_t row, uint16_t column, double value);
  // The NUL-terminated text as a LABEL (at most kLongestLabel bytes of it).
  void WriteLabel(uint16_t row, uint16_t column, const char* text);
  // One line (NUL-terminated) as a row: one cell per column start.
  void WriteRow(const char* line, const std::vector<int32_t>& columnStarts);
  // The column starts of the lines of `text`: the first position of every
  // run of positions below `width` where some line has a byte other than
  // a blank.
  static std::vector<int32_t> ColumnStarts(std::vector<char> text, uint64_t width);
  void Build(const char* text, uint32_t length, uint64_t width);

  std::vector<uint8_t> stream_;
  const size_t streamLimit_;
  uint64_t dimensionsOffset_ = 0;
  uint16_t row_ = 0;
  uint16_t column_ = 0;
};

}  // namespace ql
