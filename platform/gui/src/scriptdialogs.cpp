/*
 * Shows the modal dialogs that scripts ask for: a dialog built from a script's own description, an
 * input box and a text report, while the file, colour, font and print requests are handed on to
 * other functions. The three dialogs share one course: OwnerWindow finds a toolkit parent for the
 * HWND, the dialog runs on the stack with ShowModal, and its end code is turned into a result.
 * Without a parent no dialog appears and an empty or zero result comes back. What the user entered
 * goes into the caller's description only when the dialog ends with OK or a push button.
 */
#include "scriptdialogs.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include <vector>

#include "choosers.h"
#include "filedialog.h"
#include "hostwindowadapter.h"
#include "platform/errors.h"
#include "platform/windowtree.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// The modal loop's codes beside wxID_OK and wxID_CANCEL: a push button
// ends with its own id (101 and up, below wx's own ids).
constexpr int kCancelScriptCode = kCancelScriptCommand;
// The owner's title is cut to this many characters.
constexpr size_t kTitleLimit = 119;
// The report dialog's layout in dialog units.
constexpr int kReportWidth = 316;
// The text field and its 7-unit margins give the width, 7 + 302 + 7 = 316; the buttons' bottom
// edge and a margin give the height, 159 + 14 + 7 = 180.
constexpr int kReportHeight = 180;

wxString ToWx(const std::u16string& text) { return wxString::FromUTF8(Utf16ToUtf8(text)); }

std::u16string FromWx(const wxString& text) { return Utf8ToUtf16(std::string(text.utf8_str())); }

// The top-level window of the owner or of the nearest host window it lies
// in (a window made with CreateWindowEx inside a host window), or null.
wxWindow* OwnerWindow(HWND owner) {
  // Toolkit windows may be used on the main thread only, so other threads are turned away before
  // the lookup.
  if (!wxThread::IsMain()) return nullptr;
  // Starts with the owner itself and climbs through its parents. A null owner skips the loop and
  // ends in the error below.
  for (HWND window = owner; window; window = GetParent(window)) {
    auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window));
    if (adapter && adapter->Window()) return wxGetTopLevelParent(adapter->Window());
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

// A password field shows an asterisk for each character, as the dialogs
// the scripts were written for do (GTK's own placeholder is a bullet).
void ShowAsterisks(wxTextCtrl& field) {
  if (GtkWidget* widget = static_cast<GtkWidget*>(field.GetHandle()); widget && GTK_IS_ENTRY(widget)) {
    gtk_entry_set_invisible_char(GTK_ENTRY(widget), '*');
  }
}

// Splits a list's text at tabs. Empty text gives no items, but a tab always separates two, so
// "a\t" gives "a" and an empty item.
std::vector<wxString> Items(const std::u16string& text) {
  std::vector<wxString> items;
  if (text.empty()) return items;
  size_t start = 0;
  for (;;) {
    const size_t tab = text.find(u'\t', start);
    items.push_back(ToWx(text.substr(start, tab == std::u16string::npos ? std::u16string::npos : tab - start)));
    if (tab == std::u16string::npos) break;
    start = tab + 1;
  }
  return items;
}

// The dialog of a script's definition: one wx control per control of the
// description, loaded from it; the controls are read back into it when
// the dialog closes with OK or a push button.
class ScriptDialogWindow final : public wxDialog {
 public:
  ScriptDialogWindow(wxWindow* parent, ScriptDialogSpec& spec)
      : wxDialog(parent, wxID_ANY, ToWx(spec.caption), wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
        spec_(spec) {
    SetName("ScriptDialog");
    // Each window goes in at its control's index; ReadBack and TransferDataToWindow rely on the
    // two lists running in step.
    for (ScriptDialogControl& control : spec.controls) windows_.push_back(MakeControl(control));
    // Sizes in the description are dialog units, which depend on the dialog's font, so the
    // conversion needs the dialog to exist already.
    SetClientSize(ConvertDialogToPixels(wxSize(spec.width, spec.height)));
    // A position is an offset from the parent's top left corner on the screen; 0, 0 stands for no
    // position and centres the dialog.
    if (parent && (spec.x != 0 || spec.y != 0)) {
      const wxPoint origin = parent->GetScreenPosition();
      SetPosition(origin + ConvertDialogToPixels(wxPoint(spec.x, spec.y)));
    } else {
      CentreOnParent();
    }
    Bind(wxEVT_BUTTON, &ScriptDialogWindow::OnButton, this);
    Bind(wxEVT_CONTEXT_MENU, &ScriptDialogWindow::OnContextMenu, this);
    // The id of the context menu's entry doubles as the modal code, so choosing it ends the dialog
    // with the code that RunScriptDialog looks for.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { EndModal(kCancelScriptCode); }, kCancelScriptCode);
    // The dialog is a local of RunScriptDialog, so closing it only ends the modal loop and
    // destroys nothing here.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
    SetEscapeId(wxID_CANCEL);
  }

  // The controls' states into the description.
  void ReadBack() {
    for (size_t i = 0; i < spec_.controls.size(); ++i) {
      ScriptDialogControl& control = spec_.controls[i];
      wxWindow* window = windows_[i];
      // The casts depend on MakeControl creating exactly these classes for these kinds; a change
      // to one switch has to be made in the other.
      switch (control.kind) {
        case ScriptControlKind::kCheckBox: control.checked = static_cast<wxCheckBox*>(window)->GetValue(); break;
        case ScriptControlKind::kOptionButton:
          control.checked = static_cast<wxRadioButton*>(window)->GetValue();
          break;
        case ScriptControlKind::kDropDownList:
          // GetSelection gives wxNOT_FOUND, -1, when no item is selected, and MakeControl accepts
          // that value as no selection.
          control.selection = static_cast<wxChoice*>(window)->GetSelection();
          break;
        case ScriptControlKind::kListBox: control.selection = static_cast<wxListBox*>(window)->GetSelection(); break;
        case ScriptControlKind::kTextBox:
        case ScriptControlKind::kHiddenTextBox:
          control.value = FromWx(static_cast<wxTextCtrl*>(window)->GetValue());
          break;
        // Buttons, labels and group boxes hold nothing the user can change.
        default: break;
      }
    }
  }

 private:
  // Creates the window for one control with its starting state. The checked state of option
  // buttons is the exception and waits for TransferDataToWindow.
  wxWindow* MakeControl(const ScriptDialogControl& control) {
    const wxPoint at = ConvertDialogToPixels(wxPoint(control.x, control.y));
    const wxSize size = ConvertDialogToPixels(wxSize(control.width, control.height));
    const wxString label = ToWx(control.text);
    wxWindow* window = nullptr;
    switch (control.kind) {
      case ScriptControlKind::kOkButton: {
        auto* button = new wxButton(this, wxID_OK, "&Ok", at, size);
        button->SetDefault();
        window = button;
        break;
      }
      case ScriptControlKind::kCancelButton: window = new wxButton(this, wxID_CANCEL, "&Cancel", at, size); break;
      case ScriptControlKind::kPushButton: window = new wxButton(this, control.id, label, at, size); break;
      case ScriptControlKind::kCheckBox: {
        auto* box = new wxCheckBox(this, control.id, label, at, size);
        box->SetValue(control.checked);
        window = box;
        break;
      }
      case ScriptControlKind::kDropDownList: {
        const std::vector<wxString> items = Items(control.text);
        // The height of -1 leaves the closed list at its natural height, whatever the description
        // gives.
        auto* choice = new wxChoice(this, control.id, at, wxSize(size.x, -1), items.size(), items.data());
        // An index outside the items, such as -1 or one left from a longer list, selects nothing.
        if (control.selection >= 0 && static_cast<size_t>(control.selection) < items.size()) {
          choice->SetSelection(control.selection);
        }
        window = choice;
        break;
      }
      case ScriptControlKind::kListBox: {
        const std::vector<wxString> items = Items(control.text);
        auto* list = new wxListBox(this, control.id, at, size, items.size(), items.data(), wxLB_SINGLE | wxBORDER_SUNKEN);
        if (control.selection >= 0 && static_cast<size_t>(control.selection) < items.size()) {
          list->SetSelection(control.selection);
        }
        window = list;
        break;
      }
      case ScriptControlKind::kText: window = new wxStaticText(this, control.id, label, at, size); break;
      case ScriptControlKind::kTextBox:
      case ScriptControlKind::kHiddenTextBox: {
        const bool hidden = control.kind == ScriptControlKind::kHiddenTextBox;
        auto* field = new wxTextCtrl(this, control.id, ToWx(control.value), at, size, hidden ? wxTE_PASSWORD : 0);
        if (hidden) ShowAsterisks(*field);
        window = field;
        break;
      }
      case ScriptControlKind::kGroupBox: window = new wxStaticBox(this, control.id, label, at, size); break;
      case ScriptControlKind::kOptionButton: {
        // wxRB_GROUP opens a new group, and the buttons created after it join that group until the
        // next one with the flag. The order of the controls in the description therefore decides
        // the grouping.
        auto* option = new wxRadioButton(this, control.id, label, at, size, control.startsGroup ? wxRB_GROUP : 0);
        window = option;
        break;
      }
    }
    // The control's font handle is looked up among the backend's objects; when it is not found
    // there, the control keeps the dialog's font.
    if (control.font) {
      if (WxBackend* backend = WxBackend::Instance()) {
        if (FontObject* font = backend->Objects().Font(control.font)) window->SetFont(font->font);
      }
    }
    return window;
  }

  // Option buttons are checked once all exist: making a button of a group
  // checks the group's first.
  bool TransferDataToWindow() override {
    // wx calls this while it prepares the dialog for showing, after the constructor. Checking one
    // button clears the others in its group, so if a description marks two, the later one wins.
    for (size_t i = 0; i < spec_.controls.size(); ++i) {
      if (spec_.controls[i].kind == ScriptControlKind::kOptionButton && spec_.controls[i].checked) {
        static_cast<wxRadioButton*>(windows_[i])->SetValue(true);
      }
    }
    return wxDialog::TransferDataToWindow();
  }

  // Ends the dialog with the button's own id. Other ids must belong to a push button of the
  // description; any other button event is ignored.
  void OnButton(wxCommandEvent& event) {
    if (event.GetId() == wxID_OK || event.GetId() == wxID_CANCEL) {
      EndModal(event.GetId());
      return;
    }
    for (const ScriptDialogControl& control : spec_.controls) {
      if (control.id == event.GetId() && control.kind == ScriptControlKind::kPushButton) {
        EndModal(control.id);
        return;
      }
    }
  }

  void OnContextMenu(wxContextMenuEvent&) {
    wxMenu menu;
    menu.Append(kCancelScriptCode, "Cancel script");
    // PopupMenu returns only once the menu has closed, so a local menu is enough; the choice
    // arrives as the wxEVT_MENU bound in the constructor.
    PopupMenu(&menu);
  }

  // The caller's description, not a copy: it must outlive the dialog, and its controls must not be
  // added, removed or reordered while the dialog is open.
  ScriptDialogSpec& spec_;
  std::vector<wxWindow*> windows_;
};

}  // namespace

ScriptDialogResult WxDialogBackend::RunScriptDialog(ScriptDialogSpec& spec, HWND owner) {
  wxWindow* parent = OwnerWindow(owner);
  if (!parent) return {};
  ScriptDialogWindow dialog(parent, spec);
  const int code = dialog.ShowModal();
  switch (code) {
    // ReadBack needs the controls, so it runs while the dialog is still in scope. The two
    // cancelling ends skip it and leave the description as the script gave it.
    case wxID_OK: dialog.ReadBack(); return {ScriptDialogEnd::kOk, 1};
    case wxID_CANCEL: return {ScriptDialogEnd::kCancel, 2};
    case kCancelScriptCode: return {ScriptDialogEnd::kCancelScript, 0};
    // Only push buttons end with other codes, so the code is the id of the button pressed; a
    // button with id 101 gives 101.
    default:
      dialog.ReadBack();
      return {ScriptDialogEnd::kPushButton, code};
  }
}

std::u16string WxDialogBackend::DialogOwnerTitle(HWND owner) {
  wxWindow* parent = OwnerWindow(owner);
  if (!parent) return {};
  return FromWx(parent->GetLabel()).substr(0, kTitleLimit);
}

// Returns IDOK with the typed text in spec.text, IDCANCEL with the text unchanged, or 0 when no
// owner window was found.
int WxDialogBackend::RunInputBox(InputBoxSpec& spec, HWND owner) {
  wxWindow* parent = OwnerWindow(owner);
  if (!parent) return 0;
  wxDialog dialog(parent, wxID_ANY, ToWx(spec.title));
  dialog.SetName("InputBox");
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(&dialog, wxID_ANY, ToWx(spec.prompt)), 0, wxALL, 8);
  auto* field = new wxTextCtrl(&dialog, wxID_ANY, ToWx(spec.text), wxDefaultPosition,
                               dialog.ConvertDialogToPixels(wxSize(180, 12)), spec.hideTyping ? wxTE_PASSWORD : 0);
  field->SetName("InputText");
  if (spec.hideTyping) ShowAsterisks(*field);
  column->Add(field, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(&dialog, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL, 4);
  // Leaving out the button does not rule out IDCANCEL: every end other than wxID_OK gives it.
  if (spec.showCancel) buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  dialog.SetSizerAndFit(column);
  dialog.CentreOnParent();
  dialog.SetEscapeId(wxID_CANCEL);
  // Puts the caret in the field, so the user can type at once; Enter still reaches OK, the default
  // button.
  field->SetFocus();
  if (dialog.ShowModal() != wxID_OK) return IDCANCEL;
  spec.text = FromWx(field->GetValue());
  return IDOK;
}

// Shows read-only text until it is closed. Every way of closing gives IDOK; 0 means that no owner
// window was found.
int WxDialogBackend::ShowTextReport(const TextReportSpec& spec, HWND owner) {
  wxWindow* parent = OwnerWindow(owner);
  if (!parent) return 0;
  wxDialog dialog(parent, wxID_ANY, ToWx(spec.caption));
  dialog.SetName("TextReport");
  dialog.SetClientSize(dialog.ConvertDialogToPixels(wxSize(kReportWidth, kReportHeight)));
  auto* text = new wxTextCtrl(&dialog, wxID_ANY, ToWx(spec.text), dialog.ConvertDialogToPixels(wxPoint(7, 7)),
                              dialog.ConvertDialogToPixels(wxSize(302, 147)),
                              wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
  text->SetName("ReportText");
  auto* close = new wxButton(&dialog, wxID_OK, "Close", dialog.ConvertDialogToPixels(wxPoint(106, 159)),
                             dialog.ConvertDialogToPixels(wxSize(50, 14)));
  close->SetDefault();
  // With Help the two buttons span 106 to 210, centred in the width of 316; without it Close keeps
  // the same place.
  if (spec.help) {
    auto* help = new wxButton(&dialog, wxID_HELP, "Help", dialog.ConvertDialogToPixels(wxPoint(160, 159)),
                              dialog.ConvertDialogToPixels(wxSize(50, 14)));
    // The handler does not skip the event, so the report stays open while help is called.
    // Capturing spec by reference holds because ShowModal returns before this function does.
    help->Bind(wxEVT_BUTTON, [&spec](wxCommandEvent&) { spec.help(); });
  }
  // Close carries wxID_OK, so Escape has to be pointed at that id to act like the button.
  dialog.SetEscapeId(wxID_OK);
  dialog.CentreOnParent();
  dialog.ShowModal();
  return IDOK;
}

// This request and the three below go to functions that fill in the caller's structure, and their
// result is returned unchanged.
BOOL WxDialogBackend::GetOpenFileName(OPENFILENAMEW& request) { return ChooseFileToOpen(request); }
BOOL WxDialogBackend::ChooseColor(CHOOSECOLORW& request) { return ChooseColourDialog(request); }
BOOL WxDialogBackend::ChooseFont(CHOOSEFONTW& request) { return ChooseFontDialog(request); }
BOOL WxDialogBackend::PrintSetup(PRINTDLGW& request) { return PrintSetupDialog(request); }

}  // namespace ql::gui
