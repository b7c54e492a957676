#include "desktop/dialogs/basedialog.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>

#include "desktop/mainframe.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "platform/errors.h"
#include "platform/registry.h"

namespace ql::desktop {
namespace {

uint64_t modalDialogs = 0;

constexpr const char16_t* kValueNames[] = {u"Left", u"Top", u"Width", u"Height"};

std::u16string KeyOf(const std::u16string& name) { return std::u16string(kDialogsKey) + u"\\" + name; }

std::optional<int32_t> ReadValue(HKEY root, const std::u16string& key, const char16_t* value) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  const LONG result = RegQueryValueExW(handle, value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
  RegCloseKey(handle);
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof data) return std::nullopt;
  return static_cast<int32_t>(data);
}

}  // namespace

uint64_t ModalDialogCount() { return modalDialogs; }

wxRect PlaceDialog(const wxRect& current, const StoredPlacement& stored, const wxRect& workArea, bool resizable) {
  int x = stored.left.value_or(current.x);
  int y = stored.top.value_or(current.y);
  int width = current.width;
  int height = current.height;
  if (resizable) {
    width = std::min(stored.width.value_or(width), workArea.width);
    height = std::min(stored.height.value_or(height), workArea.height);
  }
  // Past the right or bottom edge: the last column or row one pixel inside
  // the work area's last one.
  if (x + width - 1 > workArea.x + workArea.width - 1) x = workArea.x + workArea.width - width - 1;
  if (y + height - 1 > workArea.y + workArea.height - 1) y = workArea.y + workArea.height - height - 1;
  x = std::max(x, workArea.x);
  y = std::max(y, workArea.y);
  return wxRect(x, y, width, height);
}

StoredPlacement ReadPlacement(const std::u16string& name) {
  const std::u16string key = KeyOf(name);
  std::optional<int32_t> values[4];
  for (int i = 0; i < 4; ++i) {
    values[i] = ReadValue(HKEY_CURRENT_USER, key, kValueNames[i]);
    if (!values[i]) values[i] = ReadValue(HKEY_LOCAL_MACHINE, key, kValueNames[i]);
  }
  return StoredPlacement{values[0], values[1], values[2], values[3]};
}

void WritePlacement(const std::u16string& name, const wxRect& rect) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyOf(name).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS)
    return;
  const int32_t values[] = {rect.x, rect.y, rect.width, rect.height};
  for (int i = 0; i < 4; ++i) {
    const DWORD data = static_cast<DWORD>(values[i]);
    RegSetValueExW(handle, kValueNames[i], 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  }
  RegCloseKey(handle);
}

// ---- the dialog base ------------------------------------------------------------

wxBEGIN_EVENT_TABLE(TBaseDialog, wxDialog)
  EVT_BUTTON(wxID_HELP, TBaseDialog::OnHelp)
  EVT_INIT_DIALOG(TBaseDialog::OnInitDialog)
  EVT_SIZE(TBaseDialog::OnSize)
wxEND_EVENT_TABLE()

TBaseDialog::TBaseDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style)
    : wxDialog(parent, id, title, wxDefaultPosition, size, style) {}

int TBaseDialog::ShowModal() {
  ++modalDialogs;
  CentreOnOwner();
  RestorePosition();
  // A frame shown just before the dialog has its place and size only once
  // the window manager has mapped it, which may be after the dialog was
  // placed: a dialog without a place of its own is centred again from its
  // loop, over the frame as it then stands.
  if (m_settingsName.empty() || !ReadPlacement(m_settingsName).left)
    CallAfter([this] {
      if (IsModal()) CentreOnOwner();
    });
  return wxDialog::ShowModal();
}

void TBaseDialog::CentreOnOwner() {
  // The frame as it stands when the dialog opens: at construction a
  // session's prompt may have been made over a panel not laid out yet.
  wxWindow* owner = wxGetTopLevelParent(GetParent());
  if (!owner || owner == this) return;
  const wxRect area = owner->GetScreenRect();
  if (area.IsEmpty()) return;
  const wxSize size = GetSize();
  wxPoint corner(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
  // On the owner's display, whole where it fits.
  const int display = wxDisplay::GetFromWindow(owner);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : static_cast<unsigned>(display)).GetClientArea();
  corner.x = std::max(screen.x, std::min(corner.x, screen.GetRight() + 1 - size.x));
  corner.y = std::max(screen.y, std::min(corner.y, screen.GetBottom() + 1 - size.y));
  Move(corner);
}

void TBaseDialog::EndModal(int code) {
  if (modalDialogs > 0) --modalDialogs;
  SavePosition();
  wxDialog::EndModal(code);
}

void TBaseDialog::RestorePosition() {
  if (m_settingsName.empty()) return;
  const wxRect placed = PlaceDialog(GetRect(), ReadPlacement(m_settingsName), wxGetClientDisplayRect(),
                                    HasFlag(wxRESIZE_BORDER));
  SetSize(placed, wxSIZE_AUTO);
}

void TBaseDialog::SavePosition() {
  if (m_settingsName.empty()) return;
  WritePlacement(m_settingsName, GetRect());
}

void TBaseDialog::FitToControls() {
  if (HasFlag(wxRESIZE_BORDER) || !GetSizer()) return;
  const wxSize needed = GetSizer()->ComputeFittingClientSize(this);
  const wxSize client = GetClientSize();
  if (client.y == needed.y && client.x >= needed.x) return;
  SetClientSize(std::max(client.x, needed.x), needed.y);
}

void TBaseDialog::OnInitDialog(wxInitDialogEvent& event) {
  FitToControls();
  RestorePosition();
  event.Skip();
}

void TBaseDialog::OnSize(wxSizeEvent& event) {
  // The window manager's frame is known only once the dialog is shown;
  // until then its size counted for the client area. Where the frame then
  // took the controls' room, the client area is made theirs again.
  if (IsShown()) FitToControls();
  event.Skip();
}

void TBaseDialog::OnHelp(wxCommandEvent& event) {
  if (auto* frame = dynamic_cast<TMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
    frame->ShowHelp(std::u16string(kHelpTopicPrefix) + m_helpTopic);
  event.Skip();
}

// ---- the message box ------------------------------------------------------------

long MessageBoxStyle(long style) {
  if (style & (wxICON_NONE | wxICON_EXCLAMATION | wxICON_HAND | wxICON_QUESTION | wxICON_INFORMATION)) return style;
  return style | ((style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION);
}

int MessageBoxAnswer(int modalResult) {
  switch (modalResult) {
    case wxID_OK:
      return wxOK;
    case wxID_CANCEL:
      return wxCANCEL;
    case wxID_YES:
      return wxYES;
    case wxID_NO:
      return wxNO;
    default:
      wxLogTrace("quillon4", "unexpected return code from wxMessageDialog: %d", modalResult);
      return wxCANCEL;
  }
}

int wxQuillonMessageBox(const std::u16string& message, const std::u16string& caption, long style,
                        wxWindow* parent) {
  wxMessageDialog dialog(parent, ToWx(message), ToWx(caption), MessageBoxStyle(style));
  dialog.SetYesNoCancelLabels(ToWx(Translate("wxMessageBoxYes", "Yes")), ToWx(Translate("wxMessageBoxNo", "No")),
                              ToWx(Translate("wxMessageBoxCancel", "Cancel")));
  return MessageBoxAnswer(dialog.ShowModal());
}

}  // namespace ql::desktop
