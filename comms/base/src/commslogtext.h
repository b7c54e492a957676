// The texts the comms debug log writes besides the module's own lines: its
// banners and its hexadecimal dumps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace ql::commslog {

// The local time as 24 characters: "Thu Dec 18 09:05:01 2025".
std::string TimeText(std::time_t time);
// The banner that opens a log: the time, the system's name and version,
// the module's name, version and description.
std::string StartBanner(std::time_t now, std::string_view moduleName, std::string_view version,
                        std::string_view description);
std::string StopBanner(std::time_t now);
// Sixteen bytes a line; the short form without the ASCII column.
std::string HexDumpLines(const uint8_t* bytes, size_t count, bool withAsciiColumn);
// The ASCII character of an EBCDIC code; 0 for codes without one.
char EbcdicToAscii(uint8_t code);

}  // namespace ql::commslog
