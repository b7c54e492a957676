// TN3270E (telnet option 40): the option's entry in a connection's option
// table. Once the host asks for it, records carry the five-byte TN3270E
// header both ways; the session then agrees a device type and name with the
// host (retrying a bounded number of times when refused) and the functions
// both sides use.
#pragma once

#include <cstdint>

namespace ql::telnet {

// WILL, WONT, DO and DONT for TN3270E.
void do_tn3270e(uint8_t channel, int entry);
// DEVICE-TYPE, FUNCTIONS and SEND from the host; only while the option is
// on for our side.
void sub_tn3270e(uint8_t channel, int entry);

}  // namespace ql::telnet
