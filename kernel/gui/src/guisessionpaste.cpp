// The GUI session's cut, paste and timed paste: the clipboard's text goes
// to the emulation, or is typed chunk by chunk from the poll.
#include <string>

#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/events.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "macros/keystringoptions.h"
#include "macros/macrorecorder.h"
#include "macros/macrorunner.h"
#include "platform/codepages.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The tag of pasted key text.
constexpr uint32_t kPasteTag = 6;
// NEV_PASTE's wParam.
constexpr WPARAM kPasteStarted = 1;
constexpr WPARAM kPasteEnded = 0;
// The printer's close on a reset.
constexpr int32_t kCloseOnReset = 1;

// The text of a text block of the open clipboard; none when it has no text.
std::optional<std::u16string> ClipboardText() {
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    const size_t units = GlobalSize(block) / sizeof(char16_t);
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    if (!text) return std::nullopt;
    std::u16string copy(text, units);
    GlobalUnlock(block);
    return copy.substr(0, copy.find(u'\0'));
  }
  HANDLE block = GetClipboardData(CF_TEXT);
  if (!block) return std::nullopt;
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return std::nullopt;
  const std::string copy(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return ql::Latin1ToUtf16(copy.substr(0, copy.find('\0')));
}

}  // namespace

int32_t TGuiSession::ClipboardCut() {
  int32_t kind = 0;
  ClipboardCutRecord cut{};
  const bool selected = Display().Selection().GetRange(kind, cut.row1, cut.column1, cut.row2, cut.column2);
  const int32_t result = ClipboardCopy();
  // Only what reached the clipboard is cut.
  if (result == TE_OK && selected) {
    cut.kind = kind;
    AskEmulation(kEmMsg3270Cut, 0, &cut);
  }
  return result;
}

int32_t TGuiSession::ClipboardPaste() {
  // The paste is typed where the live screen shows it.
  if (window_) window_->LeaveHistoryView();
  CancelSelection();
  if (!OpenClipboard(GetWindowHandle())) return TE_FAIL;
  std::optional<int32_t> result;
  if (IsClipboardFormatAvailable(PrivateClipboardFormat())) {
    if (HANDLE block = GetClipboardData(PrivateClipboardFormat())) {
      PastePrivateRecord record;
      record.size = GlobalSize(block);
      record.data = GlobalLock(block);
      const std::optional<int32_t> answer = AskEmulation(kEmMsg3270PastePrivate, 0, &record);
      GlobalUnlock(block);
      if (!answer)
        result = TE_NOMODULE;
      else if (*answer != TE_UNKNOWN_MSG)
        result = *answer;
    }
  }
  if (!result) {
    const std::optional<std::u16string> text = ClipboardText();
    result = text ? PasteText(text->c_str(), text->size()) : TE_UNKNOWN_MSG;
  }
  CloseClipboard();
  RecordMacroAction(MacroAction::Clipboard(1));
  return *result;
}

int32_t TGuiSession::PasteText(const char16_t* text, size_t length) {
  const std::optional<int32_t> answer = AskEmulation(kEmMsg3270Paste, length, const_cast<char16_t*>(text));
  if (!answer) return TE_NOMODULE;
  if (*answer != TE_UNKNOWN_MSG) return *answer;
  if (!pasteText_ || pasteText_->Running() || length == 0 || !text) return TE_FAIL;
  if (text[length - 1] == 0) --length;
  const int32_t result = pasteText_->Start(text, length);
  if (result == TE_OK) Events().AsyncNotify(NEV_PASTE, kPasteStarted, 0);
  return result;
}

int32_t TGuiSession::CancelClipboardPaste() {
  if (!pasteText_ || !pasteText_->Running()) return TE_FAIL;
  pasteText_->Cancel();
  Events().AsyncNotify(NEV_PASTE, kPasteEnded, 0);
  return TE_OK;
}

// The paste goes as fast as the runner types it to the host: a chunk it
// has no room for waits for a later pass, and one poll feeds at most the
// runner's bound, so that a long paste neither fills memory nor holds the
// thread, and a key typed meanwhile is handled at once.
bool TGuiSession::PollPaste() {
  size_t fed = 0;
  while (Emulation().EventFlag(kEventFlagKeyStrings) && pasteText_->ChunkReady()) {
    if (fed >= kKeyTextQueueUnits) return true;
    // Pasted text is other programs' text: typed, or with
    // ProcessPasteMacros read for key names only, so that it never runs a
    // function.
    const uint32_t options = pasteText_->ProcessPasteMacros ? KEYSTRING_PASTED_KEYS : KEYSTRING_PLAIN_TEXT;
    // A chunk the runner refuses for an error is reported there; the paste
    // goes on.
    // A full runner makes room step by step, unless a macro of its waits.
    if (ProcessKeyText(pasteText_->Chunk(), kPasteTag, options) == TE_BUFFERFULL)
      return Macros().Wait() == MacroRunner::kNoWait && !Macros().Pausing();
    fed += pasteText_->Chunk().size();
    pasteText_->Next();
    if (!pasteText_->Running()) {
      Events().AsyncNotify(NEV_PASTE, kPasteEnded, 0);
      Macros().OnEvent(NEV_PASTE, 0, 0);
      return false;
    }
  }
  return false;
}

int32_t TGuiSession::EmReset(uint64_t data) {
  const int32_t result = TSession::EmReset(data);
  CancelClipboardPaste();
  ClosePrinter(kCloseOnReset);
  return result;
}

}  // namespace ql
