// The kernel's translation table: the texts of its error table and of the
// messages it shows follow the interface language QuillonInitialiseW sets.
// Safe to use from any thread.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// Reloads the table from the language's files in the directory.
void SetKernelLanguage(std::u16string_view directory, std::u16string_view language);

// The language id and the language-files directory set last; empty before.
std::u16string KernelLanguageId();
std::u16string KernelLanguageDir();

// The key's translation, else the default text.
std::u16string TranslateKernelText(std::u16string_view key, std::u16string_view defaultText);

}  // namespace ql
