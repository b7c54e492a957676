// "Button": push buttons, check boxes, radio buttons (each WS_GROUP group
// of radio buttons one group of the toolkit's, behind a hidden member that
// stands for "none checked"), push-like check boxes and radio buttons,
// group boxes and owner-drawn buttons.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

#include "controlclasses.h"
#include "nativecontrol.h"
#include "ownerdraw.h"
#include "platform/controls.h"

namespace ql::gui {
namespace {

// What a button does when clicked, asked or focused depends on this kind alone; whether it looks
// push-like is settled separately in MakeButton, so a push-like check box is still kCheck.
enum class ButtonKind { kPush, kCheck, kRadio, kGroupBox, kOwnerDrawn };

// The mask drops the flags that share the style word with the type: BS_AUTOCHECKBOX with
// BS_PUSHLIKE is 0x1003, which masks to 3 and gives kCheck. A type not listed counts as a push
// button.
ButtonKind KindOf(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case 0x0005:  // three states
    case 0x0006:
      return ButtonKind::kCheck;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return ButtonKind::kRadio;
    case BS_GROUPBOX:
      return ButtonKind::kGroupBox;
    case BS_OWNERDRAW:
      return ButtonKind::kOwnerDrawn;
    default:
      return ButtonKind::kPush;
  }
}

// Automatic buttons change their own state on a click. The others only report it and wait for the
// program's BM_SETCHECK.
bool IsAuto(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON || type == 0x0006;
}

// An owner-drawn button: its parent draws it on WM_DRAWITEM; a click or
// Space presses it.
class OwnerDrawnButton final : public wxWindow {
 public:
  OwnerDrawnButton(wxWindow* parent, const wxPoint& at, const wxSize& size)
      : wxWindow(parent, wxID_ANY, at, size, wxBORDER_NONE | wxWANTS_CHARS) {
    // The paint handler bound in MakeButton draws the whole client area, so wx need not erase the
    // background first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
  }
  bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
};

}  // namespace

// Joins the toolkit's control to Windows' button messages. User clicks enter through Clicked,
// after the toolkit has already changed what it shows; BM_CLICK and Press enter through Click,
// which has to make that change itself. Both end in BN_CLICKED.
class ButtonControl final : public NativeControl {
 public:
  // Kind and automatic behaviour are fixed from the creation style, whereas IsDefault reads the
  // current Style(). `none` is null for all but radio buttons made as wxRadioButton.
  ButtonControl(wxWindow* window, DWORD style, wxRadioButton* none)
      : NativeControl(window), kind_(KindOf(style)), automatic_(IsAuto(style)), none_(none) {}

  // Tells the dialog code how to treat the button: which one Enter presses, which ones arrows move
  // among, and that a group box is mere text.
  LRESULT DialogCode() const override {
    switch (kind_) {
      case ButtonKind::kPush:
        return DLGC_BUTTON | (IsDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
      case ButtonKind::kOwnerDrawn:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      case ButtonKind::kRadio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      case ButtonKind::kGroupBox:
        return DLGC_STATIC;
      default:
        return DLGC_BUTTON;
    }
  }
  bool TakesFocus() const override { return kind_ != ButtonKind::kGroupBox && NativeControl::TakesFocus(); }
  bool IsRadioButton() const override { return kind_ == ButtonKind::kRadio; }
  // Radio buttons the program manages itself are left out, so ChooseInGroup does not clear them by
  // hand.
  bool IsAutoRadioButton() const override { return kind_ == ButtonKind::kRadio && automatic_; }
  bool IsPushButton() const override { return kind_ == ButtonKind::kPush; }
  bool IsLabel() const override { return kind_ == ButtonKind::kGroupBox; }
  // Unlike BM_CLICK, this moves the focus to the button, and does so before the click is reported.
  void Press() override {
    if (kind_ == ButtonKind::kGroupBox) return;
    if (Window()) Window()->SetFocus();
    Click();
  }

  LRESULT OnGetCheck(WPARAM, LPARAM) { return Checked(); }
  LRESULT OnSetCheck(WPARAM wParam, LPARAM) {
    SetChecked(static_cast<int>(wParam));
    return 0;
  }
  LRESULT OnClick(WPARAM, LPARAM) {
    Click();
    return 0;
  }

  // The toolkit's click, as Windows' button reacts to it.
  void Clicked() {
    if (kind_ == ButtonKind::kCheck || kind_ == ButtonKind::kRadio) {
      // Read before anything is put back: at this point the control shows the state the click gave
      // it.
      const int now = ShownState();
      if (!automatic_)
        ShowState(state_);  // the program decides
      else if (kind_ == ButtonKind::kRadio)
        ChooseInGroup();
      else
        state_ = now;
    }
    // Sent once the state is settled, so a parent that answers with BM_GETCHECK reads the new one.
    Notify(BN_CLICKED);
  }

  // Paints an owner-drawn button through its parent.
  void DrawOwnerDrawn(wxDC& dc) {
    const wxWindow* window = Window();
    if (!window) return;
    // The bits add up: a button pressed while it has the focus is drawn with ODS_SELECTED |
    // ODS_FOCUS, 0x0011.
    UINT state = 0;
    if (pressed_) state |= ODS_SELECTED;
    if (window->HasFocus()) state |= ODS_FOCUS;
    if (!window->IsEnabled()) state |= ODS_DISABLED;
    DrawItemThroughParent(dc, *this, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, wxRect(window->GetClientSize()), 0);
  }
  // The repaint asked for here is what makes the parent draw the button anew, with or without
  // ODS_SELECTED.
  void SetPressed(bool pressed) {
    pressed_ = pressed;
    if (Window()) Window()->Refresh(false);
  }
  bool Pressed() const { return pressed_; }
  wxRadioButton* NoneMember() const { return none_; }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsDefault() const { return (Style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

  // Kinds without a check state answer 0, which is also BST_UNCHECKED.
  int Checked() const { return (kind_ == ButtonKind::kCheck || kind_ == ButtonKind::kRadio) ? ShownState() : 0; }
  void SetChecked(int state) {
    if (kind_ != ButtonKind::kCheck && kind_ != ButtonKind::kRadio) return;
    state_ = state;
    ShowState(state);
  }
  // The state the toolkit's control shows.
  int ShownState() const {
    // The cast tells which toolkit control stands behind the button. With no window left each cast
    // gives null and the answer is BST_UNCHECKED.
    if (auto* box = dynamic_cast<wxCheckBox*>(Window())) {
      const wxCheckBoxState state = box->Get3StateValue();
      return state == wxCHK_CHECKED ? BST_CHECKED : state == wxCHK_UNDETERMINED ? 2 : BST_UNCHECKED;
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(Window())) return radio->GetValue() ? BST_CHECKED : BST_UNCHECKED;
    if (auto* toggle = dynamic_cast<wxToggleButton*>(Window())) return toggle->GetValue() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
  }
  // Changes only what is shown, not state_. The wx setters used here raise no click events, so
  // Clicked is not entered again. The third state, 2, needs a box made with wxCHK_3STATE;
  // elsewhere it shows as unchecked.
  void ShowState(int state) {
    if (auto* box = dynamic_cast<wxCheckBox*>(Window())) {
      box->Set3StateValue(state == BST_CHECKED ? wxCHK_CHECKED : state == 2 && box->Is3State() ? wxCHK_UNDETERMINED
                                                                                                : wxCHK_UNCHECKED);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(Window())) {
      // A radio button of the toolkit is cleared by choosing the hidden
      // member of its group.
      if (state == BST_CHECKED)
        radio->SetValue(true);
      else if (radio->GetValue() && none_)
        none_->SetValue(true);
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(Window())) {
      // A toggle button belongs to no toolkit group, so its neighbours stay as they are;
      // ChooseInGroup sees to them.
      toggle->SetValue(state == BST_CHECKED);
    }
  }
  // An automatic radio button chosen: the others of its WS_GROUP group
  // are cleared.
  void ChooseInGroup();
  void Click() {
    if (kind_ == ButtonKind::kCheck && automatic_) {
      // Any state but checked becomes checked: 0 and 2 both give 1, and 1 gives 0.
      state_ = ShownState() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      ShowState(state_);
    } else if (kind_ == ButtonKind::kRadio && automatic_) {
      // Comes before ChooseInGroup, which reads back what the group's buttons show: the toolkit
      // must have cleared the former choice by then.
      ShowState(BST_CHECKED);
      ChooseInGroup();
    }
    Notify(BN_CLICKED);
  }

  ButtonKind kind_;
  bool automatic_;
  // The hidden member of a radio button's toolkit group.
  wxRadioButton* none_;
  // What the program last set (and, for automatic buttons, the click).
  int state_ = BST_UNCHECKED;
  // Used by owner-drawn buttons only: set on mouse down, cleared on release or when the capture is
  // lost.
  bool pressed_ = false;
};

namespace {

// ServeClass finds the methods through this table alone, so a further button message needs a row
// here.
const MessageHandler<ButtonControl> kMessages[] = {
    {BM_GETCHECK, &ButtonControl::OnGetCheck},
    {BM_SETCHECK, &ButtonControl::OnSetCheck},
    {BM_CLICK, &ButtonControl::OnClick},
};

// The controls of the WS_GROUP group `control` lies in, among its
// siblings in template order.
std::vector<ManagedWindow*> GroupOf(const ManagedWindow& control) {
  // Bounds are the nearest WS_GROUP at or before the control and the next one after it. With
  // WS_GROUP on the first and fourth of five siblings, the third one's group is the first three. A
  // control not found among its siblings gets an empty group.
  const std::vector<ManagedWindow*> siblings = ManagedWindows::ChildrenOf(control.Parent());
  const auto self = std::find(siblings.begin(), siblings.end(), &control);
  if (self == siblings.end()) return {};
  auto start = self;
  while (start != siblings.begin() && !((*start)->Style() & WS_GROUP)) --start;
  auto end = self + 1;
  while (end != siblings.end() && !((*end)->Style() & WS_GROUP)) ++end;
  return std::vector<ManagedWindow*>(start, end);
}

// The hidden member of the toolkit group a new radio button joins: that of
// the radio button made before it, unless a control from there on starts
// a WS_GROUP group (or there is none): then a new one.
wxRadioButton* GroupNone(wxWindow* parent, const WindowRequest& request) {
  bool grouped = (request.style & WS_GROUP) != 0;
  const std::vector<ManagedWindow*> siblings = ManagedWindows::ChildrenOf(request.parent);
  for (auto sibling = siblings.rbegin(); sibling != siblings.rend() && !grouped; ++sibling) {
    // Tested before the sibling's own WS_GROUP: the second button of a group meets the first,
    // which carries WS_GROUP, and must take its hidden member rather than start a new group.
    if (auto* radio = dynamic_cast<ButtonControl*>(*sibling); radio && radio->NoneMember()) return radio->NoneMember();
    if ((*sibling)->Style() & WS_GROUP) grouped = true;
  }
  // GTK starts a group with its first member chosen; as that is the hidden one, the visible
  // buttons all start unchecked. The parent window owns it, like any wx child.
  auto* none = new wxRadioButton(parent, wxID_ANY, wxString(), wxPoint(request.x, request.y), wxSize(1, 1), wxRB_GROUP);
  none->Hide();
  return none;
}

}  // namespace

// Defined down here because the table needs the complete class and this needs the table.
std::optional<LRESULT> ButtonControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<ButtonControl>(*this, kMessages, message, wParam, lParam);
}

void ButtonControl::ChooseInGroup() {
  state_ = BST_CHECKED;
  for (ManagedWindow* member : GroupOf(*this)) {
    auto* other = dynamic_cast<ButtonControl*>(member);
    // Only push-like buttons need clearing by hand; the toolkit has already cleared the
    // wxRadioButtons of the group.
    if (other && other != this && other->IsAutoRadioButton() && other->ShownState() == BST_CHECKED &&
        !dynamic_cast<wxRadioButton*>(other->Window()))
      other->SetChecked(BST_UNCHECKED);
    // Brings the stored state in line with the screen, or a button the toolkit cleared would still
    // hold BST_CHECKED in state_.
    if (other && other != this && other->IsRadioButton()) other->state_ = other->ShownState();
  }
}

// Makes the toolkit's control for the style, wraps it in a ButtonControl and binds the events that
// lead to Clicked. The caller owns the result.
std::unique_ptr<ManagedWindow> MakeButton(wxWindow* parent, const WindowRequest& request) {
  const wxPoint at(request.x, request.y);
  const wxSize size(request.width, request.height);
  const wxString label = ToWxText(request.text);
  const DWORD style = request.style;
  const bool pushLike = (style & BS_PUSHLIKE) != 0;
  wxRadioButton* none = nullptr;
  wxWindow* window = nullptr;
  switch (KindOf(style)) {
    case ButtonKind::kPush: {
      auto* button = new wxButton(parent, wxID_ANY, label, at, size);
      if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->SetDefault();
      window = button;
      break;
    }
    case ButtonKind::kCheck:
      // Push-like check boxes and radio buttons are both toggle buttons to the toolkit; the kind
      // kept in the control tells them apart.
      if (pushLike) {
        window = new wxToggleButton(parent, wxID_ANY, label, at, size);
      } else {
        long flags = (style & BS_LEFTTEXT) ? wxALIGN_RIGHT : 0;
        if ((style & BS_TYPEMASK) == 0x0005 || (style & BS_TYPEMASK) == 0x0006) flags |= wxCHK_3STATE;
        window = new wxCheckBox(parent, wxID_ANY, label, at, size, flags);
      }
      break;
    case ButtonKind::kRadio:
      if (pushLike) {
        window = new wxToggleButton(parent, wxID_ANY, label, at, size);
      } else {
        // The order matters: a wxRadioButton without wxRB_GROUP joins the group started last, so a
        // new hidden member must exist before the button does.
        none = GroupNone(parent, request);
        window = new wxRadioButton(parent, wxID_ANY, label, at, size, (style & BS_LEFTTEXT) ? wxALIGN_RIGHT : 0);
      }
      break;
    case ButtonKind::kGroupBox:
      window = new wxStaticBox(parent, wxID_ANY, label, at, size);
      break;
    case ButtonKind::kOwnerDrawn:
      window = new OwnerDrawnButton(parent, at, size);
      break;
  }
  auto control = std::make_unique<ButtonControl>(window, style, none);
  ButtonControl* made = control.get();
  // The handlers hold a bare pointer, so the control has to exist for as long as the window can
  // send these events.
  const auto clicked = [made](wxCommandEvent&) { made->Clicked(); };
  window->Bind(wxEVT_BUTTON, clicked);
  window->Bind(wxEVT_CHECKBOX, clicked);
  window->Bind(wxEVT_RADIOBUTTON, clicked);
  window->Bind(wxEVT_TOGGLEBUTTON, clicked);
  // This window is a plain wxWindow that sends no click event of its own; the mouse and key
  // handlers below call Clicked instead.
  if (KindOf(style) == ButtonKind::kOwnerDrawn) {
    window->Bind(wxEVT_PAINT, [made, window](wxPaintEvent&) {
      // wx requires a wxPaintDC in each paint handler, even if nothing gets drawn.
      wxPaintDC dc(window);
      made->DrawOwnerDrawn(dc);
    });
    window->Bind(wxEVT_LEFT_DOWN, [made, window](wxMouseEvent&) {
      if (window->AcceptsFocus()) window->SetFocus();
      // With the mouse captured, a release outside the button still arrives here and ends the
      // press.
      window->CaptureMouse();
      made->SetPressed(true);
    });
    window->Bind(wxEVT_LEFT_UP, [made, window](wxMouseEvent& event) {
      if (window->HasCapture()) window->ReleaseMouse();
      // Dragging off the button before letting go cancels the click: on a button 75 wide, a
      // release at x = 80 only lifts it.
      const bool inside = wxRect(window->GetClientSize()).Contains(event.GetPosition());
      // Read first, since SetPressed(false) wipes it. A release without a press on this button is
      // no click.
      const bool wasPressed = made->Pressed();
      made->SetPressed(false);
      if (wasPressed && inside) made->Clicked();
    });
    // The press ends without a click if something else takes the mouse. wx expects each window
    // that captures it to handle this event.
    window->Bind(wxEVT_MOUSE_CAPTURE_LOST, [made](wxMouseCaptureLostEvent&) { made->SetPressed(false); });
    // The focus is part of what the parent draws (ODS_FOCUS), so gaining or losing it needs a
    // repaint. Skip leaves wx its own focus handling.
    window->Bind(wxEVT_SET_FOCUS, [window](wxFocusEvent& event) {
      window->Refresh(false);
      event.Skip();
    });
    window->Bind(wxEVT_KILL_FOCUS, [window](wxFocusEvent& event) {
      window->Refresh(false);
      event.Skip();
    });
    // Space clicks when it is let go and never shows the button pressed.
    window->Bind(wxEVT_KEY_UP, [made](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_SPACE)
        made->Clicked();
      else
        event.Skip();
    });
  }
  made->RouteKeys(*window);
  return control;
}

}  // namespace ql::gui
