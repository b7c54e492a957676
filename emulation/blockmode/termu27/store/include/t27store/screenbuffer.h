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
#include "t27store/memory.h"
#include "t27store/options.h"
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
  const ScreenOperations& Display() const { return screen_; }
  ScreenOperations& Display() { return screen_; }
  const BlockStoreOptions& Options() const { return options_; }
  BlockStoreOptions& Options() { return options_; }

  // The options replace the old ones; the windows and the memory go.
  void Configure(const BlockStoreOptions& options);
  // A memory of rows x columns in place of any other: 0, or 10 when it
  // cannot be had (no memory then).
  int32_t CreateMemory(int32_t rows, int32_t columns);
  BlockMemory* Memory() const { return memory_.get(); }

  // A window in the first free usable slot over the memory, cutting it
  // into `pages` pages when that is above 0; current when it is the first.
  // The slot, or -1 without memory or a free slot.
  int32_t CreateWindow(int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t pages);
  bool SelectWindow(int32_t slot);
  BlockWindow* Window(int32_t slot) const;
  BlockWindow* CurrentWindow() const { return current_; }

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

  void SetFormsQuery(FormsQuery query) { formsQuery_ = std::move(query); }
  bool FormsFlag(int32_t page) const { return formsQuery_ && formsQuery_(page); }

 private:
  BlockTransmitBuffer transmit_;
  EmulSession& session_;
  ScreenOperations screen_;
  BlockStoreOptions options_;
  std::unique_ptr<BlockMemory> memory_;
  std::array<std::unique_ptr<BlockWindow>, kWindowSlots> windows_;
  BlockWindow* current_ = nullptr;
  FormsQuery formsQuery_;
  PrinterJob printer_;
};

}  // namespace ql::t27
