#include "testing/gui/ownerframe.h"

#include "platformgui/hostwindow.h"
#include "testing/gui/wxtestapp.h"

namespace ql::testing {

void OwnerFrameTest::SetUp() {
  GuiTest::SetUp();
  // The manager first: it frames only the windows shown after it started.
  if (wanted_ == Manager::kOpenbox) {
    manager_.emplace(Home());
    ASSERT_TRUE(manager_->Running()) << manager_->Output();
  }
  frame_ = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(200, 150), wxSize(400, 300));
  frame_->Show();
  owner_ = gui::NameWindow(frame_);
  ASSERT_NE(owner_, nullptr);
  ASSERT_TRUE(RunUntil([&] { return frame_->IsShownOnScreen(); }));
  if (manager_) {
    // Framed (its size asked, its client's smaller by the decoration),
    // active, and placed: the same place twice in a row. While openbox
    // frames it the toolkit reports passing sizes.
    wxPoint last(-1, -1);
    ASSERT_TRUE(RunUntil([&] {
      RunPending();
      const wxPoint place = frame_->GetScreenPosition();
      const bool settled = place == last;
      last = place;
      return frame_->GetSize() == wxSize(400, 300) && frame_->GetClientSize().y < 300 && frame_->IsActive() &&
             settled;
    })) << manager_->Output();
  }
}

void OwnerFrameTest::TearDown() {
  KeepScreenOfFailure();
  if (frame_) frame_->Destroy();
  RunPending();
  // The frame goes before the manager that framed it.
  manager_.reset();
  GuiTest::TearDown();
}

}  // namespace ql::testing
