// The operator's key strings run by the module's own parser: local
// execution queues them ahead of host data with the cursor partition
// addressed (host input paused while more than one character waits), and
// the control functions of the local set where they differ from the
// host's: the cursor keys by the local wrap rules, ESC H, ESC P c, the
// line-drawing sets, transparent mode with its refusal and the partial
// reset.
#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "term3151/term3151ex.h"

namespace ql::term3151 {

void Term3151Ex::ExecuteLocally(std::u16string_view characters) {
  if (characters.empty() || !started_) return;
  int32_t queued = 0;
  for (const char16_t c : characters) {
    if (session_.QueueInputChar(c) != TE_OK) break;
    ++queued;
  }
  if (queued == 0) return;
  if (!localExecution_) {
    localExecution_ = true;
    localSavedPartition_ = addressed_;
    localCharsPending_ = 0;
  }
  // Characters queued while others still wait run after them.
  localCharsPending_ += queued;
  // Host data wait until the last queued character is parsed.
  if (localCharsPending_ > 1) session_.EventEnable(kEventFlagHostInput, 0);
  if (addressed_ != cursorPartition_) SelectPartition(cursorPartition_, true);
  RefreshFilterPasses();
}

// ---- moves ------------------------------------------------------------------------------------

int32_t Term3151Ex::LocalHorizontalKind() const {
  if (personality == kPersonality3101 && OperatingMode == kBlockMode) return kMoveWrapRow;
  return LineWrap ? kMoveNextRow : kMoveStop;
}

int32_t Term3151Ex::LocalVerticalKind() const {
  return personality == kPersonality3101 && OperatingMode == kBlockMode ? kMoveWrap : Scroll;
}

void Term3151Ex::OnLocalCursorUp() {
  bufferAddressMode_ = false;
  MoveUp(1, LocalVerticalKind());
}

void Term3151Ex::OnLocalCursorDown() {
  bufferAddressMode_ = false;
  MoveDown(1, LocalVerticalKind());
}

void Term3151Ex::OnLocalCursorRight() {
  bufferAddressMode_ = false;
  MoveRight(1, LocalHorizontalKind(), Scroll);
}

void Term3151Ex::OnLocalCursorLeft() {
  bufferAddressMode_ = false;
  if (BackspaceCheck) backspaceChecked_ = false;
  MoveLeft(1, LocalHorizontalKind(), Scroll);
}

void Term3151Ex::OnLocalHome() {
  // The buffer-address mode stays as the host left it.
  MoveCursorTo(Addressed().Top, Addressed().Left);
}

void Term3151Ex::OnLocalInsertCharacter(const ControlParameters& parameters) {
  // An operator's ESC is the character itself: nothing goes back to the
  // parser.
  InsertCharacter(parameters.Character(0));
}

// ---- sets, modes and the reset -------------------------------------------------------------------

void Term3151Ex::OnLocalG0LineDrawing() { localG_[0] = kAsciiSet; }

void Term3151Ex::OnLocalG1LineDrawing() { localG_[1] = kSpecialGraphicsSet; }

void Term3151Ex::OnLocalTransparentOn() {
  if (!TransparentOn()) ShowErrorMessage(u"INVALID KEY");
}

void Term3151Ex::OnLocalTransparentOff() {
  if (!TransparentOff()) ShowErrorMessage(u"INVALID KEY");
}

void Term3151Ex::OnLocalPartialReset() { PartialReset(); }

}  // namespace ql::term3151
