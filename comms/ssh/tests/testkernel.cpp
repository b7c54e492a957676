/*
 * Stands in for the kernel by turning each callback into a record the test can inspect or a reply
 * the test has prepared. A message arrives with an id that decides how its record is read; notices
 * are counted or appended to lists, while questions take the next entry from a queue. The queues
 * are used up in order, so a test must fill them before the module asks. An empty queue acts as a
 * user who does not answer. Ids without a case get TE_UNKNOWN_MSG.
 */
#include "testkernel.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace sshtest {

using ql::testing::CopyKernelText;

int32_t TestKernel::QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) {
  void* pointer = reinterpret_cast<void*>(record);
  switch (id) {
    case kKernelMsgConnectionState:
      states.push_back(argument);
      return TE_OK;
    // Accepted so that tracing goes on, but not recorded.
    case kKernelMsgTraceLog:
      return TE_OK;
    case kKernelMsgPostError:
      shownMessages.emplace_back(ql::View(static_cast<const ErrorPostRecord*>(pointer)->text));
      return TE_OK;
    case kKernelMsgQueryUser: {
      auto* query = static_cast<QueryUserRecord*>(pointer);
      questions.emplace_back(ql::View(query->text));
      // With nothing queued the response keeps the value the module put there, so an unanswered
      // question is still recorded and still returns TE_OK.
      if (!answers.empty()) {
        query->response = answers.front();
        answers.pop_front();
      }
      return TE_OK;
    }
    case kKernelMsgConnectPrompt: {
      auto* request = static_cast<ConnectPromptRequest*>(pointer);
      if (request->size != sizeof(ConnectPromptRequest)) return TE_WRONGSIZE;
      Prompt prompt{request->kind, {}};
      // Copied out: the record's fields are not aligned.
      char16_t* const text1 = request->text1;
      char16_t* const text2 = request->text2;
      char16_t* const text3 = request->text3;
      const uint32_t capacity1 = request->capacity1;
      const uint32_t capacity2 = request->capacity2;
      const uint32_t capacity3 = request->capacity3;
      const std::pair<char16_t*, uint32_t> buffers[] = {{text1, capacity1}, {text2, capacity2}, {text3, capacity3}};
      // A null buffer is recorded as an empty text, which keeps the indexes fixed: texts[1] is
      // always the second buffer.
      for (const auto& [text, capacity] : buffers) prompt.texts.emplace_back(text ? ql::View(text) : u"");
      // Recorded before any answer is copied in, so the test sees what the module offered and not
      // the reply.
      prompts.push_back(prompt);
      if (promptAnswers.empty() || promptAnswers.front().cancel) {
        // A queued cancel is used up like any other answer, so the next prompt gets the entry
        // after it. The request is left untouched.
        if (!promptAnswers.empty()) promptAnswers.pop_front();
        return TE_OK;
      }
      const PromptAnswer answer = promptAnswers.front();
      promptAnswers.pop_front();
      // Bounded by both lists: an answer with fewer texts leaves the remaining buffers as they
      // were, and texts beyond the third are ignored.
      for (size_t i = 0; i < answer.texts.size() && i < std::size(buffers); ++i)
        CopyKernelText(answer.texts[i], buffers[i].first, buffers[i].second);
      request->answered = 0;
      return TE_OK;
    }
    case kKernelMsgDataArrived:
      ++dataNotices;
      return TE_OK;
    case kKernelMsgConfigModified:
      ++configChanges;
      return TE_OK;
    case kKernelMsgSshKeysDir:
      // This message has no record structure: the record is the buffer itself and the argument its
      // capacity.
      CopyKernelText(sshKeysDir, reinterpret_cast<char16_t*>(record), argument);
      return TE_OK;
    case kKernelMsgHostLookup: {
      auto* lookup = static_cast<HostLookupRecord*>(pointer);
      if (lookup->size != sizeof(HostLookupRecord)) return TE_UNKNOWN_MSG;
      const auto found = hostsTable.find(std::u16string(ql::View(lookup->host)));
      lookup->found = found != hostsTable.end();
      // The answer is written only for a name in the table; otherwise the module has just the
      // found flag to go by.
      if (lookup->found) CopyKernelText(found->second, lookup->answer, std::size(lookup->answer));
      return TE_OK;
    }
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t TestKernel::EmulMsg(uint32_t id, WPARAM /*argument*/, LPARAM record) {
  // An empty terminal type plays a session without an emulation, so the window size goes
  // unanswered too.
  if (terminalType.empty()) return TE_UNKNOWN_MSG;
  switch (id) {
    case kEmMsgTerminalType: {
      auto* type = reinterpret_cast<TerminalInfoRecord*>(record);
      CopyKernelText(terminalType, type->names, std::size(type->names));
      type->rows = emulationRows;
      type->columns = emulationColumns;
      return TE_OK;
    }
    case kEmMsgWindowSize: {
      auto* size = reinterpret_cast<WindowSizeRecord*>(record);
      size->rows = emulationRows;
      size->columns = emulationColumns;
      size->status = 0;
      return TE_OK;
    }
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t TestKernel::GetIniFile(char16_t* buffer, uint32_t size) { return CopyKernelText(iniFile, buffer, size); }

int32_t TestKernel::GetConfigFile(char16_t* buffer, uint32_t size) {
  // An empty path answers TE_FAIL, as if no configuration file were open, whereas GetIniFile
  // copies even an empty path.
  return configFile.empty() ? TE_FAIL : CopyKernelText(configFile, buffer, size);
}

}  // namespace sshtest
