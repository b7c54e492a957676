// The protocol's frame: taking one message and dispatching it by its type
// and code, holding a message the connection cannot take, timing out reads,
// read replies and breaks.
#include "vtprotocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

namespace ql::nsvt {

namespace {

// "hh:mm:ss yyyy" with its line break, then the milliseconds.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  return FormatA("%02d:%02d:%02d %d\n.%03d", local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900,
                 static_cast<int>(ms));
}

}  // namespace

void ByteQueue::Compact() {
  if (read < bytes.size()) return;
  bytes.clear();
  read = 0;
}

// Takes only what still fits and returns that count, so the caller has to keep the rest. With a
// capacity of 100 and 90 waiting, 20 offered bytes leave 10 appended. When more is waiting than
// the capacity allows, the room is 0 instead of an unsigned subtraction that wraps.
size_t ByteQueue::Append(const uint8_t* data, size_t count, size_t capacity) {
  Compact();
  const size_t room = capacity > Waiting() ? capacity - Waiting() : 0;
  const size_t appended = std::min(count, room);
  bytes.append(reinterpret_cast<const char*>(data), appended);
  return appended;
}

bool VtProtocol::ProcessPacket() {
  // While a held message cannot go, no new one is taken: its handler answers through Put, which
  // refuses a message as long as another is held.
  if (!Put(nullptr, 0)) return false;
  if ((d_.vtFlags & kVtReadOutstanding) && d_.readDeadlineMs != 0 && services_.NowMs() >= d_.readDeadlineMs)
    TimeOutRead();
  // Handlers build their answers in this buffer, and an answer can be longer than the message it
  // replaces. The clearing makes the bytes past the received ones zero rather than leftovers of an
  // earlier message.
  d_.received.fill(0);
  d_.receivedLength = link_.NextMessage(d_.received.data());
  if (d_.receivedLength == 0) return false;
  const uint8_t* message = d_.received.data();
  if (services_.Tracing(3)) {
    services_.Log(FormatA("\n%s:VT_PROCESSPACKET: len %d, type is (%d,%d):\n", TimeStamp(), d_.receivedLength,
                          message[kTypeAt], message[kCodeAt]));
  }
  if (services_.Tracing(5)) services_.LogHex(message, d_.receivedLength);
  Dispatch();
  return true;
}

void VtProtocol::Dispatch() {
  const uint8_t* message = d_.received.data();
  const uint8_t type = message[kTypeAt];
  const uint8_t code = message[kCodeAt];
  // Another protocol, or a type or code beyond the highest, is dropped without an answer; a pair
  // in range that has no case below gets the not-implemented reply.
  if (message[kProtocolAt] != kProtocol || type > kHighestType || code > kHighestCode) return;
  switch (type << 8 | code) {
    case 0x0001: ApplicationMonitorRequest(); break;
    case 0x0002: Termination(); break;
    case 0x0003: LogonInformation(); break;
    case 0x0100: TerminalMonitorReply(); break;
    case 0x0200: ReadRequest(); break;
    case 0x0201: WriteRequest(); break;
    case 0x0203: AbortRequest(); break;
    case 0x0400: SetBreak(); break;
    case 0x0401: DriverRequest(); break;
    case 0x0700: break;
    case 0x0800: MpeControl(); break;
    case 0x0A00: UndocumentedRequest(); break;
    default: NotImplemented(); break;
  }
}

bool VtProtocol::Put(const uint8_t* message, size_t length) {
  if (d_.heldLength > 0) {
    if (!link_.SendPacket(d_.held.data(), d_.heldLength)) return false;
    d_.heldLength = 0;
  }
  if (!message || length == 0) return true;
  if (!link_.SendPacket(message, length)) {
    // The copy is needed because callers pass a stack buffer or the received message, which the
    // next one overwrites. Put then returns true, so callers treat a held message as sent.
    d_.heldLength = std::min(length, d_.held.size());
    std::memcpy(d_.held.data(), message, d_.heldLength);
  }
  return true;
}

bool VtProtocol::Holds(size_t length, bool request) {
  if (d_.receivedLength >= length) return true;
  services_.Trace(0, "VT: message of %d bytes too short for its fields (%d)\n", d_.receivedLength, length);
  if (request) {
    // A reply's type is the request's plus one, so a read of type 2 is refused with type 3. Code
    // and reference stay as received.
    uint8_t* message = d_.received.data();
    message[kTypeAt] = static_cast<uint8_t>(message[kTypeAt] + 1);
    Reply(message[kTypeAt], 12, kStatusFailed, kStatusInvalid);
  }
  return false;
}

void VtProtocol::Answer(uint8_t type, size_t length) {
  uint8_t* message = d_.received.data();
  PutWord(message, kLengthAt, static_cast<uint16_t>(length));
  message[kTypeAt] = type;
  Put(message, length);
}

void VtProtocol::Reply(uint8_t type, size_t length, uint16_t word1, uint16_t word2) {
  uint8_t* message = d_.received.data();
  PutWord(message, kWord1At, word1);
  if (length >= kWord2At + 2) PutWord(message, kWord2At, word2);
  Answer(type, length);
}

// Also used for success, when a write is acknowledged. Bytes 12 and 13 are the data count of a
// type 3 reply and would otherwise still carry bytes of the request.
void VtProtocol::ReplyFailure(uint16_t word1, uint16_t word2) {
  uint8_t* message = d_.received.data();
  message[12] = 0;
  message[13] = 0;
  Reply(3, 14, word1, word2);
}

// Built in its own buffer because the received message is by now a different one, and AbortRequest
// still needs it for a second reply. The reference saved by ReadRequest ties the reply to its
// read; the data count stays 0.
void VtProtocol::SendReadReply(uint16_t word1, uint16_t word2) {
  uint8_t reply[kReadReplyHeader] = {};
  PutWord(reply, kLengthAt, kReadReplyHeader);
  reply[kProtocolAt] = kProtocol;
  reply[kTypeAt] = 3;
  PutWord(reply, kReferenceAt, d_.readReference);
  PutWord(reply, kWord1At, word1);
  PutWord(reply, kWord2At, word2);
  Put(reply, sizeof reply);
}

void VtProtocol::TimeOutRead() {
  SendReadReply(kStatusFailed, kStatusInvalid);
  d_.vtFlags &= static_cast<uint8_t>(~kVtReadOutstanding);
  d_.readDeadlineMs = 0;
}

size_t VtProtocol::SendData(const uint8_t* data, size_t count) {
  if (!Put(nullptr, 0) || !(d_.vtFlags & kVtReadOutstanding)) return 0;
  // A read of 80 that is offered 200 bytes sends 80 and returns 80; the other 120 remain the
  // caller's.
  const size_t n = std::min({count, static_cast<size_t>(d_.sndlength), kMessageCapacity});
  uint8_t reply[kLongestOutgoing] = {};
  PutWord(reply, kLengthAt, static_cast<uint16_t>(n + kReadReplyHeader));
  reply[kProtocolAt] = kProtocol;
  reply[kTypeAt] = 3;
  PutWord(reply, kReferenceAt, d_.readReference);
  PutWord(reply, kWord1At, kStatusDone);
  PutWord(reply, kWord2At, kStatusDone);
  // In block mode fewer bytes than the host asked for, such as 20 of 80, still go out, but marked
  // as failed with the short-block status.
  if (d_.driverMode == kDriverBlock && n < d_.sndlength) {
    PutWord(reply, kWord1At, kStatusFailed);
    PutWord(reply, kWord2At, kStatusShortBlock);
    services_.Trace(-1, "BLOCKMODE: bytes = %d, vtdesc->sndlength = %d\n", n, d_.sndlength);
  }
  PutWord(reply, 12, static_cast<uint16_t>(n));
  // The data pointer is null when a typed-ahead carriage return completes a read with no bytes.
  if (n > 0) std::memcpy(reply + kReadReplyHeader, data, n);
  services_.Trace(3, "VT_SendData: DriverMode = %d.\n", d_.driverMode);
  services_.Trace(5, "\n%s:VT_SENDDATA: %d bytes\n", TimeStamp(), n);
  if (!Put(reply, n + kReadReplyHeader)) return 0;
  d_.vtFlags &= static_cast<uint8_t>(~kVtReadOutstanding);
  d_.readDeadlineMs = 0;
  return n;
}

int32_t VtProtocol::Break(uint8_t number) {
  const uint8_t which = number == kBreakSubsystem ? 0 : 1;
  if (d_.breakEnables[which] == 0) {
    services_.Trace(0, "Break %d(%s) is disabled!\n", number, which == 0 ? "VTBK_SUBSYST" : "VTBK_SYST");
    return 0;
  }
  // The counter is shared with the terminal-monitor request, so both draw their references from
  // one sequence; the message carries its low 16 bits.
  ++d_.requestCounter;
  uint8_t message[10] = {};
  PutWord(message, kLengthAt, sizeof message);
  message[kProtocolAt] = kProtocol;
  message[kTypeAt] = 6;
  PutWord(message, kReferenceAt, static_cast<uint16_t>(d_.requestCounter));
  PutWord(message, kWord1At, number);
  return Put(message, sizeof message) ? 0 : -1;
}

}  // namespace ql::nsvt
