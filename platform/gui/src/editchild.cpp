/*
 * Pairs each edit window handle with a wxTextCtrl in one map that the window procedure, the key
 * handler and the focus call all look up. MakeEdit creates both halves and fills the map, and
 * WM_DESTROY erases the entry. A key-down travels from the control to the window procedure as a
 * message and returns to the control only if it got that far.
 */
#include "editchild.h"

#include <wx/app.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

#include "gdiobjects.h"
#include "hostwindowadapter.h"
#include "keytable.h"
#include "platform/guiwindows.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

constexpr char16_t kEditClass[] = u"QuillonEditControl";

struct EditWindow {
  wxTextCtrl* control = nullptr;
  // The key-down being delivered reached this procedure: the control
  // takes the key.
  bool keyReachedControl = false;
};

// Every live edit window (GUI thread only).
std::map<HWND, EditWindow>& EditWindows() {
  // Allocated once and never freed, so no destructor takes the map away while the process exits.
  static auto* windows = new std::map<HWND, EditWindow>;
  return *windows;
}

// The pointer stays good while other windows are added, but not once this window's entry is
// erased: look it up again after sending a message.
EditWindow* Find(HWND window) {
  auto found = EditWindows().find(window);
  return found == EditWindows().end() ? nullptr : &found->second;
}

// Lengths taken from this are UTF-16 units, so a character outside the basic plane counts as two.
std::u16string TextOf(const wxTextCtrl& control) {
  const wxString value = control.GetValue();
  const std::string utf8 = value.ToStdString(wxConvUTF8);
  return ql::Utf8ToUtf16(utf8);
}

// The procedure of the class: the control's own handling of the edit
// messages.
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditWindow* edit = Find(window);
  // Before MakeEdit has filled the map and after WM_DESTROY, every message is answered with 0.
  if (!edit) return 0;
  wxTextCtrl* control = edit->control;
  switch (message) {
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const char16_t*>(lParam);
      // ChangeValue, unlike SetValue, sends no text event; a null pointer empties the field.
      control->ChangeValue(wxString::FromUTF8(ql::Utf16ToUtf8(text ? std::u16string_view(text) : u"")));
      return TRUE;
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(TextOf(*control).size());
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char16_t*>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::u16string text = TextOf(*control);
      // wParam counts the terminator too: with room for 5, a text of 7 gives 4 units and a null,
      // and 4 is returned. The check for 0 above keeps the subtraction from wrapping.
      const size_t count = std::min<size_t>(text.size(), wParam - 1);
      text.copy(buffer, count);
      buffer[count] = u'\0';
      // The text may be a password: the copy goes.
      std::fill(text.begin(), text.end(), u'\0');
      return static_cast<LRESULT>(count);
    }
    case EM_SETSEL: {
      const auto length = static_cast<long>(control->GetLastPosition());
      // Positions past the end are cut to it: in a text of 5, 2 to 9 selects 2 to 5, while 8 to 9
      // becomes 5 to 5 and just moves the cursor.
      const long from = std::min<long>(static_cast<long>(static_cast<int32_t>(wParam)), length);
      const long to = std::min<long>(static_cast<long>(static_cast<int32_t>(lParam)), length);
      if (from == to)
        control->SetInsertionPoint(from);
      else
        control->SetSelection(from, to);
      return 0;
    }
    case WM_SETFONT: {
      WxBackend* backend = WxBackend::Instance();
      if (const FontObject* font = backend ? backend->Objects().Font(reinterpret_cast<HFONT>(wParam)) : nullptr)
        if (font->font.IsOk()) control->SetFont(font->font);
      if (lParam) control->Refresh();
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Only a message that subclassing procedures pass on arrives here; OnKeyDown reads the flag
      // as soon as its SendMessageW returns.
      edit->keyReachedControl = true;
      return 0;
    case WM_DESTROY:
      // Never inside the control's own event: it goes once the event is
      // over, with its text.
      control->ChangeValue(wxString());
      control->Hide();
      wxTheApp->ScheduleForDestruction(control);
      // The entry goes now though the control lives a little longer, so its late events find no
      // window; `edit` dangles from here on.
      EditWindows().erase(window);
      return 0;
    default:
      return 0;
  }
}

// The colours the parent answers WM_CTLCOLOREDIT with, when it gives a
// brush.
void AskColours(HWND parent, HWND window, wxTextCtrl& control) {
  WxBackend* backend = WxBackend::Instance();
  HDC dc = CreateCompatibleDC(nullptr);
  if (!backend || !dc) return;
  // The memory context only carries colours: the parent sets them on it while answering, and they
  // are read back below.
  const LRESULT brush = SendMessageW(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
  if (brush) {
    if (const ContextObject* context = backend->Objects().Context(dc)) {
      // A COLORREF holds red in its lowest byte: 0x00FF8000 is red 0, green 128, blue 255.
      const auto colour = [](COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
      control.SetForegroundColour(colour(context->textColour));
      control.SetBackgroundColour(colour(context->backColour));
    }
  }
  DeleteDC(dc);
}

// A key-down of the control as the window's message: it goes on to the
// control only when it reaches the class's procedure.
void OnKeyDown(HWND window, wxKeyEvent& event) {
  const unsigned keycode = event.GetRawKeyFlags();
  // On X11 hardware keycodes run 8 above the kernel's, so 38 becomes 30; anything below 8 becomes
  // 0.
  const KeyIdentity key = IdentifyKey(event.GetRawKeyCode(), keycode >= 8 ? keycode - 8 : 0, 0);
  EditWindow* edit = Find(window);
  if (!edit || key.virtualKey == 0) {
    event.Skip();
    return;
  }
  // Cleared before each key, or an earlier one's answer would let a swallowed key through.
  edit->keyReachedControl = false;
  const bool alt = event.AltDown();
  const bool system = IsSystemKey(key.virtualKey, alt, event.ControlDown());
  SendMessageW(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(key.virtualKey),
               KeyLParam(key, system, alt, false, false));
  // A handler may have destroyed the window during the message, so the old pointer cannot be used.
  edit = Find(window);
  // Without Skip the event ends here and the control never types the key.
  if (edit && edit->keyReachedControl) event.Skip();
}

HWND MakeEdit(HWND parent, DWORD style, int x, int y, int width, int height, HMENU) {
  auto* host = static_cast<HostWindowAdapter*>(HostOfWindow(parent));
  wxWindow* parentWindow = host ? host->Window() : nullptr;
  if (!parentWindow) return nullptr;
  // Runs on the first call only; a failed registration is remembered, and every later call returns
  // null.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &EditProc;
    windowClass.lpszClassName = kEditClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) return nullptr;
  HWND window = CreateWindowExW(0, kEditClass, u"", style & ~static_cast<DWORD>(WS_VISIBLE), x, y, width, height,
                                parent, nullptr, nullptr, nullptr);
  if (!window) return nullptr;
  long controlStyle = wxBORDER_NONE;
  if (style & WS_BORDER) controlStyle = wxBORDER_SIMPLE;
  if (style & ES_PASSWORD) controlStyle |= wxTE_PASSWORD;
  auto* control = new wxTextCtrl(parentWindow, wxID_ANY, wxString(), wxPoint(x, y), wxSize(width, height), controlStyle);
  // Must precede AskColours, whose message lets the parent send messages back to this window.
  EditWindows()[window] = EditWindow{control, false};
  // Captures the handle rather than the map entry, which may be gone when an event arrives.
  control->Bind(wxEVT_KEY_DOWN, [window](wxKeyEvent& event) { OnKeyDown(window, event); });
  control->Show((style & WS_VISIBLE) != 0);
  AskColours(parent, window, *control);
  return window;
}

}  // namespace

void InstallEditWindows(bool installed) { SetEditWindowMaker(installed ? &MakeEdit : nullptr); }

bool FocusEditWindow(HWND window) {
  EditWindow* edit = Find(window);
  if (!edit) return false;
  edit->control->SetFocus();
  return true;
}

}  // namespace ql::gui
