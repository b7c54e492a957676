// The SCO ANSI console: a colour character screen of 80 x 24 by default
// with ANSI cursor and erase sequences, SCO colour sequences, three fonts,
// two character-set designations, transparent printing and programmable
// function keys. ScoConsoleEm holds the terminal's state and the primitives
// its control functions are made of; ScoConsoleEmEx (scoconsoleex.h) adds
// the control functions the dispatch table calls.
//
// All screen changes go to the kernel's display model through the screen
// operations of the emulation base; a callback the kernel lacks is skipped.
#pragma once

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
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "framework/propertyeventsink.h"
#include "scoconsole/scoconsoleproperties.h"
#include "scoconsole/scoconsoletables.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace scoconsole {

class ScoConsoleEm : public EmulWrapperBase, public TScoConsoleProperties, public TPropertyEventSink {
 public:
  // Wrap mode values.
  static constexpr int32_t kWrapOff = 0;
  static constexpr int32_t kWrapOn = 2;
  // G set flags: a base set, plus the graphics overlay.
  static constexpr int16_t kUsBase = 1;
  static constexpr int16_t kUkBase = 2;
  static constexpr int16_t kGraphicsOverlay = 4;
  // Active G sets.
  static constexpr int16_t kG0 = 1;
  static constexpr int16_t kG1 = 2;
  // Fonts: the primary one, and the alternates overlaid with the Low and
  // the High Character Set.
  static constexpr int16_t kPrimaryFont = 1;
  static constexpr int16_t kFirstAlternateFont = 2;
  static constexpr int16_t kSecondAlternateFont = 3;
  // Two-valued modes: 1 off, 2 on.
  static constexpr int16_t kModeOff = 1;
  static constexpr int16_t kModeOn = 2;

  explicit ScoConsoleEm(EmulSession& session);
  ~ScoConsoleEm() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look of the last load given back, then a full reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The whole screen erased in the current attribute; the cursor stays.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // 5, and 2 (the printer closed), end transparent printing; the print
  // job stays open.
  void Notify(int32_t type) override;
  // A reset; the settings keep their values.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyTables_; }
  void Start() override;
  // A print job the terminal opened is closed with the session.
  void Stop() override;
  // NUL dropped, CAN drops the sequence being collected and itself; during
  // transparent printing every character passes.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // To the printer during transparent printing, else onto the screen.
  void WriteText(const char16_t* text, int32_t count) override;
  // The kernel's cursor follows the terminal's once a call's data is done.
  void EndOfHostData() override { SyncCursor(); }
  // The terminal type (8202) and the window's colours changed (8206).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // Answerback and AutoWrap from the live state, so that what the host
  // changed is saved.
  void GroupBeforeGet() override;
  // The answerback and the wrap mode from the settings; then applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return screen_.Rows(); }
  int32_t Columns() const { return screen_.Columns(); }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  const CellAttr& Attribute() const { return attribute_; }
  const CellAttr& NormalPair() const { return normal_; }
  const CellAttr& ReversePair() const { return reverse_; }
  const CellAttr& GraphicPair() const { return graphic_; }
  bool HostColours() const { return hostColours_; }
  bool WrapOn() const { return wrapMode_ == kWrapOn; }
  bool TransparentPrinting() const { return transparent_; }
  bool PrintJobOpen() const { return printer_.IsOpen(); }
  int16_t ActiveSet() const { return activeSet_; }
  int16_t Font() const { return font_; }
  int16_t CursorKeyMode() const { return cursorKeyMode_; }
  int16_t KeypadMode() const { return keypadMode_; }
  bool KeyTableOn(int32_t table) const { return keyTables_[static_cast<size_t>(table)].enabled != 0; }
  // The character a host code shows under the character sets in force.
  char16_t Translate(uint8_t code) const { return translation_[code]; }

 protected:
  const ScreenOperations& Screen() const { return screen_; }

  // ---- cursor ----------------------------------------------------------
  // A move to the cell, limited to the screen. The kernel is told where the
  // cursor is when the terminal returns to it (SyncCursor).
  void MoveTo(int32_t row, int32_t column);
  // Up or down by rows (below 1 counts as 1): clamped at the edge, or with
  // `scroll` stopping on the edge row while the whole screen scrolls by the
  // full count.
  void Up(int32_t rows, bool scroll);
  void Down(int32_t rows, bool scroll);
  // Right, stopping at the last column.
  void Right(int32_t columns);
  // Left by the count modulo the width, stopping at column 0; with `wrap`
  // from column 0 up one row first (BS).
  void Left(int32_t columns, bool wrap);
  void LineFeed();
  void CarriageReturn();
  void TabForward();
  void TabBackward();
  void SyncCursor();

  // ---- attributes, modes and sets --------------------------------------
  void SetAttribute(const CellAttr& attribute) { attribute_ = attribute; }
  CellAttr& MutableAttribute() { return attribute_; }
  CellAttr& MutableNormalPair() { return normal_; }
  CellAttr& MutableReversePair() { return reverse_; }
  CellAttr& MutableGraphicPair() { return graphic_; }
  void SetHostColours() { hostColours_ = true; }
  void SetWrap(bool on) { wrapMode_ = on ? kWrapOn : kWrapOff; }
  bool CrMovesDown() const { return crMode_ == kModeOn; }
  bool LfReturns() const { return lfMode_ == kModeOn; }
  void SetCrMode(bool on) { crMode_ = on ? kModeOn : kModeOff; }
  void SetLfMode(bool on) { lfMode_ = on ? kModeOn : kModeOff; }
  void SetCursorKeyMode(int16_t mode) { cursorKeyMode_ = mode; }
  void SetKeypadMode(int16_t mode) { keypadMode_ = mode; }
  void SwitchKeyTable(int32_t table, bool on) { keyTables_[static_cast<size_t>(table)].enabled = on ? 1 : 0; }
  // The screen's new size by the resize rule: nothing when it is the size
  // of the settings and the one last applied.
  void Resize(int32_t rows, int32_t columns);
  // The G set's flags: designated by the host's final character ("0", "A"
  // or "B"); rebuilt when the set is active.
  void Designate(int16_t set, char16_t final);
  // G0 or G1 becomes the active set.
  void Invoke(int16_t set);
  // Font 1 to 3 and the colour pair it takes when the host set colours.
  void SelectFont(int16_t font);
  // The display map for the active set's flags and the font.
  void SelectCharSet();
  void FullReset();
  void ApplySettings();

  // ---- saved cursor -------------------------------------------------------
  void SaveCursor();
  void RestoreCursor();
  void SaveCursorAndAttributes();
  void RestoreCursorAndAttributes();

  // ---- reports, printing and answerback ----------------------------------------
  void SendAnswerbackText();
  void ReportCursorPosition();
  void ReportColours(int32_t pair);
  void PrintCursorLine();
  void StartTransparentPrinting();
  // Back to the normal table; the job closes only when `closeJob`.
  void EndTransparentPrinting(bool closeJob);
  void SendPrinterAcknowledgement();
  // Translated characters onto the screen at the cursor, as the wrap mode
  // has it.
  void WriteShown(const char16_t* shown, int32_t count);

 private:
  // Which host bytes FilterChar passes unchanged.
  void RefreshCharacterFilter();
  // The window's normal attribute (kernel message 29): whether it answered.
  bool AskWindowAttribute(CellAttr& attribute) const;
  // The three colour pairs from the window's attribute, when it answers;
  // host colours off.
  void ReloadColours();
  // The cursor's advance after `count` characters written with wrap on.
  void Advance(int32_t count);
  // The set `set` copied over the translation of its codes.
  void Overlay(int32_t set);

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, kKeyTableCount> keyTables_;
  PrinterJob printer_;
  bool started_ = false;

  int32_t row_ = 0;
  int32_t column_ = 0;
  bool cursorMoved_ = false;
  CellAttr attribute_{0, 0, 15};
  CellAttr normal_{0, 0, 15};
  CellAttr reverse_{0, 0, 15};
  CellAttr graphic_{0, 0, 15};
  bool hostColours_ = false;
  bool transparent_ = false;
  int16_t activeSet_ = kG0;
  int16_t g0Flags_ = kUsBase;
  int16_t g1Flags_ = kUsBase;
  int16_t font_ = kPrimaryFont;
  uint8_t highBit_ = 0;
  int16_t cursorKeyMode_ = kModeOff;
  int16_t keypadMode_ = kModeOff;
  int16_t crMode_ = kModeOff;
  int16_t lfMode_ = 3;
  int32_t wrapMode_ = kWrapOff;
  std::u16string answerback_;
  int32_t savedRow_ = 0;
  int32_t savedColumn_ = 0;
  CellAttr savedAttribute_{0, 0, 15};
  CellAttr savedNormal_{0, 0, 15};
  CellAttr savedReverse_{0, 0, 15};
  CellAttr savedGraphic_{0, 0, 15};
  int32_t appliedRows_ = 0;
  int32_t appliedColumns_ = 0;
  // The cursor as it was at the last load; none before it.
  bool cursorDetailsSaved_ = false;
  CursorDetailsRecord savedCursorDetails_{1, 1, kCursorFullBlock, 0, 0};

  // Host codes 0 to 255 as the character sets in force show them.
  std::array<char16_t, 256> translation_{};
  PrintableTable filterPasses_{};
  // A text run after translation, a piece at a time.
  std::array<char16_t, 200> shown_{};
};

}  // namespace scoconsole

}  // namespace ql
