// The display's one text selection: a stream (from one position to another
// in reading order) or a rectangle, between an anchor and a moving end, on
// screen rows and history rows (negative). Its corners are kept normalised
// and within the screen and history, so that every reader can use them as
// they are. Changes are reported to the session (NEV_TEXTSELECT) and to the
// macro recorder.
#pragma once

#include <cstdint>

namespace ql {

class ScreenImage;
class TDisplaySessionLink;

enum SelectionKind : int32_t { kSelectionNone = 0, kSelectionStream = 1, kSelectionRect = 2 };

// What a change of the moving end needs repainted.
struct SelectionDirtyRect {
  int32_t top;
  int32_t bottom;
  int32_t left;
  int32_t right;
};

class TextSelection {
 public:
  TextSelection(TDisplaySessionLink& session, ScreenImage& image);
  TextSelection(const TextSelection&) = delete;
  TextSelection& operator=(const TextSelection&) = delete;

  // A selection of the kind at one point; nothing is reported.
  void Start(int32_t row, int32_t col, int32_t kind);
  // No selection; reported when there was one.
  void Clear();
  // Kind 0 clears; kind 2 is a rectangle, any other a stream.
  void Set(int32_t anchorRow, int32_t anchorCol, int32_t currentRow, int32_t currentCol, int32_t kind);
  // Moves the end: false when it stands there already (or there is no
  // selection).
  bool ExtendTo(int32_t row, int32_t col, SelectionDirtyRect& dirty);
  bool ExtendUp(SelectionDirtyRect& dirty);
  bool ExtendDown(SelectionDirtyRect& dirty);
  bool ExtendLeft(SelectionDirtyRect& dirty);
  bool ExtendRight(SelectionDirtyRect& dirty);
  // Bit 0: down to the last screen row; bit 1: from the oldest history line
  // (else from row 0, and without bit 0 to row -1).
  void SelectAll(int32_t flags);
  // False without a selection.
  bool GetRange(int32_t& kind, int32_t& row1, int32_t& col1, int32_t& row2, int32_t& col2) const;
  bool IsSelected(int32_t row, int32_t col);

  bool Active() const { return active_; }
  int32_t Kind() const { return kind_; }
  int32_t AnchorRow() const { return anchorRow_; }
  int32_t AnchorCol() const { return anchorCol_; }
  int32_t CurrentRow() const { return currentRow_; }
  int32_t CurrentCol() const { return currentCol_; }

 private:
  struct Corners {
    int32_t kind, row1, col1, row2, col2;
    bool operator==(const Corners&) const = default;
  };
  Corners Current() const { return {kind_, row1_, col1_, row2_, col2_}; }
  // The corners from the anchor and the end, ordered and clamped.
  void Normalise();
  // The selection moved from `before`: reported when it differs.
  bool ReportChange(const Corners& before, bool wasActive);
  uint32_t CellFlags(int32_t row, int32_t col);

  TDisplaySessionLink& session_;
  ScreenImage& image_;
  int32_t kind_ = kSelectionNone;
  int32_t row1_ = 0;
  int32_t row2_ = 0;
  int32_t col1_ = 0;
  int32_t col2_ = 0;
  int32_t anchorRow_ = 0;
  int32_t anchorCol_ = 0;
  int32_t currentRow_ = 0;
  int32_t currentCol_ = 0;
  bool active_ = false;
};

}  // namespace ql
