// The Data General terminals of the 200 and 400 series: personalities D210
// to D470 (210, 211, 216, 217 for the D216E, 410, 411, 412, 460, 461, 462,
// 470), each in DG mode or ANSI mode. DGEm holds the terminal's state and
// the screen operations the control functions are made of; DGEmEx
// (dgemex.h) adds the control functions the dispatch table calls.
//
// The 400 class keeps its own image of 24 rows of 162 columns (characters,
// attribute words with the protected bit, and the cell attributes they are
// shown with) and shows a window of 80 or 135 of those columns, which
// follows the cursor with horizontal scrolling; every display change goes
// through the screen operations of the emulation base, and the window
// always shows the image's cells. The 200 class writes to the display
// alone, its window fixed at column 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/cellstore.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "termdg/dgproperties.h"
#include "termdg/dgtables.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace termdg {

// The terminal attribute bits of the current attribute and of an image
// cell's attribute word; the word's bit 7 marks a protected cell, which the
// display never sees.
inline constexpr uint32_t kDgBlink = 0x01;
inline constexpr uint32_t kDgUnderline = 0x02;
inline constexpr uint32_t kDgReverse = 0x04;
inline constexpr uint32_t kDgDim = 0x08;
inline constexpr uint32_t kDgAttributeBits = 0x0F;
inline constexpr uint32_t kDgProtected = 0x80;

// The two colour bytes of the current colours and of attribute-table
// entries.
struct DgColours {
  uint8_t first = 0;
  uint8_t second = 15;
  bool operator==(const DgColours&) const = default;
};

// What the save commands keep of the terminal.
struct DgSavedState {
  uint32_t attribute = 0;
  DgColours colours;
  std::array<CellAttr, 16> table{};
  bool colourMode = false;
  bool blinkSuppressed = false;
  int32_t autoScroll = 0;
  bool protectEnabled = false;
  int32_t dataBits = 0;
  int32_t leftMargin = 0;
  int32_t rightMargin = 0;
  int32_t terminalMode = 0;
};

class DGEm : public EmulWrapperBase, public TDgProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kRows = 24;
  static constexpr int32_t kImageColumns = 162;
  static constexpr int32_t kNarrow = 80;
  static constexpr int32_t kWide = 135;
  static constexpr int32_t kSavedStates = 4;
  // The sequence tables: DG mode, ANSI mode, printing.
  static constexpr int32_t kDgTable = 0;
  static constexpr int32_t kAnsiTable = 1;
  static constexpr int32_t kPrintTable = 2;
  // The key-string tables: DG mode's, searched first, and ANSI mode's.
  static constexpr size_t kDgKeys = 0;
  static constexpr size_t kAnsiKeys = 1;

  enum class Direction { kLeft, kRight };

  explicit DGEm(EmulSession& session);
  ~DGEm() override;

  // ---- EmulWrapperBase ------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The printer's job ended (type 2) ends printing.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // Writes the settings of the last load or configuration change, not what
  // the host or a reset made of them since.
  void Save(const char16_t* configFile) override;
  // Nothing marks the settings changed.
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  // Null handling of the host's 0x80 and the seven-bit strip.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // The text goes into the pending run; the run and the display's cursor
  // wait for the next control that is more than an attribute change, or
  // the end of the host's data (SettleText).
  void WriteText(const char16_t* text, int32_t count) override;
  void EndOfHostData() override { SettleText(); }
  // The width key (NC Key) and Home act here and send nothing.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // A reader sees the applied values the host may have changed.
  void GroupBeforeGet() override;
  void GroupBeforeSet() override;
  void GroupAfterSet() override;

  // ---- state -----------------------------------------------------------
  bool Started() const { return started_; }
  int32_t Rows() const { return kRows; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  // The cursor's column in the 162-column line, and on the display.
  int32_t Column() const { return column_; }
  int32_t ScreenColumn() const { return screenColumn_; }
  int32_t WindowLeft() const { return windowLeft_; }
  int32_t TopMargin() const { return top_; }
  int32_t BottomMargin() const { return bottom_; }
  int32_t LeftMargin() const { return left_; }
  int32_t RightMargin() const { return right_; }
  int32_t AlternateLeftMargin() const { return altLeft_; }
  int32_t AlternateRightMargin() const { return altRight_; }
  int32_t Personality() const { return personality_; }
  bool Class400() const { return class400_; }
  int32_t TerminalMode() const { return terminalMode_; }
  uint32_t CurrentAttribute() const { return attribute_; }
  DgColours CurrentColours() const { return colours_; }
  const CellAttr& AttributeEntry(uint32_t value) const { return attributeTable_[value & kDgAttributeBits]; }
  bool HorizontalScrolling() const { return hScroll_; }
  bool ProtectEnabled() const { return protectEnabled_; }
  bool ProtectOn() const { return protectOn_; }
  bool BlinkSuppressed() const { return blinkSuppressed_; }
  bool ColourMode() const { return colourMode_; }
  bool Printing() const { return printing_; }
  bool MarginFree() const { return marginFree_; }
  int32_t SavedStateCount() const { return savedCount_; }
  // The image's cells (400 class).
  char16_t ImageChar(int32_t row, int32_t column) const { return image_.Char(Index(row, column)); }
  uint32_t ImageCode(int32_t row, int32_t column) const { return image_.Code(Index(row, column)); }
  const CellAttr& ImageAttr(int32_t row, int32_t column) const { return image_.Attr(Index(row, column)); }
  // Which of G0-G3 the host's codes below 128 and from 128 take.
  int32_t GlSelector() const { return glSelector_; }
  const TEmCharMap* Designated(int32_t g) const { return g_[static_cast<size_t>(g)]; }
  const TEmCharMap& CharSet(int32_t set) const { return charSets_[static_cast<size_t>(set)]; }
  const TEmCharMap* SoftSet(int32_t number) const { return softSets_[static_cast<size_t>(number)].get(); }
  // What a host code shows through the display map in force.
  char16_t Shown(uint8_t code) const;
  bool KeyTableEnabled(size_t table) const { return keyStrings_[table].enabled != 0; }
  // The values a save writes.
  int32_t ConfiguredTerminalMode() const { return configured_.Value(TerminaMode); }

  // ---- writing ----------------------------------------------------------
  void PutChar(char16_t code);
  // The pending run of text to the display.
  void FlushRun();
  // The pending run to the display and the display's cursor to the cell
  // the text left it at.
  void SettleText();
  // The pending run to the display, for a control that places the
  // display's cursor itself.
  void SettleRun();
  // SettleRun for a control that places the cursor at (row, column) of the
  // line: a run the cell continues on the same row stays pending, so the
  // text there goes on in it.
  void SettleRunBefore(int32_t row, int32_t column);
  // The display's cursor to the cursor's cell when the text or the next
  // control that settles it comes (SettleText).
  void PlaceCursorLater() { cursorPending_ = true; }
  // The display's cursor to the cell of the 162-column line, hidden while
  // the cell lies outside the window.
  void PlaceCursor(int32_t row, int32_t column);
  // Image rows to the display, each from its first column for as many
  // columns as the window has from the display column on.
  void RedrawWindow(int32_t displayRow, int32_t displayColumn, int32_t firstRow, int32_t firstColumn,
                    int32_t lastRow, int32_t lastColumn);
  void RedrawWholeWindow();
  // The image row from the cursor to the window's end.
  void RedrawRowFromCursor();

  // ---- the window --------------------------------------------------------
  void ScrollWindowTo(int32_t column);
  void ScrollWindowStep(Direction direction);
  // The window left or right by `columns`, kept in the line, redrawn.
  void MoveWindowBy(int32_t columns);
  // The window at the column (kept in the line), redrawn when it moved.
  void PlaceWindow(int32_t left);
  // The cursor's column; with horizontal scrolling the window follows it.
  void SetCursorColumn(int32_t column);

  // ---- moving the cursor ----------------------------------------------------
  void LineDown(int32_t lines, int32_t rollMode);
  // LineDown with the display's cursor left where it is.
  void MoveDown(int32_t lines, int32_t rollMode);
  void LineUp(int32_t lines, int32_t rollMode);
  void CursorRight(int32_t columns, int32_t rollMode);
  void CursorLeft(int32_t columns);
  void SkipProtectedForward(int32_t row, int32_t column) { SkipProtected(row, column, 1); }
  void SkipProtectedBackward(int32_t row, int32_t column) { SkipProtected(row, column, -1); }
  // Cursor home: the top margin at the left margin, protected cells
  // skipped (400 class).
  void Home();

  // ---- editing (400 class) --------------------------------------------------
  // The cells after the cursor that insert and delete of characters move:
  // to the right margin, or with protection to the end of the cursor's
  // field.
  int32_t FieldLength() const;
  void InsertCharacter();
  void DeleteCharacter();
  // Lines at the cursor row down to the bottom margin, over the whole line
  // or within the margins.
  void InsertLine(bool withinMargins, int32_t lines = 1);
  void DeleteLine(bool withinMargins, int32_t lines = 1);
  // An image cell's attribute word, and with it its cell attribute.
  void SetAttributeWord(int32_t row, int32_t column, uint32_t word);
  // Every image cell the character in the current attribute.
  void FillImage(char16_t character);
  // The image rows first to last move up (or down) by `lines` over the
  // columns given, the rows they leave erased.
  void ShiftImageRows(int32_t first, int32_t last, int32_t firstColumn, int32_t lastColumn, int32_t lines, bool up);
  // The margin rows scrolled up (or down) by `lines`: the image over the
  // whole line, the display's window.
  void ScrollMarginRows(int32_t lines, bool up);
  // Cells row by row from (firstRow, firstColumn): each row to lastColumn
  // (the rows before the last to the right margin when told), the rows
  // after the first from nextColumn; protected cells kept when told and
  // protection is enabled. The window is redrawn when a cell was erased.
  void EraseCells(int32_t firstRow, int32_t firstColumn, int32_t nextColumn, int32_t lastRow, int32_t lastColumn,
                  bool keepProtected, bool toRightMargin);
  // The cells of an image row from first to last erased.
  void EraseImageCells(int32_t row, int32_t first, int32_t last);
  // Whole image rows erased, protection aside, and the display's rows
  // cleared.
  void EraseImageRows(int32_t first, int32_t last);
  // Every cell of the image blank with the blank attribute and code 0.
  void ClearImage();
  // The row's cells before `end` may no longer be clean blanks.
  void NoteImageWritten(int32_t row, int32_t end) {
    int32_t& used = usedColumns_[static_cast<size_t>(rowSlots_[static_cast<size_t>(row)])];
    used = std::max(used, end);
  }
  void ClearAndHome();

  // ---- erasing in the 200 class ------------------------------------------------
  void EraseDisplay(EraseExtent extent, uint32_t attribute);
  void EraseLine(EraseExtent extent, uint32_t attribute);

  // ---- widths and saved states ----------------------------------------------------
  void SetColumns(int32_t columns);
  void ToggleColumns();
  void PushState();
  void PopState();

  // ---- modes and settings ---------------------------------------------------------
  void FullReset();
  void SoftReset();
  void ApplyTerminalMode(int32_t mode);
  void ApplyPersonality(int32_t personality);
  void ApplySettings();
  // The left and right margins, kept in the line.
  void SetMargins(int32_t left, int32_t right);
  void SetAlternateMargins(int32_t left, int32_t right) {
    altLeft_ = left;
    altRight_ = right;
  }
  // The alternate margins become the margins when they are a span of the
  // line; answers whether they did.
  bool TakeAlternateMargins();
  void SetPrinting(bool on);
  void NoteGraphics();

  // ---- what the host's controls set ------------------------------------------
  int32_t RollMode() const { return AutoScroll; }
  void SetRollMode(int32_t mode) { AutoScroll = mode; }
  void SetDataBits(int32_t bits);
  void SetBlinkSuppressed(bool suppressed);
  void SetHorizontalScrolling(bool on);
  void SetProtectEnabled(bool on) { protectEnabled_ = on; }
  void SetProtectOn(bool on) { protectOn_ = on; }
  void SetMarginFree(bool on) { marginFree_ = on; }
  void SetAttributeBits(uint32_t bits, bool on) {
    if (on) {
      attribute_ |= bits;
    } else {
      attribute_ &= ~bits;
    }
  }
  void ClearAttributeBits() { attribute_ &= ~kDgAttributeBits; }
  void SetCurrentColours(DgColours colours) { colours_ = colours; }
  void SetAttributeEntry(uint32_t entry, const CellAttr& attribute) { attributeTable_[entry & kDgAttributeBits] = attribute; }
  void SetColourMode(bool on) { colourMode_ = on; }
  void SetCursorRow(int32_t row) { row_ = row; }
  // The cursor's cell, both clamped to the screen and the line.
  void SetCursor(int32_t row, int32_t column);
  // The cursor's details with the visibility, the blink and the shape
  // changed as the host asks; -1 keeps one.
  void SetCursorType(int32_t visible, int32_t blink, int32_t shape);
  CursorDetailsRecord CursorDetails() const;

  // ---- character sets --------------------------------------------------------------
  // The set into G0-G3 (a designation); GL and GR are loaded again.
  void Designate(int32_t g, const TEmCharMap& set);
  // GL takes G1 (shift out) or G0 (shift in).
  void ShiftOut();
  void ShiftIn();
  // The next character below 128 from G2 (2) or G3 (3).
  void SingleShift(int32_t g);
  // RS F S: the set into G1 while G1 is invoked, else into G0, and in use.
  void SelectSet(char16_t c1, char16_t c2);
  // The ANSI-mode designation of the set `c` names into G0-G3.
  void DesignateByName(int32_t g, char16_t c);

 protected:
  const ScreenOperations& Screen() const { return screen_; }
  int32_t Index(int32_t row, int32_t column) const {
    return rowSlots_[static_cast<size_t>(row)] * kImageColumns + column;
  }
  int32_t MarginWidth() const { return right_ - left_ + 1; }
  int32_t MarginHeight() const { return bottom_ - top_ + 1; }
  bool InWindow(int32_t column) const { return column >= windowLeft_ && column < windowLeft_ + columns_; }
  bool IsProtected(int32_t row, int32_t column) const { return (ImageCode(row, column) & kDgProtected) != 0; }
  const CellAttr& BlankAttribute() const { return attributeTable_[0]; }

 private:
  static std::array<int32_t, kRows> IdentityRows() {
    std::array<int32_t, kRows> rows{};
    for (int32_t row = 0; row < kRows; ++row) rows[static_cast<size_t>(row)] = row;
    return rows;
  }
  void SkipProtected(int32_t row, int32_t column, int32_t direction);
  void ResetCursorAndMargins();
  void ReloadTranslation();
  void RefreshFilterPasses();
  void NoteNullPrefix(bool seen);
  const TEmCharMap& SetForMode(int32_t number) const;
  // The pending run goes on at the screen column, or the run there is
  // flushed and a new one begins at it.
  void ExtendRun(int32_t screenColumn);
  // One character and its attribute onto the pending run (200 class).
  void AppendToRun(int32_t screenColumn, char16_t character, const CellAttr& attribute);
  // The cursor on from the cell a character was put in, as PutChar leaves
  // it: the window's step, the wrap at the right margin, protected cells
  // skipped.
  void StepPastCell();
  // The characters from the start of `text` that land in one stretch of the
  // cursor's row, written as one: each into the image and the pending run
  // as PutChar would, the cursor after them. Stops before a character after
  // which the window would move, and after the one at the right margin,
  // which wraps as PutChar wraps it; takes nothing while a single shift,
  // protection or a one-column margin asks for PutChar's tests at every
  // character; answers how many it took. `asItCame`: the text is
  // printable ASCII that the display map shows as itself.
  int32_t WritePlainRun(const char16_t* text, int32_t count, bool asItCame);
  // The codes as the display map shows them, into `shown`: those that are
  // NUL or that the map drops show nothing and take no cell, the rare run
  // that holds one closed up after. Answers how many are shown. Kept out
  // of line, off the path of plain ASCII.
  [[gnu::noinline]] int32_t TranslateRun(const char16_t* text, int32_t count, char16_t* shown) const;
  // The cell as the display shows it: blink left out while suppressed.
  CellAttr DisplayedAttribute(const CellAttr& attribute) const;
  void ValidateSettings();

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, 2> keyStrings_;
  PrinterJob printer_;
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's and the resets' changes stay live.
  TPropertySnapshot configured_{*this};
  bool started_ = false;

  // The applied settings.
  int32_t personality_ = 470;
  int32_t nullHandling_ = kNullsNone;
  int32_t g0Set_ = 1;
  int32_t g1Set_ = 4;
  int32_t terminalMode_ = kDgTerminal;
  bool class400_ = true;
  CursorDetailsRecord savedCursorDetails_{1, 1, 0, 0, 0};
  bool nullPrefixSeen_ = false;
  PrintableTable filterPasses_{};

  // The 400 class's image: a cell's code is its attribute word.
  CellStore image_;
  // Where each row of the image is kept: scrolling rows across the image's
  // whole width turns this map instead of moving their cells.
  std::array<int32_t, kRows> rowSlots_ = IdentityRows();
  // For each kept row, the column from which its cells are all blank with
  // `cleanBlank_` and code 0: clearing the image rewrites only what lies
  // before it.
  std::array<int32_t, kRows> usedColumns_{};
  CellAttr cleanBlank_{};
  std::array<CellAttr, 16> attributeTable_{};
  // The pending run, indexed by screen column: the 200 class's text and
  // attributes; the 400 class's cells are the image's, read back from it
  // when the run goes to the display (and the text a translation waits in).
  std::array<char16_t, kImageColumns> runText_{};
  std::array<CellAttr, kImageColumns> runAttributes_{};
  int32_t runLength_ = 0;
  int32_t runRow_ = 0;
  int32_t runColumn_ = 0;
  // The display's cursor waits for SettleText.
  bool cursorPending_ = false;
  // A row (or the pending run) on its way to the display with blink left
  // out.
  std::array<CellAttr, kImageColumns> redrawAttributes_{};

  int32_t columns_ = kNarrow;
  std::array<DgSavedState, kSavedStates> savedStates_{};
  int32_t savedCount_ = 0;

  std::array<const TEmCharMap*, 4> g_{};
  int32_t glSelector_ = 0;
  int32_t grSelector_ = 1;
  bool singleShift2_ = false;
  bool singleShift3_ = false;
  bool g1Invoked_ = false;
  std::array<std::unique_ptr<TEmCharMap>, kSoftSetCount> softSets_;

  int32_t row_ = 0;
  int32_t screenColumn_ = 0;
  int32_t column_ = 0;
  bool marginFree_ = true;
  int32_t windowLeft_ = 0;
  int32_t top_ = 0;
  int32_t left_ = 0;
  int32_t bottom_ = kRows - 1;
  int32_t right_ = kNarrow - 1;
  int32_t altLeft_ = 0;
  int32_t altRight_ = kNarrow - 1;
  bool protectEnabled_ = false;
  bool hScroll_ = true;
  bool blinkSuppressed_ = false;
  bool colourMode_ = false;
  bool protectOn_ = false;
  bool textWritten_ = false;
  bool graphicsNoted_ = false;
  uint32_t attribute_ = 0;
  DgColours colours_;
  bool printing_ = false;
  bool cursorHiddenByWindow_ = false;
  uint8_t visibleBeforeWindow_ = 1;
};

}  // namespace termdg
}  // namespace ql
