// The hotspots of one GUI session that are on its screen now: one match for
// every place a relative definition's pattern was found and one for every
// permanent definition. The terminal window reports the cells that changed;
// before it paints the hotspots or asks which lies under the pointer, the
// changed rows are scanned again. Everything runs on the window's thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/cellrect.h"
#include "guihotspots/hotspotmatch.h"
#include "guihotspots/hotspots.h"

namespace ql {

class ScreenImage;

// What the hotspots ask of the GUI session that owns them.
class HotspotsOwner {
 public:
  // The screen image of the session's display; null while there is none.
  virtual const ScreenImage* HotspotScreen() const = 0;
  // Asks the terminal window to repaint its whole client area.
  virtual void RepaintAllHotspots() = 0;

 protected:
  ~HotspotsOwner() = default;
};

class TGuiHotspots : public HotSpots {
 public:
  explicit TGuiHotspots(HotspotsOwner& owner) : owner_(owner) {}

  // Merges changed cells into the region the next Update scans.
  void AddDirty(const CellRect& cells);
  bool DirtyPending() const { return dirtyPending_; }
  bool RebuildPending() const { return rebuildPending_; }
  const CellRect& DirtyRegion() const { return dirtyRegion_; }

  // Brings the matches up to date when something is pending: rebuilt from every definition when the
  // definitions changed, otherwise the matches on the changed rows whose
  // text is gone are removed and those rows scanned again. Matches that no
  // longer fit a smaller screen are dropped, and nothing is read beyond a
  // row. With hotspots off only the pending flags are cleared. New matches
  // of auto-execute definitions are queued, not run: Update runs while the
  // window paints or hit tests, and an action that sends keys would change
  // the screen and the matches under the walk. A rebuild does not queue
  // a hotspot that was on the screen before it, unchanged, again.
  void Update();
  // The first match whose drawn rectangle holds the client point; null
  // when none, or with hotspots off. Updates first when something is
  // pending.
  const HotspotMatch* HitTest(int32_t x, int32_t y);
  // The definitions of the auto-execute matches found since the last call,
  // in the order found, each once; the window runs their actions.
  std::vector<HotSpot> TakeAutoExecuted();
  // The text the definition's pattern matched last.
  static std::u16string MatchedText(const HotSpot& definition) { return definition.matcher.MatchedText(); }

  // The window draws these and stores each one's pixel rectangle.
  std::vector<HotspotMatch>& Matches() { return matches_; }
  const std::vector<HotspotMatch>& Matches() const { return matches_; }

 protected:
  // The definitions changed: everything is found again at the next Update.
  void OnChanged() override;

 private:
  void Rebuild(const ScreenImage& screen);
  // Removes the matches on the dirty rows whose text the screen no longer
  // shows, and those that do not fit the screen.
  void DropChanged(const ScreenImage& screen);
  void Scan(const ScreenImage& screen);
  bool WasShownBeforeRebuild(const HotspotMatch& match) const;

  HotspotsOwner& owner_;
  std::vector<HotspotMatch> matches_;
  std::vector<HotSpot> autoExecuted_;
  // The matches a rebuild replaces, while it scans.
  std::vector<HotspotMatch> shownBeforeRebuild_;
  CellRect dirtyRegion_;
  bool dirtyPending_ = true;
  bool rebuildPending_ = true;
};

}  // namespace ql
