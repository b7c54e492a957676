// What the module's exports do: a configuration run on a description
// (fnRunConfig2W), chosen by its module type, and the macro assistant
// (fnMacroAssist). The dedicated editors, the property dialog and the
// assistant they hand a run to are one table, which tests replace to check
// the entry points' own rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cfgrunner/keydata.h"
#include "platform/dialogs.h"

namespace ql::cfg {

class TConfigRunner;
struct TConfigForm;

struct ConfigBranches {
  // A dedicated editor: it reads the whole description into a runner of
  // its own and writes its result document into the host's buffer; its
  // answer is the run's.
  using Editor = int32_t (*)(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize);
  // The property dialog on the loaded runner, opened on the start form
  // (null: the default form): 1 OK, 4901 OK and connect, 4900 change
  // module, anything else not confirmed.
  using PropertyDialog = int32_t (*)(TConfigRunner& runner, TConfigForm* startForm, HWND parent);
  // The macro assistant on the macro, which it edits; true when confirmed.
  using MacroAssistant = bool (*)(HWND parent, std::u16string& macro, const std::vector<KeyDef>& keys,
                                  HWND linkWindow, int32_t mode);

  Editor keyMap;
  Editor colourMap;
  Editor printer;
  Editor hotspots;
  Editor mouseMap;
  PropertyDialog propertyDialog;
  MacroAssistant macroAssistant;
};

// The module's branches. One not built yet raises ECfgError, so that its
// run answers 630 (the assistant: 1).
ConfigBranches& CurrentConfigBranches();

// A run on the description: 0 with the result document in the output, 1
// not confirmed (status 1), 160 the document does not fit (nothing
// copied), 630 any failure, or a dedicated editor's own answer. The
// status (when given) is 0, or 1, 2 (connect) or 3 (change module) from
// the property dialog, 2 and 3 only when the document was copied.
int32_t RunConfig2W(const char16_t* description, HWND parent, char16_t* output, uint64_t outputSize,
                    int32_t* status);
// The assistant on the macro in the buffer with a key of each name of the
// list (NUL-terminated names ended by an empty one): 0 confirmed and
// copied, 160 confirmed but too long (the buffer as it was), 1 otherwise.
int32_t RunMacroAssist(HWND parent, char16_t* macro, uint64_t macroSize, const char16_t* keyNames, HWND linkWindow,
                       int32_t mode);

}  // namespace ql::cfg
