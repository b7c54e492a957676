/*
 * Serves the kernel's profile messages by passing the fields of the caller's record to the
 * platform's profile calls and storing the outcome in that same record. The return value tells
 * only whether the record was acceptable; what the profile call gave is in `result`.
 */
#include "testing/kernelprofilemessages.h"

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "platform/profile.h"

namespace ql::testing {

bool IsProfileMessage(uint32_t id) {
  return id == kKernelMsgReadProfileString || id == kKernelMsgReadProfileInt || id == kKernelMsgWriteProfileString;
}

int32_t AnswerProfileMessage(uint32_t id, void* record) {
  if (id == kKernelMsgReadProfileString) {
    auto* read = static_cast<ProfileReadStringRecord*>(record);
    // A null record or a wrong size is refused before another field is read, and `result` then
    // keeps its old value.
    if (!read || read->size != sizeof(*read)) return TE_PARAM_SIZE_ERROR;
    read->result = GetPrivateProfileStringW(read->section, read->key, read->defaultValue, read->buffer,
                                            static_cast<DWORD>(read->capacity), read->fileName);
  } else if (id == kKernelMsgReadProfileInt) {
    auto* read = static_cast<ProfileReadIntRecord*>(record);
    if (!read || read->size != sizeof(*read)) return TE_PARAM_SIZE_ERROR;
    read->result = static_cast<int32_t>(
        GetPrivateProfileIntW(read->section, read->key, static_cast<INT>(read->defaultValue), read->fileName));
  } else {
    // Any id other than the two reads is taken as a write, so callers must ask IsProfileMessage
    // first.
    auto* write = static_cast<ProfileWriteStringRecord*>(record);
    if (!write || write->size != sizeof(*write)) return TE_PARAM_SIZE_ERROR;
    write->result = WritePrivateProfileStringW(write->section, write->key, write->value, write->fileName);
  }
  return TE_OK;
}

}  // namespace ql::testing
