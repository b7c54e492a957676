// The two engines the kernel runs scripts in, chosen by the script's file
// name: the VBA engine "qln4vba" for a ".bas" file, which this build does
// not make, and the system's own BASIC engine "qln4basic" for any other
// (".cvl"). Both are libraries in the kernel's directory. What the desktop
// offers and says follows the engine that loads there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class wxWindow;

namespace ql::desktop {

// The engine's library for a script file: "qln4vba" or "qln4basic".
std::u16string ScriptEngineName(std::u16string_view scriptFile);

// Empty when the engine of the script file loads from the kernel's
// directory; else the loader's reason why it does not.
std::u16string ScriptEngineProblem(std::u16string_view kernelDirectory, std::u16string_view scriptFile);

// The extension a new script gets: ".bas" where the engine setting chooses
// the VBA engine (non-zero) and that engine loads, else ".cvl".
std::u16string NewScriptExtension(int32_t engineSetting, std::u16string_view kernelDirectory);

// When the script's engine does not load, says so in a box over the
// parent (what to use instead with it) and answers true; false when it
// loads.
bool ReportUnloadableEngine(std::u16string_view kernelDirectory, std::u16string_view scriptFile, wxWindow* parent);

}  // namespace ql::desktop
