// Dialog 134's start, views, layouts and messages.
#include "cfgeditors/kdffile.h"
#include "cfgeditors/keymapdlg.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/module.h"
#include "cfgrunner/settings.h"
#include "platform/controls.h"
#include "framework/stringconv.h"

namespace ql::cfg {

using namespace gkeymapdlg;

namespace {

constexpr char16_t kHelpTopic[] = u"grkeymap.index";
constexpr int32_t kAssistMode = 7;

constexpr DialogTextKey kTexts[] = {
    {kPcGroup, u"IDC_STATIC_63"},
    {kPcShowList, u"ID_PCLIST"},
    {kPcShift, u"ID_PHYS_SHIFT"},
    {kPcCtrl, u"ID_PHYS_CTRL"},
    {kPcAlt, u"ID_PHYS_ALT"},
    {kEmGroup, u"IDC_STATIC_62"},
    {kEmShowList, u"ID_EMLIST"},
    {kStringLabel, u"ID_KEYSTRINGPROMPT"},
    {kGlobalLabel, u"ID_GLOBALKEYSTRINGPROMPT"},
    {kEmulationKeyChoice, u"ID_EMKEY"},
    {kStringChoice, u"ID_EMSTRING"},
    {kGlobalChoice, u"ID_EMGLOBALSTRING"},
    {kMap, u"ID_MAPSET"},
    {kRemove, u"ID_MAPREMOVE"},
    {kKeyboards, u"ID_KEYBOARDS"},
    {kAdvanced, u"ID_ADVANCED"},
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

// The keyboard of the file's entry, its layouts attached: false when the
// file cannot be opened or read.
bool LoadKeyboard(const std::u16string& path, const std::string& entry, GKbKeyboard& keyboard) {
  const KdfStream file = OpenKdfFile(path);
  if (!file) return false;
  // The layouts are attached only after a successful load. On false, LoadKeyboards skips selecting
  // a layout and falls back to the list.
  if (GKbHdr().Load(file.get(), entry, keyboard) != kKdfLoaded) return false;
  keyboard.AttachLayouts();
  return true;
}

}  // namespace

// One row of the table that sends a control's command to its method; kAnyNotification accepts
// whatever notification code arrives.
struct KeymapDlg::Command {
  int id;
  int notification;
  void (KeymapDlg::*run)();
};

// OnMessage runs the first row that matches and stops there. IDOK and IDCANCEL have no row on
// purpose: they must reach TBaseDialog, which ends the dialog.
const KeymapDlg::Command KeymapDlg::kCommands[] = {
    {IDHELP, BN_CLICKED, &KeymapDlg::OnHelp},
    {kPcList, LBN_SELCHANGE, &KeymapDlg::OnPcListChoice},
    {kEmList, LBN_SELCHANGE, &KeymapDlg::OnEmListChoice},
    {kPcShowList, kAnyNotification, &KeymapDlg::OnPcShowList},
    {kEmShowList, kAnyNotification, &KeymapDlg::OnEmShowList},
    {kPcShift, kAnyNotification, &KeymapDlg::OnModifierBox},
    {kPcCtrl, kAnyNotification, &KeymapDlg::OnModifierBox},
    {kPcAlt, kAnyNotification, &KeymapDlg::OnModifierBox},
    {kEmulationKeyChoice, kAnyNotification, &KeymapDlg::OnEmulationKeyChoice},
    {kStringChoice, kAnyNotification, &KeymapDlg::OnStringChoice},
    {kGlobalChoice, kAnyNotification, &KeymapDlg::OnGlobalChoice},
    {kString, EN_CHANGE, &KeymapDlg::OnEditChange},
    {kGlobalString, EN_CHANGE, &KeymapDlg::OnEditChange},
    {kMap, kAnyNotification, &KeymapDlg::OnMap},
    {kRemove, kAnyNotification, &KeymapDlg::OnRemove},
    {kKeyboards, kAnyNotification, &KeymapDlg::OnKeyboards},
    {kAdvanced, kAnyNotification, &KeymapDlg::OnAdvanced},
    {kAssist, kAnyNotification, &KeymapDlg::OnMacroAssist},
};

// state.runner must not be null, as the key data is taken from it before the body runs.
KeymapDlg::KeymapDlg(HWND parent, KeyMapEditState& state)
    : TBaseDialog(ModuleInstance(), parent, kGraphicalKeyMapDialogId),
      state_(state),
      keyMap_(state.runner->KeyData.KeyMap),
      keyStrings_(state.runner->KeyData.KeyStrings),
      globalKeyStrings_(state.runner->KeyData.GlobalKeyStrings),
      pcKeyNames_(state.runner->KeyData.PhysicalKeys),
      emKeyNames_(state.runner->KeyData.EmulationKeys),
      emName_(state.EmName),
      emPicture_(new KeyboardCtl(this, kEmPicture)),
      pcPicture_(new KeyboardCtl(this, kPcPicture)),
      pcList_(new KeyListCtl(this, kPcList)),
      emList_(new KeyListCtl(this, kEmList)) {}

void KeymapDlg::OnInitDone() {
  TranslateDialogTexts(Window(), u"IDD_GKEYMAP", kTexts);
  shownPcCode_ = shownEmCode_ = 0;
  // No view has this number, so the SetPcView call below cannot return early and really sets up
  // the controls.
  pcView_ = -1;
  SetPcView(0);
  emView_ = -1;
  SetEmView(kEmPictureView, true);
  LoadKeyboards();
  // Needed here as well, because LoadKeyboards marks keys only by way of selecting a layout, which
  // it skips for a keyboard that failed to load.
  MarkMappedKeys();
  pcList_->SetKeyList(&pcKeyNames_);
  emList_->SetKeyList(&emKeyNames_);
  UpdateStatus();
}

// Each side shows its picture when its file gives a layout, else its list
// with "Show list" checked, and disabled when there is no layout at all.
void KeymapDlg::LoadKeyboards() {
  // The emulation keyboard is looked up under the emulation's own name, the PC keyboard under one
  // fixed entry.
  if (LoadKeyboard(KdfFileName(state_.KdfPath, emName_), TStringConv(emName_.c_str()).Narrow(), emKeyboard_))
    SelectEmLayout(state_.EmKbLang);
  if (LoadKeyboard(PcKdfFileName(state_.KdfPath, state_.Keyboard), kPcKeyboardEntry, pcKeyboard_))
    SelectPcLayout(state_.PCKbLang);
  // True after a failed load and also for a file without layouts. The box is disabled so that the
  // user cannot switch to a picture with nothing to draw.
  if (!emLayout_) {
    CheckDlgButton(Window(), kEmShowList, BST_CHECKED);
    SetEmView(kEmListView, true);
    EnableDlgItem(Window(), kEmShowList, false);
  }
  if (!pcLayout_) {
    CheckDlgButton(Window(), kPcShowList, BST_CHECKED);
    SetPcView(1);
    EnableDlgItem(Window(), kPcShowList, false);
  }
}

INT_PTR KeymapDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The picture's control id comes in wParam and the clicked key in lParam; OnPictureClick copes
  // with a null key.
  if (message == KBN_KEYCLICK || message == KBN_KEYRIGHTCLICK) {
    OnPictureClick(wParam, reinterpret_cast<GKbKey*>(lParam), message == KBN_KEYRIGHTCLICK);
    return TRUE;
  }
  if (message == WM_VSCROLL) {
    ScrollDialogPage(Window(), wParam);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    // A command whose id matches but whose notification does not falls through to the base class.
    for (const Command& command : kCommands) {
      if (command.id != id || (command.notification != kAnyNotification && command.notification != notification))
        continue;
      (this->*command.run)();
      return TRUE;
    }
  }
  // OK and Cancel end the dialog there.
  return TBaseDialog::OnMessage(message, wParam, lParam);
}

// ---- views and layouts ----

void KeymapDlg::SetPcView(int32_t view) {
  // View 0 is the picture, view 1 the list with its modifier boxes. Everything is hidden first, so
  // a view only has to name what it shows.
  if (view == pcView_) return;
  for (const int id : {kPcPicture, kPcList, kPcShift, kPcCtrl, kPcAlt}) ShowDlgItem(Window(), id, false);
  if (view == 0) ShowDlgItem(Window(), kPcPicture, true);
  if (view == 1)
    for (const int id : {kPcList, kPcShift, kPcCtrl, kPcAlt}) ShowDlgItem(Window(), id, true);
  pcView_ = view;
}

// Has no early return for an unchanged view, since the radio buttons may still have to be set.
// Callers answering a click on a radio button pass false, as the button is already set.
void KeymapDlg::SetEmView(int32_t view, bool setRadio) {
  emView_ = view;
  const HWND dialog = Window();
  ShowDlgItem(dialog, kEmPicture, view == kEmPictureView);
  ShowDlgItem(dialog, kEmList, view == kEmListView);
  ShowDlgItem(dialog, kString, view == kEmStringView);
  ShowDlgItem(dialog, kStringLabel, view == kEmStringView);
  ShowDlgItem(dialog, kGlobalString, view == kEmGlobalView);
  ShowDlgItem(dialog, kGlobalLabel, view == kEmGlobalView);
  // The assistant writes into a text field, so its button goes with the two text views alone.
  ShowDlgItem(dialog, kAssist, (view == kEmStringView || view == kEmGlobalView) && MacroAssistEnabled());
  if (!setRadio) return;
  // Picture and list are two forms of the same choice and share one radio button. A view that
  // matches none gives 0 and leaves the buttons alone.
  const int radio = view == kEmStringView   ? kStringChoice
                    : view == kEmGlobalView ? kGlobalChoice
                    : view == kEmPictureView || view == kEmListView ? kEmulationKeyChoice
                                                                    : 0;
  if (!radio) return;
  for (const int id : {kEmulationKeyChoice, kStringChoice, kGlobalChoice})
    CheckDlgButton(dialog, id, id == radio ? BST_CHECKED : BST_UNCHECKED);
}

// The form of the emulation side when no string is shown, as set by its "Show list" box.
int32_t KeymapDlg::PlainEmView() const { return Checked(kEmShowList) ? kEmListView : kEmPictureView; }

void KeymapDlg::SelectPcLayout(int32_t index) {
  // The index may come from saved state and not fit this file: 5 with three layouts becomes 0. The
  // corrected index is written back to the state below.
  if (index < 0 || static_cast<size_t>(index) >= pcKeyboard_.LayoutCount()) index = 0;
  // Points into pcKeyboard_, so it holds only as long as that keyboard keeps its layouts.
  pcLayout_ = pcKeyboard_.LayoutCount() ? &pcKeyboard_.Layout(index) : nullptr;
  state_.PCKbLang = index;
  pcPicture_->SetLayout(pcLayout_);
  // The marks are made anew for the layout now on the picture.
  MarkMappedKeys();
}

void KeymapDlg::SelectEmLayout(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= emKeyboard_.LayoutCount()) index = 0;
  emLayout_ = emKeyboard_.LayoutCount() ? &emKeyboard_.Layout(index) : nullptr;
  state_.EmKbLang = index;
  emPicture_->SetLayout(emLayout_);
  MarkMappedKeys();
}

// Built from nothing each time, so a key whose last mapping was removed loses its mark. Strings
// mark only the PC side, as they lead to no emulation key.
void KeymapDlg::MarkMappedKeys() {
  pcPicture_->ClearMarks();
  emPicture_->ClearMarks();
  for (const KeyMapEntry& mapped : keyMap_) {
    emPicture_->SetMark(mapped.emkey, true);
    pcPicture_->SetMark(mapped.pkey, true);
  }
  for (const auto* strings : {&globalKeyStrings_, &keyStrings_})
    for (const KeyStringEntry& entry : *strings) pcPicture_->SetMark(entry.pkey, true);
  // The window is tested because InvalidateRect with a null handle redraws every window on the
  // screen.
  if (pcPicture_->Window()) InvalidateRect(pcPicture_->Window(), nullptr, FALSE);
  if (emPicture_->Window()) InvalidateRect(emPicture_->Window(), nullptr, FALSE);
}

// ---- the commands of the side views, the options and the assistant ----

void KeymapDlg::OnPcShowList() { SetPcView(Checked(kPcShowList) ? 1 : 0); }

void KeymapDlg::OnEmShowList() {
  // While a string is shown the box changes nothing at once; PlainEmView reads it when the
  // emulation key is chosen again.
  if (Checked(kEmulationKeyChoice)) SetEmView(PlainEmView(), false);
}

void KeymapDlg::OnEmulationKeyChoice() {
  SetEmView(PlainEmView(), false);
  UpdateStatus();
}

void KeymapDlg::OnStringChoice() {
  SetEmView(kEmStringView, false);
  UpdateStatus();
}

void KeymapDlg::OnGlobalChoice() {
  SetEmView(kEmGlobalView, false);
  UpdateStatus();
}

void KeymapDlg::OnEditChange() {
  // Reacts to typing but not to the texts ShowPcKeyMapping writes while the flag is set.
  if (!suppressEdit_) UpdateStatus();
}

void KeymapDlg::OnKeyboards() {
  // Modal, and given this dialog so that a layout chosen there shows here immediately.
  KeyboardsDlg keyboards(*this);
  keyboards.DoModal();
}

void KeymapDlg::OnAdvanced() { RunAdvancedKeyboardDialog(Window(), state_); }

void KeymapDlg::OnHelp() { ShowHelpTopic(*state_.runner, kHelpTopic); }

void KeymapDlg::OnMacroAssist() {
  const HWND dialog = Window();
  // Reads the control's own style bit, which IsWindowVisible would combine with the visibility of
  // its parents.
  const auto visible = [dialog](int id) { return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; };
  const int field = visible(kGlobalString) ? kGlobalString : visible(kString) ? kString : 0;
  // Neither text field is shown, so there is nothing to assist with.
  if (!field) return;
  std::u16string text = EditText(field);
  const TConfigRunner& runner = *state_.runner;
  // The assistant works on the local text, and the field changes only on IDOK.
  if (RunMacroAssistDialog(dialog, text, runner.KeyData.EmulationKeys, runner.LinkWindowHandle(), kAssistMode) != IDOK)
    return;
  SetDlgItemString(dialog, field, text);
  UpdateStatus();
}

bool KeymapDlg::Checked(int id) const { return IsDlgButtonChecked(Window(), id) == BST_CHECKED; }

std::u16string KeymapDlg::EditText(int id) const { return GetDlgItemString(Window(), id); }

INT_PTR RunGraphicalKeyboardDialog(HWND parent, KeyMapEditState& state) {
  // Lives on the stack for just the modal run; what outlasts it is in the caller's state.
  KeymapDlg dialog(parent, state);
  return dialog.DoModal();
}

}  // namespace ql::cfg
