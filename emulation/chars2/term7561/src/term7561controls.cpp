// The control functions of the host controls and the hooks on the host
// stream and on what the operator types.
#include <array>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term7561/term7561ex.h"

namespace ql::term7561 {
namespace {

constexpr char16_t kScrollFinal = u'9';
// The seven-bit codes, which FilterChar passes unchanged while no scroll
// waits: the parser hands the text and the controls on without it.
constexpr PrintableTable kSevenBitCodes = PrintableRange(0x00, 0x7F);
// ESC C c sets modes only for a c with 0x40 and neither 0x20 nor 0x08.
constexpr int32_t kModeCheckMask = 0x68;
constexpr int32_t kModeCheck = 0x40;

// The field each control opens.
struct FieldOpening {
  char16_t control;
  FieldControl field;
};
constexpr FieldOpening kFieldOpenings[] = {
    {kDc1, FieldControl::kProtected}, {kNak, FieldControl::kProtected}, {kDc2, FieldControl::kArea},
    {kDc3, FieldControl::kInput},     {kEtb, FieldControl::kInput},     {kDc4, FieldControl::kPlain},
    {kFs, FieldControl::kTyped},
};
// The same by the control's code, below 0x20.
constexpr std::array<FieldControl, 0x20> kFieldOfControl = [] {
  std::array<FieldControl, 0x20> table{};
  for (const FieldOpening& opening : kFieldOpenings) table[opening.control] = opening.field;
  return table;
}();

}  // namespace

Term7561Ex::Term7561Ex(EmulSession& session) : Term7561(session) {}

void Term7561Ex::Start() {
  if (!StartTerminal()) return;
  Session().SetFilterPassTable(&kSevenBitCodes);
  RegisterMessageHandlers();
}

void Term7561Ex::Stop() {
  Session().SetFilterPassTable(nullptr);
  Term7561::Stop();
}

int32_t Term7561Ex::FilterChar(char16_t character, int32_t) {
  const char16_t c = BitMode7 ? static_cast<char16_t>(character & 0x7F) : character;
  const bool inScrollRun =
      (c == kEsc && previousHostChar_ == kScrollFinal) || (c == kScrollFinal && previousHostChar_ == kEsc);
  if (started_ && !inScrollRun && PendingScroll() > 0) {
    RunPendingScroll();
    Session().SetFilterPassTable(&kSevenBitCodes);
  }
  previousHostChar_ = c;
  return c;
}

void Term7561Ex::OnScrollPending() {
  AddPendingScroll();
  // Until the scroll runs every character comes here, the one before it
  // being this control's '9'.
  previousHostChar_ = kScrollFinal;
  Session().SetFilterPassTable(nullptr);
}

void Term7561Ex::WriteText(const char16_t* text, int32_t count) {
  if (started_) WriteHostText(text, count);
}

void Term7561Ex::EndOfHostData() {
  if (!started_) return;
  SettleTail();
  SyncCursor();
}

int32_t Term7561Ex::TranslateOutChar(char16_t character, int32_t source) {
  if (source == EmulSession::kSourceKeyString || source == EmulSession::kSourceAnswer) return character;
  if (!started_) return -1;
  SettleTail(Position(Cursor()));
  if (RefusesTyping(Position(Cursor()))) {
    Session().Beep();
    return -1;
  }
  WriteOne(character, nullptr, WriteMode::kTyped);
  SyncCursor();
  return -1;
}

int32_t Term7561Ex::Offset(const ControlParameters& parameters) {
  const int32_t c = parameters.Character(0);
  return c < 0x20 ? -1 : c - 0x20;
}

void Term7561Ex::OnEndOfText() {
  ApplyPendingState();
  if (State() == TerminalState::kType && TypeAheadInUse()) ReplayTypeAhead();
}

void Term7561Ex::OnClearScreen() {
  ClearScreenAndFields();
  ClearNewLineColumns();
}

void Term7561Ex::OnColumnAddress(const ControlParameters& parameters) {
  if (MoveCursor(Cursor().row, Offset(parameters))) SetCurrentToCursorField();
}

void Term7561Ex::OnRowAddress(const ControlParameters& parameters) {
  if (MoveCursor(Offset(parameters), Cursor().column)) SetCurrentToCursorField();
}

void Term7561Ex::OnNewLines(const ControlParameters& parameters) {
  for (int32_t n = Offset(parameters); n > 0; --n) NewLine();
}

void Term7561Ex::OnFieldControl(const ControlParameters& parameters) {
  if (parameters.sequence.empty()) return;
  // The code of one of the seven controls (the mask keeps any other within
  // the table).
  const FieldControl field = kFieldOfControl[parameters.sequence.front() & 0x1F];
  OpenField(field, field == FieldControl::kTyped ? static_cast<char16_t>(parameters.Character(0)) : char16_t{0});
}

void Term7561Ex::OnSpaces(const ControlParameters& parameters) {
  const int32_t count = Offset(parameters);
  for (int32_t n = 0; n < count; ++n) WriteHostText(&kFill, 1);
}

void Term7561Ex::OnAwaitHost() {
  if (EnableKeyboardLock) SetPendingState(TerminalState::kReceive);
}

void Term7561Ex::OnSendScreen() {
  if (EnableKeyboardLock) SetPendingState(TerminalState::kSend);
  Transmit();
}

void Term7561Ex::OnClearAll() {
  ClearScreenAndFields();
  ResetModes();
  ClearNewLineColumns();
}

void Term7561Ex::OnSetModes(const ControlParameters& parameters) {
  const int32_t c = parameters.Character(0);
  if ((c & kModeCheckMask) != kModeCheck) return;
  SetModes(FormModes{.somFixed = (c & 0x01) != 0,
                     .messageLine = (c & 0x02) != 0,
                     .forcedSend = (c & 0x04) != 0,
                     .underscoreFill = (c & 0x10) != 0});
}

void Term7561Ex::OnBell() { Session().Beep(); }

}  // namespace ql::term7561
