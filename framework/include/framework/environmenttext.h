// Environment variables in a setting's text.
#pragma once

#include <string>

namespace ql {

// Replaces every %NAME%, ${NAME} and $NAME (NAME made of letters and digits)
// by the value of the environment variable NAME, at most 399 characters of
// it; an unset variable gives an empty value. A % or ${ without its closing
// character, and an empty name, are left as they are.
void ExpandEnvironmentText(std::string& text);

}  // namespace ql
