/*
 * Stands in for the kernel and the emulation when the telnet module sends messages or asks for
 * file names. Requests are recorded first and then answered from what the test prepared. Queued
 * answers are used up in order, one per question or prompt. With a queue empty, the record goes
 * back unchanged with TE_OK.
 */
#include "testkernel.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace telnettest {

using ql::testing::CopyKernelText;

int32_t TestKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  void* pointer = reinterpret_cast<void*>(record);
  switch (id) {
    // Here the record is a flag and not a pointer: any nonzero value counts as a user request.
    case kKernelMsgConnectionState: stateChanges.push_back({argument, record != 0}); return TE_OK;
    case kKernelMsgTraceLog:
      if (pointer) *static_cast<uint64_t*>(pointer) = 0x7E1E;
      return TE_OK;
    case kKernelMsgPostError: {
      const auto* post = static_cast<const ErrorPostRecord*>(pointer);
      shownMessages.emplace_back(ql::View(post->text));
      return TE_OK;
    }
    case kKernelMsgQueryUser: {
      auto* query = static_cast<QueryUserRecord*>(pointer);
      questions.emplace_back(ql::View(query->text));
      if (!answers.empty()) {
        query->response = answers.front();
        answers.pop_front();
      }
      return TE_OK;
    }
    case kKernelMsgConnectPrompt: {
      auto* request = static_cast<ConnectPromptRequest*>(pointer);
      Prompt prompt{request->kind, {}};
      char16_t* texts[3] = {request->text1, request->text2, request->text3};
      const uint32_t capacities[3] = {request->capacity1, request->capacity2, request->capacity3};
      // The texts are kept before an answer is written, because the answer goes into the same
      // buffers. A null text is recorded as empty.
      for (int i = 0; i < 3; ++i) {
        if (texts[i]) prompt.texts[i] = ql::View(texts[i]);
      }
      prompts.push_back(prompt);
      if (!promptAnswers.empty()) {
        const PromptAnswer answer = promptAnswers.front();
        promptAnswers.pop_front();
        for (int i = 0; i < 3; ++i) CopyKernelText(answer.texts[i], texts[i], capacities[i]);
        // Without confirm the field keeps the module's value; the result is returned either way.
        if (answer.confirm) request->answered = 0;
        return answer.result;
      }
      return TE_OK;
    }
    case kKernelMsgConfigModified: ++configChanges; return TE_OK;
    case kKernelMsgHostLookup: {
      auto* alias = static_cast<HostLookupRecord*>(pointer);
      // A record of another size is refused before its other fields are used.
      if (alias->size != sizeof(HostLookupRecord)) return TE_UNKNOWN_MSG;
      const auto found = hosts.find(std::u16string(ql::View(alias->host)));
      // An unknown host is still TE_OK: found is 0 and the answer stays untouched.
      alias->found = found != hosts.end() ? 1 : 0;
      if (found != hosts.end()) CopyKernelText(found->second, alias->answer, std::size(alias->answer));
      return TE_OK;
    }
    default: return TE_UNKNOWN_MSG;
  }
}

int32_t TestKernel::EmulMsg(uint32_t id, WPARAM /*argument*/, LPARAM record) {
  // An empty first name silences the window size as well, even with rows and columns set.
  if (terminalTypes[0].empty()) return TE_UNKNOWN_MSG;
  if (id == kEmMsgTerminalType) {
    auto* types = reinterpret_cast<TerminalInfoRecord*>(record);
    std::fill(std::begin(types->names), std::end(types->names), u'\0');
    std::copy(terminalTypes[0].begin(), terminalTypes[0].end(), types->names);
    // The names lie one after the other, each ended by a zero from the fill. With "vt420" first,
    // its zero is at index 5 and the second name starts at 6. Both must fit in names.
    std::copy(terminalTypes[1].begin(), terminalTypes[1].end(), types->names + terminalTypes[0].size() + 1);
    types->rows = rows;
    types->columns = columns;
    types->kind = emulationKind;
    return TE_OK;
  }
  if (id == kEmMsgWindowSize) {
    auto* size = reinterpret_cast<WindowSizeRecord*>(record);
    // The size is read at each message, so a test can change it between two requests.
    size->rows = rows;
    size->columns = columns;
    size->status = 0;
    return TE_OK;
  }
  return TE_UNKNOWN_MSG;
}

int32_t TestKernel::GetIniFile(char16_t* buffer, uint32_t size) { return CopyKernelText(iniFile, buffer, size); }

int32_t TestKernel::GetConfigFile(char16_t* buffer, uint32_t size) { return CopyKernelText(configFile, buffer, size); }

}  // namespace telnettest
