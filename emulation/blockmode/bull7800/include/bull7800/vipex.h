// The BULL7800 emulation object the module's factory makes, one per
// session: the terminal (vip.h) with its start and stop, the host
// characters it filters, the text it writes, the keys it takes, and the
// control functions its host tables reach. The same tables run what the
// keyboard types in text and form mode and in character mode without
// echoplex: those characters come back through the session's local input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bull7800/bull7800sequences.h"
#include "bull7800/vip.h"
#include "emulbase/controlparameters.h"

namespace ql::bull {

class VIPEx : public VIP {
 public:
  // What FilterChar and TranslateOutChar answer for a character they drop.
  static constexpr int32_t kDropped = -1;

  explicit VIPEx(EmulSession& session) : VIP(session) {}

  // The terminal-type message registered, key-string table 0 on, the
  // parser's mismatches traced, the printable characters set, the store
  // configured, the display sized, the bell, the terminal made and reset.
  void Start() override;
  // The store's memory, windows and options go.
  void Stop() override;
  // Host characters: all dropped in local mode, else bit 7 stripped with
  // Strip8thBit; local input passes.
  int32_t FilterChar(char16_t character, int32_t source) override;
  // The host's text (vipwrite.cpp): dropped while a message holds the
  // terminal; else inserted, put on the message line, drawn as graphics or
  // written at the cursor.
  void WriteText(const char16_t* text, int32_t count) override;
  // A position refresh held during the host's data painted, a held field
  // layout settled and the display's cursor put where the data left it.
  void EndOfHostData() override {
    SettlePosition();
    StatusLine().PaintHeld();
    store.Settle();
  }
  // The keys the terminal takes itself (vipkeyboard.cpp).
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  // Typed characters and key strings: run locally outside character mode,
  // without echoplex and in local mode; to the host otherwise.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;

  // ---- what the host and the keys ask for (viptransmit.cpp) --------------------
  // ESC i: the page, the row or the text up to the cursor to the host.
  void Transmit();
  // Return in text mode with TransmitOnReturn.
  void TransmitOnReturn();
  // The keys the terminal takes itself (vipkeyboard.cpp): Auto LF (with
  // the bell while locked), Local, Break, Control-Transmit.
  void ToggleAutoLf();
  void ToggleAutoLfWithBell();
  void ToggleLocalMode();
  void SendBreak();
  void ControlTransmit();
  // ESC t: the page and the commands that rebuild it.
  void OnTransmitPage();
  void OnHostBlockOpen() { hostBlockOpen_ = true; }
  void OnHostBlockClose();
  void OnEnquiry() { StatusReply(false); }
  void OnStatusWithPrefix();
  void OnCursorReport();
  void OnCursorReportDecimal();
  void OnIdentification();
  // The status reply (with ESC [ y before it), then the error cleared.
  void StatusReply(bool prefix);

  // ---- control functions (one per dispatch entry) -------------------------------
  // vipcommands.cpp: moves, modes and switches.
  void OnBell();
  void OnBackspace();
  void OnTab();
  void OnBackTab();
  void OnLineFeed();
  void OnGraphicsLineFeed();
  void OnCarriageReturn();
  void OnCursorUp();
  void OnCursorDown();
  void OnCursorRight();
  void OnCursorLeft();
  void OnHome() { HomeCursor(4); }
  void OnHomeTop() { HomeCursor(6); }
  void OnCursorAddress(const ControlParameters& parameters);
  void OnCursorAddressDecimal(const ControlParameters& parameters);
  void OnCursorAddressFixed(const ControlParameters& parameters);
  void OnCursorOrigin() { CursorAddress(0, 0); }
  void OnScrollUp();
  void OnScrollDown();
  void OnNextSegment();
  void OnPreviousSegment();
  void OnTextStart();
  void OnPadCharacter(const ControlParameters& parameters);
  void OnResetModified();
  void OnBellOff() { Active().EnableBell = false; }
  void OnBellOn() { Active().EnableBell = true; }
  void OnCharacterMode() { ChangeMode(TVIPProperties::kCharacterMode); }
  void OnTextMode() { ChangeMode(TVIPProperties::kTextMode); }
  void OnFormMode() { ChangeMode(TVIPProperties::kFormMode); }
  void OnEchoplexOff();
  void OnEchoplexOn();
  void OnRollOff();
  void OnRollOn();
  void OnSetTab();
  void OnClearTab();
  void OnClearAllTabs();
  void OnTransmitOnReturnOff();
  void OnTransmitOnReturnOn();
  void OnInsertOn() { SetInsert(true); }
  void OnInsertOff() { SetInsert(false); }
  void OnSpaceSuppressOff() { SetSpaceSuppress(false); }
  void OnSpaceSuppressOn() { SetSpaceSuppress(true); }
  void OnUnlockKeyboard();
  void OnLockKeyboard();
  void OnFunctionKeysAllowed() { functionKeysBarred_ = false; }
  void OnFunctionKeysBarred() { functionKeysBarred_ = true; }
  void OnClearPage();
  void OnTestResults();
  // vipediting.cpp: erasing, lines, characters and fields.
  void OnEraseToPageEnd();
  void OnEraseToFieldEnd();
  void OnInsertLine();
  void OnDeleteLine();
  void OnDeleteCharacter();
  void OnDeleteAttribute();
  void OnFieldAttribute(const ControlParameters& parameters);
  void OnRemoveAttribute(const ControlParameters& parameters);
  // vipgraphics.cpp.
  void OnGraphicsOn() { SetGraphicsMode(true); }
  void OnGraphicsOff() { SetGraphicsMode(false); }
  void OnGraphicsAttribute(const ControlParameters& parameters);
  void OnGraphicsHome();
  void OnGraphicsHomeTop();
  // vipmessageline.cpp.
  void OnMessageLine();
  void OnKeepHostMessage();
  void OnShowStatusLine();
  // A command the terminal does not carry out: its title to the trace.
  template <uint16_t Handler>
  void OnNotImplemented() {
    TraceNotImplemented(NotImplementedTitle(Handler));
  }
  void TraceNotImplemented(std::u16string_view title);

 private:
  // Cursor address in memory coordinates, the window first moved by
  // segments to bring the row into view.
  void CursorAddress(int32_t row, int32_t column);
  void HomeCursor(int32_t kind);
  // Message line mode refuses the command with "INVALID COMMAND": true then.
  bool RefusedOnMessageLine();
  // The 72-line scroll commands: refused on the message line or without
  // 72LineScroll.
  bool ScrollRefused();
  void NextSegment();
  void PreviousSegment();
  void SetInsert(bool on);
  void SetSpaceSuppress(bool on);
  // Text written at the cursor until the store refuses a character (the
  // bell for protection, else its message), and the position where it
  // stopped noted from the window written to.
  void WritePlainText(const char16_t* text, int32_t count);
  // The text mapped through the session's display map a piece at a time and
  // written until the store refuses a character: answers the store's result.
  [[gnu::noinline]] int32_t WriteMappedText(block::BlockWindow& window, const char16_t* text, int32_t count);
  // Inserted, put on the message line or drawn as graphics a character at a
  // time, and the position noted.
  [[gnu::noinline]] void WriteTextByCharacter(const char16_t* text, int32_t count);
  // The store refused the text with `result`: the bell for protection, else
  // its message.
  [[gnu::noinline]] void TextRefused(int32_t result);
  // The character written as graphics, with its attribute by its range.
  void WriteGraphicsChar(char16_t character);
  // ESC s and ESC { past the last column: the next row, or "DATA OVERFLOW"
  // on the last row without roll mode (false then).
  bool StepOffPendingColumn();
  // A field the host defined (not a row's implicit one) starts at the
  // memory position, or under the cursor.
  bool HostFieldStartsAt(int32_t memoryRow, int32_t memoryColumn) const;
  bool FieldStartsAtCursor() const;
  // The field the list holds starting at the memory position is one the
  // host defined (the cell known to be a field start).
  bool HostFieldListedAt(int32_t memoryRow, int32_t memoryColumn) const;
  // The same with the memory and the window in hand.
  static bool HostFieldListedAt(const block::BlockMemory& memory, const block::BlockWindow& window, int32_t memoryRow,
                                int32_t memoryColumn);
  // The result of a move to the next or previous field (HT, back tab).
  void AfterFieldMove(int32_t result);
  // Transmission pending and the keyboard locked, the blank message, the
  // buffer started without STX.
  void BeginTransmission();
  // Characters appended to the transmit buffer.
  void Append(std::u16string_view text);
  // The transmission sent unless a host block holds it, and the wait ended
  // at once when there was nothing to send.
  void EndTransmission();
  // The characters a status or cursor reply ends with: ETX or EOT.
  char16_t Terminator() const { return static_cast<char16_t>(Active().ETXTerminator); }
  // CR, and LF with Auto LF, through the local input as the host's echo
  // would move the cursor.
  void QueueLineEnd();
  bool InCharacterMode() const { return Mode() == TVIPProperties::kCharacterMode; }
  bool InTextMode() const { return Mode() == TVIPProperties::kTextMode; }
  bool InFormMode() const { return Mode() == TVIPProperties::kFormMode; }

  // A typed character: the text start taken, and in form mode the field's
  // check; false when the character is refused.
  bool CharacterPasses(char16_t character);

  static void StatusReplyBeforeNext(EmulSession& session, uint16_t handler);
  static void StatusReplyAfterNext(EmulSession& session);
};

}  // namespace ql::bull
