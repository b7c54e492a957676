// Dialog 115 "Edit Attribute": the features and colours of the selected
// entry of dialog 114, changed in the working scheme as the user works;
// Cancel puts the entry and the palette back as they were.
#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/colourmapconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace colourdlg;

// Ties a check box to its bit in a style's features; the same table drives the first display and
// the handling of clicks.
struct FeatureBox {
  int id;
  uint32_t feature;
};
constexpr FeatureBox kFeatureBoxes[] = {
    {kBlink, AttributeFeatures::Blink},         {kUnderline, AttributeFeatures::Underline},
    {kOverline, AttributeFeatures::Overline},   {kStrikeOut, AttributeFeatures::StrikeOut},
    {kBox, AttributeFeatures::Box},             {kReverse, AttributeFeatures::Reverse},
    {kBold, AttributeFeatures::Bold},           {kDim, AttributeFeatures::Dim},
    {kInvisible, AttributeFeatures::Invisible},
};

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The style the dialog edits: the combination's or the field's; none for
// a colour entry.
AttributeStyle* EditedStyle(ColourEditorState& state) {
  // The masks keep the index inside 0 to 255 or 0 to 15, so field index 17 would address field 1.
  // The pointer leads into the working scheme itself, so a write through it is the edit, and null
  // sends callers to the colour entry's branch.
  const auto index = static_cast<size_t>(state.entryIndex);
  if (state.entryKind == kCombinationEntry) return &state.working.Features[index & 0xFF];
  if (state.entryKind == kFieldEntry) return &state.working.Fields[index & 15];
  return nullptr;
}

// Run after the edit is stored and state.sample is up to date, because the sample control is given
// the state as it then stands.
void Changed(ColourEditorState& state, HWND dialog) {
  state.changed = true;
  ShowSample(state, GetDlgItem(dialog, kEntrySample));
}

void ToggleFeature(ColourEditorState& state, HWND dialog, const FeatureBox& box) {
  const bool on = Checked(dialog, box.id);
  if (AttributeStyle* style = EditedStyle(state)) {
    // One bit is set or cleared and the others stay: with features 5, ticking bit 2 gives 7 and
    // clearing bit 4 gives 1.
    style->features = on ? style->features | box.feature : style->features & ~box.feature;
    state.sample = EntryLook(state);
  } else {
    state.sample.features = on ? state.sample.features | box.feature : state.sample.features & ~box.feature;
  }
  Changed(state, dialog);
}

void ToggleOverride(ColourEditorState& state, HWND dialog) {
  const bool on = Checked(dialog, kOverride);
  if (AttributeStyle* style = EditedStyle(state)) style->overrideColours = on;
  // EntryLook works from the state, so it has to follow the write to the style or the sample would
  // show the old setting.
  state.sample = EntryLook(state);
  // The palette can be used only while the entry has colours of its own.
  EnableDlgItem(dialog, kPalette, on);
  Changed(state, dialog);
}

// A click on the palette: the low half of the indexes is the foreground,
// the high half the background (a colour entry's one colour).
void TakePaletteChoice(ColourEditorState& state, HWND dialog, LPARAM indexes) {
  // Indexes 0x00040002 mean foreground 2 and background 4. The palette puts these in lParam, where
  // ordinary controls pass their window handle.
  const auto foreground = static_cast<uint32_t>(indexes & 0xFFFF);
  const auto background = static_cast<uint32_t>((indexes >> 16) & 0xFFFF);
  if (AttributeStyle* style = EditedStyle(state)) {
    style->foreground = foreground;
    style->background = background;
    state.sample = EntryLook(state);
  } else {
    state.working.Colours[static_cast<size_t>(state.entryIndex) & 0xFF] = static_cast<int32_t>(background);
    // A colour entry is a single colour, so both halves of the sample get the same index.
    state.sample.foreground = state.sample.background = background;
  }
  Changed(state, dialog);
}

void EditPalette(ColourEditorState& state, HWND dialog) {
  // Any result but IDOK leaves the controls alone. After IDOK the palette control is given the
  // colours again and both it and the sample are redrawn, as the same indexes may now stand for
  // other colours.
  if (RunPaletteEdit(dialog, state) != IDOK) return;
  SendDlgItemMessageW(dialog, kPalette, PLM_SETCOLOURS, 0, reinterpret_cast<LPARAM>(state.working.Palette.data()));
  InvalidateRect(GetDlgItem(dialog, kPalette), nullptr, TRUE);
  ShowSample(state, GetDlgItem(dialog, kEntrySample));
}

// Relies on the copies that Start took and on the entry kind and index staying the same while the
// dialog is open.
void Restore(ColourEditorState& state) {
  if (AttributeStyle* style = EditedStyle(state)) {
    *style = state.entryKind == kFieldEntry ? state.savedField : state.savedStyle;
  } else {
    state.working.Colours[static_cast<size_t>(state.entryIndex) & 0xFF] = state.savedColour;
  }
  // The palette is restored for every kind of entry, because the palette button can change it
  // whichever entry is being edited.
  state.working.Palette = state.paletteSaved;
}

constexpr DialogTextKey kTexts[] = {
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
    {kFeatureGroup, u"IDC_STATIC_15"},
    {kBlink, u"IDC_BLINK"},
    {kUnderline, u"IDC_UNDERLINE"},
    {kOverline, u"IDC_OVERLINE"},
    {kStrikeOut, u"IDC_STRIKEOUT"},
    {kBox, u"IDC_BOX"},
    {kReverse, u"IDC_REVERSE"},
    {kBold, u"IDC_BOLD"},
    {kDim, u"IDC_DIM"},
    {kInvisible, u"IDC_INVISIBLE"},
    {kPaletteGroup, u"IDC_STATIC_14"},
    {kOverride, u"IDC_OVERRIDECOLOUR"},
    {kPaletteButton, u"IDC_PALETTEBTN"},
};

using Command = DialogCommand<ColourEditorState>;
constexpr Command kCommands[] = {
    {IDOK, kAnyNotification, [](ColourEditorState&, HWND dialog) { EndDialog(dialog, IDOK); }},
    {IDCANCEL, kAnyNotification,
     [](ColourEditorState& state, HWND dialog) {
       // The edits are already in the working scheme, so they must be undone before the dialog
       // closes.
       Restore(state);
       EndDialog(dialog, IDCANCEL);
     }},
    {IDHELP, BN_CLICKED, [](ColourEditorState& state, HWND) { ShowHelpTopic(state.runner, u"colours.edit"); }},
    {kOverride, BN_CLICKED, &ToggleOverride},
    {kPaletteButton, BN_CLICKED, &EditPalette},
};

// Fills the controls from the state and saves what Restore needs. The copies are taken here,
// before the user can issue a command, so they hold the values from before the first edit.
void Start(ColourEditorState& state, HWND dialog) {
  DialogReady(dialog);
  TranslateDialogTexts(dialog, u"IDD_ATTR_CHANGE", kTexts);
  SetDlgItemString(dialog, kEntryLabel, u"Attribute = " + state.entryName);
  ShowSample(state, GetDlgItem(dialog, kEntrySample));
  HWND palette = GetDlgItem(dialog, kPalette);
  SendMessageW(palette, PLM_SETCOLOURS, 0, reinterpret_cast<LPARAM>(state.working.Palette.data()));
  SendMessageW(palette, PLM_SETFGLETTER, u'F', 0);
  SendMessageW(palette, PLM_SETBGLETTER, u'B', 0);
  const bool colourEntry = state.entryKind == kColourEntry;
  // Stays true for a colour entry, which has no style to ask, and so keeps the palette enabled
  // below.
  bool ownColours = true;
  // A style has two colours, marked F and B in the palette; a colour entry switches the palette to
  // single selection and marks its one colour X.
  if (AttributeStyle* style = EditedStyle(state)) {
    (state.entryKind == kFieldEntry ? state.savedField : state.savedStyle) = *style;
    ownColours = style->overrideColours;
    SendMessageW(palette, PLM_SETMODE, 0, 0);
    SendMessageW(palette, PLM_SETFOREGROUND, state.sample.ownForeground, 0);
    SendMessageW(palette, PLM_SETBACKGROUND, state.sample.ownBackground, 0);
  } else {
    state.savedColour = state.working.Colours[static_cast<size_t>(state.entryIndex) & 0xFF];
    SendMessageW(palette, PLM_SETMODE, kPaletteSingleSelection, 0);
    SendMessageW(palette, PLM_SETFGLETTER, u'X', 0);
    SendMessageW(palette, PLM_SETFOREGROUND, state.sample.foreground, 0);
  }
  state.paletteSaved = state.working.Palette;
  for (const FeatureBox& box : kFeatureBoxes) {
    // A colour entry has no features to change, so its boxes are greyed out.
    EnableDlgItem(dialog, box.id, !colourEntry);
    CheckDlgButton(dialog, box.id, (state.sample.features & box.feature) ? BST_CHECKED : BST_UNCHECKED);
  }
  // The first row of the list cannot switch its override, nor can a colour entry.
  EnableDlgItem(dialog, kOverride, !colourEntry && state.listIndex != 0);
  CheckDlgButton(dialog, kOverride, ownColours ? BST_CHECKED : BST_UNCHECKED);
  // Entry index 0 keeps the palette even with the override off; entry 3 without the override has
  // it disabled until ToggleOverride turns it on.
  EnableDlgItem(dialog, kPalette, ownColours || state.entryIndex == 0);
}

INT_PTR AttributeEditProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Start(KeepDialogState<ColourEditorState>(dialog, lParam), dialog);
    return TRUE;
  }
  if (message == WM_VSCROLL) {
    ScrollDialogPage(dialog, wParam);
    return TRUE;
  }
  ColourEditorState* state = DialogStateOf<ColourEditorState>(dialog);
  if (!state || message != WM_COMMAND) return FALSE;
  // Tested before the command table because this command carries its data in lParam, which
  // RunDialogCommand is not given.
  if (LOWORD(wParam) == kPalette) {
    TakePaletteChoice(*state, dialog, lParam);
    return TRUE;
  }
  // The feature boxes share one handler that needs to know its row, so they are matched here and
  // not in kCommands. Other clicks go on to the table.
  if (HIWORD(wParam) == BN_CLICKED) {
    for (const FeatureBox& box : kFeatureBoxes) {
      if (box.id != LOWORD(wParam)) continue;
      ToggleFeature(*state, dialog, box);
      return TRUE;
    }
  }
  return RunDialogCommand<ColourEditorState>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// The caller's state is edited in place, so it must stay alive until this modal call returns.
INT_PTR RunAttributeEdit(HWND owner, ColourEditorState& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kAttributeEditDialogId), owner, &AttributeEditProc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
