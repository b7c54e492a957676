// The configuration module "qln4cfg": the configuration dialogs and the
// macro assistant, loaded by name for one call at a time. It never calls
// the kernel; the desktop hands it the session's configuration XML and
// applies the XML it answers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32types.h"

namespace ql::desktop {

// The module's name as configurations give library names.
inline constexpr char16_t kConfigModuleName[] = u"qln4cfg.dll";

// The dialogs on the configuration XML, the result XML into the output
// buffer (capacity in characters). 0 with status 0 accepted, 2 connect
// asked, 3 another module chosen; nonzero (status 1) cancelled or failed.
using RunConfig2WFunction = int32_t (*)(const char16_t* xml, HWND parent, char16_t* output, uint64_t capacity,
                                        int32_t* status);
// The macro assistant on the macro in the buffer (capacity in characters),
// with the key names as zero-terminated texts ended by an empty one. 0
// accepted (the buffer holds the macro), 1 cancelled, 160 too long.
using MacroAssistFunction = int32_t (*)(HWND parent, char16_t* macro, uint64_t capacity, const char16_t* keyNames,
                                        HWND terminal, int32_t mode);

// Where the module is loaded from; empty (the default): by its bare name,
// from the program's own directory. Tests point it elsewhere.
void SetConfigModuleDirectory(const std::u16string& directory);

// The assistant's mode for a key macro of a menu item or tool.
inline constexpr int32_t kMacroAssistMode = 7;
// The macro buffer holds at least this many characters.
inline constexpr uint64_t kMacroAssistMinimumCapacity = 8000;

}  // namespace ql::desktop
