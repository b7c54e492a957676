// "SysTreeView32" of a dialog: its items and their relations, a selection
// the parent refuses through DWLP_MSGRESULT, and the stages of custom draw
// with what the parent draws on them.
#include <wx/treectrl.h>

#include <cstring>

#include "dialogtesting.h"
#include "testing/gui/capture.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// The tree is found as 700 in the dialog and in the idFrom of its notifications. Its text is empty
// because the items come later, from Fill.
constexpr DialogItem kTree[] = {
    {700, kTreeViewClass, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP, u"", 5, 5, 150,
     100},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(320, u"Tree", 240, 160, kTree);

// TVI_LAST keeps siblings in the order of the calls. The mask names the two fields that are filled
// in, so the rest of the item is not read. The cast is needed because the same structure also
// serves for reading text; inserting does not write through the pointer.
HTREEITEM Insert(HWND tree, HTREEITEM parent, const char16_t* text, LPARAM value) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char16_t*>(text);
  insert.item.lParam = value;
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Answers null when there is no such item, and takes a null `from` for relations that need no
// start, such as the root or the selection.
HTREEITEM Next(HWND tree, WPARAM relation, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// The three items of the tests: a root and its two children, shown.
struct Items {
  HTREEITEM general, alpha, beta;
};
// The values 0, 1 and 2 are what the handlers below know the items by, since the handles are not
// known until the tree is filled.
Items Fill(HWND tree) {
  Items items{};
  items.general = Insert(tree, TVI_ROOT, u"General", 0);
  items.alpha = Insert(tree, items.general, u"alpha", 1);
  items.beta = Insert(tree, items.general, u"beta", 2);
  // The children have to be shown: the tests ask for their rectangles and expect them to be
  // painted.
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND | TVE_EXPANDPARTIAL, reinterpret_cast<LPARAM>(items.general));
  return items;
}

using TreeTest = DialogTest;

TEST_F(TreeTest, ItemsKeepTheirTextValueAndPlace) {
  Run(kTable, [](HWND dialog) {
    HWND tree = GetDlgItem(dialog, 700);
    const Items items = Fill(tree);
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Next(tree, TVGN_ROOT, nullptr), items.general);
    EXPECT_EQ(Next(tree, TVGN_CHILD, items.general), items.alpha);
    EXPECT_EQ(Next(tree, TVGN_NEXT, items.alpha), items.beta);
    EXPECT_EQ(Next(tree, TVGN_NEXT, items.beta), nullptr);
    EXPECT_EQ(Next(tree, TVGN_PARENT, items.beta), items.general);
    EXPECT_EQ(Next(tree, TVGN_PARENT, items.general), nullptr);
    char16_t text[16] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    item.hItem = items.beta;
    item.pszText = text;
    // The room in characters, with the terminating zero included.
    item.cchTextMax = 16;
    item.stateMask = TVIS_EXPANDED;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(text), u"beta");
    EXPECT_EQ(item.lParam, 2);
    // The same record is used again for the root, so its text buffer is overwritten; from here on
    // just the state is of interest.
    item.hItem = items.general;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.state & TVIS_EXPANDED, static_cast<UINT>(TVIS_EXPANDED));
    TVITEMW rename{};
    rename.mask = TVIF_TEXT;
    rename.hItem = items.beta;
    rename.pszText = const_cast<char16_t*>(u"BETA");
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&rename));
    // The item handle also serves as the toolkit's item id, so the new text can be checked on the
    // control itself and not through another message.
    EXPECT_EQ(dynamic_cast<wxTreeCtrl*>(ToolkitOf(tree))->GetItemText(wxTreeItemId(items.beta)), "BETA");
    // The text's rectangle lies within the item's, both inside the tree.
    RECT whole{};
    RECT textOnly{};
    // TVM_GETITEMRECT takes the item's handle in the first bytes of the rectangle it then fills
    // with its answer. memcpy puts it there without treating a RECT as a handle.
    std::memcpy(&whole, &items.alpha, sizeof items.alpha);
    std::memcpy(&textOnly, &items.alpha, sizeof items.alpha);
    // FALSE asks for the whole line and TRUE for the text alone, so the two share a top but not a
    // left edge.
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&whole)));
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&textOnly)));
    EXPECT_GT(textOnly.left, whole.left) << "indented under its parent";
    EXPECT_EQ(textOnly.top, whole.top);
    EXPECT_GT(textOnly.right, textOnly.left);
    // A value that was not handed out by the tree has to be looked up and refused, not followed as
    // a pointer.
    HTREEITEM forged = reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(0x1234));
    EXPECT_EQ(Next(tree, TVGN_NEXT, forged), nullptr);
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items.alpha)));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Next(tree, TVGN_NEXT, items.alpha), nullptr) << "a deleted item is no item";
    EndDialog(dialog, IDOK);
  });
}

TEST_F(TreeTest, TheParentMayKeepTheSelectionWhereItIs) {
  // The records are copied, because the one behind lParam belongs to the notification and is
  // looked at after it has ended.
  std::vector<NMTREEVIEWW> told;
  SetDialogHandler([&](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (message != WM_NOTIFY) return std::nullopt;
    const auto* record = reinterpret_cast<const NMTREEVIEWW*>(lParam);
    if (record->hdr.code != TVN_SELCHANGINGW && record->hdr.code != TVN_SELCHANGEDW) return std::nullopt;
    told.push_back(*record);
    // "beta" may not be chosen.
    if (record->hdr.code == TVN_SELCHANGINGW && record->itemNew.lParam == 2) {
      // A dialog procedure's return value says just that the message was handled; the
      // notification's own answer goes through DWLP_MSGRESULT, where TRUE refuses the change.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    return std::nullopt;
  });
  Run(kTable, [&](HWND dialog) {
    HWND tree = GetDlgItem(dialog, 700);
    const Items items = Fill(tree);
    // Drops whatever filling the tree has told, so that the counts below belong to one selection.
    told.clear();
    EXPECT_TRUE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items.alpha)));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].hdr.code, TVN_SELCHANGINGW);
    EXPECT_EQ(told[0].hdr.hwndFrom, tree);
    EXPECT_EQ(told[0].hdr.idFrom, 700u);
    // The selection came from a message, neither from the mouse nor from the keyboard.
    EXPECT_EQ(told[0].action, static_cast<UINT>(TVC_UNKNOWN));
    EXPECT_EQ(told[0].itemNew.hItem, items.alpha);
    EXPECT_EQ(told[1].hdr.code, TVN_SELCHANGEDW);
    EXPECT_EQ(told[1].itemNew.lParam, 1);
    told.clear();
    EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items.beta)));
    ASSERT_EQ(told.size(), 1u) << "refused: no change is told";
    // The refused change still names the item it would have left, and the caret is still there
    // afterwards.
    EXPECT_EQ(told[0].itemOld.hItem, items.alpha);
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), items.alpha);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(TreeTest, CustomDrawOffersEachStageAndShowsWhatTheParentDraws) {
  std::vector<DWORD> stages;
  std::vector<HTREEITEM> postPainted;
  SetDialogHandler([&](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
    if (message != WM_NOTIFY) return std::nullopt;
    // The cast comes before the code is checked, which works as long as nothing beyond the common
    // header is read until the code is known to be NM_CUSTOMDRAW.
    const auto* record = reinterpret_cast<const NMTVCUSTOMDRAW*>(lParam);
    if (record->nmcd.hdr.code != NM_CUSTOMDRAW) return std::nullopt;
    stages.push_back(record->nmcd.dwDrawStage);
    LRESULT answer = CDRF_DODEFAULT;
    // Each answer asks for the stages that follow. Without the item flag here no item would be
    // offered, and without the postpaint flag on an item its ITEMPOSTPAINT, where the block is
    // drawn, would not come.
    if (record->nmcd.dwDrawStage == CDDS_PREPAINT) answer = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (record->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) answer = CDRF_NOTIFYPOSTPAINT;
    if (record->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
      const auto item = reinterpret_cast<HTREEITEM>(record->nmcd.dwItemSpec);
      postPainted.push_back(item);
      // A blue block right of the text of the item whose value is 2.
      RECT text{};
      std::memcpy(&text, &item, sizeof item);
      SendMessageW(record->nmcd.hdr.hwndFrom, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text));
      if (record->nmcd.lItemlParam == 2) {
        // A COLORREF has blue in its high byte, so 0xFF0000 is blue here, while the captured pixel
        // is compared as red, green, blue and reads 0x0000FF.
        HBRUSH blue = CreateSolidBrush(0xFF0000);
        // Runs from 4 to 16 pixels right of the text; the test looks at 10, the middle of it.
        RECT block{text.right + 4, text.top + 2, text.right + 16, text.bottom - 2};
        FillRect(record->nmcd.hdc, &block, blue);
        DeleteObject(blue);
      }
    }
    // Set for each stage, the default too, so that no answer from an earlier stage is taken for
    // this one.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
    return TRUE;
  });
  Run(kTable, [&](HWND dialog) {
    HWND tree = GetDlgItem(dialog, 700);
    const Items items = Fill(tree);
    stages.clear();
    postPainted.clear();
    ToolkitOf(tree)->Refresh();
    // Waits until the last stage logged is the closing one, so that at least one paint is
    // complete.
    ASSERT_TRUE(RunUntil([&] { return !stages.empty() && stages.back() == CDDS_POSTPAINT; }));
    // The first paint: the prepaint, each shown item before it is drawn,
    // each after, the postpaint.
    const std::vector<DWORD> expected = {CDDS_PREPAINT,      CDDS_ITEMPREPAINT,  CDDS_ITEMPREPAINT,
                                         CDDS_ITEMPREPAINT,  CDDS_ITEMPOSTPAINT, CDDS_ITEMPOSTPAINT,
                                         CDDS_ITEMPOSTPAINT, CDDS_POSTPAINT};
    // Further paints may have been logged by now, so the first eight stages are compared: 1 + 3 +
    // 3 + 1. The minimum keeps the range valid when fewer came, and the comparison then fails
    // instead.
    const std::vector<DWORD> first(stages.begin(), stages.begin() + std::min(stages.size(), expected.size()));
    EXPECT_EQ(first, expected);
    EXPECT_EQ(postPainted.front(), items.general);
    // What the parent drew is on the screen.
    RECT text{};
    std::memcpy(&text, &items.beta, sizeof items.beta);
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
    POINT block{text.right + 10, (text.top + text.bottom) / 2};
    // The rectangle is in the tree's client coordinates and the picture is of the screen.
    ASSERT_TRUE(ClientToScreen(tree, &block));
    EXPECT_TRUE(RunUntil([&] {
      const wxImage screen = ScreenImage();
      return screen.IsOk() && ql::testing::PixelAt(screen, block.x, block.y) == 0x0000FF;
    }));
    EndDialog(dialog, IDOK);
  });
}

}  // namespace
}  // namespace ql::gui::test
