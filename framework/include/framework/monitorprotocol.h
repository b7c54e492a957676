// What the trace client and the debug monitor program agree on: how the
// monitor's window is found and proved, the kinds of message, the TCP
// framing and the trace record.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/win32types.h"

namespace ql {

// The monitor's receiving window.
inline constexpr const char16_t* kMonitorWindowClass = u"QuillonMonSvrClass1.1";
inline constexpr const char16_t* kMonitorWindowName = u"QuillonMonitorWnd";

// Sent to a window of the monitor's class (wParam 0, lParam 0); the monitor
// answers with kMonitorProbeAnswer, which no other window gives by chance.
inline constexpr UINT kMonitorProbe = 0x505;
inline constexpr LRESULT kMonitorProbeAnswer = 0x514C4D31;

// Message kinds: the data word of a WM_COPYDATA, or the first 32 bits of a
// TCP message.
enum : uint32_t {
  kMonitorHello = 0,
  kMonitorTextLine = 1,
  kMonitorTrace = 2,
  // The monitor's window also takes these, as a text line and a record.
  kMonitorWindowTextLine = 3,
  kMonitorWindowTrace = 4,
};

// Every TCP message ends in these six bytes: "<EOL" LF CR.
inline constexpr char kMonitorEndMarker[] = "<EOL\n\r";
inline constexpr size_t kMonitorEndMarkerSize = sizeof kMonitorEndMarker - 1;

// The hello that opens a TCP connection, formatted with the process id and
// the low 32 bits of the module id; sent without a terminator.
inline constexpr const char* kMonitorHelloFormat = "qlmonitor connect: version=2 pid=%d module=%8.8x";

static_assert(std::endian::native == std::endian::little, "the monitor's records are little-endian");

// Header of a trace record; the text follows it, NUL-terminated, and the
// record is sizeof(MonitorTraceRecord) + textLength bytes long.
#pragma pack(push, 1)
struct MonitorTraceRecord {
  uint32_t headerSize;   // always sizeof(MonitorTraceRecord)
  uint32_t reserved1;    // 0
  uint32_t milliseconds; // since the trace log's time base
  uint32_t processId;
  uint32_t threadId;
  uint32_t reserved2;    // 0
  uint16_t level;
  char logName[12];      // NUL-terminated within the field, rest zero
  char groupName[8];     // NUL-terminated within the field, rest zero
  uint16_t textLength;   // bytes of the text with its terminator
};
#pragma pack(pop)
static_assert(sizeof(MonitorTraceRecord) == 48);
static_assert(offsetof(MonitorTraceRecord, milliseconds) == 8);
static_assert(offsetof(MonitorTraceRecord, level) == 24);
static_assert(offsetof(MonitorTraceRecord, logName) == 26);
static_assert(offsetof(MonitorTraceRecord, groupName) == 38);
static_assert(offsetof(MonitorTraceRecord, textLength) == 46);

// Longest text a record carries, in bytes before its terminator.
inline constexpr size_t kMonitorTraceTextMax = 9951;

}  // namespace ql
