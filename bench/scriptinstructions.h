// What a script costs the machine: the instructions it runs to its end on a
// bare task (no kernel, no built-ins beyond the machine's own), so that a
// benchmark that runs the same script in a session can report instructions
// a second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ql::bench {

// Nothing when the script does not compile or does not end.
std::optional<uint64_t> InstructionsOf(const std::string& source);

}  // namespace ql::bench
