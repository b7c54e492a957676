// How the transfer window's protocol log shows its pieces of text: the
// colour chosen by a piece's beginning, and the echo of a typed command.
#pragma once

#include <cstdint>
#include <string>

namespace ql::xfer {

struct LogColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const LogColour&) const = default;
};

// Commands sent (">>>> ") blue, 5xx replies ("<<<< 5") red, other replies
// ("<<<< ") green, anything else black.
LogColour LogColourFor(std::u16string_view piece);

// The line as the log shows it after it was typed on the command line: the
// argument of a "PASS " or "ACCT " line (any letter case) is masked so that
// no password reaches the log.
std::u16string CommandEcho(std::u16string_view line);

}  // namespace ql::xfer
