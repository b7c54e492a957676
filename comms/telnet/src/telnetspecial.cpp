/*
 * Answers messages addressed to a telnet session and turns socket failures into text for the user.
 * The handlers in kHandlers get the session as an untyped owner and reach its channel through
 * OpenChannelNumber(), while TelnetMessage() is given the channel directly. Whatever goes to the
 * host is first queued with PUT_DATA or one of the send functions, and PUSHDATA then tries to pass
 * it to the transport. Failures take two routes: an error box from ReportSocketError(), or text
 * placed in the channel's input by ReportConnectFailure(), which the terminal reads like host
 * output.
 */
#include "telnetspecial.h"

#include <string_view>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "commssession.h"
#include "framework/kernelerrors.h"
#include "newenviron.h"
#include "platform/errors.h"
#include "securelayer.h"
#include "telnetoptions.h"
#include "sslip.h"
#include "telnetstream.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr uint32_t kSizeLimit = 3528;


// The owner pointer has to come from a Communication*. Casting through that base first lets the
// compiler adjust the address for CommsSession, which a direct cast from void* would not do.
CommsSession& SessionOf(void* owner) {
  return static_cast<CommsSession&>(*static_cast<Communication*>(owner));
}

LRESULT OnSizeQuery(void* /*owner*/, WPARAM /*argument*/, void* record) {
  auto* query = static_cast<SizeQueryRecord*>(record);
  if (!query) return TE_INVALID_PARAM;
  // With requested 3000 and offered 500 the sum is 3500, so status becomes 10 and offered stays as
  // it was. With offered 528 the sum reaches 3528, so status becomes 0 and offered is set to 3528.
  if (query->requested + query->offered < kSizeLimit) {
    query->status = 10;
  } else {
    query->status = 0;
    query->offered = kSizeLimit;
  }
  return TE_OK;
}

LRESULT OnNothing(void* /*owner*/, WPARAM /*argument*/, void* /*record*/) { return TE_OK; }

LRESULT OnQueryDetails(void* owner, WPARAM /*argument*/, void* /*record*/) {
  CommsSession& session = SessionOf(owner);
  if (session.QueryConnectDetails()) session.KernelMessage(kKernelMsgConnectionState, 1, 1);
  return TE_OK;
}

LRESULT OnSessionState(void* owner, WPARAM /*argument*/, void* record) {
  if (!record) return TE_INVALID_PARAM;
  *static_cast<uint8_t*>(record) = SessionOf(owner).State();
  return TE_OK;
}

LRESULT OnSetChanged(void* owner, WPARAM argument, void* /*record*/) {
  SessionOf(owner).SetChangedFlag(argument != 0);
  return TE_OK;
}

LRESULT OnHostKnown(void* owner, WPARAM /*argument*/, void* record) {
  if (!record) return TE_INVALID_PARAM;
  *static_cast<uint8_t*>(record) = SessionOf(owner).ResolveHostAlias() ? 1 : 0;
  return TE_OK;
}

LRESULT OnEndOfRecord(void* owner, WPARAM /*argument*/, void* /*record*/) {
  const uint8_t channel = SessionOf(owner).OpenChannelNumber();
  // A number of kChannelCount or above means there is no channel to use, and the message still
  // succeeds. SendEndOfRecord() itself does nothing unless end-of-record is in effect on the
  // channel.
  if (channel < kChannelCount) SendEndOfRecord(channel);
  return TE_OK;
}

LRESULT OnWindowSize(void* owner, WPARAM argument, void* record) {
  const uint8_t channel = SessionOf(owner).OpenChannelNumber();
  if (channel >= kChannelCount) return TE_OK;
  TelnetChannel& c = Channel(channel);
  const uint32_t size = Communication::TerminalSizeArgument(argument, record);
  // Rows are in the low half and columns in the high half: 0x00500018 gives 24 rows and 80
  // columns.
  const auto rows = static_cast<uint16_t>(size & 0xFFFF);
  const auto columns = static_cast<uint16_t>(size >> 16);
  // Over an SSH shell the pseudo-terminal takes the size as well.
  if (SecureLayer* layer = SessionOf(owner).Layer()) layer->SetWindowSize(rows, columns);
  // Compared before the new size is stored, since afterwards the two would always be equal and no
  // change would ever be sent.
  const bool changed = rows != c.rows || columns != c.columns;
  // Kept while NAWS is not agreed yet too, so that the host's DO NAWS gets
  // the size of then.
  c.rows = rows;
  c.columns = columns;
  if (c.nawsActive && changed) {
    send_naws(channel);
    PUSHDATA(channel);
  }
  return TE_OK;
}

LRESULT OnCertStores(void* owner, WPARAM /*argument*/, void* record) {
  auto* list = static_cast<CertListRecord*>(record);
  if (!list) return TE_INVALID_PARAM;
  SecureLayer* layer = SessionOf(owner).Layer();
  // The handler returns TE_OK even without a secure layer; the caller has to look at result, which
  // is then -1. The layer gets the address of length, so it can update the count in the caller's
  // record.
  list->result = layer ? layer->GetCertStores(list->buffer, &list->length) : -1;
  return TE_OK;
}

LRESULT OnCertificates(void* owner, WPARAM /*argument*/, void* record) {
  auto* list = static_cast<CertListRecord*>(record);
  if (!list) return TE_INVALID_PARAM;
  SecureLayer* layer = SessionOf(owner).Layer();
  list->result = layer ? layer->GetCertificates(list->store, list->buffer, &list->length) : -1;
  return TE_OK;
}

// The table is handed out as a bare pointer without a count, so the entry with the null handler
// must stay last to mark its end.
constexpr TMessageHandlerEntry kHandlers[] = {
    {kCmMsgSizeQuery, &OnSizeQuery},
    {kCmMsgNothing4197, &OnNothing},
    {kCmMsgQueryConnectDetails, &OnQueryDetails},
    {kCmMsgGetState, &OnSessionState},
    {kCmMsgSetChanged, &OnSetChanged},
    {kCmMsgHostKnown, &OnHostKnown},
    {kCmMsgNothing4397, &OnNothing},
    {kCmMsgEndOfRecord, &OnEndOfRecord},
    {kCmMsgWindowSize, &OnWindowSize},
    {kCmMsgCertStores, &OnCertStores},
    {kCmMsgCertificates, &OnCertificates},
    {0, nullptr},
};

// Sends the bytes as they are. PutEscaped() would double each IAC and turn these commands into
// data. The result can be smaller than the list when held output leaves too little room.
size_t Put(uint8_t channel, std::initializer_list<uint8_t> bytes) {
  return PUT_DATA(channel, std::data(bytes), bytes.size());
}

}  // namespace

const TMessageHandlerEntry* TelnetMessageHandlers() { return kHandlers; }

int32_t SendSpecialFunction(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = *c.session;
  const TTelnetPropertiesEx& properties = session.Properties();
  if (properties.DoDebug) {
    char location[200];
    build_location(channel, location);
    session.ShowErrorBox(ql::Latin1ToUtf16(location).c_str());
  }
  switch (properties.specialFunction) {
    case 0: Put(channel, {IAC, IP}); break;
    case 1: Put(channel, {IAC, BRK}); break;
    case 2: Put(channel, {IAC, AO}); break;
    case 3:
      // Input up to the host's answer is discarded.
      c.pendingMarks = 1;
      // Throws away data already filtered but not yet read. Bytes that arrive later are dropped by
      // the filter for as long as pendingMarks is not zero.
      if (c.streams) c.streams->input.Reset();
      Put(channel, {IAC, DM, IAC, DO, kOptTimingMark, IAC, DM});
      break;
    default: Put(channel, {IAC, DM}); break;
  }
  PUSHDATA(channel);
  return 0;
}

int32_t TelnetMessage(uint8_t channel, uint32_t id, WPARAM /*argument*/, void* record) {
  if (channel >= kChannelCount) return TE_UNKNOWN_MSG;
  TelnetChannel& c = Channel(channel);
  TTelnetPropertiesEx& properties = c.session->Properties();
  // Abort Output borrows the user's BreakType choice to steer SendSpecialFunction(), so the choice
  // is put back before returning. The early return for a null record happens without the value
  // having been changed.
  const int32_t saved = properties.specialFunction;
  int32_t result = TE_UNKNOWN_MSG;
  switch (id) {
    case kCmMsgAbortOutput:
      properties.specialFunction = 2;
      SendSpecialFunction(channel);
      result = TE_OK;
      break;
    case kCmMsgAttention: {
      // Under TN3270E the attention is IAC IP, two bytes; otherwise it is five bytes that include
      // an end of record and a break. A partly accepted sequence is reported as 2 instead of
      // TE_OK.
      const size_t taken = (c.flags2 & kCh2Tn3270e) ? Put(channel, {IAC, IP}) : Put(channel, {0x6C, IAC, EOR, IAC, BRK});
      const size_t wanted = (c.flags2 & kCh2Tn3270e) ? 2 : 5;
      PUSHDATA(channel);
      result = taken == wanted ? TE_OK : 2;
      break;
    }
    case kCmMsgLocalEcho: result = (c.flags2 & kCh2LocalEcho) ? TE_OK : 2; break;
    case kCmMsgExpressLogon: {
      const char* text = static_cast<const char*>(record);
      // A null or empty text from the caller falls back to the configured ELFApplId.
      ql::telnet::send_applid(channel, text && *text ? std::string(text) : ql::Utf16ToLatin1Lossy(properties.ELFApplId));
      PUSHDATA(channel);
      result = TE_OK;
      break;
    }
    case kCmMsgLastErrorText:
      if (!record) return TE_INVALID_PARAM;
      *static_cast<uint64_t*>(record) =
          reinterpret_cast<uint64_t>(c.secureLayer ? c.secureLayer->LastErrorMessage() : nullptr);
      result = TE_OK;
      break;
    default: break;
  }
  properties.specialFunction = saved;
  return result;
}

std::string SocketErrorReason(int32_t code) {
  if (code == 0) return "[0] No Error";
  return ql::SocketErrorText(code);
}

void ReportSocketError(uint8_t channel, const char* operation) {
  TelnetChannel& c = Channel(channel);
  if (c.silentErrors) return;
  const int32_t error = c.secureLayer ? c.secureLayer->LastError() : 0;
  const int systemError = ql::ErrnoFromWinSockError(error);
  // The system's own error number is shown when the Winsock code has one, else the code itself.
  // The reason text is looked up from the unconverted code.
  const std::string text = ql::FormatA("TCP/IP error %d channel %d socket %d in %s:\n",
                                       systemError != 0 ? systemError : error, channel, c.socket, operation) +
                           SocketErrorReason(error);
  c.session->ShowErrorBox(ql::Latin1ToUtf16(text).c_str());
}

std::string ConnectFailureReason(SecureLayer& layer) {
  const char* message = layer.LastErrorMessage();
  // The time-out is recognised by its text and checked first, so that a socket error code cannot
  // replace it.
  if (message && std::string_view(message) == SSL_IP::kTimedOutText) return message;
  const std::string text = SocketErrorReason(layer.LastError());
  // The layer's own message is used just when the code has no text. Code 0 does have one, "[0] No
  // Error", so it hides the message.
  return text.empty() && message ? std::string(message) : text;
}

void ReportConnectFailure(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  const std::string reason = c.secureLayer ? ConnectFailureReason(*c.secureLayer) : SocketErrorReason(0);
  // Unlike the error box, this does not depend on silentErrors. In data mode InjectText() stores
  // nothing.
  InjectText(channel, "Connection attempt failed: " + reason + "\n");
}

}  // namespace ql
