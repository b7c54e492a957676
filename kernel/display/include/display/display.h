// The display model of one session: the screen image with its history, the
// text cursor, the fields and the watched regions, with the history
// settings as its own property set. Emulation modules change it through
// the screen callbacks and module messages; host programs read it; every
// change is reported to one view (the terminal window, or a view that does
// nothing) and, for listening clients, as kernel events.
//
// Operations that take positions or counts from a module check them: a
// write outside the screen changes and notifies nothing, a read answers an
// error code.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "display/displayeventsink.h"
#include "display/displayfields.h"
#include "display/displayproperties.h"
#include "display/displaysession.h"
#include "display/regionwatchlist.h"
#include "display/screenimage.h"
#include "display/textcursor.h"
#include "display/textselection.h"
#include "framework/propertyeventsink.h"

namespace ql {

// Indexes of the line-drawing characters.
enum LineDrawIndex : int {
  kLineDrawHorizontal,
  kLineDrawVertical,
  kLineDrawLeftTee,
  kLineDrawRightTee,
  kLineDrawTopLeft,
  kLineDrawTopRight,
  kLineDrawTopTee,
  kLineDrawBottomLeft,
  kLineDrawBottomRight,
  kLineDrawBottomTee,
  kLineDrawCount
};

class TDisplay : public TDisplayProperties, public TPropertyEventSink {
 public:
  // A 25 x 80 screen of blanks with the history settings applied.
  explicit TDisplay(TDisplaySessionLink& session);
  ~TDisplay() override;

  ScreenImage& Image() { return image_; }
  const ScreenImage& Image() const { return image_; }
  TextSelection& Selection() { return selection_; }
  TextCursor& Cursor() { return cursor_; }
  DisplayFields& Fields() { return fields_; }
  RegionWatchList& RegionWatches() { return regionWatches_; }
  // The history file's path in the user's own directory; empty when the
  // configured name is not a bare file name, which is refused.
  const std::u16string& HistoryPath() const { return historyPath_; }

  // ---- view and notification ------------------------------------------
  TDisplayEventSink& View() const { return *view_; }
  // Null gives the view that does nothing.
  void SetView(TDisplayEventSink* view);
  // The change of a rectangle: the view, NEV_IMAGECHANGED for its clients,
  // the update-pending call in update-notify mode 1, the region watches.
  // Rows and columns are taken into the screen.
  void NotifyChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  // A stream region: whole rows when it spans rows, else its columns.
  void NotifyRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2);

  // ---- size, reset and module messages ----------------------------------
  // TE_INVALID_PARAM for a size outside 1-200 rows or 1-600 columns.
  int32_t SetSize(int32_t rows, int32_t cols);
  // Resets the screen, fields and cursor: a blank 25 x 80 screen. The
  // session calls it when it binds another emulation module.
  void Reset();
  // Rows, columns and history lines; the Size word is the caller's. 0.
  int32_t GetImageInfo(DispImageInfoRecord& record) const;
  // 0, or -1 for an index outside 0-2.
  int32_t SetTerminalSize(int32_t index, int32_t rows, int32_t cols);
  // {rows, cols} of index 0-2.
  std::array<int32_t, 2> TerminalSize(int32_t index) const { return terminalSizes_.at(index); }
  // Each switch is on exactly when its value is 1.
  void SetModifyMask(int32_t chars, int32_t attrs, int32_t lineAttrs);
  bool NoWriteChars() const { return noWriteChars_; }
  bool NoWriteAttrs() const { return noWriteAttrs_; }
  bool NoWriteLineAttrs() const { return noWriteLineAttrs_; }
  // The defaults, then the session's "Linedraw Overrides".
  void InitLineDrawChars();
  char16_t LineDrawChar(int index) const { return lineDrawChars_.at(index); }
  // The private box-drawing codes 0xE2E9-0xE2F2 as the configured
  // characters; every other unit unchanged.
  char16_t MapLineDrawChar(char16_t c) const;
  void ClearHistory();
  // TE_EM_DISALLOW while the emulation module does not let the kernel clear
  // its screen; else bit 0 clears the module's screen, bit 1 the history,
  // the selection goes with the text it marked, and the view repaints.
  int32_t Clear(uint32_t flags);
  int32_t KeyboardStateMsg(uint16_t low, uint16_t high);
  void OnConnectionState(int32_t state, uint8_t flag);
  void ForwardProperties(uint64_t value1, uint64_t value2, uint64_t value3);
  // The module messages the display answers: fields (47-57, 64, 65),
  // keyboard state, terminal size, key names and update mode (58-61),
  // 66 and 67, selection ends (92, 93) and the insert mode (131);
  // TE_UNKNOWN_MSG for any other id.
  static bool HandlesMessage(uint32_t id);
  int32_t HandleMessage(uint32_t id, WPARAM wParam, LPARAM lParam);
  // The emulation module's key mnemonics (its own memory): forgotten when
  // a reload may replace the module.
  const KeyNameEntry* KeyNameTable() const { return keyNameTable_; }
  void ClearKeyNameTable() { keyNameTable_ = nullptr; }
  uint16_t UpdateNotifyMode() const { return updateNotifyMode_; }

  // ---- history ------------------------------------------------------------
  // The file path, whether the history is on and its capacity from the
  // properties.
  void ApplyHistorySettings();
  // The previous value of History; a different value is applied.
  bool EnableHistory(bool on);
  // The rows to the history (when it is on), unless skipIfBlank and every
  // character is U+0000 or a blank. The view hears of them at once, or at
  // the end of the block of host data they came in.
  void CopyRowsToHistory(int32_t first, int32_t last, bool keepAttrs, bool skipIfBlank);
  void CopyToHistory(int32_t row1, int32_t row2);
  // The emulation starts (true) or has ended (false) taking a block of host
  // data; the view hears of it, at the end first of rows the block put
  // into the history.
  void HostBlock(bool starting);
  // With SaveHistory on; failures go to the session's error list.
  void LoadHistoryFile();
  void SaveHistoryFile();

  // ---- screen editing ---------------------------------------------------
  // Attributes are merged with a mask by the write rule (WriteString,
  // FillRect, FillRegion) or the block rule (WriteRect, WriteRegion); a
  // mask with flags 0 writes the value whole.
  void WriteString(int32_t row, int32_t col, const char16_t* chars, int32_t count, const CellAttr& value,
                   const CellAttr& mask);
  void WriteChar(int32_t row, int32_t col, const char16_t* c, const CellAttr& value, const CellAttr& mask);
  void ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr& fillAttr);
  void ScrollDown(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr& fillAttr);
  // Direction 3 moves right, any other left.
  void HScrollRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& fillAttr,
                   int32_t count, int32_t direction);
  void VScrollRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& fillAttr,
                   int32_t count, int32_t down);
  void FillRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& value,
                const CellAttr& mask);
  void FillRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& value,
                  const CellAttr& mask);
  // Direction 2 moves toward the region's start, any other toward its end.
  void ShiftRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t fill, const CellAttr& fillAttr,
                   int32_t count, int32_t direction);
  // Either array may be null.
  void WriteRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, const char16_t* chars, const CellAttr* attrs,
                 const CellAttr& mask);
  void WriteRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, const char16_t* chars, const CellAttr* attrs,
                   const CellAttr& mask);
  // A last row beyond the screen (-1 among them) clears to the bottom.
  void ClearRows(int32_t first, int32_t last, char16_t fill, const CellAttr& fillAttr);
  void SetLineAttr(int32_t row1, int32_t row2, uint8_t attr);
  // 0 for a row off the screen.
  uint8_t GetLineAttrMsg(int32_t row) const;
  // TE_FAIL for a corner off the screen, or when a non-zero count is
  // smaller than the cells (the buffers then hold the first cells).
  int32_t ReadRect(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t* chars, uint64_t charCount,
                   CellAttr* attrs, uint64_t attrCount);
  int32_t ReadRegion(int32_t row1, int32_t col1, int32_t row2, int32_t col2, char16_t* chars, uint64_t charCount,
                     CellAttr* attrs, uint64_t attrCount);
  // The screen's text, rows without trailing white space, each ended by CR
  // LF; only whole rows that fit are written. Answers the length the whole
  // screen needs.
  uint64_t CopyScreenText(char16_t* buffer, uint64_t size);
  // TE_COORD_OUT_OF_RANGE for a row off the screen.
  int32_t ReadLineAttrs(int32_t row, uint8_t* buffer, uint64_t length, uint64_t* count) const;

  // ---- fields ---------------------------------------------------------------
  // Messages 47-57 answer -3 for a null record or a size other than 72 and
  // for corners outside the field grid, -2 when no field answers the
  // position; 64 and 65 answer -1 for a null or wrong-sized record.
  int32_t InsertFieldMsg(FieldInfoRecord* record);
  int32_t DeleteFieldMsg(FieldInfoRecord* record);
  // New attributes through the masks; NEV_FIELDMODIFY when the modified
  // bit comes on.
  int32_t ModifyField(FieldInfoRecord* record);
  int32_t GetFieldAttrsMsg(FieldInfoRecord* record);
  int32_t GetFieldAtMsg(FieldInfoRecord* record);
  int32_t GetFieldMsg(FieldInfoRecord* record);
  int32_t MoveFieldRectMsg(FieldInfoRecord* record);
  int32_t MoveFieldRegionMsg(FieldInfoRecord* record);
  int32_t ClearFieldRectMsg(FieldInfoRecord* record);
  int32_t ClearFieldRegionMsg(FieldInfoRecord* record);
  // wParam non-zero sets, zero reads.
  int32_t FieldOptionsMsg(WPARAM wParam, FieldOptionsRecord* record);
  int32_t FieldModeMsg(WPARAM wParam, int32_t* index);
  // The text of the field at the position, from its first text cell:
  // TE_NO_FIELD, ReadCells' error, TE_BUFFTOOSMALL when the buffer is
  // shorter than the field (its first cells are read), else 0; `needed`
  // receives the field's text length. Every buffer may be null.
  int32_t ReadFieldText(int32_t row, int32_t col, uint32_t flags, char16_t* chars, uint32_t* fieldAttrs,
                        CellAttr* cellAttrs, uint64_t length, uint64_t* needed);

  // ---- selection, search and reading --------------------------------------
  // Bit 0 or 1: select everything (TextSelection::SelectAll); neither
  // clears. Repaints. 0.
  int32_t Select(int32_t flags);
  // Kind 0 clears, else the stream or rectangle between the corners. 0.
  int32_t SelectRegion(const DispSelectionRecord& record);
  // No selection, and the cursor the view hid for it shown again.
  void ClearSelection();
  // The corners and kind, kind 0 without a selection. 0.
  int32_t GetSelect(DispSelectionRecord& record) const;
  // Messages 92 and 93: the emulation module may adjust the ends (8424,
  // 8423). TE_FAIL for a null or wrong-sized record.
  int32_t SelectionStartMsg(WPARAM wParam, CoordinateRecord* record);
  int32_t SelectionEndMsg(WPARAM wParam, CoordinateRecord* record);
  // TE_WRONGSIZE, TE_COORD_OUT_OF_RANGE for a start outside the screen and
  // history, TE_INVALID_PARAM for an empty or missing text; else 0 with the
  // found flag telling the outcome.
  int32_t Find(DispFindRecord& record);
  // Up to `length` cells from (row, col) on, across rows, to the end of the
  // screen; `count` grows by the cells read. TE_COORD_OUT_OF_RANGE for a
  // start outside the screen and history.
  int32_t DispReadData(int32_t row, int32_t col, char16_t* chars, CellAttr* attrs, uint64_t length, uint64_t* count);
  // `count` screen cells from (row, col) on with the field attribute of
  // each; TE_COORD_OUT_OF_RANGE unless they all lie on the screen.
  int32_t ReadCells(int32_t row, int32_t col, char16_t* chars, uint32_t* fieldAttrs, CellAttr* cellAttrs,
                    int64_t count);
  // The text of a stream region or (kind 2) a rectangle, rows ended by CR
  // LF but the last; `trim` drops trailing white space. Hidden cells copy
  // as blanks, right halves of wide characters not at all. Corners are
  // taken into the screen and history.
  void CopyArea(int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind, bool trim, std::u16string& out);
  // The selection; without one and with `wholeScreen` the screen less the
  // status rows the emulation module names.
  void CopySelectionOrScreen(bool trim, bool wholeScreen, std::u16string& out);
  // The screen less the status rows the emulation module names (message
  // 8452) at its top and bottom, as a rectangle.
  void CopyScreen(bool trim, std::u16string& out);
  // The private clipboard text of the selection: `marks` holds one field
  // word per screen cell; a cell whose word has bit 0 is left out and a tab
  // goes before the next cell that is not; every row ends with CR LF (rows
  // of the history, which have no words, keep every cell); two units
  // 0xFFFF end the text. At most `capacity` units are written, the end
  // units always. The number of units written, 0 without a selection or
  // when not even the end units fit.
  uint64_t GetPrivateClipboardText(char16_t* out, uint64_t capacity, const uint32_t* marks, uint64_t markCount);

  // ---- cursor -------------------------------------------------------------
  void GetCursorPos(int32_t& row, int32_t& col) const;
  // The characters of the cursor's row before the cursor, without a trace.
  std::u16string TextBeforeCursor();
  // Clamped to the screen; moved and notified even when it stays.
  void MoveCursor(int32_t row, int32_t col);
  void GetCursorDetails(CursorDetailsRecord& record) const;
  void SetCursorDetails(const CursorDetailsRecord& record);
  // Style bit 0: no blinking; bit 1: hidden.
  int32_t GetCursorStyle(int32_t& shape, int32_t& style) const;
  int32_t SetCursorStyle(int32_t shape, int32_t style);
  int32_t SetInsertMode(int32_t mode);

  // ---- properties -------------------------------------------------------
  // After the history settings were loaded, the cursor's are loaded from
  // the same file (section "Display") and the history settings applied;
  // saving saves the cursor's too.
  int32_t LoadNotify(std::u16string_view file, int32_t group) override;
  int32_t SaveNotify(std::u16string_view file, int32_t group) override;
  void GroupAfterSet() override;
  void PropertyAfterSet(int32_t id) override;

 private:
  // A scroll's rows that leave the region's top to the history (when it is
  // on): handed over whole, the scroll refilling their screen rows.
  void HandScrolledRowsToHistory(int32_t first, int32_t last);
  // The view hears of rows put into the history at once, or at the end of
  // the block of host data they came in.
  void TellHistoryGrew();
  // The change of a rectangle already on the screen: the view, the clients
  // and the region watches.
  void TellChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  void NotifyRegionWatches(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  // The cells a write used from (row, col) on, as a change, when anyone
  // hears of changes.
  void NotifyWritten(int32_t row, int32_t col, int32_t used) {
    if (ChangesHeard()) TellWritten(row, col, used);
  }
  void TellWritten(int32_t row, int32_t col, int32_t used);
  // Every write but a short one of plain cells in one attribute: long runs,
  // double-width cells, mask flags, characters or attributes held.
  void WriteStringGeneral(int32_t row, int32_t col, const char16_t* chars, int32_t count, const CellAttr& value,
                          const CellAttr& mask);
  // Steps of the change notification after the view's own call.
  void NotifyClients(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  // Whether a change of cells is told to anyone at all: the view, the
  // clients of NEV_IMAGECHANGED, the update-pending call or a region watch.
  bool ChangesHeard() const {
    return (listeners_ | imageChangeClients_->load(std::memory_order_relaxed)) != 0 || regionWatches_.Count() != 0;
  }
  bool ImageChangeHeard();
  void SetListener(uint8_t listener, bool on) {
    listeners_ = static_cast<uint8_t>(on ? listeners_ | listener : listeners_ & ~listener);
  }
  void NotifyRows(int32_t row1, int32_t row2) { NotifyChanged(row1, 0, row2, image_.Cols() - 1); }
  bool FillsWholeRowsForHistory(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
  void FillCells(int64_t first, int64_t count, char16_t fill, const CellAttr& value, const CellAttr& mask);
  void WriteCells(int64_t first, int64_t count, const char16_t* chars, const CellAttr* attrs, const CellAttr& mask);
  void MoveCells(int64_t from, int64_t to, int64_t count);
  void FillPlain(int64_t first, int64_t count, char16_t fill, const CellAttr& fillAttr);
  // Whether a scroll may turn the image's rows: only when it moves both
  // characters and attributes.
  bool ScrollsByRowMap() const;
  void RaiseFieldEvents(int32_t oldRow, int32_t oldCol, int32_t row, int32_t col);
  int32_t FieldMessage(uint32_t id, WPARAM wParam, LPARAM lParam);
  // One row of CopyArea, columns first to last (inclusive).
  void CopyRow(int32_t row, int32_t first, int32_t last, bool trim, std::u16string& out);

  TDisplaySessionLink& session_;
  ScreenImage image_;
  TextSelection selection_;
  DisplayFields fields_;
  TextCursor cursor_;
  RegionWatchList regionWatches_;
  std::u16string historyPath_;
  TNullDisplayView nullView_;
  TDisplayEventSink* view_ = &nullView_;
  // Between the start and the end of a block of host data.
  bool inHostBlock_ = false;
  // Rows went into the history within the block: the view hears at its end.
  bool historyGrewInBlock_ = false;
  bool noWriteChars_ = false;
  bool noWriteAttrs_ = false;
  bool noWriteLineAttrs_ = false;
  // Characters or attributes held: one test for the writes.
  bool writesHeld_ = false;
  uint16_t updateNotifyMode_ = 0;
  // Who hears of a change besides the region watches: bits of the view
  // taking region changes, update-notify mode 1 and a link whose clients
  // are found by asking it.
  uint8_t listeners_ = 0;
  // The link's live count of NEV_IMAGECHANGED clients, or a count that
  // stays 0 when the link gives none (and is asked instead).
  const std::atomic<uint32_t>* imageChangeClients_ = nullptr;
  std::array<char16_t, kLineDrawCount> lineDrawChars_{};
  std::array<std::array<int32_t, 2>, 3> terminalSizes_{};
  const KeyNameEntry* keyNameTable_ = nullptr;
};

}  // namespace ql
