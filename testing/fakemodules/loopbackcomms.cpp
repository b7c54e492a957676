// A comms module for the tests: plain TCP to a port on 127.0.0.1, on the
// comms base like every comms module. Its settings are Port (and Host,
// which defaults to the loopback address) in the section "Loopback". An
// emulation that takes packets of type 2 gets each read as one packet,
// unless the module is built for streams only.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "commsbase/commscodes.h"
#include "commsbase/communication.h"
#include "commsbase/moduledescriptor.h"
#include "testing/fakemodule.h"
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "platform/errors.h"
#include "platform/net/tcpclient.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

class LoopbackProperties : public TPropertySet {
 public:
  LoopbackProperties();
  void SetDefaults(int32_t group) override;

  std::u16string host;
  int32_t port = 0;
};

constexpr TPropertyDef kDefinitions[] = {
    {.name = u"Host", .kind = kPropWideText, .id = 1, .member = ql::PropertyMember<&LoopbackProperties::host>},
    {.name = u"Port", .kind = kPropInteger, .id = 2, .member = ql::PropertyMember<&LoopbackProperties::port>},
    {},
};

LoopbackProperties::LoopbackProperties() : TPropertySet(this, nullptr) {
  SetName(u"LoopbackProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Loopback", u"Loopback"}};
  InstallGroups(kGroups);
  SetDefaults(-1);
}

void LoopbackProperties::SetDefaults(int32_t /*group*/) {
  host = u"127.0.0.1";
  port = 0;
}

constexpr uint64_t kPacketType = 2;
#ifdef FAKE_COMMS_STREAM_ONLY
constexpr bool kTakesPackets = false;
#else
constexpr bool kTakesPackets = true;
#endif

class LoopbackSession : public Communication, private ql::net::TcpClientSink {
 public:
  explicit LoopbackSession(std::unique_ptr<TKernelInterface> kernel)
      : Communication(std::move(kernel)), client_(*this) {
    RegisterPropertySet(&properties_);
    RecordOpen(Kernel().KernelSession(), Kernel().Module());
    client_.SetAcceptData(false);
  }

  int32_t HandleMessage(uint32_t id, WPARAM argument, void* /*record*/) override {
    RecordMessage(id);
    switch (id) {
      case kFakeCommsConnect: return Connect(0, 0, 0);
      case kFakeCommsDisconnect: return Disconnect(true);
      case kFakeCommsFailNextWrite:
        failNextWrite_ = true;
        return TE_OK;
      case kFakeCommsLimitWrites:
        writeLimit_ = static_cast<uint32_t>(argument);
        return TE_OK;
      case kFakeCommsUnlimitWrites:
        writeLimit_.reset();
        return TE_OK;
      default: return TE_UNKNOWN_MSG;
    }
  }

 protected:
  uint8_t connect_IO() override {
    if (client_.Connect(ql::Utf16ToUtf8(properties_.host), properties_.port) != 0) return kNoChannel;
    SetState(kStateIntermediate);
    return 0;
  }
  int32_t disconnect_IO(bool /*userRequest*/) override {
    client_.Disconnect();
    return COMM_OK;
  }
  bool InputPending() override { return client_.ReceiveQueued() != 0; }
  int32_t read_block_IO(uint8_t* buffer, uint32_t& count) override {
    client_.DoEvents();
    count = static_cast<uint32_t>(client_.Receive(buffer, count));
    return COMM_OK;
  }
  // Packets of type 2 only (none in the stream-only build); in packet mode
  // each read is a packet of its own, and nothing to read ends no record.
  bool PacketCapable(uint64_t mode) override { return kTakesPackets && mode == kPacketType; }
  int32_t read_packet_IO(uint32_t& count) override {
    read_block_IO(IoBuffer(), count);
    return count != 0 ? COMM_OK : COMM_NO_DATA;
  }
  int32_t write_packet_IO(uint32_t& count) override { return write_block_IO(count); }
  // A connection that ended on the way is an error of the device: the base
  // disconnects at once.
  int32_t write_block_IO(uint32_t& count) override {
    if (std::exchange(failNextWrite_, false)) return COMM_DEVICE_ERROR;
    if (writeLimit_) {
      if (*writeLimit_ == 0) return COMM_BUSY;
      count = std::min(count, *writeLimit_);
    }
    const ql::net::SendResult result = client_.Send(IoBuffer(), count);
    count = static_cast<uint32_t>(result.accepted);
    if (writeLimit_) *writeLimit_ -= std::min(count, *writeLimit_);
    if (result.error == 0 || count != 0) return COMM_OK;
    return result.error == WSAEWOULDBLOCK ? COMM_BUSY : COMM_DEVICE_ERROR;
  }
  void UpdateConnectState() override {
    client_.DoEvents();
    switch (client_.State()) {
      case ql::net::TcpState::Connected: SetState(kStateConnected); break;
      case ql::net::TcpState::Connecting: SetState(kStateIntermediate); break;
      case ql::net::TcpState::Disconnected: SetState(kStateIdle); break;
    }
  }
  uint8_t PollHook() override {
    RefreshState();
    return 0;
  }
  void close_IO() override { client_.Disconnect(); }

 private:
  LoopbackProperties properties_;
  ql::net::TcpClient client_;
  bool failNextWrite_ = false;
  // The bytes the device still takes; none while unlimited.
  std::optional<uint32_t> writeLimit_;
};

}  // namespace

}  // namespace ql::testing

const ql::CommsModuleDescriptor& ql::ThisCommsModule() {
  static const CommsModuleDescriptor descriptor{
      .ShortName = u"fakecomms",
      .ModuleName = u"LOOPBACK",
      .ModuleKind = 19,
      .VersionText = "4.8.1.3848",
      .Description = "Loopback TCP test transport",
      .CreateSession = &CreateSessionOf<ql::testing::LoopbackSession>,
  };
  return descriptor;
}
