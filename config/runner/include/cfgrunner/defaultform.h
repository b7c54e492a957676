// The form the property dialog generates when a description lays out none:
// a tree of the module's settings above one editor area, and a row of
// buttons that end or steer the dialog; its control ids, and the layout it
// takes in pixels when it opens.
#pragma once

#include "cfgrunner/configform.h"
#include "platform/dialogs.h"

namespace ql::cfg {

// The controls of the default form.
enum DefaultFormControl : int {
  kIdHelp = 9,
  kIdValueEdit = 3000,
  kIdValueCheck = 3001,
  kIdValueCombo = 3002,
  kIdValueLabel = 3003,
  kIdColourSample = 3004,
  kIdColourEdit = 3005,
  kIdFontText = 3006,
  kIdFontEdit = 3007,
  kIdPrinterText = 3008,
  kIdPrinterEdit = 3009,
  kIdBrowse = 3010,
  kIdPrinterDefault = 3012,
  kIdSpecialEdit = 3013,
  kIdLanguageAdd = 3014,
  kIdLanguageDelete = 3015,
  kIdAssist = 3016,
  kIdKeyImport = 3017,
  kIdEditorFrame = 4996,
  kIdPropertyTree = 4997,
};

// Adds the form named DefaultFormName to the runner's forms unless one of
// that name is there.
void BuildDefaultForm(TConfigRunner& runner);
// Places the default form's controls from the dialog's client area: the
// button row at the bottom, the editor frame above it, the tree above
// that, the editors inside the frame, and hides the editors.
void LayoutDefaultForm(HWND dialog, const TConfigForm& form);

}  // namespace ql::cfg
