// The telnet module's trace switches, which every session sets from its
// properties and the protocol engine and the TLS layer read, and the lines
// they write into the module's debug log.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/traceoutput.h"

namespace ql {

class CommsSession;

}  // namespace ql

namespace ql::telnet {

int32_t Verbose();
void SetTraceLevel(bool doDebug, int32_t verbose);
// The session whose debug log lines without a session of their own go to
// (the library's trace lines); null when none.
void SetLogSession(CommsSession* session);
void ForgetLogSession(const CommsSession* session);
// Writes the text into the debug log when it runs.
void LogText(std::string_view text);
// Where the TLS layer's lock finds the module's trace log.
TTraceOutput*& TraceLogPlace();

}  // namespace ql::telnet
