// The Shell built-ins: the command line split into words as the programs
// the scripts were written for split theirs (blanks outside double quotes
// separate words, quotes group them, nothing else is special), the first
// word started without a shell, with its standard streams on /dev/null,
// and not waited for. The show mode means nothing
// here. An empty line or a program that cannot be started raises 3013.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/scripttask.h"

namespace ql::basic {

// 0 when the program started, else 3013.
int32_t RunProgram(std::string_view commandLine, int32_t showMode);

// Shell (id builtin::kShell) or Shell with a show mode (kShellShow).
// Without programsAllowed (a script the host started) nothing starts and
// 3013 is raised.
void CallShell(script::TScriptTask& task, int32_t id, bool programsAllowed = true);

}  // namespace ql::basic
