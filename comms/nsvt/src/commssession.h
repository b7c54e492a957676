// The nsvt module's session object: it takes its settings from its property
// set, opens one of the process's NS/VT connections at connect, drives it
// from the kernel's polls, and hands the block transfers to the
// connection's terminal manager. It serves the connection's log, message
// boxes, typeahead question and clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "commsbase/communication.h"
#include "framework/propertyeventsink.h"
#include "nsvtproperties.h"
#include "vtconnection.h"

namespace ql::nsvt {

class CommsSession final : public Communication, public TPropertyEventSink, private VtConnectionOwner {
 public:
  static constexpr uint32_t kMaxBlock = 4096;
  // The read size of a packet read.
  static constexpr uint32_t kPacketRead = 100;

  explicit CommsSession(std::unique_ptr<TKernelInterface> kernel);
  ~CommsSession() override;

  // The session's and the connection's log lines are the same lines.
  using Communication::Trace;

  TNsVtPropertiesEx& Properties() { return *properties_; }
  // The session's connection, null while none is open.
  VtConnection* Connection() const { return ConnectionAt(connection_); }
  // Sets the connection's prompt from UseCustomPrompt and Prompt.
  void SetPrompt();

  // TPropertyEventSink: trace level, message boxes, and the host looked up
  // again.
  void GroupAfterSet() override;
  bool PacketCapable(uint64_t mode) override;

 protected:
  bool QueryConnectDetails() override { return true; }
  uint8_t connect_IO() override;
  int32_t disconnect_IO(bool userRequest) override;
  bool InputPending() override { return false; }
  int32_t read_block_IO(uint8_t* buffer, uint32_t& count) override;
  int32_t write_block_IO(uint32_t& count) override;
  int32_t send_break_IO() override;
  int32_t read_packet_IO(uint32_t& count) override;
  int32_t write_packet_IO(uint32_t& count) override;
  int32_t unlock_IO() override;
  void UpdateConnectState() override {}
  // Drives the connection while it connects; a failed attempt ends the
  // session's connection.
  uint8_t PollHook() override;
  void close_IO() override;

 private:
  // The host through the kernel's hosts table, as narrow text.
  void LookUpHost();
  ql::CommsLogSettings LogSettings() const;

  // ---- VtConnectionOwner ----
  bool Tracing(int32_t above) const override;
  void Log(std::string_view text) override;
  void LogHex(const uint8_t* bytes, size_t count) override;
  void ShowBox(const std::u16string& text) override;
  int32_t TypeaheadMessage(uint32_t argument, uint8_t& status) override;
  uint64_t NowMs() const override;
  std::string NodeName() const override;
  void ConnectionUp() override;
  void Diagnostic(std::string_view text) override;
  bool StreamMode() const override { return properties_->DoStreamMode; }

  static const TMessageHandlerEntry kHandlers[];

  std::unique_ptr<TNsVtPropertiesEx> properties_;
  uint8_t connection_ = kNoConnection;
  bool logOpen_ = false;
};

}  // namespace ql::nsvt
