#include "testing/displaykernel.h"

#include "api/displaymessages.h"
#include "api/kernelcallbacks.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "testing/kernelprofilemessages.h"
#include "text/utf16.h"

namespace ql::testing {

DisplayKernel::DisplayKernel() : display_(*this) {}

DisplayKernel::~DisplayKernel() = default;

HMODULE DisplayKernel::Module() {
  static const HMODULE module =
      LoadLibraryW(Utf8ToUtf16(std::string(QL_DISPLAY_KERNEL_DIR) + "/displaykernel.so").c_str());
  return module;
}

int32_t DisplayKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  void* pointer = reinterpret_cast<void*>(record);
  if (IsProfileMessage(id)) return AnswerProfileMessage(id, pointer);
  messages.emplace_back(id, argument);
  switch (id) {
    case kKernelMsgDefaultAttribute:
      if (!windowAttribute || !pointer) return TE_UNKNOWN_MSG;
      *static_cast<CellAttr*>(pointer) = *windowAttribute;
      return TE_OK;
    case kDispMsgTerminalSize:
    case kDispMsgReserved66:
    case kDispMsgReserved67:
      return display_.HandleMessage(id, argument, record);
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t DisplayKernel::GetEmulDefs(const ModuleDefs** record) {
  if (!record) return TE_NULLPOINTERACCESS;
  *record = &defs;
  return TE_OK;
}

int32_t DisplayKernel::EventEnable(uint32_t flag, int32_t on) {
  if (flag >= eventFlags.size()) return 0;
  const int32_t previous = eventFlags[flag];
  eventFlags[flag] = static_cast<uint8_t>(on);
  return previous;
}

bool DisplayKernel::EmulationEventFlag(int32_t flag) {
  return flag >= 0 && static_cast<size_t>(flag) < eventFlags.size() && eventFlags[flag] != 0;
}

int32_t DisplayKernel::SendData(const uint8_t* data, uint32_t length) {
  if (data) sent.append(reinterpret_cast<const char*>(data), length);
  return TE_OK;
}

int32_t DisplayKernel::SendBreak() {
  ++breaks;
  return TE_OK;
}

int32_t DisplayKernel::SoundTone(int32_t, int32_t, int32_t) {
  ++bells;
  return TE_OK;
}

int32_t DisplayKernel::PrintOpen(int32_t) { return TE_OK; }

int32_t DisplayKernel::PrintWrite(const char16_t* text, uint32_t count) {
  if (text) printed.append(text, count);
  return TE_OK;
}

int32_t DisplayKernel::PrintClose() { return TE_OK; }

}  // namespace ql::testing
