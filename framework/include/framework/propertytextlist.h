// Small helpers of the property lists: comma-separated names and
// NUL-terminated entry lists.
#pragma once

#include <string_view>
#include <vector>

namespace ql {

// The non-empty names of a comma-separated list ("Latin1,Latin2").
std::vector<std::u16string_view> SplitCommaList(std::u16string_view list);

// The entries of a list of NUL-terminated texts, up to the first empty
// entry or the end of the view (a last entry without its NUL counts).
std::vector<std::u16string_view> SplitEntryList(std::u16string_view list);

}  // namespace ql
