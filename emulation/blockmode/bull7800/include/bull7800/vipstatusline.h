// The BULL7800's status line on the row after the page: the message in
// force, the mode indicators and the cursor position, in dim reverse video;
// and the host's message line, which takes that row over with 80
// characters and attributes of its own (ESC w), and may stay on view after
// the host is done with it (ESC O). The line is drawn straight on the
// display; it is no part of the block-mode store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "api/cellattr.h"
#include "blockstore/screenbuffer.h"
#include "emulbase/screenoperations.h"
#include "emulbase/statusrow.h"

namespace ql::bull {

// The messages the status line shows, by number.
enum : int32_t {
  kReady = 0,
  kInvalidCommand = 1,
  kDataOverflow = 2,
  kWaiting = 3,
  kKeyboardLockedMessage = 4,
  kAttributeOverflow = 5,
  kAlphaField = 6,
  kNumericField = 12,
  kLastMessage = kNumericField,
};

// What the indicators and the position of the status line show.
struct StatusState {
  bool insert = false;
  bool graphics = false;
  int32_t mode = 1;
  bool echoplex = false;
  bool transmitOnReturn = false;
  bool roll = false;
  bool autoLf = false;
  bool local = false;
  // The cursor's memory position, from 0.
  int32_t row = 0;
  int32_t column = 0;
};

class VipStatusLine {
 public:
  static constexpr int32_t kColumns = 80;
  // The parts a refresh rewrites.
  static constexpr int32_t kPosition = 1;
  static constexpr int32_t kIndicators = 2;
  static constexpr int32_t kMessage = 4;
  static constexpr int32_t kWhole = kPosition | kIndicators | kMessage;

  // Drawn on the store's display; the cursor it moves goes through the
  // store, which may hold it until the end of the host's data.
  explicit VipStatusLine(const block::BlockScreenBuffer& store);

  void Place(int32_t row);
  int32_t Row() const { return row_; }
  // The status text all blank.
  void Blank();
  // The text of message m, 20 characters.
  static std::u16string_view MessageText(int32_t message);

  // The parts rewritten from the state, message m in the message part;
  // nothing while the message line is in use or held, unless the message
  // part is asked for, which puts the status text back on the row. With
  // `later` the row is painted by PaintLater's caller (the end of the
  // host's data), else at once.
  void Refresh(int32_t parts, int32_t message, const StatusState& state, bool later);
  // Refresh of the position part alone with `later`: the position (of
  // the memory's cursor) noted for the row's painting, nothing while the
  // message line is in use or held.
  void NotePosition(int32_t row, int32_t column);
  // The same for the window's cursor, read from the window only when the
  // row needs it or SettlePosition asks: the caller settles before anything
  // moves that cursor or the window and does not note again.
  void NoteWindowPosition(const block::BlockWindow& window);
  // A position noted from a window read from it now.
  void SettlePosition() {
    if (positionWindow_) ReadWindowPosition();
  }
  // A refresh held for later painted now.
  void PaintHeld();
  // The status text; the position of a refresh held for later is in it
  // once painted.
  std::u16string_view Text() const { return status_.Text().substr(0, kColumns); }

  // ---- the host's message line ------------------------------------------------
  bool MessageLineMode() const { return (hostRow_ & kMessageLineInUse) != 0; }
  bool MessageHeld() const { return (hostRow_ & kHostMessageKept) != 0; }
  // The message line or the held host message is on the row.
  bool HostOwnsRow() const { return hostRow_ != 0; }
  int32_t MessageColumn() const { return messageColumn_; }
  std::u16string_view MessageLineText() const { return {messageText_.data(), messageText_.size()}; }
  // ESC w: the window's cursor kept, the message line blank and the
  // display's cursor at its start.
  void EnterMessageLine(int32_t cursorRow, int32_t cursorColumn);
  // Blank text, plain attributes, no marks, column 0.
  void ClearMessageLine();
  // A character at the message column (a full line first cleared), the
  // cell keeping its attribute flags.
  void WriteMessageChar(char16_t character);
  void MessageCarriageReturn();
  // The column moved by +1 or -1 within the line.
  void MoveMessageColumn(int32_t by);
  // ESC K: blank from the column to the end.
  void EraseMessageToEnd();
  // ESC s x: the letter's attribute from the column to the next mark.
  void SetMessageAttribute(char16_t letter);
  // ESC v and ESC O: message line mode off; with `hold` the host's text
  // stays on view. Answers the window cursor kept at ESC w.
  std::pair<int32_t, int32_t> LeaveMessageLine(bool hold);
  // ESC v: the held text released.
  void Release() { hostRow_ &= static_cast<uint8_t>(~kHostMessageKept); }
  // The terminal reset: message line mode off, a held text kept.
  void EndMessageLineMode() { hostRow_ &= static_cast<uint8_t>(~kMessageLineInUse); }
  // The message line written on the row again.
  void ShowMessageLine();

 private:
  void WriteMessageCells(int32_t from);
  // The message part and the indicators written unless the text holds
  // them as they are already.
  void PutMessage(int32_t message);
  void PutIndicators(const StatusState& state);
  // The value's three decimal digits and a space.
  void PutThreeDigits(int32_t column, int32_t value);
  // The position a refresh held for later into the text.
  void PutHeldPosition();
  void ReadWindowPosition();

  const block::BlockScreenBuffer& store_;
  const ScreenOperations& screen_;
  int32_t row_ = 24;
  StatusRow status_;
  // The message and the indicators (IndicatorKey) the text holds; -1 for
  // a text blanked since.
  int32_t shownMessage_ = -1;
  int32_t shownIndicators_ = -1;
  bool held_ = false;
  // The row and column (from 1) the last refresh of the position gave,
  // not yet in the text.
  bool positionHeld_ = false;
  int32_t heldRow_ = 0;
  int32_t heldColumn_ = 0;
  // The window whose cursor the held position is, not yet read.
  const block::BlockWindow* positionWindow_ = nullptr;
  std::array<char16_t, kColumns> messageText_{};
  std::array<CellAttr, kColumns> messageAttributes_{};
  std::array<bool, kColumns> marks_{};
  int32_t messageColumn_ = 0;
  // What the host holds the row with: the message line in use, a host
  // message kept on it; one byte, so that a position refresh asks both at
  // once.
  static constexpr uint8_t kMessageLineInUse = 1;
  static constexpr uint8_t kHostMessageKept = 2;
  uint8_t hostRow_ = 0;
  int32_t savedRow_ = 0;
  int32_t savedColumn_ = 0;
};

}  // namespace ql::bull
