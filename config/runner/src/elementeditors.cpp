#include "cfgrunner/elementeditors.h"

#include <algorithm>
#include <array>

#include "cfgrunner/configelement.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/elementvalues.h"
#include "cfgrunner/propertytree.h"
#include "cfgrunner/texts.h"
#include "platform/controls.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// The controls the editor area shows for some type; the label is hidden
// while nothing is selected and for a switch.
constexpr int kEditorControls[] = {
    kIdValueEdit,   kIdValueCheck,  kIdValueCombo,     kIdValueLabel,  kIdColourSample, kIdColourEdit,
    kIdFontText,    kIdFontEdit,    kIdPrinterText,    kIdPrinterEdit, kIdBrowse,       kIdPrinterDefault,
    kIdSpecialEdit, kIdLanguageAdd, kIdLanguageDelete, kIdAssist,      kIdKeyImport,
};

// While the editor is filled its own notifications are not edits.
bool filling = false;

void SetEditText(HWND dialog, const TConfigElement& element, int32_t limit, bool password, bool number) {
  HWND edit = GetDlgItem(dialog, kIdValueEdit);
  SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(std::max(limit, 0)), 0);
  SendMessageW(edit, EM_SETPASSWORDCHAR, password ? u'*' : 0, 0);
  SetWindowStyleBits(edit, ES_NUMBER, number ? ES_NUMBER : 0);
  SetDlgItemString(dialog, kIdValueEdit, element.Value);
  EnableWindow(edit, !element.ReadOnly);
}

void FillText(HWND dialog, const TConfigElement& element) {
  SetEditText(dialog, element, element.MaxLength, element.Password, false);
}
void FillPath(HWND dialog, const TConfigElement& element) {
  SetEditText(dialog, element, element.MaxLength, false, false);
}
void FillNumber(HWND dialog, const TConfigElement& element) { SetEditText(dialog, element, 0, false, true); }

void FillCheck(HWND dialog, const TConfigElement& element) {
  SetDlgItemString(dialog, kIdValueCheck, ElementCaption(element));
  CheckDlgButton(dialog, kIdValueCheck, ElementBoolValue(element) ? BST_CHECKED : BST_UNCHECKED);
  EnableDlgItem(dialog, kIdValueCheck, !element.ReadOnly);
}

void AddComboItem(HWND dialog, const std::u16string& text) {
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FillChoices(HWND dialog, const TConfigElement& element) {
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& text : element.Strings) AddComboItem(dialog, text);
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, static_cast<WPARAM>(ValuePosition(element, element.Value)),
                      0);
  EnableDlgItem(dialog, kIdValueCombo, !element.ReadOnly);
}

// The codes a character element lists: Min (255 above 255) to Max (255
// when it is 0 or above 255).
int32_t LowestCode(const TConfigElement& element) { return element.Min > 255 ? 255 : element.Min; }
int32_t HighestCode(const TConfigElement& element) { return element.Max == 0 || element.Max > 255 ? 255 : element.Max; }

void FillCodes(HWND dialog, const TConfigElement& element) {
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_RESETCONTENT, 0, 0);
  const int32_t lowest = LowestCode(element);
  for (int32_t code = lowest; code <= HighestCode(element); ++code) AddComboItem(dialog, FormatChar8Item(code));
  const int64_t position = ParseInt64(element.Value) - lowest;
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  EnableDlgItem(dialog, kIdValueCombo, !element.ReadOnly);
}

std::u16string CaptionText(const TConfigElement& element) { return ElementCaption(element); }
std::u16string CharsetText(const TConfigElement& element) {
  return ElementCaption(element) + Translate(u"run_cpp_2351", u" character set");
}
std::u16string TandemText(const TConfigElement&) { return Translate(u"run_cpp_2361", u"Tandem colour map"); }
std::u16string Term5250Text(const TConfigElement&) { return Translate(u"run_cpp_2368", u"Term5250 colour map"); }

// The editor of each type: the controls beside the label, how they are
// filled, the label's text and the control that takes the focus. The
// types whose choosers open dialogs of their own show their caption.
struct EditorKind {
  int32_t type;
  std::array<int, 1> shown;
  void (*fill)(HWND dialog, const TConfigElement& element);
  std::u16string (*label)(const TConfigElement& element);
  int focus;
};
constexpr EditorKind kEditorKinds[] = {
    {kElementText, {kIdValueEdit}, &FillText, &CaptionText, kIdValueEdit},
    {kElementFilePath, {kIdValueEdit}, &FillPath, &CaptionText, kIdValueEdit},
    {kElementDirectory, {kIdValueEdit}, &FillPath, &CaptionText, kIdValueEdit},
    {kElementInt, {kIdValueEdit}, &FillNumber, &CaptionText, kIdValueEdit},
    {kElementBool, {kIdValueCheck}, &FillCheck, nullptr, kIdValueCheck},
    {kElementStringSet, {kIdValueCombo}, &FillChoices, &CaptionText, kIdValueCombo},
    {kElementSet, {kIdValueCombo}, &FillChoices, &CaptionText, kIdValueCombo},
    {kElementChar8, {kIdValueCombo}, &FillCodes, &CaptionText, kIdValueCombo},
    {kElementRgb, {}, nullptr, &CaptionText, 0},
    {kElementFont, {}, nullptr, &CaptionText, 0},
    {kElementPrinter, {}, nullptr, &CaptionText, 0},
    {kElementCharset, {}, nullptr, &CharsetText, 0},
    {kElementTandemColours, {}, nullptr, &TandemText, 0},
    {kElement5250Colours, {}, nullptr, &Term5250Text, 0},
    {kElementSshAuthFile, {}, nullptr, &CaptionText, 0},
    {kElementSslCertificate, {}, nullptr, &CaptionText, 0},
};
// Any other type: the label says it has no editor.
std::u16string UnimplementedText(const TConfigElement&) { return TextUnimplementedType(); }
constexpr EditorKind kNoEditor{-1, {}, nullptr, &UnimplementedText, 0};

const EditorKind& EditorOf(const TConfigElement& element) {
  for (const EditorKind& kind : kEditorKinds)
    if (kind.type == element.Type) return kind;
  return kNoEditor;
}

void ShowOnly(HWND dialog, const TConfigElement* element, const EditorKind& kind) {
  for (const int id : kEditorControls) {
    bool show = std::find(kind.shown.begin(), kind.shown.end(), id) != kind.shown.end();
    if (id == kIdValueLabel) show = element && kind.label;
    ShowDlgItem(dialog, id, element && show);
  }
}

void UpdateSelectedNode(HWND dialog, const TConfigForm& form) {
  if (form.SelectedElement && form.SelectedTreeItem)
    UpdateElementTreeText(dialog, *form.SelectedElement, form.SelectedTreeItem);
}

}  // namespace

void ShowElementEditor(HWND dialog, TConfigForm& form, const NMTREEVIEWW& change) {
  form.SelectedTreeItem = change.itemNew.hItem;
  form.SelectedItem = -1;
  form.SelectedElement = nullptr;
  if (change.itemNew.mask & TVIF_PARAM) {
    if (const TreeItemRecord* record = TreeRecordAt(form, change.itemNew.lParam)) {
      form.SelectedItem = static_cast<int32_t>(change.itemNew.lParam);
      if (record->Kind == kTreeItemElement) form.SelectedElement = record->Element;
    }
  }
  const TConfigElement* element = form.SelectedElement;
  const EditorKind& kind = element ? EditorOf(*element) : kNoEditor;
  if (element) {
    filling = true;
    if (kind.label) SetDlgItemString(dialog, kIdValueLabel, kind.label(*element));
    if (kind.fill) kind.fill(dialog, *element);
    filling = false;
  }
  ShowOnly(dialog, element, kind);
  if (element && kind.focus && change.action != TVC_BYKEYBOARD)
    PostMessageW(dialog, kFocusEditor, 0, reinterpret_cast<LPARAM>(GetDlgItem(dialog, kind.focus)));
}

void UpdateElementTreeText(HWND dialog, const TConfigElement& element, HTREEITEM node) {
  const std::u16string text = ElementNodeText(element);
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = node;
  item.pszText = const_cast<LPWSTR>(text.c_str());
  SendDlgItemMessageW(dialog, kIdPropertyTree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void OnEditChanged(HWND dialog, TConfigForm& form) {
  if (filling || !form.SelectedElement) return;
  form.SelectedElement->Value = GetDlgItemString(dialog, kIdValueEdit);
  UpdateSelectedNode(dialog, form);
}

void OnCheckClicked(HWND dialog, TConfigForm& form) {
  if (filling || !form.SelectedElement) return;
  SetElementBool(*form.SelectedElement, IsDlgButtonChecked(dialog, kIdValueCheck) == BST_CHECKED);
  UpdateSelectedNode(dialog, form);
}

void OnComboChanged(HWND dialog, TConfigForm& form) {
  if (filling || !form.SelectedElement) return;
  TConfigElement& element = *form.SelectedElement;
  const LRESULT position = SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCURSEL, 0, 0);
  if (position < 0) return;
  element.Value = element.Type == kElementChar8 ? ToString(LowestCode(element) + position)
                                                : ValueAtPosition(element, static_cast<int32_t>(position));
  UpdateSelectedNode(dialog, form);
}

}  // namespace ql::cfg
