/*
 * Converts between wxString and UTF-16 text, taking UTF-8 as the step in between.
 */
#include "desktop/wxtext.h"

#include "text/utf16.h"

namespace ql::desktop {

wxString ToWx(std::u16string_view text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }

std::u16string FromWx(const wxString& text) { return Utf8ToUtf16(std::string(text.utf8_str())); }

}  // namespace ql::desktop
