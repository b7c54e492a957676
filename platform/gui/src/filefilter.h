// A file dialog's filter, as GetOpenFileNameW's record carries it, in the
// form wx's file dialog takes.
#pragma once

#include <string>

namespace ql::gui {

// The filter's pairs (description, patterns; NUL-ended texts, the list
// ended by one more) as wx's wildcard "description|patterns|...", each
// letter of a pattern matching either case ("*.hsp" as "*.[hH][sS][pP]");
// a description without patterns ends the list.
std::u16string WildcardOfFilter(const char16_t* filter);

}  // namespace ql::gui
