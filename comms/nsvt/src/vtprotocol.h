// The NS/VT protocol layer of one connection: it handles the host's
// requests one message at a time (negotiation, reads and writes, abort,
// breaks, driver settings, MPE control, termination), answers them, and
// sends what the client originates: the terminal-monitor request, read
// replies carrying terminal input, and breaks.
//
// Every handler checks that the message holds the fields it reads: a
// request too short for them is answered as failed and invalid, a reply
// too short is dropped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vtdesc.h"
#include "vtlink.h"

namespace ql::nsvt {

class VtProtocol {
 public:
  VtProtocol(VtDesc& desc, VtLink& link, VtServices& services) : d_(desc), link_(link), services_(services) {}

  // Handles at most one received message, after sending a held message
  // and timing out an expired read; whether a message was taken.
  bool ProcessPacket();
  // Sends the held message first; false when it still cannot go (the new
  // message is then neither sent nor kept). Else sends the new message,
  // holding it when the connection still has an unsent tail. With no new
  // message, true once nothing is held.
  bool Put(const uint8_t* message, size_t length);
  // A read reply carrying up to sndlength of the bytes; the count sent
  // (or held), 0 when nothing could be sent or no read is outstanding.
  size_t SendData(const uint8_t* data, size_t count);
  // Sends the break when the host enabled it: 0 sent or disabled, -1 not
  // sent.
  int32_t Break(uint8_t number);

 private:
  void Dispatch();
  // A received message is at least `length` long; else it is refused
  // (requests) and false.
  bool Holds(size_t length, bool request);
  // Sends the received message as a reply of the type and length; the
  // bytes not set stay as received.
  void Answer(uint8_t type, size_t length);
  // Answer with the first word, and the second when the reply holds it.
  void Reply(uint8_t type, size_t length, uint16_t word1, uint16_t word2);
  // A 14-byte reply of type 3 with the two words.
  void ReplyFailure(uint16_t word1, uint16_t word2);
  void SendReadReply(uint16_t word1, uint16_t word2);
  void TimeOutRead();

  void NotImplemented();
  void ApplicationMonitorRequest();
  void SendTerminalMonitorRequest();
  void TerminalMonitorReply();
  void Termination();
  void LogonInformation();
  void ReadRequest();
  void WriteRequest();
  void AbortRequest();
  void SetBreak();
  void DriverRequest();
  void MpeControl();
  void UndocumentedRequest();
  // A character typed ahead of a single-character read, sent with this read.
  void SendOverflowCharacter();

  VtDesc& d_;
  VtLink& link_;
  VtServices& services_;
};

}  // namespace ql::nsvt
