/*
 * Runs a dialog made from a parsed template. Messages go to the dialog procedure first, and those
 * it leaves unhandled go to a table of defaults. Keys are caught before the controls see them: the
 * focused control says through WM_GETDLGCODE what it wants, and the rest moves the focus, presses
 * a button or looks for a mnemonic. Those searches work on a snapshot of the controls and answer
 * with an index into the same list. RunModal and End share ended_ and modal_, so a dialog may end
 * before its modal loop starts.
 */
#include "templatedialog.h"

#include <wx/settings.h>

#include <algorithm>

#include "dialognavigation.h"
#include "keytable.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// Messages whose answer is what the dialog procedure returns, not its
// DWLP_MSGRESULT.
constexpr UINT kDirectAnswers[] = {WM_INITDIALOG, 0x002E /* WM_VKEYTOITEM */, 0x002F /* WM_CHARTOITEM */,
                                   0x0039 /* WM_COMPAREITEM */, 0x0132, 0x0133, 0x0134, 0x0135, 0x0136,
                                   0x0137, 0x0138 /* WM_CTLCOLOR* */};

bool AnswersDirectly(UINT message) {
  return std::find(std::begin(kDirectAnswers), std::end(kDirectAnswers), message) != std::end(kDirectAnswers);
}

const MessageHandler<DialogWindow> kDefaults[] = {
    {WM_CLOSE, &DialogWindow::OnCloseMessage},      {DM_GETDEFID, &DialogWindow::OnGetDefaultId},
    {DM_SETDEFID, &DialogWindow::OnSetDefaultId},    {WM_GETFONT, &DialogWindow::OnGetFont},
    {WM_SETTEXT, &DialogWindow::OnSetText},         {WM_NEXTDLGCTL, &DialogWindow::OnNextControl},
};

// The first push button of the template that is the default one, else OK.
int DefaultButtonId(const ParsedDialog& parsed) {
  // The button type is a number, so it is compared under the mask: BS_AUTOCHECKBOX is 3 and shares
  // a bit with BS_DEFPUSHBUTTON, which is 1.
  for (const ParsedDialogItem& item : parsed.items)
    if (EqualsNoCase(ItemClassName(item.className), kButtonClass) && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return item.id;
  return IDOK;
}

// The template's font, through the font system: "MS Sans Serif" and
// "Helv" are what it has for a sans face.
wxFont TemplateFont(const ParsedDialog& parsed) {
  // Without DS_SETFONT the template's size and face are not looked at. With it, a size of zero or
  // less becomes 8 points.
  if (!(parsed.style & DS_SETFONT)) return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  constexpr int kDefaultPoints = 8;
  wxFontInfo info(parsed.pointSize > 0 ? parsed.pointSize : kDefaultPoints);
  info.Family(wxFONTFAMILY_SWISS);
  if (!parsed.fontFace.empty()) info.FaceName(wxString::FromUTF8(Utf16ToUtf8(parsed.fontFace)));
  const wxFont font(info);
  return font.IsOk() ? font : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

bool IsArrow(int key) { return key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN; }

// The virtual key of a key event, for WM_GETDLGCODE.
WPARAM VirtualKeyOf(const wxKeyEvent& event) {
  // The value is unsigned, so anything below 8 becomes 0 instead of wrapping round; 38 becomes 30.
  const unsigned keycode = event.GetRawKeyFlags();
  return static_cast<WPARAM>(IdentifyKey(event.GetRawKeyCode(), keycode >= 8 ? keycode - 8 : 0, 0).virtualKey);
}

}  // namespace

DialogWindow::DialogWindow(wxDialog* dialog, const ParsedDialog& parsed, DLGPROC procedure)
    : ManagedWindow(dialog), dialog_(dialog), procedure_(procedure), templateFont_((parsed.style & DS_SETFONT) != 0),
      defaultId_(DefaultButtonId(parsed)) {
  const wxFont font = TemplateFont(parsed);
  // Must come before any call of ToPixels, since wx converts dialog units by the dialog's current
  // font.
  dialog_->SetFont(font);
  // Without a backend font_ stays null, and WM_GETFONT then answers 0. Otherwise the destructor
  // deletes it.
  if (WxBackend* backend = WxBackend::Instance()) font_ = backend->WrapFont(font);
  // Turns off wx's own handling of Escape, which OnCharHook sends to the dialog procedure as
  // IDCANCEL.
  dialog_->SetEscapeId(wxID_NONE);
  dialog_->Bind(wxEVT_CHAR_HOOK, &DialogWindow::OnCharHook, this);
  dialog_->Bind(wxEVT_CLOSE_WINDOW, &DialogWindow::OnCloseWindow, this);
}

DialogWindow::~DialogWindow() {
  if (font_) DeleteObject(font_);
}

wxRect DialogWindow::ToPixels(int x, int y, int width, int height) const {
  return wxRect(dialog_->ConvertDialogToPixels(wxPoint(x, y)), dialog_->ConvertDialogToPixels(wxSize(width, height)));
}

void DialogWindow::Place(const ParsedDialog& parsed, wxWindow* owner) {
  // The template's size is that of the client area, without the frame. The owner only picks the
  // kind of centring.
  dialog_->SetClientSize(ToPixels(0, 0, parsed.width, parsed.height).GetSize());
  if (owner)
    dialog_->CentreOnParent();
  else
    dialog_->CentreOnScreen();
}

std::optional<LRESULT> DialogWindow::Serve(UINT message, WPARAM wParam, LPARAM lParam) {
  // Cleared for each message, so that a result left by an earlier one is not returned when the
  // procedure handles this one without setting its own.
  SetWindowLongPtrW(Handle(), DWLP_MSGRESULT, 0);
  const INT_PTR handled = procedure_(Handle(), message, wParam, lParam);
  // These return values go back as they are, even zero, and the defaults are not tried. For other
  // messages nonzero only means "handled": after the procedure sets DWLP_MSGRESULT to 5 and
  // returns TRUE, the sender gets 5.
  if (AnswersDirectly(message)) return handled;
  if (handled) return GetWindowLongPtrW(Handle(), DWLP_MSGRESULT);
  return Dispatch<DialogWindow>(*this, kDefaults, message, wParam, lParam);
}

LRESULT DialogWindow::OnCloseMessage(WPARAM, LPARAM) {
  // As the Cancel button, unless it is there and disabled.
  HWND cancel = GetDlgItem(Handle(), IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return 0;
  }
  // Posted, not sent, so the command runs after WM_CLOSE has returned. Without a Cancel button it
  // is still posted, with a null handle.
  PostMessageW(Handle(), WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  return 0;
}

LRESULT DialogWindow::OnGetDefaultId(WPARAM, LPARAM) {
  // The id is in the low word and the marker in the high word, where PressDefault looks for them.
  return MAKELONG(static_cast<WORD>(defaultId_), DC_HASDEFID);
}

LRESULT DialogWindow::OnSetDefaultId(WPARAM wParam, LPARAM) {
  defaultId_ = static_cast<int>(wParam);
  return TRUE;
}

LRESULT DialogWindow::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(font_); }

LRESULT DialogWindow::OnSetText(WPARAM wParam, LPARAM lParam) {
  const auto* text = reinterpret_cast<const char16_t*>(lParam);
  dialog_->SetTitle(wxString::FromUTF8(Utf16ToUtf8(text ? View(text) : u"")));
  return DefWindowProcW(Handle(), WM_SETTEXT, wParam, lParam);
}

LRESULT DialogWindow::OnNextControl(WPARAM wParam, LPARAM lParam) {
  // A nonzero low word of lParam means that wParam is the control's handle. Otherwise wParam is a
  // direction: zero for the next tab stop, nonzero for the previous one.
  if (LOWORD(static_cast<DWORD_PTR>(lParam)))
    MoveFocus(reinterpret_cast<HWND>(wParam));
  else
    MoveByTab(FocusedControl(), wParam != 0);
  return 0;
}

std::vector<ManagedWindow*> DialogWindow::Controls() const { return ManagedWindows::ChildrenOf(Handle()); }

namespace {

// Gives one item for each control in the same order, leaving none out, so that an index found in
// the items is valid in the controls.
std::vector<NavigationItem> NavigationItems(const std::vector<ManagedWindow*>& controls) {
  std::vector<NavigationItem> items;
  for (ManagedWindow* control : controls) {
    NavigationItem item;
    item.style = control->Style();
    const wxWindow* window = control->Window();
    // Both ask for the control's own state, not its parents', so the controls of a dialog that is
    // not yet on screen still count.
    const bool shown = window && window->IsShown() && window->IsThisEnabled();
    item.label = control->IsLabel();
    // A label counts although it takes no focus, because its mnemonic leads to the control after
    // it.
    item.available = shown && (item.label || control->TakesFocus());
    item.radioButton = control->IsRadioButton();
    item.checked = item.radioButton && SendMessageW(control->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const int length = GetWindowTextLengthW(control->Handle());
    // One unit more than the length, for the terminating null: a text of 4 is read into 5 and cut
    // back to the 4 copied.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control->Handle(), text.data(), length + 1)));
    item.text = std::move(text);
    items.push_back(std::move(item));
  }
  return items;
}

// Gives no index for a null control or one that is not in the list.
std::optional<size_t> IndexOf(const std::vector<ManagedWindow*>& controls, const ManagedWindow* control) {
  const auto found = std::find(controls.begin(), controls.end(), control);
  return found == controls.end() ? std::nullopt : std::optional<size_t>(found - controls.begin());
}

}  // namespace

HWND DialogWindow::FirstTabStop() const {
  const std::vector<ManagedWindow*> controls = Controls();
  const std::optional<size_t> first = NextTabStop(NavigationItems(controls), std::nullopt, false);
  return first ? controls[*first]->Handle() : nullptr;
}

void DialogWindow::KeepInitialFocus() {
  initialFocus_ = GetFocus();
  // Queued for the event loop, as showing the dialog may move the focus in the meantime. The
  // window may also be gone by then, hence IsWindow.
  dialog_->CallAfter([this] {
    if (initialFocus_ && IsWindow(initialFocus_) && GetFocus() != initialFocus_) SetFocus(initialFocus_);
  });
}

void DialogWindow::RunModal() {
  // End may have been called before the loop starts, for instance while the dialog was being set
  // up. Showing it now would wait for an end that has already come.
  if (ended_) return;
  modal_ = true;
  dialog_->ShowModal();
  modal_ = false;
}

void DialogWindow::End(INT_PTR result) {
  result_ = result;
  ended_ = true;
  // The dialog's result is result_; wxID_OK only leaves the modal loop. EndModal is valid only for
  // a dialog that is modal at the moment.
  if (modal_ && dialog_->IsModal()) dialog_->EndModal(wxID_OK);
}

// ---- keyboard -----------------------------------------------------------------------

ManagedWindow* DialogWindow::FocusedControl() const {
  // The wx focus may lie in a window inside a control, so this climbs until it reaches a direct
  // child of the dialog. It returns null when the focus is elsewhere.
  ManagedWindow* focus = ManagedWindows::Around(wxWindow::FindFocus());
  for (ManagedWindow* control = focus; control; control = ManagedWindows::Find(control->Parent()))
    if (control->Parent() == Handle()) return control;
  return nullptr;
}

void DialogWindow::MoveFocus(HWND to) {
  if (to) SetFocus(to);
}

void DialogWindow::Command(int id) {
  HWND button = GetDlgItem(Handle(), id);
  SendMessageW(Handle(), WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void DialogWindow::MoveByTab(ManagedWindow* focus, bool backward) {
  const std::vector<ManagedWindow*> controls = Controls();
  const std::optional<size_t> next = NextTabStop(NavigationItems(controls), IndexOf(controls, focus), backward);
  if (next) MoveFocus(controls[*next]->Handle());
}

void DialogWindow::MoveInGroup(ManagedWindow* focus, bool backward) {
  const std::vector<ManagedWindow*> controls = Controls();
  const std::optional<size_t> from = IndexOf(controls, focus);
  // With no focused control the arrows do nothing, whereas Tab still searches, without a starting
  // point.
  if (!from) return;
  const std::optional<size_t> next = NextInGroup(NavigationItems(controls), *from, backward);
  if (!next) return;
  ManagedWindow* target = controls[*next];
  MoveFocus(target->Handle());
  // A radio button that the arrows reach is chosen, as a click chooses it.
  if (target->IsRadioButton()) target->Press();
}

void DialogWindow::PressDefault(ManagedWindow* focus, LRESULT code) {
  // A focused push button is pressed itself, whichever button is the default.
  if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    focus->Press();
    return;
  }
  // Asked by message, so that the dialog procedure can name another button. An answer without the
  // marker means IDOK.
  const LRESULT answer = SendMessageW(Handle(), DM_GETDEFID, 0, 0);
  const int id = HIWORD(static_cast<DWORD_PTR>(answer)) == DC_HASDEFID ? int{LOWORD(static_cast<DWORD_PTR>(answer))} : int{IDOK};
  HWND button = GetDlgItem(Handle(), id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  Command(id);
}

// False means that no control has the letter, and OnCharHook then lets the key go on. A label's
// letter counts as used even when no control follows it.
bool DialogWindow::PressMnemonic(ManagedWindow* focus, char16_t letter) {
  const std::vector<ManagedWindow*> controls = Controls();
  const std::vector<NavigationItem> items = NavigationItems(controls);
  const std::optional<size_t> owner = MnemonicOwner(items, letter, IndexOf(controls, focus));
  if (!owner) return false;
  if (!items[*owner].label) {
    controls[*owner]->Press();
    return true;
  }
  if (const std::optional<size_t> next = ControlAfterLabel(items, *owner)) MoveFocus(controls[*next]->Handle());
  return true;
}

void DialogWindow::OnCharHook(wxKeyEvent& event) {
  ManagedWindow* focus = FocusedControl();
  const LRESULT code = focus ? SendMessageW(focus->Handle(), WM_GETDLGCODE, VirtualKeyOf(event), 0) : 0;
  // Such a control gets even Tab, Enter and Escape. Skip passes a key on to the control; a return
  // without it uses the key up.
  if (code & DLGC_WANTALLKEYS) {
    event.Skip();
    return;
  }
  const int key = event.GetKeyCode();
  const bool plain = !event.AltDown() && !event.ControlDown();
  if (key == WXK_TAB && plain) {
    if (code & DLGC_WANTTAB)
      event.Skip();
    else
      MoveByTab(focus, event.ShiftDown());
    return;
  }
  if (IsArrow(key) && plain && !event.ShiftDown()) {
    if (code & DLGC_WANTARROWS)
      event.Skip();
    else
      MoveInGroup(focus, key == WXK_LEFT || key == WXK_UP);
    return;
  }
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && plain) {
    PressDefault(focus, code);
    return;
  }
  if (key == WXK_ESCAPE && plain) {
    Command(IDCANCEL);
    return;
  }
  const wxChar letter = event.GetUnicodeKey();
  // A letter without Alt is a mnemonic only if the focused control does not want characters: "n"
  // is typed in an edit field but presses "&No" from a push button, while Alt+N does so from both.
  if (letter != WXK_NONE && letter > u' ' && !event.ControlDown() && (event.AltDown() || !(code & DLGC_WANTCHARS)) &&
      PressMnemonic(focus, static_cast<char16_t>(letter)))
    return;
  event.Skip();
}

void DialogWindow::OnCloseWindow(wxCloseEvent& event) {
  // The window manager's close: the dialog procedure decides.
  if (event.CanVeto()) event.Veto();
  // Goes through Serve, so the procedure may handle it; if it does not, OnCloseMessage turns it
  // into the Cancel command. The veto before it keeps wx from closing the dialog on its own.
  SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

}  // namespace ql::gui
