// The message boxes with which a GUI session reports an error to its user
// (the level's word, the error code and its text, and what the error
// carries) and puts a question to the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32types.h"

namespace ql {

// The caption of every error box.
inline constexpr char16_t kErrorBoxCaption[] = u"Quillon";

struct ErrorBox {
  std::u16string text;
  // MB_OK with the level's icon.
  UINT type;
};

// Level 1 a critical error (error icon), 2 an error and 3 a warning
// (warning icon), any other level a notice (information icon); each word
// in the interface language. The text: the word, the code, ": ", the code's
// text from the error table ("(no description)" when that is empty), then
// a line with the error's text when it has one and a line with its number
// when that is not 0. A code the table does not hold, posted with a text,
// shows the text (and the number) alone.
ErrorBox MakeErrorBox(int32_t level, int32_t code, std::u16string_view text, int32_t number);

// The message box of a question to the user (QueryUserRecord's flags): its
// buttons and icon; and the button pressed as the question's answer
// (kAnswerOk …), 0 for a box that could not be shown.
UINT QueryBoxType(uint32_t flags);
int32_t QueryAnswer(int pressed);

}  // namespace ql
