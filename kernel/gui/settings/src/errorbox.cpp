#include "guisession/errorbox.h"

#include <utility>

#include "api/records.h"
#include "errors/errortable.h"
#include "platform/guiwindows.h"
#include "runtime/kernellanguage.h"
#include "text/format.h"

namespace ql {

namespace {

struct LevelWord {
  const char16_t* key;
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
  // A code without a text of its own says nothing the reason does not: the
  // box shows the reason alone.
  if (!text.empty() && !ErrorTableHolds(code)) {
    std::u16string reason(text);
    if (number != 0) reason += ql::Format(u"\n%d", number);
    return {std::move(reason), MB_OK | word.icon};
  }
  std::u16string codeText = LookupErrorText(code);
  if (codeText.empty()) codeText = TranslateKernelText(u"guisession_cpp_2082", u"(no description)");
  std::u16string boxText = TranslateKernelText(word.key, word.text) + ql::Format(u"%d: ", code) + codeText;
  if (!text.empty()) boxText.append(u"\n").append(text);
  if (number != 0) boxText += ql::Format(u"\n%d", number);
  return {std::move(boxText), MB_OK | word.icon};
}

UINT QueryBoxType(uint32_t flags) {
  const bool cancel = flags & kQueryOfferCancel;
  const UINT type = (flags & kQueryOfferYesNo) ? (cancel ? MB_YESNOCANCEL : MB_YESNO) : (cancel ? MB_OKCANCEL : MB_OK);
  switch (flags & kQueryIconMask) {
    case kQueryIconWarning: return type | MB_ICONWARNING;
    case kQueryIconError: return type | MB_ICONERROR;
    case kQueryIconQuestion: return type | MB_ICONQUESTION;
    case kQueryIconInformation: return type | MB_ICONINFORMATION;
    default: return type;
  }
}

int32_t QueryAnswer(int pressed) {
  switch (pressed) {
    case IDOK: return kAnswerOk;
    case IDCANCEL: return kAnswerCancel;
    case IDYES: return kAnswerYes;
    case IDNO: return kAnswerNo;
    default: return 0;
  }
}

}  // namespace ql
