// The text a T27 read-back gathers for the host: the shared store's
// transmit buffer, each block sent followed by the comms module's
// end-of-record message.
#pragma once

#include "blockstore/transmitbuffer.h"

namespace ql::t27 {

class BlockTransmitBuffer : public block::BlockTransmitBuffer {
 public:
  explicit BlockTransmitBuffer(EmulSession& session) : block::BlockTransmitBuffer(session) { SetEndOfRecord(true); }
};

}  // namespace ql::t27
