/*
 * Builds an error's message box without showing it: the level picks the word and icon, and the
 * code's description, the error's own text and its number follow.
 */
#include "guisession/errorbox.h"

#include <utility>

#include "errors/errortable.h"
#include "platform/guiwindows.h"
#include "runtime/kernellanguage.h"
#include "text/format.h"

namespace ql {

namespace {

struct LevelWord {
  const char16_t* key;
  // Ends in a blank, since the code is appended to the translated word with nothing between.
  const char16_t* text;
  UINT icon;
};

LevelWord WordOf(int32_t level) {
  switch (level) {
    case 1:
      return {u"guisession_cpp_2060", u"Critical error ", MB_ICONERROR};
    case 2:
      return {u"guisession_cpp_2064", u"Error ", MB_ICONWARNING};
    case 3:
      return {u"guisession_cpp_2068", u"Warning ", MB_ICONWARNING};
    default:
      return {u"guisession_cpp_2076", u"Notice ", MB_ICONINFORMATION};
  }
}

}  // namespace

ErrorBox MakeErrorBox(int32_t level, int32_t code, std::u16string_view text, int32_t number) {
  const LevelWord word = WordOf(level);
  std::u16string codeText = LookupErrorText(code);
  if (codeText.empty()) codeText = TranslateKernelText(u"guisession_cpp_2082", u"(no description)");
  // Untranslated, level 3, code 12, text "x" and number 5 give "Warning 12: " and the description,
  // then x and 5 on lines of their own.
  std::u16string boxText = TranslateKernelText(word.key, word.text) + ql::Format(u"%d: ", code) + codeText;
  if (!text.empty()) boxText.append(u"\n").append(text);
  if (number != 0) boxText += ql::Format(u"\n%d", number);
  return {std::move(boxText), MB_OK | word.icon};
}

}  // namespace ql
