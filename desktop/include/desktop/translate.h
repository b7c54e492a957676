// The desktop's texts: every user-visible text passes through Translate,
// which gives the loaded language's text for the key or the built-in
// English text; and the names the whole desktop shares.
#pragma once

#include <string>

#include "framework/languagefiles.h"

namespace ql::desktop {

// The caption of every message box of the desktop, and the main frame's
// title.
inline constexpr char16_t kAppName[] = u"Quillon4";
// Where dialogs keep their positions, below HKEY_CURRENT_USER.
inline constexpr char16_t kDialogsKey[] = u"Software\\Corvane\\Quillon4\\desktop\\dialogs";
// The prefix of help topics.
inline constexpr char16_t kHelpTopicPrefix[] = u"quillon4.";

// The process's translation table, made before the application object.
TLanguageFiles& LanguageTable();

// The text of the key in the loaded language files, else the English text,
// with its escapes resolved (\" \\ \n \r). Both arguments are ASCII.
std::u16string Translate(const char* key, const char* english);

// A translated text with "%d" or "%s" filled in: the first occurrence of
// the marker is replaced.
std::u16string FillIn(std::u16string text, std::u16string_view marker, std::u16string_view value);

}  // namespace ql::desktop
