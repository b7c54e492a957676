// The description that network events carry with their code.
#pragma once

#include <string>

namespace ql::net {

// The system's text for a WinSock code (0 included), as narrow text.
std::string StatusText(int code);

}  // namespace ql::net
