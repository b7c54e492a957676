#include "windowsteps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <iostream>
#include <memory>

#include "platform/dialogs.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/inetdspawner.h"

namespace ql::desktop::test {
namespace {

std::vector<std::unique_ptr<ql::testing::ChildProcess>>& Tools() {
  static std::vector<std::unique_ptr<ql::testing::ChildProcess>> tools;
  return tools;
}

void ClickAt(int x, int y, const std::string& typed) {
  std::vector<std::string> arguments{"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"};
  // The field's text is selected first, so that a step acted again (its
  // outcome not seen in time) replaces the text rather than adding to it.
  if (!typed.empty()) arguments.insert(arguments.end(), {"key", "ctrl+a", "type", "--delay", "50", typed});
  StartXDoTool(arguments);
}

}  // namespace

Steps::Steps(std::vector<Step> steps, std::function<void()> onStuck)
    : steps_(std::move(steps)), onStuck_(std::move(onStuck)), since_(std::chrono::steady_clock::now()) {
  repeated_ = since_;
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (next_ >= steps_.size()) return;
    const auto now = std::chrono::steady_clock::now();
    if (!steps_[next_].ready()) {
      if (now - since_ >= std::chrono::minutes(1)) {
        ADD_FAILURE() << "still waiting for " << steps_[next_].name;
        next_ = steps_.size() + 1;
        // The screen as the step found it, before the dialogs are ended (the
        // timer, served while the picture is taken, has no step left).
        const std::string screen = ql::testing::FailureArtifactPath("stuck-" + std::to_string(getpid()) + ".png");
        if (ql::testing::SaveScreenshot(screen)) std::cerr << "Screenshot: " << screen << "\n";
        onStuck_();
      } else if (next_ > 0 && now - repeated_ >= std::chrono::seconds(10)) {
        repeated_ = now;
        steps_[next_ - 1].act();
      }
      return;
    }
    // An act may run a modal loop (a click that opens a dialog is served
    // while the pointer tool is waited for): the next steps go on in it.
    since_ = repeated_ = now;
    steps_[next_++].act();
  });
  timer_.Start(50);
}

void StartXDoTool(const std::vector<std::string>& arguments) {
  Tools().push_back(std::make_unique<ql::testing::ChildProcess>(ql::testing::FindProgram("xdotool"), arguments));
}

void StopXDoTools() { Tools().clear(); }

void ClickOn(wxWindow* window, const std::string& typed) {
  const wxRect rect = window->GetScreenRect();
  ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2, typed);
}

void ClickOn(HWND window, const std::string& typed) {
  RECT rect{};
  GetWindowRect(window, &rect);
  ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, typed);
}

}  // namespace ql::desktop::test
