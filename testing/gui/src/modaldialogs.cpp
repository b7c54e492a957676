/*
 * Drives wx dialogs from inside their own modal loops, where the code that called ShowModal is
 * blocked. Timers look every 20 ms for a shown modal dialog, run the test's action once, then keep
 * a deadline so that a forgotten dialog fails the test rather than hanging it. Control clicks are
 * made as events handed straight to the handlers, and a modal hook answers message boxes before
 * they appear.
 */
#include "testing/gui/modaldialogs.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <utility>

namespace ql::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::minutes(1);
constexpr int kLookMs = 20;

}  // namespace

void Choose(wxRadioButton* button) {
  // SetValue sends no event of its own, so the handlers hear of the change only through the one
  // built below.
  button->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
  event.SetEventObject(button);
  event.SetInt(1);
  button->GetEventHandler()->ProcessEvent(event);
}

void Click(wxCheckBox* box) {
  // The box is toggled first because the event carries the new state: an unchecked box becomes
  // checked and reports 1.
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(box->GetValue() ? 1 : 0);
  box->GetEventHandler()->ProcessEvent(event);
}

int RunModal(wxDialog& dialog, std::function<void()> act) {
  wxTimer timer;
  auto deadline = Clock::now() + kDeadline;
  bool acting = false;
  bool acted = false;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The action may run a nested loop in which this timer ticks again; acting keeps it from being
    // entered twice. IsModal is false before the loop starts and after EndModal, when there is
    // nothing to end.
    if (acting || !dialog.IsModal()) return;
    if (!acted && dialog.IsShownOnScreen()) {
      acting = true;
      act();
      acting = false;
      acted = true;
      // The minute starts afresh here, so time spent waiting for the dialog or inside the action
      // does not count against closing it.
      deadline = Clock::now() + kDeadline;
      return;
    }
    if (Clock::now() < deadline) return;
    timer.Stop();
    ADD_FAILURE() << (acted ? "the dialog was still open a minute after the test acted on it"
                            : "the dialog was not shown within a minute");
    dialog.EndModal(wxID_CANCEL);
  });
  timer.Start(kLookMs);
  return dialog.ShowModal();
}

wxDialog* OpenDialog(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->GetTitle() == title && dialog->IsShownOnScreen()) return dialog;
  }
  return nullptr;
}

WhenDialogOpens::WhenDialogOpens(const wxString& title, std::function<void(wxDialog&)> act)
    : WhenDialogOpens([title](const wxDialog& dialog) { return dialog.GetTitle() == title; }, std::move(act)) {}

WhenDialogOpens::WhenDialogOpens(const DialogNamed& named, std::function<void(wxDialog&)> act)
    : WhenDialogOpens([name = named.name](const wxDialog& dialog) { return dialog.GetName() == name; },
                      std::move(act)) {}

WhenDialogOpens::WhenDialogOpens(std::function<bool(const wxDialog&)> matches, std::function<void(wxDialog&)> act)
    : matches_(std::move(matches)), act_(std::move(act)) {
  timer_.Bind(wxEVT_TIMER, &WhenDialogOpens::Look, this);
  timer_.Start(kLookMs);
}

wxDialog* WhenDialogOpens::Shown() const {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->IsShownOnScreen() && matches_(*dialog)) return dialog;
  }
  return nullptr;
}

void WhenDialogOpens::Look(wxTimerEvent&) {
  wxDialog* dialog = Shown();
  if (!acted_) {
    if (!dialog) return;
    // Marked before the action runs: a tick from a loop nested in it then goes to the watching
    // part below instead of acting again. The deadline is also set first, so here the action's own
    // time counts towards the minute.
    acted_ = true;
    deadline_ = Clock::now() + kDeadline;
    act_(*dialog);
    return;
  }
  // After the act: watched until it has gone.
  if (!dialog) {
    // With the timer stopped, a later dialog that matches is left alone.
    timer_.Stop();
  } else if (Clock::now() > deadline_) {
    timer_.Stop();
    ADD_FAILURE() << "the dialog was still open a minute after the test acted on it";
    dialog->EndModal(wxID_CANCEL);
  }
}

void Press(wxWindow& dialog, wxWindowID id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr) << "no button " << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> ModalAnswers::Messages() const {
  std::vector<std::string> messages;
  for (const Box& box : boxes_) messages.push_back(box.message);
  return messages;
}

int ModalAnswers::Enter(wxDialog* dialog) {
  if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
    boxes_.push_back({box->GetMessage().utf8_string(), box->GetTitle().utf8_string(), box->GetMessageDialogStyle(),
                      box->GetParent()});
    // Any result but wxID_NONE becomes ShowModal's return value and the box is not shown. Queued
    // answers are used up in order, one a box.
    if (answers_.empty()) return wxID_OK;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
    choosers_.push_back(chooser->GetDirectory().utf8_string());
    openChooser_ = chooser;
  }
  // wxID_NONE lets the dialog be shown as usual, file choosers included.
  return wxID_NONE;
}

void ModalAnswers::Exit(wxDialog* dialog) {
  // Other dialogs closing while the chooser is open leave the pointer as it is.
  if (dialog == openChooser_) openChooser_ = nullptr;
}

}  // namespace ql::testing
