#include "framework/propertytextlist.h"

namespace ql {

std::vector<std::u16string_view> SplitCommaList(std::u16string_view list) {
  std::vector<std::u16string_view> names;
  while (!list.empty()) {
    const size_t comma = list.find(u',');
    const std::u16string_view name = list.substr(0, comma);
    if (!name.empty()) names.push_back(name);
    if (comma == std::u16string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

std::vector<std::u16string_view> SplitEntryList(std::u16string_view list) {
  std::vector<std::u16string_view> entries;
  while (!list.empty() && list.front() != u'\0') {
    const size_t end = list.find(u'\0');
    entries.push_back(list.substr(0, end));
    if (end == std::u16string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return entries;
}

}  // namespace ql
