// The answer of every emulation module to module message 8202, the comms
// module's question for the terminal types to announce and the screen size
// (TerminalInfoRecord): one fill rule, each module giving only its names and
// size.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ql {

// Which of rows and columns a record asks for.
enum class TerminalSizeFill {
  // Both, when its rows are 0 (given columns are replaced too).
  kWhenRowsZero,
  // Each one that is 0.
  kEachWhenZero,
};

// Fills the record a comms module passed with message 8202 with what the
// module announces: its terminal-type names, the preferred first, and its
// screen size. A record whose size field is below 528 is left as it is.
// Otherwise an empty name list takes the names, each ended by NUL, and a
// NUL after the last (what does not fit the list's 257 units is cut, the
// last unit staying NUL); rows and columns as `fill` says; a zero kind
// becomes `kind` (1, telnet, unless the module's terminal class is
// another); the size field becomes 528. TE_INVALID_PARAM for a null
// record, else TE_OK.
inline constexpr int32_t kTerminalKindTelnet = 1;
int32_t FillTerminalInfo(void* record, std::initializer_list<std::u16string_view> names, int32_t rows, int32_t columns,
                         TerminalSizeFill fill = TerminalSizeFill::kWhenRowsZero,
                         int32_t kind = kTerminalKindTelnet);

}  // namespace ql
