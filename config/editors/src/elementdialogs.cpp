/*
 * Enters the editors' functions in the runner's table of element dialogs, with two adapters that
 * build the state their dialogs work on.
 */
#include "cfgeditors/elementdialogs.h"

#include "cfgeditors/attr5250.h"
#include "cfgeditors/charseteditor.h"
#include "cfgeditors/tandemcolours.h"
#include "cfgrunner/elementdialogs.h"

namespace ql::cfg {
namespace {

INT_PTR RunTandemColours(HWND parent, TConfigRunner& runner, TColourTable& table, bool& disableMapping) {
  TandemColourState state;
  // The dialog edits this copy, so any result but IDOK leaves the caller's table and flag
  // untouched.
  state.table = table;
  state.disableMapping = disableMapping;
  state.runner = &runner;
  const INT_PTR result = RunTandemColourDialog(parent, state);
  if (result == IDOK) {
    table = state.table;
    disableMapping = state.disableMapping;
  }
  return result;
}

INT_PTR RunColours5250(HWND parent, TConfigRunner& runner, T5250ColourMap& map, int32_t mode) {
  Attr5250State state;
  InitAttr5250State(state, map, &runner);
  state.mode = mode;
  return RunAttr5250Dialog(parent, state);
}

}  // namespace

void InstallElementDialogs() {
  // A reference, so the assignments change the current table itself.
  ElementDialogs& dialogs = CurrentElementDialogs();
  dialogs.characterSet = &RunCharacterSetEditor;
  dialogs.newLanguage = &RunNewLanguageDialog;
  dialogs.tandemColours = &RunTandemColours;
  dialogs.colours5250 = &RunColours5250;
}

}  // namespace ql::cfg
