// The lines the monitor makes of what it receives: the display lines of
// the list, and the capture lines written to its file.
#pragma once

#include <string>
#include <string_view>

#include "qlmonitor/monitorframing.h"
#include "qlmonitor/servereventsink.h"

namespace ql::monitor {

// The text without trailing space, tab, line feed, vertical tab, form feed
// and carriage return.
std::string TrimTrailingSpace(std::string_view text);

// "  SSSS.mmm[ pid module id count] level group    logname      | text":
// the record's time, the client's fields when there is a client, the
// level, the group (8 columns) and the log name (12 columns).
std::string DisplayRecordLine(const MonitorTraceFields& record, std::string_view trimmedText,
                              const MonitorClientInfo* client);
// "[ pid module id count] | text".
std::string DisplayTextLine(std::string_view text, const MonitorClientInfo* client);

// The capture line of a record: time, process, thread, level, group, log
// name and text, without client fields.
std::string FormatMonitorLine(const MonitorTraceFields& record, std::string_view trimmedText);
// The capture line of a text, as received, after the client's prefix.
std::string FormatMonitorText(std::string_view text, const MonitorClientInfo* client);

// The receiver's own lines, each cut as its 200-byte buffer would.
std::string ConnectedLine(int connectionId, std::string_view address, int port);
std::string DisconnectedLine(int connectionId, std::string_view description);
std::string ErrorLine(int errorCode, std::string_view description);

}  // namespace ql::monitor
