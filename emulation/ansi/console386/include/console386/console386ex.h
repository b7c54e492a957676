// The Console386 console's control functions: one member per entry of the
// dispatch table (see console386sequences.h), those that read parameters
// taking the sequence's parameter record, each acting through the
// terminal's primitives.
#pragma once

#include <cstdint>

#include "console386/console386.h"
#include "emulbase/controlparameters.h"

namespace ql::console386 {

class Console386Ex : public Console386 {
 public:
  explicit Console386Ex(EmulSession& session) : Console386(session) {}

  // Controls; in glyph mode each is shown as its character instead.
  void OnBell();
  void OnLineFeed();
  void OnVerticalTab();
  void OnFormFeed();
  void OnCarriageReturn();
  void OnTab();
  void OnGroupSeparator();

  // ESC x for any other x: x shown as a character.
  void OnEscapedCharacter(const ControlParameters& parameters);
  void OnClearScreen() { ClearAndHome(); }
  void OnProgramFunctionKey(const ControlParameters& parameters);

  // Cursor. Columns wrap around the row; rows stop at the last, and a move
  // up past the first wraps while it stays on the screen.
  void OnColumnAbsolute(const ControlParameters& parameters);
  void OnCursorUp(const ControlParameters& parameters);
  void OnCursorForward(const ControlParameters& parameters);
  void OnCursorDown(const ControlParameters& parameters);
  void OnCursorBackward(const ControlParameters& parameters);
  void OnRowAbsolute(const ControlParameters& parameters);
  void OnCursorNextLine(const ControlParameters& parameters);
  void OnCursorPrecedingLine(const ControlParameters& parameters);
  void OnCursorPosition(const ControlParameters& parameters);
  void OnRowColumnPosition(const ControlParameters& parameters);
  void OnCursorHome() { MoveCursorTo(0, 0); }

  // Tabs.
  void OnTabSet();
  void OnTabClear(const ControlParameters& parameters);
  void OnBackTab() { TabBackward(); }

  // Editing.
  void OnEraseInDisplay(const ControlParameters& parameters);
  void OnEraseInLine(const ControlParameters& parameters);
  void OnEraseCharacters(const ControlParameters& parameters);
  void OnInsertCharacters(const ControlParameters& parameters);
  void OnDeleteCharacters(const ControlParameters& parameters);
  void OnInsertLines(const ControlParameters& parameters);
  void OnDeleteLines(const ControlParameters& parameters);
  void OnScrollUp(const ControlParameters& parameters);
  void OnScrollDown(const ControlParameters& parameters);

  // Renditions, colours, modes and sizes.
  void OnSelectGraphicRendition(const ControlParameters& parameters);
  void OnNormalForeground(const ControlParameters& parameters);
  void OnNormalBackground(const ControlParameters& parameters);
  void OnReverseForeground(const ControlParameters& parameters);
  void OnReverseBackground(const ControlParameters& parameters);
  void OnGraphicForeground(const ControlParameters& parameters);
  void OnGraphicBackground(const ControlParameters& parameters);
  void OnSetMode(const ControlParameters& parameters);
  void OnResetMode(const ControlParameters& parameters);
  void OnCustomSize(const ControlParameters& parameters);

  // The screen to the host.
  void OnTransmitScreen(const ControlParameters& parameters);

 private:
  // The erase of the sequences that erase the screen: in the normal
  // attribute.
  void EraseInDisplay(int32_t extent);
  // Cursor position, with or without the erase ClearScreenOnCursorHome
  // asks for.
  void PositionCursor(const ControlParameters& parameters, bool mayErase);
  // A row `rows` up with the wrap-around rule.
  int32_t RowUp(int32_t rows) const;
};

}  // namespace ql::console386
