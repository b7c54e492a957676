// A mouse event of the terminal window (a button pressed, released or
// double-clicked, the pointer moved) with the modifiers held, and a mouse
// action the mouse map binds to one; each with its text form, as the
// session configuration's section "Mouse" keeps them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32types.h"

namespace ql {

// Event types, as the window makes them from its messages.
enum MouseEventType : int32_t {
  kMouseNone = 0,
  kMouseLeftDown = 1,
  kMouseLeftDoubleClick = 2,
  kMouseLeftUp = 3,
  kMouseMiddleDown = 4,
  kMouseMiddleDoubleClick = 5,
  kMouseMiddleUp = 6,
  kMouseRightDown = 7,
  kMouseRightDoubleClick = 8,
  kMouseRightUp = 9,
  kMouseWheel = 10,
  kMouseMove = 11,
  kMouseLastEventType = kMouseMove,
};

// Action types, as the window performs them.
enum MouseActionType : int32_t {
  kMouseActionNone = 0,
  kMouseActionBlockMark = 1,
  kMouseActionStreamMark = 2,
  kMouseActionDragScreen = 3,
  kMouseActionSelectWord = 4,
  kMouseActionSendWord = 5,
  kMouseActionPopupMenu = 6,
  kMouseActionMoveCursor = 7,
  kMouseActionCopyWord = 8,
  kMouseActionMoveCursorBlockMark = 9,
  kMouseActionMoveCursorStreamMark = 10,
  kMouseActionSendText = 11,
  kMouseActionRunScript = 12,
  kMouseActionBlockMarkSendText = 13,
  kMouseActionStreamMarkSendText = 14,
  kMouseLastActionType = kMouseActionStreamMarkSendText,
};

struct MouseEvent {
  int32_t type = kMouseNone;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  // The pointer in client coordinates; a captured pointer outside the
  // window has negative ones.
  int32_t x = 0;
  int32_t y = 0;
  // The screen cell under the pointer, once the window has looked.
  int32_t row = 0;
  int32_t column = 0;

  // The event of a mouse message: Ctrl and Shift from MK_CONTROL and
  // MK_SHIFT of the key-state flags, Alt from the menu key's state now, x
  // and y the signed low and high words of the position.
  static MouseEvent FromMessage(int32_t type, WPARAM keyState, LPARAM position);
  // "type:ctrl:shift:alt:", each a decimal number, the flags 0 or 1.
  std::u16string ToString() const;
  // Numbers before each ":"; a part without its ":" reads as 0, a type
  // outside 0-11 as 0.
  static MouseEvent Parse(std::u16string_view text);
  // The same type and modifiers: what the mouse map compares.
  bool SameKey(const MouseEvent& other) const {
    return type == other.type && ctrl == other.ctrl && shift == other.shift && alt == other.alt;
  }
};

struct MouseAction {
  int32_t type = kMouseActionNone;
  // The key text that types 11, 13 and 14 send.
  std::u16string text;
  // The script file that type 12 runs.
  std::u16string script;

  // "type:" and the text of types 11, 13 and 14, or the script of type 12.
  std::u16string ToString() const;
  // Without a ":" type 0; a type outside 0-14 reads as 0; what follows the
  // first ":" is the text or the script name of the types that have one.
  static MouseAction Parse(std::u16string_view text);
  bool operator==(const MouseAction&) const = default;
};

// The decimal value of what stands before the first ":", which is taken
// off the text with the ":"; without a ":" 0 and the text stays.
int32_t TakeLeadingNumber(std::u16string& text);

}  // namespace ql
