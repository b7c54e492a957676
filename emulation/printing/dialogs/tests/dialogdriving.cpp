/*
 * Drives modal dialogs from a test whose own code is blocked inside ShowModal. ModalScript keeps a
 * queue of named steps and runs them from timers, which go on firing in the event loops of the
 * dialogs; a step is repeated until it returns true or the deadline passes. When a step itself
 * opens a modal dialog, a timer one level deeper carries on with the next step. The helpers send
 * real keys and clicks through xdotool, and ChooseSizeAndMarginThenOk combines them into one visit
 * to the page set-up dialog.
 */
#include "dialogdriving.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <algorithm>
#include <memory>

#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

// Last: the X headers define names such as None and Bool.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::printing::test {

using ql::testing::OpenDialog;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

namespace {

// How many modal dialogs are open.
size_t ModalDepth() {
  size_t depth = 0;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) ++depth;
  }
  return depth;
}

}  // namespace

class ModalScript::Ticker : public wxTimer {
 public:
  Ticker(ModalScript& script, size_t level) : script_(script), level_(level) {}
  void Notify() override { script_.Tick(level_); }

 private:
  ModalScript& script_;
  size_t level_;
};

ModalScript::ModalScript(std::chrono::seconds deadline) : deadline_(deadline) {}

ModalScript::~ModalScript() = default;

// The first step starts the timer and the deadline clock, so time spent before it does not count;
// steps added while the timer runs just join the queue.
ModalScript& ModalScript::Then(std::string name, Step step) {
  steps_.push_back({std::move(name), std::move(step)});
  if (!TickerAt(0).IsRunning()) {
    stepStart_ = std::chrono::steady_clock::now();
    TickerAt(0).Start(50);
  }
  return *this;
}

// Tickers are held by pointer, so adding a deeper one does not move a ticker whose Notify is still
// running.
ModalScript::Ticker& ModalScript::TickerAt(size_t level) {
  while (tickers_.size() <= level) tickers_.push_back(std::make_unique<Ticker>(*this, tickers_.size()));
  return *tickers_[level];
}

// Runs the current step once. Suppose step 2 opens a message box and blocks: the ticker one level
// down sees a greater depth, moves next_ to 3 and runs step 3 inside the box. When step 2 finally
// returns, next_ is no longer 2 and is not advanced again.
void ModalScript::Tick(size_t level) {
  if (Done()) return;
  const size_t depth = ModalDepth();
  // With no new dialog open, the step in progress is merely pumping events, for example in
  // RunUntil, and no other step may start inside it.
  if (!runningDepths_.empty() && runningDepths_.back() >= depth) return;
  // Inside a step that opened a modal dialog: that step has done its part.
  if (!runningSteps_.empty() && next_ == runningSteps_.back()) {
    ++next_;
    stepStart_ = std::chrono::steady_clock::now();
    if (Done()) return;
  }
  runningDepths_.push_back(depth);
  // This level's Notify stays on the stack for as long as the step runs, so ticks from a nested
  // event loop have to come from the next level's timer.
  TickerAt(level + 1).Start(50);
  const size_t step = next_;
  runningSteps_.push_back(step);
  if (steps_[step].step()) {
    // Steps run inside it may have gone on already.
    if (next_ == step) ++next_;
    stepStart_ = std::chrono::steady_clock::now();
  } else if (next_ == step && std::chrono::steady_clock::now() - stepStart_ > deadline_) {
    ADD_FAILURE() << "step \"" << steps_[step].name << "\" did not come true";
    // Gives up the remaining steps and ends every modal dialog, so that the blocked ShowModal
    // calls return and the test fails instead of hanging.
    next_ = steps_.size();
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(2);
    }
  }
  TickerAt(level + 1).Stop();
  runningSteps_.pop_back();
  runningDepths_.pop_back();
  if (Done()) {
    for (auto& ticker : tickers_) ticker->Stop();
  }
}

// Keys go to the window that has the X focus, so the dialog is focused first and the control after
// it. Focus on a direct child of the control counts too.
bool FocusControl(wxDialog& dialog, wxWindow& control) {
  const unsigned long xid = GDK_WINDOW_XID(gtk_widget_get_window(dialog.GetHandle()));
  if (!XDoTool::Focus(xid) || !RunUntil([&] { return dialog.IsActive(); })) return false;
  control.SetFocus();
  return RunUntil([&] {
    const wxWindow* focus = wxWindow::FindFocus();
    return focus == &control || (focus && focus->GetParent() == &control);
  });
}

// Success means the selection differs from the one before the key, so Up on the first entry cannot
// succeed.
bool MoveSelection(wxDialog& dialog, wxChoice& list, const std::string& key) {
  const int before = list.GetSelection();
  return FocusControl(dialog, list) && XDoTool::Key(key) && RunUntil([&] { return list.GetSelection() != before; });
}

bool ClickOn(wxWindow& control) {
  const wxRect area = control.GetScreenRect();
  const wxPoint centre(area.x + area.width / 2, area.y + area.height / 2);
  // The --sync option waits for the pointer to arrive before the click is sent.
  return XDoTool::Run({"mousemove", "--sync", std::to_string(centre.x), std::to_string(centre.y)}) &&
         XDoTool::Click(1);
}

bool KeepScreenshot(const std::string& name) {
  return ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath(name));
}

std::string ShownIn(wxWindow* dialog, int listId) {
  auto* list = ControlOf<wxChoice>(dialog, listId);
  return list ? list->GetStringSelection().utf8_string() : "(no list)";
}

// Message boxes are recorded and given the prepared answer. For any other dialog only the title is
// noted, and wxID_NONE lets it open normally.
int BoxAnswers::Enter(wxDialog* dialog) {
  auto* box = dynamic_cast<wxMessageDialog*>(dialog);
  if (!box) {
    dialogs.push_back(dialog->GetTitle().utf8_string());
    return wxID_NONE;
  }
  texts.push_back(box->GetMessage().utf8_string());
  captions.push_back(box->GetTitle().utf8_string());
  return answer_;
}

void ChooseSizeAndMarginThenOk(ModalScript& script, wxTopLevelWindow& terminalFrame, const std::string& picture,
                               PageSetupVisit& visit) {
  // The steps run after this function has returned, so they share the dialog pointer by ownership.
  // The frame and visit are captured by reference and must outlive the script.
  auto dialog = std::make_shared<wxDialog*>(nullptr);
  script.Then("page set-up shown", [dialog] { return (*dialog = OpenDialog("QUILLON IBM PRINTER")) != nullptr; })
      .Then("over the terminal",
            [dialog, &terminalFrame, &visit] {
              visit.terminalOff = !terminalFrame.IsEnabled();
              visit.placedOver = terminalFrame.GetScreenRect().Contains((*dialog)->GetScreenRect().GetTopLeft());
              auto* unit = ControlOf<wxStaticText>(*dialog, 1130);
              visit.unit = unit ? unit->GetLabel().utf8_string() : "(no unit)";
              return true;
            })
      .Then("size", [dialog] { return MoveSelection(**dialog, *ControlOf<wxChoice>(*dialog, 1511), "Up"); })
      .Then("left margin", [dialog] { return MoveSelection(**dialog, *ControlOf<wxChoice>(*dialog, 1508), "Down"); })
      .Then("picture",
            [dialog, picture, &visit] {
              visit.size = ShownIn(*dialog, 1511);
              visit.margin = ShownIn(*dialog, 1508);
              EXPECT_TRUE(KeepScreenshot(picture));
              return true;
            })
      .Then("OK", [dialog] { return ClickOn(*(*dialog)->FindWindow(1)); });
}

// Returns the value of the first line that starts with the key and an equals sign: for key "Left",
// the line "Left=5" gives "5", with a trailing carriage return dropped. A last line without a
// newline is read as well.
std::string SavedValue(const std::string& text, const std::string& key) {
  const std::string start = key + "=";
  for (size_t line = 0; line < text.size();) {
    const size_t end = std::min(text.find('\n', line), text.size());
    std::string_view row(text.data() + line, end - line);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.starts_with(start)) return std::string(row.substr(start.size()));
    line = end + 1;
  }
  return "(none)";
}

int32_t TwipsOf(const std::string& entry, const std::string& unit) {
  // In inches, "1.25" gives 1800; for any other unit text the centimetre factor applies, so "2.5"
  // gives 1414.316, cut to 1414.
  const double perUnit = unit == "(inches)" ? 1440.0 : 565.7264;
  return static_cast<int32_t>(std::trunc(std::strtod(entry.c_str(), nullptr) * perUnit));
}

}  // namespace ql::printing::test
