// The communication modes: half and full duplex, local, block and the
// one-command local escape, and whether the terminal takes host input.
#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::SetCommMode(int32_t kind) {
  ModeWord& mode = CurrentPageRecord().mode;
  if (kind == kCommHalfDuplex || kind == kCommFullDuplex) mode.commMode = kind;
  if (kind == kCommRestore) mode.commMode = mode.savedDuplex;
  HalfDuplex = mode.commMode == kCommHalfDuplex ? kHalfDuplex : kFullDuplex;
  SetHostInputBlocked(false);
}

// Only from a duplex mode: local escape (kind 0) queues an ESC, so that the
// keys typed next form a command the terminal runs itself.
void TviStratusEx::EnterLocal(int32_t kind) {
  ModeWord& mode = CurrentPageRecord().mode;
  if (mode.commMode != kCommHalfDuplex && mode.commMode != kCommFullDuplex) return;
  mode.savedDuplex = mode.commMode;
  if (kind == kCommLocalEscape) Session().QueueInputChar(kEsc);
  mode.commMode = kind;
  if (kind == kCommLocalEscape || kind == kCommLocal) SetHostInputBlocked(true);
}

void TviStratusEx::SetHostInputBlocked(bool blocked) {
  if (blocked == hostInputBlocked_) return;
  hostInputBlocked_ = blocked;
  Session().EventEnable(kEventFlagHostInput, blocked ? 0 : 1);
}

void TviStratusEx::BlockModeOn() {
  if (Page().mode.commMode == kCommLocalEscape) SetCommMode(kCommRestore);
  EnterLocal(kCommBlock);
  BlockMode = true;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::ConversationModeOn() {
  SetCommMode(kCommRestore);
  BlockMode = false;
  UpdateStatusLine(kRefreshModes);
}

}  // namespace ql::stratus
