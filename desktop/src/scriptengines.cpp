/*
 * Chooses the engine library for a script by its file name and finds out whether that library
 * loads, by loading it and releasing it again. The load check is the base of the rest: it decides
 * the extension of a new script and supplies the reason shown to the user. Nothing is remembered
 * between calls, so each answer reflects the libraries as they are at that moment.
 */
#include "desktop/scriptengines.h"

#include "desktop/dialogs/basedialog.h"
#include "desktop/scriptlist.h"
#include "desktop/translate.h"
#include "framework/paths.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

constexpr char16_t kVbaEngine[] = u"qln4vba";
constexpr char16_t kBasicEngine[] = u"qln4basic";
// A script file of each engine, for the questions asked of the engine.
constexpr char16_t kVbaScript[] = u"script.bas";
constexpr char16_t kBasicScript[] = u"script.cvl";

}  // namespace

std::u16string ScriptEngineName(std::u16string_view scriptFile) {
  return IsVbaScript(std::u16string(scriptFile)) ? kVbaEngine : kBasicEngine;
}

// Returns an empty text when the engine loads, otherwise the reason it does not; callers test for
// empty.
std::u16string ScriptEngineProblem(std::u16string_view kernelDirectory, std::u16string_view scriptFile) {
  // Loaded as the kernel loads it: by its full name in the kernel's
  // directory. A library the kernel holds already only counts once more.
  const std::u16string path = MakeFullPath(std::u16string(kernelDirectory), ScriptEngineName(scriptFile));
  HMODULE engine = LoadLibraryW(path.c_str());
  if (engine) {
    FreeLibrary(engine);
    return {};
  }
  // The loader's own text is preferred; the translated message with the full path stands in when
  // it gives none.
  const std::string reason = ql::LastLoadErrorText();
  return reason.empty() ? FillIn(Translate("scriptengines_cpp_1", "%s cannot be loaded"), u"%s", path)
                        : Utf8ToUtf16(reason);
}

std::u16string NewScriptExtension(int32_t engineSetting, std::u16string_view kernelDirectory) {
  // A zero setting settles the choice without a load. With a non-zero setting and an engine that
  // fails to load, the result is still ".cvl".
  const bool vba = engineSetting != 0 && ScriptEngineProblem(kernelDirectory, kVbaScript).empty();
  return vba ? u".bas" : u".cvl";
}

bool ReportUnloadableEngine(std::u16string_view kernelDirectory, std::u16string_view scriptFile, wxWindow* parent) {
  const std::u16string problem = ScriptEngineProblem(kernelDirectory, scriptFile);
  if (problem.empty()) return false;
  std::u16string text =
      FillIn(FillIn(Translate("scriptengines_cpp_2", "The script \"%s\" needs the script engine %e, which cannot be "
                                                     "loaded:"),
                    u"%s", std::u16string(scriptFile)),
             u"%e", ScriptEngineName(scriptFile)) +
      u"\n" + problem;
  // The hint is added only for a ".bas" script, and only once the other engine has proved
  // loadable.
  if (IsVbaScript(std::u16string(scriptFile)) && ScriptEngineProblem(kernelDirectory, kBasicScript).empty())
    text += u"\n\n" + Translate("scriptengines_cpp_3",
                                "This installation runs QuillonBasic scripts (.cvl): write the script as one of "
                                "those.");
  wxQuillonMessageBox(text, kAppName, wxOK | wxICON_ERROR, parent);
  return true;
}

}  // namespace ql::desktop
