// "SysTreeView32": the toolkit's tree (drawn by wx itself, so that each
// paint can be offered to the parent stage by stage), its items under a
// hidden root standing for TVI_ROOT, each item's handle the tree's own id.
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/treectrl.h>

#include <cstring>
#include <set>
#include <vector>

#include "controlclasses.h"
#include "nativecontrol.h"
#include "ownerdraw.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// What the tree keeps of an item beyond its text.
class ItemValue final : public wxTreeItemData {
 public:
  // The tree takes ownership of this object and deletes it with its item.
  explicit ItemValue(LPARAM value) : value(value) {}
  LPARAM value;
  // TVIS_EXPANDED was asked for before the item had children.
  bool wantsExpanded = false;
};

HTREEITEM HandleOf(const wxTreeItemId& item) { return reinterpret_cast<HTREEITEM>(item.GetID()); }

// Serves tree view messages on a wxTreeCtrl and reports selection, activation and painting to the
// parent as WM_NOTIFY. Handles are the tree's raw item ids, so each one from outside passes
// through Find, which checks it against live_. Insertion and the delete event keep that set in
// step with the tree.
class TreeControl final : public NativeControl {
 public:
  ~TreeControl() override {
    if (itemFont_) DeleteObject(itemFont_);
  }
  TreeControl(wxTreeCtrl* tree) : NativeControl(tree), tree_(tree) {
    // The root gets an ItemValue as well, so code that reads a parent's data finds one for
    // top-level items too. It stays out of live_, so Find never returns it.
    root_ = tree_->AddRoot(wxString(), -1, -1, new ItemValue(0));
    tree_->Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
      // A nonzero answer from the parent refuses the change, and the old selection stays.
      if (Tell(TVN_SELCHANGINGW, event) != 0) event.Veto();
    });
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) { Tell(TVN_SELCHANGEDW, event); });
    // The notification carries no item; the parent has to ask for the selected one.
    tree_->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent&) { TellPlain(NM_DBLCLK); });
    // Handles leave live_ here rather than in OnDeleteItem, because deleting an item also deletes
    // its descendants, whose handles must become invalid too.
    tree_->Bind(wxEVT_TREE_DELETE_ITEM, [this](wxTreeEvent& event) { live_.erase(event.GetItem().GetID()); });
    tree_->Bind(wxEVT_PAINT, &TreeControl::OnPaint, this);
    tree_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      // Noted before the tree handles the key, so that a selection change it causes reports the
      // keyboard as its source. Without Skip the tree would never see the key.
      input_ = TVC_BYKEYBOARD;
      event.Skip();
    });
    tree_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      input_ = TVC_BYMOUSE;
      event.Skip();
    });
    RouteKeys(*tree_);
  }

  LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

  LRESULT OnInsertItem(WPARAM, LPARAM lParam) {
    const auto* insert = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
    if (!insert) return 0;
    const wxTreeItemId parent = ParentOf(insert->hParent);
    if (!parent.IsOk()) return 0;
    const TVITEMW& asked = insert->item;
    const wxString text = (asked.mask & TVIF_TEXT) && asked.pszText ? ToWxText(View(asked.pszText)) : wxString();
    // An item without TVIF_PARAM still gets a value object, since ValueOf is used without a null
    // check.
    auto* value = new ItemValue((asked.mask & TVIF_PARAM) ? asked.lParam : 0);
    wxTreeItemId item;
    // TVI_FIRST and TVI_LAST are markers, not items, so they are compared before any lookup. A
    // null or unknown predecessor puts the item at the end.
    if (insert->hInsertAfter == TVI_FIRST) {
      item = tree_->PrependItem(parent, text, -1, -1, value);
    } else if (insert->hInsertAfter == TVI_LAST || insert->hInsertAfter == nullptr ||
               !Find(insert->hInsertAfter).IsOk()) {
      item = tree_->AppendItem(parent, text, -1, -1, value);
    } else {
      item = tree_->InsertItem(parent, Find(insert->hInsertAfter), text, -1, -1, value);
    }
    live_.insert(item.GetID());
    Apply(item, asked);
    // A parent asked to show its children now has one to show.
    if (auto* above = static_cast<ItemValue*>(tree_->GetItemData(parent)); above && above->wantsExpanded) {
      above->wantsExpanded = false;
      // The hidden root cannot be expanded, so only its flag is cleared.
      if (parent != root_) tree_->Expand(parent);
    }
    return reinterpret_cast<LRESULT>(HandleOf(item));
  }
  LRESULT OnDeleteItem(WPARAM, LPARAM lParam) {
    const auto asked = reinterpret_cast<HTREEITEM>(lParam);
    if (!asked || asked == TVI_ROOT) {
      // Null and TVI_ROOT both empty the tree. The hidden root itself stays, so items can be
      // inserted again.
      tree_->DeleteChildren(root_);
      return TRUE;
    }
    const wxTreeItemId item = Find(asked);
    if (!item.IsOk()) return FALSE;
    tree_->Delete(item);
    return TRUE;
  }
  LRESULT OnExpand(WPARAM wParam, LPARAM lParam) {
    const wxTreeItemId item = Find(reinterpret_cast<HTREEITEM>(lParam));
    if (!item.IsOk()) return FALSE;
    // The low two bits hold the action and higher bits are modifiers, which are dropped:
    // TVE_EXPAND with TVE_EXPANDPARTIAL is 0x4002, and 0x4002 & 3 is 2, a plain expand.
    const WPARAM action = wParam & 0x3;
    if (action == TVE_COLLAPSE) tree_->Collapse(item);
    if (action == TVE_EXPAND) Expand(item);
    if (action == TVE_TOGGLE) {
      if (tree_->IsExpanded(item))
        tree_->Collapse(item);
      else
        Expand(item);
    }
    return TRUE;
  }
  LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect) return FALSE;
    HTREEITEM asked = nullptr;
    // On entry the caller's rectangle holds the item handle in its first bytes; on success the
    // same memory receives the result. The copy avoids reading a RECT through a pointer of another
    // type.
    std::memcpy(&asked, rect, sizeof asked);
    const wxTreeItemId item = Find(asked);
    wxRect area;
    // A nonzero wParam asks for the rectangle of the label alone. If the item has no rectangle on
    // screen, the caller's memory stays as it was.
    if (!item.IsOk() || !tree_->GetBoundingRect(item, area, wParam != 0)) return FALSE;
    *rect = RECT{area.x, area.y, area.x + area.width, area.y + area.height};
    return TRUE;
  }
  LRESULT OnGetCount(WPARAM, LPARAM) { return static_cast<LRESULT>(tree_->GetCount()); }
  LRESULT OnGetNextItem(WPARAM wParam, LPARAM lParam) {
    const wxTreeItemId from = Find(reinterpret_cast<HTREEITEM>(lParam));
    wxTreeItemId found = Related(wParam, from);
    // The hidden root is reported as no item, so the parent of a top-level item is 0.
    return found.IsOk() && found != root_ ? reinterpret_cast<LRESULT>(HandleOf(found)) : 0;
  }
  LRESULT OnSelectItem(WPARAM wParam, LPARAM lParam) {
    const auto asked = reinterpret_cast<HTREEITEM>(lParam);
    const wxTreeItemId item = Find(asked);
    if (wParam == TVGN_FIRSTVISIBLE) {
      if (item.IsOk()) tree_->ScrollTo(item);
      return item.IsOk();
    }
    // Relations other than the caret and the first visible item are answered with TRUE and change
    // nothing.
    if (wParam != TVGN_CARET) return TRUE;
    // Set before SelectItem, which raises the selection events while it runs; otherwise they would
    // report the last key or mouse press as the cause.
    input_ = TVC_UNKNOWN;
    if (!asked) {
      tree_->Unselect();
      return TRUE;
    }
    if (!item.IsOk()) return FALSE;
    tree_->SelectItem(item);
    // The parent may have refused the change in TVN_SELCHANGING, so the result is read back from
    // the tree.
    return tree_->IsSelected(item) ? TRUE : FALSE;
  }
  LRESULT OnEnsureVisible(WPARAM, LPARAM lParam) {
    const wxTreeItemId item = Find(reinterpret_cast<HTREEITEM>(lParam));
    if (item.IsOk()) tree_->EnsureVisible(item);
    return item.IsOk();
  }
  LRESULT OnGetItem(WPARAM, LPARAM lParam) {
    auto* asked = reinterpret_cast<TVITEMW*>(lParam);
    const wxTreeItemId item = asked ? Find(asked->hItem) : wxTreeItemId();
    if (!item.IsOk()) return FALSE;
    if ((asked->mask & TVIF_TEXT) && asked->pszText && asked->cchTextMax > 0)
      CopyText(FromWxText(tree_->GetItemText(item)), static_cast<WPARAM>(asked->cchTextMax),
               reinterpret_cast<LPARAM>(asked->pszText));
    if (asked->mask & TVIF_PARAM) asked->lParam = ValueOf(item)->value;
    // Only the bits asked for are returned: a bold, selected item has state 0x12, and a mask of
    // TVIS_BOLD (0x10) leaves 0x10.
    if (asked->mask & TVIF_STATE) asked->state = StateOf(item) & asked->stateMask;
    if (asked->mask & TVIF_CHILDREN) asked->cChildren = tree_->ItemHasChildren(item) ? 1 : 0;
    return TRUE;
  }
  LRESULT OnSetItem(WPARAM, LPARAM lParam) {
    const auto* asked = reinterpret_cast<const TVITEMW*>(lParam);
    const wxTreeItemId item = asked ? Find(asked->hItem) : wxTreeItemId();
    if (!item.IsOk()) return FALSE;
    if ((asked->mask & TVIF_TEXT) && asked->pszText) tree_->SetItemText(item, ToWxText(View(asked->pszText)));
    // The value object is changed in place, so the tree keeps the same item data.
    if (asked->mask & TVIF_PARAM) ValueOf(item)->value = asked->lParam;
    Apply(item, *asked);
    return TRUE;
  }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  wxTreeItemId Find(HTREEITEM handle) const {
    // A handle is the address of the tree's own item, so a stale one must be turned away before wx
    // follows it. The set is searched by value and the pointer is not read.
    if (!handle || !live_.count(handle)) return wxTreeItemId();
    return wxTreeItemId(handle);
  }
  wxTreeItemId ParentOf(HTREEITEM handle) const { return !handle || handle == TVI_ROOT ? root_ : Find(handle); }
  // The item must be valid and belong to this tree. The cast holds because both places that create
  // items, the constructor and OnInsertItem, attach an ItemValue.
  ItemValue* ValueOf(const wxTreeItemId& item) const { return static_cast<ItemValue*>(tree_->GetItemData(item)); }
  UINT StateOf(const wxTreeItemId& item) const {
    UINT state = 0;
    if (tree_->IsSelected(item)) state |= TVIS_SELECTED;
    if (tree_->IsExpanded(item)) state |= TVIS_EXPANDED;
    if (tree_->IsBold(item)) state |= TVIS_BOLD;
    return state;
  }
  // Expanding an item without children would have no effect, so the wish is kept in its ItemValue
  // and OnInsertItem carries it out when the first child arrives.
  void Expand(const wxTreeItemId& item) {
    if (tree_->ItemHasChildren(item))
      tree_->Expand(item);
    else
      ValueOf(item)->wantsExpanded = true;
  }
  // The state and children bits of an item record.
  void Apply(const wxTreeItemId& item, const TVITEMW& asked) {
    // The children flag goes first because Expand below tests it: a record with cChildren 1 and
    // TVIS_EXPANDED expands at once, while one without children is only remembered.
    if (asked.mask & TVIF_CHILDREN) tree_->SetItemHasChildren(item, asked.cChildren != 0);
    if (!(asked.mask & TVIF_STATE)) return;
    if (asked.stateMask & TVIS_BOLD) tree_->SetItemBold(item, (asked.state & TVIS_BOLD) != 0);
    if (asked.stateMask & TVIS_EXPANDED) {
      if (asked.state & TVIS_EXPANDED)
        Expand(item);
      else if (tree_->IsExpanded(item))
        tree_->Collapse(item);
    }
  }
  // The root, caret and first visible relations ignore the starting item. A child relation without
  // a valid start gives the first top-level item; the rest give nothing.
  wxTreeItemId Related(WPARAM relation, const wxTreeItemId& from) const {
    wxTreeItemIdValue cookie;
    if (relation == TVGN_ROOT) return tree_->GetFirstChild(root_, cookie);
    if (relation == TVGN_CARET) return tree_->GetSelection();
    if (relation == TVGN_FIRSTVISIBLE) return tree_->GetFirstVisibleItem();
    if (relation == TVGN_CHILD) return tree_->GetFirstChild(from.IsOk() ? from : root_, cookie);
    if (!from.IsOk()) return wxTreeItemId();
    if (relation == TVGN_NEXT) return tree_->GetNextSibling(from);
    if (relation == TVGN_PREVIOUS) return tree_->GetPrevSibling(from);
    if (relation == TVGN_PARENT) return tree_->GetItemParent(from);
    // wx requires the starting item of a visible walk to be visible itself, hence the check first.
    if (relation == TVGN_NEXTVISIBLE && tree_->IsVisible(from)) return tree_->GetNextVisible(from);
    if (relation == TVGN_PREVIOUSVISIBLE && tree_->IsVisible(from)) return tree_->GetPrevVisible(from);
    return wxTreeItemId();
  }
  TVITEMW Described(const wxTreeItemId& item) const {
    TVITEMW record{};
    // No item, or the hidden root, gives a zeroed record, so the parent sees a null hItem, as when
    // nothing was selected before.
    if (!item.IsOk() || item == root_) return record;
    record.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    record.hItem = HandleOf(item);
    record.state = StateOf(item);
    record.stateMask = TVIS_SELECTED | TVIS_EXPANDED | TVIS_BOLD;
    record.lParam = ValueOf(item)->value;
    return record;
  }
  // The record lives on the stack, which suffices because SendMessageW returns only after the
  // parent has handled it. Without a parent the answer is 0, so a selection change goes ahead.
  LRESULT Tell(UINT code, const wxTreeEvent& event) {
    NMTREEVIEWW record{};
    record.hdr = NMHDR{Handle(), static_cast<UINT_PTR>(Id()), code};
    record.action = input_;
    record.itemOld = Described(event.GetOldItem());
    record.itemNew = Described(event.GetItem());
    const HWND parent = Parent();
    return parent ? SendMessageW(parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record)) : 0;
  }
  LRESULT TellPlain(UINT code) {
    NMHDR record{Handle(), static_cast<UINT_PTR>(Id()), code};
    const HWND parent = Parent();
    return parent ? SendMessageW(parent, WM_NOTIFY, record.idFrom, reinterpret_cast<LPARAM>(&record)) : 0;
  }

  // ---- custom draw ----
  struct Stage {
    DWORD stage = 0;
    wxTreeItemId item;
    wxRect area;
  };
  LRESULT TellStage(wxDC& dc, const Stage& stage) {
    const LentContext context(dc, *this);
    // The context draws in the font the tree draws its items in, which
    // need not be the dialog's.
    if (HFONT font = ItemFont()) SelectObject(context.Handle(), font);
    NMTVCUSTOMDRAW record{};
    record.nmcd.hdr = NMHDR{Handle(), static_cast<UINT_PTR>(Id()), NM_CUSTOMDRAW};
    record.nmcd.dwDrawStage = stage.stage;
    record.nmcd.hdc = context.Handle();
    // wxRect's right and bottom edges are inclusive and RECT's are not: x 0 and width 20 give
    // GetRight() 19, and so a right edge of 20.
    record.nmcd.rc = RECT{stage.area.x, stage.area.y, stage.area.GetRight() + 1, stage.area.GetBottom() + 1};
    const bool selected = stage.item.IsOk() && tree_->IsSelected(stage.item);
    if (stage.item.IsOk()) {
      record.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(HandleOf(stage.item));
      record.nmcd.lItemlParam = ValueOf(stage.item)->value;
      if (selected) record.nmcd.uItemState |= CDIS_SELECTED;
      if (tree_->HasFocus() && tree_->GetFocusedItem() == stage.item) record.nmcd.uItemState |= CDIS_FOCUS;
      int level = 0;
      // Counts the ancestors below the hidden root: a top-level item has level 0 and its child
      // level 1.
      for (wxTreeItemId above = tree_->GetItemParent(stage.item); above.IsOk() && above != root_;
           above = tree_->GetItemParent(above))
        ++level;
      record.iLevel = level;
    }
    const wxColour text = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT) : tree_->GetForegroundColour();
    const wxColour back = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : tree_->GetBackgroundColour();
    record.clrText = RGB(text.Red(), text.Green(), text.Blue());
    record.clrTextBk = RGB(back.Red(), back.Green(), back.Blue());
    const HWND parent = Parent();
    return parent ? SendMessageW(parent, WM_NOTIFY, record.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&record)) : 0;
  }
  std::vector<wxTreeItemId> ShownItems() const {
    std::vector<wxTreeItemId> shown;
    // Visibility is tested before each step, both to stop at the lower edge of the window and
    // because GetNextVisible needs a visible item to start from.
    for (wxTreeItemId item = tree_->GetFirstVisibleItem(); item.IsOk() && tree_->IsVisible(item);
         item = tree_->GetNextVisible(item))
      shown.push_back(item);
    return shown;
  }
  // Paints in three passes: the parent hears of the control and, if it asks, of each shown item;
  // then the tree draws itself; then the parent hears of the later stages it asked for, drawing
  // over the result. The event is not skipped, so the tree's own painting happens only through the
  // call here.
  void OnPaint(wxPaintEvent& event) {
    // Copied now because the object may be gone by the time it is looked up below.
    const HWND handle = Handle();
    const wxRect client(tree_->GetClientSize());
    LRESULT first = CDRF_DODEFAULT;
    std::vector<wxTreeItemId> later;
    {
      // This context has its own scope so that it is destroyed before the tree's OnPaint creates
      // one for the same window.
      wxPaintDC dc(tree_);
      first = TellStage(dc, Stage{CDDS_PREPAINT, wxTreeItemId(), client});
      if (first & CDRF_NOTIFYITEMDRAW) {
        for (const wxTreeItemId& item : ShownItems()) {
          wxRect area;
          tree_->GetBoundingRect(item, area, false);
          if (TellStage(dc, Stage{CDDS_ITEMPREPAINT, item, area}) & CDRF_NOTIFYPOSTPAINT) later.push_back(item);
        }
      }
    }
    // The parent's handler can destroy this control during a notification. If the handle no longer
    // leads here, no member may be touched.
    if (ManagedWindows::Find(handle) != this) return;
    if (!(first & CDRF_SKIPDEFAULT)) tree_->OnPaint(event);
    if (later.empty() && !(first & CDRF_NOTIFYPOSTPAINT)) return;
    wxPaintDC dc(tree_);
    for (const wxTreeItemId& item : later) {
      wxRect area;
      // An item may have been deleted or scrolled away since its first stage, so its id and its
      // area are checked again.
      if (live_.count(item.GetID()) && tree_->GetBoundingRect(item, area, false))
        TellStage(dc, Stage{CDDS_ITEMPOSTPAINT, item, area});
    }
    if (first & CDRF_NOTIFYPOSTPAINT) TellStage(dc, Stage{CDDS_POSTPAINT, wxTreeItemId(), client});
  }

  // The tree's font as a handle, made again when the font changed.
  HFONT ItemFont() {
    const wxFont font = tree_->GetFont();
    // Each paint stage asks for the font, so the handle is reused until the tree's font differs
    // from the one it was made from.
    if (itemFont_ && font == wrappedFont_) return itemFont_;
    WxBackend* backend = WxBackend::Instance();
    if (!backend || !font.IsOk()) return nullptr;
    // The old handle is released only once a new one can be made; TellStage selects the font into
    // a context that ends with each call.
    if (itemFont_) DeleteObject(itemFont_);
    wrappedFont_ = font;
    itemFont_ = backend->WrapFont(font);
    return itemFont_;
  }

  wxTreeCtrl* tree_;
  HFONT itemFont_ = nullptr;
  // The font itemFont_ was made from, kept for comparison.
  wxFont wrappedFont_;
  wxTreeItemId root_;
  // Ids of the items that exist now, without the hidden root.
  std::set<void*> live_;
  // The cause reported with the next selection change: keyboard, mouse or unknown.
  UINT input_ = TVC_UNKNOWN;
};

// Only the wide forms of the text messages have rows, in keeping with the wide records the
// handlers read.
const MessageHandler<TreeControl> kMessages[] = {
    {TVM_INSERTITEMW, &TreeControl::OnInsertItem},   {TVM_DELETEITEM, &TreeControl::OnDeleteItem},
    {TVM_EXPAND, &TreeControl::OnExpand},            {TVM_GETITEMRECT, &TreeControl::OnGetItemRect},
    {TVM_GETCOUNT, &TreeControl::OnGetCount},        {TVM_GETNEXTITEM, &TreeControl::OnGetNextItem},
    {TVM_SELECTITEM, &TreeControl::OnSelectItem},    {TVM_ENSUREVISIBLE, &TreeControl::OnEnsureVisible},
    {TVM_GETITEMW, &TreeControl::OnGetItem},         {TVM_SETITEMW, &TreeControl::OnSetItem},
};

std::optional<LRESULT> TreeControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<TreeControl>(*this, kMessages, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<ManagedWindow> MakeTreeView(wxWindow* parent, const WindowRequest& request) {
  // The hidden root is required: TreeControl adds one item to stand for TVI_ROOT, and it must not
  // show. Single selection matches the one caret item of a tree view.
  long flags = wxTR_HIDE_ROOT | wxTR_SINGLE;
  flags |= (request.style & TVS_HASBUTTONS) ? wxTR_HAS_BUTTONS : wxTR_NO_BUTTONS;
  // wx draws lines unless told otherwise, so here the missing style adds a flag.
  if (!(request.style & TVS_HASLINES)) flags |= wxTR_NO_LINES;
  if (request.style & TVS_LINESATROOT) flags |= wxTR_LINES_AT_ROOT;
  flags |= (request.style & WS_BORDER) ? wxBORDER_SIMPLE : wxBORDER_NONE;
  auto* tree = new wxTreeCtrl(parent, wxID_ANY, wxPoint(request.x, request.y), wxSize(request.width, request.height),
                              flags);
  return std::make_unique<TreeControl>(tree);
}

}  // namespace ql::gui
