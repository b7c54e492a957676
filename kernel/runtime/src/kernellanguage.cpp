#include "runtime/kernellanguage.h"

#include <mutex>

#include "framework/languagefiles.h"

namespace ql {

namespace {

std::mutex languageLock;

TLanguageFiles& Language() {
  static TLanguageFiles language;
  return language;
}

}  // namespace

void SetKernelLanguage(std::u16string_view directory, std::u16string_view language) {
  const std::lock_guard lock(languageLock);
  Language().SetDirectory(directory);
  Language().SetLanguage(language);
}

std::u16string TranslateKernelText(std::u16string_view key, std::u16string_view defaultText) {
  const std::lock_guard lock(languageLock);
  return Language().Translate(key, defaultText);
}

}  // namespace ql
