// The process-wide table of telnet channels: one record per connection of
// any telnet session of the process, with the connection's negotiated
// modes, its option table and its stream buffers. The protocol engine's
// functions take the channel number (0 to 249) first; 255 means none. All
// sessions share the table without locks: every call runs on the kernel's
// poll thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ql {

class CommsSession;
class SecureLayer;

inline constexpr int kChannelCount = 250;
inline constexpr uint8_t kNoTelnetChannel = 255;

// Bits of TelnetChannel::flags.
inline constexpr uint16_t kChCommandSplit = 0x0001;
inline constexpr uint16_t kChRecordEnded = 0x0002;
inline constexpr uint16_t kChOutputHeld = 0x0004;
inline constexpr uint16_t kChDataReady = 0x0008;
inline constexpr uint16_t kChClosed = 0x0010;
inline constexpr uint16_t kChOpened = 0x0040;
inline constexpr uint16_t kChActive = 0x0080;
inline constexpr uint16_t kChDataMode = 0x0100;
inline constexpr uint16_t kChRecordArmed = 0x0200;
inline constexpr uint16_t kChWritable = 0x0400;
inline constexpr uint16_t kChCrEndedRead = 0x0800;
inline constexpr uint16_t kChRecordStart = 0x1000;
inline constexpr uint16_t kChOutputSent = 0x2000;

// Bits of TelnetChannel::flags2.
inline constexpr uint16_t kCh2LocalEcho = 0x0001;
inline constexpr uint16_t kCh2CrAlone = 0x0002;
inline constexpr uint16_t kCh2NvtCr = 0x0004;
inline constexpr uint16_t kCh2Tn3270e = 0x0008;
inline constexpr uint16_t kCh2GoAhead = 0x0010;
inline constexpr uint16_t kCh2EndOfRecord = 0x0020;
inline constexpr uint16_t kCh2MarkSeen = 0x0040;
inline constexpr uint16_t kCh2NegotiationStarted = 0x0080;
inline constexpr uint16_t kCh2LineMode = 0x0100;
inline constexpr uint16_t kCh2CrLf = 0x0200;

// Telnet modes (the emulation's kind at connect).
inline constexpr uint32_t kModeNvt = 0;
inline constexpr uint32_t kMode3270 = 1;
inline constexpr uint32_t kMode5250 = 2;
inline constexpr uint32_t kModeRecord = 3;

// A byte buffer with the data at [offset, offset + count).
struct StreamBuffer {
  static constexpr uint16_t kCapacity = 2248;

  uint16_t capacity = kCapacity;
  uint16_t count = 0;
  uint16_t offset = 0;
  std::array<uint8_t, kCapacity> data{};

  // The free space after the data when it holds n bytes, else null.
  uint8_t* Reserve(size_t n);
  // Counts n more bytes written into the reserved space.
  void Commit(size_t n);
  void Reset() { count = offset = 0; }
  const uint8_t* Front() const { return data.data() + offset; }
  // Removes n bytes from the front.
  void Drop(size_t n);
};

// A negotiation or subnegotiation handler of an option entry.
using OptionHandler = void (*)(uint8_t channel, int entry);
// What runs when a record's header bytes have arrived.
using HoldHandler = void (*)(uint8_t channel);

// One telnet option a connection supports: the option, its handlers and
// the state of each side.
struct TelnetOptionState {
  uint16_t option = 0;
  OptionHandler negotiate = nullptr;
  OptionHandler subnegotiate = nullptr;
  // Our side (WILL/WONT) and the host's side (DO/DONT); 0 means not in use.
  uint16_t local = 0;
  uint16_t remote = 0;
  uint16_t subState = 0;
};
inline constexpr int kOptionEntries = 12;

// Bytes that must be present before the input is delivered, and what to do
// with them.
struct HeaderHold {
  uint8_t count = 0;
  uint8_t reload = 0;
  HoldHandler handler = nullptr;
  uint8_t dataType = 0;
  uint8_t responseFlag = 0;
  // As received, in network order.
  uint16_t sequence = 0;
};

// What the transport did not take, sent before anything else.
struct Overflow {
  static constexpr size_t kCapacity = 100;
  uint8_t sendFlags = 0;
  uint64_t count = 0;
  std::array<uint8_t, kCapacity> data{};
};

// The stream buffers of a connection, made when it is initialised and freed
// when it closes.
struct ChannelStreams {
  StreamBuffer receive;
  StreamBuffer input;
  StreamBuffer output;
  HeaderHold hold;
  Overflow overflow;
};

struct TelnetChannel {
  static constexpr size_t kCommandCapacity = 200;
  static constexpr size_t kLocationCapacity = 40;

  CommsSession* session = nullptr;
  // The channel's own number while a connection exists, 255 when none.
  uint64_t socket = 255;
  uint16_t flags = 0;
  uint16_t flags2 = 0;
  // TIMING-MARK or Data Mark replies still awaited.
  uint16_t pendingMarks = 0;
  // The command after IAC: byte 0 the command, 1 the option, then the
  // subnegotiation data.
  std::array<uint8_t, kCommandCapacity> command{};
  uint16_t commandLength = 0;
  // A subnegotiation too long for the command buffer is skipped to its end.
  bool discardingSubnegotiation = false;
  uint8_t discardLast = 0;
  uint32_t telnetMode = kModeNvt;
  uint16_t rows = 0;
  uint16_t columns = 0;
  uint32_t lastSend = 0;
  uint16_t busy = 0;
  // Outbound TN3270E header.
  uint32_t outboundDataType = 0;
  uint16_t outboundSequence = 0;
  // Bit 1: the emulation is a printer.
  uint16_t sessionKind = 0;
  int32_t sendLoc = 0;
  std::array<char, kLocationCapacity> location{};
  uint8_t tn3270eEnabled = 0;
  uint8_t silentErrors = 0;
  uint8_t lineMode = 0;
  uint8_t useIpv6 = 0;
  uint8_t nawsActive = 0;
  // Position in the terminal-type list; 255 before the first SEND.
  uint8_t termTypeIndex = 255;
  // Notices for the emulation, returned before any host data.
  std::vector<uint8_t> insert;
  // Status texts made while the input filter writes into the input wait
  // here until its output is in place.
  bool filtering = false;
  std::string heldText;
  // The host closed an NVT connection: the closing notice goes into the
  // input once the host's data is read and the kernel knows.
  bool closingNoticeDue = false;
  SecureLayer* secureLayer = nullptr;
  std::array<TelnetOptionState, kOptionEntries> options{};
  std::unique_ptr<ChannelStreams> streams;
};

// Prepares the table (every record free). Always 0.
int init_channels();
TelnetChannel& Channel(uint8_t channel);
// The lowest free channel, or 255.
uint8_t FindFreeChannel();
// Closes the channel's connection and frees the record: kStreamOk, or
// kStreamBusy while received data still waits to be read (nothing is closed
// then). kStreamOk for 255.
int32_t close_channel(uint8_t channel);
// As close_channel, dropping any unread data: a closed session never leaves
// its channel taken.
void release_channel(uint8_t channel);

}  // namespace ql
