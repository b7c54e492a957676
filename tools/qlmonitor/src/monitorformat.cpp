/*
 * Turns records and texts into single strings for two readers: the list, whose lines carry the
 * client's fields in front of the text, and the capture file, whose lines end in a line feed and
 * tag their fields with "~". The functions keep no state. Only the status lines and the capture
 * prefix are cut to a fixed size; the received text itself keeps its full length.
 */
#include "qlmonitor/monitorformat.h"

#include "text/format.h"

namespace ql::monitor {

namespace {

// Bytes of the buffers the lines are formatted into, the terminator
// included.
constexpr size_t kStatusBufferBytes = 200;
constexpr size_t kClientPrefixBytes = 100;

// Leaves room for the terminator the size includes: with 200, a text of 199 bytes stays whole and
// one of 200 loses its last byte.
std::string Cut(std::string text, size_t bufferBytes) {
  if (text.size() >= bufferBytes) text.resize(bufferBytes - 1);
  return text;
}

// Begins with a space and ends without one, so the parts that follow, which bring their own
// leading space, join correctly with or without a client.
std::string ClientFields(const MonitorClientInfo* client) {
  if (!client) return {};
  return ql::FormatA(" %s %s %d %d", client->processText, client->moduleText, client->connectionId,
                     client->messageCount);
}

}  // namespace

std::string TrimTrailingSpace(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t\n\v\f\r");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string DisplayRecordLine(const MonitorTraceFields& record, std::string_view trimmedText,
                              const MonitorClientInfo* client) {
  // The remainder is padded with zeros, not spaces: 12005 ms gives "    12.005".
  return ql::FormatA("%6u.%3.3u", record.milliseconds / 1000, record.milliseconds % 1000) + ClientFields(client) +
         ql::FormatA(" %u %-8s %-12s | %s", record.level, record.groupName, record.logName, trimmedText);
}

std::string DisplayTextLine(std::string_view text, const MonitorClientInfo* client) {
  return ClientFields(client) + " | " + std::string(text);
}

std::string FormatMonitorLine(const MonitorTraceFields& record, std::string_view trimmedText) {
  return ql::FormatA("%6u.%3.3u ~p=%u ~t=%u ~v=%u ~g=%s ~s=%s | %s\n", record.milliseconds / 1000,
                     record.milliseconds % 1000, record.processId, record.threadId, record.level, record.groupName,
                     record.logName, trimmedText);
}

std::string FormatMonitorText(std::string_view text, const MonitorClientInfo* client) {
  std::string prefix;
  // Only the prefix is cut, to 99 bytes. Long process or module texts can therefore push out the
  // message count and the space at its end, but never any of the received text.
  if (client)
    prefix = Cut(ql::FormatA("~p=%s ~m=%s ~c=%d ", client->processText, client->moduleText, client->messageCount),
                 kClientPrefixBytes);
  return prefix + std::string(text) + "\n";
}

std::string ConnectedLine(int connectionId, std::string_view address, int port) {
  return Cut(ql::FormatA("ClientConnection: id = %d, ip=%s, port = %d", connectionId, address, port),
             kStatusBufferBytes);
}

std::string DisconnectedLine(int connectionId, std::string_view description) {
  return Cut(ql::FormatA("Client Disconnected: ConnectionId = %d, Description = %s", connectionId, description),
             kStatusBufferBytes);
}

std::string ErrorLine(int errorCode, std::string_view description) {
  return Cut(ql::FormatA("DEBUG> FireError: ErrorCode = %d, Description = %s", errorCode, description),
             kStatusBufferBytes);
}

}  // namespace ql::monitor
