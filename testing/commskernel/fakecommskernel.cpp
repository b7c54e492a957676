#include "testing/fakecommskernel.h"

#include <algorithm>
#include <iterator>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::testing {

std::vector<WPARAM> FakeCommsKernel::States() const {
  std::vector<WPARAM> states;
  for (const StateChange& change : stateChanges) states.push_back(change.state);
  return states;
}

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
    case kKernelMsgConnectPrompt:
      if (!pointer) return TE_INVALID_PARAM;
      return ConnectPrompt(*static_cast<ConnectPromptRequest*>(pointer));
    case kKernelMsgDataArrived:
      ++dataNotices;
      return TE_OK;
    case kKernelMsgConfigModified:
      ++configChanges;
      return TE_OK;
    case kKernelMsgSshKeysDir:
      CopyKernelText(sshKeysDir, reinterpret_cast<char16_t*>(record), argument);
      return TE_OK;
    case kKernelMsgHostLookup:
      if (!pointer) return TE_INVALID_PARAM;
      return HostLookup(*static_cast<HostLookupRecord*>(pointer));
    case kKernelMsgQueueAppMessage:
      if (!pointer) return TE_INVALID_PARAM;
      return QueueAppMessage(*static_cast<AppMessageRecord*>(pointer));
    case kKernelMsgQueryUser:
      return StandInKernel::QuillonMsg(id, argument, record);
    default:
      otherMessages.push_back(id);
      return StandInKernel::QuillonMsg(id, argument, record);
  }
}

int32_t FakeCommsKernel::ConnectPrompt(ConnectPromptRequest& request) {
  if (request.size != sizeof(ConnectPromptRequest)) return TE_WRONGSIZE;
  // Copied out: the record's fields are not aligned.
  char16_t* const texts[] = {request.text1, request.text2, request.text3};
  const uint32_t capacities[] = {request.capacity1, request.capacity2, request.capacity3};
  Prompt prompt{request.kind, {}};
  for (const char16_t* text : texts) prompt.texts.emplace_back(View(text));
  prompts.push_back(prompt);
  if (promptAnswers.empty()) return TE_OK;
  const PromptAnswer answer = promptAnswers.front();
  promptAnswers.pop_front();
  for (size_t i = 0; i < answer.texts.size() && i < std::size(texts); ++i)
    CopyKernelText(answer.texts[i], texts[i], capacities[i]);
  if (answer.confirm) request.answered = 0;
  return answer.result;
}

int32_t FakeCommsKernel::HostLookup(HostLookupRecord& lookup) const {
  if (lookup.size != sizeof(HostLookupRecord)) return TE_UNKNOWN_MSG;
  const auto found = hosts.find(std::u16string(View(lookup.host)));
  lookup.found = found != hosts.end() ? 1 : 0;
  if (found != hosts.end()) CopyKernelText(found->second, lookup.answer, std::size(lookup.answer));
  return TE_OK;
}

int32_t FakeCommsKernel::QueueAppMessage(const AppMessageRecord& request) {
  if (request.Size != sizeof(AppMessageRecord)) return TE_PARAM_SIZE_ERROR;
  const auto* data = reinterpret_cast<const uint8_t*>(request.value);
  appMessages.push_back({request.message, std::vector<uint8_t>(data, data + request.length)});
  return TE_OK;
}

int32_t FakeCommsKernel::EmulMsg(uint32_t id, WPARAM argument, LPARAM record) {
  if (terminalTypes[0].empty()) return StandInKernel::EmulMsg(id, argument, record);
  switch (id) {
    case kEmMsgTerminalType: {
      auto* types = reinterpret_cast<TerminalInfoRecord*>(record);
      if (types->size < sizeof(TerminalInfoRecord)) return TE_OK;
      std::fill(std::begin(types->names), std::end(types->names), u'\0');
      const std::u16string names = terminalTypes[0] + u'\0' + terminalTypes[1];
      std::copy_n(names.begin(), std::min(names.size(), std::size(types->names) - 1), types->names);
      types->rows = rows;
      types->columns = columns;
      types->kind = emulationKind;
      return TE_OK;
    }
    case kEmMsgWindowSize: {
      auto* size = reinterpret_cast<WindowSizeRecord*>(record);
      size->rows = rows;
      size->columns = columns;
      size->status = 0;
      return TE_OK;
    }
    case kEmMsg3270Printer: {
      if (emulationKind != 2) return TE_UNKNOWN_MSG;
      auto* answer = reinterpret_cast<Printer3270Record*>(record);
      answer->printer = printer ? 1 : 0;
      answer->name = printer ? nullptr : printerSession.c_str();
      return TE_OK;
    }
    case kEmMsg5250Info: {
      if (emulationKind != 3) return TE_UNKNOWN_MSG;
      auto* answer = reinterpret_cast<Info5250Record*>(record);
      answer->printer = printer ? 1 : 0;
      for (size_t i = 0; i < std::size(info5250); ++i) {
        std::fill(std::begin(answer->texts[i]), std::end(answer->texts[i]), '\0');
        std::copy_n(info5250[i].begin(), std::min(info5250[i].size(), sizeof answer->texts[i] - 1), answer->texts[i]);
      }
      return TE_OK;
    }
    default:
      return TE_UNKNOWN_MSG;
  }
}

}  // namespace ql::testing
