// The description that network events carry with their code.
#pragma once

#include <string>

namespace ql::net {

// The text for a WinSock, Win32, TLS or SSH code (0 included), as narrow
// text; a socket error as the system names it ("[111] Connection refused").
std::string StatusText(int code);
// StatusText followed by the details in parentheses, when there are any.
std::string StatusText(int code, const std::string& detail);

}  // namespace ql::net
