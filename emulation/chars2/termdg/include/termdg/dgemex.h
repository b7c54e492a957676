// The Data General's control functions: one member per entry of the
// dispatch table (dgsequences.h), those that read parameters taking the
// sequence's parameter record, each acting through the terminal's screen
// operations. A function whose personality group does not take the
// sequence does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "emulbase/controlparameters.h"
#include "termdg/dgem.h"

namespace ql::termdg {

class DGEmEx : public DGEm {
 public:
  explicit DGEmEx(EmulSession& session) : DGEm(session) {}

  // ---- DG mode ----------------------------------------------------------
  void OnBell();
  void OnCursorHome();
  void OnCarriageReturn();
  void OnNewLine();
  void OnCursorDown() { LineDown(1, kRollLoop); }
  void OnCursorUp() { LineUp(1, kRollLoop); }
  void OnCursorRight() { CursorRight(1, kRollScroll); }
  void OnCursorLeft() { CursorLeft(1); }
  void OnCursorAddress(const ControlParameters& parameters);
  void OnEraseScreen();
  void OnEraseLine();
  void OnBlinkOn() { SetAttributeBits(kDgBlink, true); }
  void OnBlinkOff() { SetAttributeBits(kDgBlink, false); }
  void OnUnderlineOn() { SetAttributeBits(kDgUnderline, true); }
  void OnUnderlineOff() { SetAttributeBits(kDgUnderline, false); }
  void OnReverseOn() { SetAttributeBits(kDgReverse, true); }
  void OnReverseOff() { SetAttributeBits(kDgReverse, false); }
  void OnDimOn() { SetAttributeBits(kDgDim, true); }
  void OnDimOff() { SetAttributeBits(kDgDim, false); }
  void OnBlinkEnable();
  void OnBlinkDisable();
  void OnRollEnable() { SetRollMode(kRollScroll); }
  void OnRollDisable() { SetRollMode(kRollLoop); }
  void OnReadCursorAddress();
  void OnForeground(const ControlParameters& parameters) { Colour(parameters, false); }
  void OnBackground(const ControlParameters& parameters) { Colour(parameters, true); }
  void OnReadModelId();
  void OnScrollUp();
  void OnScrollDown();
  void OnInsertCharacter();
  void OnDeleteCharacter();
  void OnGraphicsOf460(const ControlParameters& parameters);
  void OnShiftOut();
  void OnShiftIn();
  void OnEnterAnsiMode() { ApplyTerminalMode(kAnsiTerminal); }
  void OnReset();
  void OnWindowDefinitions(const ControlParameters& parameters);
  void OnWindowRight(const ControlParameters& parameters);
  void OnWindowLeft(const ControlParameters& parameters);
  void OnCursorToTopRow();
  void OnClearAndHome();
  void OnEraseUnprotected();
  void OnInsertLine();
  void OnInsertLineInMargins();
  void OnDeleteLine();
  void OnDeleteLineInMargins();
  void OnNarrow();
  void OnWide();
  void OnProtectOn();
  void OnProtectOff();
  void OnProtectEnable();
  void OnProtectDisable();
  void OnChangeAttributes(const ControlParameters& parameters);
  void OnReadWindowPosition();
  void OnCursorPosition(const ControlParameters& parameters);
  void OnCursorType(const ControlParameters& parameters);
  void OnSelectSet(const ControlParameters& parameters);
  void OnDataBits(const ControlParameters& parameters);
  void OnMargins(const ControlParameters& parameters);
  void OnTemporaryMargins(const ControlParameters& parameters);
  void OnRestoreMargins();
  void OnHorizontalScrollOff();
  void OnHorizontalScrollOn();
  void OnShowColumns(const ControlParameters& parameters);
  void OnStartPrinting();
  void OnStopPrinting() { SetPrinting(false); }
  void OnReadCursorPosition();
  void OnAttributeTable(const ControlParameters& parameters);
  void OnReadSaveDetails();
  void OnPushState();
  void OnPopState();
  void OnFillScreen(const ControlParameters& parameters);
  void OnGraphicsOf470();
  void OnGraphicsOf460Group();
  void OnGraphicsPattern(const ControlParameters& parameters);
  void OnDisplayCursorHome();
  void OnCursorOn();
  void OnCursorOff();
  void OnReadCursorAttributes();

  // ---- ANSI mode ------------------------------------------------------------
  void OnAnsiBackspace();
  void OnAnsiLineFeed();
  void OnAnsiFormFeed();
  void OnAnsiShiftOut() { OnShiftOut(); }
  void OnAnsiShiftIn() { OnShiftIn(); }
  void OnSingleShift2();
  void OnSingleShift3();
  void OnDesignateG0(const ControlParameters& parameters) { DesignateFromHost(0, parameters); }
  void OnDesignateG1(const ControlParameters& parameters) { DesignateFromHost(1, parameters); }
  void OnDesignateG2(const ControlParameters& parameters) { DesignateFromHost(2, parameters); }
  void OnDesignateG3(const ControlParameters& parameters) { DesignateFromHost(3, parameters); }
  void OnIndex();
  void OnReverseIndex() { LineUp(1, kRollScroll); }
  void OnAnsiReset();
  void OnAnsiProtectOn() { OnProtectOn(); }
  void OnAnsiProtectOff() { OnProtectOff(); }
  void OnAnsiWindowDefinitions(const ControlParameters& parameters) { OnWindowDefinitions(parameters); }
  void OnAnsiCursorPosition(const ControlParameters& parameters);
  void OnAnsiCursorPositionFromColumn0(const ControlParameters& parameters);
  void OnAnsiCursorUp(const ControlParameters& parameters);
  void OnAnsiCursorDown(const ControlParameters& parameters);
  void OnAnsiCursorForward(const ControlParameters& parameters);
  void OnAnsiCursorBackward(const ControlParameters& parameters);
  void OnAnsiInsertCharacters(const ControlParameters& parameters);
  void OnAnsiDeleteCharacters(const ControlParameters& parameters);
  void OnAnsiInsertLines(const ControlParameters& parameters);
  void OnAnsiDeleteLines(const ControlParameters& parameters);
  void OnAnsiEraseDisplay(const ControlParameters& parameters);
  void OnAnsiEraseLine(const ControlParameters& parameters);
  void OnAnsiRendition(const ControlParameters& parameters);
  void OnAnsiDeviceStatus(const ControlParameters& parameters);
  void OnAnsiChangeAttributes(const ControlParameters& parameters);
  void OnAnsiWindowPosition(const ControlParameters& parameters);
  void OnAnsiTerminalReport();
  void OnAnsiWindowRight(const ControlParameters& parameters);
  void OnAnsiWindowLeft(const ControlParameters& parameters);
  void OnAnsiScrollUp(const ControlParameters& parameters);
  void OnAnsiScrollDown(const ControlParameters& parameters);
  void OnAnsiCursorToCell(const ControlParameters& parameters);
  void OnAnsiMargins(const ControlParameters& parameters);
  void OnAnsiSetModes(const ControlParameters& parameters);
  void OnAnsiResetModes(const ControlParameters& parameters);
  void OnAnsiCursorAndData(const ControlParameters& parameters);
  void OnAnsiCursorOff();
  void OnAnsiCursorOn();
  void OnAnsiPushState() { OnPushState(); }
  void OnAnsiPopState() { OnPopState(); }

 private:
  // The personality groups of the host's controls.
  bool Not210() const { return Personality() != 210; }
  bool SaveGroup() const;
  bool Is470() const { return Personality() == 470; }
  bool Of460To470() const { return Personality() >= 460; }

  // The characters of the further definitions and margins, and of a
  // graphics pattern, taken one at a time.
  static void WindowDefinitionHook(EmulSession& session, uint8_t character);
  static void MarginHook(EmulSession& session, uint8_t character);
  static void PatternHook(EmulSession& session, uint8_t character);
  void TakeWindowDefinition(uint8_t character);
  void TakeMargin(uint8_t character);
  void EndWindowDefinitions();
  // The margins of RS F X once collected.
  void ApplyCollectedMargins();

  void Colour(const ControlParameters& parameters, bool background);
  // Attribute bits changed over `count` cells from the cursor.
  void ChangeAttributes(int32_t count, uint32_t set, uint32_t other);
  // The temporary margins of RS F Y and CSI 2 ; … w.
  void TemporaryMargins(int32_t row, int32_t left, int32_t right);
  void DesignateFromHost(int32_t g, const ControlParameters& parameters);
  void CursorTypeCode(int32_t code);
  // The modes of CSI h and l, each parameter in turn.
  void Modes(const ControlParameters& parameters, bool set);
  void ModeProtect(bool set);
  void ModeRoll(bool set);
  void ModeBlink(bool set);
  void ModeScrolling(bool set);
  void ModeTerminal(bool set);
  void ModeMarginFree(bool set);
  // The operations of CSI … v.
  void CursorSteady(int32_t value);
  void DataBitsCode(int32_t code);
  // The text reply (through the map towards the host) and the raw one.
  void SendText(std::u16string_view text);
  void SendRawBytes(std::u16string_view bytes);
  // A line or erase operation over the margins widened to the whole line
  // while the margin-free flag says so.
  template <typename Operation>
  void WithMarginsWidened(bool widen, Operation operation);

  // RS F B: the step of the definitions, the rows so far, the count's high
  // nibble.
  int32_t windowStep_ = 0;
  int32_t windowRows_ = 0;
  int32_t windowCount_ = 0;
  // RS F X: the step of the further characters.
  int32_t marginStep_ = 0;
  // RS A / RS B: what colour mode keeps to give back.
  uint32_t colourSavedAttribute_ = 0;
  DgColours colourSavedColours_;
  uint32_t colourSavedEntryFlags_ = 0;
  // RS F Y: the margins RS F Z gives back.
  int32_t marginsBeforeLeft_ = 0;
  int32_t marginsBeforeRight_ = kNarrow - 1;
};

}  // namespace ql::termdg
