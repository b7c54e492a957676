#include "cfgrunner/elementeditors.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cfgrunner/configelement.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/elementvalues.h"
#include "cfgrunner/editorcontrols.h"
#include "cfgrunner/propertytree.h"
#include "cfgrunner/settings.h"
#include "cfgrunner/texts.h"
#include "api/configcontrolmessages.h"
#include "framework/propertyvalueprinter.h"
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

void FillText(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  SetEditText(dialog, element, element.MaxLength, element.Password, false);
  EnableDlgItem(dialog, kIdAssist, !element.ReadOnly);
}
void FillPath(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  SetEditText(dialog, element, element.MaxLength, false, false);
  EnableDlgItem(dialog, kIdBrowse, !element.ReadOnly);
}
void FillNumber(HWND dialog, const TConfigForm&, const TConfigElement& element) { SetEditText(dialog, element, 0, false, true); }

void FillCheck(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  SetDlgItemString(dialog, kIdValueCheck, ElementCaption(element));
  CheckDlgButton(dialog, kIdValueCheck, ElementBoolValue(element) ? BST_CHECKED : BST_UNCHECKED);
  EnableDlgItem(dialog, kIdValueCheck, !element.ReadOnly);
}

void FillChoices(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  FillComboItems(dialog, element.Strings);
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, static_cast<WPARAM>(ValuePosition(element, element.Value)),
                      0);
  EnableDlgItem(dialog, kIdValueCombo, !element.ReadOnly);
}

// The codes a character element lists: Min (255 above 255) to Max (255
// when it is 0 or above 255).
int32_t LowestCode(const TConfigElement& element) { return element.Min > 255 ? 255 : element.Min; }
int32_t HighestCode(const TConfigElement& element) { return element.Max == 0 || element.Max > 255 ? 255 : element.Max; }

void FillCodes(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  std::vector<std::u16string> items;
  for (int32_t code = LowestCode(element); code <= HighestCode(element); ++code) items.push_back(FormatChar8Item(code));
  FillComboItems(dialog, items);
  const int64_t position = ParseInt64(element.Value) - LowestCode(element);
  SendDlgItemMessageW(dialog, kIdValueCombo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  EnableDlgItem(dialog, kIdValueCombo, !element.ReadOnly);
}

void FillColour(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  SendDlgItemMessageW(dialog, kIdColourSample, SMM_SETBACKGROUND, 0, static_cast<LPARAM>(ElementColour(element)));
  SetDlgItemString(dialog, kIdColourSample, u"");
  EnableDlgItem(dialog, kIdColourEdit, !element.ReadOnly);
}

void FillFont(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  SetDlgItemString(dialog, kIdFontText, FormatFontValue(ElementFont(element)));
  EnableDlgItem(dialog, kIdFontEdit, !element.ReadOnly);
}

void FillPrinter(HWND dialog, const TConfigForm&, const TConfigElement& element) {
  SetDlgItemString(dialog, kIdPrinterText, ElementPrinter(element).GetDescription());
  EnableDlgItem(dialog, kIdPrinterEdit, !element.ReadOnly);
  EnableDlgItem(dialog, kIdPrinterDefault, !element.ReadOnly);
}

void FillKeyFiles(HWND dialog, const TConfigForm& form, const TConfigElement& element) {
  FillComboItems(dialog, form.Runner->KeyFiles.Names);
  SelectComboText(dialog, element.Value);
  EnableDlgItem(dialog, kIdValueCombo, !element.ReadOnly);
}

std::u16string CaptionText(const TConfigElement& element) { return ElementCaption(element); }
std::u16string CharsetText(const TConfigElement& element) {
  return ElementCaption(element) + Translate(u"run_cpp_2351", u" character set");
}
std::u16string TandemText(const TConfigElement&) { return Translate(u"run_cpp_2361", u"Tandem colour map"); }
std::u16string Term5250Text(const TConfigElement&) { return Translate(u"run_cpp_2368", u"Term5250 colour map"); }

// The controls some editors show only for some elements: the assistant of
// a text when its element asks for it and the assistant is on; the
// language buttons of the language choice.
bool AssistOffered(const TConfigElement& element) { return element.MacroAssist && MacroAssistEnabled(); }
bool IsLanguageChoice(const TConfigElement& element) { return element.Name == u"LanguageName"; }
struct ShownControl {
  int id = 0;
  // Null: always.
  bool (*when)(const TConfigElement& element) = nullptr;
};

// The editor of each type: the controls beside the label, how they are
// filled, the label's text and the control that takes the focus.
struct EditorKind {
  int32_t type;
  std::array<ShownControl, 3> shown;
  void (*fill)(HWND dialog, const TConfigForm& form, const TConfigElement& element);
  std::u16string (*label)(const TConfigElement& element);
  int focus;
};
constexpr EditorKind kEditorKinds[] = {
    {kElementText, {{{kIdValueEdit}, {kIdAssist, &AssistOffered}}}, &FillText, &CaptionText, kIdValueEdit},
    {kElementFilePath, {{{kIdValueEdit}, {kIdBrowse}}}, &FillPath, &CaptionText, kIdValueEdit},
    {kElementDirectory, {{{kIdValueEdit}}}, &FillPath, &CaptionText, kIdValueEdit},
    {kElementInt, {{{kIdValueEdit}}}, &FillNumber, &CaptionText, kIdValueEdit},
    {kElementBool, {{{kIdValueCheck}}}, &FillCheck, nullptr, kIdValueCheck},
    {kElementStringSet,
     {{{kIdValueCombo}, {kIdLanguageAdd, &IsLanguageChoice}, {kIdLanguageDelete, &IsLanguageChoice}}},
     &FillChoices,
     &CaptionText,
     kIdValueCombo},
    {kElementSet,
     {{{kIdValueCombo}, {kIdLanguageAdd, &IsLanguageChoice}, {kIdLanguageDelete, &IsLanguageChoice}}},
     &FillChoices,
     &CaptionText,
     kIdValueCombo},
    {kElementRgb, {{{kIdColourSample}, {kIdColourEdit}}}, &FillColour, &CaptionText, 0},
    {kElementFont, {{{kIdFontText}, {kIdFontEdit}}}, &FillFont, &CaptionText, 0},
    {kElementPrinter, {{{kIdPrinterText}, {kIdPrinterEdit}, {kIdPrinterDefault}}}, &FillPrinter, &CaptionText, 0},
    {kElementChar8, {{{kIdValueCombo}}}, &FillCodes, &CaptionText, kIdValueCombo},
    {kElementCharset, {{{kIdSpecialEdit}}}, nullptr, &CharsetText, kIdSpecialEdit},
    {kElementTandemColours, {{{kIdSpecialEdit}}}, nullptr, &TandemText, kIdSpecialEdit},
    {kElement5250Colours, {{{kIdSpecialEdit}}}, nullptr, &Term5250Text, kIdSpecialEdit},
    {kElementSshAuthFile, {{{kIdValueCombo}, {kIdKeyImport}}}, &FillKeyFiles, &CaptionText, kIdValueCombo},
    {kElementSslCertificate, {{{kIdSpecialEdit}}}, nullptr, &CaptionText, kIdSpecialEdit},
};
// Any other type: the label says it has no editor.
std::u16string UnimplementedText(const TConfigElement&) { return TextUnimplementedType(); }
constexpr EditorKind kNoEditor{-1, {}, nullptr, &UnimplementedText, 0};

const EditorKind& EditorOf(const TConfigElement& element) {
  for (const EditorKind& kind : kEditorKinds)
    if (kind.type == element.Type) return kind;
  return kNoEditor;
}

bool Shows(const EditorKind& kind, const TConfigElement& element, int id) {
  for (const ShownControl& control : kind.shown)
    if (control.id == id && (!control.when || control.when(element))) return true;
  return false;
}

void ShowOnly(HWND dialog, const TConfigElement* element, const EditorKind& kind) {
  for (const int id : kEditorControls) {
    const bool show = element && (id == kIdValueLabel ? kind.label != nullptr : Shows(kind, *element, id));
    ShowDlgItem(dialog, id, show);
  }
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
    if (kind.fill) kind.fill(dialog, form, *element);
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

void UpdateSelectedElementText(HWND dialog, const TConfigForm& form) {
  if (form.SelectedElement && form.SelectedTreeItem)
    UpdateElementTreeText(dialog, *form.SelectedElement, form.SelectedTreeItem);
}

void OnEditChanged(HWND dialog, TConfigForm& form) {
  if (filling || !form.SelectedElement) return;
  form.SelectedElement->Value = GetDlgItemString(dialog, kIdValueEdit);
  UpdateSelectedElementText(dialog, form);
}

void OnCheckClicked(HWND dialog, TConfigForm& form) {
  if (filling || !form.SelectedElement) return;
  SetElementBool(*form.SelectedElement, IsDlgButtonChecked(dialog, kIdValueCheck) == BST_CHECKED);
  UpdateSelectedElementText(dialog, form);
}

void OnComboChanged(HWND dialog, TConfigForm& form) {
  if (filling || !form.SelectedElement) return;
  TConfigElement& element = *form.SelectedElement;
  if (element.Type == kElementSshAuthFile) {
    element.Value = ComboText(dialog);
    UpdateSelectedElementText(dialog, form);
    return;
  }
  const LRESULT position = SendDlgItemMessageW(dialog, kIdValueCombo, CB_GETCURSEL, 0, 0);
  if (position < 0) return;
  element.Value = element.Type == kElementChar8 ? ToString(LowestCode(element) + position)
                                                : ValueAtPosition(element, static_cast<int32_t>(position));
  UpdateSelectedElementText(dialog, form);
}

}  // namespace ql::cfg
