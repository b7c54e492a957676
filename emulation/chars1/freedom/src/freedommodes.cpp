// The communication and editing modes: the handler epilogue, the output
// rule, the local escape, the duplex and block controls, the editing flags,
// keyboard lock, bell, the graphics set, the printer modes and the local
// execution of key strings.
#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "freedom/freedomsequences.h"
#include "freedom/freeex.h"
#include "kernelbinding/kernelinterface.h"

namespace ql::freedom {
namespace {

// Send sources of EmulSession::SendChars.
constexpr int32_t kTypedText = 0;

}  // namespace

void FreeEx::Epilogue() {
  if (modes_.LineMode() != ModeFlags::kLocalCommand) return;
  GoOnline(modes_.SavedLineMode());
}

void FreeEx::GoOnline(uint32_t mode) {
  modes_.SetLineMode(mode);
  Duplex = mode == ModeFlags::kHalfDuplex ? kHalf : kFull;
  ResumeHostInput();
}

// A running send or print keeps host input paused until its cleanup.
void FreeEx::ResumeHostInput() { transfer_.ResumeHostInput(); }

void FreeEx::MarkCursor() {
  modes_.Set(ModeFlags::kCursorChanged);
  statusDirty_ = 1;
}

void FreeEx::SetDuplex(uint32_t mode) {
  if (mode == ModeFlags::kHalfDuplex || mode == ModeFlags::kFullDuplex)
    modes_.SetLineMode(mode);
  else if (mode == 5)
    modes_.SetLineMode(modes_.SavedLineMode());
  Duplex = modes_.LineMode() == ModeFlags::kHalfDuplex ? kHalf : kFull;
  ResumeHostInput();
}

// Local and block mode act on the screen; half duplex sends and echoes;
// full duplex only sends. Typed text of EmKeybString always goes out.
int32_t FreeEx::TranslateOutChar(char16_t character, int32_t source) {
  if (source == kTypedText) return character;
  switch (modes_.LineMode()) {
    case ModeFlags::kLocalCommand:
    case ModeFlags::kLocal:
      Session().QueueInputChar(character);
      return -1;
    case ModeFlags::kBlock:
      if (modes_.TransferState() != 0) return character;
      Session().QueueInputChar(character);
      return -1;
    case ModeFlags::kHalfDuplex:
      Session().QueueInputChar(character);
      return character;
    default:
      return character;
  }
}

bool FreeEx::PlayKeyString(const uint8_t* bytes, uint64_t count) {
  if (keyPlaybackIdle_ == 0 || count == 0) return false;
  playback_.assign(bytes, bytes + count);
  keyPlayback_ = playback_.data();
  keyPlaybackRemaining_ = count;
  Session().SetInputSourceHook(&FreeEx::NextPlaybackChar);
  Session().EventEnable(kEventFlagHostInput, 0);
  keyPlaybackIdle_ = 0;
  return true;
}

// The parser reads the key's bytes before host data, each as the
// character of its code.
uint16_t FreeEx::NextPlaybackChar(EmulSession& session) {
  FreeEx& terminal = static_cast<FreeEx&>(*session.Emulation());
  if (terminal.keyPlaybackRemaining_ == 0) return 0xFFFF;
  const uint8_t byte = *terminal.keyPlayback_++;
  if (--terminal.keyPlaybackRemaining_ == 0) {
    session.SetInputSourceHook(nullptr);
    terminal.ResumeHostInput();
    terminal.keyPlaybackIdle_ = 1;
  }
  return byte;
}

// ---- control functions ---------------------------------------------------------

void FreeEx::MonitorOn() {
  modes_.SetDisplayMode(ModeFlags::kMonitor);
  modes_.Clear(ModeFlags::kMonitorEscPending);
  RefreshFilterPasses();
  Epilogue();
  MarkStatus();
}

void FreeEx::SetHalfDuplexAndApply() {
  Duplex = kHalf;
  ApplySettings();
}

// No epilogue: a local ESC H stays pending.
void FreeEx::ToggleAutoScroll() { AutoScroll = AutoScroll == kScroll ? kLoop : kScroll; }

void FreeEx::HalfDuplex() {
  if (modes_.LineMode() == ModeFlags::kLocalCommand)
    modes_.SetSavedLineMode(ModeFlags::kHalfDuplex);
  else
    GoOnline(ModeFlags::kHalfDuplex);
  Epilogue();
  MarkStatus();
}

void FreeEx::FullDuplex() {
  if (modes_.LineMode() == ModeFlags::kLocalCommand)
    modes_.SetSavedLineMode(ModeFlags::kFullDuplex);
  else
    GoOnline(ModeFlags::kFullDuplex);
  Epilogue();
  MarkStatus();
}

void FreeEx::LocalMode() {
  const uint32_t mode = modes_.LineMode();
  if (mode == ModeFlags::kHalfDuplex || mode == ModeFlags::kFullDuplex) {
    modes_.SetSavedLineMode(mode);
    modes_.SetLineMode(ModeFlags::kLocal);
    Session().EventEnable(kEventFlagHostInput, 0);
  }
  BlockMode = false;
  Epilogue();
  MarkStatus();
}

void FreeEx::BlockModeOn() {
  Epilogue();
  const uint32_t mode = modes_.LineMode();
  if (mode == ModeFlags::kHalfDuplex || mode == ModeFlags::kFullDuplex) {
    modes_.SetSavedLineMode(mode);
    modes_.SetLineMode(ModeFlags::kBlock);
  }
  BlockMode = true;
  MarkStatus();
}

void FreeEx::ConversationMode() {
  GoOnline(modes_.SavedLineMode());
  BlockMode = false;
  Epilogue();
  MarkStatus();
}

void FreeEx::SetEditFlag(bool& flag, bool on) {
  flag = on;
  if (&flag == &LocalEdit) BlockMode = false;
  Epilogue();
  MarkStatus();
}

void FreeEx::SetKeyboardLock(bool on) {
  modes_.Set(ModeFlags::kKeyboardLocked, on);
  Epilogue();
  MarkStatus();
}

void FreeEx::SetGraphics(bool on) {
  modes_.Set(ModeFlags::kGraphics, on);
  ShowGraphics(on);
  Epilogue();
  MarkStatus();
}

// A disabled bell does nothing at all, a pending local escape included.
void FreeEx::Bell() {
  if (!bellEnabled_) return;
  Session().Beep();
  Epilogue();
}

void FreeEx::TransparentPrintOn() {
  if (modes_.PrintMode() == ModeFlags::kNoPrint && printer_.Open(PrinterJob::kTransparent)) {
    modes_.SetPrintMode(ModeFlags::kTransparentPrint);
    Session().SelectSequenceTable(kPrinterTable);
  }
  RefreshFilterPasses();
  Epilogue();
  MarkStatus();
}

void FreeEx::TransparentPrintOff() {
  printer_.Close();
  modes_.SetPrintMode(ModeFlags::kNoPrint);
  Session().SelectSequenceTable(kNormalTable);
  RefreshFilterPasses();
  Epilogue();
  MarkStatus();
}

void FreeEx::CopyPrintOn() {
  if (modes_.PrintMode() == ModeFlags::kNoPrint && printer_.Open(PrinterJob::kTransparent))
    modes_.SetPrintMode(ModeFlags::kCopyPrint);
  RefreshFilterPasses();
  Epilogue();
  MarkStatus();
}

void FreeEx::CopyPrintOff() {
  if (modes_.PrintMode() == ModeFlags::kCopyPrint) {
    printer_.Close();
    modes_.SetPrintMode(ModeFlags::kNoPrint);
  }
  RefreshFilterPasses();
  Epilogue();
  MarkStatus();
}

}  // namespace ql::freedom
