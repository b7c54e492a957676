#include "cfgrunner/defaultform.h"

#include <algorithm>
#include <array>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/selectmodule.h"
#include "cfgrunner/texts.h"
#include "framework/fileio.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// The button that changes the module of each type: its text, and its
// width in dialog units for the English text and for a translation.
struct ChangeModuleRow {
  std::u16string_view moduleType;
  std::u16string_view key;
  std::u16string_view text;
  int32_t width;
  int32_t translatedWidth;
};
constexpr ChangeModuleRow kChangeModule[] = {
    {u"Comms", u"run_cpp_782", u"Change Comms", 65, 93},
    {u"Emul", u"run_cpp_787", u"Change Terminal", 68, 88},
    {u"FXfer", u"run_cpp_792", u"Change File Transfer", 80, 108},
};

// The editors under the tree: kind, id, the key and English text of a
// button (none for the others), and the size in dialog units. They are
// placed when the dialog opens.
struct EditorControl {
  int32_t kind;
  int32_t id;
  std::u16string_view key;
  std::u16string_view text;
  int32_t width;
  int32_t height;
};
constexpr EditorControl kEditors[] = {
    {kControlEdit, kIdValueEdit, {}, {}, 200, 14},
    {kControlLabel, kIdValueLabel, {}, u"label", 200, 8},
    {kControlButton, kIdBrowse, u"run_cpp_540", u"Browse...", 40, 14},
    {kControlButton, kIdAssist, u"run_cpp_551", u"Assist...", 40, 14},
    {kControlButton, kIdKeyImport, u"run_cpp_562", u"Import...", 40, 14},
    {kControlCheckBox, kIdValueCheck, {}, {}, 200, 10},
    {kControlComboBox, kIdValueCombo, {}, {}, 200, 72},
    {kControlSample, kIdColourSample, {}, {}, 100, 14},
    {kControlButton, kIdColourEdit, u"run_cpp_614", u"Edit...", 40, 14},
    {kControlReadOnlyEdit, kIdFontText, {}, {}, 200, 14},
    {kControlButton, kIdFontEdit, u"run_cpp_614", u"Edit...", 40, 14},
    {kControlButton, kIdSpecialEdit, u"run_cpp_614", u"Edit...", 40, 14},
    {kControlReadOnlyEdit, kIdPrinterText, {}, {}, 200, 14},
    {kControlButton, kIdPrinterEdit, u"run_cpp_614", u"Edit...", 40, 14},
    {kControlButton, kIdPrinterDefault, u"run_cpp_96", u"Default...", 50, 14},
    {kControlButton, kIdLanguageAdd, u"run_cpp_703", u"Add...", 36, 14},
    {kControlButton, kIdLanguageDelete, u"run_cpp_714", u"Del", 36, 14},
};
// Where the editors wait for the layout, inside the frame.
constexpr int32_t kEditorsLeft = 16;
constexpr int32_t kEditorsTop = 122;

constexpr int32_t kRowTop = 150;
constexpr int32_t kRowHeight = 16;
constexpr int32_t kRowButtonWidth = 50;

TConfigControl& AddControl(TConfigForm& form, int32_t kind, int32_t id, std::u16string caption, int32_t left,
                           int32_t top, int32_t width, int32_t height, int32_t action = kActionNone) {
  TConfigControl& control = form.Controls.emplace_back();
  control.Kind = kind;
  control.ControlId = id;
  control.Caption = std::move(caption);
  control.Left = left;
  control.Top = top;
  control.Width = width;
  control.Height = height;
  control.Action = action;
  return control;
}

std::u16string FormTitle(const TConfigRunner& runner) {
  const TModuleListEntry* current = CurrentModuleOf(runner);
  return Translate(u"run_cpp_482", u"Configure ") + u" " + (current ? current->Description : std::u16string());
}

void AddButtonRow(TConfigForm& form, const std::u16string& moduleType) {
  AddControl(form, kControlButton, IDOK, Translate(u"run_cpp_740", u"&Ok"), 8, kRowTop, kRowButtonWidth, kRowHeight,
             kActionOK);
  AddControl(form, kControlButton, IDCANCEL, Translate(u"run_cpp_753", u"&Cancel"), 64, kRowTop, kRowButtonWidth,
             kRowHeight, kActionCancel);
  int32_t left = 120;
  if (moduleType == u"Comms") {
    AddControl(form, kControlButton, kIdConnect, Translate(u"run_cpp_767", u"Co&nnect"), left, kRowTop, kRowButtonWidth,
               kRowHeight, kActionConnect);
    left = 176;
  }
  for (const ChangeModuleRow& row : kChangeModule) {
    if (moduleType != row.moduleType) continue;
    std::u16string text = Translate(row.key, row.text);
    const int32_t width = text != row.text ? row.translatedWidth : row.width;
    AddControl(form, kControlButton, kIdChangeModule, std::move(text), left, kRowTop, width, kRowHeight,
               kActionModuleSelect);
    left += width + 6;
  }
  if (form.HasHelpButton)
    AddControl(form, kControlButton, kIdHelp, Translate(u"run_cpp_819", u"&Help"), left, kRowTop, kRowButtonWidth,
               kRowHeight, kActionHelp);
}

// ---- the layout in pixels ----

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// A control's size in pixels: its size in dialog units in the dialog's
// font, as the template gave it.
SIZE ControlSize(HWND dialog, const TConfigForm& form, int id) {
  for (const TConfigControl& control : form.Controls) {
    if (control.ControlId != id) continue;
    RECT units{0, 0, control.Width, control.Height};
    MapDialogRect(dialog, &units);
    return SIZE{Width(units), Height(units)};
  }
  return SIZE{0, 0};
}

// Moves the control with its size kept, its width cut at the right limit;
// answers where it is now.
RECT PlaceAt(HWND dialog, const TConfigForm& form, int id, int left, int top, int rightLimit) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return RECT{left, top, left, top};
  const SIZE size = ControlSize(dialog, form, id);
  const int width = std::max(0, std::min(static_cast<int>(size.cx), rightLimit - left));
  MoveWindow(control, left, top, width, size.cy, TRUE);
  return RECT{left, top, left + width, top + size.cy};
}

// An editor and the buttons beside it: the first that its type shows (one
// of `first`), then `second` after it; `room` is kept free for them.
struct EditorRow {
  int editor;
  int room;
  std::array<int, 2> first;
  int second;
};
constexpr EditorRow kEditorRows[] = {
    {kIdValueEdit, 44, {kIdBrowse, kIdAssist}, 0},
    {kIdValueCombo, 80, {kIdKeyImport, kIdLanguageAdd}, kIdLanguageDelete},
    {kIdColourSample, 44, {kIdColourEdit, 0}, 0},
    {kIdFontText, 44, {kIdFontEdit, 0}, 0},
    {kIdPrinterText, 98, {kIdPrinterEdit, 0}, kIdPrinterDefault},
};
constexpr int kGap = 4;

void PlaceEditors(HWND dialog, const TConfigForm& form, const RECT& frame) {
  const int rightLimit = frame.right - GetSystemMetrics(SM_CXVSCROLL) - 10;
  const int left = frame.left + 20;
  const RECT label = PlaceAt(dialog, form, kIdValueLabel, left, frame.top + 12, rightLimit);
  PlaceAt(dialog, form, kIdValueCheck, left, frame.top + 16, rightLimit);
  const int top = label.bottom + kGap;
  for (const EditorRow& row : kEditorRows) {
    const RECT editor = PlaceAt(dialog, form, row.editor, left, top, rightLimit - row.room);
    RECT last = editor;
    for (const int button : row.first)
      if (button) last = PlaceAt(dialog, form, button, editor.right + kGap, top, frame.right);
    if (row.second) PlaceAt(dialog, form, row.second, last.right + kGap, top, frame.right);
  }
  // The character-set and colour-map editors are a button of their own.
  PlaceAt(dialog, form, kIdSpecialEdit, left, top, frame.right);
}

}  // namespace

void BuildDefaultForm(TConfigRunner& runner) {
  if (runner.FindForm(DefaultFormName())) return;
  TConfigForm& form = runner.Forms.emplace_back(&runner);
  form.Name = DefaultFormName();
  form.Title = FormTitle(runner);
  form.Font = u"Helv";
  form.FontSize = 8;
  form.Width = 300;
  form.Height = 170;
  form.IsDefaultForm = true;
  form.HasHelpButton = !runner.BaseFile.empty() && FileExistsW(runner.BaseFile.c_str());
  AddControl(form, kControlTree, kIdPropertyTree, {}, 8, 6, 100, 100);
  AddControl(form, kControlGroupBox, kIdEditorFrame, {}, 8, 110, 284, 36);
  for (const EditorControl& editor : kEditors) {
    const std::u16string caption =
        editor.key.empty() ? std::u16string(editor.text) : Translate(editor.key, editor.text);
    AddControl(form, editor.kind, editor.id, caption, kEditorsLeft, kEditorsTop, editor.width, editor.height);
  }
  AddButtonRow(form, runner.ModuleType);
}

void LayoutDefaultForm(HWND dialog, const TConfigForm& form) {
  RECT client{};
  GetClientRect(dialog, &client);
  // The button row, left to right, its bottom edges on one line.
  const int rowBottom = std::max(static_cast<int>(client.bottom) - 10, 200);
  int left = 10;
  int rowTop = rowBottom;
  for (const int id : {int{IDOK}, int{IDCANCEL}, int{kIdConnect}, int{kIdChangeModule}, int{kIdHelp}}) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) continue;
    const SIZE size = ControlSize(dialog, form, id);
    MoveWindow(button, left, rowBottom - size.cy, size.cx, size.cy, TRUE);
    rowTop = std::min(rowTop, rowBottom - static_cast<int>(size.cy));
    left += size.cx + kGap;
  }
  // The frame above the row, the tree above the frame, both as wide as the
  // client area less a scroll bar and the margins.
  const int width = client.right - GetSystemMetrics(SM_CXVSCROLL) - 20;
  RECT frame{10, rowTop - 8, 10 + width, rowTop - 8};
  if (HWND box = GetDlgItem(dialog, kIdEditorFrame)) {
    frame.top = frame.bottom - ControlSize(dialog, form, kIdEditorFrame).cy;
    MoveWindow(box, frame.left, frame.top, width, Height(frame), TRUE);
  }
  if (HWND tree = GetDlgItem(dialog, kIdPropertyTree))
    MoveWindow(tree, 10, 10, width, std::max(0, frame.top - 4 - 10), TRUE);
  PlaceEditors(dialog, form, frame);
  // Only the selected element's editor shows.
  for (const TConfigControl& control : form.Controls)
    if (control.ControlId >= kIdValueEdit && control.ControlId <= kIdKeyImport)
      ShowWindow(GetDlgItem(dialog, control.ControlId), SW_HIDE);
}

}  // namespace ql::cfg
