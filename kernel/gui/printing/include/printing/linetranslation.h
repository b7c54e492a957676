// The rewriting of line ends in raw and serial print jobs: each CR as
// ProcessCR says and each LF as ProcessLF says (0 as it is, 1 removed, 2
// the other one, 3 CR LF).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

std::u16string TranslateCrLf(std::u16string_view text, int32_t processCr, int32_t processLf);

}  // namespace ql
