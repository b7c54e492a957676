// Translation of a module's user-visible texts. Each text is looked up by a
// translation key ("attrmap_cpp_67"); its built-in English text serves when
// no translation exists. Translations come from the "*.lang" files in the
// folder of the interface language below the language-files directory.
//
// A language file is UTF-8 text in lines (ended by CR or LF; text after the
// last line break is no line; empty lines are skipped). A line reads
// key=text: the key is everything up to the first "=" after any leading
// "=", the text everything after that "=" up to the next "," (leading ","
// skipped, so a text holds no comma). A text beginning with a double quote
// loses its first and its last character. A line without "=" or without text
// defines nothing. The first definition of a key wins, across files too.
// Escapes in a text (\" \\ \n \r) are resolved when it is used.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

class TLanguageFiles {
 public:
  // Both store their text and reload the table.
  void SetDirectory(std::u16string_view directory);
  void SetLanguage(std::u16string_view language);

  // Rebuilds the table from the files of the current language, read in the
  // order of their names. Does nothing while the directory or the language
  // is empty. A file that cannot be read ends the load, keeping what was read
  // before it.
  void Load();

  // Adds the definitions of one file's whole text.
  void Parse(std::string_view text);

  // The key's translation, else the default text, with its escapes resolved:
  // a backslash followed by ", \, n or r gives a double quote, a backslash,
  // LF or CR; followed by any other character it stays with that character;
  // a backslash at the very end is dropped. The default comes back unchanged
  // when it is not well-formed UTF-16 or the translation is not well-formed
  // UTF-8.
  std::u16string Translate(std::u16string_view key, std::u16string_view defaultText) const;

 private:
  // Both in the file system's form (UTF-8, "/" separators).
  std::string language_;
  std::string directory_;
  // Key to UTF-8 text with its escapes unresolved.
  std::map<std::string, std::string> table_;
};

// The names (without directory) of the regular files that match the pattern,
// a directory and a name with the wildcards "*" and "?" (ASCII letters match
// in any case), sorted by name. File-system form (UTF-8, "/" separators).
std::vector<std::string> ListMatchingFiles(const std::string& pattern);

}  // namespace ql
