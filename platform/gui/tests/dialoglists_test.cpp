// "ListBox", "ComboBox", "ScrollBar" and "msctls_trackbar32" controls of a
// dialog: their items, searches, selections, positions and what they tell
// their parent, by message and through the X server.
#include <wx/choice.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/vlbox.h>

#include "dialogtesting.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The span holds no items of its own, so each list passed here is a constexpr array at namespace
// scope, which outlives the dialog made from it.
constexpr DialogTable Table(std::span<const DialogItem> items) {
  return ql::testing::TestDialogTable(310, u"Lists", 240, 160, items);
}

// For LB_ADDSTRING and CB_ADDSTRING the answer is the index where the item landed, which shows the
// sorting at work.
LRESULT Add(HWND dialog, int id, UINT message, const char16_t* text) {
  return SendDlgItemMessageW(dialog, id, message, 0, reinterpret_cast<LPARAM>(text));
}

// Asks for the length first and makes room for the terminating null as well: "pear" answers 4,
// gets a buffer of 5 and is cut back to the 4 characters copied. A negative length, the answer to
// a bad index, becomes "(none)" before it can size the buffer.
std::u16string ItemText(HWND dialog, int id, UINT lengthMessage, UINT textMessage, WPARAM index) {
  const LRESULT length = SendDlgItemMessageW(dialog, id, lengthMessage, index, 0);
  if (length < 0) return u"(none)";
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(SendDlgItemMessageW(dialog, id, textMessage, index, reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

using ListsTest = DialogTest;

// List 300 sorts its items, so their indexes follow the alphabet. List 301 has no LBS_SORT and
// keeps the order of adding, which the drawing test relies on when it gives index 1 its value and
// selection.
constexpr DialogItem kLists[] = {
    {300, kListBoxClass, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u"", 5, 5, 80, 60},
    {301, kListBoxClass, LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_BORDER, u"", 90, 5,
     80, 60},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};

TEST_F(ListsTest, AListKeepsItsItemsInOrderWithTheirValuesAndFindsThem) {
  Run(Table(kLists), [](HWND dialog) {
    // "pear" lands at 0, "Apple" goes in before it at 0, and "banana" between the two at 1, which
    // leaves "pear" at 2 for the checks below.
    EXPECT_EQ(Add(dialog, 300, LB_ADDSTRING, u"pear"), 0);
    EXPECT_EQ(Add(dialog, 300, LB_ADDSTRING, u"Apple"), 0);
    EXPECT_EQ(Add(dialog, 300, LB_ADDSTRING, u"banana"), 1) << "sorted without regard to case";
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ItemText(dialog, 300, LB_GETTEXTLEN, LB_GETTEXT, 2), u"pear");
    // The last index is 2, so the question for the length of item 7 fails.
    EXPECT_EQ(ItemText(dialog, 300, LB_GETTEXTLEN, LB_GETTEXT, 7), u"(none)");
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_SETITEMDATA, 1, 4711), 0);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_GETITEMDATA, 1, 0), 4711);
    // A search looks first at the item after its start and goes round to end at the start itself;
    // a start of -1 begins at the top. "P" from 2 passes 0 and 1 and comes back to "pear" at 2.
    // LB_FINDSTRING takes the beginning of an item, LB_FINDSTRINGEXACT only the whole text, so
    // "pea" finds nothing there. Neither regards case.
    const struct {
      UINT message;
      WPARAM start;
      const char16_t* text;
      LRESULT found;
    } searches[] = {
        {LB_FINDSTRING, static_cast<WPARAM>(-1), u"b", 1},
        {LB_FINDSTRING, 1, u"", 2},
        {LB_FINDSTRING, 2, u"P", 2},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), u"x", LB_ERR},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"PEAR", 2},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), u"pea", LB_ERR},
    };
    // The start is printed as a signed number, so that a failure reads "from -1" and not as a huge
    // unsigned value.
    for (const auto& search : searches)
      EXPECT_EQ(SendDlgItemMessageW(dialog, 300, search.message, search.start, reinterpret_cast<LPARAM>(search.text)),
                search.found)
          << ql::Utf16ToUtf8(search.text) << " from " << static_cast<int64_t>(search.start);
    // Finds by the beginning of the text, as LB_FINDSTRING does, and selects what it finds: "ba"
    // reaches "banana" at 1.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ba")),
              1);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_GETCURSEL, 0, 0), 1);
    // An index past the end is not just refused: it also clears the selection that stood at 1, as
    // the next check shows.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(CodesOf(DialogMessages(WM_COMMAND), 300).empty()) << "a program's choice is not told";
    // The answer is the count of items left, 3 - 1 = 2. The items after the deleted one move down,
    // so "banana" goes from 1 to 0.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 300, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(ItemText(dialog, 300, LB_GETTEXTLEN, LB_GETTEXT, 0), u"banana");
    EndDialog(dialog, IDOK);
  });
}

TEST_F(ListsTest, TheUsersChoiceAndDoubleClickAreTold) {
  Run(Table(kLists), [](HWND dialog) {
    for (const char16_t* fruit : {u"one", u"two", u"three"}) Add(dialog, 300, LB_ADDSTRING, fruit);
    HWND list = GetDlgItem(dialog, 300);
    ASSERT_TRUE(FocusControl(dialog, list));
    // The height of a row is asked for, not assumed. One and a half rows down is the middle of the
    // second row: with a height of 16 that is y = 24, within 16 to 31. This needs the list to be
    // unscrolled.
    const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_TRUE(ClickAt(list, 10, height + height / 2));
    // Reads the messages afresh at each call, so it can serve as a condition to wait for. It tells
    // that a code has come at some time, not how often or in what order.
    const auto told = [&](WORD code) {
      const std::vector<WORD> codes = CodesOf(DialogMessages(WM_COMMAND), 300);
      return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    EXPECT_TRUE(told(LBN_SETFOCUS));
    ASSERT_TRUE(RunUntil([&] { return told(LBN_SELCHANGE); }));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "sorted: one, three, two";
    // No place is given, so xdotool clicks where the pointer is, which must still be over the
    // list. The two clicks are 50 ms apart, close enough to count as a double click.
    ASSERT_TRUE(XDoTool::Run({"click", "--repeat", "2", "--delay", "50", "1"}));
    ASSERT_TRUE(RunUntil([&] { return told(LBN_DBLCLK); }));
    EndDialog(dialog, IDOK);
  });
}

// The handler below keeps a reference to this test's vector, so the vector is declared outside the
// dialog's run and outlives it.
TEST_F(ListsTest, AnOwnerDrawnListIsMeasuredOnceAndDrawnItemByItem) {
  std::vector<DRAWITEMSTRUCT> drawn;
  // Set before the dialog runs, because the list is measured while the dialog is being made: the
  // one WM_MEASUREITEM is already there at the first check inside Run.
  SetDialogHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (message == WM_MEASUREITEM) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      EXPECT_EQ(measure->CtlType, static_cast<UINT>(ODT_LISTBOX));
      EXPECT_EQ(measure->CtlID, 301u);
      measure->itemHeight = 21;
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      // The structure is copied, since the pointer is good only while the message is handled. The
      // device context in the copy is later compared with null and not drawn with.
      drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return std::nullopt;
  });
  Run(Table(kLists), [&](HWND dialog) {
    EXPECT_EQ(DialogMessages(WM_MEASUREITEM).size(), 1u);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 301, LB_GETITEMHEIGHT, 0, 0), 21);
    Add(dialog, 301, LB_ADDSTRING, u"*bold\tone");
    Add(dialog, 301, LB_ADDSTRING, u"plain\ttwo");
    SendDlgItemMessageW(dialog, 301, LB_SETITEMDATA, 1, 99);
    SendDlgItemMessageW(dialog, 301, LB_SETCURSEL, 1, 0);
    // Drops what was drawn before the value and the selection were set; an earlier drawing of item
    // 1 would fail the checks of its state and data.
    drawn.clear();
    // Refresh only marks the control for painting. The drawing comes while RunUntil lets events
    // through.
    ToolkitOf(GetDlgItem(dialog, 301))->Refresh();
    ASSERT_TRUE(RunUntil([&] {
      return std::any_of(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& item) { return item.itemID == 1; });
    }));
    // Rows are 21 high, the height given in answer to WM_MEASUREITEM, so item 1 must lie from 21
    // to 42. That holds as long as the list is not scrolled. Only item 1 is selected, and only it
    // was given a value.
    for (const DRAWITEMSTRUCT& item : drawn) {
      EXPECT_EQ(item.CtlType, static_cast<UINT>(ODT_LISTBOX));
      EXPECT_EQ(item.hwndItem, GetDlgItem(dialog, 301));
      EXPECT_NE(item.hDC, nullptr);
      EXPECT_EQ(item.rcItem.bottom - item.rcItem.top, 21);
      EXPECT_EQ(item.rcItem.top, static_cast<LONG>(item.itemID) * 21);
      EXPECT_EQ((item.itemState & ODS_SELECTED) != 0, item.itemID == 1);
      if (item.itemID == 1) {
        EXPECT_EQ(item.itemData, 99u);
      }
    }
    EndDialog(dialog, IDOK);
  });
}

using CombosTest = DialogTest;

// The height of 72 takes in the dropped list. Box 400 keeps the order of adding, 401 adds a field
// to type in, and 402 sorts.
constexpr DialogItem kCombos[] = {
    {400, kComboBoxClass, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, u"", 5, 5, 80, 72},
    {401, kComboBoxClass, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_TABSTOP, u"", 5, 25, 80, 72},
    {402, kComboBoxClass, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP, u"", 5, 45, 80, 72},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};

TEST_F(CombosTest, SearchesBeginAfterTheStartAndComeRoundToIt) {
  Run(Table(kCombos), [](HWND dialog) {
    for (const char16_t* item : {u"one", u"only", u"two"}) Add(dialog, 400, CB_ADDSTRING, item);
    // "on" from 0 passes over "one" and takes "only" at 1. "ON" from 1 looks at "two", then comes
    // round to "one" at 0. "tw" from 2 goes through 0 and 1 before it ends at its own start.
    const struct {
      UINT message;
      WPARAM start;
      const char16_t* text;
      LRESULT found;
    } searches[] = {
        {CB_SELECTSTRING, 0, u"on", 1},
        {CB_SELECTSTRING, 1, u"ON", 0},
        {CB_FINDSTRING, 2, u"tw", 2},
        {CB_FINDSTRING, static_cast<WPARAM>(-1), u"on", 0},
        {CB_FINDSTRING, 0, u"three", CB_ERR},
        {CB_FINDSTRINGEXACT, 0, u"ONE", 0},
    };
    for (const auto& search : searches) {
      EXPECT_EQ(SendDlgItemMessageW(dialog, 400, search.message, search.start, reinterpret_cast<LPARAM>(search.text)),
                search.found)
          << ql::Utf16ToUtf8(search.text) << " from " << static_cast<int64_t>(search.start);
      // Of these messages only CB_SELECTSTRING moves the selection. The later searches leave it at
      // 0, and the check of the box's text as "one" rests on that.
      if (search.message == CB_SELECTSTRING) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, 400, CB_GETCURSEL, 0, 0), search.found);
      }
    }
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 400)), u"one") << "a list's text is its choice";
    EXPECT_EQ(ItemText(dialog, 400, CB_GETLBTEXTLEN, CB_GETLBTEXT, 1), u"only");
    // An index of -1 clears the selection and answers CB_ERR even though it did what was asked, so
    // the next line asks for the selection to tell the two apart.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 400, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 400, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(CodesOf(DialogMessages(WM_COMMAND), 400).empty()) << "a program's choice is not told";

    for (const char16_t* item : {u"b", u"A", u"c"}) Add(dialog, 402, CB_ADDSTRING, item);
    EXPECT_EQ(ItemText(dialog, 402, CB_GETLBTEXTLEN, CB_GETLBTEXT, 0), u"A");
    EXPECT_EQ(ItemText(dialog, 402, CB_GETLBTEXTLEN, CB_GETLBTEXT, 2), u"c");
    SendDlgItemMessageW(dialog, 402, CB_SETITEMDATA, 2, 12);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 402, CB_GETITEMDATA, 2, 0), 12);

    // Nothing was added to 401: the text stands in its field alone, with no item chosen.
    SetDlgItemTextW(dialog, 401, u"typed");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 401)), u"typed");
    EXPECT_EQ(SendDlgItemMessageW(dialog, 401, CB_GETCURSEL, 0, 0), CB_ERR);
    EndDialog(dialog, IDOK);
  });
}

// MoveWindow's height of a combo box holds its dropped list: the field
// keeps its own height, for a list and for a field with a list.
TEST_F(CombosTest, AMovedComboBoxKeepsTheHeightOfItsField) {
  Run(Table(kCombos), [](HWND dialog) {
    for (const int id : {400, 401}) {
      RECT before{};
      GetWindowRect(GetDlgItem(dialog, id), &before);
      // The boxes go to y = 10 and y = 50. A height of 200 is meant to differ plainly from the
      // field's own, so a box that took it literally would fail. Only sizes are compared, as
      // GetWindowRect gives places on the screen.
      ASSERT_TRUE(MoveWindow(GetDlgItem(dialog, id), 10, 10 + (id - 400) * 40, 150, 200, TRUE));
      RECT after{};
      GetWindowRect(GetDlgItem(dialog, id), &after);
      EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << id;
      EXPECT_EQ(after.right - after.left, 150) << id;
    }
    EndDialog(dialog, IDOK);
  });
}

TEST_F(CombosTest, TheUsersChoiceAndTypingAreTold) {
  Run(Table(kCombos), [](HWND dialog) {
    for (const char16_t* item : {u"one", u"two", u"three"}) {
      Add(dialog, 400, CB_ADDSTRING, item);
      Add(dialog, 401, CB_ADDSTRING, item);
    }
    // Gives the Down key a known start: from 0 it must go to 1. The boxes do not sort, so that is
    // "two".
    SendDlgItemMessageW(dialog, 400, CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, 400)));
    ASSERT_TRUE(XDoTool::Key("Down"));
    ASSERT_TRUE(RunUntil([&] { return !CodesOf(DialogMessages(WM_COMMAND), 400).empty(); }));
    EXPECT_EQ(CodesOf(DialogMessages(WM_COMMAND), 400).back(), CBN_SELCHANGE);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 400, CB_GETCURSEL, 0, 0), 1);

    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, 401)));
    ASSERT_TRUE(XDoTool::Type("x"));
    // The code is looked for anywhere among those of 401, since focus and typing can bring others
    // before or after it.
    ASSERT_TRUE(RunUntil([&] {
      const std::vector<WORD> codes = CodesOf(DialogMessages(WM_COMMAND), 401);
      return std::find(codes.begin(), codes.end(), WORD{CBN_EDITCHANGE}) != codes.end();
    }));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 401)), u"x");
    EndDialog(dialog, IDOK);
  });
}

class BarsTest : public DialogTest {
 protected:
  // Has the dialog keep the WM_HSCROLL messages its bars send it.
  static void KeepScrolls(std::vector<Message>& scrolls) {
    // The handler holds a reference to the vector, so a test declares it before Run. Returning
    // nullopt for WM_HSCROLL too means that messages are noted but nothing moves the bar in reply;
    // the scroll bar test depends on that.
    SetDialogHandler([&scrolls](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<INT_PTR> {
      if (message == WM_HSCROLL) scrolls.push_back(Message{message, wParam, lParam});
      return std::nullopt;
    });
  }
};

constexpr DialogItem kBars[] = {
    {500, kScrollBarClass, SBS_HORZ, u"", 5, 5, 150, 10},
    {600, kTrackBarClass, TBS_HORZ | WS_TABSTOP, u"", 5, 25, 150, 20},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};

TEST_F(BarsTest, AScrollBarShowsWhereItsParentPutsIt) {
  std::vector<Message> scrolls;
  KeepScrolls(scrolls);
  Run(Table(kBars), [&](HWND dialog) {
    HWND bar = GetDlgItem(dialog, 500);
    // The fields after the mask are the range 0 to 100, a page of 10, the position 20 and a
    // tracking position. SetScrollInfo answers with the position now in force.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 20, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 20);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 20);
    // SBM_SETPOS answers with the position before it, hence 20. The new one is held to the range's
    // end less the page plus one: 100 - 10 + 1 = 91, not 95.
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, 95, TRUE), 20);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 91) << "the last place a whole page fits";
    // With the thumb at the left end, the click near the right end falls in the trough beyond it.
    SendMessageW(bar, SBM_SETPOS, 0, TRUE);
    auto* shown = dynamic_cast<wxScrollBar*>(ToolkitOf(bar));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetThumbPosition(), 0);
    // A click in the trough pages; the thumb waits for the parent.
    const wxSize size = shown->GetClientSize();
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, 600)));
    ASSERT_TRUE(ClickAt(bar, size.x - 8, size.y / 2));
    ASSERT_TRUE(RunUntil([&] { return !scrolls.empty(); }));
    // The first message has to be the paging one, and its lParam names the bar, by which a parent
    // tells its bars apart.
    EXPECT_EQ(LOWORD(scrolls.front().wParam), SB_PAGEDOWN);
    EXPECT_EQ(reinterpret_cast<HWND>(scrolls.front().lParam), bar);
    // SB_ENDSCROLL closes the user's action. Waiting for it puts the checks of the position after
    // the whole click, when a thumb that moved by itself would show.
    EXPECT_TRUE(RunUntil([&] {
      return std::any_of(scrolls.begin(), scrolls.end(),
                         [](const Message& scroll) { return LOWORD(scroll.wParam) == SB_ENDSCROLL; });
    }));
    EXPECT_EQ(shown->GetThumbPosition(), 0);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 0);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(BarsTest, ATrackBarKeepsItsRangeAndTellsItsMoves) {
  std::vector<Message> scrolls;
  KeepScrolls(scrolls);
  Run(Table(kBars), [&](HWND dialog) {
    HWND track = GetDlgItem(dialog, 600);
    // The range is packed into lParam, the least value in the low word and the greatest in the
    // high word.
    SendMessageW(track, TBM_SETRANGE, TRUE, MAKELONG(0, 255));
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(track, TBM_GETRANGEMAX, 0, 0), 255);
    // Here wParam is the flag to redraw and lParam the position, the other way round from
    // SBM_SETPOS.
    SendMessageW(track, TBM_SETPOS, TRUE, 300);
    EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 255) << "kept within the range";
    SendMessageW(track, TBM_SETPOS, TRUE, 10);
    // Looks at the wxSlider itself, so that the position is known to reach the control on the
    // screen and not only the answer to TBM_GETPOS.
    EXPECT_EQ(dynamic_cast<wxSlider*>(ToolkitOf(track))->GetValue(), 10);
    EXPECT_TRUE(scrolls.empty()) << "a program's move is not told";
    ASSERT_TRUE(FocusControl(dialog, track));
    ASSERT_TRUE(XDoTool::Key("Right"));
    ASSERT_TRUE(RunUntil([&] { return !scrolls.empty(); }));
    EXPECT_EQ(reinterpret_cast<HWND>(scrolls.front().lParam), track);
    // The last message must carry in its high word the position that the bar has now. How far one
    // key press moves is left open; it need only pass 10.
    EXPECT_EQ(HIWORD(scrolls.back().wParam), SendMessageW(track, TBM_GETPOS, 0, 0));
    EXPECT_GT(SendMessageW(track, TBM_GETPOS, 0, 0), 10);
    EndDialog(dialog, IDOK);
  });
}

}  // namespace
}  // namespace ql::gui::test
