// The nsvt session's connection and transfers: connecting on one of the
// process's connections, driving it from the polls, the block reads and
// writes through its terminal manager, breaks and the disconnect.
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "commssession.h"
#include "nsvterrors.h"
#include "text/utf16.h"

namespace ql::nsvt {

namespace {

const char* CodeName(int32_t code) { return code == COMM_OK ? "COMM_OK" : "COMM_DEVICE_ERROR"; }

}  // namespace

uint8_t CommsSession::connect_IO() {
  if (properties_->DoDebug && !logOpen_) {
    logOpen_ = LogOpen(LogSettings());
    Trace(-1, "CommsSession::connect_IO ():\n- About to try to connect\n");
  }
  LookUpHost();
  Trace(-1, "\nCONNECT:");
  const uint8_t number = OpenConnection(*this);
  if (number == kNoConnection) {
    ql::LastConnectErrorText() = ql::Latin1ToUtf16(ErrorReport("Connect", kErrorNoSessions));
    return kNoChannel;
  }
  connection_ = number;
  SetPrompt();
  Connection()->Start(properties_->hostName, ql::Utf16ToUtf8(properties_->Host));
  SetState(kStateIntermediate);
  Trace(-1, "Returns handle %d.\n", number);
  return number;
}

uint8_t CommsSession::PollHook() {
  VtConnection* connection = Connection();
  if (!connection) return 0;
  if (connection->Check() != COMM_OK && State() == kStateIntermediate) Disconnect(false);
  return 0;
}

int32_t CommsSession::disconnect_IO(bool /*userRequest*/) {
  Trace(-1, "\nDISCONNECT:");
  if (logOpen_) {
    Trace(-1, "\n\nInside disconnect\n");
    LogClose();
    logOpen_ = false;
  }
  CloseConnection(connection_);
  connection_ = kNoConnection;
  return COMM_OK;
}

void CommsSession::close_IO() {
  CloseConnection(connection_);
  connection_ = kNoConnection;
}

// Host output until the bytes asked for are there or no more comes. Output
// fetched is handed out before the connection is checked again, and bytes
// handed out are delivered even when the connection ends behind them: the
// next read reports the end.
int32_t CommsSession::read_block_IO(uint8_t* buffer, uint32_t& count) {
  VtConnection* connection = Connection();
  const uint32_t wanted = count;
  count = 0;
  if (!connection) return COMM_DEVICE_ERROR;
  Trace(8, "\nREADBLOCK: %08lx for %d bytes.", buffer, wanted);
  int32_t code = COMM_NO_DATA;
  while (count < wanted) {
    uint32_t given = wanted - count;
    code = connection->Terminal().ReadBlock(buffer + count, given);
    count += given;
    if (given > 0) Trace(8, "READBLOCK returns %d bytes, COMM_TAKE_MORE", given);
    if (code == COMM_TAKE_MORE) continue;
    if (code == COMM_DEVICE_ERROR) break;
    // Messages that brought no output make way for those behind them.
    if (connection->Terminal().HandledMessage() && connection->HasMessage()) continue;
    if (connection->Check() != COMM_OK) code = COMM_DEVICE_ERROR;
    break;
  }
  return count > 0 && code == COMM_DEVICE_ERROR ? COMM_TAKE_MORE : code;
}

int32_t CommsSession::read_packet_IO(uint32_t& count) {
  count = kPacketRead;
  return read_block_IO(IoBuffer(), count);
}

int32_t CommsSession::write_block_IO(uint32_t& count) {
  VtConnection* connection = Connection();
  Trace(0, "\nWRITEBLOCK: buf = %08lx, len = %d\n", IoBuffer(), count);
  if (!connection || connection->Check() != COMM_OK) {
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  const int32_t code = connection->Terminal().WriteBlock(IoBuffer(), count);
  Trace(0, "...%d written, returns %d.\n", count, code);
  if (count == 0) connection->Pump();
  return code;
}

int32_t CommsSession::write_packet_IO(uint32_t& count) { return write_block_IO(count); }

int32_t CommsSession::send_break_IO() {
  Trace(-1, "\nSEND_BREAK: ");
  VtConnection* connection = Connection();
  if (!connection || connection->Check() != COMM_OK) return COMM_DEVICE_ERROR;
  const int32_t code = connection->Protocol().Break(kBreakSystem) == 0 ? COMM_OK : COMM_DEVICE_ERROR;
  Trace(-1, "returns '%s'", CodeName(code));
  return code;
}

int32_t CommsSession::unlock_IO() {
  Trace(-1, "\nUNLOCK_SESSION (does nothing): COMM_OK");
  return COMM_OK;
}

}  // namespace ql::nsvt
