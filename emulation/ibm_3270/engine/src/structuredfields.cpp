#include "ibm3270/engine.h"
#include "ibm3270/tracenames.h"

namespace ql::ibm3270 {

namespace {

// Fields this engine knows but does not carry out.
constexpr uint16_t kUnsupportedFields[] = {
    0x06,   0x4A,   0x4B,   0x4C,   0x0F01, 0x0F02, 0x0F04, 0x0F05, 0x0F07, 0x0F08, 0x0F0F,
    0x0F10, 0x0F11, 0x0F1F, 0x0F24, 0x0F83, 0x0F84, 0x0F85, 0x1030, 0x1032, 0x1033, 0x1034,
};

bool IsUnsupported(uint16_t id) {
  for (const uint16_t unsupported : kUnsupportedFields) {
    if (unsupported == id) return true;
  }
  return false;
}

}  // namespace

bool Engine::EndStructuredField() {
  const bool taken = ExecuteStructuredField();
  state_ = kStateSfLengthHigh;
  elementWasData_ = false;
  screenChanged_ = true;
  Trace("\n\n< End SF >\n");
  return taken || !profile_.refusedFieldEndsRecord;
}

bool Engine::ExecuteStructuredField() {
  // The information as received: it never reaches past the record's end.
  std::span<const uint16_t> info = structuredField_.TakeInfo();
  uint16_t id = structuredField_.Id();
  if (id == kSfTwoByte0F || id == kSfTwoByte10) {
    if (info.empty()) return false;
    id = static_cast<uint16_t>(id << 8 | (info.front() & 0xFF));
    info = info.subspan(1);
  }
  if (dataChain_.RefusesStructuredField(id)) return false;
  Trace("\n< %s: content length = %d bytes >\n", StructuredFieldName(id, FujitsuMode()),
        static_cast<int>(info.size()));
  switch (id) {
    case kSfResetPartition: return ResetPartition(info);
    case kSfReadPartition: return ReadPartition(info);
    case kSfEraseReset: return EraseReset();
    case kSfSetReplyMode: return SetReplyMode(info);
    case kSfSetWindowOrigin: return SetWindowOrigin(info);
    case kSfCreatePartition: return CreatePartition(info);
    case kSfDestroyPartition: return DestroyPartition(info);
    case kSfActivatePartition: return ActivatePartition(info);
    case kSfQueryReply:
      if (!settings_.fdsMode) return false;
      QueryAll();
      return true;
    case kSfOutbound3270Ds: return Outbound3270Ds(info);
    case kSfScsData: return ScsDataField(info);
    case kSfExtendedFunction:
      if (!settings_.fdsMode) return false;
      SendExtendedFunctionReply();
      return true;
    case kSfModifyPartition: return ModifyPartition(info);
    case kSfDataChain: return !info.empty() && DataChain(static_cast<uint8_t>(info.front()));
    case kSfOutboundTextHeader: return OutboundTextHeader(info);
    case kSfOutboundText: return OutboundText(info);
    default: return IsUnsupported(id) && ShowUnsupportedStatus();
  }
}

bool Engine::ShowUnsupportedStatus() {
  const int32_t previous = statusCode_;
  statusCode_ = kStatusNotImplemented;
  if (profile_.hooks.showStatus) profile_.hooks.showStatus(*this, statusCode_);
  SetStatusCode(previous);
  return true;
}

}  // namespace ql::ibm3270
