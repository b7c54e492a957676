/*
 * Serves the messages all standard controls share and leads the toolkit's key events through the
 * window's procedure. Serve tries the class's own ServeClass first and the common table second.
 * For a key, OnKey clears keyReached_ and sends the message; if it gets as far as OnKeyReached,
 * the flag is set and OnKey lets the toolkit's control have the event. A procedure that keeps the
 * key to itself leaves the flag clear, and the control never sees it.
 */
#include "nativecontrol.h"

#include <algorithm>

#include "keytable.h"
#include "platform/controls.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// A class that answers one of the key messages in ServeClass hides its entry here, so keyReached_
// stays clear and the toolkit's control does not get that key.
const MessageHandler<NativeControl> kCommon[] = {
    {WM_SETTEXT, &NativeControl::OnSetText},         {WM_GETTEXT, &NativeControl::OnGetText},
    {WM_GETTEXTLENGTH, &NativeControl::OnGetTextLength}, {WM_SETFONT, &NativeControl::OnSetFont},
    {WM_GETFONT, &NativeControl::OnGetFont},         {WM_GETDLGCODE, &NativeControl::OnGetDialogCode},
    {WM_KEYDOWN, &NativeControl::OnKeyReached},      {WM_SYSKEYDOWN, &NativeControl::OnKeyReached},
    {WM_CHAR, &NativeControl::OnKeyReached},         {WM_SYSCHAR, &NativeControl::OnKeyReached},
};

}  // namespace

wxString ToWxText(std::u16string_view text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }

std::u16string FromWxText(const wxString& text) { return Utf8ToUtf16(std::string(text.utf8_str())); }

std::u16string TextParameter(LPARAM lParam) {
  const auto* text = reinterpret_cast<const char16_t*>(lParam);
  return text ? std::u16string(View(text)) : std::u16string();
}

LRESULT CopyText(const std::u16string& text, WPARAM size, LPARAM buffer) {
  auto* into = reinterpret_cast<char16_t*>(buffer);
  if (!into || size == 0) return 0;
  // One unit is kept for the NUL: "Hello" into a buffer of 5 becomes "Hell" and the answer is 4.
  const size_t count = std::min<size_t>(text.size(), size - 1);
  text.copy(into, count);
  into[count] = u'\0';
  return static_cast<LRESULT>(count);
}

LRESULT CopyWholeText(const std::u16string& text, LPARAM buffer) { return CopyText(text, text.size() + 1, buffer); }

NativeControl::NativeControl(wxWindow* window) : ManagedWindow(window) {}

std::optional<LRESULT> NativeControl::Serve(UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::optional<LRESULT> answer = ServeClass(message, wParam, lParam)) return answer;
  return Dispatch<NativeControl>(*this, kCommon, message, wParam, lParam);
}

std::u16string NativeControl::Text() const { return Window() ? FromWxText(Window()->GetLabel()) : std::u16string(); }

void NativeControl::SetText(const std::u16string& text) {
  if (Window()) Window()->SetLabel(ToWxText(text));
}

LRESULT NativeControl::OnSetText(WPARAM, LPARAM lParam) {
  SetText(TextParameter(lParam));
  return TRUE;
}

LRESULT NativeControl::OnGetText(WPARAM wParam, LPARAM lParam) {
  std::u16string text = Text();
  const LRESULT copied = CopyText(text, wParam, lParam);
  // The text may be a password: the copy goes.
  std::fill(text.begin(), text.end(), u'\0');
  return copied;
}

LRESULT NativeControl::OnGetTextLength(WPARAM, LPARAM) { return static_cast<LRESULT>(Text().size()); }

LRESULT NativeControl::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // Kept even if the backend knows no such font, so WM_GETFONT returns what was set.
  font_ = reinterpret_cast<HFONT>(wParam);
  WxBackend* backend = WxBackend::Instance();
  if (const FontObject* font = backend ? backend->Objects().Font(font_) : nullptr; font && font->font.IsOk() && Window()) {
    Window()->SetFont(font->font);
    if (lParam) Window()->Refresh();
  }
  return 0;
}

LRESULT NativeControl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(font_); }

LRESULT NativeControl::OnGetDialogCode(WPARAM, LPARAM) { return DialogCode(); }

LRESULT NativeControl::OnKeyReached(WPARAM, LPARAM) {
  keyReached_ = true;
  return 0;
}

void NativeControl::RouteKeys(wxWindow& window) {
  window.Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { OnKey(event, WM_KEYDOWN, WM_SYSKEYDOWN); });
  window.Bind(wxEVT_CHAR, [this](wxKeyEvent& event) { OnKey(event, WM_CHAR, WM_SYSCHAR); });
}

void NativeControl::OnKey(wxKeyEvent& event, UINT message, UINT systemMessage) {
  const HWND handle = Handle();
  if (!handle || Ending()) {
    event.Skip();
    return;
  }
  const unsigned keycode = event.GetRawKeyFlags();
  // Keycode 38 becomes 30; one below 8 becomes 0 instead of wrapping round. The last 0 says that
  // the unshifted keysym is not known.
  const KeyIdentity key = IdentifyKey(event.GetRawKeyCode(), keycode >= 8 ? keycode - 8 : 0, 0);
  const bool alt = event.AltDown();
  const bool system = message == WM_KEYDOWN ? IsSystemKey(key.virtualKey, alt, event.ControlDown()) : alt;
  WPARAM wParam = static_cast<WPARAM>(key.virtualKey);
  if (message == WM_CHAR) {
    const wxChar typed = event.GetUnicodeKey();
    // A key without a character, such as an arrow, makes no WM_CHAR and goes straight to the
    // toolkit.
    if (typed == WXK_NONE) {
      event.Skip();
      return;
    }
    wParam = static_cast<WPARAM>(typed);
  } else if (key.virtualKey == 0) {
    event.Skip();
    return;
  }
  // Cleared for each message, or an earlier key's flag would let this one through.
  keyReached_ = false;
  SendMessageW(handle, system ? systemMessage : message, wParam, KeyLParam(key, system, alt, false, false));
  // The procedure may have ended the control.
  if (ManagedWindows::Find(handle) == this && !Ending() && keyReached_) event.Skip();
}

}  // namespace ql::gui
