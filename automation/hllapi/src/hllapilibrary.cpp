// The library's life, the call interface's dispatch and start-up.
#include "hllapilib/hllapilibrary.h"

#include <algorithm>
#include <cstdio>

#include "api/kernelmessages.h"
#include "hllapilib/returncodes.h"
#include "platform/loader.h"

namespace ql::hllapi {
namespace {

// The process's library; made and used on one thread.
HllapiLibrary* theLibrary = nullptr;

constexpr char kVersionText[] = "Version " QL_HLLAPI_VERSION;
constexpr char kNotice[] = "for Quillon sessions on Linux";
constexpr uint32_t kHighestNumber = 200;

}  // namespace

HllapiLibrary* HllapiLibrary::InitHllapi() {
  if (theLibrary) {
    if (!theLibrary->replyWindow_.Alive()) {
      // Its thread has ended, and its window with it: start afresh here.
      delete theLibrary;
      theLibrary = nullptr;
    } else if (GetWindowThreadProcessId(theLibrary->replyWindow_.Window(), nullptr) != GetCurrentThreadId()) {
      return nullptr;
    } else {
      return theLibrary;
    }
  }
  auto* library = new HllapiLibrary;
  if (!library->replyWindow_.Window()) {
    delete library;
    return nullptr;
  }
  theLibrary = library;
  return theLibrary;
}

void HllapiLibrary::Unload() {
  HllapiLibrary* library = theLibrary;
  theLibrary = nullptr;
  if (!library) return;
  library->trace_.Line("DLL Init = 0 (proc. detach)\n");
  library->trace_.Line("DLL_PROCESS_DETACH hInstance = 0x%4.4x\n",
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(ModuleOfAddress(&theLibrary))));
  if (library->replyWindow_.Alive() &&
      GetWindowThreadProcessId(library->replyWindow_.Window(), nullptr) == GetCurrentThreadId()) {
    library->RemoveAllAsyncRequests();
    library->Disconnect();
  }
  delete library;
}

HllapiLibrary::HllapiLibrary() : replyWindow_(*this, trace_), exchange_(replyWindow_, trace_) {
  trace_.Line("DLL Init = 1 (proc. attach)\n");
  trace_.Line("DLL_PROCESS_ATTACH hInstance = 0x%4.4x\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(ModuleOfAddress(&theLibrary))));
  trace_.Line("DLL_PROCESS_ATTACH windowId = 0x%4.4x\n", replyWindow_.EnquiryMessage());
  completionMessage_ = RegisterWindowMessageA(HLLAPI_COMPLETION_MESSAGE);
}

HllapiLibrary::~HllapiLibrary() = default;

const HllapiLibrary::FunctionEntry* HllapiLibrary::FindFunction(uint32_t number) {
  static const FunctionEntry kFunctions[] = {
      {HA_CONNECT_PS, &HllapiLibrary::ConnectSession},
      {HA_DISCONNECT_PS, &HllapiLibrary::DisconnectSession},
      {HA_SENDKEY, &HllapiLibrary::SendKey},
      {HA_WAIT, &HllapiLibrary::Wait},
      {HA_COPY_PS, &HllapiLibrary::CopyPS},
      {HA_SEARCH_PS, &HllapiLibrary::SearchPS},
      {HA_QUERY_CURSOR_LOC, &HllapiLibrary::QueryCursorLoc},
      {HA_COPY_PS_TO_STR, &HllapiLibrary::CopyPSToString},
      {HA_SET_SESSION_PARMS, &HllapiLibrary::SetSessionParameters},
      {HA_QUERY_SESSIONS, &HllapiLibrary::QuerySessions},
      {HA_RESERVE, &HllapiLibrary::Reserve},
      {HA_RELEASE, &HllapiLibrary::Release},
      {HA_COPY_OIA, &HllapiLibrary::CopyOIA},
      {HA_QUERY_FIELD_ATTR, &HllapiLibrary::QueryFieldAttribute},
      {HA_COPY_STR_TO_PS, &HllapiLibrary::CopyStringToPS},
      {HA_PAUSE, &HllapiLibrary::HllPause},
      {HA_QUERY_SYSTEM, &HllapiLibrary::QuerySystem},
      {HA_RESET_SYSTEM, &HllapiLibrary::ResetSystem},
      {HA_QUERY_SESSION_STATUS, &HllapiLibrary::QuerySessionStatus},
      {HA_START_HOST_NOTIFY, &HllapiLibrary::StartHostNotification},
      {HA_QUERY_HOST_UPDATE, &HllapiLibrary::QueryHostUpdate},
      {HA_STOP_HOST_NOTIFY, &HllapiLibrary::StopHostNotification},
      {HA_SEARCH_FIELD, &HllapiLibrary::SearchField},
      {HA_FIND_FIELD_POS, &HllapiLibrary::FindFieldPosition},
      {HA_FIND_FIELD_LEN, &HllapiLibrary::FindFieldLength},
      {HA_COPY_STR_TO_FIELD, &HllapiLibrary::CopyStringToField},
      {HA_COPY_FIELD_TO_STR, &HllapiLibrary::CopyFieldToString},
      {HA_DISPLAY_CURSOR, &HllapiLibrary::DisplayCursor},
      {HA_SET_CURSOR, &HllapiLibrary::SetCursor},
      {HA_START_CLOSE_INTERCEPT, &HllapiLibrary::StartCloseIntercept},
      {HA_QUERY_CLOSE_INTERCEPT, &HllapiLibrary::QueryCloseIntercept},
      {HA_STOP_CLOSE_INTERCEPT, &HllapiLibrary::StopCloseIntercept},
      {HA_START_KEY_INTERCEPT, &HllapiLibrary::StartKSIntercept},
      {HA_GET_KEY, &HllapiLibrary::GetKey},
      {HA_POST_INTERCEPT_STATUS, &HllapiLibrary::PostInterceptStatus},
      {HA_STOP_KEY_INTERCEPT, &HllapiLibrary::StopKSIntercept},
      {HA_SEND_FILE, &HllapiLibrary::SendFile},
      {HA_RECEIVE_FILE, &HllapiLibrary::ReceiveFile},
      {HA_CONVERT_POS_ROW_COL, &HllapiLibrary::Convert},
      {HA_CONNECT_PM_SRVCS, &HllapiLibrary::ConnectWindowServices},
      {HA_DISCONNECT_PM_SRVCS, &HllapiLibrary::DisconnectWindowServices},
      {HA_QUERY_WINDOW_COORDS, &HllapiLibrary::QueryWindowCoordinates},
      {HA_PM_WINDOW_STATUS, &HllapiLibrary::WindowStatus},
      {HA_CHANGE_SWITCH_NAME, &HllapiLibrary::ChangeSwitchName},
      {HA_CHANGE_WINDOW_NAME, &HllapiLibrary::ChangePSName},
      {HA_EMKEYS, &HllapiLibrary::EmKeys},
  };
  const auto found = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                  [&](const FunctionEntry& entry) { return entry.number == number; });
  return found == std::end(kFunctions) ? nullptr : found;
}

bool HllapiLibrary::NeedsConnection(uint32_t number) {
  struct Range {
    uint32_t first, last;
  };
  static constexpr Range kRanges[] = {{2, 8}, {11, 15}, {30, 34}, {40, 40}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [&](const Range& range) { return number >= range.first && number <= range.last; });
}

int32_t HllapiLibrary::Call(uint32_t function, char* data, uint16_t& length, int32_t position) {
  if (connected_ && !IsWindow(connected_)) {
    connected_ = nullptr;
    connectedCells_ = 0;
  }
  // A number beyond 16 bits (hllapi32) names no function of the interface.
  const bool known = function <= 0xFFFF;
  if (known && !connected_ && (function > kHighestNumber || NeedsConnection(function))) {
    trace_.Line("Exit hllapi - return code = APINOTCONNECTED\n");
    trace_.Line("--------------------------------------------------------------\n");
    return APINOTCONNECTED;
  }
  const FunctionEntry* entry = known ? FindFunction(function) : nullptr;
  FunctionCall call{data, length, position};
  const int32_t result = entry ? (this->*entry->run)(call) : APINOTSUPPORTED;
  trace_.Line("Exit hllapi - return code = %lu (0x%lx)\n", static_cast<unsigned long>(result),
              static_cast<unsigned long>(result));
  if (const char* name = ReturnCodeName(result)) trace_.Line("    %s\n", name);
  trace_.Line("--------------------------------------------------------------\n");
  return result;
}

int32_t HllapiLibrary::Startup(uint16_t version, WHLLAPIDATA* data) {
  trace_.Line("HLLAPI Startup: version=%u\n", version);
  if (data) data->wVersion = 1;
  if (version > 1) return WHLLVERNOTSUPPORTED;
  if (data) snprintf(data->szDescription, sizeof data->szDescription, "HLLAPI Interface %s %s", kVersionText, kNotice);
  started_ = true;
  return 0;
}

int32_t HllapiLibrary::Cleanup() {
  trace_.Line("HLLAPI Cleanup\n");
  started_ = false;
  RemoveAllAsyncRequests();
  return 0;
}

void HllapiLibrary::Disconnect() {
  trace_.Line("    DisconnectSession ()\n");
  if (connected_) SendMessageW(connected_, kHllapiDisconnect, 0, 0);
  connected_ = nullptr;
  connectedCells_ = 0;
}

LRESULT HllapiLibrary::KeyboardState() const {
  return connected_ ? SendMessageW(connected_, kHllapiKeyboardState, 0, 0) : 2;
}

}  // namespace ql::hllapi
