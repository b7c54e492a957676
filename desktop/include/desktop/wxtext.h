// Wide text as wx text and back.
#pragma once

#include <wx/string.h>

#include <string>

namespace ql::desktop {

wxString ToWx(std::u16string_view text);
std::u16string FromWx(const wxString& text);

}  // namespace ql::desktop
