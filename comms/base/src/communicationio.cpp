// Blocks and packets between the kernel and the module's transfer
// operations, through the session's I/O buffer.
#include <algorithm>
#include <cstring>

#include "commsbase/commscodes.h"
#include "commsbase/communication.h"
#include "framework/kernelerrors.h"

namespace ql {

int32_t Communication::ReadBlock(void* buffer, uint64_t size, uint64_t* count) {
  if (count) *count = 0;
  if (!buffer && size > 0) return TE_INVALID_PARAM;
  uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(size, maxBlock_));
  const uint8_t before = state_;
  RefreshState();
  if (state_ == kStateIdle && !InputPending()) {
    // The transport ended the connection by itself.
    if (channel_ != kNoChannel) {
      disconnect_IO(false);
      channel_ = kNoChannel;
      NotifyState(false);
    }
    return TE_COMMS_NOTCONNECTED;
  }
  if (before == kStateIntermediate) return TE_COMMS_NOTCONNECTED;
  const uint32_t asked = wanted;
  // The module reads straight into the caller's buffer.
  uint8_t* into = buffer ? static_cast<uint8_t*>(buffer) : ioBuffer_.data();
  switch (read_block_IO(into, wanted)) {
    case COMM_DEVICE_ERROR:
      Disconnect(false);
      return TE_COMMS_NOTCONNECTED;
    case COMM_BUSY:
      ErrorService(COMM_BUSY);
      return TE_COMMS_BUSY;
    default: break;
  }
  if (count) *count = std::min(wanted, asked);
  return TE_OK;
}

uint64_t Communication::WriteChunks(const uint8_t* bytes, uint64_t length, bool packet) {
  uint64_t taken = 0;
  while (state_ == kStateConnected && taken < length) {
    const uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(length - taken, maxBlock_));
    std::memcpy(ioBuffer_.data(), bytes + taken, chunk);
    uint32_t moved = chunk;
    int32_t code;
    if (packet) {
      code = write_packet_IO(moved);
      Trace(5, "Communication::WritePacket() templ = %d Cnt = %d\n", chunk, moved);
    } else {
      Trace(5, "Communication::WriteBlock() - about to call write_block_IO()\n");
      code = write_block_IO(moved);
    }
    if (code == COMM_BUSY) {
      Trace(5, packet ? "Communication::WritePacket() DEVICE_BUSY\n" : "Communication::WriteBlock() DEVICE_BUSY\n");
      break;
    }
    if (code != COMM_OK) {
      ErrorService(code);
      break;
    }
    moved = std::min(moved, chunk);
    taken += moved;
    if (moved == 0) break;
  }
  return taken;
}

int32_t Communication::WriteBlock(const void* data, uint64_t length, uint64_t* written) {
  if (written) *written = 0;
  if (state_ == kStateIdle || state_ == kStateClosed) return TE_COMMS_NOTCONNECTED;
  if (!data && length > 0) return TE_INVALID_PARAM;
  const uint64_t taken = WriteChunks(static_cast<const uint8_t*>(data), length, false);
  if (written) *written = taken;
  return TE_OK;
}

int32_t Communication::WritePacket(const void* data, uint64_t length, uint64_t* written) {
  if (written) *written = 0;
  Trace(5, "Communication::WritePacket()\nSize of data Enter Comms = %d\n", length);
  if (state_ == kStateIdle || state_ == kStateClosed) return TE_COMMS_NOTCONNECTED;
  if (!data && length > 0) return TE_INVALID_PARAM;
  const uint64_t taken = WriteChunks(static_cast<const uint8_t*>(data), length, true);
  if (written) *written = taken;
  if (length > 0 && taken == length && telnetMode_ != 0) EndRecord();
  return TE_OK;
}

int32_t Communication::ReadPacket(void* buffer, uint64_t size, uint32_t* status, uint64_t* count) {
  *status = kPacketContinues;
  if (count) *count = 0;
  if (state_ == kStateIdle || state_ == kStateClosed) return TE_COMMS_NOTCONNECTED;
  if (!buffer && size > 0) return TE_INVALID_PARAM;
  if (state_ == kStateIntermediate) RefreshState();
  int32_t result = TE_OK;
  if (state_ == kStateConnected && bytesLeft_ == 0) {
    uint32_t received = kIoBufferSize;
    const int32_t code = read_packet_IO(received);
    bytesLeft_ = std::min<uint32_t>(received, kIoBufferSize);
    readOffset_ = 0;
    TakePacketCode(code, result);
  }
  uint64_t copied = 0;
  if (bytesLeft_ > 0) {
    copied = std::min(bytesLeft_, size);
    if (copied > 0) std::memcpy(buffer, ioBuffer_.data() + readOffset_, copied);
    bytesLeft_ -= copied;
    readOffset_ += copied;
    *status = bytesLeft_ > 0 ? kPacketContinues : packetStatus_;
  } else {
    *status = packetStatus_;
  }
  Trace(8,
        "CommReadPacket ()\n                      Length of the Packet received = %ul\n"
        "                      Packet status = %d\n",
        copied, *status);
  if (count) *count = copied;
  return result;
}

void Communication::TakePacketCode(int32_t code, int32_t& result) {
  switch (code) {
    case COMM_OK: packetStatus_ = kPacketBlock; break;
    case COMM_DEVICE_ERROR: Disconnect(false); break;
    case COMM_BUSY:
      ErrorService(COMM_BUSY);
      result = TE_COMMS_BUSY;
      break;
    case COMM_NO_DATA:
      packetStatus_ = inRecord_ ? kPacketRecordEnd : kPacketContinues;
      inRecord_ = false;
      break;
    case COMM_TAKE_MORE:
      packetStatus_ = kPacketContinues;
      inRecord_ = true;
      break;
    default: break;
  }
}

int32_t Communication::SendBreak() {
  if (state_ == kStateIdle || state_ == kStateClosed) return TE_COMMS_NOTCONNECTED;
  Trace(5, "Communication::SendBreak()\n");
  const int32_t code = send_break_IO();
  if (code == COMM_OK) return TE_OK;
  ErrorService(code);
  return TE_FAIL;
}

int32_t Communication::UnlockSession() {
  Trace(5, "Communication::UnlockSession()\n");
  const int32_t code = unlock_IO();
  if (code == COMM_OK) return TE_OK;
  ErrorService(code);
  return TE_FAIL;
}

}  // namespace ql
