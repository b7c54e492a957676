// The operator information line below the presentation space: the engine's
// cells of it. The line holds 161 cells (the widest screen and one more);
// the first `columns` are shown. The engine fills the session mode (the
// model's status text or " NVT   "), the separators, the operator status
// text of the status code, the response time and the cursor position; the
// display module puts its own indicators into the cells left blank.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ql::ibm3270 {

class OperatorLine {
 public:
  static constexpr int32_t kCells = 161;
  static constexpr char16_t kSeparator = 0x2502;
  // The status text area and its width.
  static constexpr int32_t kStatusColumn = 12;
  static constexpr int32_t kStatusCells = 17;
  // The response area and its width.
  static constexpr int32_t kResponseColumn = 44;
  static constexpr int32_t kResponseCells = 25;
  // The position text fills the last ten cells of the shown line.
  static constexpr int32_t kPositionCells = 10;
  // Response displays: none, the average, the last.
  static constexpr int32_t kResponsePlain = 0;
  static constexpr int32_t kResponseAverage = 1;
  static constexpr int32_t kResponseLast = 2;

  using Cells = std::array<char16_t, kCells>;

  // The operator status text of a status code, 17 characters: the program
  // check text for code 19, 17 blanks for codes without a text.
  static std::u16string_view StatusText(int32_t code, std::u16string_view programCheckText);
  // The program-check text with the two-digit number over "nn" of
  // "x prog check 4nn " and the text ended after them.
  static std::array<char16_t, kStatusCells> ProgramCheckText(std::u16string_view number);

  // Shown columns: 1 to 160.
  void SetColumns(int32_t columns);
  int32_t Columns() const { return columns_; }
  Cells& CellsOf() { return cells_; }
  const Cells& CellsOf() const { return cells_; }
  char16_t& operator[](int32_t cell) { return cells_[static_cast<size_t>(cell)]; }
  char16_t operator[](int32_t cell) const { return cells_[static_cast<size_t>(cell)]; }

  // All cells blank, the separators at 10, 30, 37, 43 and columns − 11,
  // cells 0-6 the model's status text (null: " NVT   ").
  void Reset(const char16_t* modelText);
  // Copies up to count characters to cells first.., never past the line.
  void Put(int32_t first, std::u16string_view text);
  void PutStatusText(std::u16string_view text);
  // "%-3d:%2d,%-3d" of the partition and the address's row and column
  // (partition columns wide), in the last ten shown cells.
  void PutPosition(int32_t partition, int32_t address, int32_t partitionColumns);
  // The response area by display type: 24 blanks and a NUL, or the average
  // or last response in seconds with three decimals.
  void PutResponse(int32_t display, uint32_t lastMs, uint32_t averageMs);

 private:
  Cells cells_{};
  int32_t columns_ = 80;
};

}  // namespace ql::ibm3270
