// The branch of a "KeyMap" run: the graphical editor, or the list dialogs
// switching between their two views, on a runner of its own; only OK
// hands the edited lists and options back.
#include "cfgeditors/keymapconfig.h"

#include <memory>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/resultdocuments.h"
#include "keymapviews.h"

namespace ql::cfg {
namespace {

// The list dialogs until OK or Cancel, starting with dialog 106; another
// answer opens the current view again, but a view that cannot be made
// (-1) ends the run rather than being tried for ever.
INT_PTR RunListDialogs(HWND parent, KeyMapEditState& state) {
  INT_PTR (*view)(HWND, KeyMapEditState&) = &RunKeyMapByPhysical;
  for (;;) {
    const INT_PTR result = view(parent, state);
    if (result == IDOK || result == IDCANCEL || result == -1) return result;
    if (result == keymapdlg::kByEmulation) view = &RunKeyMapByEmulation;
    if (result == keymapdlg::kByPhysical) view = &RunKeyMapByPhysical;
  }
}

}  // namespace

int32_t RunKeyMapConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize) {
  // The runner and its edits go with every way out.
  const auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(description);
  KeyMapEditState state(runner.get());
  const INT_PTR result =
      state.UseOldKeymap ? RunListDialogs(parent, state) : RunGraphicalKeyboardDialog(parent, state);
  if (result != IDOK) return static_cast<int32_t>(result);
  state.Store();
  return CopyResultDocument(WriteConfigResultXml(*runner, false), output, outputSize);
}

}  // namespace ql::cfg
