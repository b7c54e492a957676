/*
 * Builds a table of translated error messages and finds them by number, with one general text for
 * numbers it lacks. ErrorText is the entry point and holds the shared table.
 */
#include "script/errortable.h"

#include "script/scripterrors.h"
#include "script/scriptlanguage.h"
#include "text/utf16.h"

namespace ql::script {
namespace {

struct ErrorEntry {
  int32_t number;
  const char* key;
  const char* english;
};

// Expanded from QL_SCRIPT_ERRORS; the identifier each row passes is dropped here.
constexpr ErrorEntry kErrors[] = {
#define QL_SCRIPT_ERROR_ENTRY(Ident, Number, Key, English) {Number, Key, English},
    QL_SCRIPT_ERRORS(QL_SCRIPT_ERROR_ENTRY)
#undef QL_SCRIPT_ERROR_ENTRY
};

std::u16string Translated(const TLanguageFiles& language, const char* key, const char* english) {
  return language.Translate(Latin1ToUtf16(key), Latin1ToUtf16(english));
}

}  // namespace

ErrorTable::ErrorTable(const TLanguageFiles& language)
    : userDefined_(Translated(language, "trerror_cpp_95", "User defined error")) {
  for (const ErrorEntry& entry : kErrors) entries_.emplace_back(entry.number, Translated(language, entry.key, entry.english));
}

const std::u16string& ErrorTable::Text(int32_t number) const {
  for (const auto& [entryNumber, text] : entries_)
    if (entryNumber == number) return text;
  return userDefined_;
}

const std::u16string& ErrorText(int32_t number) {
  // Built on the first call, so the translations stay those of the language in force at that
  // moment.
  static const ErrorTable table(ScriptLanguage());
  return table.Text(number);
}

}  // namespace ql::script
