// The line settings of a serial port (the platform's DCB) as the debug log
// dumps them field by field.
#pragma once

#include <string>

#include "platform/serial.h"

namespace ql::serial {

// "WinDCB settings:" and one line per field, as the debug log shows the
// settings a port is opened with.
std::string DcbDump(const DCB& dcb);

}  // namespace ql::serial
