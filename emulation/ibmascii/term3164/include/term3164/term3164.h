// The IBM 3164 terminal: the screen geometry with its separator and status
// rows, the page memory of up to three partitions of up to four pages each
// that the control functions work on before the kernel's screen shows it,
// the status line, the character sets and the settings. Term3164Ex
// (term3164ex.h) adds the control functions the dispatch table calls.
//
// The kernel's screen is a view of each partition's displayed page through
// its window: every change is made in page memory first and then drawn,
// cell by cell, in runs or row by row. Nothing is read back from the
// kernel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/cellstore.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "emulbase/statusrow.h"
#include "emulbase/steppedtransfer.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "term3164/term3164charsets.h"
#include "term3164/term3164keys.h"
#include "term3164/term3164pages.h"
#include "term3164/term3164properties.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace term3164 {

// The operator messages of the status line, by number.
enum : int32_t {
  kInvalidKey = 0,
  kWrongPlace = 1,
  kHostProgramWrong = 2,
  kKeysLocked = 3,
  kSending = 4,
  kPrinting = 5,
  kHoldScreen = 6,
  kHostBusyMessage = 7,
  kOperatorMessageCount = 8,
};

// The status line's columns.
inline constexpr int32_t kModeColumn = 0;
inline constexpr int32_t kTransparentColumn = 6;
inline constexpr int32_t kMessageColumn = 13;
inline constexpr int32_t kMessageLastColumn = 26;
inline constexpr int32_t kInsertColumn = 28;
inline constexpr int32_t kFieldCheckColumn = 35;
inline constexpr int32_t kFieldCheckLastColumn = 45;
inline constexpr int32_t kShiftColumn = 47;
inline constexpr int32_t kShiftLastColumn = 54;
inline constexpr int32_t kDrawColumn = 56;
inline constexpr int32_t kTraceColumn = 61;
inline constexpr int32_t kTraceLastColumn = 65;
inline constexpr int32_t kCursorIndicatorColumn = 67;

// Scroll types of the vertical motions: stop at the page's edge, wrap to
// its other edge, scroll the page (any other value stops).
inline constexpr int32_t kScrollStop = 0;
inline constexpr int32_t kScrollWrap = 1;
inline constexpr int32_t kScrollPage = 3;
// Wrap types of the horizontal motions: stop at the row's edge, wrap
// within the row, go on to the next or previous row.
inline constexpr int32_t kWrapStop = 0;
inline constexpr int32_t kWrapRow = 1;
inline constexpr int32_t kWrapNextRow = 2;

// Page rows first to last that a viewport scroll must keep in the window;
// none when first is negative.
struct RowSpan {
  int32_t first = -1;
  int32_t last = -1;
};

class Term3164 : public EmulWrapperBase, public TTerm3164Properties, public TPropertyEventSink {
 public:
  static constexpr int32_t kPageMemoryCells = 16368;
  static constexpr int32_t kPartitions = 3;
  static constexpr int32_t kStandardRows = 24;
  static constexpr int32_t kStandardColumns = 80;
  static constexpr int32_t kWideColumns = 132;
  // Cells of one display row the run, the status line and the host's
  // status text hold: the widest custom screen and its border column.
  static constexpr int32_t kRowCells = kMaxCustomColumns + 1;
  static constexpr int32_t kLayouts = 8;

  explicit Term3164(EmulSession& session);
  ~Term3164() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The terminal reset: the cursor's look as loaded, then the full reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The kernel ended the print job: pass-through ends with it.
  void Notify(int32_t type) override;
  // The full reset, which is a configuration change: a save writes the
  // defaults.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;
  // The session's own copies of the three default key-string tables.
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyTables_; }

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupBeforeSet() override;
  // Trace and its two halves in step, then the settings applied.
  void GroupAfterSet() override;

  // ---- geometry --------------------------------------------------------
  int32_t ScreenRows() const { return screenRows_; }
  int32_t ScreenColumns() const { return screenColumns_; }
  int32_t StatusRowNumber() const { return screenRows_ + 2; }
  // Off: every character takes the cell-by-cell writer, for a test that
  // compares it with the runs written along a row.
  void SetRunWrites(bool on) { runWrites_ = on; }
  const CellAttr& DefaultAttribute() const { return defaultAttribute_; }

  // ---- the page model --------------------------------------------------
  const CellStore& Memory() const { return memory_; }
  int32_t LayoutType() const { return layoutType_; }
  int32_t PartitionCount() const { return partitionCount_; }
  const Partition& PartitionAt(int32_t index) const { return partitions_[static_cast<size_t>(index)]; }
  int32_t HostPartition() const { return hostPartition_; }
  int32_t ViewPartition() const { return viewPartition_; }
  int32_t CurrentPartition() const { return context_.partition; }
  int32_t CurrentPage() const { return context_.page; }
  // The page the current context works on.
  const PageRecord& Page() const { return CurrentRecord(); }
  PagePosition WorkingPosition() const { return context_.at; }
  bool HalfCell() const { return context_.half; }
  PagePosition Cursor() const { return CurrentRecord().cursor; }
  bool OperatorContext() const { return operatorContext_; }
  // The page cell of a page position of the current page.
  int32_t CellOf(int32_t row, int32_t column) const { return CurrentRecord().firstCell + row * PageColumns() + column; }
  int32_t PageRows() const { return WorkPartition().pageRows; }
  int32_t PageColumns() const { return WorkPartition().pageColumns; }
  int32_t WindowRows() const { return WorkPartition().windowRows; }
  int32_t WindowColumns() const { return WorkPartition().windowColumns; }
  // The current field: its number, its first and last cells (page cells
  // counted from the page's first) and its flag byte.
  int32_t CurrentField() const { return context_.field; }
  uint8_t CurrentFieldFlags() const { return context_.fieldFlags; }
  const CellAttr& CurrentFieldAttribute() const { return context_.fieldAttr; }

  // ---- contexts (the host's page or the operator's) ----------------------
  void SelectHostContext() { SelectContext(false); }
  void SelectOperatorContext() { SelectContext(true); }
  void SelectContext(bool operatorContext);

  // ---- state -------------------------------------------------------------
  // The table the next host character is parsed with.
  void SetRequestedTable(int32_t table);
  int32_t RequestedTable() const { return requestedTable_; }
  int32_t CurrentTable() const { return currentTable_; }
  bool TransparentMode() const { return transparentMode_; }
  bool NulShownAsSpace() const { return nulAsSpace_; }
  bool HostBusy() const { return hostBusy_; }
  bool ErrorShown() const { return errorShown_; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool MdtLockPending() const { return mdtLockPending_; }
  bool TraceOn() const { return traceMode_; }
  bool VerticalWrite() const { return verticalWrite_; }
  std::span<const uint8_t> ParameterBytes() const {
    return {parameterBytes_.data(), static_cast<size_t>(std::min<int32_t>(parameterCount_, kParameterBytes))};
  }
  int32_t ParameterCount() const { return parameterCount_; }

  // ---- the status line ---------------------------------------------------
  // The text into the status line at the column; shown when the line is.
  void WriteStatus(int32_t column, std::u16string_view text);
  // Spaces over the columns.
  void ClearStatus(int32_t first, int32_t last);
  // One of the eight operator messages at column 13; INVALID KEY and WRONG
  // PLACE from the operator's context also set the error state and ring.
  void ShowOperatorMessage(int32_t message);
  // CHAR, BLOCK or ECHO at column 0.
  void ShowModeIndicator();
  void SetTrace(bool on);
  // MUST FILL, MUST ENTER or NUMERIC for the field the cursor is in.
  void ShowFieldCheck();
  // The status line's characters, one a column.
  std::u16string_view StatusText();
  bool IndicatorsShown() const { return indicatorsShown_; }
  // While the host's text is shown on the status row instead, indicator
  // changes are kept and shown when the line comes back.
  void HideIndicators();
  void ShowIndicators();
  // The numeric flag: the cursor's field takes digits only.
  bool NumericField() const { return numericField_; }

  // ---- the keyboard (term3164keyboard.cpp) -----------------------------------
  bool InsertOn() const { return insertMode_; }
  bool DrawOn() const { return drawMode_; }
  bool LocalOn() const { return localMode_; }
  bool HoldOn() const { return holdMode_; }
  int32_t AltCursorStyle() const { return altCursorStyle_; }
  bool KeyTableEnabled(size_t set) const { return keyTables_[set].enabled != 0; }
  // Whether function key 1 to 24 runs its text here instead of sending it.
  bool FunctionKeyLocal(int32_t number) const;
  void SetFunctionKeyLocal(int32_t number, bool local);
  // The turnaround character the settings choose.
  char16_t TurnaroundChar() const;

  // ---- transmissions (term3164transmit.cpp) -----------------------------------
  // Characters waiting for the host and for the printer.
  size_t TransmitPending(int32_t destination) const;
  bool TransferRunning() const { return transfer_.Running(); }

  // ---- refusals ------------------------------------------------------------
  // In the operator's context: INVALID KEY, the error state and the bell;
  // whether it refused.
  bool RefusedForOperator();

 protected:
  static constexpr int32_t kParameterBytes = 4;

  struct PageContext {
    // -1 after a rebuild, before the first switch.
    int32_t partition = -1;
    int32_t page = -1;
    PagePosition at;
    bool half = false;
    // The current field.
    int32_t field = 0;
    int32_t fieldStart = 0;
    int32_t fieldEnd = 0;
    uint8_t fieldFlags = 0;
    CellAttr fieldAttr{0, 0, 2};
  };

  // ---- settings and resets -----------------------------------------------
  void ApplySettings();
  // Every page cleared and layout 1 rebuilt, the properties and modes back
  // to their defaults, the settings applied.
  void FullReset();
  // The scratch rows of a window redraw, for the screen size.
  void AllocateScratch();

  // ---- the page model -------------------------------------------------------
  Partition& WorkPartition() { return partitions_[static_cast<size_t>(std::max(context_.partition, 0))]; }
  const Partition& WorkPartition() const {
    return partitions_[static_cast<size_t>(std::max(context_.partition, 0))];
  }
  PageRecord& CurrentRecord() {
    Partition& partition = WorkPartition();
    return partition.pages[static_cast<size_t>(std::max(context_.page, 0))];
  }
  const PageRecord& CurrentRecord() const {
    const Partition& partition = WorkPartition();
    return partition.pages[static_cast<size_t>(std::max(context_.page, 0))];
  }
  int32_t PageCell(int32_t row, int32_t column) const { return row * PageColumns() + column; }
  // Whether the fit test accepts the layout's window sizes: rows and
  // columns of partitions 1 to 3.
  bool LayoutFits(int32_t type, const std::array<int32_t, 6>& sizes) const;
  // The partitions the layout type has.
  static int32_t PartitionsOf(int32_t type);
  // Windows and pages of the partitions for the type, one page each, then
  // the rebuild.
  void DefineLayout(int32_t type, const std::array<int32_t, 6>& sizes);
  // The display cleared, borders drawn, every page of every partition
  // cleared, the cursor home.
  void Rebuild();
  void DrawBorders();
  // Context switching and redraws.
  void SwitchContext(int32_t partition, int32_t page);
  // Whether the current page is on the display (in the host's context only
  // the displayed page of its partition is).
  bool PageVisible() const;
  bool PageShown() const { return !suppressDisplay_ && PageVisible(); }
  // Page rows r0 to r0 + n - 1, columns c0 to c0 + m - 1, as far as the
  // window shows them.
  void RedrawWindow(int32_t r0, int32_t c0, int32_t n, int32_t m);
  void RedrawWholeWindow() { RedrawWindow(0, 0, PageRows(), PageColumns()); }
  // Page rows from the row to the last the window shows.
  void RedrawRowsFrom(int32_t row) { RedrawWindow(row, 0, PageRows() - row, PageColumns()); }
  // Every partition's displayed page, then the context it was in.
  void RedrawAll();
  // The partition (or its page) the host writes to, or the one the
  // operator sees; an index beyond the count is reduced modulo the count.
  void SelectPartition(int32_t index, bool view);
  void SelectPage(int32_t index, bool view);
  // The operator's page shown with the display cursor on it, then back to
  // the context in force.
  void ShowViewContext();
  // The display row and column of a page position of the current page.
  ScreenPosition DisplayOf(int32_t row, int32_t column) const;
  // The window spans the screen's width: its rows take line attributes.
  bool FullWidthWindow() const { return WindowColumns() == screenColumns_ && WorkPartition().origin.column == 0; }
  // The line attribute the window's display row of a page row takes.
  uint8_t LineAttributeOf(int32_t row) const;
  // The display cells of one page row's columns c0 to c1 (both in the
  // viewport) into the scratch row; answers the cells built.
  int32_t BuildRow(int32_t row, int32_t c0, int32_t c1, char16_t* characters, CellAttr* attributes) const;
  // What a cell shows.
  char16_t DisplayChar(int32_t cell) const;
  // What a cell holding the character, and no field marker, shows.
  char16_t ShownChar(char16_t c) const;
  // The display attribute of a cell inside the field whose display
  // attribute is `fieldAttr` and whose attribute byte is `fieldAttribute`.
  CellAttr DisplayAttr(int32_t cell, const CellAttr& fieldAttr, uint8_t fieldAttribute) const;
  // The same for a cell of that code and own attribute.
  static CellAttr ShownAttr(uint32_t code, CellAttr own, const CellAttr& fieldAttr, uint8_t fieldAttribute) {
    if ((code & kCodeOwnAttribute) == 0 || (code & kCodeFieldMarker) != 0) return fieldAttr;
    // A reverse field shows its characters reverse whatever their own
    // attribute says, when that lacks reverse.
    if ((code & kFaReverse) == 0 && (fieldAttribute & kFaReverse) != 0) own.flags = kCellReverse;
    return own;
  }
  // The cursor of the operator's page or of the host's shown one on the
  // display, and the position indicator.
  void PlaceDisplayCursor();
  void UpdateCursorIndicator();
  // The noted display cursor onto the screen.
  void PutDisplayCursor();
  // The noted position onto the status row's cells.
  void PutCursorIndicator();
  // The status row onto the screen when it changed and the indicators
  // stand on it.
  void PaintStatusRow();
  // Whether the host's page is the one on the display the operator sees.
  bool HostPageViewed() const;

  // ---- viewports --------------------------------------------------------------
  // Each answers the rows or columns scrolled. The vertical ones keep the
  // rows in the window.
  int32_t ScrollViewportUp(int32_t n, RowSpan keep = {});
  int32_t ScrollViewportDown(int32_t n, RowSpan keep = {});
  int32_t ScrollViewportLeft(int32_t n);
  int32_t ScrollViewportRight(int32_t n);
  // The window's display rectangle scrolled, `count` rows or columns.
  void ScrollWindowDisplay(ScrollDirection direction, int32_t count);
  // The same, the cells it leaves filled with the character and attribute.
  void ScrollWindowDisplay(ScrollDirection direction, int32_t count, const CellAttr& attribute, char16_t fill);
  // The viewport top nearest to `top` that shows both halves of every
  // double-height pair it shows part of, moving in the direction given
  // (-1 up, 1 down); `top` itself when that would leave page rows `keep`
  // (the cursor's) out of the window.
  int32_t PairSafeTop(int32_t top, int32_t direction, RowSpan keep) const;
  // Brings the position into the window.
  void ShowPosition(int32_t row, int32_t column);

  // ---- the cursor ---------------------------------------------------------------
  // The working position from the cursor or, for the host with a separate
  // buffer address, from that.
  void Sync();
  // Moves the working position (and the cursor or the buffer address) to
  // the page position, keeping it in the window; false when the operator's
  // field exit check refused.
  bool MoveCursor(int32_t row, int32_t column, bool absolute);
  // MoveCursor's common case, a position on a row of single size that the
  // window shows, in the current field; false, nothing done, otherwise.
  bool MoveInView(int32_t row, int32_t column, bool absolute);
  bool SetPosition(int32_t row, int32_t column);
  // Re-validates the cursor after a context switch: clamped, in the
  // window, its field found.
  void ValidateCursor();
  // The row n above or below the working position as the scroll type
  // gives it at the page's edge, the page scrolled first when it says so.
  int32_t RowUp(int32_t n, int32_t scrollType);
  int32_t RowDown(int32_t n, int32_t scrollType);
  void MoveUp(int32_t n, int32_t scrollType, bool absolute);
  void MoveDown(int32_t n, int32_t scrollType, bool absolute);
  void MoveRight(int32_t n, int32_t wrap, int32_t scrollType, bool absolute);
  void MoveLeft(int32_t n, int32_t wrap, int32_t scrollType, bool absolute);
  void CarriageReturn();
  void Home();
  // The page's rows move up (positive n) or down (negative) within page
  // memory; blank rows enter.
  void ScrollPage(int32_t n);
  // Only the default field, without an attribute at the first cell.
  bool UnformattedPage() const;
  // Unformatted, in a layout of one partition.
  bool SimplePage() const { return UnformattedPage() && partitionCount_ == 1; }
  // The scroll type of the writer's and the cursor keys' wraps.
  int32_t EdgeScrollType() const { return SimplePage() && Scroll != kScrollOff ? kScrollPage : kScrollWrap; }
  int32_t LineWrapType() const { return LineWrap ? kWrapNextRow : kWrapStop; }
  // Double-height rows.
  bool DoubleHeight(int32_t row) const;
  bool DoubleWidth(int32_t row) const;
  bool LowerHalf(int32_t row) const;

  // ---- character writing --------------------------------------------------------
  // A run of host characters at the working position, drawn in runs.
  void WriteHostText(const char16_t* text, int32_t count);
  // A host's character (or an operator's) at the working position: its
  // field checked, translated, stored and the position advanced.
  bool WriteCharacter(char16_t character);
  // The position after a character written.
  void Advance();
  // The character a host or operator code stores, 0 for none; `graphic`
  // tells whether it is a graphic character.
  char16_t Translate(char16_t character, bool& graphic);
  // The session's display map for the character sets in force.
  void SelectDisplayMap(uint8_t g0, uint8_t g1);
  // The character with the attribute in force at the working position, and
  // the cells a double-size row gives it; `kind` is kCodeGraphic for a
  // graphic character, kCodeFieldMarker for a field's marker.
  void StoreCharacter(char16_t character, uint32_t kind);
  // The right and the lower half a character gives on a double-size row.
  static char16_t RightHalfOf(char16_t character);
  static char16_t LowerHalfOf(char16_t character);
  static char16_t LowerRightOf(char16_t character);

  // ---- editing -----------------------------------------------------------------
  // Cells of the page in reading order: character 0, the default
  // attribute, their rows back to the normal size; the display filled in
  // the attribute of the field at the start.
  void EraseRegion(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn);
  void EraseCells(int32_t first, int32_t last);
  // The window's cells of a page region filled with spaces.
  void FillDisplay(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn,
                   const CellAttr& attribute);
  // A page's cells, fields, row sizes and viewport cleared, its cursor (or
  // separate buffer address) home.
  void ClearPageRecord(Partition& partition, int32_t page);
  // The context loaded afresh and its window drawn.
  void ReloadContext();
  void InsertLine();
  void DeleteLine();
  // The last row an insertion or deletion of lines moves; false, with
  // WRONG PLACE, where the field does not allow it.
  bool LineEditRows(int32_t& last);
  void FinishLineEdit(int32_t row);
  void InsertCharacter(char16_t character);
  void DeleteCharacter();
  // The last cell an inserted character shifts; false, with WRONG PLACE,
  // where the field does not allow it.
  bool ShiftRegionEnd(int32_t& end);
  void FillToAddress(int32_t row, int32_t column, char16_t fill);
  void PlaceMessageMarker();
  // The cursor row to the size (normal, double width, double height or
  // both).
  void ChangeRowSize(uint8_t size);
  bool RowHasMarker(int32_t row) const;
  // One cell into page memory and onto the display.
  void WriteCell(int32_t row, int32_t column, char16_t character, const CellAttr& attribute, uint32_t code);
  // The display attribute of a character written now, and its code.
  CellAttr WriteAttribute(uint8_t& code) const;
  void FlushRun();
  bool RunWanted() const;
  // A displayed cell onto the end of the run (the run written first when
  // the cell does not follow it).
  void AppendToRun(ScreenPosition at, char16_t shown, const CellAttr& attribute);
  // The host's characters written along the working position's row, as
  // far as the row, the window and the field go, each piece onto the
  // display in one write; a character in the last such column is followed
  // by the writer's move. Answers how many it took (0: the next one needs
  // the writer's checks). `printableAscii` says the text holds only 0x20 to
  // 0x7E, which a set showing them as themselves writes as they came.
  int32_t WriteAlongRow(const char16_t* text, int32_t count, bool printableAscii);
  // WriteAlongRow's pieces through the display map, from page cell `cell`
  // on, at most `cells` cells, shown from the display cell `at`: how many
  // characters it took, and in `written` how many cells it wrote.
  int32_t WriteTranslatedAlongRow(const char16_t* text, int32_t count, int32_t cell, int32_t cells,
                                  const CellAttr& attribute, uint32_t code, const CellAttr& shownAttr,
                                  ScreenPosition at, int32_t& written);
  // What PlaceDisplayCursor and UpdateCursorIndicator note for the host's
  // working position after a piece along a row of single size, shown at
  // the display cell given.
  void NoteCursorAlongRow(ScreenPosition shown);

  // ---- fields ---------------------------------------------------------------
  // The display attribute of an attribute byte, with the colours of a
  // colour byte when `coloured`. Here, for its callers to build the value
  // in place: the attribute of every ESC 4 and of every field redrawn.
  CellAttr AttributeToCellAttr(uint8_t attribute, bool isProtected, uint8_t colour, bool coloured) const {
    uint32_t flags = 0;
    if (attribute & kFaReverse) flags |= kCellReverse;
    if (attribute & kFaUnderline) flags |= kCellUnderline;
    if (attribute & kFaBlink) flags |= kCellBlink;
    if (attribute & kFaNonDisplay) flags |= kCellHidden;
    const bool intensified = (attribute & kFaIntensified) != 0;
    if (coloured && EnablePrgColor) {
      if (intensified) flags |= kCellBold;
      if (isProtected) flags |= kShownProtected;
      return CellAttr{flags, ColourIndex(colour & 0x07), ColourIndex((colour >> 3) & 0x07)};
    }
    const uint8_t shade = isProtected ? (intensified ? kProtectedIntensified : kProtectedNormal)
                                      : (intensified ? kUnprotectedIntensified : kUnprotectedNormal);
    return CellAttr{flags, 0, shade};
  }
  // The terminal shows a protected field's cells with the display's bit
  // 0x20, which the display properties name Protected.
  static constexpr uint32_t kShownProtected = kCellOverline;
  // A 3-bit colour code as a colour index: 0-6 as they are, 7 white.
  static constexpr uint8_t ColourIndex(uint8_t code) { return code == 7 ? 15 : code; }
  // The second colour byte of the uncoloured forms.
  static constexpr uint8_t kUnprotectedNormal = 2;
  static constexpr uint8_t kUnprotectedIntensified = 4;
  static constexpr uint8_t kProtectedNormal = 1;
  static constexpr uint8_t kProtectedIntensified = 15;
  CellAttr FieldCellAttr(const FieldTable& fields, int32_t field) const;
  // The field of the working position becomes current.
  void FindField();
  // The field whose range holds the page cell.
  int32_t FieldAt(const FieldTable& fields, int32_t cell) const;
  int32_t FieldStartCell(const FieldTable& fields, int32_t field) const;
  int32_t FieldEndCell(const FieldTable& fields, int32_t field) const;
  // The operator's leaving of the current field: must enter, must fill and
  // the right-justify rules; false keeps the cursor in the field.
  bool FieldExitCheck();
  // The written cells of the range to its end, the fill before them.
  void RightJustify(int32_t first, int32_t last, char16_t fill);
  // The field whose marker is under the working position removed.
  void RemoveField();
  // The operator changed the field.
  void SetModified(int32_t field);
  bool MarkerAt(int32_t pageCell) const;
  // DefaultFA: the text before the first field takes the last field's
  // attributes.
  void ApplyDefaultFa();
  // The default field alone, without a marker, has no attributes.
  void ClearDefaultFieldWhenAlone();
  // The rows of the page cells drawn again.
  void RedrawCells(int32_t first, int32_t last);
  // A field at the working position, after the field it lies in (or in
  // place of the one whose marker is there).
  void DefineField(uint8_t attribute, uint8_t flags, uint8_t colour);
  // The start columns of the fields of a row halved, or doubled (fields
  // that no longer fit removed).
  void RowWidthChange(int32_t row, bool doubling);
  // The first character position of a field.
  PagePosition FieldFirstCharacter(const FieldTable& fields, int32_t field) const;
  // The page has more than the default field or a marker at (0, 0).
  bool Formatted() const;

  // ---- the parameter bytes of ESC 3, ESC 4 and ESC x 9 ------------------------
  void BeginParameterBytes(uint8_t first);
  // Whether another byte is awaited.
  bool TakeParameterByte(uint8_t byte);

  // ---- the keyboard ---------------------------------------------------------------
  // The local functions of a key press: whether they consumed it.
  bool LocalKeyFunction(int32_t key);
  // Whether the key may be pressed now; a digit under SUPERSCRIPT or
  // SUBSCRIPT gets its raised or lowered character as its string.
  bool AcceptKey(int32_t key);
  void SetReturnKeyString(int32_t key);
  // The strings the settings give the keys.
  void SetupKeyStrings();
  void PutLtaInKeyString(int32_t key);
  // The key's string, the session's or the active defaults'.
  std::optional<std::u16string_view> KeyText(int32_t key);
  // The key's string through this module's own parser, in the operator's
  // context.
  void ExecuteKeyLocally(int32_t key);
  void QueueLocalInput(const char16_t* characters, size_t count);
  static uint16_t NextLocalInputChar(EmulSession& session);
  static void EndLocalInput(EmulSession& session);
  // The end of a local execution, when its last byte is taken.
  void FinishLocalInput();
  bool LocalInputExhausted() const { return localQueueActive_ && localQueueRead_ >= localQueue_.size(); }
  void ToggleLocal();
  void ToggleDraw();
  void ToggleInsert();
  void ToggleHold();
  void NextAltCursor();
  // Reset: the message, the error and the host's lock cleared, the MDT
  // lock completed, INSERT off.
  void ResetKey();
  void ClearKeyboardState();

  // ---- transmissions ----------------------------------------------------------------
  enum : int32_t { kToHost = 0, kToPrinter = 1 };
  // One character (0xFFFF: none) for the destination, then the flush.
  void TransmitAppend(char16_t character, int32_t destination, bool flush);
  void TransmitLiteral(std::u16string_view text, int32_t destination, bool flush);
  void TransmitFlush(int32_t destination);
  // A slice of 80 characters to the host or the printer; the rest on the
  // following polls.
  void SendSlice();
  void PrintSlice();
  void StartTransfer(int32_t destination);
  void DropTransmissions();
  // The text builders of the reads.
  void TransmitCellAttribute(int32_t cell);
  void TransmitLineSize(uint8_t flag);
  void TransmitFieldAttribute(int32_t field);
  void TransmitAddress(int32_t position);
  void TransmitRange(int32_t r1, int32_t c1, int32_t r2, int32_t c2);
  bool TransmitRows(int32_t first, int32_t last, int32_t lastColumn);
  void TransmitField(int32_t field);
  bool TransmitPageFields();
  void TransmitLineRows();
  void TransmitMessageRows();
  // After a field is sent: its MDT kept under the lock, or cleared.
  void AfterFieldSent(int32_t field);
  // Between two rows of an unformatted read.
  void TransmitRowSeparator();
  // The cursor to column 0 one row down.
  void OneRowDown();
  // The turnaround character to the host, flushed; then KEYS LOCKED and
  // the deferred action under a pending MDT lock, else the action now.
  enum DeferredAction : uint8_t { kDeferNone = 0, kDeferHome = 1, kDeferNewLine = 2, kDeferMark = 4 };
  void EndTransmission(uint8_t action);
  void RunDeferredActions(uint8_t actions);
  void CompleteMdtLock();
  void CancelMdtLock();

  // ---- printing (term3164printing.cpp) -------------------------------------------
  // A row's text for the printer; answers the characters it gave.
  int32_t PrintRowText(int32_t row, int32_t c1, int32_t c2);
  void PrintLineEnd();
  // Rows r1 to r2, the line-end rule judged against `width`.
  void PrintRegion(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t width);
  void PrintViewport();
  // The final CR LF of every print, which sends it.
  void FinishPrint();
  // One traced character to the printer at once.
  void TracePrint(char16_t character);
  // The host's status text: the indicators kept aside and the row cleared;
  // text at the status-text column.
  void HideIndicatorsForText();
  void WriteStatusText(const char16_t* text, int32_t count);
  // The host's text on the row (ESC # ; and the Msg key), or the
  // indicators back (ESC # : and Msg again).
  void ShowHostStatusText();
  void ShowIndicatorLine();
  // The table pass-through returns to.
  void ReturnFromPassThrough();

  // ---- the parser's filter --------------------------------------------------------
  // FilterChar passes every host character unchanged while nothing is due:
  // the host's context in force, the requested table current, no received
  // characters traced, NUL not shown as a space.
  void RefreshFilterPasses();

  EmulSession& session_;
  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's and the resets' changes stay live.
  TPropertySnapshot configured_{*this};
  bool changed_ = false;
  bool started_ = false;
  CursorDetailsRecord savedCursorDetails_{1, 1, 0, 0, 0};
  // What Start gave the kernel, which keeps it.
  DisplayPropertiesRecord displayProperties_{};

  // Geometry.
  int32_t screenRows_ = kStandardRows;
  int32_t screenColumns_ = kStandardColumns;
  PagePosition lastSize_{0, 0};
  CellAttr defaultAttribute_{0, 0, 15};

  // Page memory and the layout.
  CellStore memory_;
  std::array<Partition, kPartitions> partitions_{};
  int32_t layoutType_ = 1;
  int32_t partitionCount_ = 1;
  int32_t hostPartition_ = 0;
  int32_t viewPartition_ = 0;
  // The vertical border's column of layouts 4 to 8.
  int32_t borderColumn_ = 0;
  PageContext context_;
  bool operatorContext_ = false;

  // Parser state.
  int32_t requestedTable_ = 0;
  int32_t currentTable_ = 0;
  int32_t localExecTable_ = 0;
  std::array<uint8_t, kParameterBytes> parameterBytes_{};
  int32_t parameterCount_ = 0;
  PrintableTable filterPasses_{};

  // Modes.
  bool transparentMode_ = false;
  bool verticalWrite_ = false;
  bool traceMode_ = false;
  bool localMode_ = false;
  bool nulAsSpace_ = false;
  bool readFieldAttributes_ = false;
  bool readCharAttributes_ = true;
  bool suppressDisplay_ = false;
  bool hostBusy_ = false;
  bool errorShown_ = false;
  bool keyboardLocked_ = false;
  bool mdtLockPending_ = false;
  int32_t printDepth_ = 0;
  int32_t pendingKeyReset_ = -1;
  // The next character is stored untranslated (the message marker and
  // the field marker).
  bool rawNext_ = false;

  // The keyboard.
  BaseKeyCopy baseKeys_{BaseKeyStrings()};
  std::array<DefaultKeyStringTable, kKeySetCount> keyTables_{
      {{1, baseKeys_.Entries()}, {1, LineDrawDigitKeyStrings()}, {0, LineDrawKeyStrings()}}};
  bool insertMode_ = false;
  bool drawMode_ = false;
  bool superscript_ = false;
  bool subscript_ = false;
  bool holdMode_ = false;
  bool lineDrawTyped_ = false;
  bool sendKeyIsLine_ = false;
  int32_t altCursorStyle_ = 0;
  std::array<uint8_t, 3> functionKeyLocalBits_{};
  // Key-string bytes the module's parser executes.
  std::vector<uint8_t> localQueue_;
  size_t localQueueRead_ = 0;
  bool localQueueActive_ = false;

  // Transmissions: what waits for the host and for the printer, and how
  // far each has drained. A whole read is held; it leaves in slices.
  std::array<std::u16string, 2> transmit_;
  std::array<size_t, 2> drained_{};
  SteppedTransfer transfer_{session_};
  PrinterJob printer_{kernel_};
  // The last character-attribute code sent in a range, and whether the
  // cell before had one.
  std::u16string lastCellCode_;
  bool previousHadCode_ = false;
  bool readAll_ = false;
  uint8_t deferredActions_ = 0;

  // The status line and the host's text for the status row.
  StatusRow statusLine_;
  bool indicatorsShown_ = true;
  bool numericField_ = false;
  std::array<char16_t, kRowCells> statusText_{};
  std::array<CellAttr, kRowCells> statusTextAttrs_{};
  int32_t statusTextColumn_ = 0;
  CellAttr statusTextAttribute_{0, 0, 15};

  // Write batching: the characters the cell writer wrote on one display
  // row; also the shown characters of a piece of text along a row.
  std::array<char16_t, kRowCells> runChars_{};
  std::array<CellAttr, kRowCells> runAttrs_{};
  int32_t runRow_ = 0;
  int32_t runColumn_ = 0;
  int32_t runLength_ = 0;
  bool batching_ = false;
  // The cursor position indicator noted and not yet on the status row.
  struct NotedIndicator {
    bool pending = false;
    int32_t page = 0;
    int32_t pageCount = 0;
    PagePosition cursor{};
  };
  NotedIndicator indicator_;
  // The display cursor noted within host data and not yet moved.
  struct NotedCursor {
    bool pending = false;
    ScreenPosition at{};
  };
  NotedCursor displayCursor_;
  // Whether text along a row may be written in runs (SetRunWrites).
  bool runWrites_ = true;
  // While batching, the display cursor and the position indicator wait for
  // the end of the text.
  bool cursorPending_ = false;

  // The character sets the session's display map holds (G0, G1), or none.
  std::array<int32_t, 2> displayMapSets_{-1, -1};

  // Scratch rows of a window redraw.
  std::vector<char16_t> scratchChars_;
  std::vector<CellAttr> scratchAttrs_;
};

}  // namespace term3164

}  // namespace ql
