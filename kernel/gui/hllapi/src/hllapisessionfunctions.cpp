// Functions that tell the client about the session.
#include <algorithm>
#include <cstring>

#include "framework/debuglog.h"
#include "hllapi/hllapiserver.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

// 4: 4 while the keyboard is not ready, else 0.
void HllapiServer::Wait(HWND client, const HllapiRequestView&) {
  SendHeader(client, link_->KeyboardState() != 0 ? 4 : 0);
}

// 10: 12 bytes: the short name, the long name (8 bytes, zero-padded),
// 'H', and the presentation space's size in 16 bits.
void HllapiServer::QuerySessions(HWND client, const HllapiRequestView&) {
  const char16_t shortName = link_->ShortName();
  if (TDebugLog* log = link_->Trace())
    log->Print(1, kTraceHllapi, u"Query Sessions: window=0x%lx auto=%c short=%u",
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(client)), link_->AutoShortName() ? u'Y' : u'N',
               static_cast<uint32_t>(shortName));
  HllapiReplyBlock block = NewReply(12);
  uint8_t* data = block.Data();
  data[0] = static_cast<uint8_t>(ToLatin1Byte(shortName));
  const std::string longName = Utf16ToLatin1Lossy(link_->LongName());
  std::copy_n(longName.begin(), std::min<size_t>(longName.size(), 8), data + 1);
  data[9] = 'H';
  const int64_t cells = static_cast<int64_t>(link_->Rows()) * link_->Columns();
  const uint16_t size = static_cast<uint16_t>(std::clamp<int64_t>(cells, 0, 0xFFFF));
  memcpy(data + 10, &size, sizeof size);
  block.SetReturnCode(0);
  SendReplyData(client, block);
}

}  // namespace ql
