// Connecting and disconnecting through the exports: the state the kernel is
// told, failed connects, a disconnect deferred while a transfer runs, and a
// connection the host ends.
#include <gtest/gtest.h>

#include <vector>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "commstesting.h"
#include "framework/kernelerrors.h"

namespace ql::comms::test {
namespace {

using Changes = std::vector<StateChange>;
using CommsConnectionTest = CommsTest;

// Starts from -1, so an export that left the out value untouched could not pass for state 0.
int32_t ConnectState(void* handle) {
  int32_t state = -1;
  EXPECT_EQ(CmGetConnectState(handle, &state), TE_OK);
  return state;
}

TEST_F(CommsConnectionTest, ConnectTellsTheKernelOnceAndRefusesASecondConnect) {
  Connect();
  EXPECT_EQ(ConnectState(handle_), 1);
  EXPECT_EQ(Session().Channel(), 7);
  // The first value is the new state, the second whether the change came from the user's own call:
  // true for a connect or disconnect through the exports, false when the connection comes up or
  // ends by itself.
  EXPECT_EQ(kernel_.stateChanges, (Changes{{1, true}}));
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_COMMS_CONNECTED);
  EXPECT_EQ(kernel_.stateChanges.size(), 1u);
}

TEST_F(CommsConnectionTest, ConnectingReadsNothingUntilTheModuleReportsTheConnection) {
  Session().stateOnConnect = Communication::kStateIntermediate;
  // Queued before the connect, so the reads below prove that data is held back although it is
  // there.
  Session().reads.push_back({COMM_OK, "data"});
  Connect();
  EXPECT_EQ(ConnectState(handle_), 2);
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_COMMS_CONNECTED);

  char buffer[16];
  // 99 makes the zero checked below evidence that the export wrote the count itself.
  uint64_t count = 99;
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(count, 0u);
  // The script's next state is picked up once, inside the next read. That read moves the session
  // from 2 to 1 but still refuses, so the queued transfer must remain.
  Session().nextState = Communication::kStateConnected;
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_NOTCONNECTED)
      << "the read that sees the connection come up still reads nothing";
  EXPECT_EQ(Session().reads.size(), 1u);
  EXPECT_EQ(kernel_.stateChanges, (Changes{{2, true}, {1, false}}));

  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  EXPECT_EQ(std::string(buffer, count), "data");
}

TEST_F(CommsConnectionTest, AFailedConnectShowsTheModulesErrorOnce) {
  struct Case {
    const char16_t* error;
    const char16_t* shown;
  };
  // The module's own text is shown as it stands; an empty text is replaced by "Cannot connect".
  // The script puts its text in LastConnectErrorText, which must be empty again after the message,
  // or the next failed connect could show a stale reason.
  for (const Case& entry : {Case{u"Host unknown", u"Host unknown"}, Case{u"", u"Cannot connect"}}) {
    kernel_.shownMessages.clear();
    Session().channel = Communication::kNoChannel;
    Session().connectError = entry.error;
    EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
    ASSERT_EQ(kernel_.shownMessages.size(), 1u);
    EXPECT_EQ(kernel_.shownMessages[0].text, entry.shown);
    EXPECT_EQ(kernel_.shownMessages[0].kind, kMessageKindError);
    EXPECT_EQ(kernel_.shownMessages[0].flags, kMessageFlagsErrorReport);
    EXPECT_TRUE(ql::LastConnectErrorText().empty());
  }
  EXPECT_EQ(ConnectState(handle_), 0);
  EXPECT_TRUE(kernel_.stateChanges.empty());
}

TEST_F(CommsConnectionTest, WithMessageBoxesOffAFailedConnectIsSilent) {
  // The switch takes effect although the answer is TE_UNKNOWN_MSG, so that answer must not be read
  // as a refusal. The setting belongs to the module and not to the session, which is why the
  // fixture turns it on again around each test.
  EXPECT_EQ(CmMessage(handle_, kCmMsgMessageBoxes, 0, 0), TE_UNKNOWN_MSG);
  Session().channel = Communication::kNoChannel;
  Session().connectError = u"Host unknown";
  EXPECT_EQ(CmConnect(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_TRUE(kernel_.shownMessages.empty());
}

TEST_F(CommsConnectionTest, DisconnectTellsTheKernelTheUserAsked) {
  Connect();
  EXPECT_EQ(CmDisconnect(handle_), TE_OK);
  EXPECT_EQ(ConnectState(handle_), 0);
  EXPECT_EQ(Session().Channel(), Communication::kNoChannel);
  EXPECT_EQ(kernel_.stateChanges, (Changes{{1, true}, {0, true}}));
  EXPECT_EQ(CmDisconnect(handle_), TE_COMMS_NOTCONNECTED);
}

TEST_F(CommsConnectionTest, ADisconnectTheModuleCannotDoLeavesTheConnection) {
  Connect();
  // The queue holds one answer. Once it is used up, disconnect_IO answers COMM_OK again, so the
  // disconnect at finalise can succeed.
  Session().disconnectAnswers.push_back(COMM_DEVICE_ERROR);
  EXPECT_EQ(CmDisconnect(handle_), TE_FAIL);
  EXPECT_EQ(ConnectState(handle_), 1);
}

TEST_F(CommsConnectionTest, ADisconnectDuringATransferHappensAtTheNextPoll) {
  Connect();
  int32_t answered = -1;
  // The hook runs inside the scripted read while the session is marked busy, so this CmDisconnect
  // meets COMM_BUSY from disconnect_IO.
  Session().duringTransfer = [&] {
    answered = CmDisconnect(handle_);
    Session().duringTransfer = nullptr;
  };
  Session().reads.push_back({COMM_OK, "late"});
  char buffer[16];
  uint64_t count = 0;
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  EXPECT_EQ(std::string(buffer, count), "late");
  // TE_OK here means that the request was accepted, not that it was carried out: the read still
  // delivers its bytes and the state stays 1 until the poll.
  EXPECT_EQ(answered, TE_OK);
  EXPECT_TRUE(Session().DisconnectPending());
  EXPECT_EQ(ConnectState(handle_), 1);

  // The poll carries out the waiting request. The kernel is told {0, true}, so the deferral does
  // not lose the fact that the user asked.
  EXPECT_EQ(CmPoll(handle_, 0, 0, 0), 0);
  EXPECT_FALSE(Session().DisconnectPending());
  EXPECT_EQ(ConnectState(handle_), 0);
  EXPECT_EQ(kernel_.stateChanges, (Changes{{1, true}, {0, true}}));
}

TEST_F(CommsConnectionTest, BytesThatArrivedBeforeTheHostClosedAreStillRead) {
  Connect();
  // The host has ended the connection, but input is still pending. The first read reports state 0
  // to the kernel and delivers "goodbye" all the same.
  Session().nextState = Communication::kStateIdle;
  Session().inputPending = true;
  Session().reads.push_back({COMM_OK, "goodbye"});
  char buffer[16];
  uint64_t count = 0;
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_OK);
  EXPECT_EQ(std::string(buffer, count), "goodbye");
  EXPECT_EQ(kernel_.stateChanges, (Changes{{1, true}, {0, false}}));

  // With nothing pending the next read releases the channel through disconnect_IO. A further read
  // finds the connection already released and must not call it again, so disconnectCalls stays at
  // 1.
  Session().inputPending = false;
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(Session().disconnectCalls, 1) << "the module releases the connection";
  EXPECT_EQ(Session().Channel(), Communication::kNoChannel);
  EXPECT_EQ(kernel_.stateChanges.size(), 2u) << "the kernel was told once";
  EXPECT_EQ(CmReadBlock(handle_, buffer, sizeof buffer, &count), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(Session().disconnectCalls, 1);
}

TEST_F(CommsConnectionTest, CloseDisconnectsAndReleasesTheConnection) {
  Connect();
  EXPECT_EQ(CmClose(handle_), TE_OK);
  // The session is still read through its old handle here, so these checks depend on CmClose
  // leaving the object in place, in its closed state.
  EXPECT_EQ(Session().disconnectCalls, 1);
  EXPECT_EQ(Session().closeCalls, 1);
  EXPECT_EQ(Session().State(), Communication::kStateClosed);
  EXPECT_EQ(kernel_.stateChanges, (Changes{{1, true}, {0, true}}));
}

TEST_F(CommsConnectionTest, BreakAndUnlock) {
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_COMMS_NOTCONNECTED);
  // Unlocking needs no connection, whereas a break is refused without one.
  EXPECT_EQ(CmUnlockFlow(handle_, 0, 0, 0), TE_OK);
  Connect();
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_OK);
  // Both failures answer TE_FAIL, but only the device error costs the connection. The kernel then
  // hears {0, false}, since the user did not ask for the end.
  Session().unlockAnswer = COMM_BUSY;
  EXPECT_EQ(CmUnlockFlow(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ConnectState(handle_), 1) << "a busy module keeps its connection";
  Session().breakAnswer = COMM_DEVICE_ERROR;
  EXPECT_EQ(CmSendBreak(handle_, 0, 0, 0), TE_FAIL);
  EXPECT_EQ(ConnectState(handle_), 0) << "a failed break ends the connection";
  EXPECT_EQ(LastStateChange(), (StateChange{0, false}));
}

}  // namespace
}  // namespace ql::comms::test
