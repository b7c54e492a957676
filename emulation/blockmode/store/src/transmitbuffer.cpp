/*
 * Gathers outgoing text and sends it raw through the session. Start empties the text and puts STX
 * and a space first for STX framing; each append then lowers the sent and framed marks, and Flush
 * raises the sent mark.
 */
#include "blockstore/transmitbuffer.h"

#include "api/commsmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"

namespace ql::block {

BlockTransmitBuffer::BlockTransmitBuffer(EmulSession& session) : session_(session) { text_.reserve(kInitialRoom); }

void BlockTransmitBuffer::Start(int32_t framing) {
  text_.clear();
  sent_ = false;
  framed_ = false;
  kind_ = framing;
  if (framing == kFramingStx) text_ += u"\x02 ";
}

void BlockTransmitBuffer::AppendChar(char16_t character) {
  text_ += character;
  sent_ = false;
  framed_ = false;
}

void BlockTransmitBuffer::AppendText(const char16_t* text) {
  if (text) text_ += text;
  sent_ = false;
  framed_ = false;
}

void BlockTransmitBuffer::AppendChars(const char16_t* text, size_t count) {
  if (text) text_.append(text, count);
  sent_ = false;
  framed_ = false;
}

int32_t BlockTransmitBuffer::Flush(bool clear) {
  int32_t result = TE_OK;
  if (!text_.empty()) {
    result = session_.SendRaw(text_.data(), text_.size(), EmulSession::kSourceAnswer);
    // Returns before the text is cleared or marked as sent, so a later Flush can send it again.
    if (result == TE_BUFFERFULL) return result;
    if (endOfRecord_) session_.CommsMessage(kCmMsgEndOfRecord, 0, 0);
    if (clear) Clear();
  }
  sent_ = true;
  return result;
}

}  // namespace ql::block
