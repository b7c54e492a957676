// The terminal window and the hotspots of its session: the cells the
// display changed are scanned again before the next paint pass ends, and
// the actions of auto-execute hotspots found there run after it.
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "gui/guisession.h"
#include "gui/guiwindow.h"
#include "macros/keystringoptions.h"

namespace ql {
namespace {

// The tag of a hotspot's key text.
constexpr uint32_t kHotspotKeyTextTag = 9;

}  // namespace

void TGuiWindow::FlushUpdates() {
  painter_.FlushUpdates();
  FinishHotspotPass();
}

void TGuiWindow::MergeHotspotCells(const CellRect& cells) { session_.Hotspots().AddDirty(cells); }

void TGuiWindow::FinishHotspotPass() {
  if (!window_) return;
  TGuiHotspots& hotspots = session_.Hotspots();
  hotspots.Update();
  for (const HotSpot& hotspot : hotspots.TakeAutoExecuted()) ActivateHotspot(hotspot);
}

void TGuiWindow::ActivateHotspot(const HotSpot& hotspot) {
  if (hotspot.actionType == kHotspotActionKeyString) {
    session_.SetHotspotText(TGuiHotspots::MatchedText(hotspot));
    if (!hotspot.actionText.empty())
      session_.ProcessKeyText(hotspot.actionText, kHotspotKeyTextTag, KEYSTRING_FULL_MACRO);
  } else if (hotspot.actionType == kHotspotActionEmulation) {
    HotSpotRecord record = hotspot.ToRecord();
    session_.AskEmulation(kEmMsgHotspot, 0, &record);
  }
}

}  // namespace ql
