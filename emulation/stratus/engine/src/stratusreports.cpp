// The terminal's answers to the host's enquiries: the cursor reports, the
// identity, the answerback message and its load. The reports go straight
// to the connection in every communication mode; the ACK of ENQ passes
// the outgoing-character hook like typed text.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// Texts taken from the settings are cut at this many characters.
constexpr size_t kReplyLimit = 133;
constexpr size_t kAnswerbackSize = 20;
constexpr char16_t kEm = 0x19;

constexpr DelimitedText::Format kAnswerbackFormat{.capacity = kAnswerbackSize,
                                                  .delimiters = u"\x19",
                                                  .whenFull = DelimitedText::WhenFull::kFinish};

char16_t Offset32(int32_t n) { return static_cast<char16_t>(n + 32); }

void SendReply(EmulSession& session, std::u16string_view reply) {
  if (!reply.empty()) session.SendRaw(reply.data(), std::min(reply.size(), kReplyLimit), EmulSession::kSourceAnswer);
}

}  // namespace

void TviStratusEx::ReportCursor() {
  const StratusPage& page = Page();
  const char16_t reply[] = {Offset32(page.logicalCursorRow), Offset32(page.cursorColumn), kCr};
  SendReply(Session(), {reply, std::size(reply)});
  UpdateStatusLine(kRefreshNothing);
}

// ESC / always answers (its page, row and column offset by 32); ESC [ ? Pn n
// in decimal.
void TviStratusEx::ReportPageCursor(const ControlParameters& parameters) {
  const StratusPage& page = Page();
  const char16_t pageDigit = static_cast<char16_t>(u'0' + currentPage_);
  std::u16string reply;
  if (parameters.Final() == u'/') {
    reply = {pageDigit, Offset32(page.logicalCursorRow), Offset32(page.cursorColumn), kCr};
  } else {
    reply = {kEsc, u'[', pageDigit, u';'};
    AppendDecimal(reply, page.logicalCursorRow, 2);
    reply += u';';
    AppendDecimal(reply, page.cursorColumn, 3);
    reply += u'R';
  }
  SendReply(Session(), reply);
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::SendTerminalId() {
  SendReply(Session(), TerminalIDOverride && !TerminalIDResponse.empty() ? std::u16string_view(TerminalIDResponse)
                                                                          : TerminalId());
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::SendAnswerback() {
  switch (CompatibilityIndex()) {
    case kOwnIdentity:
      if (!answerback_.empty())
        SendReply(Session(), answerback_);
      else if (AnswerBackEnabled)
        SendReply(Session(), AnswerBackMsg);
      break;
    case kTvi950Identity:
      Session().SendChar(kAck, EmulSession::kSourceAnswer);
      break;
    default:
      break;
  }
  UpdateStatusLine(kRefreshNothing);
}

// ESC ^ c: c starts the text unless it is EM, which leaves it empty; the
// host's next characters follow up to EM or the twentieth.
void TviStratusEx::LoadAnswerback(const ControlParameters& parameters) {
  answerback_.clear();
  const char16_t first = parameters.Character(0);
  if (first == kEm) return;
  answerbackLoad_.Begin(kAnswerbackFormat);
  if (answerbackLoad_.Take(first) == DelimitedText::Step::kEnded) {
    AnswerbackLoaded(answerbackLoad_.Text(), answerbackLoad_.Delimiter());
    return;
  }
  Session().SetNextCharHook(&TakeDelimitedText<&TviStratusEx::answerbackLoad_, &TviStratusEx::AnswerbackLoaded>);
}

void TviStratusEx::AnswerbackLoaded(std::u16string_view text, char16_t) { answerback_ = text; }

}  // namespace ql::stratus
