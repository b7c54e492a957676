// Names of the sections of a character-map file.
#pragma once

#include <string>
#include <string_view>

namespace ql {

// The section of a map in a set: the module word, the set name and the map
// name, separated by blanks.
inline std::u16string CharMapSection(std::u16string_view word, std::u16string_view set, std::u16string_view map) {
  std::u16string section(word);
  section += u' ';
  section += set;
  section += u' ';
  section += map;
  return section;
}

inline constexpr char16_t kToHostMapName[] = u"to host";

}  // namespace ql
