// The telnet module's session object: it takes its settings from its
// property set, asks the kernel and the emulation module for what it needs,
// opens a connection on one of the module's telnet channels through its
// secure layer, and follows the connection's state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commsbase/commslog.h"
#include "commsbase/communication.h"
#include "framework/propertyeventsink.h"
#include "telnetproperties.h"

namespace ql {

class SecureLayer;

class CommsSession : public Communication, public TPropertyEventSink {
 public:
  static constexpr uint32_t kMaxBlock = 2248;

  explicit CommsSession(std::unique_ptr<TKernelInterface> kernel);
  ~CommsSession() override;

  TTelnetPropertiesEx& Properties() { return *properties_; }
  SecureLayer* Layer() const { return secureLayer_.get(); }
  uint8_t OpenChannelNumber() const { return channel_; }

  // Whether the connection details are complete, prompting the host for
  // them as PromptForHost says.
  bool QueryConnectDetails() override;
  // Translates the working host through the kernel's hosts table; whether
  // a host is known.
  bool ResolveHostAlias();
  bool PacketCapable(uint64_t mode) override;
  int32_t Load(const char16_t* file) override;
  int32_t HandleMessage(uint32_t id, WPARAM argument, void* record) override;

  // TPropertyEventSink.
  void GroupBeforeGet() override;
  void GroupAfterSet() override;

  // Hexadecimal dump of received bytes into the debug log when the level is
  // above `above`.
  void TraceHexDump(int32_t above, const uint8_t* bytes, size_t count);
  void SetChangedFlag(bool changed) { SetChanged(changed); }
  // The settings-changed kernel message when the working host differs from
  // Host and RememberHost is on.
  void RememberHost();
  // Tells the host program through the kernel's application event that the
  // host confirmed the device name in Device and which printer session
  // goes with it. The event is delivered later: its texts are copies the
  // session keeps until its next association.
  void AssociatePrinter();

 protected:
  uint8_t connect_IO() override;
  int32_t disconnect_IO(bool userRequest) override;
  bool InputPending() override;
  int32_t read_block_IO(uint8_t* buffer, uint32_t& count) override;
  int32_t write_block_IO(uint32_t& count) override;
  // Sends what the writes gathered: reads send it too, but a paused session
  // reads nothing, and what is typed meanwhile goes to the host all the same.
  uint8_t PollHook() override;
  int32_t send_break_IO() override;
  int32_t read_packet_IO(uint32_t& count) override;
  int32_t write_packet_IO(uint32_t& count) override;
  void UpdateConnectState() override;
  void close_IO() override;
  void EndRecord() override;

 private:
  // Prompts with kernel message 105; whether the host confirmed.
  bool PromptForDetails(bool sshTunnel);
  void SetKnownHostsPaths();
  // The channel of a new connection, or 255 with the error text set.
  uint8_t OpenChannel(const std::u16string& address);
  // Makes the session's secure layer for the channel; false when the
  // transport the settings ask for is not available (its box shown).
  bool MakeSecureLayer(uint8_t channel);
  void InitialiseChannel(uint8_t channel);
  void RequestOptions(uint8_t channel);
  // Asks the emulation for its terminal types, kind and screen size, and a
  // 3270 or 5250 emulation for its printer details as well.
  void QueryEmulation();
  void Query3270Printer();
  void Query5250Info();
  int32_t EffectiveTelnetMode();
  // The channel fails to open: its transport is closed and it is freed.
  uint8_t AbandonChannel(uint8_t channel);
  ql::CommsLogSettings LogSettings() const;

  std::unique_ptr<TTelnetPropertiesEx> properties_;
  std::unique_ptr<SecureLayer> secureLayer_;
  std::u16string knownHostsPaths_[2];
  // The printer session and the device of the last association.
  std::u16string associatedPrinter_;
  std::u16string associatedDevice_;
  uint8_t channel_ = kNoChannel;
  bool busyIo_ = false;
  bool logOpen_ = false;
};

}  // namespace ql
