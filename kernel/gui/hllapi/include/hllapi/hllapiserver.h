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
#include "hllapi/hllapiclientholds.h"
#include "hllapi/hllapireplyblock.h"
#include "hllapi/hllapirequestview.h"
#include "hllapi/hllapisessionlink.h"
#include "hllapi/hllapitransport.h"
#include "hllapi/rpcapi.h"
#include "platform/messages.h"
#include "runtime/tracegroups.h"

namespace ql {

struct DisplayField;

class HllapiServer {
 public:
  // The functions of the request table, by number.
  using Function = void (HllapiServer::*)(HWND client, const HllapiRequestView& request);
  struct FunctionEntry {
    uint32_t number;
    Function handler;  // null: the number has no function yet, no reply
  };
  static constexpr size_t kFunctionCount = 42;
  // The source tag of keys a client sends, and the key-macro mode of its
  // key-macro text.
  static constexpr uint32_t kKeyTag = 11;
  static constexpr uint32_t kKeyMacroMode = 7;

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

  // ---- the presentation space, shared with the RPC executor ----
  // 1 (nothing set) for a position outside 1 to rows x cols, else 0 with the
  // 0-based row and column.
  int32_t PositionToRowCol(int32_t position, int32_t& row, int32_t& col) const;
  // `count` cells from (row, col) on, row after row, into the buffer as
  // narrow text (each cell followed by its extended attribute byte with
  // EAB); 6 when the buffer (length not 0) holds fewer, which are copied.
  int32_t CopyPresentationSpace(int32_t row, int32_t col, int32_t count, uint8_t* buffer, size_t bufferLength,
                                int32_t options);
  // Narrow text (the even bytes with EAB) written at (row, col), at most
  // `limit` cells (0: to the screen's end): 0, 6 when cut, 10 when the
  // emulation refuses.
  int32_t WritePresentationSpace(int32_t row, int32_t col, int32_t limit, const char* data, size_t dataLength,
                                 int32_t options);
  static uint8_t FieldAttributeByte(uint32_t fieldAttr);
  static uint8_t ExtendedAttributeByte(uint32_t cellFlags);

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
  // What clients hold on the session, by their windows.
  const HllapiClientHolds& Holds() const { return holds_; }
  // Lets go of what a client whose window has gone held: what 0x1201
  // clears, and the close intercept too, so that a client that ended
  // without stopping them keeps neither the keys nor the session's close.
  // The window's timer calls it while anything is held.
  void ReleaseVanishedHolders();

  // ---- replies ----
  HllapiReplyBlock NewReply(size_t dataLength) const { return HllapiReplyBlock(dataLength); }
  // The head and four data bytes (32 bytes); the whole block. Both end the
  // request being served (its SendMessage returns kHllapiRequestAnswered).
  void SendReplyHeader(HWND client, const HllapiReplyBlock& block);
  void SendReplyData(HWND client, const HllapiReplyBlock& block);
  // The window a request names by its number, when it belongs to the
  // process that sent the request being served; null otherwise.
  HWND RequestSenderWindow(uint64_t number) { return transport_.ReplyWindow(number); }
  // The whole block one way to a client's window, outside a request: a
  // client that stops reading never holds up the server. False when it
  // cannot go.
  bool PostReplyData(HWND client, const HllapiReplyBlock& block);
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
  // Remembers the holder and keeps the check of holders running.
  void Hold(HllapiClientHolds::Hold hold, HWND holder);
  void RegisterEvents();
  void UnregisterEvents();
  static int32_t EventProc(uint64_t session, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam);
  void OnKernelEvent(uint32_t id, uint64_t wParam, uint64_t lParam);

  // ---- functions ----
  void Wait(HWND client, const HllapiRequestView& request);
  void QuerySessions(HWND client, const HllapiRequestView& request);
  void Reserve(HWND client, const HllapiRequestView& request);
  void Release(HWND client, const HllapiRequestView& request);
  void SendKey(HWND client, const HllapiRequestView& request);
  void EmKeys(HWND client, const HllapiRequestView& request);
  void RpcRequest(HWND client, const HllapiRequestView& request);
  void CopyPS(HWND client, const HllapiRequestView& request);
  void CopyPSToString(HWND client, const HllapiRequestView& request);
  void CopyFieldToString(HWND client, const HllapiRequestView& request);
  void CopyStringToPS(HWND client, const HllapiRequestView& request);
  void CopyStringToField(HWND client, const HllapiRequestView& request);
  void SearchPS(HWND client, const HllapiRequestView& request);
  void SearchField(HWND client, const HllapiRequestView& request);
  void QueryCursorLoc(HWND client, const HllapiRequestView& request);
  void SetCursor(HWND client, const HllapiRequestView& request);
  void Convert(HWND client, const HllapiRequestView& request);
  void QueryFieldAttribute(HWND client, const HllapiRequestView& request);
  void FindFieldPosition(HWND client, const HllapiRequestView& request);
  void FindFieldLength(HWND client, const HllapiRequestView& request);
  void StartHostNotification(HWND client, const HllapiRequestView& request);
  void QueryHostUpdate(HWND client, const HllapiRequestView& request);
  void StopHostNotification(HWND client, const HllapiRequestView& request);
  void StartCloseIntercept(HWND client, const HllapiRequestView& request);
  void QueryCloseIntercept(HWND client, const HllapiRequestView& request);
  void StopCloseIntercept(HWND client, const HllapiRequestView& request);
  void StartKSIntercept(HWND client, const HllapiRequestView& request);
  void GetKey(HWND client, const HllapiRequestView& request);
  void PostInterceptStatus(HWND client, const HllapiRequestView& request);
  void StopKSIntercept(HWND client, const HllapiRequestView& request);
  void CopyOIA(HWND client, const HllapiRequestView& request);
  void QuerySessionStatus(HWND client, const HllapiRequestView& request);
  void ChangePSName(HWND client, const HllapiRequestView& request);
  void SetDescription(const std::u16string& name);
  void RestoreDescription();
  void QueryWindowCoordinates(HWND client, const HllapiRequestView& request);
  void WindowStatus(HWND client, const HllapiRequestView& request);
  // The layouts of the window status by request length and option.
  enum class WindowStatusForm { kNone, kQuery16, kQuery28, kExtended20, kExtended28 };
  // The terminal window's status into the reply data in the form's layout:
  // 0, or 9 when the window cannot tell it.
  int32_t FillWindowStatus(WindowStatusForm form, uint8_t* data);
  void SendFile(HWND client, const HllapiRequestView& request);
  void ReceiveFile(HWND client, const HllapiRequestView& request);
  // Starts a transfer of the kind, or tells the last one's result.
  void Transfer(HWND client, const HllapiRequestView& request, WPARAM kind);

  // The field holding the cell, then moved by the two direction letters
  // ('N'/'P', then 'P'/'U'); null for none.
  const DisplayField* FindFieldFrom(int32_t row, int32_t col, char direction, char kind);
  // The field holding the request's position: 7 outside the screen, 24
  // without a field there, else 0.
  int32_t FieldAtPosition(const HllapiRequestView& request, const DisplayField*& field);
  // Searches the screen for the request's text from (row, col) when
  // `fromCell`, backwards when `backwards`: the found position or 0.
  int32_t SearchScreen(const HllapiRequestView& request, bool fromCell, int32_t row, int32_t col, bool backwards,
                       int32_t* endPosition);
  // A reply of `length` data bytes holding `count` copied cells from (row,
  // col) on.
  void SendCopy(HWND client, int32_t row, int32_t col, int32_t count, size_t length, int32_t options);

  std::unique_ptr<HllapiSessionLink> link_;
  HllapiTransport& transport_;
  UINT messageId_ = 0;
  bool connected_ = false;
  bool windowServicesConnected_ = false;
  bool extendedWindowForms_ = false;
  HWND window_ = nullptr;
  std::unique_ptr<RPCAPI> rpc_;
  HllapiClientHolds holds_;
  bool holdTimer_ = false;
  std::u16string savedDescription_;
  bool descriptionSaved_ = false;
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
