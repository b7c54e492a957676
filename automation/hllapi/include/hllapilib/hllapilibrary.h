// The HLLAPI library's state in a program, one per process, made at the
// first exported call on the thread that makes it (the thread whose queue
// carries the replies): the connected session, the session parameters, the
// notification window, the window-services table, the pending asynchronous
// requests; and every function of the call interface.
#pragma once

#include <array>
#include <cstdint>

#include "api/hllapilibrary.h"
#include "hllapilib/asyncrequests.h"
#include "hllapilib/hllapitrace.h"
#include "hllapilib/replycopy.h"
#include "hllapilib/replywindow.h"
#include "hllapilib/requestexchange.h"
#include "hllapilib/sessionparameters.h"

namespace ql::hllapi {

// One call's arguments as the functions see them.
struct FunctionCall {
  char* data;
  uint16_t& length;
  // The position (or other value) the return-code word held on entry.
  int32_t position;
  // The asynchronous request a start function runs for, else 0.
  uint64_t tag = 0;

  char Byte(size_t index) const { return data ? data[index] : '\0'; }
  // The session a function of target S names.
  char ShortName() const { return Byte(0); }
};

class HllapiLibrary final : public ReplyWindow::Owner {
 public:
  // The library, made at the first call. Null when its reply
  // window cannot be made, and for a call from another thread than the
  // one that owns the reply window while that window lives.
  static HllapiLibrary* InitHllapi();
  // The library's unload: every pending request stopped at its session,
  // the connected session disconnected, the reply window gone. Where the
  // window went with its thread (the process ends), nothing is sent: the
  // servers see the window go and let go of what it held.
  static void Unload();

  HllapiLibrary();
  ~HllapiLibrary() override;
  HllapiLibrary(const HllapiLibrary&) = delete;
  HllapiLibrary& operator=(const HllapiLibrary&) = delete;

  HllapiTrace& Trace() { return trace_; }
  ReplyWindow& Replies() { return replyWindow_; }

  // hllapi's dispatch after its entry line: the connection check, then the
  // function of that number (10 for none); the result is the return code.
  int32_t Call(uint32_t function, char* data, uint16_t& length, int32_t position);

  // The WinHLLAPI extensions.
  int32_t Startup(uint16_t version, WHLLAPIDATA* data);
  int32_t Cleanup();
  // A request's handle, or 0 with the reason in returnCode (left as it was
  // for 90 and 91).
  uint64_t Async(HWND window, uint32_t function, char* data, uint16_t& length, int32_t& returnCode);
  int32_t CancelAsync(uint64_t handle);
  bool IsBlocking() const { return replyWindow_.AwaitingReply(); }

  // ---- the functions (one per number; FunctionTable) ----
  int32_t ConnectSession(FunctionCall& call);
  int32_t DisconnectSession(FunctionCall& call);
  int32_t SendKey(FunctionCall& call);
  int32_t Wait(FunctionCall& call);
  int32_t CopyPS(FunctionCall& call);
  int32_t SearchPS(FunctionCall& call);
  int32_t QueryCursorLoc(FunctionCall& call);
  int32_t CopyPSToString(FunctionCall& call);
  int32_t SetSessionParameters(FunctionCall& call);
  int32_t QuerySessions(FunctionCall& call);
  int32_t Reserve(FunctionCall& call);
  int32_t Release(FunctionCall& call);
  int32_t CopyOIA(FunctionCall& call);
  int32_t QueryFieldAttribute(FunctionCall& call);
  int32_t CopyStringToPS(FunctionCall& call);
  int32_t HllPause(FunctionCall& call);
  int32_t QuerySystem(FunctionCall& call);
  int32_t ResetSystem(FunctionCall& call);
  int32_t QuerySessionStatus(FunctionCall& call);
  int32_t StartHostNotification(FunctionCall& call);
  int32_t QueryHostUpdate(FunctionCall& call);
  int32_t StopHostNotification(FunctionCall& call);
  int32_t SearchField(FunctionCall& call);
  int32_t FindFieldPosition(FunctionCall& call);
  int32_t FindFieldLength(FunctionCall& call);
  int32_t CopyStringToField(FunctionCall& call);
  int32_t CopyFieldToString(FunctionCall& call);
  int32_t DisplayCursor(FunctionCall& call);
  int32_t SetCursor(FunctionCall& call);
  int32_t StartCloseIntercept(FunctionCall& call);
  int32_t QueryCloseIntercept(FunctionCall& call);
  int32_t StopCloseIntercept(FunctionCall& call);
  int32_t StartKSIntercept(FunctionCall& call);
  int32_t GetKey(FunctionCall& call);
  int32_t PostInterceptStatus(FunctionCall& call);
  int32_t StopKSIntercept(FunctionCall& call);
  int32_t SendFile(FunctionCall& call);
  int32_t ReceiveFile(FunctionCall& call);
  int32_t Convert(FunctionCall& call);
  int32_t ConnectWindowServices(FunctionCall& call);
  int32_t DisconnectWindowServices(FunctionCall& call);
  int32_t QueryWindowCoordinates(FunctionCall& call);
  int32_t WindowStatus(FunctionCall& call);
  int32_t ChangeSwitchName(FunctionCall& call);
  int32_t ChangePSName(FunctionCall& call);
  int32_t EmKeys(FunctionCall& call);

 private:
  // The session status record of Query Session Status (22): the size a
  // caller's buffer takes at least and the most a reply hands back, and
  // where the rows and columns of the session's space lie in it.
  static constexpr uint16_t kSessionStatusBytes = 18;
  static constexpr size_t kStatusRowsAt = 11;
  static constexpr size_t kStatusColumnsAt = 13;

  using Outcome = RequestExchange::Outcome;
  using FunctionRun = int32_t (HllapiLibrary::*)(FunctionCall& call);
  struct FunctionEntry {
    uint16_t number;
    FunctionRun run;
  };
  static const FunctionEntry* FindFunction(uint32_t number);
  // Functions 2 to 8, 11 to 15, 30 to 34 and 40.
  static bool NeedsConnection(uint32_t number);

  // ReplyWindow::Owner
  void OnNotice(WPARAM tag, LPARAM lParam) override;
  void OnWaitTick() override;

  Outcome Request(HWND window, uint32_t function, int32_t value = 0, int32_t options = 0, uint16_t length = 0,
                  const char* data = nullptr, size_t size = 0, uint64_t tag = 0) {
    return exchange_.SendHllapiRequest(window, function, value, options, length, data, size, tag);
  }
  // The reply's return code, or 11 when the request was not accepted.
  static int32_t CodeOf(const Outcome& outcome) {
    return outcome.Accepted() ? outcome.reply.ReturnCode() : APIUNAVAILABLE;
  }
  // The session the call's short name names (target S), or null.
  HWND NamedSession(const FunctionCall& call) { return exchange_.FindSession(call.ShortName()); }
  // A request without data to that session: 1 when there is none.
  int32_t NamedRequest(const FunctionCall& call, uint32_t function, uint64_t tag = 0) {
    HWND session = NamedSession(call);
    return session ? CodeOf(Request(session, function, 0, 0, 0, nullptr, 0, tag)) : APINOTCONNECTED;
  }
  // A request of a string argument's effective length (target C).
  Outcome StringRequest(FunctionCall& call, uint32_t function, int32_t options);
  // The reply's data into the buffer (at most `room` bytes), its count into
  // the length word.
  int32_t HandBackData(FunctionCall& call, const Outcome& outcome, size_t room, bool endOfText);
  // The reply's number into the length word.
  static int32_t HandBackNumber(FunctionCall& call, const Outcome& outcome) {
    if (outcome.Accepted()) call.length = outcome.reply.Number();
    return CodeOf(outcome);
  }
  // Forgets the connection, telling the session first when it still lives.
  void Disconnect();
  // The connected session's keyboard: 1 inhibited, 2 busy (also without a
  // session), else ready.
  LRESULT KeyboardState() const;
  static int32_t WaitCode(LRESULT state) { return state == 1 ? APIINHIBITED : state == 2 ? APIPSBUSY : APIOK; }
  // The connected session's presentation space in bytes for a copy (twice
  // its cells with extended attributes), asked of the session when
  // `refresh` or not known yet; 0 when it cannot be told.
  size_t PresentationSpaceBytes(bool refresh);
  // A request to a window-services entry (target W): 1 for an empty entry,
  // 10 when not accepted.
  int32_t ToWindowServices(FunctionCall& call, uint32_t function, uint16_t length, const char* data, size_t size,
                           Outcome* outcome);
  // 103 and 104: the record of the length word's size, handed back.
  int32_t RecordRequest(FunctionCall& call, uint32_t function);
  // 105 and 106: the name record, handed back when `handBack`.
  int32_t NameRequest(FunctionCall& call, uint32_t function, bool handBack);
  int32_t TransferRequest(FunctionCall& call, uint32_t function);

  // ---- asynchronous requests ----
  int32_t AsyncWait(HWND window);
  // RemoveAsyncRequest: the request's stop request to its session first; 0,
  // or WHLLINVALID for a handle of no pending request.
  int32_t RemoveAsyncRequest(uint64_t handle);
  void RemoveAllAsyncRequests();

  HllapiTrace trace_;
  ReplyWindow replyWindow_;
  RequestExchange exchange_;
  UINT completionMessage_ = 0;
  bool started_ = false;
  HWND connected_ = nullptr;
  // Cells of the connected session's presentation space; 0 not known.
  size_t connectedCells_ = 0;
  SessionParameters parameters_;
  HWND notificationWindow_ = nullptr;
  // The window-services table, by the short name's byte.
  std::array<HWND, 256> windowServices_{};
  AsyncRequests async_;
};

}  // namespace ql::hllapi
