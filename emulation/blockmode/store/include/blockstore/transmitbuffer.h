// The text a block-mode read-back gathers for the host, and its send: each
// character's low byte in one block through the session's raw send path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ql {
class EmulSession;
}

namespace ql::block {

class BlockTransmitBuffer {
 public:
  static constexpr size_t kInitialRoom = 1024;

  explicit BlockTransmitBuffer(EmulSession& session);

  // How Start opens a transmission: STX and a space before the data.
  static constexpr int32_t kFramingStx = 1;

  // Empties the buffer; with kFramingStx the text starts with STX and a
  // space, with any other framing it starts empty. The framing is kept as
  // the transmission's kind.
  void Start(int32_t framing);
  int32_t Kind() const { return kind_; }
  // Each block sent is followed by the comms module's end-of-record
  // message (its answer unread).
  void SetEndOfRecord(bool on) { endOfRecord_ = on; }
  // Each append clears the sent and framed flags.
  void AppendChar(char16_t character);
  // Up to the terminating zero.
  void AppendText(const char16_t* text);
  void AppendChars(const char16_t* text, size_t count);
  void Clear() {
    text_.clear();
    framed_ = false;
  }
  // The text's first `length` characters kept.
  void Truncate(size_t length) {
    text_.resize(std::min(length, text_.size()));
    framed_ = false;
  }
  // The emulation has closed the block with its trailer: a resend sends it
  // as it is. Start and every append or cut open it again.
  void MarkFramed() { framed_ = true; }
  bool Framed() const { return framed_; }

  // Sends what the buffer holds and answers what the send path answered.
  // When the kernel's output queue is full (TE_BUFFERFULL) the text stays,
  // unsent, for the next flush; otherwise it is sent (or the session has no
  // connection to send it on), the sent flag is set and, with `clear`, the
  // buffer emptied. An empty buffer sends nothing and answers TE_OK.
  int32_t Flush(bool clear);

  bool Sent() const { return sent_; }
  bool HasData() const { return !text_.empty(); }
  size_t Length() const { return text_.size(); }
  std::u16string_view Text() const { return text_; }

 private:
  EmulSession& session_;
  std::u16string text_;
  bool sent_ = false;
  bool framed_ = false;
  int32_t kind_ = 0;
  bool endOfRecord_ = false;
};

}  // namespace ql::block
