// A session of the real kernel with a VT build as its emulation: the copy of
// qln4core.so that lies beside the VT modules and the loopback comms module
// (tests/vtkernel), a configuration naming the module, and a connection to a
// listener on 127.0.0.1. Host data goes in through InsertCommsInput, the
// screen comes back through the display exports, and what the emulation
// sends the host is seen by a host-output filter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "kernelhosttest.h"

namespace ql::vt::testing {

class VtKernelSession : public ::kerneltest::KernelHostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a session with the module ("termvt.dll") and connects it; false
  // with a test failure when that does not happen.
  bool Start(const std::string& module, const std::string& extraSettings = "");
  // The same, connected to a host of the test's own on the port (a
  // ScriptedHost) instead of the fixture's listener.
  bool StartWithHost(const std::string& module, uint16_t port, const std::string& extraSettings = "");
  // Host data, processed by the time it returns.
  void Feed(const std::string& bytes);
  // The row's characters as UTF-8, without trailing blanks.
  std::string Line(int32_t row);
  // The attribute flags of a cell.
  uint32_t Flags(int32_t row, int32_t column);
  std::pair<uint32_t, uint32_t> Cursor();
  // Text typed as a host program types it (KbdTextW).
  void Type(const std::u16string& text);
  // The bytes the emulation sends for the emulation key.
  std::string Key(uint32_t key);
  // The emulation module's key list, as EmGetKeyList gives it.
  int32_t KeyCount();

  uint64_t session = 0;
  std::string sent;

 private:
  static int32_t CaptureOutput(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                               int32_t* tag);
  // Starts a session with the module and connects it to the port.
  bool Connect(const std::string& module, int32_t port, const std::string& extraSettings);
  template <typename Export>
  Export Bind(const char* name) const;

  int listener_ = -1;
  int peer_ = -1;
};

}  // namespace ql::vt::testing
