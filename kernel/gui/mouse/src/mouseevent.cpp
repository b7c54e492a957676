/*
 * Turns window messages into mouse events and converts events and actions to and from their
 * colon-separated text. Both parsers work on a copy of the text and let TakeLeadingNumber eat it
 * from the front, so the order of the calls is the order of the fields. Types out of range become
 * 0 on reading, while writing puts out whatever type is set.
 */
#include "guimouse/mouseevent.h"

#include "platform/guiwindows.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {
namespace {

// Shared by ToString and Parse, so both agree on which types carry a text; a type added to one
// alone would lose its text on a round trip.
bool HasText(int32_t type) {
  return type == kMouseActionSendText || type == kMouseActionBlockMarkSendText ||
         type == kMouseActionStreamMarkSendText;
}

}  // namespace

int32_t TakeLeadingNumber(std::u16string& text) {
  const size_t colon = text.find(u':');
  if (colon == std::u16string::npos) return 0;
  // The number is parsed from a view into the text, so this must come before the erase. "17:rest"
  // gives 17 and leaves "rest".
  const int32_t value = ql::ParseInt32(std::u16string_view(text).substr(0, colon));
  text.erase(0, colon + 1);
  return value;
}

MouseEvent MouseEvent::FromMessage(int32_t type, WPARAM keyState, LPARAM position) {
  MouseEvent event;
  event.type = type;
  event.ctrl = (keyState & MK_CONTROL) != 0;
  event.shift = (keyState & MK_SHIFT) != 0;
  // The key-state flags of a mouse message have no bit for Alt; GetKeyState gives a negative value
  // while the key is down.
  event.alt = GetKeyState(VK_MENU) < 0;
  // The cast to 16 bits restores the sign: a low word of 0xFFF4 becomes -12, not 65524.
  event.x = static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(position)));
  event.y = static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(position)));
  return event;
}

std::u16string MouseEvent::ToString() const {
  return ql::Format(u"%d:%d:%d:%d:", type, ctrl ? 1 : 0, shift ? 1 : 0, alt ? 1 : 0);
}

MouseEvent MouseEvent::Parse(std::u16string_view text) {
  std::u16string rest(text);
  MouseEvent event;
  event.type = TakeLeadingNumber(rest);
  // Any number but 0 sets a flag. Once a ":" is missing the rest stays as it is, so every later
  // field reads as 0 too.
  event.ctrl = TakeLeadingNumber(rest) != 0;
  event.shift = TakeLeadingNumber(rest) != 0;
  event.alt = TakeLeadingNumber(rest) != 0;
  if (event.type < kMouseNone || event.type > kMouseLastEventType) event.type = kMouseNone;
  return event;
}

std::u16string MouseAction::ToString() const {
  std::u16string text = ql::Format(u"%d:", type);
  // The local variable hides the member of the same name, hence "this->".
  if (HasText(type)) text += this->text;
  if (type == kMouseActionRunScript) text += script;
  return text;
}

MouseAction MouseAction::Parse(std::u16string_view text) {
  MouseAction action;
  std::u16string rest(text);
  if (rest.find(u':') == std::u16string::npos) return action;
  action.type = TakeLeadingNumber(rest);
  if (action.type < kMouseActionNone || action.type > kMouseLastActionType) action.type = kMouseActionNone;
  // Only the first ":" was taken off, so "14:a:b" keeps the text "a:b". For types without text or
  // script the rest is dropped.
  if (HasText(action.type)) action.text = rest;
  if (action.type == kMouseActionRunScript) action.script = rest;
  return action;
}

}  // namespace ql
