// The window's mouse messages: each button press, double click and
// release becomes a mouse event that the emulation module may take first
// and that the mouse map binds to an action (marking text, dragging the
// screen, selecting, sending or copying a word, moving the cursor, key
// text, a script, the host's popup menu); moves extend a marking or a
// drag, with the auto-scroll outside the text; every event is raised for
// the host programs that listen.
#include <optional>

#include "api/emulationmessages.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/stringconv.h"
#include "gui/guiwindow.h"
#include "macros/keystringoptions.h"
#include "platform/markedtext.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {
namespace {

// The source tag of key text from the mouse.
constexpr uint32_t kMouseKeyTextTag = 3;
constexpr char kScriptCaption[] = "script from mouse action";
// Modifier bits of the event record.
constexpr int32_t kShiftBit = 1;
constexpr int32_t kCtrlBit = 2;
constexpr int32_t kAltBit = 4;
constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// The button code of the event record: 0 left, 1 right, 2 middle, 3 the
// wheel, 4 none.
int32_t ButtonCode(int32_t type) {
  switch (type) {
    case kMouseLeftDown:
    case kMouseLeftDoubleClick:
    case kMouseLeftUp:
      return 0;
    case kMouseRightDown:
    case kMouseRightDoubleClick:
    case kMouseRightUp:
      return 1;
    case kMouseMiddleDown:
    case kMouseMiddleDoubleClick:
    case kMouseMiddleUp:
      return 2;
    case kMouseWheel:
      return 3;
    default:
      return 4;
  }
}

// Whether the point lies in the pixels the hotspot was drawn in.
bool Contains(const HotspotMatch& hotspot, int32_t x, int32_t y) {
  return hotspot.pixelLeft <= x && x < hotspot.pixelRight && hotspot.pixelTop <= y && y < hotspot.pixelBottom;
}

bool Marks(int32_t action) {
  switch (action) {
    case kMouseActionBlockMark:
    case kMouseActionStreamMark:
    case kMouseActionMoveCursorBlockMark:
    case kMouseActionMoveCursorStreamMark:
    case kMouseActionBlockMarkSendText:
    case kMouseActionStreamMarkSendText:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- the handlers -------------------------------------------------------------------------

void TGuiWindow::ButtonDown(int32_t type, WPARAM flags, LPARAM point) {
  MouseEvent event = MouseEvent::FromMessage(type, flags & 0xFF, point);
  OnButtonDown(event);
  RaiseMouseEvent(NEV_MOUSEDOWN, event);
}

void TGuiWindow::ButtonDoubleClick(int32_t type, WPARAM flags, LPARAM point) {
  const MouseEvent event = MouseEvent::FromMessage(type, flags & 0xFF, point);
  OnButtonDoubleClick(event);
  RaiseMouseEvent(NEV_MOUSEDBLCLK, event);
}

void TGuiWindow::ButtonUp(int32_t type, WPARAM flags, LPARAM point) {
  const MouseEvent event = MouseEvent::FromMessage(type, flags & 0xFF, point);
  OnButtonUp(event);
  RaiseMouseEvent(NEV_MOUSEUP, event);
}

void TGuiWindow::OnButtonDown(MouseEvent& event) {
  if (!window_) return;
  const MouseAction action = mouseMap_.FindAction(event);
  const bool hotspots = event.type == kMouseLeftDown ? settings_.LHotSpot : settings_.RHotSpot;
  const CellPoint cell = PointToCell(event.x, event.y);
  event.row = cell.row;
  event.column = cell.col;
  owner_.SetLastMouseCell(cell.row, cell.col);
  lastPress_.at(static_cast<size_t>(event.type)) = MousePosition{cell.row, cell.col, event.x, event.y};
  MouseClickRecord click{event.type,
                         static_cast<uint8_t>(event.ctrl),
                         static_cast<uint8_t>(event.shift),
                         static_cast<uint8_t>(event.alt),
                         0,
                         event.x,
                         event.y,
                         event.row,
                         event.column};
  if (session_.AskEmulation(kEmMsgMouseClick, 0, &click) == TE_DISCARD_EVENT) return;
  // A button pressed while another is held is not acted on.
  if (capture_ || (action.type == kMouseActionNone && !hotspots)) return;
  capture_ = true;
  SetCapture(window_);
  // A press on a hotspot holds it down instead of acting.
  if (hotspots) {
    if (const HotspotMatch* hotspot = HotspotAt(event.x, event.y)) {
      selection_.RemoveSelection();
      pressedHotspot_ = *hotspot;
      DrawHotspotPressed(*pressedHotspot_);
      pressedDrawn_ = true;
      return;
    }
  }
  DoMouseAction(event, action);
}

void TGuiWindow::OnButtonDoubleClick(const MouseEvent& event) {
  if (!window_ || capture_) return;
  DoMouseAction(event, mouseMap_.FindAction(event));
}

void TGuiWindow::OnButtonUp(const MouseEvent& event) {
  if (!window_) return;
  if (capture_) {
    capture_ = false;
    ReleaseCapture();
    if (pressedHotspot_) {
      // Released inside the hotspot it went down on: its action runs.
      HotspotMatch hotspot = std::move(*pressedHotspot_);
      pressedHotspot_.reset();
      DrawHotspotNow(hotspot);
      if (Contains(hotspot, event.x, event.y)) ActivateHotspot(hotspot.definition);
    } else {
      EndMouseMarking();
    }
  } else if (selection_.Marking()) {
    // A marking a double click started holds no capture: it ends here too,
    // so that its pause does not outlast it.
    EndMouseMarking();
  }
  if (pendingKeys_) {
    const std::u16string keys = std::move(*pendingKeys_);
    pendingKeys_.reset();
    session_.ProcessKeyText(keys, kMouseKeyTextTag, KEYSTRING_FULL_MACRO);
  }
  if (popupPending_) {
    popupPending_ = false;
    const LPARAM point = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(event.x), static_cast<WORD>(event.y)));
    session_.Events().AsyncNotify(NEV_APPMSG, kAppMsgPopupMenuRequest, point);
  }
}

void TGuiWindow::EndMouseMarking() {
  // What the mouse marked is offered where other programs look for a mark.
  const bool marked = selection_.Marking() && display_.Selection().Active();
  scroller_.StopAutoScroll();
  if (!display_.Selection().Active()) {
    display_.Cursor().hiddenByView = false;
    painter_.OnCursorChanged();
  }
  selection_.EndMarking();
  currentAction_ = kMouseActionNone;
  owner_.UpdateSelectionPause();
  if (marked) owner_.OfferMarkedText();
}

void TGuiWindow::EvMouseMove(WPARAM flags, LPARAM point) {
  if (!window_) return;
  const MouseEvent event = MouseEvent::FromMessage(kMouseMove, flags & 0xFF, point);
  // The hand over a hotspot, the text cursor shape elsewhere.
  SetCursor(LoadCursorW(nullptr, HotspotAt(event.x, event.y) ? IDC_HAND : IDC_IBEAM));
  if (pressedHotspot_) {
    // Pressed while the pointer is on it, as it is elsewhere.
    const bool inside = Contains(*pressedHotspot_, event.x, event.y);
    if (inside != pressedDrawn_) {
      pressedDrawn_ = inside;
      if (inside)
        DrawHotspotPressed(*pressedHotspot_);
      else
        DrawHotspotNow(*pressedHotspot_);
    }
    return;
  }
  if ((flags & kAnyButton) == 0 && capture_) {
    // No button is held any more (its release went elsewhere): the capture
    // and a marking end, and with them the marking's pause.
    capture_ = false;
    ReleaseCapture();
    EndMouseMarking();
  }
  RaiseMouseEvent(NEV_MOUSEMOVE, event);
  if (!capture_) return;
  lastPoint_ = POINT{event.x, event.y};
  scroller_.TrackPointer(event.y, client_.bottom - 1);
  if (Marks(currentAction_))
    selection_.ExtendSelectionTo(lastPoint_);
  else if (currentAction_ == kMouseActionDragScreen)
    scroller_.DragScroll(lastPoint_);
  Invalidate(true);
  if (selection_.Marking()) {
    const bool inText = lastPoint_.x >= textRect_.left && lastPoint_.x < textRect_.right &&
                        lastPoint_.y >= textRect_.top && lastPoint_.y < textRect_.bottom;
    if (inText)
      scroller_.StopAutoScroll();
    else
      scroller_.StartAutoScroll();
  }
}

// ---- the actions ----------------------------------------------------------------------------

void TGuiWindow::DoMouseAction(const MouseEvent& event, const MouseAction& action) {
  currentAction_ = action.type;
  selection_.EndMarking();
  const CellPoint cell = PointToCell(event.x, event.y);
  switch (action.type) {
    case kMouseActionDragScreen:
      selection_.RemoveSelection();
      scroller_.StartDrag(POINT{event.x, event.y});
      break;
    case kMouseActionSelectWord:
      selection_.RemoveSelection();
      selection_.SelectWordAt(cell);
      break;
    case kMouseActionSendWord:
      selection_.RemoveSelection();
      selection_.SendWordAt(cell);
      break;
    case kMouseActionPopupMenu:
      popupPending_ = true;
      break;
    case kMouseActionMoveCursor:
      session_.DispSetCursorPos(cell.row, cell.col);
      break;
    case kMouseActionCopyWord:
      selection_.RemoveSelection();
      selection_.SelectWordAt(cell);
      session_.ClipboardCopy();
      selection_.RemoveSelection();
      break;
    case kMouseActionSendText: {
      // A paste the middle button's text makes takes what is marked, as
      // the middle button pastes on this desktop.
      std::optional<MarkedTextPaste> marked;
      if (event.type == kMouseMiddleDown || event.type == kMouseMiddleDoubleClick) marked.emplace();
      session_.ProcessKeyText(action.text, kMouseKeyTextTag, KEYSTRING_FULL_MACRO);
      break;
    }
    case kMouseActionRunScript: {
      TStringConv script(action.script.c_str(), action.script.size());
      const std::string name(script.Narrow(), script.NarrowLength());
      session_.RunScript(nullptr, kScriptCaption, name.c_str(), "", nullptr, kScriptKindPlain);
      break;
    }
    case kMouseActionBlockMark:
    case kMouseActionStreamMark:
    case kMouseActionMoveCursorBlockMark:
    case kMouseActionMoveCursorStreamMark:
    case kMouseActionBlockMarkSendText:
    case kMouseActionStreamMarkSendText: {
      selection_.RemoveSelection();
      if (action.type == kMouseActionMoveCursorBlockMark || action.type == kMouseActionMoveCursorStreamMark)
        session_.DispSetCursorPos(cell.row, cell.col);
      const bool stream = action.type == kMouseActionStreamMark || action.type == kMouseActionMoveCursorStreamMark ||
                          action.type == kMouseActionStreamMarkSendText;
      selection_.BeginMarking(cell, stream ? kSelectionStream : kSelectionRect);
      if (!display_.Cursor().hiddenByView) selection_.HideCursorForMarking();
      if (action.type == kMouseActionBlockMarkSendText || action.type == kMouseActionStreamMarkSendText)
        pendingKeys_ = action.text;
      break;
    }
    default:
      break;
  }
  owner_.UpdateSelectionPause();
}

void TGuiWindow::RaiseMouseEvent(int32_t eventId, const MouseEvent& event) {
  TEventCaller& events = session_.Events();
  if (!events.HasHandlers(eventId)) return;
  const CellPoint cell = PointToCell(event.x, event.y);
  const MouseEventInfo record{ButtonCode(event.type),
                              (event.shift ? kShiftBit : 0) | (event.ctrl ? kCtrlBit : 0) | (event.alt ? kAltBit : 0),
                              event.x,
                              event.y,
                              cell.row,
                              cell.col};
  events.AsyncNotifyData(eventId, 0, &record, sizeof record);
}

// ---- the map in the configuration ---------------------------------------------------------

void TGuiWindow::LoadMouseMap(const std::u16string& file) {
  TProfileStore store(settings_.ProfileStore().Kind());
  if (store.Open(file, false) == TE_OK) mouseMap_.Load(store);
}

void TGuiWindow::SaveMouseMap(const std::u16string& file) {
  TProfileStore store(settings_.ProfileStore().Kind());
  if (store.Open(file, false) == TE_OK) mouseMap_.Save(store);
}

}  // namespace ql
