/*
 * Plays a comms module whose behaviour a test sets in advance. The base calls the _IO methods,
 * which take their answers from public fields and queues and record what they were asked to do.
 * Reads and writes share one busy mark, so a call made from the duringTransfer hook meets a
 * session in the middle of a transfer. The live count and the construction error are shared by all
 * sessions.
 */
#include "scriptedsession.h"

#include <algorithm>
#include <cstring>

#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"

namespace ql::comms::test {

namespace {

int g_live = 0;
int32_t g_constructionError = 0;

// An empty queue gives the fallback, so a test queues only the answers that differ from the
// ordinary case.
template <typename T>
T TakeFront(std::deque<T>& queue, T otherwise) {
  if (queue.empty()) return otherwise;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

// The empty entry ends the table.
constexpr TPropertyDef kDefinitions[] = {
    {.name = u"Host", .kind = kPropWideText, .id = 1, .member = ql::PropertyMember<&TestProperties::host>},
    {.name = u"Port", .kind = kPropInteger, .id = 2, .member = ql::PropertyMember<&TestProperties::port>},
    {},
};

}  // namespace

TestProperties::TestProperties() : TPropertySet(this, nullptr) {
  SetName(u"TestProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Test", u"Test"}};
  InstallGroups(kGroups);
  // Gives both fields their values before anyone reads them; the group number is ignored.
  SetDefaults(-1);
}

void TestProperties::SetDefaults(int32_t /*group*/) {
  host = u"localhost";
  port = 23;
}

ScriptedSession::ScriptedSession(std::unique_ptr<TKernelInterface> kernel) : Communication(std::move(kernel)) {
  ++g_live;
  RegisterPropertySet(&properties);
  // The error is recorded and construction goes on, so the session exists even when CmOpen answers
  // this code.
  if (g_constructionError != 0) Errors().Add(g_constructionError, u"scripted failure");
}

ScriptedSession::~ScriptedSession() { --g_live; }

int ScriptedSession::Live() { return g_live; }

void ScriptedSession::SetConstructionError(int32_t code) { g_constructionError = code; }

bool ScriptedSession::PacketCapable(uint64_t mode) { return packetCapable && mode != 0; }

uint8_t ScriptedSession::connect_IO() {
  if (channel == kNoChannel) {
    ql::LastConnectErrorText() = connectError;
  } else {
    SetState(stateOnConnect);
  }
  return channel;
}

int32_t ScriptedSession::disconnect_IO(bool /*userRequest*/) {
  ++disconnectCalls;
  // The call is counted even when busy, but a queued answer is kept for the later attempt.
  if (busy_) return COMM_BUSY;
  return TakeFront(disconnectAnswers, COMM_OK);
}

bool ScriptedSession::InputPending() { return inputPending; }

int32_t ScriptedSession::read_block_IO(uint8_t* buffer, uint32_t& count) { return Read(buffer, count); }

int32_t ScriptedSession::read_packet_IO(uint32_t& count) { return Read(IoBuffer(), count); }

int32_t ScriptedSession::write_block_IO(uint32_t& count) { return Write(count); }

int32_t ScriptedSession::write_packet_IO(uint32_t& count) { return Write(count); }

int32_t ScriptedSession::send_break_IO() { return breakAnswer; }

int32_t ScriptedSession::unlock_IO() { return unlockAnswer; }

void ScriptedSession::UpdateConnectState() {
  if (nextState) SetState(*nextState);
  // Cleared after use, so a scripted change happens once.
  nextState.reset();
}

void ScriptedSession::close_IO() { ++closeCalls; }

void ScriptedSession::EndRecord() { ++endRecords; }

int32_t ScriptedSession::Read(uint8_t* buffer, uint32_t& count) {
  if (busy_) {
    count = 0;
    return COMM_BUSY;
  }
  busy_ = true;
  // Runs before the queue is read, so the hook can still add the transfer that this very call
  // returns.
  if (duringTransfer) duringTransfer();
  const Transfer transfer = TakeFront(reads, Transfer{COMM_OK, {}});
  // A request for 16 bytes with "late" queued gives 4. A request for 4 with "goodbye" queued gives
  // "good", and the rest is lost, since the whole entry has left the queue.
  count = std::min<uint32_t>(count, static_cast<uint32_t>(transfer.bytes.size()));
  std::memcpy(buffer, transfer.bytes.data(), count);
  busy_ = false;
  return transfer.code;
}

int32_t ScriptedSession::Write(uint32_t& count) {
  if (busy_) {
    count = 0;
    return COMM_BUSY;
  }
  busy_ = true;
  if (duringTransfer) duringTransfer();
  // Records the count asked for, before any limit. Asked for 10 with a limit of 4, it notes 10,
  // appends 4 bytes and reports 4.
  writeCalls.push_back(count);
  count = std::min(count, TakeFront(writeLimits, count));
  written.append(reinterpret_cast<const char*>(IoBuffer()), count);
  busy_ = false;
  // A scripted failure comes after the bytes were appended, so written can grow even when the
  // answer is an error.
  return TakeFront(writeAnswers, COMM_OK);
}

}  // namespace ql::comms::test
