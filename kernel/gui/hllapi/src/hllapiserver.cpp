// The server's life, its window and the short messages of the protocol.
#include "hllapi/hllapiserver.h"

#include "api/records.h"
#include "framework/debuglog.h"
#include "framework/hiddenwindow.h"
#include "platform/errors.h"
#include "gui/hllapinotices.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr char kWindowClass[] = "HLLAPIWin";
// The timer that looks, while clients hold anything, whether their windows
// still live.
constexpr UINT_PTR kHolderTimer = 1;
constexpr UINT kHolderCheckMilliseconds = 500;
// The servers of the process: the first registers the window class, the
// last unregisters it. GUI thread only.
int liveServers = 0;

}  // namespace

int HllapiServer::LiveServers() { return liveServers; }

HllapiServer::HllapiServer(std::unique_ptr<HllapiSessionLink> link, HllapiTransport& transport)
    : link_(std::move(link)), transport_(transport) {
  messageId_ = RegisterWindowMessageW(kHllapiMessageName);
  if (liveServers == 0) RegisterHiddenWindowClass(KernelInstance(), kWindowClass, &HllapiServer::WndProc);
  Trace(u"Created HLLAPI object: id=%u", messageId_);
  ++liveServers;
  window_ = CreateHiddenWindow(kWindowClass, nullptr, this, link_->OwnerWindow());
  if (!window_) {
    Trace(u"The HLLAPI window cannot be made (%u)", GetLastError());
  } else if (!transport_.Publish(window_)) {
    Trace(u"The HLLAPI window cannot be reached by other programs (%u)", GetLastError());
  }
  RegisterEvents();
}

HllapiServer::~HllapiServer() {
  UnregisterEvents();
  if (holdTimer_) KillTimer(window_, kHolderTimer);
  rpc_.reset();
  DestroyHiddenWindow(window_);
  if (--liveServers == 0) UnregisterHiddenWindowClass(KernelInstance(), kWindowClass);
}

void HllapiServer::RegisterEvents() {
  transferBusy_ = false;
  const uint64_t self = reinterpret_cast<uintptr_t>(this);
  link_->RegisterEvent(NEV_FTSTATUS, self, &HllapiServer::EventProc, &transferStatusEvent_);
  link_->RegisterEvent(NEV_FILEXFER, self, &HllapiServer::EventProc, &transferEvent_);
}

void HllapiServer::UnregisterEvents() {
  if (transferStatusEvent_) link_->UnregisterEvent(NEV_FTSTATUS, transferStatusEvent_);
  if (transferEvent_) link_->UnregisterEvent(NEV_FILEXFER, transferEvent_);
  transferStatusEvent_ = transferEvent_ = 0;
}

int32_t HllapiServer::EventProc(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  reinterpret_cast<HllapiServer*>(static_cast<uintptr_t>(userData))->OnKernelEvent(id, wParam, lParam);
  return 0;
}

void HllapiServer::OnKernelEvent(uint32_t id, uint64_t wParam, uint64_t lParam) {
  if (id == static_cast<uint32_t>(NEV_FILEXFER)) {
    lastTransferResult_ = static_cast<int32_t>(lParam);
    if (wParam == 0 || wParam == 1) transferBusy_ = wParam == 1;
    return;
  }
  if (id != static_cast<uint32_t>(NEV_FTSTATUS) || lParam == 0) return;
  const auto* record = reinterpret_cast<const FtStatusRecord*>(static_cast<uintptr_t>(lParam));
  if (record->kind != kFtErrorText) return;
  // The text may run on from text1 into text2; never past them.
  const char* text = record->text1;
  transferText_ = Latin1ToUtf16(std::string_view(text, strnlen(text, kFtStatusLongTextBytes)));
}

bool HllapiServer::MatchesShortName(WPARAM letter) const {
  const char16_t name = link_->ShortName();
  return name != u' ' && letter == static_cast<WPARAM>(name);
}

LRESULT HllapiServer::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* server = reinterpret_cast<HllapiServer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!server) return DefWindowProcA(window, message, wParam, lParam);
  server->Trace(u"API message: %u", message);
  switch (message) {
    case WM_COPYDATA:
      return server->OnCopyData(wParam, lParam);
    case kHllapiConnect:
      return server->Connect(wParam, lParam);
    case kHllapiDisconnect:
      return server->Disconnect();
    case kHllapiIsShortName:
      return server->MatchesShortName(wParam) ? 1 : 0;
    case kHllapiKeyboardState:
      return server->link_->KeyboardState();
    case kHllapiHostUpdateState:
      return server->QueryHostUpdateState();
    case kHllapiQueryConnected:
      server->Trace(u"Query connected=%c", server->connected_ ? u'Y' : u'N');
      return server->connected_ ? 1 : 0;
    case kHllapiConnectWindowServices:
      return server->ConnectWindowServices(wParam, lParam);
    case kHllapiDisconnectWindowServices:
      return server->DisconnectWindowServices();
    case WM_TIMER:
      if (wParam != kHolderTimer) break;
      server->ReleaseVanishedHolders();
      return 0;
    default:
      break;
  }
  if (message == server->messageId_) return server->OnEnquiry(wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT HllapiServer::OnEnquiry(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0) return 0;
  if (lParam == 0) return 1;
  // Only a window of the asking process hears the answer.
  HWND asking = transport_.ReplyWindow(static_cast<uint64_t>(lParam));
  Trace(u"enquiry: handle=%p from=%p from.ptr=%p", window_, reinterpret_cast<void*>(lParam), asking);
  if (!asking) return 1;
  HllapiEnquiryReply reply{reinterpret_cast<uintptr_t>(window_)};
  const COPYDATASTRUCT record{kHllapiEnquiryData, sizeof reply, &reply};
  transport_.SendCopyData(asking, window_, record);
  return 1;
}

bool HllapiServer::IsClientAlive() {
  if (!rpc_) return true;
  return transport_.Ask(rpc_->ClientWindow(), messageId_, kHllapiAliveProbe, kHllapiAliveAnswer) ==
         kHllapiAliveAnswer;
}

LRESULT HllapiServer::Connect(WPARAM letter, LPARAM clientWindow) {
  Trace(u"Connection: %u", static_cast<uint32_t>(letter));
  if (!MatchesShortName(letter)) return kHllapiWrongName;
  if (connected_) {
    const std::weak_ptr<int> alive = life_;
    const bool clientAlive = IsClientAlive();
    // The probe waited for another process: this server may have gone.
    if (alive.expired()) return kHllapiBusy;
    if (clientAlive) return kHllapiBusy;
    Disconnect();
  }
  connected_ = true;
  link_->ClearKeyIntercept();
  if (HllapiNotices* notices = link_->Notices()) notices->SetHostNotification(0, 0, nullptr);
  holds_.Clear(HllapiClientHolds::kKeyIntercept);
  holds_.Clear(HllapiClientHolds::kHostNotification);
  // A window of another process than the one connecting counts as none.
  HWND client = clientWindow ? transport_.ReplyWindow(static_cast<uint64_t>(clientWindow)) : nullptr;
  if (client && !rpc_) rpc_ = std::make_unique<RPCAPI>(*this, client);
  if (client) Hold(HllapiClientHolds::kConnection, client);
  return kHllapiConnected;
}

LRESULT HllapiServer::Disconnect() {
  rpc_.reset();
  link_->ClearKeyIntercept();
  link_->ReserveKeyboard(false);
  if (HllapiNotices* notices = link_->Notices()) notices->SetHostNotification(0, 0, nullptr);
  connected_ = false;
  // A live client's disconnect keeps its close intercept.
  holds_.Clear(HllapiClientHolds::kKeyIntercept);
  holds_.Clear(HllapiClientHolds::kHostNotification);
  holds_.Clear(HllapiClientHolds::kKeyboardReserve);
  holds_.Clear(HllapiClientHolds::kConnection);
  return kHllapiDisconnected;
}

void HllapiServer::Hold(HllapiClientHolds::Hold hold, HWND holder) {
  holds_.Set(hold, holder);
  if (!holdTimer_ && window_) holdTimer_ = SetTimer(window_, kHolderTimer, kHolderCheckMilliseconds, nullptr) != 0;
}

void HllapiServer::ReleaseVanishedHolders() {
  const uint32_t vanished = holds_.TakeVanished();
  if (vanished) {
    Trace(u"A client that held 0x%x has gone: released", vanished);
    if (vanished & HllapiClientHolds::kConnection) Disconnect();
    HllapiNotices* notices = link_->Notices();
    if (vanished & HllapiClientHolds::kKeyIntercept) link_->ClearKeyIntercept();
    if (vanished & HllapiClientHolds::kKeyboardReserve) link_->ReserveKeyboard(false);
    if ((vanished & HllapiClientHolds::kHostNotification) && notices) notices->SetHostNotification(0, 0, nullptr);
    if ((vanished & HllapiClientHolds::kCloseIntercept) && notices) notices->SetCloseIntercept(false, 0, nullptr);
  }
  if (!holds_.Any() && holdTimer_) {
    KillTimer(window_, kHolderTimer);
    holdTimer_ = false;
  }
}

LRESULT HllapiServer::ConnectWindowServices(WPARAM letter, LPARAM forms) {
  Trace(u"Windows Services Connection: %u", static_cast<uint32_t>(letter));
  if (!MatchesShortName(letter)) return kHllapiWrongName;
  if (windowServicesConnected_) return kHllapiBusy;
  windowServicesConnected_ = true;
  extendedWindowForms_ = forms == kHllapiExtendedForms;
  return kHllapiConnected;
}

LRESULT HllapiServer::DisconnectWindowServices() {
  windowServicesConnected_ = false;
  return kHllapiDisconnected;
}

LRESULT HllapiServer::QueryHostUpdateState() {
  const HllapiNotices* notices = link_->Notices();
  if (!notices || notices->Mask() == 0) return kHllapiNoNotification;
  switch (notices->Pending() & notices->Mask() & (HllapiNotices::kScreen | HllapiNotices::kStatusLine)) {
    case HllapiNotices::kScreen:
      return kHostUpdateScreen;
    case HllapiNotices::kStatusLine:
      return kHostUpdateStatusLine;
    case HllapiNotices::kScreen | HllapiNotices::kStatusLine:
      return kHostUpdateBoth;
    default:
      return 0;
  }
}

}  // namespace ql
