// The configuration module "qln4cfg": the configuration dialogs and the
// macro assistant, loaded by name for one call at a time. It never calls
// the kernel; the desktop hands it the session's configuration XML and
// applies the XML it answers.
#pragma once

#include <cstdint>
#include <string>

#include "api/configmodule.h"
#include "platform/win32types.h"

namespace ql::desktop {

// The module's name as configurations give library names.
inline constexpr char16_t kConfigModuleName[] = u"qln4cfg.dll";

// The two exports the desktop binds: the dialogs on the configuration XML
// (fnRunConfig2W) and the macro assistant (fnMacroAssist).
using ::MacroAssistFunction;
using ::RunConfig2WFunction;

// Where the module is loaded from; empty (the default): by its bare name,
// from the program's own directory. Tests point it elsewhere.
void SetConfigModuleDirectory(const std::u16string& directory);

// The assistant's mode for a key macro of a menu item or tool.
inline constexpr int32_t kMacroAssistMode = 7;
// The macro buffer holds at least this many characters.
inline constexpr uint64_t kMacroAssistMinimumCapacity = 8000;

}  // namespace ql::desktop
