// The configuration module's user-visible texts: each looked up by its
// translation key in the language files of the interface language, its
// English text the fallback; lists of values translated item by item; and
// the texts that the module's dialogs share, translated at each run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::cfg {

std::u16string Translate(std::u16string_view key, std::u16string_view englishText);
// The items of a comma-separated list, empty ones left out (commas in a row
// count as one).
std::vector<std::u16string> SplitValueList(std::u16string_view list);
// A comma-separated list translated item by item (empty items left out),
// item n with the key "<key>_<n>", joined with ","; when the list had an
// item, "_0" is appended to the key (the key of the element's description
// that follows).
std::u16string TranslateValueList(std::u16string& key, std::u16string_view list);
// The language of a run (the description's LangId and LangDir): the table
// is loaded again, then the shared texts are translated anew.
void LoadLanguageTexts(std::u16string_view languageId, std::u16string_view languageDirectory);

// The shared texts, English until a language translates them.
const std::u16string& TextGeneral();
const std::u16string& TextNoCurrentEmulation();
const std::u16string& TextNoCurrentComms();
const std::u16string& TextNoCurrentFileTransfer();
const std::u16string& DefaultFormName();
const std::u16string& TextUnimplementedType();

}  // namespace ql::cfg
