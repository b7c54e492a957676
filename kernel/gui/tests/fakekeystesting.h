// A GUI session of qln4gui.so on the fake emulation module, which logs the
// key events it receives, in a host window the test types into through the
// real X server (xdotool): what the window and the keyboard made of each
// key is what the emulation module was handed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "guikerneltesting.h"
#include "testing/fakemodule.h"

namespace ql::gui::test {

using ql::testing::FakeKeyEvent;
using KeyLog = std::vector<FakeKeyEvent>;

// The first event of the log with the PC key code (and type, unless 0);
// null when none has it.
const FakeKeyEvent* FindKey(const KeyLog& log, uint16_t pcKey, int32_t type = 0);
// The characters of the log's key-text events (type 4), in order.
std::u16string TypedText(const KeyLog& log);
// The log, one event a line, for failure messages.
std::string Describe(const KeyLog& log);

class FakeKeysTest : public GuiKernelTest {
 protected:
  // The session started on the fake emulation, the host window focused,
  // the log empty.
  void SetUp() override;
  // The lock keys off and the US layout again.
  void TearDown() override;

  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  // The fake emulation without comms, and SessionSettings after it.
  std::string SessionFile() const override;
  // Sections and keys of the session's configuration file.
  virtual std::string SessionSettings() const { return {}; }

  // The events the emulation received since the last take.
  KeyLog TakeKeys();
  // Runs xdotool with the arguments, then serves events until the events
  // received since (kept in `log`) satisfy `done`; false when they never do.
  bool Type(const std::vector<std::string>& xdotool, const std::function<bool(const KeyLog&)>& done, KeyLog& log);
  // Runs xdotool and waits until the key-up of the key with this virtual
  // key has reached the window; the events received on the way in `log`.
  bool Press(const std::vector<std::string>& xdotool, int virtualKey, KeyLog& log);
  // Presses a lock key (X keycode 66 Caps Lock, 77 Num Lock) until GDK
  // reports its lock so; the log is emptied afterwards.
  bool SetLock(int virtualKey, bool on);
  // Kernel message 84's answer and states.
  int64_t ShiftStates(int32_t& states) const;
};

}  // namespace ql::gui::test
