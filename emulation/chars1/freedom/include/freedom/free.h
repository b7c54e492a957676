// The Freedom One / Freedom 100 terminal: 24 host rows by 80 or 132 columns
// and a 25th row for the terminal status line, the host's user line or
// blanks. Free holds the terminal's state and its settings; FreeEx
// (freeex.h) adds the operations and the control functions.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/statusrow.h"
#include "framework/propertyeventsink.h"
#include "freedom/freedomproperties.h"
#include "freedom/freedomtables.h"

namespace ql::freedom {

// The terminal's modes, one 32-bit word of bit fields.
class ModeFlags {
 public:
  // DisplayMode values.
  static constexpr uint32_t kNormal = 0;
  static constexpr uint32_t kMonitor = 1;
  static constexpr uint32_t kUserLineEntry = 2;
  // LineMode and SavedLineMode values.
  static constexpr uint32_t kLocalCommand = 0;
  static constexpr uint32_t kLocal = 1;
  static constexpr uint32_t kBlock = 2;
  static constexpr uint32_t kHalfDuplex = 3;
  static constexpr uint32_t kFullDuplex = 4;
  // PrintMode values.
  static constexpr uint32_t kNoPrint = 0;
  static constexpr uint32_t kPagePrint = 1;
  static constexpr uint32_t kPrint = 2;
  static constexpr uint32_t kCopyPrint = 3;
  static constexpr uint32_t kTransparentPrint = 4;
  // Single bits.
  static constexpr uint32_t kInProtectedRun = 1u << 12;
  static constexpr uint32_t kKeyboardLocked = 1u << 16;
  static constexpr uint32_t kWriteProtect = 1u << 17;
  static constexpr uint32_t kProtectMode = 1u << 18;
  static constexpr uint32_t kGraphics = 1u << 19;
  static constexpr uint32_t kMonitorEscPending = 1u << 20;
  static constexpr uint32_t kStatusBlanked = 1u << 21;
  static constexpr uint32_t kStatusShown = 1u << 22;
  static constexpr uint32_t kCursorChanged = 1u << 23;
  static constexpr uint32_t kTopBits = 0xFF000000u;

  // Full duplex now and saved, send format 1, the status line shown.
  static constexpr uint32_t Initial() {
    return kFullDuplex << 2 | kFullDuplex << 5 | 1u << 10 | kStatusShown;
  }

  uint32_t DisplayMode() const { return Field(0, 2); }
  uint32_t LineMode() const { return Field(2, 3); }
  uint32_t SavedLineMode() const { return Field(5, 3); }
  uint32_t TransferState() const { return Field(8, 2); }
  uint32_t TransferKind() const { return Field(10, 2); }
  uint32_t PrintMode() const { return Field(13, 3); }
  void SetDisplayMode(uint32_t value) { SetField(0, 2, value); }
  void SetLineMode(uint32_t value) { SetField(2, 3, value); }
  void SetSavedLineMode(uint32_t value) { SetField(5, 3, value); }
  void SetTransferState(uint32_t value) { SetField(8, 2, value); }
  void SetTransferKind(uint32_t value) { SetField(10, 2, value); }
  void SetPrintMode(uint32_t value) { SetField(13, 3, value); }

  bool Has(uint32_t bit) const { return (word_ & bit) != 0; }
  void Set(uint32_t bit, bool on = true) { word_ = on ? word_ | bit : word_ & ~bit; }
  void Clear(uint32_t bit) { Set(bit, false); }
  // The initial modes; the top 8 bits stay.
  void Reset() { word_ = (word_ & kTopBits) | Initial(); }
  uint32_t Word() const { return word_; }

 private:
  uint32_t Field(int shift, int bits) const { return word_ >> shift & ((1u << bits) - 1); }
  void SetField(int shift, int bits, uint32_t value) {
    const uint32_t mask = ((1u << bits) - 1) << shift;
    word_ = (word_ & ~mask) | (value << shift & mask);
  }

  uint32_t word_ = Initial();
};

// A cell position of the host screen or of the display.
struct CellPosition {
  int32_t row = 0;
  int32_t column = 0;
  bool operator==(const CellPosition&) const = default;
};

class Free : public EmulWrapperBase, public TFreedomProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kHostRows = 24;
  static constexpr int32_t kStatusRow = 24;
  static constexpr int32_t kDisplayRows = 25;
  static constexpr int32_t kLastRow = 23;
  static constexpr int32_t kNarrow = 80;
  static constexpr int32_t kWide = 132;
  // The 25th row's texts hold the widest row and a terminating NUL.
  static constexpr int32_t kLineTextSize = 133;
  static constexpr int32_t kCellFlagsSize = kDisplayRows * kWide;
  // The answerback's characters and its terminating NUL.
  static constexpr int32_t kAnswerbackSize = 256;
  static constexpr int32_t kDelimiterPairs = 5;
  // Shadow bits of a cell.
  static constexpr uint8_t kShadowCode = 0x0F;
  static constexpr uint8_t kShadowProtected = 0x10;
  static constexpr uint8_t kShadowAttributeStart = 0x20;
  static constexpr uint8_t kShadowRowMarker = 0x80;
  // The status line's entry of the attribute table.
  static constexpr uint8_t kStatusAttribute = 4;

  explicit Free(EmulSession& session);
  ~Free() override;

  // ---- EmulWrapperBase -------------------------------------------------
  void Notify(int32_t) override {}
  void Load(const char16_t*) override {}
  bool HasChanged() override { return settingsChanged_ != 0; }

  // ---- state, as the control functions left it -------------------------
  const ModeFlags& Modes() const { return modes_; }
  int32_t CursorRow() const { return cursor_.row; }
  int32_t CursorColumn() const { return cursor_.column; }
  uint8_t ScreenAttribute() const { return screenAttribute_; }
  uint8_t NormalAttribute() const { return normalAttribute_; }
  uint8_t ProtectedAttribute() const { return protectedAttribute_; }
  bool BellEnabled() const { return bellEnabled_ != 0; }
  bool StatusDirty() const { return statusDirty_ != 0; }
  int32_t StatusColumn() const { return statusColumn_; }
  int32_t AppliedWidth() const { return appliedWidth_; }
  int32_t ScrollTop() const { return scrollTop_; }
  const std::array<char16_t, kLineTextSize>& UserStatusLine() const { return userStatusLine_; }
  std::u16string_view StatusText() const { return statusLine_.Text().substr(0, kLineTextSize); }
  // The shadow byte of a display cell.
  uint8_t CellFlag(int32_t displayRow, int32_t column) const { return cellFlags_[CellIndex(displayRow, column)]; }
  // The display row a row of the line map is drawn on. The map has an
  // entry for each host row and a last one for the status row; a row
  // outside it is taken as the nearest entry, so nothing reads past it.
  int32_t DisplayRow(int32_t row) const {
    return rowMap_[static_cast<size_t>(std::clamp(row, 0, rowCount_ - 1))];
  }
  // The line map's entries: 25, one less for each locked row.
  int32_t RowCount() const { return rowCount_; }
  // The last host row: 23 unless rows are locked.
  int32_t LastRow() const { return rowCount_ - 2; }
  // The answerback, NUL-terminated.
  const std::array<char16_t, kAnswerbackSize>& Answerback() const { return answerback_; }
  CellPosition SavedCursor() const { return savedCursor_; }
  std::array<uint8_t, 2> SendDelimiter(int32_t pair) const { return sendDelimiters_[static_cast<size_t>(pair)]; }
  // The next cell a transfer encodes and the cells it has left.
  CellPosition TransferAt() const { return transferAt_; }
  int32_t TransferCount() const { return transferCount_; }
  // The class character of a programmable key (1 to 88).
  char KeyClass(int32_t key) const { return keyClasses_[static_cast<size_t>(key - 1)]; }
  int32_t ProgrammedKey() const { return programmedKey_; }

 protected:
  // The shadow's index of a display cell: `Width` bytes a row.
  int32_t CellIndex(int32_t displayRow, int32_t column) const { return displayRow * Width + column; }
  // The initial values of everything a reset restores; the property set's
  // defaults are the caller's.
  void InitialiseState();

  uint8_t settingsChanged_ = 0;
  CursorDetailsRecord cursorDetailsAtLoad_{1, 1, 0, 0, 0};
  uint8_t screenAttribute_ = 0;
  CellPosition cursor_;
  CellPosition pageStart_;
  CellPosition pageEnd_{kLastRow, kNarrow - 1};
  // The transfer's destination and the deferred hook that runs it: 1 the
  // host, 2 the printer.
  int32_t transferHook_ = 1;
  CellPosition transferAt_;
  int32_t transferCount_ = 0;
  // A send of the whole page outside protect mode ends with the cursor
  // home rather than on the next row.
  bool transferEndsHome_ = false;
  CellPosition savedCursor_;
  char16_t answerbackDelimiter_ = 0;
  std::array<char16_t, kAnswerbackSize> answerback_{};
  uint8_t normalAttribute_ = 0;
  uint8_t protectedAttribute_ = kShadowProtected;
  // A key string executed locally: the byte to give next and how many are
  // left.
  const uint8_t* keyPlayback_ = nullptr;
  uint64_t keyPlaybackRemaining_ = 0;
  uint8_t statusDirty_ = 1;
  ModeFlags modes_;
  int32_t statusColumn_ = 0;
  uint8_t bellEnabled_ = 1;
  int32_t scrollTop_ = 0;
  int32_t programmedKey_ = 0;
  std::array<char, kProgrammableKeyCount> keyClasses_{};
  std::array<std::array<uint8_t, 2>, kDelimiterPairs> sendDelimiters_{};
  std::array<char16_t, 8> reportText_{};
  std::array<char16_t, kLineTextSize> userStatusLine_{};
  // The terminal status line on the 25th row.
  StatusRow statusLine_;
  std::array<uint8_t, kCellFlagsSize> cellFlags_{};
  std::array<int32_t, kDisplayRows> rowMap_{};
  int32_t rowCount_ = kDisplayRows;
  CursorDetailsRecord cursorDetails_{1, 1, 0, 0, 0};
  CellPosition syncedCursor_;
  int32_t appliedWidth_ = 0;
  uint8_t keyPlaybackIdle_ = 1;
};

}  // namespace ql::freedom
