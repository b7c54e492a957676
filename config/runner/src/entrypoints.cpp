/*
 * Runs a configuration dialog from an XML description and hands the result back as a document in
 * the caller's buffer; it also runs the macro assistant on its own. RunConfig2W makes the runner,
 * then RunDescription parses the text and picks a dedicated editor by module type or else the
 * property dialog. The dialogs are called through the table of CurrentConfigBranches, which is
 * read at each use, so an entry changed there counts from the next run. Exceptions stop at
 * RunConfig2W and RunMacroAssist, which turn them into return codes.
 */
#include "cfgrunner/entrypoints.h"

#include "cfgrunner/elementeditors.h"

#include <memory>

#include "cfgrunner/configdocument.h"
#include "cfgrunner/configerror.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/elementeditors.h"
#include "cfgrunner/macroassist.h"
#include "cfgrunner/mouseconfig.h"
#include "cfgrunner/resultdocuments.h"
#include "cfgrunner/settings.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// What the run of a branch not built yet says; nobody sees it.
template <const char16_t* What>
int32_t EditorNotBuilt(std::u16string_view, HWND, char16_t*, uint64_t) {
  throw ECfgError(std::u16string(What) + u" not built");
}
// Named arrays, because a string literal cannot be a template argument of EditorNotBuilt.
constexpr char16_t kKeyMapEditor[] = u"keyboard mapping";
constexpr char16_t kColourMapEditor[] = u"colour scheme editor";
constexpr char16_t kHotspotEditor[] = u"hotspot editor";

int32_t RunPropertyDialog(TConfigRunner& runner, TConfigForm* startForm, HWND parent) {
  return runner.RunPropertyDialog(startForm, parent);
}

// The macro is replaced only after OK, so on false the caller still has its own text.
bool RunMacroAssistant(HWND parent, std::u16string& macro, const std::vector<KeyDef>& keys, HWND linkWindow,
                       int32_t mode) {
  return RunMacroAssistDialog(parent, macro, keys, linkWindow, mode) == IDOK;
}

// The module types of the dedicated editors, compared in this order
// folding A to Z; any other type runs the property dialog.
struct EditorRow {
  const char16_t* moduleType;
  ConfigBranches::Editor ConfigBranches::*editor;
};
// The rows hold member pointers, not functions, so the branch in force at the time of the run is
// the one called.
constexpr EditorRow kEditors[] = {
    {u"KeyMap", &ConfigBranches::keyMap},     {u"ColourMap", &ConfigBranches::colourMap},
    {u"Printer", &ConfigBranches::printer},   {u"Hotspots", &ConfigBranches::hotspots},
    {u"MouseMap", &ConfigBranches::mouseMap},
};

// How the property dialog's end codes end the run: the document written
// (only the values that changed) and the status once it is copied.
struct Ending {
  int32_t endCode;
  std::u16string (*write)(const TConfigRunner& runner);
  int32_t status;
};
constexpr Ending kEndings[] = {
    {IDOK, [](const TConfigRunner& runner) { return WriteConfigResultXml(runner, true); }, 0},
    {kIdConnect, [](const TConfigRunner& runner) { return WriteConnectResultXml(runner, true); }, 2},
    {kIdChangeModule, &WriteChangeModuleXml, 3},
};
constexpr int32_t kNotConfirmed = 1;
constexpr int32_t kStatusNotConfirmed = 1;

// Turns the dialog's end code into a result and a status. After kIdConnect, for example, the
// connect document is written and copied, and the status becomes 2; if the copy fails, its code is
// returned and the status keeps the value it came with.
int32_t RunPropertyPath(TConfigRunner& runner, const pugi::xml_document& document, HWND parent, char16_t* output,
                        uint64_t outputSize, int32_t& status) {
  runner.LoadDocument(document);
  runner.AddMissingElements();
  TConfigForm* startForm = runner.FindForm(runner.StartForm);
  const int32_t endCode = CurrentConfigBranches().propertyDialog(runner, startForm, parent);
  for (const Ending& ending : kEndings) {
    if (ending.endCode != endCode) continue;
    const int32_t result = CopyResultDocument(ending.write(runner), output, outputSize);
    if (result == TE_OK) status = ending.status;
    return result;
  }
  // An end code outside the table, such as IDCANCEL, leaves the output unwritten.
  status = kStatusNotConfirmed;
  return kNotConfirmed;
}

int32_t RunDescription(std::u16string_view text, TConfigRunner& runner, std::unique_ptr<pugi::xml_document>& document,
                       HWND parent, char16_t* output, uint64_t outputSize, int32_t& status) {
  document = ParseConfigXml(text);
  const std::u16string moduleType = GetConfigModuleType(*document);
  // Done before the editor is chosen, so that the setting is also read for the dedicated editors.
  ReadMacroAssistSetting(document->document_element());
  // A dedicated editor gets the description's text, not the parsed document, and has no way to set
  // the status.
  for (const EditorRow& row : kEditors) {
    if (EqualsAsciiNoCase(moduleType, row.moduleType))
      return (CurrentConfigBranches().*row.editor)(text, parent, output, outputSize);
  }
  return RunPropertyPath(runner, *document, parent, output, outputSize, status);
}

// The emulation's key names: NUL-terminated, ended by an empty one.
std::vector<KeyDef> KeyListOf(const char16_t* names) {
  std::vector<KeyDef> keys;
  // For F1 NUL F2 NUL NUL the step is 2 + 1 units each time, and the empty name after F2 ends the
  // walk. A null pointer gives an empty list.
  for (const char16_t* name = names; name && *name; name += View(name).size() + 1)
    keys.push_back({std::u16string(View(name)), 0, 0});
  return keys;
}

}  // namespace

ConfigBranches& CurrentConfigBranches() {
  // Made at the first call and shared by the whole process. The initialisers go by position, so
  // they must follow the order of the fields.
  static ConfigBranches branches{
      &EditorNotBuilt<kKeyMapEditor>,  &EditorNotBuilt<kColourMapEditor>, &RunPrinterConfig,
      &EditorNotBuilt<kHotspotEditor>, &RunMouseMapConfig,                 &RunPropertyDialog,
      &RunMacroAssistant,
  };
  return branches;
}

int32_t RunConfig2W(const char16_t* description, HWND parent, char16_t* output, uint64_t outputSize,
                    int32_t* status) {
  int32_t result = TE_OK;
  // Stays 0 unless the property dialog path sets it, so a caught exception reports TE_XMLERROR
  // with status 0.
  int32_t runStatus = 0;
  {
    // Both are freed on every way out of the run.
    const auto runner = std::make_unique<TConfigRunner>();
    std::unique_ptr<pugi::xml_document> document;
    InitConfigControls();
    try {
      result = RunDescription(View(description), *runner, document, parent, output, outputSize, runStatus);
    } catch (...) {
      result = TE_XMLERROR;
    }
  }
  if (status) *status = runStatus;
  return result;
}

int32_t RunMacroAssist(HWND parent, char16_t* macro, uint64_t macroSize, const char16_t* keyNames, HWND linkWindow,
                       int32_t mode) {
  try {
    // The macro up to its NUL, within the buffer.
    std::u16string text;
    if (macro) {
      const std::u16string_view buffer(macro, macroSize);
      // Without a NUL, find answers npos and the whole buffer is taken.
      text = buffer.substr(0, buffer.find(u'\0'));
    }
    // The assistant works on a copy, so cancelling leaves the caller's buffer as it was. The key
    // list is a temporary that lives until this call returns.
    if (!CurrentConfigBranches().macroAssistant(parent, text, KeyListOf(keyNames), linkWindow, mode))
      return kNotConfirmed;
    return CopyResultDocument(text, macro, macroSize);
  } catch (...) {
    return kNotConfirmed;
  }
}

}  // namespace ql::cfg
