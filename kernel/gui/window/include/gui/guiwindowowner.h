// What the terminal window asks of the GUI session that owns it, beyond the
// kernel session it shows: the colours and settings it paints with, the
// overline font slot, the keyboard, the hotspots, the paste a key stops,
// the cell of the last mouse press, and the selection's pause and offer.
#pragma once

#include <cstdint>
#include <string>

#include "colours/attrmap.h"
#include "guihotspots/guihotspots.h"
#include "guikeyboard/keyboard.h"
#include "guisession/guiglobalproperties.h"
#include "guisession/guisessionproperties.h"

namespace ql {

class GuiWindowOwner {
 public:
  // The attribute map and colour scheme the window paints with.
  virtual AttrMap& Colours() const = 0;
  // Set by the emulation's first request for the normal colours until the
  // next reload: the session's start leaves the normal colours alone then.
  virtual bool NormalColourLock() const = 0;
  // The GUI's settings of the session and the global ones; null until the
  // session has made its parts.
  virtual TGuiSessionProperties* GuiProperties() const = 0;
  virtual TGuiGlobalProperties* GuiGlobalProperties() const = 0;
  // The font slot the painter takes for overlined text; the fonts set it.
  virtual int32_t OverlineFontSlot() const = 0;
  virtual void SetOverlineFontSlot(int32_t slot) = 0;
  // The translation of the window's keys.
  virtual Keyboard& Keys() const = 0;
  // The session's hotspot definitions and the hotspots on its screen; the
  // text the key-string hotspot that ran last matched.
  virtual TGuiHotspots& Hotspots() = 0;
  virtual void SetHotspotText(std::u16string text) = 0;
  // The cell of the last mouse button press in the window.
  virtual void SetLastMouseCell(int32_t row, int32_t col) = 0;
  // A key stops a timed paste: TE_FAIL when none runs.
  virtual int32_t CancelClipboardPaste() = 0;
  // Host input pauses while the window marks with the mouse, and while
  // PauseWhenMarked is on and text is selected.
  virtual void UpdateSelectionPause() = 0;
  // The selected text offered to other programs as the marked text.
  virtual void OfferMarkedText() = 0;

 protected:
  ~GuiWindowOwner() = default;
};

}  // namespace ql
