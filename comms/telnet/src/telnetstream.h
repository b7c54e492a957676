// The bytes of an open telnet channel, both ways. In: received from the
// transport, telnet commands handed to the option engine, CR NUL reduced,
// record headers held back and record ends kept, then delivered to the
// session. Out: IAC doubled, CR translated, small writes gathered, what the
// transport does not take held in a small overflow. Also the keep-alive,
// and status texts and notices put into the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "telnetchannel.h"

namespace ql {

// Codes of the channel routines (the session's transfer codes).
inline constexpr int32_t kStreamOk = 0;
inline constexpr int32_t kStreamGone = 10;
inline constexpr int32_t kStreamBusy = 20;
inline constexpr int32_t kStreamRecordEnd = 30;
inline constexpr int32_t kStreamMore = 40;

// The largest receive in one call.
inline constexpr int32_t kReceiveChunk = 2048;
// Writes below this are gathered in the output buffer.
inline constexpr size_t kGatherLimit = 256;
// The record-end marker of telnet mode 3.
inline constexpr uint8_t kEndMarker[3] = {0xFE, 0x1E, 0x1F};

// Delivers what is ready to the session's buffer: 0 a notice, 10 gone, 20
// busy, 30 end of record, 40 data (count is the bytes asked for on entry and
// delivered on return).
int32_t READBLOCK(uint8_t channel, uint8_t* buffer, uint32_t& count);
// Takes the session's bytes for the host: kStreamOk, or kStreamBusy when
// they cannot be taken now (count is the bytes offered on entry and taken on return).
int32_t WRITEBLOCK(uint8_t channel, const uint8_t* data, uint32_t& count);
// Bytes for the host as they are; the bytes taken.
size_t PUT_DATA(uint8_t channel, const uint8_t* data, size_t length);
// Sends what the overflow and the output buffer hold.
void PUSHDATA(uint8_t channel);
// Sends to the transport; what it does not take (up to 100 bytes) goes into
// the overflow. The bytes sent or held.
size_t send_data(uint8_t channel, const uint8_t* data, size_t length, uint8_t sendFlags);
void SendEndOfRecord(uint8_t channel);
// Polls the transport and receives.
void load_printer(uint8_t channel);
// A status text put into the input as if received: the bytes put, 256 in
// data mode (nothing put), 0 without room.
int32_t InjectText(uint8_t channel, std::string_view text);
// The closing notice of a connection the host closed, put into the input
// once the host's data is all read; whether it was put.
bool PutClosingNotice(uint8_t channel);
// A notice for the emulation, read before the next host data; replaces one
// not yet read.
void QueueControlBlock(uint8_t channel, const uint8_t* bytes, size_t length);
// Received bytes not yet delivered.
size_t PendingInput(uint8_t channel);
// Bytes for the host gathered or held, not yet sent.
size_t PendingOutput(uint8_t channel);
void SetHeaderHold(uint8_t channel, uint8_t holdCount, HoldHandler handler);
// Room the local echo of a write may fill.
struct EchoArea {
  uint8_t* at = nullptr;
  size_t room = 0;
  size_t used = 0;
};
// The data with IAC doubled and CR translated, through PUT_DATA; the data
// bytes taken.
size_t PutEscaped(uint8_t channel, const uint8_t* data, size_t length, EchoArea* echo);
// The receive buffer's bytes through the command engine into the output:
// the data bytes produced.
uint16_t FilterInput(uint8_t channel, uint8_t* output);
void MarkClosed(uint8_t channel);
void PollChannel(uint8_t channel);
// The channel's buffers made or emptied for a new connection.
void ResetStreams(uint8_t channel);

// The hold handlers of TN3270E records and of 5250 records.
void HoldTn3270eHeader(uint8_t channel);
void Hold5250Header(uint8_t channel);
inline constexpr uint8_t kTn3270eHeaderSize = 5;
inline constexpr uint8_t k5250HeaderSize = 6;

}  // namespace ql
