// The T27 store of one emulation object: its options, the cell memory, up
// to 8 windows onto it with one current, the transmit buffer, and the
// screen operations through which every change on view reaches the
// kernel's display. The emulation configures it, creates its memory and
// windows, and tells it which pages are forms (the module's page table).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "t27store/helddraws.h"
#include "t27store/memory.h"
#include "t27store/options.h"
#include "t27store/pagestate.h"
#include "t27store/transmitbuffer.h"
#include "t27store/window.h"

namespace ql {
class EmulSession;
}

namespace ql::t27 {

class BlockScreenBuffer {
 public:
  static constexpr int32_t kWindowSlots = 8;
  // Whether a page (from 1) holds a form: its cursor keeps off field
  // starts.
  using FormsQuery = std::function<bool(int32_t page)>;

  explicit BlockScreenBuffer(EmulSession& session);
  ~BlockScreenBuffer();
  BlockScreenBuffer(const BlockScreenBuffer&) = delete;
  BlockScreenBuffer& operator=(const BlockScreenBuffer&) = delete;

  BlockTransmitBuffer& Transmit() { return transmit_; }
  EmulSession& Session() const { return session_; }
  // The kernel's display, with every draw held made first.
  const ScreenOperations& Display() const {
    SettleHeldDraws();
    return screen_;
  }
  ScreenOperations& Display() {
    SettleHeldDraws();
    return screen_;
  }
  // The display for the cursor's moves and details alone, which touch no
  // cell: the draws held stay held.
  const ScreenOperations& DisplayCursor() const { return screen_; }
  // The display for a repaint of the rectangle, which writes each of its
  // cells whole: the draws held there are dropped when all lie in it, else
  // made first.
  const ScreenOperations& DisplayForRepaint(ScreenPosition first, ScreenPosition last) const;
  // The display for writes to the rectangle: what is held stays held when
  // none of it lies there (the writes leave the display as they would
  // after it), else is made first.
  const ScreenOperations& DisplayBeside(ScreenPosition first, ScreenPosition last) const;
  // Draws are held while the display is synchronised to the host's blocks
  // and the host's data is read.
  bool HoldsDraws() const;
  // A repaint of the display's rectangle, once DisplayForRepaint has made
  // or dropped what was held: held while draws are, its rows' cells then
  // copied into the answer; null when it is to be made now.
  HeldDraws* HoldRepaint(ScreenPosition first, ScreenPosition last) const;
  // The kernel asked to bring its view up to date, every draw held made
  // first: the view shows what the display would.
  void UpdateView() const;
  // An attribute cell's draw: held while draws are, else made.
  void DrawAttributeCell(int32_t row, int32_t column, char16_t character, const CellAttr& attribute,
                         const CellAttr& mask);
  // The draws held made (at the end of the host's data, or where the
  // display must show what it would have shown without the hold).
  void SettleHeldDraws() const {
    if (!held_.Empty()) held_.Settle(screen_);
  }
  const BlockStoreOptions& Options() const { return options_; }
  BlockStoreOptions& Options() { return options_; }

  // The options replace the old ones; the windows and the memory go.
  void Configure(const BlockStoreOptions& options);
  // The memory and every window go (the emulation's stop).
  void Destroy();
  void SetAutoSkip(bool on) { options_.autoSkip = on; }
  void SetStatusValue(int32_t value) { options_.statusValue = value; }

  // ---- the kernel's display -------------------------------------------------------
  // The text mode given to the kernel, kept.
  void SetDisplaySize(int32_t rows, int32_t columns);
  int32_t DisplayRows() const { return screen_.Rows(); }
  int32_t DisplayColumns() const { return screen_.Columns(); }
  // A memory of rows x columns in place of any other: 0, or 10 when it
  // cannot be had (no memory then).
  int32_t CreateMemory(int32_t rows, int32_t columns);
  BlockMemory* Memory() const { return memory_.get(); }
  int32_t MemoryColumns() const { return memory_ ? memory_->Columns() : 0; }
  // With refuse, 10 while the memory holds a field; else the memory
  // resized, and unless refuse cleared and the cursor homed to the first
  // field. Answers the allocation's status (10 without memory).
  int32_t ResizeMemory(int32_t rows, int32_t columns, bool refuse);
  // Every field goes, the display model told of each (one deletion per
  // field) before the memory drops them.
  void ClearFields();
  void SetDelimiters(char16_t start, char16_t end, char16_t stop);

  // A window in the first free usable slot over the memory, cutting it
  // into `pages` pages when that is above 0; current when it is the first.
  // The slot, or -1 without memory or a free slot.
  int32_t CreateWindow(int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t pages);
  // A filled usable slot becomes current; otherwise the current window is
  // attached to the memory again.
  bool SelectWindow(int32_t slot);
  BlockWindow* Window(int32_t slot) const;
  BlockWindow* CurrentWindow() const { return current_; }
  int32_t CurrentWindowIndex() const { return currentIndex_; }

  // ---- the windows of the slots ------------------------------------------------------
  // Each does nothing, or answers nothing, for a slot without a window.
  void ReshapeWindow(int32_t slot, int32_t rows, int32_t columns, int32_t pages);
  WindowSize GetWindowSize(int32_t slot) const;
  void ShowWindow(int32_t slot, bool repaint);
  // The window stops showing its changes.
  void ClearWindowFlag(int32_t slot);
  // Writes of the window go to its cursor (the keyboard's window), or to
  // its buffer address.
  void SetKeyboardWindow(int32_t slot);
  void ClearKeyboardWindow(int32_t slot);
  // Every window's block mode, and host-on-display flag.
  void SetBlockMode(bool on);
  bool BlockMode() const { return current_ && current_->BlockMode(); }
  void SetHostOnDisplay(bool on);

  // ---- the current window ----------------------------------------------------------
  // The cursor stands one past the memory's last column.
  bool CursorPastLastColumn() const { return current_ && current_->CursorColumn() == MemoryColumns(); }
  // The field at the cursor erased whole (blank in colours 0 and 15), else
  // the rest of its row; then the cursor to the first cell of the field
  // there.
  void EraseFieldAtCursor();
  // The write position to the first data cell of the page's first field.
  void HomeToFirstField();
  // The cell at the cursor is protected (false without a window).
  bool IsProtected() const;

  // ---- the current window's operations (screenforwarding.cpp) -------------------------
  // Each does nothing, or answers 0, false, kNoChar, kNoPosition or null,
  // without a current window.
  int32_t WriteChar(char16_t character, int32_t kind, int32_t rowKind);
  int32_t WriteRun(const char16_t* text, int32_t count);
  char16_t GetChar(CellPosition memoryAt) const;
  void PutCharAt(CellPosition memoryAt, char16_t character);
  void WriteCharAtCursor(char16_t character);
  void WriteCharAt(char16_t character, CellPosition at);
  char16_t ReadCharBackward(CellPosition& at) const;
  int32_t CursorRow() const;
  int32_t CursorColumn() const;
  int32_t CursorMemoryRow() const;
  CellPosition CursorPosition() const;
  // The cursor's row within the page and its column.
  CellPosition CursorPagePosition() const;
  int32_t BufferRow() const;
  int32_t BufferColumn() const;
  CellPosition BufferPosition() const;
  int32_t MoveCursor(int32_t row, int32_t column, bool clamp);
  int32_t MoveCursorInMemory(CellPosition pageAt, bool clamp);
  int32_t SetBufferAddress(CellPosition at);
  void SetBufferAddressClamped(int32_t row, int32_t column);
  void CursorLeft(int32_t count, int32_t kind, int32_t rowKind);
  bool CursorRight(int32_t count, int32_t kind, int32_t rowKind);
  void CursorUp(int32_t count, int32_t kind);
  bool CursorDown(int32_t count, int32_t kind);
  void Home();
  void HomeField();
  void HomeDown();
  void BufferLeft(int32_t count, int32_t kind, int32_t rowKind);
  bool BufferRight(int32_t count, int32_t kind, int32_t rowKind);
  void BufferUp(int32_t count, int32_t kind);
  bool AdvanceBufferRow(int32_t count, int32_t kind);
  void CarriageReturn();
  // The page of the window of the slot.
  void SelectPage(int32_t slot, int32_t page, int32_t rowOffset);
  bool Tab(int32_t count, int32_t kind, int32_t rowKind);
  bool BackTab(int32_t count, int32_t kind, int32_t rowKind);
  int32_t NextField();
  int32_t PreviousField();
  int32_t ScrollUp(int32_t rows);
  int32_t ScrollDown(int32_t rows);
  int32_t ScrollOffset() const;
  void EraseLine(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags);
  void EraseDisplay(int32_t selector, char16_t character, const CellAttr& attribute, int32_t flags);
  void ClearMemory(char16_t character);
  void PutAttributeAtCursor(const CellAttr& attribute, char16_t character);
  void SetCurrentAttribute(const CellAttr& attribute);
  void Print(int32_t flags);
  BlockField* DefineFieldAtBufferAddress(bool modified, const FieldFlagRecord& record, char16_t character);
  BlockField* DefineFieldWithAttribute(bool modified, const FieldFlagRecord& record, const CellAttr& attribute,
                                       char16_t character);
  int32_t ChangeField(int32_t selector, const FieldFlagRecord& record, const CellAttr& attribute,
                      char16_t character);
  bool IsFieldStart(CellPosition at) const;
  bool IsInField(CellPosition at) const;
  BlockField* FieldAtCursor() const;
  void ProtectPageLead(bool protect, int32_t page);
  bool FieldsInView() const;
  BlockField* FirstFieldOfPage(int32_t page) const;
  CellPosition FieldStartPosition(const BlockField* field) const;
  CellPosition FieldEndPosition(const BlockField* field) const;
  void CursorToFieldStart(CellPosition at);
  void CursorToFieldEnd(CellPosition at);
  // The read-back of the window of the slot.
  void ReadBack(int32_t slot, int32_t kind);
  void ReadBackRegion(int32_t slot, CellPosition start, CellPosition end, int32_t kind);
  void InsertLine(int32_t row);
  void DeleteLine(int32_t row);
  void InsertChar(CellPosition at, char16_t character, int32_t kind, bool advance);
  void InsertCharAtCursor(char16_t character, int32_t kind, bool advance);
  void DeleteChar(int32_t row, int32_t column, int32_t kind);
  void SwapRowUp(int32_t row);
  void SwapRowDown(int32_t row);
  bool SkipProtectedAtCursor(int32_t direction);
  bool TabToField(int32_t direction);
  void Refresh();
  CellPosition FindChar(char16_t character, int32_t scope);
  FoundChar FindAnyChar(const char16_t* characters, int32_t scope);

  // ---- the transmission ----------------------------------------------------------
  // Text for the host into the transmit buffer, each character first
  // through the NDL table's output half under translateReadBack.
  void AppendChar(char16_t character);
  void AppendBlock(const char16_t* text, size_t length);
  void Append(std::u16string_view text) { AppendBlock(text.data(), text.size()); }

  // ---- the printer --------------------------------------------------------------
  // Opens the kernel's job of lines unless printing: whether printing now.
  // A refused open leaves the printing flag 0.
  bool PrinterOpen();
  void PrinterWrite(const char16_t* text, size_t count) { printer_.Write(text, count); }
  // Closes the job this store opened, and the flag goes.
  void PrinterClose();
  // The kernel ended the job (or released the printer) itself.
  void PrinterReleased();

  // The page whose fields the display model shows (the last one a window
  // selected; 0 before any).
  int32_t FieldPageShown() const { return fieldPageShown_; }
  void SetFieldPageShown(int32_t page) { fieldPageShown_ = page; }

  void SetFormsQuery(FormsQuery query) { formsQuery_ = std::move(query); }
  // The module's page table, which the emulation keeps as long as the
  // store: a page's forms flag is its entry's (none for a page outside the
  // table).
  void SetLinks(const PageTable& pages);
  bool FormsFlag(int32_t page) const { return formsQuery_ && formsQuery_(page); }

 private:
  template <typename Action>
  void ForEachWindow(Action action) const {
    for (const auto& window : windows_)
      if (window) action(*window);
  }

  BlockTransmitBuffer transmit_;
  EmulSession& session_;
  ScreenOperations screen_;
  mutable HeldDraws held_;
  BlockStoreOptions options_;
  std::unique_ptr<BlockMemory> memory_;
  std::array<std::unique_ptr<BlockWindow>, kWindowSlots> windows_;
  BlockWindow* current_ = nullptr;
  int32_t currentIndex_ = -1;
  int32_t fieldPageShown_ = 0;
  FormsQuery formsQuery_;
  PrinterJob printer_;
};

}  // namespace ql::t27
