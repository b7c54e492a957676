#include "desktop/sizehint.h"

namespace ql::desktop {
namespace {

constexpr int kTimerId = 100;
constexpr int kHideMs = 1000;

}  // namespace

TSizeHintWindow::TSizeHintWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR, "frame"),
      text_(new wxStaticText(this, wxID_ANY, wxEmptyString, wxPoint(10, 2), wxDefaultSize, 0, "staticText")),
      timer_(this, kTimerId) {
  Bind(wxEVT_TIMER, &TSizeHintWindow::OnTimer, this, kTimerId);
}

void TSizeHintWindow::ShowAt(const wxPoint& point) {
  const wxSize text = text_->GetSize();
  SetSize(point.x - text.x - 4, point.y - text.y - 4, text.x + 4, text.y + 4);
  text_->Move(2, 2);
  Show();
  timer_.Start(kHideMs, wxTIMER_CONTINUOUS);
}

void TSizeHintWindow::OnTimer(wxTimerEvent& event) {
  Hide();
  event.Skip();
}

}  // namespace ql::desktop
