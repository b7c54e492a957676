// The printer configuration dialogs driven as a person drives them: through
// the test's X server with xdotool, from inside the dialogs' modal loops.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ql::printing::test {

// Steps run from timers while a modal loop runs (the dialog's own, or one
// it opens), each once it answers true. A step that drives xdotool serves
// events itself; a step that opens a nested modal dialog lets the next
// steps run inside that dialog's loop, from a timer of their own (a timer
// does not fire inside its own handler). A step that has not come true
// within the deadline fails the test and ends every modal dialog, so that
// the code that opened them returns.
class ModalScript {
 public:
  using Step = std::function<bool()>;
  explicit ModalScript(std::chrono::seconds deadline = std::chrono::seconds(60));
  ~ModalScript();
  ModalScript& Then(std::string name, Step step);
  bool Done() const { return next_ == steps_.size(); }

 private:
  class Ticker;
  void Tick(size_t level);
  Ticker& TickerAt(size_t level);

  struct Entry {
    std::string name;
    Step step;
  };
  std::vector<Entry> steps_;
  size_t next_ = 0;
  std::chrono::seconds deadline_;
  std::chrono::steady_clock::time_point stepStart_;
  // The modal depth each running step started at, and the step, innermost
  // last.
  std::vector<size_t> runningDepths_;
  std::vector<size_t> runningSteps_;
  std::vector<std::unique_ptr<Ticker>> tickers_;
};

// The dialog's control of the id, as its type; null when it has none.
template <typename Control>
Control* ControlOf(wxWindow* dialog, int id) {
  return dialog ? dynamic_cast<Control*>(dialog->FindWindow(id)) : nullptr;
}
// Gives the dialog the X server's keyboard focus and the control wx's.
bool FocusControl(wxDialog& dialog, wxWindow& control);
// Moves a focused drop-down list's selection with a key ("Down", "Up").
bool MoveSelection(wxDialog& dialog, wxChoice& list, const std::string& key);
// A click of the first button at the control's centre.
bool ClickOn(wxWindow& control);
// The screen as a PNG among the tests' kept pictures; false when it fails.
bool KeepScreenshot(const std::string& name);

// The text a list shows, or "(no list)".
std::string ShownIn(wxWindow* dialog, int listId);

// Message boxes answered without being shown, their texts kept; the
// titles of the other modal dialogs that open are kept too.
class BoxAnswers : public wxModalDialogHook {
 public:
  explicit BoxAnswers(int answer) : answer_(answer) { Register(); }
  ~BoxAnswers() override { Unregister(); }
  std::vector<std::string> texts;
  std::vector<std::string> captions;
  std::vector<std::string> dialogs;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  int answer_;
};

// What the steps of ChooseSizeAndMargin saw and chose.
struct PageSetupVisit {
  bool terminalOff = false;
  bool placedOver = false;
  std::string unit;
  std::string size;
  std::string margin;
};
// Steps of a person's visit to the page set-up dialog opened over the
// terminal's frame: the frame is off while it runs and the dialog lies on
// it; the point size one entry up and the left margin one entry down,
// through the keyboard; the screen kept as the picture; OK clicked.
void ChooseSizeAndMarginThenOk(ModalScript& script, wxTopLevelWindow& terminalFrame, const std::string& picture,
                               PageSetupVisit& visit);
// The value of the first "key=value" line of a saved configuration's text
// (lines ended by CR LF or LF), or "(none)".
std::string SavedValue(const std::string& text, const std::string& key);
// The margin in twips that an entry of the unit stores.
int32_t TwipsOf(const std::string& entry, const std::string& unit);

}  // namespace ql::printing::test
