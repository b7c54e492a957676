// The SCO console's control functions: one member per entry of the dispatch
// table (see scoconsolesequences.h), those that read parameters taking the
// sequence's parameter record, each acting through the terminal's
// primitives. Also the key definitions the host loads with ESC Q.
#pragma once

#include <cstdint>
#include <string_view>

#include "emulbase/controlparameters.h"
#include "emulbase/delimitedtext.h"
#include "scoconsole/scoconsole.h"

namespace ql::scoconsole {

class ScoConsoleEmEx : public ScoConsoleEm {
 public:
  // At most this many characters of a key definition are kept.
  static constexpr size_t kKeyDefinitionUnits = 128;

  explicit ScoConsoleEmEx(EmulSession& session) : ScoConsoleEm(session) {}

  // Controls.
  void OnBell();
  void OnEnquiry() { SendAnswerbackText(); }
  void OnTab() { TabForward(); }
  void OnLineFeed() { LineFeed(); }
  void OnCarriageReturn() { CarriageReturn(); }
  void OnFormFeed();
  void OnBackspace() { Left(1, true); }
  void OnShiftIn() { Invoke(kG0); }
  void OnShiftOut() { Invoke(kG1); }

  // Modes, keypad, attributes and sets.
  void OnSetMode(const ControlParameters& parameters);
  void OnResetMode(const ControlParameters& parameters);
  void OnKeypadApplication();
  void OnKeypadNumeric();
  void OnSelectGraphicRendition(const ControlParameters& parameters);
  void OnDesignateG0(const ControlParameters& parameters);
  void OnDesignateG1(const ControlParameters& parameters);

  // Cursor.
  void OnDeviceStatusReport(const ControlParameters& parameters);
  void OnSaveCursor() { SaveCursor(); }
  void OnRestoreCursor() { RestoreCursor(); }
  void OnCursorDown(const ControlParameters& parameters) { Down(parameters.CountAt(0), false); }
  void OnCursorForward(const ControlParameters& parameters) { Right(parameters.CountAt(0)); }
  void OnCursorUp(const ControlParameters& parameters) { Up(parameters.CountAt(0), false); }
  void OnCursorBackward(const ControlParameters& parameters) { Left(parameters.CountAt(0), false); }
  void OnCursorPosition(const ControlParameters& parameters);
  void OnColumnAbsolute(const ControlParameters& parameters) { MoveTo(Row(), parameters.Number(0)); }
  void OnRowAbsolute(const ControlParameters& parameters) { MoveTo(parameters.Number(0), Column()); }
  void OnPrecedingLineScrolling(const ControlParameters& parameters);
  void OnPrecedingLine(const ControlParameters& parameters);
  void OnNextLine();
  void OnCursorNextLine(const ControlParameters& parameters);

  // Tabs.
  void OnTabSet();
  void OnTabClear(const ControlParameters& parameters);
  void OnBackTab(const ControlParameters& parameters);

  // Editing.
  void OnEraseInDisplay(const ControlParameters& parameters);
  void OnEraseInLine(const ControlParameters& parameters);
  void OnInsertCharacter(const ControlParameters& parameters);
  void OnDeleteCharacter(const ControlParameters& parameters);
  void OnInsertLine(const ControlParameters& parameters);
  void OnDeleteLine(const ControlParameters& parameters);
  void OnEraseCharacter(const ControlParameters& parameters);
  void OnScrollUp(const ControlParameters& parameters);
  void OnScrollDown(const ControlParameters& parameters);

  // The SCO colour and cursor sequences.
  void OnCursorShape(const ControlParameters& parameters);
  void OnBlink(const ControlParameters& parameters);
  void OnNormalForeground(const ControlParameters& parameters);
  void OnNormalBackground(const ControlParameters& parameters);
  void OnReverseForeground(const ControlParameters& parameters);
  void OnReverseBackground(const ControlParameters& parameters);
  void OnGraphicForeground(const ControlParameters& parameters);
  void OnGraphicBackground(const ControlParameters& parameters);
  void OnColourQuery(const ControlParameters& parameters) { ReportColours(parameters.Number(0)); }
  void OnSaveCursorAndAttributes() { SaveCursorAndAttributes(); }
  void OnRestoreCursorAndAttributes() { RestoreCursorAndAttributes(); }
  void OnScreenAlignment(const ControlParameters& parameters);

  // Printing and key definitions.
  void OnPrintCursorLine() { PrintCursorLine(); }
  void OnDefineFunctionKey(const ControlParameters& parameters);
  void OnMediaCopy(const ControlParameters& parameters);
  void OnTransparentPrintOn();
  void OnTransparentPrintEnd(const ControlParameters& parameters);
  void OnTransparentPrintOff();

  // The text of ESC Q complete: the key's string, or without text its
  // default again.
  void KeyDefined(std::u16string_view text, char16_t delimiter);

  // The text of the key definition being loaded, fed by the next-character
  // hook.
  DelimitedText keyDefinition;

 private:
  void SetModes(const ControlParameters& parameters, bool on);
  // One SGR value.
  void ApplyRendition(int32_t value);
  // Numbers `first` and `first` + 1 as the SCO foreground and background.
  void SetColourNumbers(const ControlParameters& parameters, int32_t first);

  int16_t definedKey_ = 0;
  char16_t keyDelimiter_ = 0;
};

}  // namespace ql::scoconsole
