// A kernel session as the telnet module sees it: it records the messages
// the module sends and answers them as the kernel and an emulation module
// would, from what the test set up.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/win32types.h"
#include "testing/forwardingkernel.h"

namespace telnettest {

class TestKernel : public ql::testing::ForwardedKernel {
 public:
  struct StateChange {
    WPARAM state;
    bool userRequest;
    bool operator==(const StateChange&) const = default;
  };
  // One answer of the host to a connection prompt: the texts it writes,
  // whether it confirms, and what the kernel answers the message.
  struct PromptAnswer {
    std::u16string texts[3];
    bool confirm = true;
    int32_t result = 0;
  };
  struct Prompt {
    uint32_t kind;
    std::u16string texts[3];
  };

  // ---- what the module did -----------------------------------------------
  std::vector<StateChange> stateChanges;
  std::vector<std::u16string> shownMessages;
  std::vector<std::u16string> questions;
  std::deque<int32_t> answers;
  std::vector<Prompt> prompts;
  std::deque<PromptAnswer> promptAnswers;
  int configChanges = 0;

  // ---- what the kernel and the emulation offer --------------------------
  std::map<std::u16string, std::u16string> hosts;
  std::u16string iniFile;
  std::u16string configFile;
  // Empty: no emulation answers.
  std::u16string terminalTypes[2];
  int32_t emulationKind = 1;
  int32_t rows = 24;
  int32_t columns = 80;

  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t GetIniFile(char16_t* buffer, uint32_t size) override;
  int32_t GetConfigFile(char16_t* buffer, uint32_t size) override;
};

}  // namespace telnettest
