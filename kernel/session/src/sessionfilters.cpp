// The filter chains of the session's four data streams, as clients
// register and arrange them.
#include "framework/kernelerrors.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

FilterChain* TSession::ChainOf(int32_t stream) {
  switch (stream) {
    case kStreamHostInput: return &hostInput_->Filters();
    case kStreamHostOutput: return &hostOutputFilters_;
    case kStreamKeyPressInput: return &keyPresses_->Filters();
    case kStreamKeyTextInput: return &keyTextFilters_;
    default: return nullptr;
  }
}

int32_t TSession::RegisterFilter(int32_t stream, uint64_t userData, FilterProc callback, const char16_t* description,
                                 int32_t* id) {
  FilterChain* chain = ChainOf(stream);
  if (!chain) return TE_UNKNOWN_DATA_STREAM;
  if (!id) return TE_INVALID_PARAM;
  *id = chain->Register(callback, userData, description ? ql::View(description) : std::u16string_view());
  return TE_OK;
}

int32_t TSession::UnregisterFilter(int32_t stream, int32_t id) {
  FilterChain* chain = ChainOf(stream);
  return chain ? chain->Unregister(id) : TE_UNKNOWN_DATA_STREAM;
}

int32_t TSession::GetFilterChain(int32_t stream, FilterInfoRecord* records, uint32_t capacity, uint64_t* count) {
  const FilterChain* chain = ChainOf(stream);
  return chain ? chain->GetChain(records, capacity, count) : TE_UNKNOWN_DATA_STREAM;
}

int32_t TSession::MoveFilter(int32_t stream, int32_t id, int32_t before) {
  FilterChain* chain = ChainOf(stream);
  return chain ? chain->Move(id, before) : TE_UNKNOWN_DATA_STREAM;
}

}  // namespace ql
