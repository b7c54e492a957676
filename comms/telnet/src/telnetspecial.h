// The telnet special functions behind CmSendBreak and the emulation's
// attention and abort requests, the module messages the telnet session
// answers, and the reports of socket errors.
#pragma once

#include <cstdint>
#include <string>

#include "framework/messagehandlers.h"
#include "platform/win32types.h"

namespace ql {

// Sends the special function the BreakType setting chose. Always 0.
int32_t SendSpecialFunction(uint8_t channel);
// The module's own messages on the session's channel; TE_UNKNOWN_MSG when
// not handled.
int32_t TelnetMessage(uint8_t channel, uint32_t id, WPARAM argument, void* record);
// Shows "TCP/IP error ..." unless SilentErrors is on.
void ReportSocketError(uint8_t channel, const char* operation);
class SecureLayer;

// Puts "Connection attempt failed: " and the error's text into the input.
void ReportConnectFailure(uint8_t channel);
// Why the layer's connection attempt failed: the time-out, the socket
// error's text, or the secure layer's own text for a failure the socket
// errors' table does not know (a certificate refused, for example).
std::string ConnectFailureReason(SecureLayer& layer);
// A socket error as the system names it, "[111] Connection refused";
// "[0] No Error" for 0, empty for a code that is no socket error.
std::string SocketErrorReason(int32_t code);
// The handlers the session enters into its message table.
const TMessageHandlerEntry* TelnetMessageHandlers();

}  // namespace ql
