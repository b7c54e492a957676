#include "telnetspecial.h"

#include <iterator>
#include <string_view>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "commssession.h"
#include "framework/kernelerrors.h"
#include "newenviron.h"
#include "securelayer.h"
#include "telnetoptions.h"
#include "sslip.h"
#include "telnetstream.h"
#include "text/format.h"
#include "text/utf16.h"

namespace {

constexpr uint32_t kSizeLimit = 3528;

struct ErrorText {
  int32_t code;
  const char* text;
};

constexpr ErrorText kWinSockErrors[] = {
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open files"},
    {10035, "Operation would block"},
    {10036, "Blocking operation still in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Bad protocol option"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported by protocol family"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Net dropped connection or reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references, can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No Route to Host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disc Quota Exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network SubSystem is unavailable"},
    {10092, "WINSOCK DLL Version out of range"},
    {10093, "Successful WSASTARTUP not yet performed"},
    {11001, "Host not found"},
    {11002, "Non-Authoritative Host not found"},
    {11003, "Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"},
    {11004, "Valid name, no data record of requested type"},
};
static_assert(std::size(kWinSockErrors) == 50);

CommsSession& SessionOf(void* owner) {
  return static_cast<CommsSession&>(*static_cast<Communication*>(owner));
}

LRESULT OnSizeQuery(void* /*owner*/, WPARAM /*argument*/, void* record) {
  auto* query = static_cast<SizeQueryRecord*>(record);
  if (!query) return TE_INVALID_PARAM;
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
  if (channel < kChannelCount) SendEndOfRecord(channel);
  return TE_OK;
}

LRESULT OnWindowSize(void* owner, WPARAM argument, void* record) {
  const uint8_t channel = SessionOf(owner).OpenChannelNumber();
  if (channel >= kChannelCount) return TE_OK;
  TelnetChannel& c = Channel(channel);
  const uint32_t size = Communication::TerminalSizeArgument(argument, record);
  const auto rows = static_cast<uint16_t>(size & 0xFFFF);
  const auto columns = static_cast<uint16_t>(size >> 16);
  // Over an SSH shell the pseudo-terminal takes the size as well.
  if (SecureLayer* layer = SessionOf(owner).Layer()) layer->SetWindowSize(rows, columns);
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
  const int32_t saved = properties.specialFunction;
  int32_t result = TE_UNKNOWN_MSG;
  switch (id) {
    case kCmMsgAbortOutput:
      properties.specialFunction = 2;
      SendSpecialFunction(channel);
      result = TE_OK;
      break;
    case kCmMsgAttention: {
      const size_t taken = (c.flags2 & kCh2Tn3270e) ? Put(channel, {IAC, IP}) : Put(channel, {0x6C, IAC, EOR, IAC, BRK});
      const size_t wanted = (c.flags2 & kCh2Tn3270e) ? 2 : 5;
      PUSHDATA(channel);
      result = taken == wanted ? TE_OK : 2;
      break;
    }
    case kCmMsgLocalEcho: result = (c.flags2 & kCh2LocalEcho) ? TE_OK : 2; break;
    case kCmMsgExpressLogon: {
      const char* text = static_cast<const char*>(record);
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

std::string WinSockErrorText(int32_t code) {
  if (code == 0) return "[0] No Error";
  for (const ErrorText& row : kWinSockErrors) {
    if (row.code == code) return ql::FormatA("[%d] %s", code, row.text);
  }
  return {};
}

void ReportSocketError(uint8_t channel, const char* operation) {
  TelnetChannel& c = Channel(channel);
  if (c.silentErrors) return;
  const int32_t error = c.secureLayer ? c.secureLayer->LastError() : 0;
  const std::string text = ql::FormatA("TCP/IP error %d channel %d socket %d in %s:\n", error, channel,
                                       c.socket, operation) +
                           WinSockErrorText(error);
  c.session->ShowErrorBox(ql::Latin1ToUtf16(text).c_str());
}

std::string ConnectFailureReason(SecureLayer& layer) {
  const char* message = layer.LastErrorMessage();
  if (message && std::string_view(message) == SSL_IP::kTimedOutText) return message;
  const std::string text = WinSockErrorText(layer.LastError());
  return text.empty() && message ? std::string(message) : text;
}

void ReportConnectFailure(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  const std::string reason = c.secureLayer ? ConnectFailureReason(*c.secureLayer) : WinSockErrorText(0);
  InjectText(channel, "Connection attempt failed: " + reason + "\n");
}
