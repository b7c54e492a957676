// The base of every desktop dialog: a remembered position and size in the
// user's registry (below "Software\Corvane\Quillon4\desktop\dialogs", one
// key per dialog with the values Left, Top, Width and Height), a help
// button that asks the main frame for the dialog's topic, and the count of
// open modal dialogs. Also the desktop's message box.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ql::desktop {

// Modal dialogs open now (message boxes are not counted).
uint64_t ModalDialogCount();

// Where a dialog goes: at the stored corner, at the stored size when it
// can be resized (else its current one), pulled into the work area. A
// stored value that is missing keeps the current one.
struct StoredPlacement {
  std::optional<int32_t> left, top, width, height;
};
wxRect PlaceDialog(const wxRect& current, const StoredPlacement& stored, const wxRect& workArea, bool resizable);

// The placement kept for a dialog's settings name, and keeping one.
StoredPlacement ReadPlacement(const std::u16string& name);
void WritePlacement(const std::u16string& name, const wxRect& rect);

class TBaseDialog : public wxDialog {
 public:
  TBaseDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size, long style);

  // Counted, centred on the top-level window it belongs to, and placed
  // where it was last closed.
  int ShowModal() override;
  // Uncounted and remembered; every way of closing passes here.
  void EndModal(int code) override;

  void RestorePosition();
  void SavePosition();
  // Centred on the top-level window of its parent as that stands now,
  // within that window's display.
  void CentreOnOwner();
  // A dialog without resize border: its client area as high as its
  // controls need (growing or shrinking from the top edge) and never
  // narrower than they need.
  void FitToControls();

 protected:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnHelp(wxCommandEvent& event);

  // Empty: the position is neither restored nor kept.
  std::u16string m_settingsName;
  // Help asks for "quillon4." and this.
  std::u16string m_helpTopic;

 private:
  wxDECLARE_EVENT_TABLE();
};

// The desktop's message box: wx's message dialog with translated Yes, No
// and Cancel labels and an icon chosen when none is given. Answers wxOK,
// wxYES, wxNO or wxCANCEL.
int wxQuillonMessageBox(const std::u16string& message, const std::u16string& caption, long style,
                        wxWindow* parent);

// wx's answer as the message box reports it; anything unexpected is
// wxCANCEL.
int MessageBoxAnswer(int modalResult);
// The style with the icon the box shows: the given one, else a question
// for a Yes button and information otherwise.
long MessageBoxStyle(long style);

}  // namespace ql::desktop
