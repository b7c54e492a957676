// Settings of a comms module that all its sessions share: the message-box
// switch, the text of the last connection failure, and what the host program
// said about itself before the kernel started.
#pragma once

#include <cstdint>
#include <string>

namespace ql {

// On at start; module message 4146 sets it. While off the module shows no
// message at all.
bool MessageBoxesOn();
void SetMessageBoxes(bool on);

// Filled by the connection code; shown once by a failed connect and emptied.
std::u16string& LastConnectErrorText();

// The 64-bit value at the start of the host's pre-initialise record (module
// message 2070); 0 until one arrives.
uint64_t PreInitialiseValue();
void SetPreInitialiseValue(uint64_t value);

}  // namespace ql
