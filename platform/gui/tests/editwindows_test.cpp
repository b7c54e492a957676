// Child edit windows over a host window: a text control with a window
// handle whose text, caret and parent the edit messages reach, whose
// colours the parent's WM_CTLCOLOREDIT gives, whose procedure can be
// replaced, and which DestroyWindow ends. Other parents get none.
#include <wx/textctrl.h>

#include <string>

#include "hostwindowtesting.h"
#include "platform/editwindows.h"
#include "platform/errors.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunPending;

wxTextCtrl* EditOf(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren())
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->IsShown()) return edit;
  return nullptr;
}

std::u16string TextOf(HWND edit) {
  const auto length = static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
  std::u16string text(length + 1, u'\0');
  const auto copied = static_cast<size_t>(SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return text;
}

// The messages a replaced procedure saw, and the one it replaced.
std::vector<UINT> seen;
WNDPROC replaced = nullptr;
LRESULT Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(message);
  return replaced(window, message, wParam, lParam);
}

TEST_F(HostWindowTest, AnEditChildIsATextControlWithAHandle) {
  SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_CTLCOLOREDIT) return std::nullopt;
    SetTextColor(reinterpret_cast<HDC>(wParam), 0x0000FF);
    SetBkColor(reinterpret_cast<HDC>(wParam), 0x00FF00);
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  });
  const DWORD style = DWORD{WS_CHILD} | DWORD{WS_VISIBLE} | DWORD{WS_BORDER} | DWORD{ES_PASSWORD};
  HWND edit = CreateWindowExW(0, u"EDIT", u"", style, 30, 40, 120, 24, Handle(),
                              reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), Handle());
  wxTextCtrl* control = EditOf(Window());
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetPosition(), wxPoint(30, 40));
  EXPECT_EQ(control->GetSize(), wxSize(120, 24));
  EXPECT_TRUE(control->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(control->GetForegroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(control->GetBackgroundColour(), wxColour(0, 255, 0));

  // Text and caret.
  EXPECT_TRUE(SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"h\u00e9llo")));
  EXPECT_EQ(TextOf(edit), u"h\u00e9llo");
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 5);
  char16_t small[3] = {};
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
  EXPECT_EQ(std::u16string(small), u"h\u00e9");
  SendMessageW(edit, EM_SETSEL, 5, 5);
  EXPECT_EQ(control->GetInsertionPoint(), 5);

  // A replaced procedure sees the messages first and hands them on.
  seen.clear();
  replaced = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Watching)));
  ASSERT_NE(replaced, nullptr);
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x"));
  EXPECT_EQ(seen, std::vector<UINT>{WM_SETTEXT});
  EXPECT_EQ(TextOf(edit), u"x");
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replaced));

  // Destroyed, the control goes with its handle.
  EXPECT_TRUE(DestroyWindow(edit));
  EXPECT_FALSE(IsWindow(edit));
  RunPending();
  EXPECT_EQ(EditOf(Window()), nullptr);
}

TEST_F(HostWindowTest, NoEditChildWithoutAHostWindowParent) {
  EXPECT_EQ(CreateWindowExW(0, u"edit", u"", DWORD{WS_CHILD}, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetParent(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFFF))), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
}  // namespace ql::gui::test
