// The block-mode screen store of one emulation object: its options, the
// cell memory, up to 8 windows onto it with one current, and the screen
// operations through which every change on view reaches the kernel's
// display. The emulation configures it, sizes its memory and makes its
// windows; the cursor operations below go to the current window with the
// options' wrap kinds in place of kinds of 0. Read-back text gathers in its
// transmit buffer.
#pragma once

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
#include "emulbase/screenoperations.h"

namespace ql {
class EmulSession;
}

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
  const ScreenOperations& Screen() const { return screen_; }
  const BlockStoreOptions& Options() const { return options_; }
  BlockStoreOptions& Options() { return options_; }
  // The session's configuration file, where "ClearToHistory" is read.
  void SetConfigurationFile(std::u16string file) { configurationFile_ = std::move(file); }
  const std::u16string& ConfigurationFile() const { return configurationFile_; }
  // Key "ClearToHistory" of section "Display", on unless set to 0: window
  // rows go to the display's history before they are cleared or resized
  // away.
  bool ClearToHistory() const;

  // The display properties go to the kernel; the options replace the old
  // ones; every window and the memory go, and no window is current.
  void Configure(const BlockStoreOptions& options, const DisplayPropertiesRecord& properties);
  // The kernel's text mode.
  void SetTextMode(int32_t rows, int32_t columns);
  int32_t TextRows() const { return screen_.Rows(); }
  int32_t TextColumns() const { return screen_.Columns(); }

  // A memory of rows x columns; one of another size goes first (the current
  // window's rows copied to the history when ClearToHistory). Answers the
  // memory's status: 0, or 10 when it could not be had. Here and in
  // ResizeMemory a window's band that the new size leaves moves back inside
  // the memory.
  int32_t CreateMemory(int32_t rows, int32_t columns);
  // The memory reallocated in place: 10 without memory or when that fails;
  // unless `keep`, the window's rows then go to the history when the size
  // changed (with ClearToHistory), the memory is cleared and the cursor
  // homed to the memory's origin.
  int32_t ResizeMemory(int32_t rows, int32_t columns, bool keep);
  BlockMemory* Memory() const { return memory_.get(); }

  // A window in the first free usable slot, current when it is the first:
  // the slot, or -1 when every usable slot is taken.
  int32_t CreateWindow(int32_t top, int32_t left, int32_t bottom, int32_t right);
  // An existing window becomes current; false otherwise.
  bool SelectWindow(int32_t slot);
  BlockWindow* Window(int32_t slot) const;
  BlockWindow* CurrentWindow() const { return current_; }
  int32_t CurrentWindowIndex() const { return currentIndex_; }
  void SetColourMap(int32_t slot, std::unique_ptr<ColourMap> map);
  // Through the current window's colour map (unchanged without one).
  CellAttr MapAttribute(const CellAttr& attribute) const;
  CellAttr MappedDefault() const { return MapAttribute(kBlankAttr); }
  // The rows of a page: the current window's height (0 without one).
  int32_t PageHeight() const;
  // The module's attribute codes; without them an attribute cell is read
  // back as its character alone.
  void SetAttributeCoder(AttributeCoder coder) { attributeCoder_ = std::move(coder); }
  std::optional<char16_t> AttributeCode(const CellAttr& attribute) const;

  // ---- the current window, wrap kinds of 0 from the options ---------------------
  bool CursorRight(int32_t count, int32_t kind, int32_t downKind);
  void CursorLeft(int32_t count, int32_t kind, int32_t downKind);
  void CursorUp(int32_t count, int32_t kind);
  bool CursorDown(int32_t count, int32_t kind);
  bool Tab(int32_t count, int32_t kind, int32_t downKind);
  bool BackTab(int32_t count, int32_t kind, int32_t downKind);
  int32_t WriteChar(char16_t character, int32_t kind, int32_t downKind);
  // The current window's delete, then the field under the cursor is
  // modified.
  void DeleteChar(int32_t row, int32_t column, int32_t kind);

 private:
  int32_t RightKind(int32_t kind) const { return kind ? kind : options_.rightWrapKind; }
  int32_t DownKind(int32_t kind) const { return kind ? kind : options_.downWrapKind; }
  void CopyWindowToHistory() const;
  void HoldWindowsInMemory();

  BlockTransmitBuffer transmit_;
  EmulSession& session_;
  ScreenOperations screen_;
  AttributeCoder attributeCoder_;
  std::u16string configurationFile_;
  BlockStoreOptions options_;
  std::unique_ptr<BlockMemory> memory_;
  std::array<std::unique_ptr<BlockWindow>, kWindowSlots> windows_;
  BlockWindow* current_ = nullptr;
  int32_t currentIndex_ = -1;
};

}  // namespace ql::block
