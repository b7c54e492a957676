// The Shell built-ins (2076, 2077): the command line split into words as
// the programs the scripts were written for split theirs (blanks outside
// double quotes separate words, quotes group them, nothing else is
// special), the first word started without a shell, with its standard
// streams on /dev/null, and not waited for. The show mode means nothing
// here. An empty line or a program that cannot be started raises 3013.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/scripttask.h"

namespace ql::basic {

inline constexpr int32_t kShellFailed = 3013;

// 0 when the program started, else 3013.
int32_t RunProgram(std::string_view commandLine, int32_t showMode);

// Built-ins 2076 and 2077; false for other ids. Without programsAllowed (a
// script the host started) nothing starts and 3013 is raised.
bool CallShell(script::TScriptTask& task, int32_t id, bool programsAllowed = true);

}  // namespace ql::basic
