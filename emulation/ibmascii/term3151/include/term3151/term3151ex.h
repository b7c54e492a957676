// The IBM 3151 emulation object the module creates: the terminal of
// term3151.h with the hooks the base calls on the host stream, the module
// messages it answers and the control functions of the dispatch table
// (term3151sequences.h).
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "term3151/term3151.h"

namespace ql::term3151 {

class Term3151Ex : public Term3151 {
 public:
  explicit Term3151Ex(EmulSession& session);
  ~Term3151Ex() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The buffers, the display, the printable characters, the screen and the
  // module messages; the memory box when the buffers cannot be had.
  void Start() override;
  void Stop() override;
  // The set the parser wants, pass-through printing, trace and NUL as a
  // space.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // By the set in force: the status line, nothing in LOCAL, else the
  // screen.
  void WriteText(const char16_t* text, int32_t count) override;
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // The shift indicator of the status line.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;

  // ---- module messages ---------------------------------------------------
  // 8202: the terminal type by personality and the addressed partition's
  // size.
  int32_t TerminalIdentity(void* record);
  // 8403: the cursor to a 1-based row and column, except in Echo mode.
  int32_t SetCursorPosition(void* record);

  // ---- control functions (the dispatch table's) ----------------------------
  // ESC ESC: the second ESC starts the next sequence.
  void OnEscapeEscape();
  void OnTraceOn();
  void OnTraceOff();
  void OnCursorUp();
  void OnCursorDown();
  void OnCursorRight();
  void OnCursorLeft();
  void OnBackspace();
  void OnHome();
  void OnCarriageReturn();
  void OnLineFeed();
  void OnCursorAddress(const ControlParameters& parameters);
  void OnDefinePartitions(const ControlParameters& parameters);
  void OnSelectCharSet(const ControlParameters& parameters);
  void OnBell();
  // DLE c of the host's set, of transparent mode and of pass-through.
  void OnDataLinkEscape(const ControlParameters& parameters);
  void OnTransparentDle(const ControlParameters& parameters);
  void OnPassThroughDle(const ControlParameters& parameters);
  // The host's writes on the status row (ESC = … ESC =).
  void OnBeginStatusWrite();
  void OnEndStatusWrite();
  void OnEraseStatus();
  void OnStatusCharSet(const ControlParameters& parameters);
  void OnShowHostStatus();
  void OnShowModuleStatus();
  void OnFullReset();
  void OnInvalidKey();

 private:
  void RegisterMessageHandlers();
  // The parser to the set, shown characters for set 0, whole sequences for
  // the others.
  void SwitchSet(int32_t set);
  bool TransparentOn();
  bool TransparentOff();
  void StartPassThrough();
  // The normal set for the modes in force.
  int32_t NormalSet() const { return local_ ? kLocalModeSet : transparent_ ? kTransparentSet : kHostSet; }
};

}  // namespace ql::term3151
