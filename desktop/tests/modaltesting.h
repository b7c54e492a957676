// Dialogs in a test: clicking their radio buttons and check boxes, running
// one modally and acting on it from inside its loop, acting on a nested one
// once it opens, pressing its buttons, and answering message boxes and file
// choosers without showing them.
#pragma once

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ql::desktop::test {

// A click on a radio button or a check box, as the control reports it.
inline void Choose(wxRadioButton* button) {
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
  event.SetEventObject(button);
  event.SetInt(1);
  button->GetEventHandler()->ProcessEvent(event);
}

inline void Click(wxCheckBox* box) {
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(box->GetValue() ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(event);
}

// Runs the dialog modally; `act` runs once it is shown, from inside its
// modal loop, and should end it. A dialog not shown within a minute, or
// still open a minute after `act`, fails the test and is ended.
inline int RunModal(wxDialog& dialog, std::function<void()> act) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kDeadline = std::chrono::minutes(1);
  wxTimer timer;
  auto deadline = Clock::now() + kDeadline;
  bool acting = false;
  bool acted = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (acting || !dialog.IsModal()) return;
    if (!acted && dialog.IsShownOnScreen()) {
      acting = true;
      act();
      acting = false;
      acted = true;
      deadline = Clock::now() + kDeadline;
      return;
    }
    if (Clock::now() < deadline) return;
    timer.Stop();
    ADD_FAILURE() << (acted ? "the dialog was still open a minute after the test acted on it"
                            : "the dialog was not shown within a minute");
    dialog.EndModal(wxID_CANCEL);
  });
  timer.Start(20);
  return dialog.ShowModal();
}

// Acts once on the first modal dialog of the title that opens while the
// object lives; `act` should end it.
class WhenDialogOpens {
 public:
  WhenDialogOpens(const wxString& title, std::function<void(wxDialog&)> act) : title_(title), act_(std::move(act)) {
    timer_.Bind(wxEVT_TIMER, &WhenDialogOpens::Look, this);
    timer_.Start(20);
  }
  bool Acted() const { return acted_; }

 private:
  void Look(wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (acted_ || !dialog || !dialog->IsModal() || dialog->GetTitle() != title_ || !dialog->IsShownOnScreen())
        continue;
      acted_ = true;
      timer_.Stop();
      act_(*dialog);
      return;
    }
  }
  wxString title_;
  std::function<void(wxDialog&)> act_;
  wxTimer timer_;
  bool acted_ = false;
};

// A button press as the button itself reports it, handled before this
// returns (a modal dialog it opens runs its loop inside).
inline void Press(wxWindow& dialog, wxWindowID id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr) << "no button " << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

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
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const Box& box : boxes_) messages.push_back(box.message);
    return messages;
  }
  void Clear() { boxes_.clear(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      boxes_.push_back({box->GetMessage().utf8_string(), box->GetTitle().utf8_string(), box->GetMessageDialogStyle(),
                        box->GetParent()});
      if (answers_.empty()) return wxID_OK;
      const int answer = answers_.front();
      answers_.pop_front();
      return answer;
    }
    if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
      choosers_.push_back(chooser->GetDirectory().utf8_string());
      openChooser_ = chooser;
    }
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog == openChooser_) openChooser_ = nullptr;
  }

 public:
  // The folders the file choosers started in.
  std::vector<std::string> choosers_;
  // The file chooser open now (the toolkit's own window, which is not
  // among wx's top-level windows), or null.
  wxFileDialog* OpenChooser() const { return openChooser_; }

 private:
  std::deque<int> answers_;
  std::vector<Box> boxes_;
  wxFileDialog* openChooser_ = nullptr;
};

}  // namespace ql::desktop::test
