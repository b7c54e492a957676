// The ssh module's session: a host session carried over an SSH session
// channel with a pseudo-terminal and a shell, through the SSH client layer.
// It asks the host program for missing connection details, takes the
// terminal type and size from the emulation, finds the known-hosts file
// beside the session's configuration, and hands every transfer to the layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commsbase/communication.h"
#include "framework/propertyeventsink.h"
#include "sshlayer/sshlayer.h"
#include "sshproperties.h"

namespace ql {

class CommsSession : public Communication, private ql::SshLayerOwner, private TPropertyEventSink {
 public:
  static constexpr uint32_t kMaxBlock = 3000;
  // The answer buffer of a keyboard-interactive question.
  static constexpr size_t kAnswerUnits = 200;

  explicit CommsSession(std::unique_ptr<TKernelInterface> kernel);
  ~CommsSession() override;

  TSshPropertiesEx& Properties() { return properties_; }
  // A keyboard-interactive question of the server put to the user; false
  // when it was not answered.
  bool PromptUser(const std::string& prompt, bool echo, std::string& answer);
  // Keeps the size and, on a live connection with window sizes enabled,
  // tells the server.
  void SetWindowSize(int32_t rows, int32_t columns);
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }

 protected:
  bool QueryConnectDetails() override;
  uint8_t connect_IO() override;
  int32_t disconnect_IO(bool userRequest) override;
  bool InputPending() override;
  int32_t read_block_IO(uint8_t* buffer, uint32_t& count) override;
  int32_t write_block_IO(uint32_t& count) override;
  void UpdateConnectState() override;
  int32_t HandleMessage(uint32_t id, WPARAM argument, void* record) override;

 private:
  // ---- connecting ----
  void QueryEmulation();
  void SetKnownHostsPaths();
  // The host to connect to: the kernel's hosts table may name another.
  std::string ResolveHostAlias(const std::u16string& host);
  // A key file named by a full path is read where it is; a bare name is in
  // the keys folder of the global settings.
  std::string KeyFilePath();
  // To the host and port of the host field, the working port where it
  // names none.
  ql::SshLayerParams ConnectParams(const HostField& field);
  void TraceSettings(const ql::SshLayerParams& params);
  void RememberHost();
  void CopyWorkingValues();

  // ---- SshLayerOwner ----
  void SshConnectionClosed(bool userRequest) override;
  void SshDataArrived() override;
  int32_t SshAskUser(const std::u16string& text, const char16_t* caption, int32_t flags) override;
  void SshShowWarning(const std::u16string& text) override;
  bool SshPromptUser(const std::string& prompt, bool echo, std::string& answer) override;
  void SshLogTrace(const std::string& text) override;
  void SshLogonFailed(const std::string& text) override;

  // ---- TPropertyEventSink ----
  void GroupAfterSet() override { CopyWorkingValues(); }

  static const TMessageHandlerEntry kHandlers[];

  TSshPropertiesEx properties_;
  SSH ssh_;
  bool busyIO_ = false;
  bool active_ = false;
  bool logOpen_ = false;
  int32_t rows_ = 24;
  int32_t columns_ = 80;
  std::u16string emulationTerminalType_;
  std::string knownHostsPath_;
  std::string knownHostsPath2_;
  std::u16string debugFile_;
};

}  // namespace ql
