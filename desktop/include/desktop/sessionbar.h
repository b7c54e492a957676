// The session bar: a dockable vertical list beside the session notebook
// with one entry per session, a live miniature of its screen in a bevelled
// frame and its short description below. The current session's frame is
// red. Entry i is the main frame's session panel of page i. Each
// miniature is kept as a picture: once a second the bar has the kernel
// draw again only those whose screen changed since, so an idle bar costs
// nothing, and an entry repainted for its label or its frame shows its
// kept picture. Selecting an entry sends the list box's selection event
// (id 100) up to the main frame.
#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/vlbox.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/messages.h"

namespace ql::desktop {

class TMainFrame;
class wxQuillonAppCtrl;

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
  // How often the kernel drew the miniature of an entry.
  uint64_t MiniatureDrawings(size_t index) const {
    return index < miniatures_.size() ? miniatures_[index].drawings : 0;
  }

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
  // Repaints the visible entries whose screen changed since their
  // miniature was drawn, marking those miniatures due.
  void OnTimer(wxTimerEvent& event);
  // The entry's miniature into the rectangle: its kept picture, drawn anew
  // by the kernel first when it is due, of another window or another size.
  void DrawMiniature(wxDC& dc, size_t index, wxQuillonAppCtrl& control, const wxRect& rect) const;

  // An entry's miniature as last drawn: the terminal window it shows, that
  // window's change count when it was drawn, whether the tick found it
  // changed since, and its pixels.
  struct Miniature {
    HWND window = nullptr;
    uint64_t changes = 0;
    bool due = false;
    wxBitmap picture;
    uint64_t drawings = 0;
  };
  Miniature& MiniatureOf(size_t index) const;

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
  // Kept by the drawing of the entries, which the list box calls as const.
  mutable std::vector<Miniature> miniatures_;
};

}  // namespace ql::desktop
