// The session's life: construction, connecting and disconnecting, the state
// the kernel is told, and what a session shows and asks the user.
#include "commsbase/communication.h"

#include <algorithm>

#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr uint32_t kIniPathUnits = 200;

}  // namespace

Communication::Communication(std::unique_ptr<TKernelInterface> kernel)
    : kernel_(std::move(kernel)), handlers_(this) {
  KernelMessage(kKernelMsgTraceLog, 0, reinterpret_cast<LPARAM>(&kernelLink_));
  char16_t path[kIniPathUnits] = {};
  if (kernel_->Call(kernel_->ExpGetIniFile, TE_NOMODULE, path, kIniPathUnits) == TE_OK) {
    path[kIniPathUnits - 1] = 0;
    iniPath_ = path;
  }
}

Communication::~Communication() = default;

int32_t Communication::Connect(uint64_t value1, uint64_t value2, uint64_t value3) {
  if (state_ != kStateIdle) return TE_COMMS_CONNECTED;
  Trace(5, "Communication::Connect()\n");
  if (!GetConnectDetails(value1, value2, value3)) return TE_FAIL;
  const uint8_t channel = connect_IO();
  if (channel == kNoChannel) {
    std::u16string& error = ql::LastConnectErrorText();
    ShowErrorBox(error.empty() ? u"Cannot connect" : error.c_str());
    error.clear();
    return TE_FAIL;
  }
  disconnectPending_ = false;
  NotifyState(true);
  channel_ = channel;
  return TE_OK;
}

int32_t Communication::Disconnect(bool userRequest) {
  if (state_ == kStateIdle || state_ == kStateClosed) return TE_COMMS_NOTCONNECTED;
  if (channel_ != kNoChannel) {
    switch (disconnect_IO(userRequest)) {
      case COMM_DEVICE_ERROR:
        ql::LastConnectErrorText().clear();
        return TE_FAIL;
      case COMM_BUSY:
        disconnectPending_ = true;
        savedUserRequest_ = userRequest;
        return TE_OK;
      default: break;
    }
  }
  disconnectPending_ = false;
  state_ = kStateIdle;
  channel_ = kNoChannel;
  NotifyState(userRequest);
  return TE_OK;
}

void Communication::Close() {
  if (channel_ != kNoChannel && Disconnect(true) == TE_FAIL) ql::LastConnectErrorText().clear();
  close_IO();
  state_ = kStateClosed;
}

uint8_t Communication::Poll() {
  if (disconnectPending_) {
    Disconnect(savedUserRequest_);
    return 0;
  }
  return PollHook();
}

int32_t Communication::ConnectState() const {
  switch (state_) {
    case kStateConnected: return 1;
    case kStateIntermediate: return 2;
    default: return 0;
  }
}

int32_t Communication::KernelMessage(uint32_t id, WPARAM argument, LPARAM record) {
  return kernel_->Call(kernel_->ExpQuillonMsg, 1, id, argument, record);
}

std::optional<std::u16string> Communication::HostTableAddress(const std::u16string& name) {
  HostLookupRecord record{};
  record.size = sizeof record;
  record.host = name.c_str();
  if (KernelMessage(kKernelMsgHostLookup, 0, reinterpret_cast<LPARAM>(&record)) != TE_OK || !record.found)
    return std::nullopt;
  record.answer[std::size(record.answer) - 1] = 0;
  return std::u16string(ql::View(record.answer));
}

HostField Communication::ReadHostField(const std::u16string& text) {
  if (!text.empty() && HostTableAddress(text)) return {.host = text};
  return ParseHostField(text);
}

void Communication::NotifyState(bool userRequest) {
  if (state_ == lastNotifiedState_) return;
  WPARAM reported;
  switch (state_) {
    case kStateIdle: reported = 0; break;
    case kStateConnected: reported = 1; break;
    case kStateIntermediate: reported = 2; break;
    default: return;
  }
  lastNotifiedState_ = state_;
  KernelMessage(kKernelMsgConnectionState, reported, userRequest ? 1 : 0);
}

void Communication::RefreshState() {
  if (state_ != kStateConnected && state_ != kStateIntermediate) return;
  const uint8_t before = state_;
  UpdateConnectState();
  if (state_ != before) NotifyState(false);
}

int32_t Communication::ShowMessage(int32_t kind, const char16_t* text, int32_t flags) {
  ErrorPostRecord record{sizeof(ErrorPostRecord), flags, text, 0, kind};
  return kernel_->Call(kernel_->ExpQuillonMsg, 0, kKernelMsgPostError, WPARAM{0},
                       reinterpret_cast<LPARAM>(&record));
}

int32_t Communication::AskUser(const char16_t* text, const char16_t* caption, int32_t flags) {
  if (!kernel_->ExpQuillonMsg) return 0;
  QueryUserRecord record{sizeof(QueryUserRecord), 0, static_cast<uint32_t>(flags), 0, text, caption};
  KernelMessage(kKernelMsgQueryUser, 0, reinterpret_cast<LPARAM>(&record));
  return record.response;
}

void Communication::ShowErrorBox(const char16_t* text) {
  if (ql::MessageBoxesOn()) ShowMessage(kMessageKindError, text, kMessageFlagsErrorReport);
}

void Communication::SetMaxBlock(uint32_t bytes) {
  maxBlock_ = std::clamp<uint32_t>(bytes, 1, kIoBufferSize);
}

void Communication::SetTraceLevel(bool doDebug, int32_t verbose) {
  doDebug_ = doDebug;
  verbose_ = verbose;
}

// ---- what a module may override ------------------------------------------

bool Communication::PacketCapable(uint64_t /*mode*/) { return false; }

int32_t Communication::Load(const char16_t* file) {
  for (TPropertySet* set : propertySets_.Sets()) set->LoadNotify(ql::View(file), -1);
  return TE_OK;
}

// The INI cache writes through, so the file holds every value when this
// returns.
int32_t Communication::Save(const char16_t* file) {
  int32_t result = TE_OK;
  for (TPropertySet* set : propertySets_.Sets()) {
    const int32_t saved = set->SaveNotify(ql::View(file), -1);
    if (result == TE_OK) result = saved;
  }
  return result;
}

void Communication::SetDefaults() {
  for (TPropertySet* set : propertySets_.Sets()) set->SetDefaults(-1);
}

int32_t Communication::SetTerminalType(const char16_t* /*terminalType*/) { return TE_OK; }

int32_t Communication::HandleMessage(uint32_t /*id*/, WPARAM /*argument*/, void* /*record*/) {
  return TE_UNKNOWN_MSG;
}

bool Communication::QueryConnectDetails() { return true; }

bool Communication::GetConnectDetails(uint64_t /*value1*/, uint64_t /*value2*/, uint64_t /*value3*/) {
  return QueryConnectDetails();
}

uint8_t Communication::connect_IO() { return 0; }

int32_t Communication::disconnect_IO(bool /*userRequest*/) { return COMM_OK; }

bool Communication::InputPending() { return false; }

int32_t Communication::read_block_IO(uint8_t* /*buffer*/, uint32_t& count) {
  count = 0;
  return COMM_OK;
}

int32_t Communication::write_block_IO(uint32_t& count) {
  count = 0;
  return COMM_OK;
}

int32_t Communication::send_break_IO() { return COMM_OK; }

int32_t Communication::read_packet_IO(uint32_t& count) {
  count = 0;
  return COMM_OK;
}

int32_t Communication::write_packet_IO(uint32_t& count) {
  count = 0;
  return COMM_OK;
}

int32_t Communication::unlock_IO() { return COMM_OK; }

uint8_t Communication::PollHook() { return 0; }

void Communication::close_IO() {}

void Communication::ErrorService(int32_t code) {
  Trace(5, "Communication::ErrorService()\n");
  if (code != COMM_BUSY && state_ == kStateConnected) Disconnect(false);
}

void Communication::EndRecord() {}

}  // namespace ql
