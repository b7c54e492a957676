#include "transferkernel.h"

#include <cstring>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"

namespace ql::xfer::test {

int32_t TransferKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  messageIds.push_back(id);
  void* pointer = reinterpret_cast<void*>(record);
  switch (id) {
    case kKernelMsgSuspendCommsInput:
      if (pointer) *static_cast<uint8_t*>(pointer) = transferFlag ? 1 : 0;
      transferFlag = argument != 0;
      return TE_OK;
    case kKernelMsgCommsState:
      if (!commsState) return TE_UNKNOWN_MSG;
      *static_cast<int32_t*>(pointer) = *commsState;
      return TE_OK;
    case kKernelMsgTranslate: {
      auto* request = static_cast<TranslateRecord*>(pointer);
      auto found = translations.find(request->key);
      if (found != translations.end()) request->text = found->second.c_str();
      return TE_OK;
    }
    case kKernelMsgFtStatus:
      statuses.push_back(*static_cast<const FtStatusRecord*>(pointer));
      if (onStatus) onStatus(statuses.back());
      return TE_OK;
    case kKernelMsgFileTransfer:
      transferReports.emplace_back(argument, record);
      return TE_UNKNOWN_MSG;
    case kKernelMsgPostError:
      postedErrors.emplace_back(ql::View(static_cast<ErrorPostRecord*>(pointer)->text));
      return TE_OK;
    case kKernelMsgWriteTrace:
      traceLines.emplace_back(ql::View(static_cast<TraceWriteRecord*>(pointer)->text));
      return TE_OK;
    default: return StandInKernel::QuillonMsg(id, argument, record);
  }
}

int32_t TransferKernel::PropGetValue(const char16_t* name, int32_t kind, void* value, uint64_t* size) {
  auto found = sessionProperties.find(std::u16string(ql::View(name)));
  if (found == sessionProperties.end() || kind != kPropWideText) return TE_UNKNOWN_PROPERTY;
  const uint64_t needed = (found->second.size() + 1) * sizeof(char16_t);
  if (*size < needed) return TE_BUFFTOOSMALL;
  std::memcpy(value, found->second.c_str(), needed);
  *size = needed;
  return TE_OK;
}

int32_t TransferKernel::PropSetValue(const char16_t* name, int32_t kind, const void* value) {
  if (kind != kPropWideText) return TE_UNKNOWN_PROPERTY;
  sessionProperties[std::u16string(ql::View(name))] = std::u16string(ql::View(static_cast<const char16_t*>(value)));
  return TE_OK;
}

}  // namespace ql::xfer::test
