// The host's enquiries: ENQ answered with ACK, and the answerback message
// the host loads, switches and asks for (Wyse 60 and 350).
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "wyse/wyseex.h"

namespace ql::wyse {
namespace {

// ESC c ; before the text, EM after it.
constexpr size_t kAnswerbackIntroducer = 3;
constexpr size_t kAnswerbackTerminator = 1;

}  // namespace

void WyseEx::OnEnquiry() {
  // ENQ ends the host-controlled local buffering; only otherwise is it an
  // enquiry.
  if (LocalEchoControl && localEchoActive_) {
    OnLocalEchoEnd();
    return;
  }
  if (personality == kWyse50 || Ack) Session().SendChar(0x06, EmulSession::kSourceAnswer);
}

void WyseEx::OnAnswerbackMode(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  AnswerbackOn = parameters.Final() == u'!';
}

void WyseEx::OnLoadAnswerback(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  const std::u16string_view sequence = parameters.sequence;
  if (sequence.size() < kAnswerbackIntroducer + kAnswerbackTerminator) return;
  Answerback = std::u16string(
      sequence.substr(kAnswerbackIntroducer, sequence.size() - kAnswerbackIntroducer - kAnswerbackTerminator));
}

void WyseEx::OnSendAnswerback() {
  if (!Wyse60Or350() || !AnswerbackOn) return;
  const std::u16string text = Answerback;
  Session().SendChars(text.data(), text.size(), EmulSession::kSourceAnswer);
}

}  // namespace ql::wyse
