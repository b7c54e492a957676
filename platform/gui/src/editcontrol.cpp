// "Edit": a single-line wxTextCtrl, inside a dialog or laid over a host
// window (the terminal's field editor), with Windows' limits on what is
// typed (a length, digits only, one letter case), its modified flag and
// its notifications.
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "controlclasses.h"
#include "gdiobjects.h"
#include "nativecontrol.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// The character shown for each one of a password, as the dialogs the
// modules were written for show it.
constexpr char16_t kPasswordCharacter = u'*';

GtkEntry* EntryOf(wxTextCtrl& control) {
  auto* widget = static_cast<GtkWidget*>(control.GetHandle());
  return widget && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

class EditControl final : public NativeControl {
 public:
  EditControl(wxTextCtrl* control, DWORD style) : NativeControl(control), control_(control) {
    if (style & ES_PASSWORD) ShowAs(kPasswordCharacter);
    control_->Bind(wxEVT_TEXT, &EditControl::OnText, this);
    control_->Bind(wxEVT_TEXT_PASTE, &EditControl::OnPaste, this);
    control_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      Notify(EN_SETFOCUS);
      event.Skip();
    });
    control_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      if (!Ending()) Notify(EN_KILLFOCUS);
      event.Skip();
    });
    RouteKeys(*control_);
  }

  LRESULT DialogCode() const override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }

  // The parent's colours, asked as a dialog's controls first paint: a
  // field over a host window at once, one of a dialog once the dialog has
  // started.
  void Created() override {
    if (!IsManagedWindow(Parent())) AskColours();
  }
  void DialogStarted() override { AskColours(); }

  void StyleChanged(DWORD before, DWORD after) override {
    if ((before ^ after) & ES_READONLY) control_->SetEditable(!(after & ES_READONLY));
    if ((before ^ after) & ES_PASSWORD) ShowAs((after & ES_PASSWORD) ? kPasswordCharacter : 0);
  }

  LRESULT OnSetSelection(WPARAM wParam, LPARAM lParam) {
    const auto length = static_cast<long>(control_->GetLastPosition());
    const auto clampedTo = [length](int64_t at) { return at < 0 ? length : std::min<long>(static_cast<long>(at), length); };
    const long from = clampedTo(static_cast<int32_t>(wParam));
    const long to = clampedTo(static_cast<int32_t>(lParam));
    if (from == to)
      control_->SetInsertionPoint(from);
    else
      control_->SetSelection(from, to);
    return 0;
  }
  LRESULT OnGetSelection(WPARAM wParam, LPARAM lParam) {
    long from = 0;
    long to = 0;
    control_->GetSelection(&from, &to);
    if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = static_cast<DWORD>(from);
    if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(to);
    return MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to));
  }
  LRESULT OnLimitText(WPARAM wParam, LPARAM) {
    limit_ = static_cast<size_t>(wParam);
    return 0;
  }
  LRESULT OnSetPasswordCharacter(WPARAM wParam, LPARAM) {
    ShowAs(static_cast<char16_t>(wParam));
    UpdateManagedStyle(Handle(), ES_PASSWORD, wParam ? DWORD{ES_PASSWORD} : DWORD{0});
    return 0;
  }
  LRESULT OnGetModify(WPARAM, LPARAM) { return modified_ ? TRUE : FALSE; }
  LRESULT OnSetModify(WPARAM wParam, LPARAM) {
    modified_ = wParam != 0;
    return 0;
  }
  LRESULT OnSetReadOnly(WPARAM wParam, LPARAM) {
    control_->SetEditable(wParam == 0);
    UpdateManagedStyle(Handle(), ES_READONLY, wParam ? DWORD{ES_READONLY} : DWORD{0});
    return TRUE;
  }
  // A character reaches the control: the style's limits apply.
  LRESULT OnCharacter(WPARAM wParam, LPARAM lParam) {
    const auto typed = static_cast<char16_t>(wParam);
    if (typed < u' ' || (typed >= 0xD800 && typed <= 0xDFFF)) return OnKeyReached(wParam, lParam);
    const DWORD style = Style();
    if ((style & ES_NUMBER) && (typed < u'0' || typed > u'9')) {
      MessageBeep(0);
      return 0;
    }
    if (!Fits(1)) {
      MessageBeep(0);
      return 0;
    }
    if (style & (ES_UPPERCASE | ES_LOWERCASE)) {
      const std::u16string one(1, typed);
      control_->WriteText(ToWxText((style & ES_UPPERCASE) ? ToUpperCopy(one) : ToLowerCopy(one)));
      return 0;
    }
    return OnKeyReached(wParam, lParam);
  }
  LRESULT OnDestroy(WPARAM, LPARAM) {
    // The text may be a password: it goes with the window.
    control_->ChangeValue(wxString());
    return 0;
  }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::u16string Text() const override { return FromWxText(control_->GetValue()); }
  void SetText(const std::u16string& text) override {
    control_->ChangeValue(ToWxText(text));
    modified_ = false;
    Notify(EN_CHANGE);
  }

 private:
  // Whether `count` more characters keep the text within its limit, the
  // selection they replace taken out.
  bool Fits(size_t count) const {
    if (limit_ == 0) return true;
    long from = 0;
    long to = 0;
    control_->GetSelection(&from, &to);
    const size_t kept = Text().size() - static_cast<size_t>(std::max<long>(to - from, 0));
    return kept + count <= limit_;
  }
  void ShowAs(char16_t character) {
    GtkEntry* entry = EntryOf(*control_);
    if (!entry) return;
    gtk_entry_set_visibility(entry, character == 0);
    if (character) gtk_entry_set_invisible_char(entry, character);
  }
  void OnText(wxCommandEvent& event) {
    // What is pasted counts against the limit as what is typed does.
    if (std::exchange(pasting_, false) && limit_ > 0) {
      const std::u16string text = Text();
      if (text.size() > limit_) {
        MessageBeep(0);
        control_->ChangeValue(ToWxText(text.substr(0, limit_)));
        control_->SetInsertionPointEnd();
      }
    }
    modified_ = true;
    Notify(EN_CHANGE);
    event.Skip();
  }
  void OnPaste(wxClipboardTextEvent& event) {
    pasting_ = true;
    event.Skip();
  }
  // The parent's colours, when it answers WM_CTLCOLOREDIT with a brush.
  void AskColours() {
    WxBackend* backend = WxBackend::Instance();
    HDC dc = backend ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) return;
    const HWND parent = Parent();
    if (parent && SendMessageW(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Handle()))) {
      if (const ContextObject* context = backend->Objects().Context(dc)) {
        control_->SetForegroundColour(ToColour(context->textColour));
        control_->SetBackgroundColour(ToColour(context->backColour));
      }
    }
    DeleteDC(dc);
  }

  wxTextCtrl* control_;
  size_t limit_ = 0;
  bool modified_ = false;
  bool pasting_ = false;
};

const MessageHandler<EditControl> kMessages[] = {
    {EM_SETSEL, &EditControl::OnSetSelection},
    {EM_GETSEL, &EditControl::OnGetSelection},
    {EM_LIMITTEXT, &EditControl::OnLimitText},
    {EM_SETPASSWORDCHAR, &EditControl::OnSetPasswordCharacter},
    {EM_GETMODIFY, &EditControl::OnGetModify},
    {EM_SETMODIFY, &EditControl::OnSetModify},
    {EM_SETREADONLY, &EditControl::OnSetReadOnly},
    {WM_CHAR, &EditControl::OnCharacter},
    {WM_DESTROY, &EditControl::OnDestroy},
};

std::optional<LRESULT> EditControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<EditControl>(*this, kMessages, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<ManagedWindow> MakeEdit(wxWindow* parent, const WindowRequest& request) {
  const DWORD style = request.style;
  long flags = (style & WS_BORDER) ? wxBORDER_SIMPLE : wxBORDER_NONE;
  if (style & ES_PASSWORD) flags |= wxTE_PASSWORD;
  if (style & ES_READONLY) flags |= wxTE_READONLY;
  if ((style & 0x3) == ES_CENTER) flags |= wxTE_CENTRE;
  if ((style & 0x3) == ES_RIGHT) flags |= wxTE_RIGHT;
  auto* control = new wxTextCtrl(parent, wxID_ANY, ToWxText(request.text), wxPoint(request.x, request.y),
                                 wxSize(request.width, request.height), flags);
  return std::make_unique<EditControl>(control, style);
}

}  // namespace ql::gui
