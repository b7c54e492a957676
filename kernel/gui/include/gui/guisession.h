// The session of the kernel with terminal window: a session (module
// bindings, poll, configuration, display model, events) with the terminal
// window that shows its display inside a window its host lends it, the
// GUI's settings, error boxes and the character maps of the clipboard and
// the printer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/kernelmessages.h"
#include "clipboard/pastetext.h"
#include "colours/attrmap.h"
#include "framework/widecharmap.h"
#include "gui/guiwindow.h"
#include "gui/guiwindowowner.h"
#include "guihotspots/guihotspots.h"
#include "guikeyboard/keyboard.h"
#include "guikeyboard/keynames.h"
#include "guisession/guiglobalproperties.h"
#include "guisession/guisessionproperties.h"
#include "hllapi/hllapiserver.h"
#include "printing/printmngr.h"
#include "printing/printmngrowner.h"
#include "session/session.h"

namespace ql {

class TGuiSession final : public TSession, private AttrMapOwner, private KeyboardOwner, private HotspotsOwner,
                          private PrintMngrOwner, private GuiWindowOwner {
 public:
  // The colour file in the user configuration directory; the clipboard
  // formats registered.
  explicit TGuiSession(TConfigDirs* configDirs);
  // The GUI's parts first, then the session's.
  ~TGuiSession() override;

  // Null until the session has made its parts.
  TGuiWindow* Window() const { return window_.get(); }
  TGuiSessionProperties* GuiProperties() const override { return guiProperties_.get(); }
  TGuiGlobalProperties* GuiGlobalProperties() const override { return guiGlobalProperties_.get(); }
  // The attribute map and colour scheme the window paints with; made with
  // the session's parts.
  AttrMap& Colours() const override { return *attrMap_; }
  // Set by the emulation's first request for the normal colours (kernel
  // message 29) until the next reload.
  bool NormalColourLock() const override { return normalColourLock_; }
  // The window the host lent the terminal window, or null.
  HWND GetWindowHandle() const;
  // Script dialogs and message boxes are owned by the lent window, and
  // the start of a chained script reaches the terminal window through it.
  HWND ScriptWindow() const override { return GetWindowHandle(); }
  // The full path of the colour-scheme file.
  std::u16string ColourFile() const override { return colourFile_; }
  // The font slot the painter takes for overlined text.
  int32_t OverlineFontSlot() const override { return overlineFontSlot_; }
  void SetOverlineFontSlot(int32_t slot) override { overlineFontSlot_ = slot; }
  // The clipboard formats "QuillonPrivate" and "Biff4".
  UINT PrivateClipboardFormat() const { return privateFormat_; }
  UINT Biff4ClipboardFormat() const { return biff4Format_; }
  // The conversion maps of the clipboard and the printer; empty maps until
  // a character-map file has been loaded.
  const TWideCharMap& ClipboardAnsiMap() const { return *clipboardAnsiMap_; }
  const TWideCharMap& ClipboardUnicodeMap() const { return *clipboardUnicodeMap_; }
  const TWideCharMap& PrinterMap() const { return *printerMap_; }
  const TWideCharMap& SecondPrinterMap() const { return *secondPrinterMap_; }
  // The print manager and its settings; null until the session has made
  // its parts.
  TPrintMngr* PrintManager() const { return printMngr_.get(); }

  // ---- printing ----
  // TE_FAIL while SuppressPrinting is set or a job is open; else a job with
  // the map selector (forced through the print device for a screen print).
  int32_t OpenPrinter(int32_t kind, bool interactive) override;
  // TE_FAIL while SuppressPrinting is set, for no characters, or without a
  // job (one the poll closed for idleness opens again first).
  int32_t PrintData(const char16_t* text, uint32_t count) override;
  int32_t ClosePrinter(int32_t reason) override;

  // ---- sounds ----
  // The bell as the window's BellEnabled says: 0 none, 1 to 6 the
  // desktop's sounds, 7 BellSoundFile (what plays is stopped first).
  void SoundBell(int32_t kind, int32_t value2, int32_t value3) override;
  // Every message waiting in the thread's queue dispatched; meanwhile the
  // session counts as running a loop of its own, so that it may not be
  // closed (2072).
  void PumpMessages();

  // The base poll; then, unless a poll of the window runs further up the
  // stack, the window's tick and, unless the session closes, the window
  // paints what is pending.
  bool Poll() override;
  // The toolkit's loop paces the thread: a queued pass would wait for it
  // to go idle, so the passes after host data stay in the pass.
  bool QueuesPassesAfterLoneData() const override { return false; }
  // Kernel messages 12 (the window's handle), 1 (a cell's colours), 29 (the
  // normal colours), 63 (the field kinds coloured), 2072 (the session's
  // answer, then the window's close intercept), the services (35, 106,
  // 130, 2078, 2091, 2092, 2100) and those the window serves, then the
  // session's messages.
  int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) override;
  // The base report, then a box on the window, modal, for a level up to
  // MessagePopupFilter.
  void ReportError(int32_t level, int32_t code, const char16_t* text, int32_t integer) override;
  // The base's question to the clients; when none answered, a modal box on
  // the window with the record's text, caption ("Quillon" when it has
  // none), buttons and icon, and the button pressed as the answer.
  int32_t QueryUser(QueryUserRecord* record) override;
  // The base report and a last line "Colour File Name: " with the colour
  // file, ended by a line feed.
  std::u16string GetFileNamesReport() override;
  // Kind 8 the colour file; the others as the base.
  std::u16string GetFileName(int32_t kind) override;

  // ---- clipboard and paste ----
  // The selection (or, with FullScreenClipboardDefault, the screen less
  // its status rows) to the clipboard as CF_TEXT, CF_UNICODETEXT, "Biff4"
  // and, with EnableQuillonClpbrdFmt and a selection, "QuillonPrivate": 0
  // (also for an empty text, which leaves the clipboard alone),
  // TE_NOSELECTION, TE_CLIPBOARD_OPEN_FAILED (reported too) or
  // TE_MEMORY_ALLOC_FAIL.
  int32_t ClipboardCopy() override;
  // The copy; once it succeeded, the emulation hears the selection's
  // rectangle (8448). The copy's answer.
  int32_t ClipboardCut() override;
  // The private format to the emulation (8450) when the clipboard has it
  // and the emulation takes it; else the clipboard's text to PasteText.
  // TE_FAIL when the clipboard cannot be opened, TE_UNKNOWN_MSG when it
  // holds no text.
  int32_t ClipboardPaste() override;
  // The text to the emulation (8446); when it leaves it (TE_UNKNOWN_MSG), a
  // timed paste of it starts and NEV_PASTE says so (1). TE_NOMODULE without
  // an emulation; TE_FAIL while a paste runs or for an empty text.
  int32_t PasteText(const char16_t* text, size_t length);
  // TE_FAIL when no paste runs; else it stops and NEV_PASTE says so (0).
  int32_t CancelClipboardPaste() override;
  // The selected text (as ClipboardCopy takes it, through the clipboard's
  // Unicode map) offered to other programs as the marked text, where they
  // look for a mark; nothing without a selection or an empty text.
  void OfferMarkedText() override;
  // The copied text (as ClipboardCopy takes it) through the clipboard's
  // ANSI map into the file, created anew, rows separated by CR LF and no
  // terminator: 0, TE_NOSELECTION, TE_FILE_OPEN_FAILED or
  // TE_MEMORY_ALLOC_FAIL.
  int32_t CopyToFile(const char16_t* path);
  // A clipboard capture's bytes, with a terminating zero, to the clipboard
  // as CF_TEXT, opened for the terminal window (the clipboard emptied
  // first): 0, TE_CAPTURE_CLIP_FAIL when their memory cannot be had,
  // TE_CLIPBOARD_OPEN_FAILED without a window or when the clipboard cannot
  // be opened, else the platform's error of the put. The capture reports
  // the first two.
  int32_t CopyCaptureToClipboard(std::string_view text) override;
  // The session's reset, then a running paste is cancelled and the printer
  // closed.
  int32_t EmReset(uint64_t data) override;
  // The timed paste and its settings; null until the session has made its
  // parts.
  TPasteText* PasteTexts() const { return pasteText_.get(); }

  // ---- HLLAPI ----
  // The session's HLLAPI server, made by each configuration load that asks
  // for one; null otherwise.
  HllapiServer* Hllapi() const { return hllapi_.get(); }

  // ---- keyboard ----
  // The translation of the window's keys and the names of the physical
  // keys; made with the session's parts.
  Keyboard& Keys() const override { return *keyboard_; }
  const TKeyNames& KeyNames() const { return *keyNames_; }
  // Kind 9: one line per physical key, its code in decimal, "=", its name
  // and "\n"; the other kinds as the base.
  std::u16string GetTableReport(int32_t kind) override;
  // Kernel message 84: the lock states a keyboard of the host reports
  // (kShiftStateNumLock, kShiftStateCapsLock, kShiftStateScrollLock), Num
  // Lock as the setting numpad asks (always, never, or as the lock is).
  // TE_INVALID_PARAM for a null output.
  int32_t KbdGetShiftStates(int32_t* states);

  // ---- scrolling, mouse and selection ----
  // The window's selection removed (a key macro's text, a keystroke).
  void CancelSelection() override;
  // The cell of the last mouse button press in the window.
  MacroCell LastMouseCell() override { return lastMouseCell_; }
  void SetLastMouseCell(int32_t row, int32_t col) override { lastMouseCell_ = MacroCell{row, col}; }
  // The cursor to the cell of the last press of button 2 (right), 3
  // (middle) or any other (left).
  void CursorToMouse(int32_t button) override;
  // The view scrolled as the window's vertical bar scrolls it: 1 a page
  // up, 2 a line down, 3 a page down, 4 to the bottom, 5 to the top, any
  // other a line up.
  void ScrollDisplay(int32_t kind) override;
  // Host input pauses (bit 1) while the window marks with the mouse, and
  // while PauseWhenMarked is on and text is selected.
  void UpdateSelectionPause() override;
  // NEV_TEXTSELECT; a selection that went (cleared with the screen, or by
  // a host program) takes its pause with it.
  void OnSelectionChanged(bool hasSelection) override;

  // ---- hotspots ----
  // The session's hotspot definitions and the hotspots on its screen.
  TGuiHotspots& Hotspots() override { return hotspots_; }
  // The text of the key-string hotspot that ran last, for the macro that
  // opens it.
  std::u16string HotspotURL() override { return hotspotText_; }
  void SetHotspotText(std::u16string text) override { hotspotText_ = std::move(text); }

  // ---- configuration ----
  // The base load; when it took the file, the GUI's settings and the
  // window's from it, the configuration's colour scheme, the global key
  // strings, then the emulation is told (8212); the hotspots from the
  // hotspot file.
  int32_t LoadConfig(std::u16string file) override;
  // The base save, whose result is returned, then the GUI's settings, the
  // window's, the global key strings and the scheme in force (the custom
  // scheme with it) to the same file; the emulation's key strings to the
  // keyboard file.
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
  // The session's defaults, then the GUI's and the window's; no key
  // strings.
  void SetDefaults() override;
  // Phase 0, before a new emulation: a running session's window is laid
  // out anew, the emulation's normal colours count again and the hotspots
  // go. Phase 1, once it is bound: the emulation's key strings from the
  // keyboard file, the configuration's colour scheme and the emulation's
  // hotspots. Other phases: nothing.
  void OnConfigReload(int32_t phase, const std::u16string& module) override;
  // The conversion maps from the character-map file, when it is not the one
  // loaded last: a missing file is a warning (390), a file of another
  // version an error (270).
  void LoadConversionTables() override;

  // ---- configuration XML (kernel/gui/config) ----
  // Ids 100 to 104 name the keyboard map, the colours, the printer, the
  // hotspots and the mouse map; the others are the base's.
  int32_t GetConfigElementInfo(int32_t id, ConfigElementInfo& info) override;
  std::u16string WriteConfigSchema(pugi::xml_node config, int32_t id) override;
  void WriteConfigData(pugi::xml_node config, int32_t id) override;
  // The items "KeyMap", "KeyStrings", "GlobalKeyStrings",
  // "ColourSchemeList", "CurrScheme", "MouseMap" and "Hotspots"; false for
  // any other, which the base takes as a setting.
  bool ApplyConfigXml(pugi::xml_node item) override;
  // The "Link" node: the window's handle and message 1081.
  void WriteLinkInfo(pugi::xml_node config) override;
  // The window takes its settings anew.
  void RefreshWindow() override;
  // The window repaints the band the vector lines are drawn in.
  void OnVectorLinesChanged() override;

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
  // What the keyboard asks of its session.
  const KeyNameEntry* FindKeyMnemonicByKey(int32_t emulationKey) const override;
  int32_t KeyStringStoreKind() const override;
  // What the attribute map asks of its session.
  std::u16string EmulationShortName() const override { return GetEmulationShortName(); }
  std::u16string SuggestedScheme() override;

  // ---- configuration XML (kernel/gui/config) ----
  // The "Data" of each element.
  void WriteKeyboardData(pugi::xml_node data);
  void WriteColoursData(pugi::xml_node data);
  void WritePrinterData(pugi::xml_node data);
  void WriteHotspotsData(pugi::xml_node data);
  void WriteMouseMapData(pugi::xml_node data);
  // The item "EmulationKeys" of the emulation's key list; without one
  // empty.
  void WriteEmulationKeys(pugi::xml_node data);
  // A "filename" child names the hotspot file (HSFile kept relative to the
  // user configuration directory); the hotspots are loaded anew and the
  // window repaints.
  void ApplyHotspotFile(pugi::xml_node item);
  // Each child "ColourScheme" whose operation is "update" or "delete".
  void ApplyColourSchemeList(pugi::xml_node item);
  // A copy of the session's map with the scheme's values: "(custom)"
  // becomes the session's scheme (cells of the old normal attribute take
  // the new one, the emulation hears the name, the window recolours); any
  // other name is written to the colour file and listed there, the
  // session's colours unchanged.
  void UpdateColourScheme(const std::u16string& name, pugi::xml_node scheme);
  // The named scheme's key and section leave the colour file.
  void DeleteColourScheme(const std::u16string& name);

  // ---- hotspots ----
  // The emulation's section of the hotspot file, sorted; hotspots bound to
  // a PC key get the name of the emulation key the key map sends for it.
  void UpdateHotspots();
  // What the hotspots ask of their session.
  const ScreenImage* HotspotScreen() const override;
  void RepaintAllHotspots() override;

  // ---- clipboard and paste ----
  // The rectangle a copy takes: the selection's corners, or the screen
  // less the status rows the emulation names (8452); its width in columns.
  struct CopiedArea {
    bool selected;
    int32_t kind, row1, col1, row2, col2;
    uint64_t columns;
  };
  CopiedArea AreaToCopy();
  // What the copies take: the selection, or the screen when nothing is
  // selected and FullScreenClipboardDefault is on.
  std::u16string CopiedText();
  // "QuillonPrivate" on the open clipboard, when fields or the emulation
  // give the cells' field words.
  void PutPrivateFormat();
  // One field word per screen cell, from the display's fields or the
  // emulation (8451); empty when neither has them.
  std::vector<uint32_t> FieldWords();
  // The ready chunks as key text while the emulation takes key strings and
  // the key-macro runner has room for them, at most the runner's bound of
  // them in one poll; NEV_PASTE and the macro runner hear of the paste's
  // end. True while a chunk waits that a further pass can take.
  bool PollPaste();

  // ---- session services ----
  // Kernel messages 35 (the top-level window), 106 (PumpMessages, then the
  // session), 130 (nothing), 2078 (the bell, then the session), 2091 and
  // 2092 (a sound), 2100 (the ".bas" engine's script editor); none for
  // another id.
  std::optional<int64_t> ProcessServiceMessage(uint32_t id, WPARAM wParam, LPARAM lParam);
  // The ".bas" script engine's editor on the request's texts; the handle it
  // gives is kept for the next.
  void OpenScriptEditor(const ScriptEditorRequest* request);

  // ---- printing ----
  // The print manager prints what is queued; the emulation hears
  // (deferred) that the job closed, or else that the data queued before
  // has all been printed.
  void PollPrinter();
  // What the print manager asks of its session.
  void NotifyPrintEvent(int32_t event, uint64_t wParam) override;
  void NotifyPrintData(const char16_t* text, size_t count) override;
  void PostPrintError(int32_t level, int32_t code, const char16_t* text, int32_t number) override;
  void RecordPrintJobClosed() override;
  void PrinterSettingsChanged() override;
  const TWideCharMap& PrinterConversion(int32_t selector) const override;
  TDebugLog* PrintTrace() override { return TraceLog(); }

  // Declared first, so that it goes after the parts its owner calls reach.
  TGuiHotspots hotspots_{static_cast<HotspotsOwner&>(*this)};
  std::u16string hotspotText_;
  std::unique_ptr<TGuiGlobalProperties> guiGlobalProperties_;
  std::unique_ptr<TGuiSessionProperties> guiProperties_;
  std::unique_ptr<AttrMap> attrMap_;
  std::unique_ptr<TGuiWindow> window_;
  // ---- keyboard ----
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<TKeyNames> keyNames_;
  std::unique_ptr<TWideCharMap> printerMap_;
  std::unique_ptr<TWideCharMap> secondPrinterMap_;
  std::unique_ptr<TWideCharMap> clipboardUnicodeMap_;
  std::unique_ptr<TWideCharMap> clipboardAnsiMap_;
  std::unique_ptr<TPrintMngr> printMngr_;
  // ---- clipboard and paste ----
  std::unique_ptr<TPasteText> pasteText_;
  std::u16string colourFile_;
  int32_t overlineFontSlot_ = 80;
  UINT privateFormat_ = 0;
  UINT biff4Format_ = 0;
  // The character-map file the maps were last loaded from (or tried).
  std::u16string loadedCharMapFile_;
  bool normalColourLock_ = false;
  bool inWindowPoll_ = false;
  // ---- session services ----
  // The script editor the ".bas" engine opened last.
  void* scriptEditor_ = nullptr;
  // ---- scrolling, mouse and selection ----
  MacroCell lastMouseCell_;
  // ---- HLLAPI ----
  std::unique_ptr<HllapiServer> hllapi_;
};

}  // namespace ql
