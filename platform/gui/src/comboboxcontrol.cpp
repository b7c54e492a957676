// "ComboBox": a drop-down list (wxChoice) or a field with a list
// (wxComboBox), its items kept in our order so that indexes, values and
// the searches are Windows' own.
#include <wx/choice.h>
#include <wx/combobox.h>

#include "controlclasses.h"
#include "listitems.h"
#include "nativecontrol.h"
#include "platform/controls.h"

namespace ql::gui {
namespace {

// Keeps two lists in step: items_ decides order, indexes and searches, and the toolkit's list
// shows the same texts at the same indexes. Whatever adds or removes an item must change both.
class ComboBoxControl final : public NativeControl {
 public:
  ComboBoxControl(wxItemContainer* list, wxWindow* window, wxComboBox* field, DWORD style)
      : NativeControl(window), list_(list), field_(field), items_((style & CBS_SORT) != 0) {
    // Each toolkit control reports a choice with its own event type; both become CBN_SELCHANGE.
    window->Bind(field ? wxEVT_COMBOBOX : wxEVT_CHOICE, [this](wxCommandEvent&) { Notify(CBN_SELCHANGE); });
    if (field_) {
      field_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // Choosing from the list sets the field too; only typing is an
        // edit.
        const int selected = field_->GetSelection();
        // Text that differs from the chosen item's, or that comes with no item chosen, goes on to
        // CBN_EDITCHANGE.
        if (selected != wxNOT_FOUND && items_.Has(selected) &&
            FromWxText(field_->GetValue()) == items_.Text(static_cast<size_t>(selected)))
          return;
        Notify(CBN_EDITCHANGE);
      });
    }
    window->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      Notify(CBN_SETFOCUS);
      event.Skip();
    });
    window->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      if (!Ending()) Notify(CBN_KILLFOCUS);
      event.Skip();
    });
    RouteKeys(*window);
  }

  LRESULT DialogCode() const override {
    // Only a field has text that a dialog can select when the focus arrives.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (field_ ? LRESULT{DLGC_HASSETSEL} : LRESULT{0});
  }

  LRESULT OnAddString(WPARAM, LPARAM lParam) {
    std::u16string text = TextParameter(lParam);
    // items_ picks the place, sorted under CBS_SORT. The toolkit's list is made without sorting of
    // its own, so it takes the text exactly there.
    const size_t at = items_.Add(text);
    list_->Insert(ToWxText(text), static_cast<unsigned>(at));
    return static_cast<LRESULT>(at);
  }
  LRESULT OnInsertString(WPARAM wParam, LPARAM lParam) {
    std::u16string text = TextParameter(lParam);
    // The index is signed, so a -1 from the program arrives as -1. A refused index returns before
    // the toolkit's list is touched.
    const std::optional<size_t> at = items_.Insert(static_cast<int32_t>(wParam), text);
    if (!at) return CB_ERR;
    list_->Insert(ToWxText(text), static_cast<unsigned>(*at));
    return static_cast<LRESULT>(*at);
  }
  LRESULT OnDeleteString(WPARAM wParam, LPARAM) {
    // Checked first, as both removals need a valid index. The answer is the count left: deleting
    // one of three items gives 2.
    if (!items_.Has(static_cast<int32_t>(wParam))) return CB_ERR;
    items_.Remove(wParam);
    list_->Delete(static_cast<unsigned>(wParam));
    return static_cast<LRESULT>(items_.Count());
  }
  LRESULT OnResetContent(WPARAM, LPARAM) {
    items_.Clear();
    list_->Clear();
    // ChangeValue raises no text event, so emptying the field is not reported as an edit.
    if (field_) field_->ChangeValue(wxString());
    return CB_OKAY;
  }
  LRESULT OnGetCount(WPARAM, LPARAM) { return static_cast<LRESULT>(items_.Count()); }
  LRESULT OnGetCurrentSelection(WPARAM, LPARAM) {
    const int selected = list_->GetSelection();
    return selected == wxNOT_FOUND ? LRESULT{CB_ERR} : LRESULT{selected};
  }
  LRESULT OnSetCurrentSelection(WPARAM wParam, LPARAM) {
    const auto index = static_cast<int32_t>(wParam);
    if (!items_.Has(index)) {
      // An index without an item, -1 among them, clears the choice and still answers CB_ERR, as on
      // Windows.
      Select(wxNOT_FOUND);
      return CB_ERR;
    }
    Select(index);
    return index;
  }
  LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam) {
    if (!items_.Has(static_cast<int32_t>(wParam))) return CB_ERR;
    // The message carries no buffer size. The caller has to ask CB_GETLBTEXTLEN and add one for
    // the terminator: a text of 3 needs room for 4.
    return CopyWholeText(items_.Text(wParam), lParam);
  }
  LRESULT OnGetItemTextLength(WPARAM wParam, LPARAM) {
    return items_.Has(static_cast<int32_t>(wParam)) ? static_cast<LRESULT>(items_.Text(wParam).size()) : CB_ERR;
  }
  LRESULT OnFindString(WPARAM wParam, LPARAM lParam) { return Found(wParam, lParam, false); }
  LRESULT OnFindStringExact(WPARAM wParam, LPARAM lParam) { return Found(wParam, lParam, true); }
  LRESULT OnSelectString(WPARAM wParam, LPARAM lParam) {
    const LRESULT found = Found(wParam, lParam, false);
    // When nothing matches, the present choice stays, unlike CB_SETCURSEL with a bad index.
    if (found != CB_ERR) Select(static_cast<int>(found));
    return found;
  }
  LRESULT OnGetItemData(WPARAM wParam, LPARAM) {
    // Item data of -1 looks the same as CB_ERR to the caller.
    return items_.Has(static_cast<int32_t>(wParam)) ? items_.Data(wParam) : CB_ERR;
  }
  LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam) {
    if (!items_.Has(static_cast<int32_t>(wParam))) return CB_ERR;
    items_.SetData(wParam, lParam);
    return CB_OKAY;
  }
  LRESULT OnLimitText(WPARAM wParam, LPARAM) {
    // A drop-down list has nothing to type into, so the limit is accepted and ignored. For wx a
    // limit of 0 means none.
    if (field_) field_->SetMaxLength(static_cast<unsigned long>(wParam));
    return TRUE;
  }

 protected:
  std::optional<LRESULT> ServeClass(UINT message, WPARAM wParam, LPARAM lParam) override;

  // A drop-down list's text is its chosen item's; a field's what it shows.
  std::u16string Text() const override {
    if (field_) return FromWxText(field_->GetValue());
    const int selected = list_->GetSelection();
    return items_.Has(selected) ? items_.Text(static_cast<size_t>(selected)) : std::u16string();
  }
  // A field takes any text, silently. A drop-down list can only choose the item that matches
  // exactly, searched from the top (-1), and keeps its choice if there is none.
  void SetText(const std::u16string& text) override {
    if (field_) {
      field_->ChangeValue(ToWxText(text));
      return;
    }
    if (const std::optional<size_t> found = items_.Find(-1, text, true)) Select(static_cast<int>(*found));
  }

 private:
  // wx sends no choice event for SetSelection, so CBN_SELCHANGE reports the user's choices, not
  // the program's.
  void Select(int index) {
    list_->SetSelection(index);
    if (field_ && index == wxNOT_FOUND) field_->ChangeValue(wxString());
  }
  LRESULT Found(WPARAM start, LPARAM text, bool exact) const {
    const std::optional<size_t> found = items_.Find(static_cast<int32_t>(start), TextParameter(text), exact);
    return found ? static_cast<LRESULT>(*found) : CB_ERR;
  }

  // list_ and field_ are views of the one window the toolkit owns. field_ is null for a drop-down
  // list, which is how the methods tell the two kinds apart.
  wxItemContainer* list_;
  wxComboBox* field_;
  ListItems items_;
};

const MessageHandler<ComboBoxControl> kMessages[] = {
    {CB_ADDSTRING, &ComboBoxControl::OnAddString},
    {CB_INSERTSTRING, &ComboBoxControl::OnInsertString},
    {CB_DELETESTRING, &ComboBoxControl::OnDeleteString},
    {CB_RESETCONTENT, &ComboBoxControl::OnResetContent},
    {CB_GETCOUNT, &ComboBoxControl::OnGetCount},
    {CB_GETCURSEL, &ComboBoxControl::OnGetCurrentSelection},
    {CB_SETCURSEL, &ComboBoxControl::OnSetCurrentSelection},
    {CB_GETLBTEXT, &ComboBoxControl::OnGetItemText},
    {CB_GETLBTEXTLEN, &ComboBoxControl::OnGetItemTextLength},
    {CB_FINDSTRING, &ComboBoxControl::OnFindString},
    {CB_FINDSTRINGEXACT, &ComboBoxControl::OnFindStringExact},
    {CB_SELECTSTRING, &ComboBoxControl::OnSelectString},
    {CB_GETITEMDATA, &ComboBoxControl::OnGetItemData},
    {CB_SETITEMDATA, &ComboBoxControl::OnSetItemData},
    {CB_LIMITTEXT, &ComboBoxControl::OnLimitText},
};

std::optional<LRESULT> ComboBoxControl::ServeClass(UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch<ComboBoxControl>(*this, kMessages, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<ManagedWindow> MakeComboBox(wxWindow* parent, const WindowRequest& request) {
  const wxPoint at(request.x, request.y);
  // The height asked for holds the dropped list; the field has its own.
  const wxSize size(request.width, wxDefaultCoord);
  // The low two bits hold the combo box type: CBS_DROPDOWNLIST with CBS_SORT is 0x0103, which
  // masks to 3. The other types all get a field with a drop-down list.
  if ((request.style & 0x3) == CBS_DROPDOWNLIST) {
    auto* choice = new wxChoice(parent, wxID_ANY, at, size);
    return std::make_unique<ComboBoxControl>(choice, choice, nullptr, request.style);
  }
  // The first text goes in before the control binds its events, so it is not reported as an edit.
  auto* field = new wxComboBox(parent, wxID_ANY, ToWxText(request.text), at, size);
  return std::make_unique<ComboBoxControl>(field, field, field, request.style);
}

}  // namespace ql::gui
