#include "cfgrunner/describedforms.h"

#include "cfgrunner/configrunner.h"
#include "cfgrunner/elementvalues.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// The messages of the two kinds of lists.
struct ListMessages {
  UINT reset;
  UINT add;
  UINT select;
  UINT selected;
};
constexpr ListMessages kComboMessages{CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL};
constexpr ListMessages kListMessages{LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL};

const ListMessages* ListOf(const TConfigControl& control) {
  if (control.Kind == kControlComboBox) return &kComboMessages;
  if (control.Kind == kControlListBox) return &kListMessages;
  return nullptr;
}

std::vector<std::u16string> ListItems(const TConfigElement& element) {
  if (!element.Strings.empty()) return element.Strings;
  if (!element.Values.empty()) return element.Values;
  std::vector<std::u16string> numbers;
  if (element.Type == kElementInt && element.Min < element.Max)
    for (int64_t number = element.Min; number <= element.Max; ++number) numbers.push_back(ToString(number));
  return numbers;
}

std::u16string ControlText(HWND dialog, int id) {
  char16_t text[kControlTextUnits + 1] = {};
  GetDlgItemTextW(dialog, id, text, kControlTextUnits + 1);
  return text;
}

// A radio button's comparison sees a switch as "0" or "1".
std::u16string RadioValue(const TConfigElement& element) {
  if (element.Type == kElementBool) return ElementBoolValue(element) ? u"1" : u"0";
  return element.Value;
}

// Each bound control of the form with its element.
template <typename Act>
void ForEachBound(TConfigForm& form, Act act) {
  for (TConfigControl& control : form.Controls) {
    if (control.Element.empty()) continue;
    if (TConfigElement* element = form.Runner->FindElement(control.Element)) act(control, *element);
  }
}

}  // namespace

void FillControlLists(HWND dialog, TConfigForm& form) {
  ForEachBound(form, [&](const TConfigControl& control, const TConfigElement& element) {
    const ListMessages* list = ListOf(control);
    if (!list) return;
    SendDlgItemMessageW(dialog, control.ControlId, list->reset, 0, 0);
    for (const std::u16string& item : ListItems(element))
      SendDlgItemMessageW(dialog, control.ControlId, list->add, 0, reinterpret_cast<LPARAM>(item.c_str()));
  });
}

void LoadControlValues(HWND dialog, TConfigForm& form) {
  ForEachBound(form, [&](const TConfigControl& control, const TConfigElement& element) {
    const int id = control.ControlId;
    const ListMessages* list = ListOf(control);
    if (control.Kind == kControlRadioButton) {
      CheckDlgButton(dialog, id, RadioValue(element) == control.Value ? BST_CHECKED : BST_UNCHECKED);
    } else if (control.Kind == kControlCheckBox) {
      CheckDlgButton(dialog, id, ElementBoolValue(element) != control.Inverted ? BST_CHECKED : BST_UNCHECKED);
    } else if (list && control.ListFilled) {
      SendDlgItemMessageW(dialog, id, list->select, static_cast<WPARAM>(ValuePosition(element, element.Value)), 0);
    } else if (list == &kComboMessages || control.Kind == kControlEdit || control.Kind == kControlReadOnlyEdit) {
      SetDlgItemTextW(dialog, id, element.Value.c_str());
    }
  });
}

void StoreControlValues(HWND dialog, TConfigForm& form) {
  ForEachBound(form, [&](const TConfigControl& control, TConfigElement& element) {
    const int id = control.ControlId;
    const ListMessages* list = ListOf(control);
    if (control.Kind == kControlRadioButton) {
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) element.Value = control.Value;
    } else if (control.Kind == kControlCheckBox) {
      SetElementBool(element, (IsDlgButtonChecked(dialog, id) == BST_CHECKED) != control.Inverted);
    } else if (list && control.ListFilled) {
      const LRESULT position = SendDlgItemMessageW(dialog, id, list->selected, 0, 0);
      element.Value = position >= 0 ? ValueAtPosition(element, static_cast<int32_t>(position)) : element.Default;
    } else if (list == &kComboMessages || control.Kind == kControlEdit || control.Kind == kControlReadOnlyEdit) {
      element.Value = ControlText(dialog, id);
    }
  });
}

}  // namespace ql::cfg
