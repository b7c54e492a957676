// The serial session's construction, settings and module messages.
#include "commssession.h"

#include "api/commsmessages.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"

namespace ql::serial {

namespace {

// What the size question (4196) is offered.
constexpr uint64_t kSizeLimit = 592;

}  // namespace

const TMessageHandlerEntry CommsSession::kHandlers[] = {
    {kCmMsgSizeQuery,
     [](void*, WPARAM, void* record) -> LRESULT {
       auto* query = static_cast<SizeQueryRecord*>(record);
       if (!query) return TE_INVALID_PARAM;
       if (uint64_t{query->requested} + query->offered < kSizeLimit) {
         query->status = COMM_DEVICE_ERROR;
       } else {
         query->status = COMM_OK;
         query->offered = kSizeLimit;
       }
       return TE_OK;
     }},
    {kCmMsgNothing4197, [](void*, WPARAM, void*) -> LRESULT { return TE_OK; }},
    {0, nullptr},
};

CommsSession::CommsSession(std::unique_ptr<TKernelInterface> kernel) : Communication(std::move(kernel)) {
  properties_ = std::make_unique<TSerialPropertiesEx>(this, this);
  RegisterPropertySet(properties_.get());
  GroupAfterSet();
  SetMaxBlock(kMaxBlock);
  SetChanged(false);
  AddMessageHandlers(kStateHandlers);
  AddMessageHandlers(kHandlers);
}

// A session never leaves its entry behind, even when closing its line
// failed: the entry points at this session's settings.
CommsSession::~CommsSession() {
  if (PortEntry* entry = Entry()) {
    if (properties_->line) properties_->line->Close();
    properties_->line.reset();
    *entry = PortEntry{};
  }
  if (logOpen_) LogClose();
}

void CommsSession::GroupAfterSet() {
  properties_->BuildLineSettings();
  ModuleTrace() = {properties_->DoDebug, properties_->VerboseLvl};
  SetTraceLevel(properties_->DoDebug, properties_->VerboseLvl);
}

bool CommsSession::PacketCapable(uint64_t mode) {
  SetTelnetMode(0);
  return mode == 0;
}

}  // namespace ql::serial
