/*
 * Opens real message boxes and answers them with keystrokes sent from a timer, because the call
 * under test blocks until its box is closed.
 */
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <functional>

#include "ftwindow/messagebox.h"
#include "testing/gui/guitest.h"
#include "testing/gui/xdotool.h"

namespace ql::xfer {
namespace {

using ql::testing::XDoTool;

// Answers the box that a caption names with a key, once the box is up.
class KeyAnswer : public wxTimer {
 public:
  // The timer starts on construction, so the object is made before the box call and fires within
  // the box's own event loop.
  KeyAnswer(std::string caption, std::string key) : caption_(std::move(caption)), key_(std::move(key)) {
    StartOnce(200);
  }
  void Notify() override {
    unsigned long window = 0;
    // Stops at the first step that fails; found is true only when the key was sent to the named
    // box.
    found = XDoTool::SearchSync(caption_, window) && XDoTool::Focus(window) && XDoTool::Key(key_);
  }
  bool found = false;

 private:
  std::string caption_;
  std::string key_;
};

class MessageBoxGuiTest : public ql::testing::GuiTest {};

// Return takes the default button, Yes; Escape takes Cancel.
TEST_F(MessageBoxGuiTest, AnswersTheButtonPressed) {
  {
    KeyAnswer answer("Delete item", "Return");
    EXPECT_EQ(wxQuillonMessageBox("Do you wish to delete this item - continue?", "Delete item", wxYES_NO, nullptr),
              wxYES);
    EXPECT_TRUE(answer.found);
  }
  {
    KeyAnswer answer("Open file", "Escape");
    EXPECT_EQ(wxQuillonMessageBox("You have selected multpile files to open - continue?", "Open file",
                                  wxYES_NO | wxCANCEL, nullptr),
              wxCANCEL);
    EXPECT_TRUE(answer.found);
  }
}

}  // namespace
}  // namespace ql::xfer
