// "ListBox": a list of texts drawn by us (a wxVListBox), so that Tab
// stops place their pieces and an owner-drawn list is drawn by its parent,
// item by item, on the list's own context.
#include <wx/settings.h>
#include <wx/vlbox.h>

#include <algorithm>

#include "controlclasses.h"
#include "listitems.h"
#include "nativecontrol.h"
#include "ownerdraw.h"
#include "platform/controls.h"

namespace ql::gui {
namespace {

// Tab stops every 32 dialog units unless LB_SETTABSTOPS says otherwise.
constexpr int kDefaultTabStop = 32;
// A little room left of each item's text.
constexpr int kTextMargin = 2;

class ListBoxControl;

// Holds no items itself: wxVListBox knows only a count, a selection and a scroll position, and
// asks for each row's height and drawing through the three overrides, which pass the question on
// to the owner.
class ListView final : public wxVListBox {
 public:
  ListView(wxWindow* parent, const wxPoint& at, const wxSize& size, long style)
      : wxVListBox(parent, wxID_ANY, at, size, style) {}
  // Null from construction until the ListBoxControl constructor sets it, so the overrides test it
  // before use.
  ListBoxControl* owner = nullptr;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const override;
  wxCoord OnMeasureItem(size_t item) const override;
};

// The state lies in two places: texts and values in items_, count, selection and scrolling in
// view_. A handler that adds or removes items must therefore give view_ the new count and move its
// selection too. The On... handlers are reached only through kMessages.
class ListBoxControl final : public NativeControl {
 public:
  ListBoxControl(ListView* view, DWORD style)
      : NativeControl(view), view_(view), items_((style & LBS_SORT) != 0),
        ownerDrawn_((style & LBS_OWNERDRAWFIXED) != 0), tabStops_((style & LBS_USETABSTOPS) != 0),
        notifies_((style & LBS_NOTIFY) != 0) {
    view_->owner = this;
    // The starting row height; for an owner-drawn list the parent may replace it in Created, and
    // LB_SETITEMHEIGHT may for either kind.
    itemHeight_ = view_->GetCharHeight() + 2;
    // wxVListBox sends this event for the user's choices, not for SetSelection, so LB_SETCURSEL
    // and LB_SELECTSTRING bring the parent no LBN_SELCHANGE.
    view_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      if (notifies_) Notify(LBN_SELCHANGE);
    });
    view_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
      if (notifies_) Notify(LBN_DBLCLK);
    });
    view_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      if (notifies_) Notify(LBN_SETFOCUS);
      event.Skip();
    });
    view_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      // A list that is being destroyed may lose the focus on the way; the parent is not told of
      // that.
      if (notifies_ && !Ending()) Notify(LBN_KILLFOCUS);
      event.Skip();
    });
    RouteKeys(*view_);
  }

  // Claims the arrow keys, which would otherwise move the dialog's focus instead of the selection,
  // and typed characters.
  LRESULT DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

  // Needs the handle, since Id() and Parent() read it, so this cannot be done in the constructor.
  // The structure goes out filled with the present height: a parent that leaves it alone keeps
  // that height, and an answer of 0 is ignored.
  void Created() override {
    if (!ownerDrawn_) return;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(Id());
    measure.itemWidth = static_cast<UINT>(view_->GetClientSize().x);
    measure.itemHeight = static_cast<UINT>(itemHeight_);
    if (const HWND parent = Parent())
      SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    if (measure.itemHeight > 0) itemHeight_ = static_cast<int>(measure.itemHeight);
    view_->RefreshAll();
  }

  // ---- messages ----
  LRESULT OnAddString(WPARAM, LPARAM lParam) { return Shown(items_.Add(TextParameter(lParam))); }
  // The cast to 32 bits turns both 0xFFFFFFFF and a full-width -1 into -1, which appends. The text
  // goes exactly where asked, even with LBS_SORT.
  LRESULT OnInsertString(WPARAM wParam, LPARAM lParam) {
    const std::optional<size_t> at = items_.Insert(static_cast<int32_t>(wParam), TextParameter(lParam));
    return at ? Shown(*at) : LB_ERR;
  }
  LRESULT OnDeleteString(WPARAM wParam, LPARAM) {
    if (!items_.Has(static_cast<int32_t>(wParam))) return LB_ERR;
    // Read before the count shrinks, because wxVListBox pulls a current item beyond the new count
    // back into range.
    const int selected = view_->GetSelection();
    items_.Remove(wParam);
    view_->SetItemCount(items_.Count());
    // Keeps the same item selected. With item 3 selected, deleting item 1 moves the selection to
    // 2, deleting item 3 clears it, and deleting item 4 leaves it.
    if (selected == static_cast<int>(wParam)) view_->SetSelection(wxNOT_FOUND);
    if (selected > static_cast<int>(wParam)) view_->SetSelection(selected - 1);
    view_->RefreshAll();
    return static_cast<LRESULT>(items_.Count());
  }
  LRESULT OnResetContent(WPARAM, LPARAM) {
    items_.Clear();
    view_->SetSelection(wxNOT_FOUND);
    view_->SetItemCount(0);
    view_->RefreshAll();
    return 0;
  }
  LRESULT OnSetCurrentSelection(WPARAM wParam, LPARAM) {
    const auto index = static_cast<int32_t>(wParam);
    // Any index outside the list, -1 included, clears the selection and answers LB_ERR, so a
    // caller clearing it on purpose gets LB_ERR as well.
    if (!items_.Has(index)) {
      view_->SetSelection(wxNOT_FOUND);
      return LB_ERR;
    }
    view_->SetSelection(index);
    return index;
  }
  LRESULT OnGetCurrentSelection(WPARAM, LPARAM) {
    const int selected = view_->GetSelection();
    return selected == wxNOT_FOUND ? LRESULT{LB_ERR} : LRESULT{selected};
  }
  LRESULT OnGetText(WPARAM wParam, LPARAM lParam) {
    if (!items_.Has(static_cast<int32_t>(wParam))) return LB_ERR;
    // The message carries no buffer size: the caller must have room for the LB_GETTEXTLEN answer
    // plus the NUL.
    return CopyWholeText(items_.Text(wParam), lParam);
  }
  LRESULT OnGetTextLength(WPARAM wParam, LPARAM) {
    return items_.Has(static_cast<int32_t>(wParam)) ? static_cast<LRESULT>(items_.Text(wParam).size()) : LB_ERR;
  }
  LRESULT OnGetCount(WPARAM, LPARAM) { return static_cast<LRESULT>(items_.Count()); }
  LRESULT OnFindString(WPARAM wParam, LPARAM lParam) { return Found(wParam, lParam, false); }
  LRESULT OnFindStringExact(WPARAM wParam, LPARAM lParam) { return Found(wParam, lParam, true); }
  LRESULT OnSelectString(WPARAM wParam, LPARAM lParam) {
    const LRESULT found = Found(wParam, lParam, false);
    // A failed search leaves the selection as it was.
    if (found != LB_ERR) view_->SetSelection(static_cast<int>(found));
    return found;
  }
  LRESULT OnGetItemData(WPARAM wParam, LPARAM) {
    // A stored value of -1 reads the same as LB_ERR.
    return items_.Has(static_cast<int32_t>(wParam)) ? items_.Data(wParam) : LB_ERR;
  }
  LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam) {
    if (!items_.Has(static_cast<int32_t>(wParam))) return LB_ERR;
    items_.SetData(wParam, lParam);
    return 0;
  }
  LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam) {
    const auto* stops = reinterpret_cast<const int*>(lParam);
    // The stops are copied, so the caller's array need not outlive the message. A null pointer or
    // a count of 0 empties the list, which brings back the default spacing.
    stops_.assign(stops, stops + (stops ? wParam : 0));
    view_->RefreshAll();
    return TRUE;
  }
  LRESULT OnGetTopIndex(WPARAM, LPARAM) { return static_cast<LRESULT>(view_->GetVisibleRowsBegin()); }
  LRESULT OnSetTopIndex(WPARAM wParam, LPARAM) {
    if (!items_.Has(static_cast<int32_t>(wParam))) return LB_ERR;
    view_->ScrollToRow(wParam);
    return 0;
  }
  LRESULT OnSetItemHeight(WPARAM, LPARAM lParam) {
    // One height serves all rows, so the item index in wParam is ignored. A height of 0 becomes 1.
    itemHeight_ = std::max<int>(1, static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    view_->RefreshAll();
    return 0;
  }
  LRESULT OnGetItemHeight(WPARAM, LPARAM) { return itemHeight_; }

  // ---- drawing ----
  int ItemHeight() const { return itemHeight_; }
  void DrawItem(wxDC& dc, const wxRect& rect, size_t item) const {
    // Text and Data index without a check, so an item beyond the list must stop here.
    if (item >= items_.Count()) return;
    const bool selected = view_->IsSelected(item);
    if (ownerDrawn_) {
      UINT state = selected ? UINT{ODS_SELECTED} : UINT{0};
      // The focus state belongs to the current item, and only while the list itself has the focus.
      if (view_->HasFocus() && view_->IsCurrent(item)) state |= ODS_FOCUS;
      if (!view_->IsEnabled()) state |= ODS_DISABLED;
      DrawItemThroughParent(dc, *this, ODT_LISTBOX, static_cast<UINT>(item), ODA_DRAWENTIRE, state, rect,
                            static_cast<ULONG_PTR>(items_.Data(item)));
      return;
    }
    dc.SetFont(view_->GetFont());
    dc.SetTextForeground(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                  : view_->GetForegroundColour());
    const std::u16string& text = items_.Text(item);
    const int y = rect.y + (rect.height - dc.GetCharHeight()) / 2;
    size_t start = 0;
    int x = rect.x + kTextMargin;
    for (size_t piece = 0;; ++piece) {
      // Without LBS_USETABSTOPS no Tab is looked for, and the first pass draws the whole text and
      // ends.
      const size_t tab = tabStops_ ? text.find(u'\t', start) : std::u16string::npos;
      const wxString shown = ToWxText(std::u16string_view(text).substr(start, tab == std::u16string::npos ? tab : tab - start));
      dc.DrawText(shown, x, y);
      if (tab == std::u16string::npos) break;
      // The next piece starts at its tab stop, or right after the last piece if that already
      // reaches past it. With the stop at 56 pixels, a piece 30 wide puts the next one at 56 from
      // the text start, a piece 80 wide at 80.
      x = std::max(x + dc.GetTextExtent(shown).x, rect.x + kTextMargin + TabStop(piece));
      start = tab + 1;
    }
  }
  bool OwnerDrawn() const { return ownerDrawn_; }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The index after the list has shown its new item.
  LRESULT Shown(size_t index) {
    // Called when items_ already has the item but view_ does not. The count is raised before the
    // selection moves, since the moved index may be the new last row. With item 2 selected, an
    // insertion at 2 selects 3, and one at 3 changes nothing.
    const int selected = view_->GetSelection();
    view_->SetItemCount(items_.Count());
    if (selected != wxNOT_FOUND && static_cast<size_t>(selected) >= index) view_->SetSelection(selected + 1);
    view_->RefreshAll();
    return static_cast<LRESULT>(index);
  }
  LRESULT Found(WPARAM start, LPARAM text, bool exact) const {
    const std::optional<size_t> found = items_.Find(static_cast<int32_t>(start), TextParameter(text), exact);
    return found ? static_cast<LRESULT>(*found) : LB_ERR;
  }
  // The pixels from the item's text start to the tab stop after the
  // piece-th Tab.
  int TabStop(size_t piece) const {
    // By default piece 0 ends at 32 units and piece 1 at 64. A single stop of 50 repeats as 50,
    // 100, 150. Stops of 40 and 100 give 40, 100 and then 100 again, so later pieces simply follow
    // each other.
    int units = kDefaultTabStop * static_cast<int>(piece + 1);
    if (stops_.size() == 1) units = stops_[0] * static_cast<int>(piece + 1);
    if (stops_.size() > 1) units = piece < stops_.size() ? stops_[piece] : stops_.back();
    RECT area{0, 0, units, 0};
    // MapDialogRect converts by the parent dialog's font. Where it fails, a horizontal unit counts
    // as a quarter of the character width: 32 units at 8 pixels a character make 64 pixels.
    if (const HWND parent = Parent(); parent && MapDialogRect(parent, &area)) return area.right;
    return units * view_->GetCharWidth() / 4;
  }

  // Belongs to its wx parent, not to this record.
  ListView* view_;
  ListItems items_;
  // This and the next two flags are read from the style once, at creation; a later change of
  // GWL_STYLE does not reach them.
  bool ownerDrawn_;
  bool tabStops_;
  bool notifies_;
  int itemHeight_ = 16;
  // In dialog units, as LB_SETTABSTOPS gave them; empty means the default spacing.
  std::vector<int> stops_;
};

void ListView::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const {
  if (owner) owner->DrawItem(dc, rect, item);
}

void ListView::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t item) const {
  // The parent of an owner-drawn list paints each item whole.
  if (owner && owner->OwnerDrawn()) return;
  wxVListBox::OnDrawBackground(dc, rect, item);
}

wxCoord ListView::OnMeasureItem(size_t) const { return owner ? owner->ItemHeight() : GetCharHeight(); }

// A handler takes effect only when listed here. A message that is not goes on to the messages
// common to all controls and then to the default procedure.
const MessageHandler<ListBoxControl> kMessages[] = {
    {LB_ADDSTRING, &ListBoxControl::OnAddString},
    {LB_INSERTSTRING, &ListBoxControl::OnInsertString},
    {LB_DELETESTRING, &ListBoxControl::OnDeleteString},
    {LB_RESETCONTENT, &ListBoxControl::OnResetContent},
    {LB_SETCURSEL, &ListBoxControl::OnSetCurrentSelection},
    {LB_GETCURSEL, &ListBoxControl::OnGetCurrentSelection},
    {LB_GETTEXT, &ListBoxControl::OnGetText},
    {LB_GETTEXTLEN, &ListBoxControl::OnGetTextLength},
    {LB_GETCOUNT, &ListBoxControl::OnGetCount},
    {LB_SELECTSTRING, &ListBoxControl::OnSelectString},
    {LB_FINDSTRING, &ListBoxControl::OnFindString},
    {LB_FINDSTRINGEXACT, &ListBoxControl::OnFindStringExact},
    {LB_GETITEMDATA, &ListBoxControl::OnGetItemData},
    {LB_SETITEMDATA, &ListBoxControl::OnSetItemData},
    {LB_SETTABSTOPS, &ListBoxControl::OnSetTabStops},
    {LB_GETTOPINDEX, &ListBoxControl::OnGetTopIndex},
    {LB_SETTOPINDEX, &ListBoxControl::OnSetTopIndex},
    {LB_SETITEMHEIGHT, &ListBoxControl::OnSetItemHeight},
    {LB_GETITEMHEIGHT, &ListBoxControl::OnGetItemHeight},
};

std::optional<LRESULT> ListBoxControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<ListBoxControl>(*this, kMessages, message, wParam, lParam);
}

}  // namespace

// The new view is handed to its wx parent by construction, and the returned record only points to
// it. The record has no handle yet, so nothing here may notify the parent.
std::unique_ptr<ManagedWindow> MakeListBox(wxWindow* parent, const WindowRequest& request) {
  const long border = (request.style & WS_BORDER) ? wxBORDER_SIMPLE : wxBORDER_NONE;
  auto* view = new ListView(parent, wxPoint(request.x, request.y), wxSize(request.width, request.height), border);
  return std::make_unique<ListBoxControl>(view, request.style);
}

}  // namespace ql::gui
