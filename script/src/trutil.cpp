#include <cstdlib>

#include "script/scriptfaults.h"
#include "script/scriptlanguage.h"
#include "text/utf16.h"

namespace ql::script {

void* ScriptAllocate(ScriptFaults& faults, size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) faults.FatalError("trutil_cpp_91", "insufficient memory");
  return block;
}

void* ScriptResize(ScriptFaults& faults, void* block, size_t bytes) {
  void* resized = std::realloc(block, bytes == 0 ? 1 : bytes);
  if (!resized) faults.FatalError("trutil_cpp_104", "insufficient memory");
  return resized;
}

void ScriptFree(void* block) { std::free(block); }

TLanguageFiles& ScriptLanguage() {
  static TLanguageFiles language;
  return language;
}

std::u16string ScriptTranslate(std::string_view key, std::string_view english) {
  return ScriptLanguage().Translate(Latin1ToUtf16(key), Latin1ToUtf16(english));
}

}  // namespace ql::script
