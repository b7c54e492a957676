// The IBM 3164 emulation object the module creates: the terminal of
// term3164.h with the hooks the base calls on the host stream and the keys,
// the module messages and the control functions of the dispatch table
// (term3164sequences.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "emulbase/controlparameters.h"
#include "term3164/term3164.h"

namespace ql::term3164 {

class Term3164Ex : public Term3164 {
 public:
  explicit Term3164Ex(EmulSession& session);
  ~Term3164Ex() override;

  // ---- EmulWrapperBase ------------------------------------------------
  void Start() override;
  void Stop() override;
  // The host's context, the requested table, NUL as a space.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  // A key's string whose last byte left a sequence open (the Escape key's
  // ESC) ends its local execution here, once the parser has nothing more.
  void EndOfHostData() override;
  // A key press: its local functions, then what the operating mode does.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // A raised or lowered digit's string removed once it left; dropped with a
  // bell while the host said it is busy.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // The shift indicator of the status line.
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;

  // ---- module messages ---------------------------------------------------
  // 8202: the terminal types and the page size.
  int32_t TerminalIdentity(void* record);
  // 8403: the operator places the cursor (Block mode).
  int32_t PlaceCursorForOperator(void* record);

  // ---- parameter bytes -----------------------------------------------------
  // The next byte of ESC 3, ESC 4 or ESC x 9; the command runs after the
  // last.
  void NextParameterByte(uint8_t byte);

  // ---- control functions (the dispatch table's) ----------------------------
  void OnChangeSetup(const ControlParameters& parameters);
  void OnDefineField(const ControlParameters& parameters);
  void OnCharacterAttribute(const ControlParameters& parameters);
  void OnStatusTextAttribute(const ControlParameters& parameters);
  void OnNulAsSpace();
  void OnNulAsNul();
  void OnTraceOn();
  void OnTraceOff();
  void OnHostBusyOn();
  void OnHostBusyOff();
  void OnBeginTransparent();
  void OnEndTransparentFromHost();
  void OnEndTransparent();
  void OnUnknownSequence();
  // Partitions, pages and viewports.
  void OnDefineLayout(const ControlParameters& parameters);
  void OnDefinePages(const ControlParameters& parameters);
  void OnSelectPartition(const ControlParameters& parameters);
  void OnSelectPage(const ControlParameters& parameters);
  void OnShowNextPartition();
  void OnShowNextPage();
  void OnViewportOrigin(const ControlParameters& parameters);
  void OnViewportUp();
  void OnViewportDown();
  void OnViewportRight();
  void OnViewportLeft();
  // The cursor.
  void OnCursorAddress(const ControlParameters& parameters);
  void OnCursorAddressLong(const ControlParameters& parameters);
  void OnBufferAddress(const ControlParameters& parameters);
  void OnBufferAddressLong(const ControlParameters& parameters);
  void OnCursorToBuffer();
  void OnBufferToCursor();
  void OnCursorUp();
  void OnCursorDown();
  void OnCursorRight();
  void OnCursorLeft();
  void OnHome();
  void OnNewLine();
  void OnIndex();
  void OnReverseIndex();
  void OnCarriageReturn();
  void OnLineFeed();
  void OnVerticalTab();
  void OnFormFeed();
  void OnBackspace();
  void OnTabForward();
  void OnTabBackward();
  void OnSetTabStop();
  void OnClearTabStop();
  void OnClearAllTabStops();
  // Writing and editing.
  void OnNormalLine();
  void OnDoubleWidthLine();
  void OnDoubleHeightLine();
  void OnDoubleSizeLine();
  void OnEraseLineOrField();
  void OnEraseUnprotectedHome();
  void OnEraseToPageEnd();
  void OnClearPage();
  void OnClearPartition();
  void OnClearEverything();
  void OnInsertLine();
  void OnDeleteLine();
  void OnInsertCharacter(const ControlParameters& parameters);
  void OnDeleteCharacter();
  void OnFillToAddress(const ControlParameters& parameters);
  void OnMessageMarker();
  void OnSelectCharSet(const ControlParameters& parameters);
  void OnVerticalWriteOn();
  void OnVerticalWriteOff();
  // Fields and attributes.
  void OnEndCharacterAttribute();
  // Reads.
  void SendPage();
  void SendMessage();
  void SendLine();
  void ReadField();
  void ReadAll();
  // Reports.
  void OnReportCursor();
  void OnStatusReport();
  void OnShortStatusReport();
  void OnReportTerminalId();
  void OnReportSetup(const ControlParameters& parameters);
  void OnBell();
  void OnLockKeyboard();
  void OnUnlockKeyboard();
  void OnCompleteMdtLock();
  void OnCancelMdtLock();
  void OnReadCharAttributesOn();
  void OnReadCharAttributesOff();
  void OnReadFieldAttributesOn();
  void OnReadFieldAttributesOff();
  // Printing and pass-through.
  void OnPrintViewport();
  void OnPrintScreen();
  void OnPrintPage();
  void OnPrintMessage();
  void OnPrintLine();
  void OnBeginPassThrough();
  void OnTransparentPassThrough();
  void OnNestedPassThrough();
  void OnEndPassThroughLevel();
  void OnPassThroughCharacter(const ControlParameters& parameters);
  void OnLocalPassThrough();
  // The host's status text.
  void OnBeginStatusText();
  void OnEndStatusText();
  void OnEraseStatusText();
  void OnShowStatusText();
  void OnShowIndicators();
  // Host-programmed function keys.
  void OnExchangeKeys(const ControlParameters& parameters);
  void OnCopyKey(const ControlParameters& parameters);
  void OnProgramKey(const ControlParameters& parameters);
  void OnResetKey(const ControlParameters& parameters);
  void OnResetAllKeys();
  void OnResetKeyStrings();
  // ESC SP S: the full reset, the settings back to their defaults (a save
  // still writes the configured ones).
  void OnResetTerminal();

 private:
  // What the collected parameter bytes are for.
  using ParameterCommand = void (Term3164Ex::*)();
  void CollectParameterBytes(const ControlParameters& parameters, ParameterCommand command);
  // ESC x 9: the setup bytes are taken; no setting changes.
  void ChangeSetup();
  // ESC 3 and ESC 4 with their bytes.
  void DefineFieldFromBytes();
  void StatusTextAttributeFromBytes();
  void CharacterAttributeFromBytes();
  // The erase of ESC J (from the cursor) and ESC K (every field, home).
  void EraseUnprotected(bool fromCursor);
  // HT and ESC 2 by fields or by column tab stops.
  void NextUnprotectedField();
  void PreviousField();
  void NextTabStop();
  void PreviousTabStop();
  // The bottom row of the window, on the page.
  int32_t WindowBottom() const;

  bool EnterTransparentMode();
  bool LeaveTransparentMode();

  void RegisterMessageHandlers();

  // A print of what the operator sees, ended by CR LF.
  void PrintCommand(void (Term3164Ex::*print)());
  void PrintEveryPartition();
  void PrintWholePage();
  void PrintMessageRows();
  void PrintCursorRow();
  // Pass-through bytes straight to the open print job.
  void PrintThrough(std::u16string_view text);

  ParameterCommand parameterCommand_ = nullptr;
};

}  // namespace ql::term3164
