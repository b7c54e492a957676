// The password of an MVS/TSO data set, read from standard input so that it
// never stands on a command line, where every user of the machine sees it.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace ql::receive {

// One line of the input without its line end (UTF-8); at a terminal it is
// asked for on standard error and not echoed. Nothing at the end of the
// input.
std::optional<std::u16string> ReadPasswordLine(FILE* input);

}  // namespace ql::receive
