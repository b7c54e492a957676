// "Static": a label, left, centred or right, whose "&" marks its mnemonic
// unless SS_NOPREFIX.
#include <wx/stattext.h>

#include "controlclasses.h"
#include "nativecontrol.h"
#include "platform/controls.h"

namespace ql::gui {
namespace {

// text_ keeps the text as it was set, mark included: with prefixes on, "&Name" is shown as "Name"
// but Text still returns "&Name".
class StaticControl final : public NativeControl {
 public:
  StaticControl(wxStaticText* label, DWORD style, std::u16string text)
      : NativeControl(label), label_(label), prefixes_(!(style & SS_NOPREFIX)), text_(std::move(text)) {
    Show();
  }

  LRESULT DialogCode() const override { return DLGC_STATIC; }
  bool TakesFocus() const override { return false; }
  bool IsLabel() const override { return true; }

 protected:
  std::optional<LRESULT> ServeClass(UINT, WPARAM, LPARAM) override { return std::nullopt; }
  std::u16string Text() const override { return text_; }
  void SetText(const std::u16string& text) override {
    text_ = text;
    Show();
  }

 private:
  // SetLabel reads "&" as the mnemonic mark, while SetLabelText escapes it, so that "R&D" appears
  // as written.
  void Show() {
    if (prefixes_)
      label_->SetLabel(ToWxText(text_));
    else
      label_->SetLabelText(ToWxText(text_));
  }

  wxStaticText* label_;
  bool prefixes_;
  std::u16string text_;
};

long AlignmentOf(DWORD style) {
  // The type is a number within the mask, not a set of flags, so it is compared whole; types other
  // than these two are aligned left.
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      return wxALIGN_CENTRE_HORIZONTAL;
    case SS_RIGHT:
      return wxALIGN_RIGHT;
    default:
      return wxALIGN_LEFT;
  }
}

}  // namespace

std::unique_ptr<ManagedWindow> MakeStatic(wxWindow* parent, const WindowRequest& request) {
  // Without wxST_NO_AUTORESIZE each new text would resize the label to fit, and the requested size
  // would be lost.
  long flags = AlignmentOf(request.style) | wxST_NO_AUTORESIZE;
  if (request.style & SS_SUNKEN)
    flags |= wxBORDER_SUNKEN;
  else if (request.style & WS_BORDER)
    flags |= wxBORDER_SIMPLE;
  // Created empty, because the StaticControl constructor sets the text in the way SS_NOPREFIX asks
  // for.
  auto* label = new wxStaticText(parent, wxID_ANY, wxString(), wxPoint(request.x, request.y),
                                 wxSize(request.width, request.height), flags);
  return std::make_unique<StaticControl>(label, request.style, request.text);
}

}  // namespace ql::gui
