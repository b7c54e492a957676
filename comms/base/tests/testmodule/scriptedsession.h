// A comms session for the base's tests: its transport does what the test
// scripted and records what the base asked of it. While one of its
// transfers runs it is busy, as a real module is while it calls back into
// the kernel, and a hook lets the test make calls at that moment.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commsbase/communication.h"
#include "framework/propertyset.h"

namespace ql::comms::test {

// Host and Port, kept in the section "Test".
class TestProperties : public TPropertySet {
 public:
  TestProperties();
  void SetDefaults(int32_t group) override;

  std::u16string host;
  int32_t port = 0;
};

class ScriptedSession : public Communication {
 public:
  // What one read call delivers.
  struct Transfer {
    int32_t code;
    std::string bytes;
  };

  explicit ScriptedSession(std::unique_ptr<TKernelInterface> kernel);
  ~ScriptedSession() override;

  // Sessions alive in the process.
  static int Live();
  // Sessions made from now on record this error while they are made (0:
  // none).
  static void SetConstructionError(int32_t code);

  // ---- the script -----------------------------------------------------
  // connect_IO's channel (kNoChannel fails, with connectError as the last
  // error text) and the state it sets.
  uint8_t channel = 7;
  uint8_t stateOnConnect = kStateConnected;
  std::u16string connectError;
  // Answers of the next disconnect_IO calls; COMM_OK when none is left.
  std::deque<int32_t> disconnectAnswers;
  // What the next read_block_IO and read_packet_IO calls deliver; COMM_OK
  // with nothing when none is left.
  std::deque<Transfer> reads;
  // Answers of the next write calls, and the most bytes each takes;
  // COMM_OK and everything when none is left.
  std::deque<int32_t> writeAnswers;
  std::deque<uint32_t> writeLimits;
  // UpdateConnectState moves the state here, once.
  std::optional<uint8_t> nextState;
  bool inputPending = false;
  int32_t breakAnswer = 0;
  int32_t unlockAnswer = 0;
  bool packetCapable = false;
  // Runs inside every transfer, while the session is busy.
  std::function<void()> duringTransfer;

  // ---- what happened ----------------------------------------------------
  std::vector<uint32_t> writeCalls;
  std::string written;
  int disconnectCalls = 0;
  int closeCalls = 0;
  int endRecords = 0;
  TestProperties properties;

  using Communication::SetChanged;
  using Communication::SetMaxBlock;
  using Communication::SetTelnetMode;
  using Communication::SetTraceLevel;
  using Communication::AddMessageHandlers;

  bool PacketCapable(uint64_t mode) override;

 protected:
  uint8_t connect_IO() override;
  int32_t disconnect_IO(bool userRequest) override;
  bool InputPending() override;
  int32_t read_block_IO(uint8_t* buffer, uint32_t& count) override;
  int32_t write_block_IO(uint32_t& count) override;
  int32_t send_break_IO() override;
  int32_t read_packet_IO(uint32_t& count) override;
  int32_t write_packet_IO(uint32_t& count) override;
  int32_t unlock_IO() override;
  void UpdateConnectState() override;
  void close_IO() override;
  void EndRecord() override;

 private:
  int32_t Read(uint8_t* buffer, uint32_t& count);
  int32_t Write(uint32_t& count);

  bool busy_ = false;
};

}  // namespace ql::comms::test
