/*
 * Translates the runner's texts through one language table that is created on first use.
 * LoadLanguageTexts sets that table's directory and language and then refreshes the shared texts,
 * which begin in English and are read through the accessors at the end.
 */
#include "cfgrunner/texts.h"

#include <algorithm>

#include "framework/languagefiles.h"
#include "text/format.h"

namespace ql::cfg {
namespace {

// The module's translation table, for the life of the module.
TLanguageFiles& Languages() {
  static TLanguageFiles languages;
  return languages;
}

struct SharedText {
  const char16_t* key;
  std::u16string text;
};

// In the order they are translated; each keeps its last translation when a
// later language lacks its key.
SharedText* SharedTexts() {
  // The accessors below pick entries by fixed index and kSharedTexts repeats the count, so a
  // change here has to be carried into both.
  static SharedText texts[] = {
      {u"run_cpp_139", u"General"},
      {u"run_cpp_140", u"no current emulation"},
      {u"run_cpp_141", u"no current comms"},
      {u"run_cpp_142", u"no current file transfer"},
      {u"run_cpp_143", u"__Default__"},
      {u"run_cpp_144", u"Unimplemented data type"},
  };
  return texts;
}
constexpr size_t kSharedTexts = 6;

}  // namespace

std::u16string Translate(std::u16string_view key, std::u16string_view englishText) {
  return Languages().Translate(key, englishText);
}

std::vector<std::u16string> SplitValueList(std::u16string_view list) {
  std::vector<std::u16string> items;
  for (size_t start = 0; start <= list.size();) {
    // Clamping a failed find to the size makes the last piece end the loop. Empty pieces are
    // dropped: "a,,b," gives "a" and "b".
    const size_t end = std::min(list.find(u',', start), list.size());
    if (end > start) items.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// Pieces are numbered from 1 after empty ones are dropped: key "k" with "Red,,Blue" looks up "k_1"
// and "k_2". The caller's key then becomes "k_0"; an empty list leaves it unchanged.
std::u16string TranslateValueList(std::u16string& key, std::u16string_view list) {
  std::u16string translated;
  int item = 0;
  for (const std::u16string& piece : SplitValueList(list)) {
    if (item++ > 0) translated += u',';
    translated += Translate(Format(u"%s_%d", key, item), piece);
  }
  if (item > 0) key += u"_0";
  return translated;
}

void LoadLanguageTexts(std::u16string_view languageId, std::u16string_view languageDirectory) {
  Languages().SetDirectory(languageDirectory);
  Languages().SetLanguage(languageId);
  for (size_t i = 0; i < kSharedTexts; ++i) SharedTexts()[i].text = Translate(SharedTexts()[i].key, SharedTexts()[i].text);
}

// The reference stays valid, but its text changes with the next LoadLanguageTexts.
const std::u16string& TextGeneral() { return SharedTexts()[0].text; }
const std::u16string& TextNoCurrentEmulation() { return SharedTexts()[1].text; }
const std::u16string& TextNoCurrentComms() { return SharedTexts()[2].text; }
const std::u16string& TextNoCurrentFileTransfer() { return SharedTexts()[3].text; }
const std::u16string& DefaultFormName() { return SharedTexts()[4].text; }
const std::u16string& TextUnimplementedType() { return SharedTexts()[5].text; }

}  // namespace ql::cfg
