// What the GUI session does for its modules and hosts beyond the screen:
// the bell and sounds, its message pump, the window that holds its terminal
// window, and the editor of the ".bas" script engine.
#include <string>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "platform/errors.h"
#include "platform/guiwindows.h"
#include "platform/sound.h"
#include "platform/windowtree.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

namespace {

// BellEnabled's choices: none, the desktop's sounds by message-box type,
// then BellSoundFile.
constexpr int32_t kBellNone = 0;
constexpr int32_t kBellSoundFile = 7;
constexpr UINT kBellBeeps[] = {0xFFFFFFFFu, MB_OK, MB_ICONQUESTION, MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION};

// Any file name works for the engine lookup; it takes ".bas" scripts.
constexpr const char* kVbaScriptName = "editor.bas";

}  // namespace

void TGuiSession::SoundBell(int32_t /*kind*/, int32_t /*value2*/, int32_t /*value3*/) {
  if (!window_) return;
  const int32_t bell = window_->Settings().BellEnabled;
  if (bell <= kBellNone || bell > kBellSoundFile) return;
  BOOL played = FALSE;
  if (bell == kBellSoundFile) {
    PlaySoundW(nullptr, nullptr, SND_ASYNC);
    played = PlaySoundW(window_->Settings().BellSoundFile.c_str(), nullptr, SND_ASYNC);
  } else {
    played = MessageBeep(kBellBeeps[bell - 1]);
  }
  // Without a sound server (or a sound of that name) the bell is silent.
  if (!played) TraceLog()->Print(2, kTraceWindow, u"SoundTone(%d): no sound played (error %d)", bell, GetLastError());
}

// A WM_QUIT taken from the queue is posted again: the loop that waits for
// it is further up the stack.
void TGuiSession::PumpMessages() {
  const bool pumping = pumpingMessages_;
  pumpingMessages_ = true;
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  pumpingMessages_ = pumping;
}

void TGuiSession::OpenScriptEditor(const ScriptEditorRequest* request) {
  TScriptDll& engine = GetScriptEngine(kVbaScriptName);
  if (!engine.seRunIDE) {
    TraceLog()->Print(2, kTraceApi, u"OpenScriptEditor: no script engine for \".bas\" scripts is bound");
    return;
  }
  if (!request) {
    TraceLog()->Print(1, kTraceErrors, u"OpenScriptEditor: no request");
    return;
  }
  const std::u16string first = Latin1ToUtf16(request->first ? request->first : "");
  const std::u16string second = Latin1ToUtf16(request->second ? request->second : "");
  scriptEditor_ = engine.seRunIDE(scriptEditor_, nullptr, KernelLibrary(), GetWindowHandle(),
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(Handle())),
                                  const_cast<char16_t*>(second.c_str()), const_cast<char16_t*>(first.c_str()), nullptr,
                                  nullptr);
}

std::optional<int64_t> TGuiSession::ProcessServiceMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kKernelMsgTopLevelWindow: {
      auto* handle = reinterpret_cast<HWND*>(lParam);
      if (!handle) return TE_INVALID_PARAM;
      const HWND window = GetWindowHandle();
      *handle = window ? GetAncestor(window, GA_ROOT) : nullptr;
      return TE_OK;
    }
    case kKernelMsgDataArrived:
      PumpMessages();
      return TSession::ProcessMessage(id, wParam, lParam);
    case kKernelMsgNothing130:
      return TE_OK;
    case kKernelMsgSoundTone:
      SoundBell(0, 0, 0);
      return TSession::ProcessMessage(id, wParam, lParam);
    case kKernelMsgPlaySound:
      PlaySoundW(reinterpret_cast<const char16_t*>(lParam), nullptr, SND_ASYNC);
      return TE_OK;
    case kKernelMsgPlaySoundNarrow:
      PlaySoundA(reinterpret_cast<const char*>(lParam), nullptr, SND_ASYNC);
      return TE_OK;
    case kKernelMsgOpenScriptEditor:
      OpenScriptEditor(reinterpret_cast<const ScriptEditorRequest*>(lParam));
      return TE_OK;
    default:
      return std::nullopt;
  }
}

}  // namespace ql
