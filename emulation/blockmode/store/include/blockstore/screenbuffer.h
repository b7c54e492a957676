// The block-mode screen store of one emulation object: its options, the
// cell memory, up to 8 windows onto it with one current, and the screen
// operations through which every change on view reaches the kernel's
// display. The emulation configures it, sizes its memory and makes its
// windows; the cursor operations below go to the current window with the
// options' wrap kinds in place of kinds of 0. Read-back text gathers in its
// transmit buffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "blockstore/colourmap.h"
#include "blockstore/memory.h"
#include "blockstore/storeoptions.h"
#include "blockstore/transmitbuffer.h"
#include "blockstore/window.h"
#include "emulbase/emulsession.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"

namespace ql::block {

class BlockScreenBuffer {
 public:
  static constexpr int32_t kWindowSlots = 8;
  // The text mode before the emulation sets one.
  static constexpr int32_t kDefaultTextRows = 25;
  static constexpr int32_t kDefaultTextColumns = 80;
  // The emulation's one-character code of a cell attribute, which follows
  // ESC "6" in unformatted read-back.
  using AttributeCoder = std::function<char16_t(const CellAttr& attribute)>;

  explicit BlockScreenBuffer(EmulSession& session);
  ~BlockScreenBuffer();
  BlockScreenBuffer(const BlockScreenBuffer&) = delete;
  BlockScreenBuffer& operator=(const BlockScreenBuffer&) = delete;

  BlockTransmitBuffer& Transmit() { return transmit_; }
  EmulSession& Session() const { return session_; }
  // The screen operations, a held attribute spread settled first: what a
  // caller reads or changes on the display is what every operation so far
  // left there.
  const ScreenOperations& Screen() const {
    Settle();
    return screen_;
  }
  // The same without settling, for what cannot meet a held spread: the
  // memory's own writes (it settles the cells it shows), characters written
  // with their attributes kept, and the cursor.
  const ScreenOperations& Display() const { return screen_; }
  const BlockStoreOptions& Options() const { return options_; }
  BlockStoreOptions& Options() { return options_; }
  // The session's configuration file, where "ClearToHistory" is read.
  void SetConfigurationFile(std::u16string file) { configurationFile_ = std::move(file); }
  const std::u16string& ConfigurationFile() const { return configurationFile_; }
  // Key "ClearToHistory" of section "Display", on unless set to 0: window
  // rows go to the display's history before they are cleared or resized
  // away. Always off without the historyCopies switch.
  bool ClearToHistory() const;

  // The display properties go to the kernel; the options replace the old
  // ones; every window and the memory go, and no window is current.
  void Configure(const BlockStoreOptions& options, const DisplayPropertiesRecord& properties);
  // The memory and every window go; no window is current.
  void Destroy();
  // Whether the emulation frames its blocks for telnet (off until the
  // emulation sets it).
  bool Telnet() const { return telnet_; }
  void SetTelnet(bool on) { telnet_ = on; }

  // ---- the display's text mode ---------------------------------------------------
  void SetTextMode(int32_t rows, int32_t columns);
  int32_t TextRows() const { return screen_.Rows(); }
  // The text mode's columns.
  int32_t Columns() const { return screen_.Columns(); }
  // The memory's columns, 0 without memory.
  int32_t MemoryColumns() const { return memory_ ? memory_->Columns() : 0; }
  // The current window's height, 0 without one.
  int32_t WindowHeight() const;

  // ---- attribute spreads held back ----------------------------------------------
  // While on, the spread after an attribute cell the host puts (its
  // characters being the input) may be held back (BlockMemory::HoldSpread)
  // until something reads or changes the cells it covers. The emulation
  // that turns it on settles at the end of each piece of host data, so that
  // the display never waits for it between calls. Off at the start; kept
  // across Configure.
  // Fills to the memory's end are held too (BlockMemory::HoldsFill); they
  // are never on the display, so Settle leaves them held.
  void SetHoldSpreads(bool on) {
    if (!on && memory_) memory_->Settle();
    holdSpreads_ = on;
  }
  bool HoldsSpreads() const { return holdSpreads_; }
  // The held spread, if any, written and shown; the held cursor shown.
  void Settle() const {
    if (memory_) memory_->SettleSpread();
    ShowHeldCursor();
  }

  // ---- field layouts held back ---------------------------------------------------
  // While on, a field the host defines inside its data is laid out with its
  // attribute held back as a spread is (BlockMemory::HoldLayout) until the
  // next field starts inside it, something reads or changes its cells, or
  // the buffer settles (the emulation settles at the end of each piece of
  // host data). Off at the start; kept across Configure.
  void SetHoldLayouts(bool on) {
    if (!on && memory_) memory_->Settle();
    holdLayouts_ = on;
  }
  bool HoldsLayouts() const { return holdLayouts_; }

  // ---- the display's cursor held back ---------------------------------------------
  // While on, the cursor a window shows inside host data is only noted: the
  // display's cursor goes to the last one noted when the buffer settles (the
  // emulation settles at the end of each piece of host data, and every use
  // of Screen() settles first), so a repaint moves it once and not at every
  // address and run of text. Off at the start; kept across Configure.
  void SetHoldCursor(bool on) {
    if (!on) ShowHeldCursor();
    holdCursor_ = on;
  }
  // The display's cursor to (row, column), or noted there while held.
  void ShowCursor(int32_t row, int32_t column) const { ShowWindowCursor(row, column, 0); }
  // A window's cursor: the display's row, the window's left edge and the
  // cursor's column in it, which is held inside the memory's columns (the
  // first column without memory) when it goes to the display. Noted while
  // held as it is given, so that a step of the host's data does not look
  // the memory up; the memory's columns change only once the noted cursor
  // is shown. Inline: every run of the host's text shows the cursor.
  [[gnu::always_inline]] void ShowWindowCursor(int32_t row, int32_t left, int32_t column) const {
    if (holdCursor_ && session_.InHostData()) {
      heldCursor_ = {row, left, column};
      cursorHeld_ = true;
      return;
    }
    cursorHeld_ = false;
    MoveDisplayCursor(row, left, column);
  }
  // A noted cursor, if any, onto the display.
  void ShowHeldCursor() const;

  // ---- the memory ---------------------------------------------------------------
  // A memory of rows x columns; one of another size goes first (the current
  // window's rows copied to the history when ClearToHistory). Answers the
  // memory's status: 0, or 10 when it could not be had. Here and in
  // ResizeMemory a window's band that the new size leaves moves back inside
  // the memory.
  int32_t SetMemorySize(int32_t rows, int32_t columns);
  // The memory reallocated in place: 10 without memory or when that fails;
  // unless `keep`, the window's rows then go to the history when the size
  // changed (with ClearToHistory), the memory is cleared and the cursor
  // homed to the memory's origin.
  int32_t ResizeMemory(int32_t rows, int32_t columns, bool keep);
  BlockMemory* Memory() const { return memory_.get(); }
  // The memory while it holds cells (BlockWindow::Memory, at every step of
  // the host's data), else null.
  BlockMemory* AllocatedMemory() const { return allocatedMemory_; }
  // The first rows x columns of the current window's memory erased to
  // blanks in the mapped default attribute.
  void EraseScreen(int32_t rows, int32_t columns);
  // Every field and every cell's flags dropped.
  void ClearFields();

  // ---- window slots -------------------------------------------------------------
  // A window in the first free usable slot, current when it is the first:
  // the slot, or -1 when every usable slot is taken.
  int32_t CreateWindow(int32_t top, int32_t left, int32_t bottom, int32_t right);
  // An existing window becomes current; false otherwise.
  bool SelectWindow(int32_t slot);
  BlockWindow* Window(int32_t slot) const;
  BlockWindow* CurrentWindow() const { return current_; }
  int32_t CurrentWindowIndex() const { return currentIndex_; }
  // Each operation on a slot does nothing when the slot holds no window;
  // each on all windows stops at the first empty slot.
  void SetBoundsAll(int32_t top, int32_t left, int32_t bottom, int32_t right);
  void SetWindowSize(int32_t slot, int32_t rows, int32_t columns);
  void HideWindow(int32_t slot);
  void ShowWindow(int32_t slot, bool repaint);
  // The block-mode (formatted) flag of every window.
  void SetProtectAll(bool on);
  void SetRowEraseAll(bool on);
  void SetPageKey(int32_t slot, int32_t key);
  void SetWriteAtCursor(int32_t slot);
  void ClearWriteAtCursor(int32_t slot);
  void ScrollWindowTo(int32_t slot, int32_t memoryRow, int32_t memoryColumn);
  // One map for every window.
  void SetColourMapAll(const std::shared_ptr<ColourMap>& map);
  // Through the current window's colour map; without a window flags 0 and
  // colours 0 and 15, whatever the attribute. Inline, so that the map's
  // result stays in a register up to the caller.
  CellAttr MapAttribute(const CellAttr& attribute) const {
    return current_ ? current_->MapAttribute(attribute) : kBlankAttr;
  }
  CellAttr MappedDefault() const { return MapAttribute(kBlankAttr); }
  // The rows of a page: the current window's height (0 without one), or
  // with the pageFromDisplayRows switch the text mode's rows less the
  // status row.
  int32_t PageHeight() const {
    return options_.switches.pageFromDisplayRows ? std::max(TextRows() - 1, 0) : WindowHeight();
  }
  // The module's attribute codes; without them an attribute cell is read
  // back as its character alone.
  void SetAttributeCoder(AttributeCoder coder) { attributeCoder_ = std::move(coder); }
  std::optional<char16_t> AttributeCode(const CellAttr& attribute) const;

  // ---- options ------------------------------------------------------------------
  bool IsPrinting() const { return options_.printing != 0; }
  bool ColourMappingOn() const { return options_.colourMapping; }
  void SetStatusValue(int32_t value) { options_.statusValue = value; }

  // ---- printing the current window ----------------------------------------------
  // Opens the kernel's print job for lines unless printing; a refused open
  // leaves the screen not printing.
  void BeginPrint();
  // Closes the job BeginPrint opened.
  void EndPrint();
  // Each row of the current window (at most 200 characters) and a CR,
  // between one open and one close; nothing when the printer refuses or
  // there is no window.
  void PrintWindow();

  // ---- the current window (screenforwarding.cpp) --------------------------------
  // Each does nothing, or answers 0, false or null, without a current
  // window. Wrap kinds of 0 are the options' right and down wrap kinds.
  int32_t WriteChar(char16_t character, int32_t kind, int32_t downKind);
  // As WriteChar for each character in turn (their results not kept).
  void WriteText(const char16_t* text, int32_t count, int32_t kind, int32_t downKind);
  void OverwriteChar(char16_t character);
  int32_t CursorRow() const;
  int32_t CursorColumn() const;
  int32_t BufferRow() const;
  int32_t BufferColumn() const;
  int32_t MoveCursor(int32_t row, int32_t column, bool clamp);
  void SetBufferAddress(int32_t row, int32_t column);
  bool CursorRight(int32_t count, int32_t kind, int32_t downKind);
  void CursorLeft(int32_t count, int32_t kind, int32_t downKind);
  void CursorUp(int32_t count, int32_t kind);
  bool CursorDown(int32_t count, int32_t kind);
  void AdvanceBufferColumn(int32_t count);
  void Home(int32_t kind);
  void HomeDown();
  void CarriageReturn();
  bool Tab(int32_t count, int32_t kind, int32_t downKind);
  bool BackTab(int32_t count, int32_t kind, int32_t downKind);
  int32_t NextField();
  int32_t PreviousField();
  bool TabToField(int32_t direction);
  // Through the memory as far as the rows in use.
  int32_t ScrollUp(int32_t count);
  int32_t ScrollDown(int32_t count);
  bool PageForward();
  bool PageBack();
  void EraseLine(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode);
  void EraseDisplay(int32_t mode, char16_t character, const CellAttr& attribute, int32_t fillMode);
  void ClearScreen(int32_t kind, char16_t character, const CellAttr& attribute);
  void Erase(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, char16_t character,
             const CellAttr& attribute, bool scrollFirst);
  void ClearMemory(char16_t character);
  // ClearScreen kind 0 and Home kind 6 with the window shown once.
  void ClearMemoryToOrigin(char16_t character);
  void PutAttributeAtCursor(const CellAttr& attribute);
  void PutAttributeAt(const CellAttr& attribute, int32_t row, int32_t column);
  void PutErasedAttributeAt(const CellAttr& attribute, const CellAttr& erased, int32_t row, int32_t column);
  void PutErasedAttributeAtCursor(const CellAttr& attribute, const CellAttr& erased, int32_t kind, int32_t downKind);
  void SetCurrentAttribute(const CellAttr& attribute);
  BlockField* DefineFieldAtBufferAddress(const FieldDefinition& definition);
  // In the window of the slot.
  BlockField* DefineField(int32_t slot, int32_t page, int32_t row, int32_t column, const FieldDefinition& definition);
  void InsertLine(int32_t row);
  void DeleteLine(int32_t row);
  void InsertChar(int32_t row, int32_t column, char16_t character, int32_t kind, bool advance);
  // The current window's delete, then the field under the cursor is
  // modified.
  void DeleteChar(int32_t row, int32_t column, int32_t kind);
  void ResetModified();
  BlockField* FieldAtCursor() const;
  void LeaveFieldStart(int32_t row, int32_t column);
  // The read-back of the window of the slot.
  void ReadBack(int32_t slot, int32_t kind);
  void ReadBackRegion(int32_t slot, int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind);
  // The cursor stands one past the memory's last column.
  bool CursorPastEnd() const;
  // The memory holds the character at the window position.
  bool CharIs(int32_t row, int32_t column, char16_t character) const;
  bool IsCursorProtected() const;
  // The cell at the window position (the current window's memory origin
  // added) holds a graphics character.
  bool IsGraphicsCell(int32_t row, int32_t column) const;
  // Every cell of the memory row holds the character.
  bool RowIsBlank(int32_t memoryRow, char16_t character) const;
  // A field the host defined on the current window's page starts on the
  // memory row.
  bool RowHasExplicitFieldStart(int32_t memoryRow) const;
  // The cursor to the start of the last field of the window's page.
  void MoveToLastField();
  void DefineDefaultFields(int32_t page);

 private:
  int32_t RightKind(int32_t kind) const { return kind ? kind : options_.rightWrapKind; }
  int32_t DownKind(int32_t kind) const { return kind ? kind : options_.downWrapKind; }
  void CopyWindowToHistory() const;
  void HoldWindowsInMemory();
  void NoteMemory();
  // The display's cursor to a window's (ShowWindowCursor).
  void MoveDisplayCursor(int32_t row, int32_t left, int32_t column) const;
  // The windows of the slots from 0 up to the first empty one.
  template <typename Action>
  void ForEachWindow(Action action) const {
    for (int32_t slot = 0; slot < options_.windowCount && windows_[slot]; ++slot) action(*windows_[slot]);
  }

  BlockTransmitBuffer transmit_;
  EmulSession& session_;
  ScreenOperations screen_;
  AttributeCoder attributeCoder_;
  std::u16string configurationFile_;
  BlockStoreOptions options_;
  std::unique_ptr<BlockMemory> memory_;
  // memory_ when it holds cells: noted (NoteMemory) wherever the memory is
  // made, reallocated or dropped, the only places its cells change.
  BlockMemory* allocatedMemory_ = nullptr;
  std::array<std::unique_ptr<BlockWindow>, kWindowSlots> windows_;
  BlockWindow* current_ = nullptr;
  int32_t currentIndex_ = -1;
  bool telnet_ = false;
  bool holdSpreads_ = false;
  bool holdCursor_ = false;
  bool holdLayouts_ = false;
  // The cursor noted while held, and whether one waits.
  struct HeldCursor {
    int32_t row;
    int32_t left;
    int32_t column;
  };
  mutable HeldCursor heldCursor_{};
  mutable bool cursorHeld_ = false;
  PrinterJob printer_;
};

// Here, where the screen's class is whole: the window asks for its memory
// at every step of the host's data.
inline BlockMemory* BlockWindow::Memory() const { return screen_.AllocatedMemory(); }

inline void BlockWindow::ShowCursor() {
  pendingSkip_ = false;
  if (visible_) screen_.ShowWindowCursor(top_ + cursorRow_, left_, cursorColumn_);
}

}  // namespace ql::block
