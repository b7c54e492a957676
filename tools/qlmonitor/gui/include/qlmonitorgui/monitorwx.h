// The monitor's texts as wx text and back, and its own picture.
#pragma once

#include <wx/icon.h>
#include <wx/string.h>

#include <string>

namespace ql::monitor {

wxString ToWx(std::u16string_view text);
std::u16string FromWx(const wxString& text);

// The program's icon: a small screen with trace lines, drawn here.
wxIcon MonitorIcon();

}  // namespace ql::monitor
