// The communication modes: half and full duplex, local, block and the
// one-command local escape, and whether the terminal takes host input; the
// edit modes, the keyboard lock and monitor mode.
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "stratus/stratussequences.h"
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

// A transmission keeps host input off to its end whatever the mode asks.
void TviStratusEx::SetHostInputBlocked(bool blocked) {
  hostInputBlocked_ = blocked;
  ApplyHostInput();
}

void TviStratusEx::SetHalfDuplex() {
  ModeWord& mode = CurrentPageRecord().mode;
  if (mode.commMode == kCommLocalEscape)
    mode.savedDuplex = kCommHalfDuplex;
  else
    SetCommMode(kCommHalfDuplex);
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::SetFullDuplex() {
  ModeWord& mode = CurrentPageRecord().mode;
  if (mode.commMode == kCommLocalEscape)
    mode.savedDuplex = kCommFullDuplex;
  else
    SetCommMode(kCommFullDuplex);
  UpdateStatusLine(kRefreshModes);
}

// Only a duplex mode goes local; BlockMode goes off whatever the mode.
void TviStratusEx::LocalModeOn() {
  EnterLocal(kCommLocal);
  BlockMode = false;
  UpdateStatusLine(kRefreshModes);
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


void TviStratusEx::LocalEditOn() {
  LocalEdit = true;
  BlockMode = false;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::DuplexEditOn() {
  LocalEdit = false;
  BlockMode = false;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::KeyboardLock() {
  CurrentPageRecord().mode.keyboardLocked = true;
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::KeyboardUnlock() {
  CurrentPageRecord().mode.keyboardLocked = false;
  UpdateStatusLine(kRefreshModes);
}

// Every character, ESC too, goes to the monitor, each code shown as itself.
void TviStratusEx::MonitorModeOn() {
  SelectParserMode(kParserMonitor);
  ComposeHostMap(HostMapMode::kMonitor);
  CurrentPageRecord().mode.loadState = kLoadMonitor;
  monitorEscape_ = false;
  UpdateStatusLine(kRefreshModes);
}

bool TviStratusEx::KeyPassesLock(int32_t key) const {
  const ModeWord& mode = Page().mode;
  if (!mode.keyboardLocked || mode.commMode == kCommLocalEscape) return true;
  for (const KeyRange& range : profile_.keys.passLock)
    if (key >= range.first && key <= range.last) return true;
  return false;
}

}  // namespace ql::stratus
