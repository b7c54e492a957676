#include "cfgrunner/dialogitems.h"

#include <vector>

#include "cfgrunner/numbers.h"
#include "cfgrunner/pleasewait.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// The lines a line of ScrollDialogPage moves.
constexpr int kScrollLine = 10;

// Where a scroll code takes the page from `position`.
int ScrolledTo(WORD code, WORD thumb, const SCROLLINFO& info) {
  const int page = static_cast<int>(info.nPage);
  const struct {
    WORD code;
    int to;
  } moves[] = {
      {SB_LINEUP, info.nPos - kScrollLine}, {SB_LINEDOWN, info.nPos + kScrollLine},
      {SB_PAGEUP, info.nPos - page},        {SB_PAGEDOWN, info.nPos + page},
      {SB_THUMBPOSITION, thumb},            {SB_THUMBTRACK, thumb},
  };
  for (const auto& move : moves)
    if (move.code == code) return move.to;
  return info.nPos;
}

}  // namespace

void EnableDlgItem(HWND dialog, int id, bool enable) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, enable ? TRUE : FALSE);
}

void EnableCheckDlgItem(HWND dialog, int id, bool enable) {
  HWND control = GetDlgItem(dialog, id);
  if (!enable) SendMessageW(control, BM_SETCHECK, BST_UNCHECKED, 0);
  EnableWindow(control, enable ? TRUE : FALSE);
}

void ShowDlgItem(HWND dialog, int id, bool show) { ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE); }

void SetDlgItemString(HWND dialog, int id, const std::u16string& text) {
  SendDlgItemMessageW(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::u16string GetDlgItemString(HWND dialog, int id) {
  const LRESULT length = SendDlgItemMessageW(dialog, id, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::vector<char16_t> buffer(static_cast<size_t>(length) + 1, u'\0');
  const LRESULT copied = SendDlgItemMessageW(dialog, id, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return std::u16string(buffer.data(), static_cast<size_t>(Clamp(LRESULT{0}, length, copied)));
}

void SetDlgItemNumber(HWND dialog, int id, int value) {
  SetDlgItemString(dialog, id, ToString(value));
  SendDlgItemMessageW(dialog, id, EM_SETMODIFY, FALSE, 0);
}

int GetDlgItemNumber(HWND dialog, int id) { return ParseInt32(GetDlgItemString(dialog, id)); }

void SetWindowStyleBits(HWND window, DWORD mask, DWORD bits) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~mask) | (bits & mask)));
}

void DialogReady(HWND dialog) {
  ClosePleaseWait();
  SCROLLINFO none{sizeof none, SIF_RANGE, 0, 0, 0, 0, 0};
  SetScrollInfo(dialog, SB_VERT, &none, TRUE);
}

void ScrollDialogPage(HWND dialog, WPARAM wParam) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(dialog, SB_VERT, &info);
  const int to = Clamp(0, info.nMax - static_cast<int>(info.nPage) - 1, ScrolledTo(LOWORD(wParam), HIWORD(wParam), info));
  if (to == info.nPos) return;
  SCROLLINFO moved{sizeof moved, SIF_POS, 0, 0, 0, to, 0};
  SetScrollInfo(dialog, SB_VERT, &moved, TRUE);
  ScrollWindowEx(dialog, 0, info.nPos - to, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
}

}  // namespace ql::cfg
