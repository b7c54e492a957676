/*
 * Draws a vertical list with one row per session: a bevelled frame holding a small picture of the
 * session's screen, and its short description below. A repeating timer compares each visible
 * session's change count with the one its cached picture was drawn at, and marks outdated rows for
 * repainting. The painting code then redraws the marked pictures and copies the others from the
 * cache. That cache is indexed by row and shared by the timer and the const drawing methods.
 */
#include "desktop/sessionbar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

#include "desktop/mainframe.h"
#include "desktop/sessionpanel.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

constexpr int kTimerId = 100;
constexpr int kRepaintMs = 1000;

}  // namespace

wxSessionBar::wxSessionBar(wxWindow* parent, TMainFrame* frame, const wxSize& size)
    : wxVListBox(parent, kSessionBarId, wxDefaultPosition, size, 0, "wxVListBox"), frame_(frame) {
  highlight_ = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  shadow_ = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  face_ = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  normalFont_ = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
  boldFont_ = normalFont_.Bold();
  timer_ = std::make_unique<wxTimer>(this, kTimerId);
  scrollBarWidth_ = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // The metric is negative where the platform does not know it; zero keeps the width sum in
  // UpdateSizes right.
  if (scrollBarWidth_ < 0) scrollBarWidth_ = 0;
  SetScrollbar(wxVERTICAL, 0, 50, 100);
  Bind(wxEVT_SIZE, &wxSessionBar::OnSize, this);
  Bind(wxEVT_TIMER, &wxSessionBar::OnTimer, this, kTimerId);
  UpdateSizes();
  timer_->Start(kRepaintMs, wxTIMER_CONTINUOUS);
  miniaturesOn_ = true;
  SetBackgroundColour(face_);
}

bool wxSessionBar::Destroy() {
  if (timer_) timer_->Stop();
  return wxVListBox::Destroy();
}

// Frees the timer and the cached pictures for good; rows then still show their bevel and text.
// Other methods test timer_ because it is null from here on.
void wxSessionBar::StopMiniatures() {
  miniaturesOn_ = false;
  if (timer_) timer_->Stop();
  timer_.reset();
  miniatures_.clear();
}

void wxSessionBar::UpdateSizes() {
  const int width = GetSize().x - scrollBarWidth_;
  // Measured once, since the font stays the same for the life of the bar.
  if (textHeight_ == 0) {
    wxClientDC dc(this);
    dc.SetFont(normalFont_);
    textHeight_ = dc.GetTextExtent("XYZ").y;
  }
  frameWidth_ = width - 16;
  // The picture is two thirds as high as wide, in whole pixels: a width of 200 gives a frame of
  // 184 by 122 (736 / 6, rounded down).
  frameHeight_ = (4 * (width - 16)) / 6;
  itemWidth_ = width;
  const int height = frameHeight_ + textHeight_ + 16;
  if (height != itemHeight_) {
    itemHeight_ = height;
    RefreshAll();
  }
}

void wxSessionBar::OnSize(wxSizeEvent& event) {
  UpdateSizes();
  event.Skip();
}

void wxSessionBar::OnTimer(wxTimerEvent&) {
  // Comes before the early return, so that entries of closed sessions are dropped even while the
  // bar is hidden.
  if (miniatures_.size() > GetItemCount()) miniatures_.resize(GetItemCount());
  if (!miniaturesOn_ || !frame_ || !IsShownOnScreen()) return;
  const size_t end = std::min(GetVisibleRowsEnd(), GetItemCount());
  for (size_t index = GetVisibleRowsBegin(); index < end; ++index) {
    TSessionPanel* panel = frame_->GetSessionPanel(index);
    const wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
    if (!control) continue;
    Miniature& miniature = MiniatureOf(index);
    // A row already due is waiting for its repaint and needs no second refresh. The window handle
    // is compared too, because a row may now belong to another session.
    if (miniature.due || (miniature.window == control->Handle() && miniature.changes == control->ScreenChanges()))
      continue;
    miniature.due = true;
    RefreshRow(index);
  }
}

wxSessionBar::Miniature& wxSessionBar::MiniatureOf(size_t index) const {
  // Growing the cache may move its entries, so a reference returned earlier must not be used after
  // a call with a higher index.
  if (index >= miniatures_.size()) miniatures_.resize(index + 1);
  return miniatures_[index];
}

void wxSessionBar::DrawMiniature(wxDC& dc, size_t index, wxQuillonAppCtrl& control, const wxRect& rect) const {
  if (rect.width <= 0 || rect.height <= 0) return;
  Miniature& miniature = MiniatureOf(index);
  // The cached picture fits only the same window at the same size. If just the change count
  // differs, the old picture is shown until a tick sets due, which limits redrawing to the timer's
  // pace.
  const bool kept = miniature.window == control.Handle() && miniature.picture.IsOk() &&
                    miniature.picture.GetSize() == rect.GetSize();
  if (!kept || miniature.due) {
    // The count is taken first: a change the drawing misses is seen by the
    // next tick.
    miniature.window = control.Handle();
    miniature.changes = control.ScreenChanges();
    miniature.due = false;
    if (!kept) miniature.picture = wxBitmap(rect.GetSize());
    // This device context ends with the block and so lets go of the bitmap before it is drawn
    // below.
    wxMemoryDC picture(miniature.picture);
    picture.SetBackground(wxBrush(face_, wxBRUSHSTYLE_SOLID));
    picture.Clear();
    control.DrawScreen(picture, wxRect(rect.GetSize()));
    ++miniature.drawings;
  }
  dc.DrawBitmap(miniature.picture, rect.GetTopLeft());
}

wxCoord wxSessionBar::OnMeasureItem(size_t) const { return itemHeight_; }

void wxSessionBar::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t) const {
  dc.SetPen(wxPen(face_, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(face_, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(rect);
}

void wxSessionBar::OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const {
  TSessionPanel* panel = frame_ ? frame_->GetSessionPanel(index) : nullptr;
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!control) return;
  const bool selected = static_cast<int>(index) == GetSelection();
  const wxRect frame = FrameRect(rect);
  DrawBevel(dc, frame, selected);
  // The 3 pixels taken off each side are the bevel's thickness in DrawBevel; the two must change
  // together.
  if (miniaturesOn_) DrawMiniature(dc, index, *control, wxRect(frame).Deflate(3));
  dc.SetFont(selected ? boldFont_ : normalFont_);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawText(ToWx(panel->States().shortDescription), rect.x + 8, rect.y + frameHeight_ + 7);
}

void wxSessionBar::DrawBevel(wxDC& dc, const wxRect& rect, bool selected) const {
  const int x = rect.x;
  const int y = rect.y;
  // The last column and row inside the rectangle: x 8 with width 184 gives 191.
  const int r = x + rect.width - 1;
  const int b = y + rect.height - 1;
  const auto fill = [&dc](const wxColour& colour, const wxPoint (&points)[6]) {
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawPolygon(6, points, 0, 0, wxODDEVEN_RULE);
  };
  const wxPoint lower[6] = {{r, y}, {r, b}, {x, b}, {x + 3, b - 3}, {r - 3, b - 3}, {r - 3, y + 3}};
  fill(selected ? selectedShadow_ : shadow_, lower);
  // Drawn second, so the top and left colour wins at the two corners both shapes share.
  const wxPoint upper[6] = {{x, y}, {r, y}, {r - 3, y + 3}, {x + 3, y + 3}, {x + 3, b - 3}, {x, b}};
  fill(selected ? selectedHighlight_ : highlight_, upper);
}

}  // namespace ql::desktop
