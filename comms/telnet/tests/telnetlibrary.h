// The telnet module as the kernel loads it: telnet.so from the build's
// bin directory (or another directory) with its exports bound by name, and a session of it on the
// fake kernel, driven by polling as the kernel's poll thread does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "api/moduleexports.h"
#include "testing/fakecommskernel.h"

namespace telnettest {

class TelnetLibrary {
 public:
  // Empty: the build's bin directory.
  explicit TelnetLibrary(const std::string& directory = "");
  ~TelnetLibrary();
  TelnetLibrary(const TelnetLibrary&) = delete;
  TelnetLibrary& operator=(const TelnetLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Loads the settings of the section "Telnet" in the file, and connects.
  int32_t Connect(const std::u16string& configFile);
  // Reads until `text` has arrived or 30 seconds pass; everything read.
  std::string ReadUntil(const std::string& text);
  // Reads until the session is idle or 30 seconds pass; everything read.
  std::string ReadUntilIdle();
  void Write(const std::string& bytes);
  // One round of the kernel's poll (gathered output goes out).
  void PollOnce();
  int32_t ConnectState();
  int32_t Message(uint32_t id, WPARAM argument, void* record);
  int32_t Disconnect();

  ql::testing::FakeCommsKernel kernel;

 private:
  // One round of the kernel's poll: CmPoll, then a read. False when the
  // read was refused, brought nothing and the session is idle.
  bool Poll(std::string& read);

  HMODULE module_ = nullptr;
  void* handle_ = nullptr;
  CmInitialiseFn initialise_ = nullptr;
  CmFinaliseFn finalise_ = nullptr;
  CmOpenFn open_ = nullptr;
  CmCloseFn close_ = nullptr;
  CmLoadFn load_ = nullptr;
  CmConnectFn connect_ = nullptr;
  CmDisconnectFn disconnect_ = nullptr;
  CmReadBlockFn read_ = nullptr;
  CmWriteBlockFn write_ = nullptr;
  CmPollFn poll_ = nullptr;
  CmGetConnectStateFn state_ = nullptr;
  CmMessageFn message_ = nullptr;
};

}  // namespace telnettest
