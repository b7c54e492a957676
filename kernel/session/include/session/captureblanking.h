// The copy of a session file that a diagnostic capture keeps: the values of
// the settings that are passwords are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::capture {

// The INI text with the value of every "name=value" line whose name (without
// regard to case or surrounding blanks) is one of the names removed; the
// name, the "=" and the line's end stay, and so does every other byte.
std::string BlankSettings(std::string_view text, const std::vector<std::string>& names);

}  // namespace ql::capture
