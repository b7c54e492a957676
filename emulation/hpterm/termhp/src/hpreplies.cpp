// What the terminal answers when a request is carried out: the status
// reports, the cursor's position, the identities and the fixed texts, each
// with its terminator, sent as bytes.
#include <initializer_list>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

// The texts of ESC * s - n ^, n 1 to 4.
constexpr std::u16string_view kFixedStatusTexts[] = {u"C !#", u"A ", u"B  ", u"B\" "};

// At least three digits, with leading zeros.
std::u16string ThreeDigits(int32_t value) {
  const std::string digits = std::to_string(value);
  std::u16string text(digits.size() < 3 ? 3 - digits.size() : 0, u'0');
  text.append(digits.begin(), digits.end());
  return text;
}

// A status character: its base plus the value of each bit that is on.
struct StatusBit {
  bool on;
  int32_t value;
};
char16_t StatusChar(char16_t base, std::initializer_list<StatusBit> bits) {
  int32_t sum = base;
  for (const StatusBit& bit : bits) sum += bit.on ? bit.value : 0;
  return static_cast<char16_t>(sum);
}

}  // namespace

void HPEm::PerformRequest(int32_t type, const PendingRequest& request) {
  using Performer = void (*)(HPEm& terminal, const PendingRequest& request);
  static constexpr Performer kPerformers[kRequestTypeCount] = {
      [](HPEm& t, const PendingRequest& r) { t.SendPrimaryStatus(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendSecondaryStatus(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendDeviceStatus(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendCursorPosition(r); },
      [](HPEm& t, const PendingRequest& r) { t.TransmitFunctionKey(r.argument); },
      [](HPEm& t, const PendingRequest&) { t.TransmitEnter(); },
      [](HPEm& t, const PendingRequest& r) { t.SendCompletionStatus(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendTerminalIdentity(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendSelect(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendFixedStatus(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendDeviceIdentity(r); },
      [](HPEm& t, const PendingRequest& r) { t.SendIdentification(r); },
  };
  if (type < 0 || type >= kRequestTypeCount || !kPerformers[type]) return;
  kPerformers[type](*this, request);
}

// ---- terminators -----------------------------------------------------------------

std::u16string HPEm::TextTerminator() const {
  if (Block == 0 || LinePage == kLineTransmissions) return AutoLF != 0 ? u"\r\n" : u"\r";
  if (nsVtLink_) return u"\r";
  return std::u16string(1, static_cast<char16_t>(BlockTerm));
}

std::u16string HPEm::StatusTerminator() const { return nsVtLink_ ? std::u16string() : TextTerminator(); }

void HPEm::SendReply(std::u16string_view reply) {
  Session().SendRaw(reply.data(), reply.size(), EmulSession::kSourceAnswer);
}

// ---- the replies ---------------------------------------------------------------------

void HPEm::SendPrimaryStatus(const PendingRequest&) {
  std::u16string reply = {kEsc, u'\\', u'?'};
  reply += StatusChar(u'0', {{XmitFnctn != 0, 1}, {Spow, 2}, {InhEOLWrap, 4}, {LinePage == kPageTransmissions, 8}});
  reply += StatusChar(u'0', {{InhHndShk, 4}, {InhDC2, 8}});
  reply += StatusChar(u'8', {{CapsLocked, 1}, {Block != 0, 2}, {AutoLF != 0, 4}});
  reply += StatusChar(u'0', {{requests_[kCursorPositionRequest].pending, 1},
                             {requests_[kUserKeyRequest].pending, 2},
                             {requests_[kBlockTransmissionRequest].pending, 4},
                             {requests_[kSecondaryStatusRequest].pending, 8}});
  reply += u"00";
  SendReply(reply + StatusTerminator());
}

void HPEm::SendSecondaryStatus(const PendingRequest&) {
  std::u16string reply = {kEsc, u'|', u'0', u'5', u'0'};
  reply += StatusChar(u'0', {{EscXfer != 0, 1}});
  reply += u"00";
  const bool lastLineReached = lastLine_ >= memory_.Lines() - 1;
  reply += StatusChar(u'0', {{memoryLocked_, 2}, {memoryLocked_ && !memoryFullMode_, 1},
                             {memoryFullMode_ && lastLineReached, 4}});
  SendReply(reply + StatusTerminator());
}

void HPEm::SendDeviceStatus(const PendingRequest& request) {
  std::u16string reply = {kEsc, u'\\', u'p', static_cast<char16_t>(u'0' + request.argument % 10), u'0', u'8'};
  reply += request.argument == 4 ? u'1' : u'0';
  SendReply(reply + StatusTerminator());
}

std::u16string HPEm::CursorPositionText(int32_t sensing) const {
  const bool absolute = sensing == kMemoryRowSensing;
  std::u16string text = {kEsc, u'&', u'a'};
  text += ThreeDigits(cursorColumn_);
  text += u'c';
  text += ThreeDigits(absolute ? topLine_ + cursorRow_ : cursorRow_);
  text += absolute ? u'R' : u'Y';
  return text;
}

void HPEm::SendCursorPosition(const PendingRequest& request) {
  SendReply(CursorPositionText(request.argument) + TextTerminator());
}

void HPEm::SendCompletionStatus(const PendingRequest& request) {
  SendReply(std::u16string(1, static_cast<char16_t>(request.argument)) + StatusTerminator());
}

void HPEm::SendTerminalIdentity(const PendingRequest&) { SendReply(UserTermID + TextTerminator()); }

void HPEm::SendSelect(const PendingRequest&) {
  std::u16string reply = SendCursorPosn ? CursorPositionText(kMemoryRowSensing) : std::u16string();
  reply += {kEsc, u'&', u'P'};
  SendReply(reply + TextTerminator());
}

void HPEm::SendFixedStatus(const PendingRequest& request) {
  if (request.argument < 1 || request.argument > 4) return;
  SendReply(std::u16string(kFixedStatusTexts[request.argument - 1]) + TextTerminator());
}

void HPEm::SendDeviceIdentity(const PendingRequest&) { SendReply(u"D@@@" + StatusTerminator()); }

void HPEm::SendIdentification(const PendingRequest& request) {
  const std::u16string* const texts[] = {&SerialNumber1, &SerialNumber2, &SerialNumber3};
  if (request.argument < 1 || request.argument > 3) return;
  SendReply(*texts[request.argument - 1] + TextTerminator());
}

}  // namespace ql::termhp
