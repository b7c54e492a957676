/*
 * Keeps the list of hotspots in step with the screen and the definitions, working only on demand.
 * AddDirty and OnChanged merely record what is pending. Update, called directly or through
 * HitTest, then either rebuilds the list or drops stale matches, and both paths end in the same
 * Scan over the rows of dirtyRegion_. Scan leaves new auto-execute definitions in a queue that
 * TakeAutoExecuted empties.
 */
#include "guihotspots/guihotspots.h"

#include <algorithm>
#include <utility>

#include "display/screenimage.h"

namespace ql {
namespace {

// True when the screen still shows the match's text on its row from its
// start column; a match that no longer fits the screen does not.
bool StillShown(const HotspotMatch& match, const ScreenImage& screen) {
  const int32_t row = match.cells.top;
  const auto length = static_cast<int64_t>(match.screenText.size());
  // On 80 columns, five characters starting at column 78 would end at 83, so they are refused
  // before any cell is read.
  if (row < 0 || row >= screen.Rows() || match.startColumn < 0 || match.startColumn + length > screen.Cols()) {
    return false;
  }
  return std::equal(match.screenText.begin(), match.screenText.end(), screen.CharAt(row, match.startColumn));
}

// The same hotspot at the same place showing the same text.
bool SameMatch(const HotspotMatch& a, const HotspotMatch& b) {
  // Pixel rectangles are left out: a match just found still has zeros there, while the one it
  // replaces may have been drawn.
  return a.cells == b.cells && a.startColumn == b.startColumn && a.screenText == b.screenText &&
         a.definition.name == b.definition.name && a.definition.actionType == b.definition.actionType &&
         a.definition.actionText == b.definition.actionText;
}

}  // namespace

void TGuiHotspots::AddDirty(const CellRect& cells) {
  if (dirtyPending_) {
    dirtyRegion_.Union(cells);
  } else {
    dirtyRegion_ = cells;
    dirtyPending_ = true;
  }
}

void TGuiHotspots::OnChanged() {
  rebuildPending_ = true;
  owner_.RepaintAllHotspots();
}

void TGuiHotspots::Update() {
  const ScreenImage* screen = owner_.HotspotScreen();
  // Without a screen the pending flags stay set, so the work is done by a later call.
  if (screen == nullptr) {
    return;
  }
  if (!dirtyPending_ && !rebuildPending_) {
    return;
  }
  if (Enabled()) {
    if (rebuildPending_) {
      Rebuild(*screen);
    } else {
      DropChanged(*screen);
    }
    Scan(*screen);
  }
  shownBeforeRebuild_.clear();
  dirtyPending_ = false;
  rebuildPending_ = false;
}

bool TGuiHotspots::WasShownBeforeRebuild(const HotspotMatch& match) const {
  return std::any_of(shownBeforeRebuild_.begin(), shownBeforeRebuild_.end(),
                     [&](const HotspotMatch& shown) { return SameMatch(shown, match); });
}

void TGuiHotspots::Rebuild(const ScreenImage& screen) {
  shownBeforeRebuild_ = std::exchange(matches_, {});
  for (const HotSpot& definition : Definitions()) {
    if (definition.active && definition.permanent) {
      matches_.push_back(
          {definition, 0, 0, 0, 0, CellRect{definition.top, definition.left, definition.bottom, definition.right}, {}, 0});
    }
  }
  // Bounds are inclusive: 25 rows of 80 columns give {0, 0, 24, 79}.
  dirtyRegion_ = CellRect{0, 0, screen.Rows() - 1, screen.Cols() - 1};
}

void TGuiHotspots::DropChanged(const ScreenImage& screen) {
  std::erase_if(matches_, [&](const HotspotMatch& match) {
    if (match.definition.permanent) {
      return false;
    }
    const bool onDirtyRow = match.cells.top >= dirtyRegion_.top && match.cells.top <= dirtyRegion_.bottom;
    // Checked for matches on clean rows too, as a smaller screen can cut off any of them.
    const bool fits = match.cells.top < screen.Rows() &&
                      match.startColumn + static_cast<int64_t>(match.screenText.size()) <= screen.Cols();
    return !fits || (onDirtyRow && !StillShown(match, screen));
  });
}

void TGuiHotspots::Scan(const ScreenImage& screen) {
  // Only the rows count; a region reported before the screen shrank may
  // reach beyond it.
  const int32_t top = std::max(dirtyRegion_.top, 0);
  const int32_t bottom = std::min(dirtyRegion_.bottom, screen.Rows() - 1);
  const auto columns = static_cast<size_t>(screen.Cols());
  // Indexes the list as it stands, so dropping and rebuilding must come first. Matches that
  // survived DropChanged are in it and win over an equal find, which keeps them from being
  // appended and queued again.
  MatchRows rows(matches_);
  for (HotSpot& definition : ScannedDefinitions()) {
    if (!definition.active || definition.permanent) {
      continue;
    }
    for (int32_t row = top; row <= bottom; ++row) {
      if (!definition.HasNoArea() && (row < definition.top || row > definition.bottom)) {
        continue;
      }
      const size_t found =
          ScanRow(definition, row, 0, screen.CharAt(row, 0), screen.AttrAt(row, 0), columns, rows);
      if (definition.autoExecute != 0) {
        // The new matches are the tail of the list: with 10 matches and found 2, these are indexes
        // 8 and 9.
        for (size_t i = matches_.size() - found; i < matches_.size(); ++i) {
          if (!WasShownBeforeRebuild(matches_[i])) autoExecuted_.push_back(matches_[i].definition);
        }
      }
    }
  }
}

const HotspotMatch* TGuiHotspots::HitTest(int32_t x, int32_t y) {
  if (dirtyPending_ || rebuildPending_) {
    Update();
  }
  if (!Enabled()) {
    return nullptr;
  }
  for (const HotspotMatch& match : matches_) {
    // Right and bottom are exclusive, so a match not yet drawn, all zeros, is never hit.
    if (match.pixelLeft <= x && x < match.pixelRight && match.pixelTop <= y && y < match.pixelBottom) {
      return &match;
    }
  }
  return nullptr;
}

std::vector<HotSpot> TGuiHotspots::TakeAutoExecuted() { return std::exchange(autoExecuted_, {}); }

}  // namespace ql
