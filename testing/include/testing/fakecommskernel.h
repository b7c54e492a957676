// A kernel session as a comms module sees it, for tests: the kernel's
// callback exports live in the library fakecommskernel.so, which a module
// binds as its kernel; the session pointer the module is opened with is a
// FakeCommsKernel, which records the messages the module sends and answers
// them as the kernel would.
//
// The library exports the callbacks a comms module uses and those bound
// before them (ExpQuillonMsg to ExpGetConfigFile); a module's binding
// leaves the later ones null.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/win32types.h"

namespace ql::testing {

class FakeCommsKernel {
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

  // fakecommskernel.so, loaded once.
  static HMODULE Module();
  // The session pointer to open a module's session with.
  void* Session() { return this; }

  // ---- what the module did -----------------------------------------------
  // Message 81.
  std::vector<StateChange> stateChanges;
  // Message 2060.
  std::vector<ShownMessage> shownMessages;
  // Message 2077, answered from `answers` (0, nobody answered, when none
  // is left).
  std::vector<Question> questions;
  std::deque<int32_t> answers;
  // Ids of the messages the kernel does not know (answered 500).
  std::vector<uint32_t> otherMessages;

  // ---- what the kernel offers ------------------------------------------
  // Written by message 113.
  uint64_t sessionLink = 0x5E551011;
  // The global INI file and the session's configuration file: 160 when a
  // buffer is too small.
  std::u16string iniFile;
  std::u16string configFile;

  // ---- the operations behind the exports -----------------------------
  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record);
  int32_t GetIniFile(char16_t* buffer, uint32_t size);
  int32_t GetConfigFile(char16_t* buffer, uint32_t size);
};

}  // namespace ql::testing
