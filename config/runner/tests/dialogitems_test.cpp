// The dialog item functions on a dialog's controls, and the scrolling of a
// dialog's page.
#include <wx/textctrl.h>

#include "cfgrunner/dialogitems.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "platformgui/hostwindow.h"

namespace ql::cfg::test {
namespace {

using ql::testing::RunUntil;

// Each row gives id, window class, style, text and then x, y, width and height. The tests reach
// the controls by these ids: 200 is the field under test, 203 the second field that takes the
// focus away, 201 the check box and 202 a label that is only shown and hidden.
constexpr DialogItem kItems[] = {
    {200, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 5, 5, 100, 12},
    {201, kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP, u"Check", 5, 22, 60, 10},
    {202, kStaticClass, SS_LEFT, u"Label", 5, 36, 60, 8},
    {203, kEditClass, WS_BORDER | WS_TABSTOP, u"", 5, 48, 100, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 5, 66, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(4010, u"Items", 120, 90, kItems);

// What the dialog's EN_KILLFOCUS saw of the field's modified flag.
std::vector<LRESULT> modifiedAtFocusLoss;

// Returning FALSE leaves a message to the dialog manager's default handling. The WM_COMMAND branch
// only records and falls through to that FALSE, so watching the focus loss does not swallow the
// notification.
INT_PTR ItemsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    return TRUE;
  }
  // For a control's notification the low word of wParam is its id and the high word the
  // notification code. The flag is read inside the notification itself, so it shows what a
  // dialog's own handler would see at that moment.
  if (message == WM_COMMAND && LOWORD(wParam) == 200 && HIWORD(wParam) == EN_KILLFOCUS)
    modifiedAtFocusLoss.push_back(SendDlgItemMessageW(dialog, 200, EM_GETMODIFY, 0, 0));
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  return FALSE;
}

class DialogItemsTest : public ql::testing::OwnerFrameTest {
 protected:
  // The template bytes are a local here, so they stay alive for the whole RunDialog call that uses
  // them. Each act passed in must finish with EndDialog.
  INT_PTR Run(std::function<void(HWND)> act) {
    const DialogTemplateBytes bytes = BuildDialogTemplate(kTable);
    return ql::testing::RunDialog(ModuleInstance(), bytes.Template(), Owner(), &ItemsProc, 0, std::move(act));
  }
};

TEST_F(DialogItemsTest, NumbersAndTextsGoInAndComeOut) {
  Run([](HWND dialog) {
    SetDlgItemNumber(dialog, 200, -42);
    EXPECT_EQ(GetDlgItemString(dialog, 200), u"-42");
    EXPECT_EQ(GetDlgItemNumber(dialog, 200), -42);
    // Text put in by the program must not count as a user's edit, so the modified flag stays
    // clear.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 200, EM_GETMODIFY, 0, 0), FALSE);
    // Reading a number skips leading blanks, takes a sign and stops at the first character that is
    // no digit: "  17abc" gives 17. Without digits the result is 0, and a value too large for an
    // int stops at 2147483647.
    const std::pair<std::u16string, int> numbers[] = {{u"  17abc", 17}, {u"+5", 5}, {u"abc", 0}, {u"", 0},
                                                       {u"99999999999", 2147483647}};
    for (const auto& [text, number] : numbers) {
      SetDlgItemString(dialog, 200, text);
      EXPECT_EQ(GetDlgItemString(dialog, 200), text);
      EXPECT_EQ(GetDlgItemNumber(dialog, 200), number);
    }
    // A control that is not there: nothing, and nothing breaks.
    SetDlgItemNumber(dialog, 999, 1);
    EXPECT_EQ(GetDlgItemString(dialog, 999), u"");
    EXPECT_EQ(GetDlgItemNumber(dialog, 999), 0);
    ShowDlgItem(dialog, 999, false);
    EnableCheckDlgItem(dialog, 999, false);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(DialogItemsTest, ASetNumberIsNoEditWhenTheUserLeavesTheField) {
  modifiedAtFocusLoss.clear();
  Run([](HWND dialog) {
    HWND field = GetDlgItem(dialog, 200);
    // The focus is first put on 203, so that moving it to 200 and back makes 200 really lose it.
    ASSERT_TRUE(ql::testing::FocusControl(dialog, GetDlgItem(dialog, 203)));
    SetFocus(field);
    ASSERT_TRUE(RunUntil([&] { return GetFocus() == field; }));
    SetDlgItemNumber(dialog, 200, 80);
    // Cleared once more, so that front() below is the focus loss that follows SetDlgItemNumber and
    // not an earlier one.
    modifiedAtFocusLoss.clear();
    SetFocus(GetDlgItem(dialog, 203));
    ASSERT_TRUE(RunUntil([] { return !modifiedAtFocusLoss.empty(); }));
    EndDialog(dialog, IDOK);
  });
  // An ASSERT in the lambda leaves only the lambda, and this line still runs. It keeps front()
  // from being called on an empty vector.
  ASSERT_FALSE(modifiedAtFocusLoss.empty());
  EXPECT_EQ(modifiedAtFocusLoss.front(), FALSE);
}

TEST_F(DialogItemsTest, EnablingShowingAndStyleBits) {
  Run([](HWND dialog) {
    CheckDlgButton(dialog, 201, BST_CHECKED);
    EnableCheckDlgItem(dialog, 201, false);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 201), BST_UNCHECKED) << "cleared before it is disabled";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 201)));
    // Enabling again does not bring the check mark back; the earlier state is not remembered.
    EnableCheckDlgItem(dialog, 201, true);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 201)));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 201), BST_UNCHECKED);
    EnableDlgItem(dialog, 203, false);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 203)));
    ShowDlgItem(dialog, 202, false);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 202)));
    ShowDlgItem(dialog, 202, true);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 202)));
    HWND field = GetDlgItem(dialog, 200);
    const LONG_PTR before = GetWindowLongPtrW(field, GWL_STYLE);
    // The second argument is the mask, the third the new bits. ES_READONLY is in both and gets
    // set, ES_NUMBER is only in the mask and gets cleared, and WS_DISABLED is outside the mask and
    // is ignored.
    SetWindowStyleBits(field, ES_READONLY | ES_NUMBER, ES_READONLY | WS_DISABLED);
    EXPECT_EQ(GetWindowLongPtrW(field, GWL_STYLE), (before & ~LONG_PTR{ES_NUMBER}) | ES_READONLY)
        << "only the bits of the mask change";
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(gui::HostWindowOf(field))->IsEditable());
    SetWindowStyleBits(field, ES_READONLY, 0);
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(gui::HostWindowOf(field))->IsEditable());
    EndDialog(dialog, IDOK);
  });
}

TEST_F(DialogItemsTest, APageScrollsWithinItsRangeAndOnlyWhenItMoves) {
  Run([](HWND dialog) {
    SCROLLINFO empty{sizeof empty, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(dialog, SB_VERT, &empty);
    EXPECT_EQ(empty.nMax, 0) << "a ready dialog has no page to scroll";
    // With a range of 0 to 100 and a page of 20, a line moves 10 and a page 20, held between 0 and
    // 79. From 70 a page down would reach 90 and stops at 79. The thumb codes take the position
    // from the message, and SB_ENDSCROLL moves nothing.
    const struct {
      int from;
      WORD code;
      WORD thumb;
      int to;
    } cases[] = {
        {79, SB_LINEDOWN, 0, 79}, {50, SB_LINEDOWN, 0, 60}, {50, SB_LINEUP, 0, 40},       {0, SB_LINEUP, 0, 0},
        {50, SB_PAGEUP, 0, 30},   {70, SB_PAGEDOWN, 0, 79}, {50, SB_THUMBTRACK, 0, 0},    {10, SB_THUMBPOSITION, 33, 33},
        {50, SB_ENDSCROLL, 0, 50},
    };
    HWND field = GetDlgItem(dialog, 200);
    for (const auto& c : cases) {
      // The position is set anew for each row, but the controls stay where the last row left them.
      // The field is therefore measured after this call, and only the difference is compared.
      SCROLLINFO page{sizeof page, SIF_ALL, 0, 100, 20, c.from, 0};
      SetScrollInfo(dialog, SB_VERT, &page, TRUE);
      RECT before{};
      GetWindowRect(field, &before);
      SendMessageW(dialog, WM_VSCROLL, MAKELONG(c.code, c.thumb), 0);
      SCROLLINFO now{sizeof now, SIF_POS, 0, 0, 0, 0, 0};
      GetScrollInfo(dialog, SB_VERT, &now);
      EXPECT_EQ(now.nPos, c.to) << c.from << " by " << c.code;
      RECT after{};
      GetWindowRect(field, &after);
      // Controls move against the position: going from 50 to 60 shifts the field by 50 - 60 = -10,
      // which is upwards.
      EXPECT_EQ(after.top - before.top, c.from - c.to) << "the controls move with the page";
    }
    EndDialog(dialog, IDOK);
  });
}

}  // namespace
}  // namespace ql::cfg::test
