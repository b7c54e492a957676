// A kernel for the ssh module's tests, behind the callbacks of
// forwardingkernel.so that the module's session is opened with. It records
// what the module tells it and answers its questions as the test says: the
// user's answers, the connect prompts, the hosts table, the SSH keys
// directory, the emulation's terminal type and size, and the configuration
// file.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/win32types.h"
#include "testing/forwardingkernel.h"

namespace sshtest {

class TestKernel final : public ql::testing::ForwardedKernel {
 public:
  // An answer to a connect prompt: the texts that replace the buffers'
  // (by index), or a cancel.
  struct PromptAnswer {
    std::vector<std::u16string> texts;
    bool cancel = false;
  };
  struct Prompt {
    uint32_t kind;
    std::vector<std::u16string> texts;
  };

  // ---- what the module did ------------------------------------------------
  // Message 81: the state (0 idle, 1 connected, 2 intermediate).
  std::vector<WPARAM> states;
  std::vector<std::u16string> questions;
  std::vector<std::u16string> shownMessages;
  std::vector<Prompt> prompts;
  int dataNotices = 0;
  int configChanges = 0;

  // ---- what the kernel answers -------------------------------------------
  // Message 2077, by turn; 0 (nobody answered) when none is left.
  std::deque<int32_t> answers;
  // Message 105, by turn; cancelled when none is left.
  std::deque<PromptAnswer> promptAnswers;
  // Message 124; unknown names are not found.
  std::map<std::u16string, std::u16string> hostsTable;
  std::u16string sshKeysDir;
  // Emulation messages 8202 and 40; an empty type answers TE_UNKNOWN_MSG.
  std::u16string terminalType = u"vt420";
  int32_t emulationRows = 24;
  int32_t emulationColumns = 80;
  std::u16string configFile;
  std::u16string iniFile;

  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t GetIniFile(char16_t* buffer, uint32_t size) override;
  int32_t GetConfigFile(char16_t* buffer, uint32_t size) override;
};

}  // namespace sshtest
