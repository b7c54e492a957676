// The terminal manager of one NS/VT connection: between the module's block
// transfers and the protocol's reads and writes. Host output goes to the
// emulation with HP carriage control applied, after any text queued for the
// terminal; terminal input is collected into lines or blocks with local line
// editing and echo, kept as typeahead while the host is not reading, and
// sent as read replies. DC1, DC2 and DC3 from the terminal are its
// handshake; a single Ctrl-Y is the system break.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vtdesc.h"
#include "vtlink.h"
#include "vtprotocol.h"

namespace ql::nsvt {

class TerminalManager {
 public:
  TerminalManager(VtDesc& desc, VtProtocol& protocol, VtServices& services)
      : d_(desc), protocol_(protocol), services_(services) {}

  // Hands out up to `count` bytes for the terminal (count becomes the bytes
  // given). COMM_TAKE_MORE when bytes were given or host output was fetched
  // (handed out by the next call), COMM_NO_DATA when nothing was there,
  // COMM_DEVICE_ERROR once the host has terminated the session.
  int32_t ReadBlock(uint8_t* buffer, uint32_t& count);
  // Takes terminal input (count becomes the bytes taken); COMM_OK.
  int32_t WriteBlock(const uint8_t* data, uint32_t& count);
  // Text for the terminal before host output; what does not fit in the
  // queue is dropped.
  void InsertString(std::string_view text);

  // Whether the last ReadBlock handled a received message.
  bool HandledMessage() const { return handledMessage_; }

 private:
  // Fetches host output through the protocol; the bytes still left in the
  // host data, -1 after termination.
  int32_t GetData(uint8_t* buffer, size_t& count, uint16_t& flags);
  // Fetches the next host output into the output queue with its spacing.
  int32_t FetchOutput();
  // A handshake byte from the terminal; false when the byte is none.
  bool CheckHandShake(uint8_t byte);
  // Collects one input byte; false when the block is full.
  bool WriteChar(uint8_t byte);
  // Whether the collected input ends the read, removing its end marker.
  bool InputComplete(const uint8_t* data, uint32_t taken);
  void EchoLineFeed();
  void FlushTypeahead();
  void Queue(ByteQueue& queue, std::string_view bytes, const char* name);

  VtDesc& d_;
  VtProtocol& protocol_;
  VtServices& services_;
  bool handledMessage_ = false;
};

}  // namespace ql::nsvt
