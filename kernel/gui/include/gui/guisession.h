// The session of the kernel with terminal window: a session (module
// bindings, poll, configuration, display model, events) with the terminal
// window that shows its display inside a window its host lends it, the
// GUI's settings, error boxes and the character maps of the clipboard and
// the printer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "colours/attrmap.h"
#include "framework/widecharmap.h"
#include "gui/guiwindow.h"
#include "guisession/guiglobalproperties.h"
#include "guisession/guisessionproperties.h"
#include "session/session.h"

namespace ql {

class TGuiSession final : public TSession, private AttrMapOwner {
 public:
  // The colour file in the user configuration directory; the clipboard
  // formats registered.
  explicit TGuiSession(TConfigDirs* configDirs);
  // The GUI's parts first, then the session's.
  ~TGuiSession() override;

  // Null until the session has made its parts.
  TGuiWindow* Window() const { return window_.get(); }
  TGuiSessionProperties* GuiProperties() const { return guiProperties_.get(); }
  TGuiGlobalProperties* GuiGlobalProperties() const { return guiGlobalProperties_.get(); }
  // The attribute map and colour scheme the window paints with; made with
  // the session's parts.
  AttrMap& Colours() const { return *attrMap_; }
  // Set by the emulation's first request for the normal colours (kernel
  // message 29) until the next reload.
  bool NormalColourLock() const override { return normalColourLock_; }
  // The window the host lent the terminal window, or null.
  HWND GetWindowHandle() const;
  // The full path of the colour-scheme file.
  std::u16string ColourFile() const override { return colourFile_; }
  // The font slot the painter takes for overlined text.
  int32_t OverlineFontSlot() const { return overlineFontSlot_; }
  void SetOverlineFontSlot(int32_t slot) { overlineFontSlot_ = slot; }
  // The clipboard formats "QuillonPrivate" and "Biff4".
  UINT PrivateClipboardFormat() const { return privateFormat_; }
  UINT Biff4ClipboardFormat() const { return biff4Format_; }
  // The conversion maps of the clipboard and the printer; empty maps until
  // a character-map file has been loaded.
  const TWideCharMap& ClipboardAnsiMap() const { return *clipboardAnsiMap_; }
  const TWideCharMap& ClipboardUnicodeMap() const { return *clipboardUnicodeMap_; }
  const TWideCharMap& PrinterMap() const { return *printerMap_; }
  const TWideCharMap& SecondPrinterMap() const { return *secondPrinterMap_; }

  // The base poll; then, unless a poll of the window runs further up the
  // stack or the session closes, the window paints what is pending.
  bool Poll() override;
  // Kernel messages 12 (the window's handle), 1 (a cell's colours), 29 (the
  // normal colours), 63 (the field kinds coloured), 2072 (the session's
  // answer, then the window's close intercept) and those the window serves,
  // then the session's messages.
  int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) override;
  // The base report, then a box on the window, modal, for a level up to
  // MessagePopupFilter.
  void ReportError(int32_t level, int32_t code, const char16_t* text, int32_t integer) override;
  // The base report and a last line "Colour File Name: " with the colour
  // file, ended by a line feed.
  std::u16string GetFileNamesReport() override;
  // Kind 8 the colour file; the others as the base.
  std::u16string GetFileName(int32_t kind) override;
  // Without a selection 550; copying the selection is still to come (860).
  int32_t ClipboardCopy() override;
  // A copy first: 550 without a selection, else 860.
  int32_t ClipboardCut() override;
  // No paste is ever running: 10.
  int32_t CancelClipboardPaste();

  // ---- scrolling, mouse and selection ----
  // The window's selection removed (a key macro's text, a keystroke).
  void CancelSelection() override;
  // The cell of the last mouse button press in the window.
  MacroCell LastMouseCell() override { return lastMouseCell_; }
  void SetLastMouseCell(int32_t row, int32_t col) { lastMouseCell_ = MacroCell{row, col}; }
  // The cursor to the cell of the last press of button 2 (right), 3
  // (middle) or any other (left).
  void CursorToMouse(int32_t button) override;
  // The view scrolled as the window's vertical bar scrolls it: 1 a page
  // up, 2 a line down, 3 a page down, 4 to the bottom, 5 to the top, any
  // other a line up.
  void ScrollDisplay(int32_t kind) override;
  // Host input pauses (bit 1) while the window marks with the mouse, and
  // while PauseWhenMarked is on and text is selected.
  void UpdateSelectionPause();

  // ---- configuration ----
  // The base load; when it took the file, the GUI's settings and the
  // window's from it, the configuration's colour scheme, then the emulation
  // is told (8212).
  int32_t LoadConfig(std::u16string file) override;
  // The base save, whose result is returned, then the GUI's settings, the
  // window's and the scheme in force (the custom scheme with it) to the
  // same file.
  int32_t SaveConfig(std::u16string file) override;
  // Nothing when the name is the scheme in force; else the scheme of that
  // name (the configuration's own for "(custom)" or an empty name) as
  // LoadColours takes one.
  void SelectColourScheme(const std::u16string& name);
  // The base load or save of the global settings, then the GUI's.
  int32_t LoadGlobalConfig(const std::u16string& iniFile) override;
  int32_t SaveGlobalConfig(const std::u16string& iniFile) override;

 protected:
  // The session's parts, then the GUI's settings, the attribute map, the
  // terminal window on its display and the conversion maps; their sets join
  // the session's.
  void CreateParts() override;
  void OnSessionStarted() override;
  // The session's defaults, then the GUI's and the window's.
  void SetDefaults() override;
  // Phase 0, before a new emulation: a running session's window is laid
  // out anew and the emulation's normal colours count again. Phase 1, once
  // it is bound: the configuration's colour scheme. Other phases: nothing.
  void OnConfigReload(int32_t phase, const std::u16string& module) override;
  // The conversion maps from the character-map file, when it is not the one
  // loaded last: a missing file is a warning (390), a file of another
  // version an error (270).
  void LoadConversionTables() override;

  // ---- property notifications ----
  // The window repaints, then the base.
  void GroupAfterSet() override;
  // The base; then ColourScheme and ColorScheme read the scheme in force.
  void PropertyBeforeGet(int32_t id) override;
  // The base; then a scheme name written selects that scheme.
  void PropertyAfterSet(int32_t id) override;

 private:
  // Caps Lock cannot be switched for the user here: a configuration asking
  // for another state is traced.
  void CheckCapsLock();
  // The scheme the configuration file selects (or, for SelectColourScheme,
  // the named one, loaded by `load`): cells painted in the old normal
  // colours take the new ones, the emulation hears the scheme's name
  // (8206), and the window repaints.
  template <typename Load>
  void ChangeColours(Load load);
  void LoadColours(const std::u16string& file);
  // What the attribute map asks of its session.
  std::u16string EmulationShortName() const override { return GetEmulationShortName(); }
  std::u16string SuggestedScheme() override;

  std::unique_ptr<TGuiGlobalProperties> guiGlobalProperties_;
  std::unique_ptr<TGuiSessionProperties> guiProperties_;
  std::unique_ptr<AttrMap> attrMap_;
  std::unique_ptr<TGuiWindow> window_;
  std::unique_ptr<TWideCharMap> printerMap_;
  std::unique_ptr<TWideCharMap> secondPrinterMap_;
  std::unique_ptr<TWideCharMap> clipboardUnicodeMap_;
  std::unique_ptr<TWideCharMap> clipboardAnsiMap_;
  std::u16string colourFile_;
  int32_t overlineFontSlot_ = 80;
  UINT privateFormat_ = 0;
  UINT biff4Format_ = 0;
  // The character-map file the maps were last loaded from (or tried).
  std::u16string loadedCharMapFile_;
  bool normalColourLock_ = false;
  bool inWindowPoll_ = false;
  // ---- scrolling, mouse and selection ----
  MacroCell lastMouseCell_;
};

}  // namespace ql
