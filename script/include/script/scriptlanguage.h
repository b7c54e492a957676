// The script engine's translation table: every message of the engine is
// looked up here by its key, the English text serving when the loaded
// language files lack it.
#pragma once

#include <string>
#include <string_view>

#include "framework/languagefiles.h"

namespace ql::script {

TLanguageFiles& ScriptLanguage();

// key and english are ASCII.
std::u16string ScriptTranslate(std::string_view key, std::string_view english);

}  // namespace ql::script
