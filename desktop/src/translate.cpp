#include "desktop/translate.h"

#include "text/utf16.h"

namespace ql::desktop {

TLanguageFiles& LanguageTable() {
  // Lives to the end of the process: texts are translated until then.
  static TLanguageFiles* table = new TLanguageFiles;
  return *table;
}

std::u16string Translate(const char* key, const char* english) {
  return LanguageTable().Translate(Latin1ToUtf16(key), Latin1ToUtf16(english));
}

std::u16string FillIn(std::u16string text, std::u16string_view marker, std::u16string_view value) {
  const size_t at = text.find(marker);
  if (at != std::u16string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace ql::desktop
