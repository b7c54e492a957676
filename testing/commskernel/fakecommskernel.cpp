#include "testing/fakecommskernel.h"

#include <string>

#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::testing {

int32_t FakeCommsKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  void* pointer = reinterpret_cast<void*>(record);
  switch (id) {
    case kKernelMsgConnectionState:
      stateChanges.push_back({argument, record != 0});
      return TE_OK;
    case kKernelMsgTraceLog:
      if (!pointer) return TE_INVALID_PARAM;
      *static_cast<uint64_t*>(pointer) = sessionLink;
      return TE_OK;
    case kKernelMsgPostError: {
      const auto* post = static_cast<const ErrorPostRecord*>(pointer);
      if (!post) return TE_INVALID_PARAM;
      if (post->Size != sizeof(ErrorPostRecord)) return TE_WRONGSIZE;
      shownMessages.push_back({post->level, post->errorId, std::u16string(View(post->text))});
      return TE_OK;
    }
    case kKernelMsgQueryUser: {
      auto* query = static_cast<QueryUserRecord*>(pointer);
      if (!query) return TE_INVALID_PARAM;
      if (query->Size != sizeof(QueryUserRecord)) return TE_WRONGSIZE;
      questions.push_back({std::u16string(View(query->text)), std::u16string(View(query->caption)), query->flags});
      if (!answers.empty()) {
        query->response = answers.front();
        answers.pop_front();
      }
      return TE_OK;
    }
    default:
      otherMessages.push_back(id);
      return TE_UNKNOWN_MSG;
  }
}

int32_t FakeCommsKernel::EmulMsg(uint32_t, WPARAM, LPARAM) { return TE_NOMODULE; }

int32_t FakeCommsKernel::GetIniFile(char16_t* buffer, uint32_t size) {
  return CopyKernelText(iniFile, buffer, size);
}

int32_t FakeCommsKernel::GetConfigFile(char16_t* buffer, uint32_t size) {
  return CopyKernelText(configFile, buffer, size);
}

}  // namespace ql::testing
