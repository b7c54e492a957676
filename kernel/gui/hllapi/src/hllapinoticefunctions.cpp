// Functions that ask the session to tell the client of what happens: host
// updates, a close request, keystrokes.
#include <algorithm>
#include <cstring>

#include "gui/hllapinotices.h"
#include "hllapi/hllapiserver.h"
#include "platform/guiwindows.h"
#include "platform/sound.h"

namespace ql {
namespace {

// The host-notification modes by their request letter.
uint32_t NotificationMask(char letter) {
  switch (letter) {
    case 'P':
      return HllapiNotices::kScreen;
    case 'O':
      return HllapiNotices::kStatusLine;
    case 'B':
      return HllapiNotices::kScreen | HllapiNotices::kStatusLine;
    default:
      return 0;
  }
}

}  // namespace

// 23: data byte 1 'P', 'O' or 'B'.
void HllapiServer::StartHostNotification(HWND client, const HllapiRequestView& request) {
  const uint32_t mask = NotificationMask(request.Byte(1));
  HllapiNotices* notices = link_->Notices();
  if (mask == 0 || !notices) return SendHeader(client, 2);
  notices->SetHostNotification(mask, static_cast<WPARAM>(request.Token()), client);
  Hold(HllapiClientHolds::kHostNotification, client);
  SendHeader(client, 0);
}

// 24: what is pending within the mode, then cleared.
void HllapiServer::QueryHostUpdate(HWND client, const HllapiRequestView&) {
  HllapiNotices* notices = link_->Notices();
  if (!notices || notices->Mask() == 0) return SendHeader(client, 8);
  const uint32_t pending = notices->Pending() & notices->Mask() & (HllapiNotices::kScreen | HllapiNotices::kStatusLine);
  notices->Clear(pending);
  switch (pending) {
    case HllapiNotices::kScreen:
      return SendHeader(client, kHostUpdateScreen);
    case HllapiNotices::kStatusLine:
      return SendHeader(client, kHostUpdateStatusLine);
    case HllapiNotices::kScreen | HllapiNotices::kStatusLine:
      return SendHeader(client, kHostUpdateBoth);
    default:
      return SendHeader(client, 0);
  }
}

// 25.
void HllapiServer::StopHostNotification(HWND client, const HllapiRequestView&) {
  HllapiNotices* notices = link_->Notices();
  if (!notices || notices->Mask() == 0) return SendHeader(client, 8);
  notices->SetHostNotification(0, 0, nullptr);
  holds_.Clear(HllapiClientHolds::kHostNotification);
  SendHeader(client, 0);
}

// 41: the session refuses to close and tells the client.
void HllapiServer::StartCloseIntercept(HWND client, const HllapiRequestView& request) {
  HllapiNotices* notices = link_->Notices();
  if (!notices) return SendHeader(client, 9);
  notices->SetCloseIntercept(true, static_cast<WPARAM>(request.Token()), client);
  Hold(HllapiClientHolds::kCloseIntercept, client);
  SendHeader(client, 0);
}

// 42: 26 once for each close request.
void HllapiServer::QueryCloseIntercept(HWND client, const HllapiRequestView&) {
  HllapiNotices* notices = link_->Notices();
  if (!notices || !notices->CloseInterceptActive()) return SendHeader(client, 8);
  if (!notices->CloseRequestPending()) return SendHeader(client, 0);
  notices->ClearCloseRequest();
  SendHeader(client, 26);
}

// 43.
void HllapiServer::StopCloseIntercept(HWND client, const HllapiRequestView&) {
  HllapiNotices* notices = link_->Notices();
  if (!notices || !notices->CloseInterceptActive()) return SendHeader(client, 8);
  notices->SetCloseIntercept(false, 0, nullptr);
  holds_.Clear(HllapiClientHolds::kCloseIntercept);
  SendHeader(client, 0);
}

// 50: data byte 1 'D' (AID keys) or 'L' (every key).
void HllapiServer::StartKSIntercept(HWND client, const HllapiRequestView& request) {
  if (link_->KeyInterceptMode() != 0) return SendHeader(client, 4);
  const char mode = request.Byte(1);
  if (mode != 'D' && mode != 'L') return SendHeader(client, 2);
  link_->SetKeyIntercept(mode, request.Token(), client);
  Hold(HllapiClientHolds::kKeyIntercept, client);
  SendHeader(client, 0);
}

// 51: 8 bytes: the short name, 'A', 'M' or 'S' by the key text's length,
// the text.
void HllapiServer::GetKey(HWND client, const HllapiRequestView&) {
  HllapiReplyBlock block = NewReply(8);
  uint8_t* data = block.Data();
  data[0] = static_cast<uint8_t>(link_->ShortName());
  if (link_->KeyInterceptMode() == 0) {
    block.SetReturnCode(11);
  } else if (const std::optional<std::string> key = link_->NextInterceptedKey()) {
    const size_t n = std::min<size_t>(key->size(), 4);
    data[1] = n == 1 ? 'A' : n == 2 ? 'M' : 'S';
    memcpy(data + 2, key->data(), n);
    block.SetReturnCode(0);
  } else {
    block.SetReturnCode(25);
  }
  SendReplyData(client, block);
}

// 52: 'A' accepts, 'R' rejects with a beep; the number is 8.
void HllapiServer::PostInterceptStatus(HWND client, const HllapiRequestView& request) {
  if (link_->KeyInterceptMode() == 0) return SendHeader(client, 8, 8);
  switch (request.Byte(1)) {
    case 'A':
      return SendHeader(client, 0, 8);
    case 'R':
      MessageBeep(MB_OK);
      return SendHeader(client, 0, 8);
    default:
      return SendHeader(client, 2, 8);
  }
}

// 53.
void HllapiServer::StopKSIntercept(HWND client, const HllapiRequestView&) {
  if (link_->KeyInterceptMode() == 0) return SendHeader(client, 11, 0);
  link_->SetKeyIntercept(0, 0, nullptr);
  holds_.Clear(HllapiClientHolds::kKeyIntercept);
  SendHeader(client, 0, 0);
}

}  // namespace ql
