// The make-directory prompt: OK only with a name, the name as typed, and
// the result 0 only through OK or Return on a name.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include "ftwindow/mkdirprompt.h"
#include "testing/gui/guitest.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::xfer {

class MkdirPromptProbe {
 public:
  explicit MkdirPromptProbe(MkdirPrompt& prompt) : p(prompt) {}
  wxTextCtrl* Name() const { return p.m_nameText; }
  wxButton* Ok() const { return p.m_okButton; }
  wxString Label() const { return p.m_nameLabel->GetLabel(); }
  void ClickOk() const {
    wxCommandEvent click(wxEVT_BUTTON, p.m_okButton->GetId());
    click.SetEventObject(p.m_okButton);
    p.m_okButton->GetEventHandler()->ProcessEvent(click);
  }
  MkdirPrompt& p;
};

namespace {

using ql::testing::XDoTool;

class MkdirPromptTest : public ql::testing::GuiTest {};

TEST_F(MkdirPromptTest, OkOnlyWithANameAndTheNameAsTyped) {
  MkdirPrompt prompt(nullptr, "Name of the folder:", "Make");
  MkdirPromptProbe probe(prompt);
  EXPECT_EQ(prompt.GetTitle(), "Make New Directory");
  EXPECT_EQ(probe.Label(), "Name of the folder:");
  EXPECT_EQ(probe.Ok()->GetLabel(), "Make");
  EXPECT_FALSE(probe.Ok()->IsEnabled());
  probe.Name()->SetValue("x");
  EXPECT_TRUE(probe.Ok()->IsEnabled());
  probe.Name()->SetValue("");
  EXPECT_FALSE(probe.Ok()->IsEnabled());
  probe.Name()->SetValue("   ");
  EXPECT_TRUE(probe.Ok()->IsEnabled());
  int result = -1;
  prompt.CallAfter([&] { probe.ClickOk(); });
  result = prompt.ShowModal();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(prompt.GetValue(), "   ");
}

TEST_F(MkdirPromptTest, EscapeEndsWithAnotherResult) {
  MkdirPrompt prompt(nullptr, "New directory name:", "OK");
  MkdirPromptProbe probe(prompt);
  probe.Name()->SetValue("made");
  bool pressed = false;
  bool timedOut = false;
  // Escape pressed on the prompt once it is up; a guard ends the loop
  // should the key not end it.
  wxTimer key;
  key.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    unsigned long window = 0;
    pressed = XDoTool::SearchSync("Make New Directory", window) && XDoTool::Focus(window) && XDoTool::Key("Escape");
  });
  key.StartOnce(300);
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    timedOut = true;
    prompt.EndModal(0);
  });
  guard.StartOnce(60000);
  const int result = prompt.ShowModal();
  guard.Stop();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(timedOut);
  EXPECT_NE(result, 0);
}

// Return confirms a typed name as OK does; on an empty name it does
// nothing and the prompt stays.
TEST_F(MkdirPromptTest, ReturnConfirmsATypedNameAndWaitsForOne) {
  MkdirPrompt prompt(nullptr, "New directory name:", "OK");
  bool typed = false;
  bool timedOut = false;
  wxTimer keys;
  keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    unsigned long window = 0;
    typed = XDoTool::SearchSync("Make New Directory", window) && XDoTool::Focus(window) && XDoTool::Key("Return") &&
            XDoTool::Type("made") && XDoTool::Key("Return");
  });
  keys.StartOnce(300);
  wxTimer guard;
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    timedOut = true;
    prompt.EndModal(1);
  });
  guard.StartOnce(60000);
  const int result = prompt.ShowModal();
  guard.Stop();
  EXPECT_TRUE(typed);
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(prompt.GetValue(), "made") << "the first Return, on no name, did not end the prompt";
}

}  // namespace
}  // namespace ql::xfer
