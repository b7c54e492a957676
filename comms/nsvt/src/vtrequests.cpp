// The handlers of the host's messages, each answering in place in the
// received message.
#include <algorithm>
#include <cstring>

#include "text/utf16.h"
#include "vtprotocol.h"

namespace ql::nsvt {

namespace {

// Indexed by the reason word of a termination. Entry 0 only keeps the numbers aligned, since
// Termination looks up nonzero reasons.
constexpr const char* kTerminationReasons[] = {
    "",
    "User Abort (1)",
    "Control Request (2)",
    "Program Error (3)",
    "Bad Negotiation (4)",
    "VTS Error (5)",
    "Logon Failed (6)",
    "Init Failed (7)",
    "No Device (8)",
};

// The options of a terminal driver request, from the highest bit down: the
// byte each is read from (0: none, logged as unknown).
struct DriverOption {
  uint16_t bit;
  const char* name;
  size_t byte;
};

// Bit 0x0800 and the seven lowest bits have no row: a request that sets them needs no extra byte
// for them, and they are only logged.
constexpr DriverOption kDriverOptions[] = {
    {0x8000, "TM_ECHO", 10},          {0x4000, "TM_EDITMODE", 11},   {0x2000, "TM_DRIVERMODE", 12},
    {0x1000, "TM_TERMCHAR", 14},      {0x0400, "TM_ECHOLINEDEL", 15}, {0x0200, "TM_BAUDRATE", 16},
    {0x0100, "TM_PARITY", 18},        {0x0080, "TM_PARITY_CHECK", 19},
};

const DriverOption* FindDriverOption(uint16_t bit) {
  for (const DriverOption& option : kDriverOptions)
    if (option.bit == bit) return &option;
  return nullptr;
}

// The terminal-monitor request's node text field.
constexpr size_t kNodeTextAt = 20;
constexpr size_t kNodeTextField = 51;
constexpr size_t kTerminalMonitorLength = 72;

}  // namespace

// The answer takes the request's type plus one, so type 4 with an unhandled code is answered as
// type 5. At 10 bytes it has room for the first word only.
void VtProtocol::NotImplemented() {
  services_.Trace(3, "VT: MESSAGE NOT IMPLEMENTED!!!\n");
  Reply(static_cast<uint8_t>(d_.received[kTypeAt] + 1), 10, kStatusNotImplemented, 0);
}

void VtProtocol::ApplicationMonitorRequest() {
  services_.Trace(-1, "App. Monitor Negotiation Request\n");
  // The last fixed field is the word at 40, hence 42 bytes.
  if (!Holds(42, true)) return;
  const uint8_t* message = d_.received.data();
  const uint16_t textOffset = Word(message, 38);
  const uint16_t textLength = Word(message, 40);
  // The offset is compared first so that the subtraction cannot go below zero. In a 45-byte
  // message a text of 3 at 42 just fits, while one at 44 has a single byte left and is refused.
  // Nothing has been stored yet, so a refusal leaves the settings as they were.
  if (textOffset != 0 && textLength != 0 && (textOffset > d_.receivedLength || textLength > d_.receivedLength - textOffset)) {
    services_.Trace(0, "VT: line-delete echo text (%d bytes at %d) lies outside the message\n", textLength, textOffset);
    uint8_t* reply = d_.received.data();
    reply[kTypeAt] = static_cast<uint8_t>(reply[kTypeAt] + 1);
    Reply(reply[kTypeAt], 12, kStatusFailed, kStatusInvalid);
    return;
  }
  // The settings and the echo text must be copied out before the reply is built, because it
  // overwrites the same buffer from byte 8 on.
  d_.echo = message[16];
  d_.charDel = message[18];
  d_.charDelEchoIndex = message[19];
  d_.lineDel = message[20];
  d_.lineDelEcho.clear();
  if (textOffset != 0 && textLength != 0)
    d_.lineDelEcho.assign(reinterpret_cast<const char*>(message + textOffset),
                          std::min<size_t>(textLength, kEchoTextCapacity));

  uint16_t negotiated = message[21] != 0 ? 0x0200 : 0;
  if (Word(message, 22) != 0 || message[24] != 0) {
    uint8_t status = 0;
    const int32_t result = services_.TypeaheadMessage(0, status);
    services_.Trace(-1, "After EMMessage, ret = %d, TA_status = %d\n", result, status);
    // Bit 0x0400 is set only when the host asked about typeahead and the service returned a
    // nonzero result.
    if (result != 0) negotiated |= 0x0400;
  }
  uint8_t* reply = d_.received.data();
  reply[12] = 0xC0;
  reply[13] = 0x00;
  reply[14] = 0x00;
  reply[15] = 0x16;
  PutWord(reply, 16, 12020);
  reply[18] = 6;
  reply[19] = 30;
  PutWord(reply, 20, negotiated);
  PutWord(reply, 22, 3);
  PutWord(reply, 24, 3);
  Reply(1, 28, kStatusDone, kStatusDone);
  // Must follow the reply, since the request is built over it in the same buffer.
  SendTerminalMonitorRequest();
}

// Turns the buffer that held the negotiation reply into a request of type 0, code 0. The protocol
// byte is not written because it is still the one Dispatch checked.
void VtProtocol::SendTerminalMonitorRequest() {
  uint8_t* message = d_.received.data();
  const std::string node = services_.NodeName().substr(0, kNodeNameCapacity);
  message[kCodeAt] = 0;
  PutWord(message, kReferenceAt, static_cast<uint16_t>(++d_.requestCounter));
  message[8] = 1;
  message[9] = 0;
  PutWord(message, 10, 4);
  std::memset(message + 12, ' ', 6);
  PutWord(message, 18, static_cast<uint16_t>(node.size()));
  // The field is cleared before the name goes in, so a short name is followed by zeros and not by
  // remains of the host's message. The word at 18 gives the length of the name after any cut.
  std::memset(message + kNodeTextAt, 0, kNodeTextField);
  std::memcpy(message + kNodeTextAt, node.data(), node.size());
  PutWord(message, kLengthAt, kTerminalMonitorLength);
  message[kTypeAt] = 0;
  Put(message, kTerminalMonitorLength);
}

void VtProtocol::TerminalMonitorReply() {
  services_.Trace(-1, "Terminal Monitor Negotiation Reply\n");
  // Needs the status word at 8 and the one byte at 10. Being a reply itself, a shorter message is
  // dropped without an answer.
  if (!Holds(11, false)) return;
  const uint8_t* message = d_.received.data();
  const uint16_t status = Word(message, kWord1At);
  // There are two ways to fail: a status other than done, shown in hex, or a done status with a
  // nonzero byte after it, meaning the link was rejected. Success shows nothing.
  if (status != kStatusDone) {
    services_.ShowBox(Latin1ToUtf16(
        FormatA("Terminal Negotiation Reply Failed: response code = 0x%02x.", status)));
  } else if (message[kWord2At] != 0) {
    services_.ShowBox(u"Terminal Negotiation Reply Failed: Comm. link rejected");
  }
}

void VtProtocol::Termination() {
  if (!Holds(12, true)) return;
  const uint16_t reason = Word(d_.received.data(), kWord2At);
  d_.received[kCodeAt] = 2;
  Reply(1, 10, kStatusDone, 0);
  // Reason 0 ends the session without a box. Reason 3 shows "Program Error (3)", and 9, just past
  // the table, shows "Unknown (9)".
  if (reason != 0) {
    const std::string text =
        reason < std::size(kTerminationReasons) ? kTerminationReasons[reason] : FormatA("Unknown (%u)", reason);
    services_.Trace(-1, "Connection Terminated by Host: %s\n", text);
    services_.ShowBox(u"Connection Terminated by Host: " + Latin1ToUtf16(text));
  }
  // The link is not closed here; the flag only records that the host has ended the session.
  d_.vtFlags |= kVtTerminated;
}

void VtProtocol::LogonInformation() {
  services_.Trace(-1, "Logon Info Request\n");
  d_.received[kCodeAt] = 3;
  // The answer is the 8-byte header alone, and since no field past the header is read, no length
  // check is needed.
  Answer(1, 8);
}

void VtProtocol::ReadRequest() {
  if (!Holds(14, true)) return;
  const uint8_t* message = d_.received.data();
  const uint16_t timeout = Word(message, 12);
  // The timeout comes in seconds: 30 sets a deadline 30000 ms from now. A deadline of 0 means the
  // read never expires, which is what ProcessPacket tests.
  d_.readDeadlineMs = timeout != 0 ? services_.NowMs() + uint64_t{timeout} * 1000 : 0;
  d_.sndlength = Word(message, kWord2At);
  // Saved because the read reply is usually sent later, when other messages have replaced this one
  // in the buffer.
  d_.readReference = Word(message, kReferenceAt);
  d_.readFlags = Word(message, kWord1At);
  d_.vtFlags |= kVtReadOutstanding | kVtGiveDc1;
  services_.Trace(3, "ReadData %u bytes, timeout %u, flags %04x\n", d_.sndlength, timeout, d_.readFlags);
  // Has to come last: SendData needs the outstanding flag, the length and the reference of this
  // read.
  SendOverflowCharacter();
}

void VtProtocol::SendOverflowCharacter() {
  if (d_.overpos >= d_.oversize) return;
  const uint8_t next = d_.overflow[d_.overpos];
  services_.Trace(3, "   overbuf char, vtdesc->oversize = %d, vtdesc->overpos = %d", d_.oversize, d_.overpos);
  // A carriage return completes the read with no data; another character is sent as a single byte.
  // One character is used per read, and taking the last one resets both positions to 0.
  if (next == '\r') {
    SendData(nullptr, 0);
  } else {
    SendData(&next, 1);
  }
  if (++d_.overpos >= d_.oversize) d_.overpos = d_.oversize = 0;
}

void VtProtocol::WriteRequest() {
  if (!Holds(18, true)) return;
  const uint8_t* message = d_.received.data();
  const uint16_t count = Word(message, 16);
  if (count != 0) {
    // Output still waiting in hostData is not overwritten; the write is refused as having no room,
    // just like one larger than the buffer.
    if (d_.hostDataLength != 0 || count > kMessageCapacity) {
      ReplyFailure(kStatusFailed, kStatusNoRoom);
      return;
    }
    // Holds has ensured 18 bytes, so the subtraction cannot go below zero. A 20-byte message that
    // announces 5 bytes carries only 2 and is refused as truncated.
    if (d_.receivedLength - 18 < count) {
      ReplyFailure(kStatusFailed, kStatusTruncated);
      return;
    }
    std::memcpy(d_.hostData.data(), message + 18, count);
  }
  d_.hostDataLength = count;
  d_.writeFlags = Word(message, 14);
  services_.Trace(3, "WriteData %d bytes, flags = %04x\n", count, d_.writeFlags);
  // Success is reported only when the host set the acknowledge flag, whereas the refusals above
  // are sent regardless.
  if (d_.writeFlags & kWriteAcknowledge) ReplyFailure(kStatusDone, kStatusDone);
}

void VtProtocol::AbortRequest() {
  services_.Trace(-1, "AbortIORequest\n");
  d_.vtFlags &= static_cast<uint8_t>(~kVtReadOutstanding);
  d_.readDeadlineMs = 0;
  services_.Trace(5, "\nSending Aborted IOReply\n");
  // The host gets two replies: this one ends the read under the read's own reference, and the next
  // answers the abort request, which is still intact in the received buffer.
  SendReadReply(kStatusFailed, kStatusAborted);
  Reply(3, 10, kStatusDone, 0);
}

void VtProtocol::SetBreak() {
  if (!Holds(10, true)) return;
  // Number and state are read first because the reply's status word is written over these two
  // bytes.
  const uint8_t number = d_.received[8];
  const uint8_t state = d_.received[9];
  services_.Trace(-1, "SetBreak %d to %d\n", number, state);
  uint16_t status = kStatusInvalid;
  // The check also bounds the array index; a higher number changes nothing and is answered as
  // invalid.
  if (number <= kBreakSystem) {
    d_.breakEnables[number] = state;
    status = kStatusDone;
  }
  Reply(5, 10, status, 0);
}

void VtProtocol::DriverRequest() {
  if (!Holds(kWord1At + 2, true)) return;
  const uint16_t mask = Word(d_.received.data(), kWord1At);
  size_t needed = kWord1At + 2;
  // Finds the furthest byte the selected options need before applying one, so a short request is
  // refused with no setting changed. Mask 0x9000 needs bytes 10 and 14, so 15 bytes; 0x0080 needs
  // 20.
  for (const DriverOption& option : kDriverOptions)
    if (mask & option.bit) needed = std::max(needed, option.byte + 1);
  if (!Holds(needed, true)) return;
  const uint8_t* message = d_.received.data();
  for (uint16_t bit = 0x8000; bit != 0; bit = static_cast<uint16_t>(bit >> 1)) {
    if (!(mask & bit)) continue;
    const DriverOption* option = FindDriverOption(bit);
    if (!option) {
      services_.Trace(2, "Terminal Driver Req: '%s'=%u,", "** Unknown Option **", bit & 0xFF);
      continue;
    }
    const uint8_t value = message[option->byte];
    services_.Trace(2, "Terminal Driver Req: '%s'=%u,", option->name, value);
    switch (bit) {
      case 0x8000:
        // Values 0 and 1 turn echo off, 2 and 3 turn it on, and higher ones leave it alone.
        if (value <= 1) d_.echo = 0;
        if (value == 2 || value == 3) d_.echo = 1;
        break;
      case 0x4000:
        // Two independent flags share this byte: 1 and 2 switch line editing, 3 and 4 switch the
        // suppression of the line feed echo.
        if (value == 1) d_.vtFlags |= kVtLineEditing;
        if (value == 2) d_.vtFlags &= static_cast<uint8_t>(~kVtLineEditing);
        if (value == 3) d_.vtFlags |= kVtNoLineFeedEcho;
        if (value == 4) d_.vtFlags &= static_cast<uint8_t>(~kVtNoLineFeedEcho);
        break;
      case 0x2000: d_.driverMode = value; break;
      case 0x1000: d_.termChar = value; break;
      // The remaining options are logged but change no setting, and the request is still answered
      // as done.
      default: break;
    }
  }
  Reply(5, 12, kStatusDone, kStatusDone);
}

void VtProtocol::MpeControl() {
  if (!Holds(12, true)) return;
  const uint8_t* message = d_.received.data();
  const uint16_t mask = Word(message, kWord1At);
  const uint8_t typeahead = message[11];
  services_.Trace(-1, "MPEControlRequest: reqmask = %4x, term_type = %d, typeahead_flag = %d\n", mask, message[10],
                  typeahead);
  uint16_t word1 = kStatusDone;
  uint16_t word2 = kStatusDone;
  // One of the four lowest bits is enough to refuse the whole request: with 0x1001 the typeahead
  // part is not carried out.
  if (mask & 0x000F) {
    word1 = kStatusInvalid;
  } else if (mask & 0x1000) {
    uint8_t status = typeahead;
    const int32_t result = services_.TypeaheadMessage(1, status);
    services_.Trace(-1, "After EMMessage, ret = %d, TAstatus = %d\n", result, status);
    // The service may change the status it is handed, so success needs both a zero result and the
    // requested value coming back.
    if (result != 0 || status != typeahead) word1 = word2 = kStatusFailed;
  }
  Reply(9, 12, word1, word2);
}

void VtProtocol::UndocumentedRequest() {
  services_.Trace(-1, "Unknown1Request: *** Undocumented protocol packet ***\n");
  d_.received[14] = 0;
  d_.received[15] = 68;
  Answer(11, 40);
}

}  // namespace ql::nsvt
