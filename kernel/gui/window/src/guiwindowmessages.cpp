// The terminal window's message table, and the GUI session's kernel
// messages that the window serves.
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"
#include "platform/errors.h"
#include "platform/imm.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

// Turns window messages into calls on the window's own handlers, the scroller and the prompt box,
// and serves kernel messages by their id. A handled message usually ends here with 0; the default
// procedure sees only unlisted messages, IME notifications and compositions that EvImeComposition
// declines. A kernel message sent to the window carries a record's address in lParam, which
// ForwardKernelMessage unpacks for the session. ProcessMessage answers the ids that concern the
// window, and an empty result tells its caller that the id was not served here.
LRESULT TGuiWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a window lent, or for no window, nothing is done: not even the
  // default.
  if (!window || !window_) return 0;
  switch (message) {
    case WM_SIZE:
      EvSize();
      return 0;
    case WM_SETFOCUS:
      EvSetFocus();
      return 0;
    case WM_KILLFOCUS:
      EvKillFocus();
      return 0;
    // The default procedure is bypassed, so the BeginPaint in EvPaint is what validates the update
    // region; without it WM_PAINT would keep coming back.
    case WM_PAINT:
      EvPaint();
      return 0;
    case WM_ERASEBKGND:
      // Painting covers the client area.
      return 1;
    case WM_KEYDOWN:
      return EvKeyDown(wParam, lParam);
    case WM_KEYUP:
      EvKeyUp(wParam, lParam);
      return 0;
    case WM_CHAR:
      return EvChar(wParam, lParam);
    // No default handling follows, so standard Alt combinations such as Alt+F4 work only as far as
    // the handler sees to them.
    case WM_SYSKEYDOWN:
      EvSysKeyDown(wParam, lParam);
      return 0;
    case WM_SYSKEYUP:
      EvSysKeyUp(wParam, lParam);
      return 0;
    case WM_INPUTLANGCHANGE:
      EvInputLangChange(lParam);
      return 0;
    // Ending here keeps the message from the default IME window, which would otherwise show its
    // own composition window.
    case WM_IME_STARTCOMPOSITION:
      imeComposing_ = true;
      return 0;
    case WM_IME_ENDCOMPOSITION:
      imeComposing_ = false;
      // The kept conversion mode is set again once the composition is over.
      SetImeMode(imeConversionMode_);
      return 0;
    case WM_IME_COMPOSITION:
      if (!EvImeComposition(lParam)) return DefWindowProcW(window, message, wParam, lParam);
      return 0;
    case WM_IME_SETCONTEXT:
      EvImeSetContext(wParam, lParam);
      return 0;
    case WM_IME_NOTIFY:
      // Both notifications go on to the default procedure as well, so the IME's own window still
      // hears of them.
      if (wParam == IMN_SETCONVERSIONMODE)
        EvImeNotify(wParam);
      else if (wParam == IMN_SETOPENSTATUS)
        OnImeOpenStatus();
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_IME_SELECT:
    case WM_IME_REQUEST:
      return 0;
    // Default handling would turn this into WM_CHAR, and the same text would come in a second time
    // through EvChar.
    case WM_IME_CHAR:
      // The characters arrive with the composition's result.
      return 1;
    // ---- scrolling, mouse and selection ----
    case WM_VSCROLL:
      // The low word is the scroll code and the high word the thumb position: 0x00640005 gives
      // code 5 (SB_THUMBTRACK) and position 100.
      scroller_.EvVScroll(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_HSCROLL:
      scroller_.EvHScroll(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_MOUSEMOVE:
      EvMouseMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      EvLButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      EvLButtonUp(wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      EvLButtonDblClk(wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      EvRButtonDown(wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      EvRButtonUp(wParam, lParam);
      return 0;
    case WM_RBUTTONDBLCLK:
      EvRButtonDblClk(wParam, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      EvMButtonDown(wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      EvMButtonUp(wParam, lParam);
      return 0;
    case WM_MBUTTONDBLCLK:
      EvMButtonDblClk(wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      scroller_.EvMouseWheel(wParam);
      return 0;
    case WM_NOTIFY:
      EvNotify(reinterpret_cast<const NMHDR*>(lParam));
      return 0;
    case WM_CTLCOLOREDIT:
      // The system paints with the returned brush after this call and does not delete it, so the
      // brush must outlive the message.
      return reinterpret_cast<LRESULT>(promptBox_.GetColourBrush(reinterpret_cast<HDC>(wParam)));
    case kTermWinMsgKernelMessage:
      return ForwardKernelMessage(lParam);
    case kTermWinMsgRunScript:
      // Here lParam is passed on as a number and not read as an address, so no record has to stay
      // alive.
      session_.Scripts().Run(static_cast<uint64_t>(lParam));
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The record's address means nothing in another process: such a message
// is refused like a null record.
LRESULT TGuiWindow::ForwardKernelMessage(LPARAM lParam) {
  const auto* record = reinterpret_cast<const ForwardedKernelMessage*>(lParam);
  // Both tests come before the first read through the pointer.
  if (!record || MessageFromOtherProcess()) return TE_INVALID_PARAM;
  return session_.ProcessMessage(record->id, static_cast<WPARAM>(record->wParam),
                                 reinterpret_cast<LPARAM>(record->lParam));
}

std::optional<int64_t> TGuiWindow::ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kKernelMsgWindowSize: {
      // ---- scroll-bar controls ----
      if (wParam == kWindowSizeScrollBars) {
        const auto* controls = reinterpret_cast<const ScrollBarControlsRecord*>(lParam);
        if (!controls) return TE_INVALID_PARAM;
        scroller_.SetScrollBarControls(*controls);
        return TE_OK;
      }
      // Another wParam counts as not served rather than as an error, unlike a null record below.
      if (wParam != kWindowSizeFixed) return std::nullopt;
      const auto* size = reinterpret_cast<const FixedSizeRecord*>(lParam);
      if (!size) return TE_INVALID_PARAM;
      // Height goes first, then width.
      SetFixedSize(size->height, size->width);
      return TE_OK;
    }
    case kKernelMsgScreenChanged:
      // A missing record adds no update but still answers TE_OK.
      if (const auto* kind = reinterpret_cast<const int32_t*>(lParam)) hllapi_.AddHostUpdate(*kind);
      return TE_OK;
    case kKernelMsgCellInfo:
      return GetCellInfo(reinterpret_cast<CellInfoRecord*>(lParam));
    case kKernelMsgCellFromPoint:
      return CellFromPoint(reinterpret_cast<CellFromPointRecord*>(lParam));
    case kKernelMsgRepaintWindow:
      SetStatusLine(wParam != 0);
      return TE_OK;
    case kKernelMsgDisconnectScreen:
      AllowDisconnectScreen(wParam != 0);
      return TE_OK;
    case kKernelMsgInputMode:
      SetImeMode(static_cast<int32_t>(wParam));
      return TE_OK;
    case kKernelMsgAnnounceInputLanguage:
      AnnounceImeLanguage(static_cast<int32_t>(wParam));
      return TE_OK;
    case kKernelMsgDrawScreen:
      return DrawScaledMessage(reinterpret_cast<const WindowImageRequest*>(lParam));
    case kKernelMsgPromptEdit:
      return PromptRequest(reinterpret_cast<const PromptEditRequest*>(lParam));
    default:
      return std::nullopt;
  }
}

int32_t TGuiWindow::NotifyCloseRequest() {
  // Starts true, so the trace is written only if the call clears it.
  bool posted = true;
  const int32_t answer = hllapi_.NotifyCloseRequest(posted);
  // A client window of another process cannot be posted to yet.
  if (!posted)
    session_.TraceLog()->Print(1, kTraceHllapi, u"TGuiWindow::NotifyCloseRequest: the close notice cannot be posted (%u)",
                               static_cast<uint32_t>(GetLastError()));
  // A notice that could not be posted is only traced; the answer goes back unchanged.
  return answer;
}

}  // namespace ql
