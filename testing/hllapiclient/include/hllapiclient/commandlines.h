// The command lines a client program of the tests reads on its standard
// input, while it serves its thread's queue between them.
#pragma once

#include <string>

namespace ql::testing {

// Serves the calling thread's queue until a whole line is there; false at
// the end of the input.
bool NextCommandLine(std::string* line);

}  // namespace ql::testing
