// wx dialogs in a test: clicking their radio buttons and check boxes,
// running one modally and acting on it from inside its loop, acting on one
// that opens in turn (known by its title or its window name), finding the
// one shown now, pressing its buttons, and answering message boxes and
// file choosers without showing them.
#pragma once

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/timer.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ql::testing {

// A click on a radio button or a check box, as the control reports it.
void Choose(wxRadioButton* button);
void Click(wxCheckBox* box);

// Runs the dialog modally; `act` runs once it is shown, from inside its
// modal loop, and should end it. A dialog not shown within a minute, or
// still open a minute after `act`, fails the test and is ended.
int RunModal(wxDialog& dialog, std::function<void()> act);

// The modal dialog of this title that is shown now, or null.
wxDialog* OpenDialog(const wxString& title);

// A dialog known by its window name (wxWindow::GetName), where its title
// does not tell it.
struct DialogNamed {
  wxString name;
};

// Acts once on the first modal dialog of the title (or name) that is shown
// while the object lives, from inside the dialog's loop; `act` should end
// it. A dialog still open a minute after `act` fails the test and is
// cancelled.
class WhenDialogOpens {
 public:
  WhenDialogOpens(const wxString& title, std::function<void(wxDialog&)> act);
  WhenDialogOpens(const DialogNamed& named, std::function<void(wxDialog&)> act);
  bool Acted() const { return acted_; }

 private:
  WhenDialogOpens(std::function<bool(const wxDialog&)> matches, std::function<void(wxDialog&)> act);
  void Look(wxTimerEvent&);
  // The shown modal dialog the object is after, or null.
  wxDialog* Shown() const;

  std::function<bool(const wxDialog&)> matches_;
  std::function<void(wxDialog&)> act_;
  wxTimer timer_;
  bool acted_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

// A button press as the button itself reports it, handled before this
// returns (a modal dialog it opens runs its loop inside).
void Press(wxWindow& dialog, wxWindowID id);

// Message boxes opened while the object lives are answered without being
// shown, with the next queued answer (wxID_OK when none is queued). Every
// other modal dialog is shown as usual; the folders file choosers start in
// are written down.
class ModalAnswers : public wxModalDialogHook {
 public:
  struct Box {
    std::string message;
    std::string caption;
    long style;
    wxWindow* parent;
  };

  ModalAnswers() { Register(); }
  ~ModalAnswers() override { Unregister(); }

  void Answer(int answer) { answers_.push_back(answer); }
  const std::vector<Box>& Boxes() const { return boxes_; }
  // The messages of the boxes seen, for comparisons.
  std::vector<std::string> Messages() const;
  void Clear() { boxes_.clear(); }

  // The folders the file choosers started in.
  std::vector<std::string> choosers_;
  // The file chooser open now (the toolkit's own window, which is not
  // among wx's top-level windows), or null.
  wxFileDialog* OpenChooser() const { return openChooser_; }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  std::deque<int> answers_;
  std::vector<Box> boxes_;
  wxFileDialog* openChooser_ = nullptr;
};

}  // namespace ql::testing
