// NEW-ENVIRON (telnet option 39): how an IBM 5250 host, and a 3270 host
// with TN3270E, learns the session's device name, keyboard, code page,
// library, menu and program, and how the client answers a 5250 host's
// encrypted-password challenge. The session knows a fixed table of
// variables whose values it keeps from one request to the next.
#pragma once

#include <cstdint>
#include <string_view>

namespace ql::telnet {

// WILL, WONT, DO and DONT for NEW-ENVIRON.
void do_new_environ(uint8_t channel, int entry);
// IS, INFO and SEND from the host; a SEND is answered with IS.
void sub_new_environ(uint8_t channel, int entry);
// USERVAR, the name, VALUE and the value (also when empty), with ESC before
// the bytes 0 to 3 and 0xFF doubled: one item of a reply being sent.
void send_uservar(uint8_t channel, std::string_view name, std::string_view value);
// The express-logon application id in a NEW-ENVIRON INFO.
void send_applid(uint8_t channel, std::string_view applicationId);

}  // namespace ql::telnet
