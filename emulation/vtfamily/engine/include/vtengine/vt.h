// The VT engine: one emulation of the DEC VT52 to VT420 family, built into
// several modules, each described by its profile. VT holds the state every
// control function shares and the primitives they are made of (cursor
// moves, index, erase, shift, resize, text output, character sets, modes,
// resets); VTEx adds the control functions the dispatch table calls.
//
// All screen changes go to the kernel's display model through the screen
// operations of the emulation base; a callback the kernel lacks is skipped.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtcompose.h"
#include "vtengine/vtprintjob.h"
#include "vtengine/vtprofile.h"
#include "vtengine/vtprotection.h"
#include "vtengine/vtproperties.h"
#include "vtengine/vtuserkeyloader.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

class VT : public EmulWrapperBase, public TVTProperties, public TPropertyEventSink {
 public:
  // Longest processed answerback and live DA answer.
  static constexpr size_t kAnswerbackUnits = 29;
  static constexpr size_t kDaAnswerUnits = 60;
  // Sizes the host and configuration files may ask for.
  static constexpr int32_t kMinLines = 5;
  static constexpr int32_t kMaxLines = 199;
  static constexpr int32_t kMinColumns = 12;
  static constexpr int32_t kMaxColumns = 600;
  // Sizes an old configuration may give.
  static constexpr int32_t kMaxOldLines = 100;
  static constexpr int32_t kMinOldColumns = 20;
  static constexpr int32_t kMaxOldColumns = 300;

  VT(EmulSession& session, const ql::vt::VtProfile& profile);
  ~VT() override;

  const ql::vt::VtProfile& Profile() const { return profile_; }

  // ---- EmulWrapperBase ------------------------------------------------
  // Soft reset; with ResetClear the cursor shape of the last load and a
  // clear screen.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t type) override;
  // Hard reset.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  void CharMapsReloaded() override { InstallCharsets(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  // Keyboard lock, compose, the keys the engine handles itself and the
  // direct numeric keypad; with a scancode keyboard, the scancodes instead.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The scancode keyboard's break codes for the modifiers released.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;
  // With local echo, what goes to the host is also shown.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // The kernel's cursor follows the engine's once a call's data is done.
  void EndOfHostData() override { SyncCursor(); }
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  // The character maps ("Charmaps") and the national languages
  // ("LanguageName") the configuration dialogs offer.
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // The live answers and autowrap into the properties before they are read.
  void GroupBeforeGet() override;
  // The properties into the live state once they were written, then applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  int32_t RegionTop() const { return top_; }
  int32_t RegionBottom() const { return bottom_; }
  bool OriginMode() const { return originMode_; }
  bool Autowrapping() const { return autowrap_; }
  bool WrapPending() const { return wrapPending_; }
  const CellAttr& Attribute() const { return attribute_; }
  const CellAttr& DefaultAttribute() const { return defaultAttribute_; }
  bool Protecting() const { return protecting_; }
  // The protection mark of a cell (the status line is row Rows()).
  bool IsProtected(int32_t row, int32_t column) const { return protection_.IsProtected(row, column); }
  bool Multinational() const { return multinational_; }
  bool SingleShiftPending() const { return singleShift_; }
  const ql::vt::CharsetState& Charsets() const { return charsets_; }
  // The character a host code shows under the character sets in force.
  char16_t Translate(uint8_t code) const { return translation_[code]; }
  const std::u16string& NationalLanguage() const { return nationalLanguage_; }
  // G0 holds the set the national toggle switched to.
  bool NationalToggleOn() const { return nationalToggle_; }
  // Scrolling up and down ends or starts at the cursor row.
  bool ScrollingAtCursor() const { return scrollAtCursor_; }
  // The engine's map with the name, or null.
  const TEmCharMap* FindMap(std::u16string_view name) const;
  bool KeyTableEnabled(int32_t table) const;
  // Reports, status line and printing, as the control functions left them.
  const std::u16string& DaAnswer() const { return daAnswer_; }
  const std::u16string& ProcessedAnswerback() const { return answerback_; }
  bool OnStatusLine() const { return onStatusLine_; }
  int32_t StatusColumn() const { return statusColumn_; }
  bool PrinterControllerOn() const { return printerController_; }
  bool AutoPrinting() const { return autoPrint_; }
  int32_t PrinterOpenCount() const { return printerOpenCount_; }
  bool PrintJobRunning() const { return printJob_.Running(); }
  // The character REP repeats.
  char16_t LastCharacter() const { return lastCharacter_; }
  // A form feed erases the screen and homes the cursor.
  bool FormFeedClears() const { return formFeedClears_; }
  // A scancode went out with a modifier prefix since the last break code.
  bool ModifierPrefixSent() const { return modifierPrefixSent_; }

  // Applies the settings that changed since they were last applied (the
  // screen size, clearing the screen when `clear`, the operating mode or
  // controls, the supplemental set, the keyboard modes, the host-character
  // filter and UTF-8 input).
  void ApplyProperties(bool clear);

 protected:
  enum class CursorMode { kAbsolute, kOrigin };

  struct SavedCursor {
    int32_t row = 0;
    int32_t column = 0;
    CellAttr attribute{0, 0, 7};
    bool autowrap = false;
    bool originMode = false;
    bool protecting = false;
    ql::vt::CharsetState charsets;
  };

  // The settings whose changes are applied.
  struct Snapshot {
    bool customMode = false;
    int32_t customLines = 0;
    int32_t customColumns = 0;
    int32_t lines = 0;
    int32_t columns = 0;
    int32_t suppCharSet = 0;
    int32_t operatingMode = 0;
    int32_t controlBits = 0;
    int32_t keypadApp = 0;
    int32_t cursorApp = 0;
    bool newLine = false;
    int32_t tildaEsc = 0;
  };

  const ScreenOperations& Screen() const { return screen_; }

  // ---- cursor ----------------------------------------------------------
  // Moves the cursor, the row clamped to the screen (absolute) or to the
  // region (origin), the column to the row's usable columns. Every move
  // ends a pending wrap. The kernel is told where the cursor is when the
  // engine returns to it (SyncCursor), not at every step.
  // Inlined wherever it is used: cursor addressing is most of what some
  // hosts send, and a call costs as much as the clamps.
  [[gnu::always_inline]] void MoveCursor(int32_t row, int32_t column, CursorMode mode) {
    row_ = mode == CursorMode::kOrigin ? std::clamp(row, top_, bottom_) : std::clamp(row, 0, rows_ - 1);
    column_ = std::clamp(column, 0, UsableColumns(row_) - 1);
    wrapPending_ = false;
    cursorMoved_ = true;
  }
  // Along the row by cells the caller knows stay within it: what MoveCursor
  // does there, without its clamping.
  void AdvanceCursor(int32_t cells) {
    column_ += cells;
    wrapPending_ = false;
    cursorMoved_ = true;
  }
  void SyncCursor();
  // Cursor addressing: in origin mode rows count from the region top.
  void AddressCursor(int32_t row, int32_t column) {
    if (originMode_) {
      MoveCursor(top_ + row, column, CursorMode::kOrigin);
    } else {
      MoveCursor(row, column, CursorMode::kAbsolute);
    }
  }
  // Cursor addressing by the numbers a host sends (none negative), 1 the
  // first row or column and 0 taken as 1. Outside origin mode with every
  // row single width, each number is clamped to the screen at once.
  [[gnu::always_inline]] void AddressCursorByNumbers(int32_t row, int32_t column) {
    if (!originMode_ && !anyWideRow_) {
      row_ = std::min(row - (row > 0), rows_ - 1);
      column_ = std::min(column - (column > 0), columns_ - 1);
      wrapPending_ = false;
      cursorMoved_ = true;
      return;
    }
    AddressCursor(std::max(row, 1) - 1, std::max(column, 1) - 1);
  }
  CursorMode OriginCursorMode() const { return originMode_ ? CursorMode::kOrigin : CursorMode::kAbsolute; }
  void Index();
  // The scrolling region up by one line, its bottom row blank in the clear
  // attribute: the index at the region's bottom.
  void ScrollRegionUp();
  void ReverseIndex();
  void CarriageReturn();
  void BackSpace();
  void HorizontalTab();
  // To the nearest tab stop left of the column, `count` times, stopping at
  // column 0 (on the status line, its column).
  void BackTab(int32_t count);
  // The columns a row shows: half on a double-width row.
  int32_t UsableColumns(int32_t row) const { return anyWideRow_ ? LineColumns(row) : columns_; }
  // The columns of the row by its line attribute.
  int32_t LineColumns(int32_t row) const;

  // ---- screen editing --------------------------------------------------
  CellAttr ClearAttribute() const { return ColourClear ? attribute_ : defaultAttribute_; }
  // The cells from (top, left) to (bottom, right) in reading order; a
  // selective erase keeps protected cells.
  void Erase(int32_t top, int32_t left, int32_t bottom, int32_t right, const CellAttr& attribute, bool selective);
  // Every cell of the screen holds the character, every row single width.
  void FillScreen(char16_t fill, const CellAttr& attribute);
  // Moves the cells of the stream region by `cells` toward its start or
  // end, filling with blanks in the clear attribute.
  void Shift(int32_t top, int32_t left, int32_t bottom, int32_t right, ShiftDirection direction, int32_t cells);
  void SetRegion(int32_t top, int32_t bottom);
  // Takes the size the settings give (custom or standard, clamped).
  void Resize(bool clear);
  void SetLineAttribute(int32_t row, uint8_t attribute);

  // ---- character sets ----------------------------------------------------
  void InstallCharsets();
  // After every change to translation_: notes whether printable ASCII
  // shows as itself.
  void NoteTranslation();
  // After every change to the state a plain text run reads: notes whether
  // such a run may go straight to the screen (see plainText_).
  void RefreshTextPath();
  void SetDefaultCharsets();
  // Designates the map (null leaves Gn) as Gn and installs it where it is
  // invoked.
  void Designate(int32_t g, const TEmCharMap* map);
  // The map a designation's final character names for Gn; null for none.
  const TEmCharMap* DesignatedMap(int32_t g, char16_t final, bool set96);
  // Loads the national replacement set of the language into "HostsNational".
  const TEmCharMap* NationalSet(const char16_t* language);
  // The map of a 96-character designation under the build's own rules.
  const TEmCharMap* Designated96Map(int32_t g, char16_t final);
  void InvokeGL(int32_t g);
  void InvokeGR(int32_t g);
  void SingleShift(int32_t g);
  // Switches G0 between the national toggle's two sets, where the toggle
  // acts.
  void ToggleNationalSet();

  // ---- modes -------------------------------------------------------------
  void SetAnsiMode(int32_t mode, bool on);
  void SetDecMode(int32_t mode, bool on);
  void SetColumns(int32_t columns, bool clear);
  void SetLines(int32_t lines);
  void SetOriginMode(bool on);
  void ApplyOperatingMode();
  void EnterVt52Mode();
  // Key tables and control bits for 7-bit or 8-bit controls.
  void UseSevenBitControls();
  void UseEightBitControls();
  void KeypadApplicationMode();
  void KeypadNumericMode();
  // The engine's table (vtkeystrings.h), wherever the build placed it.
  void EnableKeyTable(int32_t table, bool on);
  // The table at a place of the build's list.
  void EnableKeyTableAt(int32_t place, bool on);
  void InitialKeyTables();
  // The function-key tables for ControlBits: the build's private ones while
  // WangPrivateKeys is on, else the engine's edit tables.
  void SelectFunctionKeyTable();
  // The keypad, cursor-key, Return and function-key tables for the current
  // settings, and the keys whose strings follow settings.
  void ApplyKeyboardModes();
  // The strings of the keys that follow settings: Backspace, Tilda and Left
  // Quote.
  void ApplyModeKeyStrings();
  void SetCursorVisible(bool visible);

  // ---- saved cursor and resets -------------------------------------------
  void SaveCursor();
  void RestoreCursor();
  void HardReset();
  void SoftReset();
  // The default attribute the kernel's window uses (message 29); 0/0/7
  // without one.
  CellAttr KernelDefaultAttribute() const;
  void TakeSnapshot();

  // Which host characters FilterChar passes unchanged, after a change of
  // the settings it reads.
  void RefreshCharacterFilter();

  // ---- answers to the host -----------------------------------------------
  // The answer with its introducer in the form ControlBits asks for: CSI
  // (ESC "[" or 0x9B) or DCS (ESC "P" or 0x90); DCS answers end with ST.
  void SendCsiAnswer(std::u16string_view body);
  void SendDcsAnswer(std::u16string_view body);
  // The answerback source processed into the answer (escapes resolved).
  void ProcessAnswerback();
  void SendAnswerback();
  int32_t AnswerTerminalType(void* record) const;

  // ---- status line ---------------------------------------------------------
  void ApplyStatusType();
  // The screen's rows with the status line when there is one; the status
  // line erased when `clear`.
  void SetStatusTextMode(bool clear);
  void DrawIndicatorLine();
  void DrawIndicatorCursor();
  void EnterStatusLine();
  void LeaveStatusLine();
  // Writes text on the status line, one character at a time.
  void WriteStatusText(const char16_t* text, int32_t count);

  // ---- user-defined keys ------------------------------------------------------
  // Clears the keys the host may define, then locks them by `lock` (0 locks,
  // 1 leaves the lock) and starts the definition parser; other values stop.
  void BeginUserKeys(bool clear, int32_t lock);
  // Removes the session strings of the keys a DECUDK clear removes.
  void ClearUserKeys();
  void ParseUserKeys(uint8_t character);

  // ---- printing -------------------------------------------------------------
  // Opens the kernel's printer on its first user; false when the kernel
  // refused to open it.
  bool OpenPrinter(int32_t mode);
  void ClosePrinter();
  // Closes the printer whatever its users.
  void ResetPrinter();
  void PrintCursorLine();
  void PrintScreen();
  void PumpPrintJob();
  void StartPrinterController(int32_t openMode);
  void EndPrinterController();
  void SetAutoPrint(bool on);
  // An index from a line-feed function: with auto print the line is printed
  // first.
  void LineFeedIndex();

  int32_t rows_ = 24;
  int32_t columns_ = 80;
  int32_t top_ = 0;
  int32_t bottom_ = 23;
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool originMode_ = false;
  bool autowrap_ = false;
  CellAttr attribute_{0, 0, 15};
  CellAttr defaultAttribute_{0, 0, 15};
  bool protecting_ = false;
  bool multinational_ = true;
  ql::vt::CharsetState charsets_;
  ql::PrintableTable filterPasses_{};
  // Host codes 0 to 255 as the sets in force show them.
  std::array<char16_t, 256> translation_{};
  // translation_ leaves 0x20 to 0x7E as they are.
  bool asciiIdentity_ = true;
  // The cursor's look as of the last load or save.
  CursorDetailsRecord cursorDetails_{1, 1, kCursorFullBlock, 0, 0};

  // Answers.
  std::u16string daAnswer_;
  int32_t customDaPar1_ = -1;
  int32_t customDaPar2_ = -1;
  std::u16string customDaRes1_;
  std::u16string customDaRes2_;
  std::u16string answerbackSource_;
  std::u16string answerback_;
  bool keyboardStatusReported_ = false;

  // The national toggle's state, the scroll-at-cursor flag and the position
  // CSI "s" saves.
  bool nationalToggle_ = false;
  bool scrollAtCursor_ = false;
  // REP's character, the form-feed mode and whether a modifier prefix was
  // sent.
  char16_t lastCharacter_ = 0;
  bool formFeedClears_ = false;
  bool modifierPrefixSent_ = false;
  struct Position {
    int32_t row = 0;
    int32_t column = 0;
  } savedPosition_;

 protected:
  // Printable text after WriteText noted its last character: to the printer
  // controller, the status line or the screen.
  void OutputText(const char16_t* text, int32_t count);

 private:
  // WriteText of a run that is not plain text written within the row; out
  // of line, so that the plain run's path keeps no registers for it.
  [[gnu::noinline]] void WriteTextOtherwise(const char16_t* text, int32_t count);
  // Writes up to the end of the row and wraps as autowrap says.
  void WriteTranslated(const char16_t* text, int32_t count);
  // WriteTranslated of a text that may reach the end of the row or meets a
  // pending wrap, insert mode or a double-width row.
  void WriteAcrossRows(const char16_t* text, int32_t count);
  int32_t TranslateRun(const char16_t* text, int32_t count);
  // The text through translated_ to the status line or the screen.
  void TranslateAndWrite(const char16_t* text, int32_t count);
  int64_t Cell(int32_t row, int32_t column) const { return int64_t{row} * columns_ + column; }
  void ResetSavedCursor();
  void ApplySuppCharSet();
  // Steps of FilterKey.
  bool KeyboardLockDrops(const PcKeyEvent& event) const;
  // Compose handling: true when the key was consumed.
  bool ComposeStep(const PcKeyEvent& event, int32_t emulationKey);
  bool LocalKeyAction(int32_t emulationKey);
  bool DirectKeypad(const PcKeyEvent& event);
  // The scancode keyboard's FilterKey.
  bool ScancodeFilterKey(const PcKeyEvent& event, int32_t emulationKey);
  void SendScancodeForKey(int32_t emulationKey);
  void SendScancodeForPcKey(uint16_t pcKey);
  bool SentEncoded(char16_t character) const;
  void SendTypedWideCharacter(char16_t character);
  // The base's hooks that continue a print job and the definition parser.
  static void PrintJobHook(EmulSession& session);
  static void UserKeysHook(EmulSession& session, uint8_t character);

  const ql::vt::VtProfile& profile_;
  const TKernelInterface& kernel_;
  ScreenOperations screen_;

  std::vector<std::unique_ptr<TEmCharMap>> maps_;
  std::vector<TEmCharMap*> mapPointers_;
  std::vector<DefaultKeyStringTable> keyStrings_;

  bool wrapPending_ = false;
  bool cursorMoved_ = false;
  // Whether a row may be double width or height since the screen was last
  // wholly erased; while not, no row's line attribute need be asked for.
  bool anyWideRow_ = false;
  bool singleShift_ = false;
  bool started_ = false;
  // A run of printable ASCII may be written as it came, with no more than
  // the row's room, a pending wrap and insert mode to look at: the engine
  // is started, no printer controller takes the text, the sets in force
  // show ASCII as itself with no single shift, the cursor is off the status
  // line, every row is single width and no protection mark is written or
  // kept. Insert mode is a setting the property set may write at any time,
  // so each run reads it itself.
  bool plainText_ = false;

  // Room for the largest screen is taken at start so that resizes never
  // allocate.
  ql::vt::ProtectionMap protection_;

  std::u16string nationalLanguage_ = u"English";

  SavedCursor saved_;
  Snapshot snapshot_;
  int32_t snapshotStatusType_ = 0;
  bool snapshotBackspaceOn_ = false;
  std::u16string configFile_;
  bool changed_ = false;
  bool saving_ = false;
  std::u16string charMapList_;
  std::u16string languageList_;
  // The run-time modes as the user configured them: a save stores these, not
  // what the host set since.
  struct ConfiguredModes {
    bool keyboardLocked = false;
    bool localEcho = false;
    bool insert = false;
    bool newLine = false;
  } configured_;


  // Status line.
  bool onStatusLine_ = false;
  int32_t statusColumn_ = 0;
  CellAttr statusAttribute_{0, 0, 7};
  ql::vt::CharsetState mainCharsets_;
  ql::vt::CharsetState statusCharsets_;

  ql::vt::UserKeyLoader userKeys_;
  ql::vt::Composer composer_;

  // Printing.
  int32_t printerOpenCount_ = 0;
  bool printerController_ = false;
  bool autoPrint_ = false;
  ql::vt::PrintJob printJob_;
  std::array<char16_t, 1202> printLine_{};

  // The screen properties handed to the kernel's view at start.
  DisplayPropertiesRecord screenProperties_{.valueA = 1, .flag = 1};

  // A text run after translation.
  std::array<char16_t, 4096> translated_{};
};

}  // namespace ql
