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

// What was set, as it was given.
struct LanguageSetting {
  std::u16string id;
  std::u16string directory;
};

LanguageSetting& Setting() {
  static LanguageSetting setting;
  return setting;
}

}  // namespace

void SetKernelLanguage(std::u16string_view directory, std::u16string_view language) {
  const std::lock_guard lock(languageLock);
  Language().SetDirectory(directory);
  Language().SetLanguage(language);
  Setting() = {std::u16string(language), std::u16string(directory)};
}

std::u16string KernelLanguageId() {
  const std::lock_guard lock(languageLock);
  return Setting().id;
}

std::u16string KernelLanguageDir() {
  const std::lock_guard lock(languageLock);
  return Setting().directory;
}

std::u16string TranslateKernelText(std::u16string_view key, std::u16string_view defaultText) {
  const std::lock_guard lock(languageLock);
  return Language().Translate(key, defaultText);
}

}  // namespace ql
