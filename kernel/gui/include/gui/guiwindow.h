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

#include <memory>

#include "api/records.h"
#include "display/display.h"
#include "display/displayeventsink.h"
#include "display/updateregion.h"
#include "gui/keyboard.h"
#include "gui/memorydc.h"
#include "guifonts/charfontmap.h"
#include "guifonts/fontsowner.h"
#include "guifonts/screenfonts.h"
#include "guisession/guiwindowproperties.h"
#include "platform/guiwindows.h"

namespace ql {

class TGuiSession;

class TGuiWindow final : public TDisplayEventSink, public TFontsOwner, private TPropertyEventSink {
 public:
  // Becomes the display's view.
  TGuiWindow(TGuiSession& session, TDisplay& display);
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
  // The settings were loaded: the fonts anew, then the layout.
  void OnSettingsLoaded();
  // A configuration reload begins: the fonts anew, then the layout for the
  // display's new size.
  void ResetForReload();
  // The window's message: 0 for a null handle; messages the window does
  // not serve go to DefWindowProcW.
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // ---- from the session ----
  // Lays out and repaints the whole window, then paints what is pending.
  void OnSessionStarted();
  // Every cell of the screen whose attribute is `from` takes `to` (a colour
  // changed for the whole screen); the screen is then repainted.
  void ReplaceAttribute(const CellAttr& to, const CellAttr& from);
  // Paints the pending cells that are in view (the session's poll, and a
  // repaint that is due).
  void FlushUpdates();
  // Rows, columns, the part of them in view, and the history (DispGetDisplayInfo).
  int32_t GetDisplayInfo(DispDisplayInfoRecord* record);
  // Moves the view (SetWindowOffset): TE_INVALID_PARAM for a position above
  // 5.
  int32_t SetWindowOffset(uint32_t position, int32_t row, int32_t col);

  // ---- geometry, for the tests and the desktop ----
  int32_t CellWidth() const { return cellWidth_; }
  int32_t CellHeight() const { return cellHeight_; }
  const RECT& TextRect() const { return textRect_; }
  int32_t VisibleRows() const { return visibleRows_; }
  int32_t VisibleCols() const { return visibleCols_; }
  // The window pixel of a cell's top-left corner.
  POINT CellToPoint(int32_t row, int32_t col) const;

  // ---- the display's notifications ----
  void OnConnectionState(int32_t state, uint8_t flag) override;
  void OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) override;
  void OnLinesChanged(int32_t top, int32_t bottom) override;
  void OnCursorChanged() override;
  void OnRepaintAll() override;
  void OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) override;
  void OnStatusChanged() override;
  void OnColourTableChanged(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void OnScreenSizeChanged() override;
  void OnHistoryReset() override;
  void OnLayoutChanged() override;
  void OnUpdatePending() override;
  void OnScroll(int32_t kind, int32_t row, int32_t col, int32_t flag) override;

 private:
  // ---- layout ----
  // The grid in the client rectangle: the cell of the base font, the rows
  // and columns in view, the text rectangle centred, the back buffer for
  // the client size.
  void Layout(const RECT& client);
  // The cell of font 0 for the client area (AutoScale) or for the base
  // font's size, and the fonts made for it.
  void FitFont();
  void ComputeVisibleArea();
  void CentreTextArea();
  void LayoutAndRepaint();
  void Invalidate();

  // ---- painting ----
  void EvPaint();
  void EvSize();
  // Paints one pixel rectangle of the window into the context.
  void PaintToDC(HDC dc, const RECT& rect);
  // Paints the cell rectangle into the back buffer, one row segment at a
  // time, and widens the paint state's dirty rectangle by what it drew.
  void PaintRows(int32_t top, int32_t left, int32_t bottom, int32_t right);
  // One row from the column, as runs of cells that look alike.
  void TextSegmentOut(int32_t row, int32_t left, int32_t count);
  // Draws the run's characters from the column with one ExtTextOutW in the
  // font of the run's key.
  void DrawRun(int32_t row, int32_t col, std::u16string_view text, uint8_t fontIndex, const CellAttr& attribute,
               bool cursor);
  // Fills the rectangle in the back buffer with the background colour.
  void FillBackground(const RECT& rect);
  bool CursorShown() const;
  bool IsCursorCell(int32_t row, int32_t col) const;
  // Adds cells to the pending region and paints when a repaint is due.
  void AddUpdate(int32_t top, int32_t bottom, int32_t left, int32_t right);
  void AddCursorCell();

  // ---- keys and focus ----
  LRESULT EvKeyDown(WPARAM virtualKey, LPARAM lParam);
  void EvKeyUp(WPARAM virtualKey, LPARAM lParam);
  void EvChar(WPARAM character, LPARAM lParam);
  void EvSysKeyDown(WPARAM virtualKey, LPARAM lParam);
  void EvSysKeyUp(WPARAM virtualKey, LPARAM lParam);
  void EvFocus(bool focus);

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
  // BaseFont and DBCSFont written: font 0 or 6 anew.
  void PropertyAfterSet(int32_t id) override;
  // The font index, and the character drawn, of a cell's character.
  uint8_t FontIndexOf(char16_t& drawn) const;
  // The font key of a run: its font index and the row's doubling, or the
  // double-width flag alone for a wide character.
  FontKey KeyOf(int32_t row, uint8_t fontIndex, const CellAttr& attribute) const;

  TGuiSession& session_;
  TDisplay& display_;
  TGuiWindowProperties settings_;
  TCharFontMap charFontMap_;
  TScreenFonts fonts_;
  ScreenImage& image_;
  HWND window_ = nullptr;
  Keyboard keyboard_;

  // Geometry: the client rectangle last laid out, the text rectangle, the
  // cell, the rows and columns in view and the first of them.
  RECT client_{};
  RECT textRect_{};
  int32_t cellWidth_ = 0;
  int32_t cellHeight_ = 0;
  int32_t visibleRows_ = 0;
  int32_t visibleCols_ = 0;
  int32_t firstRow_ = 0;
  int32_t firstCol_ = 0;
  // A WM_SIZE that arrives while a layout runs does nothing.
  bool sizing_ = false;

  UpdateRegion updates_;
  int32_t linesChanged_ = 0;
  MemoryDC backBuffer_;
  bool backBufferReady_ = false;
  // The option is whether the window has the keyboard focus.
  PaintState paint_;
  // Attribute bits painting ignores: blink (bit 0) and invisible (bit 7)
  // while the session turns them off; both are on by default.
  uint32_t attributeMask_ = 0;
};

}  // namespace ql
