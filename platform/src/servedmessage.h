// The message that the calling thread serves for another thread or process,
// so that its procedure can answer early (ReplyMessage) and learn who asked
// (ql::SenderWindow).
#pragma once

#include <sys/types.h>

#include "platform/messages.h"

namespace ql {

class ServedMessage {
 public:
  // senderProcess: the asking process, 0 for a thread of this process.
  explicit ServedMessage(pid_t senderProcess) : senderProcess_(senderProcess) {}
  virtual ~ServedMessage() = default;

  pid_t SenderProcess() const { return senderProcess_; }
  bool Answered() const { return answered_; }
  // Releases the sender with the result, once; false when already answered.
  bool AnswerNow(LRESULT result) {
    if (answered_) return false;
    answered_ = true;
    Answer(result);
    return true;
  }

 protected:
  virtual void Answer(LRESULT result) = 0;

 private:
  const pid_t senderProcess_;
  bool answered_ = false;
};

// Makes the message current on the calling thread while it lives (null: a
// message that nobody waits for, such as a posted one).
class ServingScope {
 public:
  explicit ServingScope(ServedMessage* message);
  ~ServingScope();
  ServingScope(const ServingScope&) = delete;
  ServingScope& operator=(const ServingScope&) = delete;

 private:
  ServedMessage* const outer_;
};

ServedMessage* CurrentServedMessage();

}  // namespace ql
