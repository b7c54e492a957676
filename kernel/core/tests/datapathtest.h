// The fixture of the data-path tests: a session with the fake loopback
// comms module and the fake plain-text emulation, connected to a peer that
// plays the host, and the exports of the data path bound by name.
#pragma once

#include <cstdint>
#include <string>

#include "api/exports.h"
#include "hostpeer.h"
#include "modulekerneltest.h"

namespace kerneltest {

class DataPathTest : public ModuleKernelTest {
 protected:
  // Starts the session with the fake comms module, the fake emulation of
  // that name and the file-transfer module named (none when empty), and
  // binds the exports (the comms module may be another build of the fake;
  // the configuration is "datapath", and a further session's another);
  // further settings ("Key=value\r\n" lines) join the
  // configuration's session section. A test that needs the host then calls
  // Connect.
  void StartSession(const std::string& settings = "", const std::string& emulation = "fakeemul",
                    const std::string& fileTransfer = "", const std::string& comms = "fakecomms");
  // Binds the exports of the data path without starting a session.
  void BindExports();
  // Connects the comms module to the peer and waits for the connection.
  void Connect();
  // The emulation's screen row without trailing blanks.
  std::u16string Row(int32_t row);
  // Pumps until the host has received that many bytes.
  bool HostReceives(size_t count);
  // The session's comms state (0 disconnected, 1 connected).
  int32_t ConnectState();
  // A hook the fake emulation exports.
  template <typename Hook>
  Hook EmulationHook(const char* name) {
    return reinterpret_cast<Hook>(FakeModule(emulation_ + ".so").Export(name));
  }

  uint64_t session = 0;
  // The pointer the modules were opened with, for the kernel's callbacks.
  void* context = nullptr;
  HostPeer host;

  decltype(&::CommConnect) commConnect = nullptr;
  decltype(&::CommDisconnect) commDisconnect = nullptr;
  decltype(&::CommGetConnectState) commGetConnectState = nullptr;
  decltype(&::CommBreak) commBreak = nullptr;
  decltype(&::CommSelectHostW) commSelectHostW = nullptr;
  decltype(&::CommSendData) commSendData = nullptr;
  decltype(&::InsertCommsOutput) insertCommsOutput = nullptr;
  decltype(&::InsertCommsInput) insertCommsInput = nullptr;
  decltype(&::KbdTextW) kbdTextW = nullptr;
  decltype(&::KbdMacroW) kbdMacroW = nullptr;
  decltype(&::KbdTextM) kbdTextM = nullptr;
  decltype(&::KbdKeyPress) kbdKeyPress = nullptr;
  decltype(&::KbdEmKey) kbdEmKey = nullptr;
  decltype(&::EmGetKeyList) emGetKeyList = nullptr;
  decltype(&::RegisterFilter) registerFilter = nullptr;
  decltype(&::UnregisterFilter) unregisterFilter = nullptr;
  decltype(&::GetFilterChain) getFilterChain = nullptr;
  decltype(&::MoveFilter) moveFilter = nullptr;

 private:
  std::string emulation_ = "fakeemul";
  int sessionsStarted_ = 0;
};

}  // namespace kerneltest
