// A kernel session as a comms module sees it, for tests: a module binds
// forwardingkernel.so as its kernel and is opened with a FakeCommsKernel as
// its session pointer, which records the messages the module sends and
// answers them as the kernel would.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/win32types.h"
#include "testing/forwardingkernel.h"

namespace ql::testing {

class FakeCommsKernel final : public ForwardedKernel {
 public:
  struct StateChange {
    // 0 idle, 1 connected, 2 intermediate.
    WPARAM state;
    bool userRequest;
    bool operator==(const StateChange&) const = default;
  };
  struct ShownMessage {
    int32_t kind;
    int32_t flags;
    std::u16string text;
  };
  struct Question {
    std::u16string text;
    std::u16string caption;
    uint32_t flags;
  };

  // ---- what the module did -----------------------------------------------
  // Message 81.
  std::vector<StateChange> stateChanges;
  // Message 2060.
  std::vector<ShownMessage> shownMessages;
  // Message 2077, answered from `answers` (0, nobody answered, when none
  // is left).
  std::vector<Question> questions;
  std::deque<int32_t> answers;
  // Ids of the messages the kernel does not know (answered TE_UNKNOWN_MSG).
  std::vector<uint32_t> otherMessages;

  // ---- what the kernel offers ------------------------------------------
  // Written by message 113.
  uint64_t sessionLink = 0x5E551011;
  // The global INI file and the session's configuration file:
  // TE_BUFFTOOSMALL when a buffer is too small.
  std::u16string iniFile;
  std::u16string configFile;

  // ---- the operations behind the exports -----------------------------
  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  // No emulation beside the module.
  int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t GetIniFile(char16_t* buffer, uint32_t size) override;
  int32_t GetConfigFile(char16_t* buffer, uint32_t size) override;
};

}  // namespace ql::testing
