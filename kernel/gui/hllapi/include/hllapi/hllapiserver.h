// The HLLAPI server of one GUI session: a hidden window of class "HLLAPIWin"
// through which programs of the same user find the session, connect to it
// by its short name, ask short questions and send requests numbered by
// their HLLAPI function, whose replies go back to a window of the asking
// process by WM_COPYDATA.
//
// Everything runs on the GUI thread, one message at a time; a request may
// arrive while a handler waits for a client (a nested wait serves messages),
// so a handler checks after every such wait that its server still lives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/debuglog.h"
#include "hllapi/hllapireplyblock.h"
#include "hllapi/hllapirequestview.h"
#include "hllapi/hllapisessionlink.h"
#include "hllapi/hllapitransport.h"
#include "hllapi/rpcapi.h"
#include "platform/messages.h"
#include "runtime/tracegroups.h"

namespace ql {

class HllapiServer {
 public:
  // The functions of the request table, by number.
  using Function = void (HllapiServer::*)(HWND client, const HllapiRequestView& request);
  struct FunctionEntry {
    uint32_t number;
    Function handler;  // null: the number has no function yet, no reply
  };
  static constexpr size_t kFunctionCount = 42;

  // Registers the message, the window class (for the first server of the
  // process), makes and publishes the window (owned by the session's
  // terminal window) and registers for the transfer events.
  explicit HllapiServer(std::unique_ptr<HllapiSessionLink> link, HllapiTransport& transport = WindowTransport());
  // The events unregistered, the executor deleted, the window destroyed, the
  // class unregistered with the process's last server.
  ~HllapiServer();
  HllapiServer(const HllapiServer&) = delete;
  HllapiServer& operator=(const HllapiServer&) = delete;

  HWND Window() const { return window_; }
  UINT MessageId() const { return messageId_; }
  bool Connected() const { return connected_; }
  bool WindowServicesConnected() const { return windowServicesConnected_; }
  bool ExtendedWindowForms() const { return extendedWindowForms_; }
  RPCAPI* Executor() const { return rpc_.get(); }
  HllapiSessionLink& Session() const { return *link_; }
  // What the transfer events told last.
  int32_t LastTransferResult() const { return lastTransferResult_; }
  bool TransferBusy() const { return transferBusy_; }
  const std::u16string& TransferText() const { return transferText_; }

  // The servers of this process now.
  static int LiveServers();

  // ---- the window's messages ----
  static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The registered message: 0 for a wParam not 0; else 1, and an
  // HllapiEnquiryReply to the asking window when lParam names one of the
  // asking process.
  LRESULT OnEnquiry(WPARAM wParam, LPARAM lParam);
  // A request: wParam the client's reply window (its number in the client's
  // process), lParam the COPYDATASTRUCT. Always 0; the reply travels
  // separately.
  LRESULT OnCopyData(WPARAM wParam, LPARAM lParam);
  // 0x1200: kHllapiWrongName, kHllapiBusy or kHllapiConnected.
  LRESULT Connect(WPARAM letter, LPARAM clientWindow);
  // 0x1201: always kHllapiDisconnected.
  LRESULT Disconnect();
  LRESULT ConnectWindowServices(WPARAM letter, LPARAM forms);
  LRESULT DisconnectWindowServices();
  // 0x1204: kHllapiNoNotification without a host notification, else 22, 21,
  // 23 or 0 for what is pending; nothing is cleared.
  LRESULT QueryHostUpdateState();
  bool MatchesShortName(WPARAM letter) const;

  // ---- replies ----
  HllapiReplyBlock NewReply(size_t dataLength) const { return HllapiReplyBlock(dataLength); }
  // The head and four data bytes (32 bytes); the whole block. Both end the
  // request being served (its SendMessage returns kHllapiRequestAnswered).
  void SendReplyHeader(HWND client, const HllapiReplyBlock& block);
  void SendReplyData(HWND client, const HllapiReplyBlock& block);
  // A header reply with the return code and the number.
  void SendHeader(HWND client, int32_t returnCode, int32_t number = 0);

 private:
  static const std::array<FunctionEntry, kFunctionCount>& Functions();
  void SendReply(HWND client, const HllapiReplyBlock& block, uint32_t size);
  // Asks the RPC client's window whether it lives: alive without an
  // executor, or when it answers kHllapiAliveAnswer.
  bool IsClientAlive();
  template <typename... Args>
  void Trace(const char16_t* format, const Args&... args) {
    if (TDebugLog* log = link_->Trace()) log->Print(1, kTraceHllapi, format, args...);
  }
  void RegisterEvents();
  void UnregisterEvents();
  static int32_t EventProc(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam);
  void OnKernelEvent(uint32_t id, uint64_t wParam, uint64_t lParam);

  // ---- functions ----
  void Wait(HWND client, const HllapiRequestView& request);
  void QuerySessions(HWND client, const HllapiRequestView& request);

  std::unique_ptr<HllapiSessionLink> link_;
  HllapiTransport& transport_;
  UINT messageId_ = 0;
  bool connected_ = false;
  bool windowServicesConnected_ = false;
  bool extendedWindowForms_ = false;
  HWND window_ = nullptr;
  std::unique_ptr<RPCAPI> rpc_;
  std::u16string savedDescription_;
  int32_t transferStatusEvent_ = 0;
  int32_t transferEvent_ = 0;
  int32_t lastTransferResult_ = 0;
  bool transferBusy_ = false;
  std::u16string transferText_;
  // Expires with the server: a handler that waited for a client looks at
  // it before it touches the server again.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ql
