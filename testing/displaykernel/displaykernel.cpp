#include "testing/displaykernel.h"

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"

namespace ql::testing {
namespace {

bool IsFieldMessage(uint32_t id) {
  return (id >= kDispMsgInsertField && id <= kDispMsgClearFieldRegion) || id == kDispMsgFieldOptions ||
         id == kDispMsgFieldMode;
}

}  // namespace

DisplayKernel::DisplayKernel() : display_(*this) {}

DisplayKernel::~DisplayKernel() = default;

int32_t DisplayKernel::FtMsg(uint32_t id, WPARAM argument, LPARAM) {
  transferMessages.emplace_back(id, argument);
  return TE_OK;
}

// Recorded; answered from `commsAnswers`, else as by a kernel without a
// comms module.
int32_t DisplayKernel::CommsMsg(uint32_t id, WPARAM argument, LPARAM record) {
  commsMessages.emplace_back(id, argument);
  if (const auto answer = commsAnswers.find(id); answer != commsAnswers.end()) return answer->second;
  return StandInKernel::CommsMsg(id, argument, record);
}

// Wide texts are kept; other kinds are not known.
int32_t DisplayKernel::PropSetValue(const char16_t* name, int32_t kind, const void* value) {
  if (!name || !value || kind != 2) return TE_UNKNOWN_PROPERTY;
  properties[name] = static_cast<const char16_t*>(value);
  return TE_OK;
}

int32_t DisplayKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  if (IsProfileMessage(id)) return StandInKernel::QuillonMsg(id, argument, record);
  void* pointer = reinterpret_cast<void*>(record);
  messages.emplace_back(id, argument);
  messageRecords.push_back(record);
  if (displayKeepsFields && IsFieldMessage(id)) return display_.HandleMessage(id, argument, record);
  switch (id) {
    case kKernelMsgDefaultAttribute:
      if (!windowAttribute || !pointer) return TE_UNKNOWN_MSG;
      *static_cast<CellAttr*>(pointer) = *windowAttribute;
      return TE_OK;
    case kKernelMsgWindowHandle:
      if (!windowHandle || !pointer) return TE_UNKNOWN_MSG;
      *static_cast<HWND*>(pointer) = *windowHandle;
      return TE_OK;
    case kKernelMsgQueryUser:
      if (const auto* query = static_cast<const QueryUserRecord*>(pointer)) {
        queries.emplace_back(query->text ? query->text : u"", query->caption ? query->caption : u"");
      }
      return StandInKernel::QuillonMsg(id, argument, record);
    case kKernelMsgPromptEdit:
      if (!promptEditAnswer) return TE_UNKNOWN_MSG;
      if (pointer) promptEditRequests.push_back(*static_cast<const PromptEditRequest*>(pointer));
      return *promptEditAnswer;
    case kKernelMsgPrinterDetails:
      if (!printerDetails || !pointer) return TE_UNKNOWN_MSG;
      *static_cast<HGLOBAL*>(pointer) = printerDetails();
      return TE_OK;
    case kDispMsgTerminalSize:
    case kDispMsgReserved66:
    case kDispMsgReserved67:
      return display_.HandleMessage(id, argument, record);
    default:
      return StandInKernel::QuillonMsg(id, argument, record);
  }
}

bool DisplayKernel::EmulationEventFlag(int32_t flag) {
  return flag >= 0 && static_cast<size_t>(flag) < eventFlags.size() && eventFlags[flag] != 0;
}

int32_t DisplayKernel::SendData(const uint8_t* data, uint32_t length) {
  if (data) sent.append(reinterpret_cast<const char*>(data), length);
  return sendResult;
}

int32_t DisplayKernel::SendBreak(uint64_t, uint64_t, uint64_t) {
  ++breaks;
  return TE_OK;
}

int32_t DisplayKernel::SoundTone(int32_t, int32_t, int32_t) {
  ++bells;
  return TE_OK;
}

int32_t DisplayKernel::PrintOpen(int32_t mode, uint64_t flag) {
  if (printerRefuses) return TE_FAIL;
  printOpens.push_back(mode);
  printOpenFlags.push_back(flag);
  return TE_OK;
}

int32_t DisplayKernel::PrintWrite(const char16_t* text, uint32_t count) {
  if (text) printed.append(text, count);
  return TE_OK;
}

int32_t DisplayKernel::PrintClose() {
  ++printCloses;
  return TE_OK;
}

int32_t DisplayKernel::PauseSession() {
  ++pauses;
  return TE_OK;
}

}  // namespace ql::testing
