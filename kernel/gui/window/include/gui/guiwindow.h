// The terminal window of a GUI session: the view of the session's display
// model inside a window its host lends it. It creates no window of its
// own: the host hands it a window (SetRemoteWindow) and forwards that
// window's messages (WindowProc); the terminal window answers them as the
// window's procedure would, lays the screen out in cells of the base
// font, paints through a back buffer and turns keys into key presses for
// the session.
//
// Every call runs on the GUI thread under the session manager's lock: the
// exports hold it, and so does the poll that flushes pending repaints.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "colours/attrmap.h"
#include "display/cellrect.h"
#include "display/charbytemap.h"
#include "display/display.h"
#include "display/displayeventsink.h"
#include "display/updateregion.h"
#include "gui/cellpoint.h"
#include "gui/celltables.h"
#include "gui/guiwindowpainter.h"
#include "gui/guiwindowscroller.h"
#include "gui/guiwindowowner.h"
#include "gui/guiwindowselection.h"
#include "gui/hllapinotices.h"
#include "gui/memorydc.h"
#include "gui/paintcontext.h"
#include "gui/prompteditbox.h"
#include "gui/ticktimeout.h"
#include "guifonts/charfontmap.h"
#include "guifonts/fontsowner.h"
#include "guifonts/screenfonts.h"
#include "guihotspots/hotspotmatch.h"
#include "guioverlays/displaycrosshair.h"
#include "guioverlays/displaygrid.h"
#include "guisession/guiwindowproperties.h"
#include "platform/guiwindows.h"
// ---- scrolling, mouse and selection ----
#include <array>
#include <string>

#include "gui/ticktimeout.h"
#include "guimouse/mousemap.h"

namespace ql {

class TSession;
struct HotSpot;

class TGuiWindow final : public TDisplayEventSink,
                         public TFontsOwner,
                         private TPropertyEventSink,
                         private OverlayHost {
 public:
  // Becomes the display's view; the owner is the GUI session of the
  // kernel session.
  TGuiWindow(GuiWindowOwner& owner, TSession& session, TDisplay& display);
  ~TGuiWindow() override;
  TGuiWindow(const TGuiWindow&) = delete;
  TGuiWindow& operator=(const TGuiWindow&) = delete;

  // ---- the host's window ----
  // A new window is stored and gets the text cursor; the same one changes
  // nothing. The first WM_SIZE or the session's start lays the grid out.
  void SetRemoteWindow(HWND window);
  HWND Window() const { return window_; }
  // The window's settings, kept with the session configuration.
  TGuiWindowProperties& Settings() { return settings_; }
  // The screen fonts and the font of each character.
  TScreenFonts& Fonts() { return fonts_; }
  const TCharFontMap& CharFonts() const { return charFontMap_; }
  // The grid and the cross-hair drawn over the text, each a property set
  // of the session loaded and saved with the window's settings.
  DisplayGrid& Grid() { return grid_; }
  DisplayCrossHair& CrossHair() { return crossHair_; }
  // The settings were loaded: the current font from BaseFont, the fonts
  // anew, the overlays from the same file, then ApplySettings.
  void OnSettingsLoaded();
  // Before the settings are saved: BaseFont becomes the current font, and
  // the overlays are saved into the same file.
  void BeforeSettingsSaved();
  // A configuration reload begins: the colours and character map reset, a
  // screen of 25 by 80 cleared with the cursor home, the fonts anew and
  // fitted.
  void ResetDisplay();
  // The window's message: 0 for a null handle and while no window is lent;
  // messages the window does not serve go to DefWindowProcW.
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The GUI session's kernel messages served by the window: 39 (wParam 1
  // and 2), 62, 82, 83, 107, 115; none for another message or kind.
  std::optional<int64_t> ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam);
  // A close was asked for (2072) and the session may close: a client's
  // close intercept hears of it. TE_HLLAPI_REFUSE while an intercept is
  // active, else TE_OK.
  int32_t NotifyCloseRequest();

  // ---- from the session ----
  // The colours, background and attribute mask, then the layout and a full
  // repaint, then what is pending.
  void OnSessionStarted();
  // The colours and background, the repaint delay, the scroll-bar modes and
  // the layout, from the settings.
  void ApplySettings();
  // The scroll bars' modes from the settings and the history.
  void ApplyBarModes();
  // The colour scheme changed: brush, background image, attribute mask, and
  // a repaint.
  void RefreshColours();
  // Every cell of the screen whose attribute is `from` takes `to` (a colour
  // changed for the whole screen); the screen is then repainted.
  void ReplaceAttribute(const CellAttr& to, const CellAttr& from);
  // Paints the pending cells that are in view (the session's poll, and a
  // repaint that is due), and the cursor when it waits for the flush.
  // Then the actions of the auto-execute hotspots that pass found.
  void FlushUpdates();
  // Whether a frame has passed since cells were last painted: while the
  // host keeps sending, the poll and the jump scroll paint at most once a
  // frame, since a screen repainted more often than it can be shown only
  // slows the host data down.
  bool FrameDue() { return painter_.FrameDue(); }
  // The session's poll: the 100 ms step of the blink clock, and an
  // auto-scroll step every 8 ms while a selection is dragged outside the
  // text.
  void Tick();
  // Rows, columns, the part of them in view, and the history (DispGetDisplayInfo).
  int32_t GetDisplayInfo(DispDisplayInfoRecord* record);
  // Moves the view (SetWindowOffset): TE_INVALID_PARAM for a position above
  // 5.
  int32_t SetWindowOffset(uint32_t position, int32_t row, int32_t col) {
    return scroller_.SetWindowOffset(position, row, col);
  }

  // ---- HLLAPI clients ----
  // The close intercept and host-update notification of HLLAPI clients.
  HllapiNotices& Hllapi() { return hllapi_; }
  // The first entry of the display's key-mnemonic table whose text begins
  // the given text, within `length` characters; null when none does.
  const KeyNameEntry* FindKeyMnemonic(const char16_t* text, int32_t length) const;

  // ---- keyboard ----
  // The entry of the display's key-mnemonic table for the emulation key;
  // null for key 0, without a table, or when none has it.
  const KeyNameEntry* FindKeyMnemonicByKey(int32_t emulationKey) const;

  // ---- geometry ----
  int32_t CellWidth() const { return cellWidth_; }
  int32_t CellHeight() const { return cellHeight_; }
  const RECT& TextRect() const { return textRect_; }
  int32_t VisibleRows() const { return visibleRows_; }
  int32_t VisibleCols() const { return visibleCols_; }
  const CellTables& Tables() const { return tables_; }
  // The window pixel of a cell's top-left corner.
  POINT CellToPoint(int32_t row, int32_t col) const;
  // The screen row at a window y: 0 without a cell; clamped to the last
  // row; a history row (negative) as it is.
  int32_t PointToRow(int32_t y) const;
  // The screen column at a window x, clamped to the screen, and the offset
  // of x inside that column.
  int32_t PointToColumn(int32_t x, int32_t& offset) const;
  using CellPoint = ql::CellPoint;
  CellPoint PointToCell(int32_t x, int32_t y) const;

  // ---- the display's notifications ----
  void OnConnectionState(int32_t state, uint8_t flag) override;
  void OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) override;
  void OnLinesChanged(int32_t top, int32_t bottom) override;
  void OnCursorChanged() override { painter_.OnCursorChanged(); }
  void OnRepaintAll() override;
  // The band of the client area vector lines are drawn in, from 11/26 to
  // 20/26 of its height, repainted; no row is reused as it is.
  RECT VectorBand() const;
  void InvalidateVectorBand();
  void OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) override;
  void OnStatusChanged() override;
  void OnColourTableChanged(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void OnScreenSizeChanged() override;
  void OnHistoryReset() override { scroller_.OnHistoryReset(); }
  void OnLayoutChanged() override;
  void OnUpdatePending() override;
  void OnHostBlock(bool starting) override { painter_.OnHostBlock(starting); }
  void OnScroll(int32_t kind, int32_t row, int32_t col, int32_t flag) override {
    scroller_.OnScroll(kind, row, col, flag);
  }

  // ---- hotspots ----
  // Runs a hotspot's action: a key-string hotspot's action text as a key
  // macro, the text it matched kept as the session's hotspot text; an
  // emulation hotspot to the emulation (8442); other types nothing.
  void ActivateHotspot(const HotSpot& hotspot);

  // ---- scrolling, mouse and selection ----
  // The vertical bar's values, applied when they changed (the poll), at
  // most once a frame while host data waits.
  void SyncVerticalBar(bool hostDataWaiting) { scroller_.SyncVerticalBar(hostDataWaiting); }
  // Back to the live screen when the history is in view; with the session
  // setting PauseWhenMarked the selection and its pause go too.
  void LeaveHistoryView() { scroller_.LeaveHistoryView(); }
  // The display's selection removed, with its pause, and the cursor shown.
  void RemoveSelection() { selection_.RemoveSelection(); }
  // Shift with an arrow key steps the moving corner of a keyboard
  // selection (started at the cursor): true for the four arrow keys, also
  // when the corner cannot move.
  bool MarkWithArrowKey(int32_t virtualKey) { return selection_.MarkWithArrowKey(virtualKey); }
  // A mouse button marks text now (continuous or rectangular).
  bool MarkingWithMouse() const { return selection_.Marking(); }
  // The cell and point of the last press of each mouse event type.
  struct MousePosition {
    int32_t row = 0;
    int32_t col = 0;
    int32_t x = 0;
    int32_t y = 0;
  };
  const MousePosition& LastPress(int32_t eventType) const { return lastPress_.at(static_cast<size_t>(eventType)); }
  // The bindings of mouse events, loaded and saved in the section "Mouse"
  // of the session configuration (in the settings' kind of store).
  void LoadMouseMap(const std::u16string& file);
  void SaveMouseMap(const std::u16string& file);
  MouseMap& Mouse() { return mouseMap_; }

 private:
  // The painter reads the layout, the settings and the background it
  // paints with; the scroller moves the first row and column in view;
  // the selection reads the cells under the pointer.
  friend class TGuiWindowPainter;
  friend class TGuiWindowScroller;
  friend class TGuiWindowSelection;

  // ---- layout ----
  // The grid in the rectangle: the available area, the cell and fonts, the
  // size report to the emulation, the rows and columns in view, the text
  // rectangle, the background image. A rectangle without width or height
  // (a minimised window) keeps the geometry; the back buffer is made anew
  // in every case.
  void Layout(const RECT& client);
  // The cell of font 0 for the available area (AutoScale) or for the
  // current font's size, the fonts made for it, the cell tables and the
  // caret.
  void FitFont();
  void BuildCellTables();
  void ComputeVisibleArea();
  void CentreTextArea();
  // The rows and columns that fit the available area, to the emulation
  // (8454).
  void ReportGridSize();
  // The layout in the host window's client rectangle, and a repaint.
  void LayoutAndRepaint(bool erase);
  void Invalidate(bool erase = false);
  // Fixed size: the grid for the size (0, 0: no longer fixed), and the host
  // window shrunk to the text.
  void SetFixedSize(int32_t height, int32_t width);
  // The font becomes the current one and font 0; the layout; the current
  // font then as it was made.
  void ApplyBaseFont(const TFontSpec& font);
  // The cursor's rectangle inside a cell, for its shape.
  void UpdateCaretShape();
  bool SmoothFill() const { return settings_.AutoScale && settings_.SmoothScaling; }

  // ---- background ----
  // The brush of the scheme's background colour; hosts hear of the colour.
  void UpdateBackgroundBrush();
  void UpdateAttributeMask();
  // The colour scheme's image settings.
  void LoadBackgroundImage();
  void SetBackgroundImage(bool enabled, const std::u16string& file, int32_t mode);
  // The image on the background brush in the size of the whole screen:
  // tiled (mode 1), stretched (2) or centred.
  void ComposeBackgroundImage();
  void DeleteBackgroundImages();

  // ---- services ----
  int32_t GetCellInfo(CellInfoRecord* record);
  int32_t CellFromPoint(CellFromPointRecord* record);
  void SetStatusLine(bool on);
  void AllowDisconnectScreen(bool allowed);
  // Whether the disconnect screen is shown: not connected, allowed, and
  // DisconScreenMode not Off. True when that changed.
  bool UpdateDisconnectScreen();
  // Message 1081: a kernel message for the session, from this process.
  LRESULT ForwardKernelMessage(LPARAM lParam);

  // ---- hotspots ----
  // Changed cells for the hotspots to scan again.
  void MergeHotspotCells(const CellRect& cells);
  // After a paint pass: the hotspots brought up to date (unless the pass
  // did it), then the actions of the auto-execute hotspots found, in the
  // order found. Never inside the pass: an action that sends keys changes
  // the screen and the hotspots under it.
  void FinishHotspotPass();
  // Hotspots are switched on and at least one is defined.
  bool HotspotsActive() const;
  // The hotspot drawn under a window point, or null.
  const HotspotMatch* HotspotAt(int32_t x, int32_t y);
  // Every hotspot over the context's cells, drawn into its memory context
  // once the hotspots are brought up to date.
  void PaintHotspots(PaintContext& context);
  // One hotspot in the style given, composed off-screen and copied into
  // the context's memory context at its cells, whose pixels it keeps.
  void DrawHotspot(HotspotMatch& hotspot, PaintContext& context, int32_t style);
  // Straight into the host window: pressed (nothing for an invisible
  // hotspot), or in its own style.
  void DrawHotspotPressed(HotspotMatch& hotspot);
  void DrawHotspotNow(HotspotMatch& hotspot);
  void DrawHotspotDirect(HotspotMatch& hotspot, int32_t style);
  // The text a hotspot shows on one of its rows: its caption padded with
  // blanks, the screen's own characters for a fixed area, or what its
  // pattern matched.
  std::u16string HotspotText(const HotspotMatch& hotspot, int32_t row) const;
  // The attribute of the screen cell, the nearest one for a cell outside.
  CellAttr CellUnder(int32_t row, int32_t col) const;

  // ---- screen painting ----
  void EvPaint();
  void EvSize();
  // The pixels from a cell's top-left corner to the bottom-right corner of
  // another.
  RECT CellRectToPixels(int32_t top, int32_t left, int32_t bottom, int32_t right) const;
  // The status lines kept at the window's bottom while history is viewed.
  int32_t LockedStatusLines() const;
  bool UseDirectScreen() const;
  bool BackgroundGraphicInUse() const { return bgEnabled_ && bgComposed_; }
  // The background brush, or a brush of the scheme's background colour
  // made for the caller (who deletes it when it differs).
  HBRUSH BackgroundBrush() const;

  // The pixels a row's cells take: the grid's row in view.
  int32_t VisibleRowHeight(int32_t row) const;

  // ---- overlays ----
  int32_t OverlayCursorRow() const override { return display_.Cursor().Row(); }
  int32_t OverlayCursorCol() const override { return display_.Cursor().Col(); }
  // The screen image's top-left corner in the window, in the current
  // scroll state: what the overlays' lines are placed from.
  POINT ScreenImageOrigin() const;
  // The cursor moved to the cell: the cross-hair, when it shows and is
  // elsewhere, moves there and the screen is painted anew.
  void MoveCrossHair(int32_t row, int32_t col);

  // ---- the disconnect screen ----
  // The window's settings were loaded or set.
  void GroupAfterSet() override;

  // ---- scaled copy ----
  // Kernel message 2093: the window's image scaled into a context, or into
  // another window when no context is given.
  int32_t DrawScaledMessage(const WindowImageRequest* request);
  void DrawScaled(HWND window, HDC dc, const RECT& rect);

  // ---- input method ----
  // The input language: from the message's layout, or the current one for
  // 0; told to the emulation, and the composition placed when in use.
  void EvInputLangChange(LPARAM lParam);
  // The context shows its composition window (or stops).
  void EvImeSetContext(WPARAM wParam, LPARAM lParam);
  // The conversion state changed (IMN_SETCONVERSIONMODE): told to the
  // emulation, a Japanese input method opened or closed by it.
  void EvImeNotify(WPARAM code);
  void OnImeOpenStatus();
  // Kernel message 128 and the end of a composition: 2 full-shape native
  // input, anything else none (the input method closes).
  void SetImeMode(int32_t mode);
  // The characters of the composition's result to the emulation, one
  // message each; false when the emulation does not take them, so that the
  // default types them.
  bool EvImeComposition(LPARAM lParam);
  // Kernel message 129: kind 1 tells the input language again.
  void AnnounceImeLanguage(int32_t kind);
  // The composition window at the cursor, in the double-byte font.
  void PlaceComposition();

  // ---- the prompt edit box ----
  // Kernel message 117: the box over a screen field opened or closed;
  // TE_WRONGSIZE for a record of another size.
  int32_t PromptRequest(const PromptEditRequest* request);
  // The box's WM_NOTIFY: an entry that ended sends its text to the
  // emulation, then the key that ended it; the focus comes back when the
  // control goes.
  void EvNotify(const NMHDR* header);

  // ---- keys and focus ----
  // 0 when the key was used, else 1.
  LRESULT EvKeyDown(WPARAM virtualKey, LPARAM lParam);
  // The keys the window serves itself before the keyboard: Ctrl with a
  // cursor key scrolls while UseCtrlPgUpDown is on, and the clipboard
  // shortcuts. True when it used the key.
  bool ServeWindowKey(int virtualKey);
  void EvKeyUp(WPARAM virtualKey, LPARAM lParam);
  // 1 when the character is dropped, else 0.
  LRESULT EvChar(WPARAM character, LPARAM lParam);
  void EvSysKeyDown(WPARAM virtualKey, LPARAM lParam);
  void EvSysKeyUp(WPARAM virtualKey, LPARAM lParam);
  void EvSetFocus();
  void EvKillFocus();
  // Whether the window has the keyboard focus; the cursor is drawn anew
  // when that changed.
  void SetFocusFlag(bool focus);

  // ---- fonts ----
  TDebugLog* FontTraceLog() override;
  HWND FontWindow() override { return window_; }
  const TConfigDirs& FontConfigDirs() override;
  TFontSpec& BaseFontSpec() override { return settings_.BaseFont; }
  std::u16string BaseFontFile() override { return settings_.BaseFontFile; }
  TFontSpec& DbcsFontSpec() override { return settings_.DBCSFont; }
  std::u16string DefaultFontName() override;
  void SetOverlineFontIndex(int32_t index) override;
  TCharFontMap& CharFontMap() override { return charFontMap_; }
  void ClearScreenAndHistory() override;
  // The transient font settings read from the current font.
  void PropertyBeforeGet(int32_t id) override;
  // The settings that change the repaint, the disconnect screen, the fonts
  // and the scaling take effect.
  void PropertyAfterSet(int32_t id) override;

  GuiWindowOwner& owner_;
  TSession& session_;
  TDisplay& display_;
  TGuiWindowProperties settings_;
  TCharFontMap charFontMap_;
  TScreenFonts fonts_;
  ScreenImage& image_;
  HWND window_ = nullptr;
  DisplayGrid grid_{&session_, *this};
  DisplayCrossHair crossHair_{&session_, *this};

  // Geometry: the client rectangle last laid out, the area the grid may
  // fill (with an auto-hidden bar's room), the text rectangle, the cell,
  // the rows and columns in view and the first of them.
  RECT client_{};
  RECT available_{};
  RECT textRect_{};
  int32_t cellWidth_ = 0;
  int32_t cellHeight_ = 0;
  int32_t visibleRows_ = 0;
  int32_t visibleCols_ = 0;
  int32_t firstRow_ = 0;
  int32_t firstCol_ = 0;
  CellTables tables_;
  // Scroll-bar modes: 0 always off, 1 always on, 2 auto hide.
  int32_t vBarMode_ = 2;
  int32_t hBarMode_ = 2;
  bool statusLine_ = false;
  bool fixedSize_ = false;
  // A WM_SIZE that arrives while a layout runs does nothing.
  bool sizing_ = false;
  bool inLayout_ = false;
  // The font the grid is made from (BaseFont's working copy).
  TFontSpec currentFont_{u""};

  // The disconnect screen: shown, and allowed by the emulation.
  bool disconShown_ = false;
  bool disconAllowed_ = true;

  // The colour scheme's background image: its settings, the image read
  // and the image composed on the background for the whole screen.
  bool bgEnabled_ = false;
  int32_t bgMode_ = 0;
  std::u16string bgFile_;
  HBITMAP bgImage_ = nullptr;
  HBITMAP bgComposed_ = nullptr;
  HBRUSH backgroundBrush_ = nullptr;

  HllapiNotices hllapi_;

  // The input method: the language code (0 none, 1 Chinese traditional,
  // 2 Japanese, 3 Korean, 4 Chinese simplified), the context shown, a
  // composition under way, and the conversion mode (2 full-shape native).
  int32_t imeLanguage_ = 0;
  bool imeContextActive_ = false;
  bool imeComposing_ = false;
  int32_t imeConversionMode_ = 0;

  // Attribute bits painting ignores: blink (bit 0) and invisible (bit 7)
  // while the session turns them off; both are on by default.
  uint32_t attributeMask_ = 0;

  // The cursor's blink clock, from the session's poll (Tick).
  static constexpr int32_t kBlinkTimerMs = 100;
  TickTimeout blinkTimer_;
  TGuiWindowPainter painter_{*this};
  TGuiWindowScroller scroller_{*this};

  // ---- scrolling ----
  // A dragged mouse selection, which follows the view.
  bool DraggingSelection() const { return capture_ && selection_.Marking(); }
  void FollowDraggedSelection() {
    if (DraggingSelection()) selection_.ExtendSelectionTo(lastPoint_);
  }

  // ---- mouse and selection ----
  void EvLButtonDown(WPARAM flags, LPARAM point) { ButtonDown(kMouseLeftDown, flags, point); }
  void EvMButtonDown(WPARAM flags, LPARAM point) { ButtonDown(kMouseMiddleDown, flags, point); }
  void EvRButtonDown(WPARAM flags, LPARAM point) { ButtonDown(kMouseRightDown, flags, point); }
  void EvLButtonDblClk(WPARAM flags, LPARAM point) { ButtonDoubleClick(kMouseLeftDoubleClick, flags, point); }
  void EvMButtonDblClk(WPARAM flags, LPARAM point) { ButtonDoubleClick(kMouseMiddleDoubleClick, flags, point); }
  void EvRButtonDblClk(WPARAM flags, LPARAM point) { ButtonDoubleClick(kMouseRightDoubleClick, flags, point); }
  void EvLButtonUp(WPARAM flags, LPARAM point) { ButtonUp(kMouseLeftUp, flags, point); }
  void EvMButtonUp(WPARAM flags, LPARAM point) { ButtonUp(kMouseMiddleUp, flags, point); }
  void EvRButtonUp(WPARAM flags, LPARAM point) { ButtonUp(kMouseRightUp, flags, point); }
  void EvMouseMove(WPARAM flags, LPARAM point);
  // A handler's event built, handled and raised for the host programs.
  void ButtonDown(int32_t type, WPARAM flags, LPARAM point);
  void ButtonDoubleClick(int32_t type, WPARAM flags, LPARAM point);
  void ButtonUp(int32_t type, WPARAM flags, LPARAM point);
  void OnButtonDown(MouseEvent& event);
  void OnButtonDoubleClick(const MouseEvent& event);
  void OnButtonUp(const MouseEvent& event);
  // The end of a mouse marking: the cursor back when nothing stays
  // selected, and the pause brought up to date.
  void EndMouseMarking();
  void DoMouseAction(const MouseEvent& event, const MouseAction& action);
  // Kernel events 28 to 31 for the clients that registered for them.
  void RaiseMouseEvent(int32_t eventId, const MouseEvent& event);

  PromptEditBox promptBox_;
  TGuiWindowSelection selection_{*this};
  MouseMap mouseMap_;
  // A button is held and the window has the mouse captured.
  bool capture_ = false;
  int32_t currentAction_ = kMouseActionNone;
  POINT lastPoint_{};
  // Actions 13 and 14 send their text once the button is released.
  std::optional<std::u16string> pendingKeys_;
  // Action 6 asks for the host's popup menu at the release.
  bool popupPending_ = false;
  // The hotspot a button went down on, as it was then, and whether it is
  // drawn pressed now.
  std::optional<HotspotMatch> pressedHotspot_;
  bool pressedDrawn_ = false;
  std::array<MousePosition, kMouseWheel + 1> lastPress_{};
};

}  // namespace ql
