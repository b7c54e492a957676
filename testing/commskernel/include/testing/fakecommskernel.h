// A kernel session as a comms module sees it, for tests: the stand-in
// kernel (testing/standinkernel.h) that records the messages the module
// sends and answers them as the kernel, the host program and an emulation
// module beside it would, from what the test set up.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "platform/win32types.h"
#include "testing/standinkernel.h"

namespace ql::testing {

class FakeCommsKernel final : public StandInKernel {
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
  // A connect prompt as the module sent it: its kind and the three texts
  // (empty for a missing buffer).
  struct Prompt {
    uint32_t kind;
    std::vector<std::u16string> texts;
  };
  // The host program's answer to a connect prompt: the texts that replace
  // the buffers' (by index; the others are left as they are), whether the
  // user confirms, and what the kernel answers the message.
  struct PromptAnswer {
    std::vector<std::u16string> texts;
    bool confirm = true;
    int32_t result = 0;
  };

  // ---- what the module did -----------------------------------------------
  // The connection states reported, and their states alone.
  std::vector<StateChange> stateChanges;
  std::vector<WPARAM> States() const;
  // Errors posted to the session.
  std::vector<ShownMessage> shownMessages;
  std::vector<Prompt> prompts;
  int dataNotices = 0;
  int configChanges = 0;
  // Application events queued (message 2085): the event's wParam and a
  // copy of its data (none when the event carries a value).
  struct AppMessage {
    uint32_t message;
    std::vector<uint8_t> data;
  };
  std::vector<AppMessage> appMessages;
  // Ids of the other messages (answered as the stand-in kernel does).
  std::vector<uint32_t> otherMessages;

  // ---- what the kernel, the host program and the emulation offer -----------
  // Written by the trace-log message.
  uint64_t sessionLink = 0x5E551011;
  // Connect prompts are answered by turn; none left: not confirmed.
  std::deque<PromptAnswer> promptAnswers;
  // The hosts table; unknown names are not found.
  std::map<std::u16string, std::u16string> hosts;
  std::u16string sshKeysDir;
  // The emulation's two terminal-type names, kind and screen size; without
  // a first name there is no emulation (TE_NOMODULE).
  std::u16string terminalTypes[2];
  int32_t emulationKind = 1;
  int32_t rows = 24;
  int32_t columns = 80;
  // As a 3270 emulation (kind 2) answers the printer question: a 3287
  // printer, or a display and the printer session named in its settings.
  bool printer = false;
  std::u16string printerSession;
  // As a 5250 emulation (kind 3) answers: its printer flag, and the
  // keyboard type, code page, character set and configuration record.
  std::string info5250[4];

  // ---- StandInKernel ------------------------------------------------------
  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  // The emulation's terminal type and window size.
  int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record) override;

 private:
  int32_t ConnectPrompt(ConnectPromptRequest& request);
  int32_t HostLookup(HostLookupRecord& lookup) const;
  int32_t QueueAppMessage(const AppMessageRecord& request);
};

}  // namespace ql::testing
