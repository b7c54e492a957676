// The Prime Prime25: 24 rows of 80 or 132 columns (or a custom size up to
// 80 x 200), with a function-key label line and a status line below them.
// Its attributes belong to screen positions: an attribute marker in a cell
// governs every cell after it up to the next marker, and a character
// written keeps the attribute in force at its cell. A protect map of one
// byte a cell drives protect mode. Prime25 holds the terminal's state and
// the operations its control functions are made of; Prime25Ex
// (prime25ex.h) adds the control functions the dispatch table calls.
//
// All screen changes go to the kernel's display model; a callback the
// kernel lacks is skipped. A session whose start could not get its memory
// ignores host data, keys and resets: nothing touches the buffers it lacks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/statusrow.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "prime25/prime25properties.h"
#include "prime25/prime25tables.h"

namespace ql {

class TKernelInterface;

namespace prime25 {

// An attribute marker: the cell it stands in (row-major) and its code; a
// free entry's position is -1.
struct AttributeMarker {
  int32_t position = -1;
  uint16_t code = 0;
};

class Prime25 : public EmulWrapperBase, public TEmuPrime25Properties, public TPropertyEventSink {
 public:
  static constexpr int32_t kMaxRows = 80;
  static constexpr int32_t kMaxColumns = 200;
  static constexpr int32_t kMaxCells = kMaxRows * kMaxColumns;
  static constexpr int32_t kMarkerGrowth = 128;
  // The status line: the indicators' area, then the host's message from
  // column 33.
  static constexpr int32_t kMessageColumn = 33;
  // Label lines: [0] unshifted, [1] shifted.
  static constexpr int32_t kUnshifted = 0;
  static constexpr int32_t kShifted = 1;
  // Attribute codes after a reset.
  static constexpr int32_t kProtectedCodeAtReset = 16;
  static constexpr int32_t kStatusCodeAtReset = 20;

  explicit Prime25(EmulSession& session);
  ~Prime25() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look of the last load back, the terminal reset and the
  // settings applied.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The kernel ended the print job: transparent print ends.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // The settings of the last load or configuration change, not what resets
  // and host controls made of them since.
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return propertiesChanged_; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  // To the printer during transparent print, else onto the screen.
  void WriteText(const char16_t* text, int32_t count) override;
  // A tail repaint still pending, and the cursor, go to the display.
  void EndOfHostData() override {
    FlushRepaint();
    PutDisplayCursor();
  }
  // Shift shows the shifted labels; Caps Lock goes to the status line.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;
  // The status line drawn when it changed.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  // The terminal type and size (8202).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupBeforeGet() override;
  // A load or a configuration change: the values become the configured
  // ones and are applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  bool Started() const { return started_; }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t CursorRow() const { return cursorRow_; }
  int32_t CursorColumn() const { return cursorColumn_; }
  int32_t CursorPosition() const { return cursorPosition_; }
  int32_t LineMode() const { return lineMode_; }
  bool ProtectMode() const { return protectMode_; }
  bool WriteProtect() const { return writeProtect_; }
  bool GraphicsMode() const { return graphicsMode_; }
  bool TransparentPrint() const { return transparentPrint_; }
  int32_t PrinterOpenCount() const { return printer_.IsOpen() ? 1 : 0; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool StatusDirty() const { return statusDirty_; }
  bool IsProtected(int32_t position) const { return protectMap_[static_cast<size_t>(position)] != 0; }
  // Whether a cell from first to last (both included) is protected; the
  // map's bytes are 0 or 1, and none is 1 from protectedEnd_ on.
  bool AnyProtected(int32_t first, int32_t last) const {
    last = std::min(last, protectedEnd_ - 1);
    return first <= last &&
           std::memchr(protectMap_.data() + first, 1, static_cast<size_t>(last - first + 1)) != nullptr;
  }
  int32_t ProtectedEnd() const { return protectedEnd_; }
  std::span<const AttributeMarker> Markers() const { return {markers_.data(), static_cast<size_t>(markerCount_)}; }
  int32_t MarkerCapacity() const { return static_cast<int32_t>(markers_.size()); }
  // The flags of the marker in force at the position.
  uint32_t AttributeAt(int32_t position) const;
  // The index of the first marker at or after the position, the count when
  // none is: at once when the position lies past the last marker, as a
  // repaint's positions mostly do.
  int32_t FirstMarkerFrom(int32_t position) const {
    if (markerCount_ == 0 || markers_[static_cast<size_t>(markerCount_ - 1)].position < position) return markerCount_;
    return SearchMarkers(position);
  }
  // The repaint of the last marker's span, which runs to the end of the
  // screen, waits until something other than text written with the cells'
  // attributes kept, a cursor move or a later marker needs the display: a
  // top-to-bottom repaint then fills each cell once, not once a marker
  // above it. Every other operation flushes it first, and so does the end
  // of the host's data.
  void FlushRepaint();
  bool RepaintPending() const { return pendingFrom_ >= 0; }
  // Off, host text goes character by character through PutChar, as the
  // runs must leave it (for tests that compare the two).
  void SetRunWrites(bool on) { runWrites_ = on; }

 protected:
  const ScreenOperations& Screen() const { return screen_; }
  // A cell attribute of the module: the flags, colours 0 and 15.
  static CellAttr Attr(uint32_t flags) { return {flags, 0, 15}; }
  static CellAttr Normal() { return Attr(0); }
  int32_t Position(int32_t row, int32_t column) const { return row * columns_ + column; }
  int32_t Cells() const { return rows_ * columns_; }
  ScreenPosition At(int32_t position) const { return {position / columns_, position % columns_}; }

  // ---- life cycle and settings (prime25.cpp) ----------------------------
  void ScreenReset();
  void TerminalReset();
  void ApplySettings();
  void SetScreenSize(int32_t rows, int32_t columns);
  // The set the host's characters show in: the text or the graphics set.
  void SetHostSet(int32_t set);
  // The set of the current graphics mode.
  void RestoreHostSet() { SetHostSet(graphicsMode_ ? kGraphicsSet : kTextSet); }
  void SetKeyTable(int32_t table, bool on) { keyStrings_[static_cast<size_t>(table)].enabled = on ? 1 : 0; }
  void SetStatusDirty() { statusDirty_ = true; }

  // ---- cursor and text (prime25cursor.cpp) --------------------------------
  void MoveCursor(int32_t row, int32_t column);
  // The display's cursor onto the cursor, when a move waits.
  void PutDisplayCursor();
  // Line modes: 0 stop, 1 loop, 2 wrap (left to the clamp), 3 scroll.
  void CursorUp(int32_t rows, int32_t mode);
  void CursorDown(int32_t rows, int32_t mode);
  // Wraps: 0 stop at the row's end, 1 round the same row, 2 on to the
  // next or previous row in the line mode.
  void CursorRight(int32_t columns, int32_t wrap, int32_t mode);
  void CursorLeft(int32_t columns, int32_t wrap, int32_t mode);
  void PutChar(char16_t character);
  // The start of a run of host text that PutChar would write with the
  // cells' attributes kept and no marker or protection met, written as one
  // up to the row's last column: how many characters it took (0 when the
  // run must go character by character). `asItCame` says the text shows as
  // itself (printable ASCII under a map that keeps it).
  int32_t WritePlainRun(const char16_t* text, int32_t count, bool asItCame);
  // The same for a run that starts on a marker's cell, as a repaint's row
  // end wraps onto the row's first marker: the cells end as PutChar and
  // WritePlainRun leave them, the marker's span in one fill and the run in
  // one write (0 when it must go through PutChar).
  int32_t WriteOverMarker(const char16_t* text, int32_t count, bool asItCame);
  // How many of the run's first `length` characters show, up to the first
  // one the map leaves out, and where they are as shown.
  int32_t ShownRun(const char16_t* text, int32_t length, bool asItCame, const char16_t*& shown);
  void PutCharProtected(char16_t shown);
  void WriteCharAtCursor(char16_t shown);
  int32_t WrapMode() const { return AutoWrap ? 1 : 0; }

  // ---- attribute markers (prime25markers.cpp) -----------------------------
  void SetAttribute(int32_t code);
  // The index of the marker at the position, -1 when none.
  int32_t MarkerAt(int32_t position) const;
  // The marker goes; the span it governed shows the attribute in force
  // before it, the marker's own cell left out when `cellRewritten` (its
  // caller writes that cell whole next).
  void RemoveMarker(int32_t index, bool cellRewritten = false);
  // The marker out of the list, and the last one's pending repaint with
  // it; its caller repaints the span it governed.
  void DropMarker(int32_t index);
  void EraseMarkers(int32_t first, int32_t last);
  void RepaintAttributes(int32_t first, int32_t last, uint32_t flags, bool keeping);
  // Markers from first to last move by `cells`; those that would leave
  // the screen are dropped.
  void ShiftMarkers(int32_t first, int32_t last, int32_t cells);
  void FreeMarkers() { markerCount_ = 0; }

  // ---- screen operations (prime25editing.cpp) -----------------------------
  // Each run of cells of the area whose protect byte is `value`, filled.
  void FillRuns(ScreenPosition first, ScreenPosition last, char16_t fill, const CellAttr& attribute, uint8_t value);
  void EraseArea(ScreenPosition first, ScreenPosition last, char16_t fill);
  void ClearScreen(char16_t fill, uint8_t value);
  void ClearUnprotected(ScreenPosition first, ScreenPosition last, char16_t fill);
  void ClearFieldToEnd(char16_t fill);
  void InsertLine();
  void DeleteLine();
  void InsertCharacter(char16_t fill);
  void DeleteCharacter();
  void ScrollScreen(bool up);
  void FindUnprotected(bool forward);
  void FieldTab();
  void FieldBackTab();
  void TabForward(int32_t mode);
  void TabBackward();
  void ProtectColumn();
  void SetProtectedAttribute(int32_t code);
  void SetAllProtected(uint8_t value);
  // The cell's protect byte, 0 or 1.
  void SetProtected(int32_t position, bool on) {
    protectMap_[static_cast<size_t>(position)] = on ? 1 : 0;
    if (on) protectedEnd_ = std::max(protectedEnd_, position + 1);
  }
  // The protected cells may have moved on by `cells`.
  void ProtectedMoved(int32_t cells) { protectedEnd_ = std::min(protectedEnd_ + cells, Cells()); }

  // ---- label and status lines (prime25lines.cpp) --------------------------
  void StoreLabel(int32_t line, int32_t position, std::u16string_view text, int32_t length);
  void WriteLabelLine(int32_t line);
  // The line of the Shift state: shifted while Shift is held and the
  // shifted labels are on.
  void WriteCurrentLabelLine();
  void ProgramLabel(char16_t selector, std::u16string_view text);
  void LoadLabelLine(int32_t line, std::u16string_view text);
  void SetLabelAttribute(int32_t code);
  void DrawStatusLine();
  void DrawStatusFieldA(int32_t code);
  void DrawStatusFieldB(int32_t code);
  void SetStatusFieldCode(int32_t field, int32_t code);
  void StatusMessage(char16_t first);
  void MessageChar(char16_t character);

  // ---- modes ----------------------------------------------------------------
  void SetProtectMode(bool on);
  void SetWriteProtect(bool on) {
    writeProtect_ = on;
    statusDirty_ = true;
  }
  void SetGraphicsMode(bool on);
  void SetKeyboardLocked(bool locked);
  void SetLineMode(int32_t mode) { lineMode_ = mode; }
  void ShowShiftedLabels() { WriteLabelLine(kShifted); }
  void ShiftedLabelsOff() { shiftedLabelsOn_ = false; }
  void StartTransparentPrint();
  void EndTransparentPrint();
  void SetColumns(int32_t columns);

 private:
  static void MessageCharHook(EmulSession& session, uint8_t character);
  // The row a vertical move by `delta` rows lands on in the mode,
  // scrolling when the mode is SCROLL.
  int32_t VerticalTarget(int32_t delta, int32_t mode);
  void AfterMotion(bool forward);
  bool GrowMarkers();
  // FirstMarkerFrom for a position at or before the last marker.
  int32_t SearchMarkers(int32_t position) const;
  void ShiftProtectRows(int32_t firstRow, int32_t lastRow, bool down);

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, kKeyTableCount> keyStrings_;
  PrinterJob printer_;
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's changes stay live.
  TPropertySnapshot configured_{*this};

  bool propertiesChanged_ = false;
  bool started_ = false;
  bool saving_ = false;
  CursorDetailsRecord savedCursor_{1, 1, 0, 0, 0};
  int32_t lineMode_ = kScroll;
  std::vector<uint8_t> protectMap_;
  // No cell from here on is protected (a bound, not always the least).
  int32_t protectedEnd_ = 0;
  int32_t protectedAttrCode_ = kProtectedCodeAtReset;
  int32_t labelAttrCode_ = 0;
  bool writeProtect_ = false;
  CellAttr protectedAttr_ = Attr(AttributeFlags(kProtectedCodeAtReset));
  std::array<std::array<char16_t, kMaxColumns>, 2> labelChars_{};
  std::array<std::array<CellAttr, kMaxColumns>, 2> labelAttrs_{};
  int32_t cursorRow_ = 0;
  int32_t cursorColumn_ = 0;
  int32_t cursorPosition_ = 0;
  // Whether the display's cursor waits for the end of host data.
  bool displayCursorPending_ = false;
  bool labelLineOn_ = true;
  bool shiftedLabelsOn_ = true;
  bool protectMode_ = false;
  bool graphicsMode_ = false;
  bool transparentPrint_ = false;
  bool shiftDown_ = false;
  int32_t rows_ = 24;
  int32_t columns_ = 80;
  int32_t statusAttrCodeA_ = kStatusCodeAtReset;
  int32_t statusAttrCodeB_ = kStatusCodeAtReset;
  // Its characters over the attributes of the two fields.
  StatusRow statusRow_{StatusRow::Paints::kText};
  bool statusDirty_ = false;
  bool keyboardLocked_ = false;
  bool capsLock_ = false;
  int32_t messageColumn_ = kMessageColumn;
  // The attributes of a range read for a keeping repaint.
  std::vector<CellAttr> cellBuffer_;
  std::vector<char16_t> charBuffer_;
  std::vector<AttributeMarker> markers_;
  int32_t markerCount_ = 0;
  // The pending tail repaint: from the cell to the end of the screen, the
  // flags; -1 when none.
  int32_t pendingFrom_ = -1;
  uint32_t pendingFlags_ = 0;
  // Whether host text may be written in runs (SetRunWrites).
  bool runWrites_ = true;
  // A plain run's characters as they show.
  std::array<char16_t, kMaxColumns> shownRun_{};
};

}  // namespace prime25

}  // namespace ql
