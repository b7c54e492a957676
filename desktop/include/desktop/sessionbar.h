// The session bar: a dockable vertical list beside the session notebook
// with one entry per session, a live miniature of its screen in a bevelled
// frame and its short description below. The current session's frame is
// red. Entry i is the main frame's session panel of page i; the bar
// repaints itself once a second so that the miniatures follow the
// sessions. Selecting an entry sends the list box's selection event (id
// 100) up to the main frame.
#pragma once

#include <wx/timer.h>
#include <wx/vlbox.h>

#include <memory>

namespace ql::desktop {

class TMainFrame;

inline constexpr wxWindowID kSessionBarId = 100;

class wxSessionBar : public wxVListBox {
 public:
  wxSessionBar(wxWindow* parent, TMainFrame* frame, const wxSize& size);

  // Stops the repaint timer, then destroys the window.
  bool Destroy() override;
  // No more miniatures and no more repaint ticks: the main frame's last
  // session has closed.
  void StopMiniatures();

  int ItemWidth() const { return itemWidth_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  int ItemHeight() const { return itemHeight_; }
  int TextHeight() const { return textHeight_; }
  int ScrollBarWidth() const { return scrollBarWidth_; }
  bool MiniaturesOn() const { return miniaturesOn_; }
  bool TimerRunning() const { return timer_ && timer_->IsRunning(); }
  // The rectangle of an entry's miniature frame, relative to its item.
  wxRect FrameRect(const wxRect& item) const { return wxRect(item.x + 8, item.y + 8, frameWidth_, frameHeight_); }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const override;
  wxCoord OnMeasureItem(size_t index) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const override;

 private:
  // The raised 3-pixel frame: grey, or red for the selected entry.
  void DrawBevel(wxDC& dc, const wxRect& rect, bool selected) const;
  // The item sizes from the bar's width; the text height is measured the
  // first time only.
  void UpdateSizes();
  void OnSize(wxSizeEvent& event);
  void OnTimer(wxTimerEvent& event);

  TMainFrame* frame_;
  int itemWidth_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int itemHeight_ = 0;
  int textHeight_ = 0;
  std::unique_ptr<wxTimer> timer_;
  wxFont normalFont_;
  wxFont boldFont_;
  wxColour highlight_;
  wxColour shadow_;
  wxColour selectedHighlight_{255, 144, 144};
  wxColour selectedShadow_{255, 48, 48};
  wxColour face_;
  int scrollBarWidth_ = 0;
  bool miniaturesOn_ = false;
};

}  // namespace ql::desktop
