#include "qlmonitorgui/monitorwx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "text/utf16.h"

namespace ql::monitor {

wxString ToWx(std::u16string_view text) { return wxString::FromUTF8(ql::Utf16ToUtf8(text)); }

std::u16string FromWx(const wxString& text) { return ql::Utf8ToUtf16(text.utf8_string()); }

wxIcon MonitorIcon() {
  constexpr int kSize = 32;
  wxBitmap bitmap(kSize, kSize);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(40, 40, 40), 2));
    dc.SetBrush(wxBrush(wxColour(16, 32, 48)));
    dc.DrawRectangle(2, 3, 28, 21);
    dc.DrawRectangle(12, 25, 8, 3);
    dc.SetPen(wxPen(wxColour(96, 224, 96), 1));
    for (int row = 0; row < 4; ++row) dc.DrawLine(6, 8 + row * 4, 14 + (row * 7) % 13, 8 + row * 4);
  }
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  return icon;
}

}  // namespace ql::monitor
