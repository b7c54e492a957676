// termvt as telnet.dll's terminal tests run it: listed as a DEC VT series
// terminal, it announces itself as a VT420.
#pragma once

#include "terminalhosttest.h"

namespace telnettest {

inline const ql::testing::TerminalUnderTest kTermvt{"termvt.dll", "DEC VT series", "vt420"};

}  // namespace telnettest
