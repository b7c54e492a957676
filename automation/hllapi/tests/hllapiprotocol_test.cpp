// hllapi.so in a program of its own (hllapilibrarypeer) against recording
// servers in this process: the bytes of every request, the dispatch's
// checks, what the library hands back of any reply (longer than the
// caller's buffer, none, several), asynchronous requests and their stop
// requests at unload, and the functions the library answers itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/hllapilibrary.h"
#include "api/kernelmessages.h"
#include "hllapiclient/hllapiclient.h"
#include "librarypeer.h"
#include "platform/messages.h"
#include "recordingserver.h"
#include "testing/temphome.h"

namespace ql::hllapi::test {
namespace {

using ql::testing::HllapiClient;

// Translation is on unless NOXLATE was given, so the copy functions' requests are expected to
// carry this flag.
constexpr int32_t kXlate = kHllapiOptionXlate;

// Serves this thread's queue in short passes until `done` holds, or fails after 60 seconds. The
// recording servers' windows belong to this thread, so sleeping instead would leave them deaf.
// `done` runs once per pass; a condition that takes messages or completions out of a list must
// gather them itself.
bool PumpUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    PumpMessages(10);
  }
  return true;
}

std::string Dots(size_t count) { return std::string(count, '.'); }

// The peers are processes of their own, the servers are windows of the test's thread. A peer's
// library waits for the server while the test waits for the peer, so every wait for a peer has to
// serve this thread's queue, or both sides would stand still until the time-out.
class HllapiProtocolTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // Long enough that a slow machine does not turn a late reply into a missing one; the tests
    // that want a time-out lower it in the peer.
    SetRemoteMessageTimeout(30000);
  }
  void TearDown() override {
    // The peers go first, while the servers they may be connected to still have their windows. The
    // time-out is this process's own setting and is put back for the tests that follow.
    peers_.clear();
    servers_.clear();
    SetRemoteMessageTimeout(500);
    TempHomeTest::TearDown();
  }

  // Starts a peer and waits until it is ready. The reference stays good when more peers are added,
  // because the vector holds pointers, and it ends with TearDown.
  LibraryPeer& StartPeer() {
    // Runs again and again while an answer of the peer is awaited: first the queue, so that the
    // servers can reply, then the test's own hook if it has set one.
    peers_.push_back(std::make_unique<LibraryPeer>([this] {
      PumpMessages(0);
      if (whileWaiting_) whileWaiting_();
    }));
    LibraryPeer& peer = *peers_.back();
    EXPECT_TRUE(peer.Ready());
    // The time-out set in SetUp holds in this process alone, so the peer needs its own.
    EXPECT_EQ(peer.Command("timeout 30000"), "ok");
    return peer;
  }
  // Makes a session window in this process that answers to `shortName`; like the peers, it stays
  // at its address until TearDown.
  RecordingServer& StartServer(char shortName) {
    servers_.push_back(std::make_unique<RecordingServer>(shortName));
    EXPECT_NE(servers_.back()->Window(), nullptr);
    return *servers_.back();
  }
  // A peer connected to a recording server of the short name.
  LibraryPeer& ConnectedPeer(RecordingServer& server, const char* shortName = "A") {
    LibraryPeer& peer = StartPeer();
    EXPECT_EQ(peer.Text(HA_CONNECT_PS, shortName).code, static_cast<uint32_t>(APIOK));
    EXPECT_TRUE(server.Connected());
    // What connecting itself sent is thrown away, so that a test counts just the messages and
    // requests it causes.
    server.TakeMessages();
    server.TakeRequests();
    return peer;
  }

  // Called on each pass while a peer's answer is awaited, so that a test can change a server in
  // the middle of a call. A hook that captures a test's locals must be cleared before they go.
  std::function<void()> whileWaiting_;

 private:
  std::vector<std::unique_ptr<LibraryPeer>> peers_;
  std::vector<std::unique_ptr<RecordingServer>> servers_;
};

TEST_F(HllapiProtocolTest, WithoutAnySessionNothingConnects) {
  LibraryPeer& peer = StartPeer();
  EXPECT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APINOTCONNECTED));
  // The peer fills the buffer with dots before the call, so twelve dots afterwards prove that
  // nothing was written.
  const CallResult sessions = peer.Call(HA_QUERY_SESSIONS, "", 12, 0, 12);
  EXPECT_EQ(sessions.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(sessions.length, 0u) << "no session counted";
  EXPECT_EQ(sessions.buffer, Dots(12)) << "nothing written";
  EXPECT_EQ(peer.Text(HA_DISCONNECT_PS, "").code, static_cast<uint32_t>(APINOTCONNECTED));
}

// What the dispatch answers by the number, unconnected and connected.
TEST_F(HllapiProtocolTest, FunctionNumbersWithAndWithoutAConnection) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = StartPeer();
  struct Case {
    const char* entry;
    uint32_t function;
    uint32_t unconnected, connected;
  };
  // Two kinds of refusal: 16, 17 and 19 are turned down before the connection is looked at, so
  // both columns agree, while 201 and 65535 are first told "not connected" and get "not supported"
  // once a session is there. 65539 is 65536 + 3: if call32 cut it to 16 bits it would run as
  // function 3.
  const Case cases[] = {
      {"call", 16, APINOTSUPPORTED, APINOTSUPPORTED},
      {"call", 17, APINOTSUPPORTED, APINOTSUPPORTED},
      {"call", 19, APINOTSUPPORTED, APINOTSUPPORTED},
      {"call", 201, APINOTCONNECTED, APINOTSUPPORTED},
      {"call", 2, APINOTCONNECTED, APIOK},
      {"call", 7, APINOTCONNECTED, APIOK},
      {"call", 65535, APINOTCONNECTED, APINOTSUPPORTED},
      {"call32", 65539, APINOTSUPPORTED, APINOTSUPPORTED},
      {"call32", 7, APINOTCONNECTED, APIOK},
      {"win", 16, APINOTSUPPORTED, APINOTSUPPORTED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(peer.Call(c.function, "", 0, 0, 0, c.entry).code, c.unconnected) << c.entry << " " << c.function;
    // An unconnected call must be answered inside the library, with nothing reaching the session.
    EXPECT_TRUE(server.TakeRequests().empty()) << c.function;
  }
  for (const Case& c : cases) {
    // Connected anew for every row, because function 2 in the table ends the connection and the
    // later rows need one.
    ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
    EXPECT_EQ(peer.Call(c.function, "", 0, 0, 0, c.entry).code, c.connected) << c.entry << " " << c.function;
  }
}

// Each function's request is the block the test client builds for the
// same call: the parameters, the tag, the length field, the data and the
// zero bytes after it.
TEST_F(HllapiProtocolTest, RequestsAreTheBlocksOfTheWindowProtocol) {
  // Every row is sent through the real library and compared byte for byte with the block the test
  // client builds, so a change in the layout on either side shows here.
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  // The window functions in the table look for this connection, which is kept apart from the one
  // ConnectedPeer makes.
  ASSERT_EQ(peer.Text(HA_CONNECT_PM_SRVCS, "A").code, static_cast<uint32_t>(APIOK));
  struct Case {
    uint32_t function;
    std::string data;
    uint32_t length;
    int64_t position;
    // The request the server is to see.
    int32_t value, options, requestLength;
    std::string requestData;
  };
  // Caller's records: the session's short name, then dots up to the size the function expects, 18
  // bytes here and 8 for the key record.
  const std::string status = "A" + Dots(17);
  const std::string keyRecord = "A" + Dots(7);
  const std::string name = std::string("A\x01NAME", 6);
  // The position word comes back as the block's value. Functions that need just the session's name
  // send no data and length 0, such as HA_QUERY_HOST_UPDATE with "A". Short input is padded with
  // zeros to a fixed record: "AA" becomes 8 bytes for HA_POST_INTERCEPT_STATUS, and the 6-byte
  // switch name becomes 63.
  const Case cases[] = {
      {HA_SENDKEY, "abc", 3, 0, 0, 1, 3, "abc"},
      {HA_SEARCH_PS, "hi", 2, 5, 5, 0, 2, "hi"},
      {HA_QUERY_CURSOR_LOC, "", 0, 0, 0, 0, 0, ""},
      {HA_COPY_PS_TO_STR, Dots(10), 10, 81, 81, kXlate, 10, Dots(10)},
      {HA_RESERVE, "", 0, 0, 0, 0, 0, ""},
      {HA_RELEASE, "", 0, 0, 0, 0, 0, ""},
      {HA_COPY_OIA, Dots(103), 103, 0, 0, 0, 103, Dots(103)},
      {HA_QUERY_FIELD_ATTR, "", 0, 12, 12, 0, 0, ""},
      {HA_COPY_STR_TO_PS, "xyz", 3, 2, 2, kXlate, 3, "xyz"},
      {HA_QUERY_SESSION_STATUS, status, 18, 0, 0, 0, 18, status},
      {HA_START_HOST_NOTIFY, "AP", 2, 0, 0, 0, 2, "AP"},
      {HA_QUERY_HOST_UPDATE, "A", 1, 0, 0, 0, 0, ""},
      {HA_STOP_HOST_NOTIFY, "A", 1, 0, 0, 0, 0, ""},
      {HA_SEARCH_FIELD, "hi", 2, 3, 3, 0, 2, "hi"},
      {HA_FIND_FIELD_POS, "NU", 2, 12, 12, 0, 2, "NU"},
      {HA_FIND_FIELD_LEN, "NU", 2, 12, 12, 0, 2, "NU"},
      {HA_COPY_STR_TO_FIELD, "abc", 3, 4, 4, kXlate, 3, "abc"},
      {HA_COPY_FIELD_TO_STR, Dots(20), 20, 12, 12, kXlate, 20, Dots(20)},
      {HA_DISPLAY_CURSOR, "A", 1, 100, 100, 0, 0, ""},
      {HA_SET_CURSOR, "", 0, 50, 50, 0, 0, ""},
      {HA_START_CLOSE_INTERCEPT, "A", 1, 0, 0, 0, 0, ""},
      {HA_QUERY_CLOSE_INTERCEPT, "A", 1, 0, 0, 0, 0, ""},
      {HA_STOP_CLOSE_INTERCEPT, "A", 1, 0, 0, 0, 0, ""},
      {HA_START_KEY_INTERCEPT, "AD", 2, 0, 0, 0, 2, "AD"},
      {HA_GET_KEY, keyRecord, 8, 0, 0, 0, 8, keyRecord},
      {HA_POST_INTERCEPT_STATUS, "AA", 2, 0, 0, 0, 8, std::string("AA\0\0\0\0\0\0", 8)},
      {HA_STOP_KEY_INTERCEPT, "A", 1, 0, 0, 0, 0, ""},
      {HA_SEND_FILE, "file.txt", 8, 0, 0, 0, 8, "file.txt"},
      {HA_RECEIVE_FILE, "file.txt", 8, 0, 0, 0, 8, "file.txt"},
      {HA_CONVERT_POS_ROW_COL, "AP", 2, 81, 81, 0, 2, "AP"},
      {HA_QUERY_WINDOW_COORDS, "A" + Dots(16), 17, 0, 0, 0, 17, "A" + Dots(16)},
      {HA_PM_WINDOW_STATUS, "A" + Dots(15), 16, 0, 0, 0, 16, "A" + Dots(15)},
      {HA_CHANGE_SWITCH_NAME, name, 6, 0, 0, 0, 63, name + std::string(57, '\0')},
      {HA_CHANGE_WINDOW_NAME, "A" + Dots(67), 68, 0, 0, 0, 68, "A" + Dots(67)},
      {HA_EMKEYS, "{Return}", 8, 0, 0, 0, 8, "{Return}"},
  };
  for (const Case& c : cases) {
    const CallResult result = peer.Call(c.function, c.data, c.length, c.position);
    ASSERT_TRUE(result.answered) << c.function;
    // Filtered by function, since a call may send further requests of another kind, and asserted
    // to be one before it is indexed.
    const auto requests = RecordingServer::Of(server.TakeRequests(), c.function);
    ASSERT_EQ(requests.size(), 1u) << c.function;
    EXPECT_EQ(Hex(requests[0].bytes),
              Hex(HllapiClient::RequestBlock(c.value, c.options, 0, c.requestLength, c.requestData)))
        << c.function;
  }
  // Copy PS: no data; the session's status follows once, for its size.
  peer.Call(HA_COPY_PS, "", 0, 0, 0);
  // Not filtered: the copy itself must be the first request, whatever follows it.
  const auto requests = server.TakeRequests();
  ASSERT_GE(requests.size(), 1u);
  EXPECT_EQ(requests[0].function, static_cast<uint64_t>(HA_COPY_PS));
  EXPECT_EQ(Hex(requests[0].bytes), Hex(HllapiClient::RequestBlock(0, kXlate, 0, 0, "")));
}

// SendKey's escape character and "{EmKeys}"; the caller's string and
// length word stay as they were.
TEST_F(HllapiProtocolTest, KeyStringsAsTheSessionReadsThem) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  // The leading "{emkeys}", in any case mix seen here lower, turns the call into HA_EMKEYS. Its 8
  // characters are dropped and the other 7 sent, while the caller keeps all 15.
  const CallResult macro = peer.Text(HA_SENDKEY, "{emkeys}@E12345");
  EXPECT_EQ(macro.length, 15u);
  EXPECT_EQ(macro.buffer, "{emkeys}@E12345");
  auto requests = server.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].function, static_cast<uint64_t>(HA_EMKEYS));
  EXPECT_EQ(Hex(requests[0].bytes), Hex(HllapiClient::RequestBlock(0, 0, 0, 7, "@E12345")));

  EXPECT_EQ(peer.Text(HA_SET_SESSION_PARMS, "STREOT,EOT=; ESC=#").code, static_cast<uint32_t>(APIOK));
  // The length word is 0, but STREOT ends the string at ';', so two bytes go out. The chosen
  // escape '#' is sent as '@', which is what the session reads; the translation is made in a copy,
  // as the unchanged buffer shows.
  const CallResult keys = peer.Call(HA_SENDKEY, "#E;xx", 0);
  EXPECT_EQ(keys.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(keys.buffer, "#E;xx") << "the caller's string";
  requests = server.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Hex(requests[0].bytes), Hex(HllapiClient::RequestBlock(0, 1, 0, 2, "@E")));

  // STREOT still holds and applies to parameter lists too, so this one ends with ';'. After
  // NORESET the option 1 that the keys carried before is 0.
  EXPECT_EQ(peer.Text(HA_SET_SESSION_PARMS, "NORESET;").code, static_cast<uint32_t>(APIOK));
  peer.Call(HA_SENDKEY, "ab;", 0);
  requests = server.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Hex(requests[0].bytes), Hex(HllapiClient::RequestBlock(0, 0, 0, 2, "ab"))) << "NORESET";
}

// A server that sends more than the caller's buffer holds, or claims more
// than its block holds, never makes the library write past the buffer.
TEST_F(HllapiProtocolTest, RepliesNeverRunPastTheCallersBuffer) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  const std::string fifty(50, 'Z');
  // A script sets the blocks the server answers this function with; here 50 bytes for a caller
  // with room for 10.
  server.Script(HA_COPY_FIELD_TO_STR, {{RecordingServer::ReplyBlock(0, 50, fifty)}});
  CallResult field = peer.Call(HA_COPY_FIELD_TO_STR, "", 10, 12, 10);
  EXPECT_EQ(field.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(field.length, 10u);
  EXPECT_EQ(field.buffer, std::string(10, 'Z'));

  // A length field beyond the block: only the block's bytes.
  std::string claimed = RecordingServer::ReplyBlock(0, 500, std::string(20, 'Y'));
  // The block claims 500 bytes but carries 20 and its three trailing ones. The copy ends at 23, so
  // 77 of the caller's 100 dots are left.
  server.Script(HA_COPY_PS_TO_STR, {{claimed}});
  const CallResult copy = peer.Call(HA_COPY_PS_TO_STR, "", 100, 1, 100);
  EXPECT_EQ(copy.length, 23u) << "the data and the block's three bytes after it";
  EXPECT_EQ(copy.buffer.substr(0, 20), std::string(20, 'Y'));
  EXPECT_EQ(copy.buffer.substr(23), Dots(77));

  // Copy PS: no longer than the session's space, its rows and columns as
  // the session status tells them.
  std::string status(18, '\0');
  // Two rows of five columns make 10 cells, so of the 40 bytes sent 10 may be copied. Copy PS has
  // no length word to go by; the buffer here is exactly 10 bytes, and a larger copy would run past
  // it.
  const uint16_t rows = 2, columns = 5;
  // Copied bytewise because the fields lie at odd offsets in the record.
  memcpy(status.data() + 11, &rows, 2);
  memcpy(status.data() + 13, &columns, 2);
  server.Script(HA_QUERY_SESSION_STATUS, {{RecordingServer::ReplyBlock(0, 18, status)}});
  server.Script(HA_COPY_PS, {{RecordingServer::ReplyBlock(0, 40, std::string(40, 'S'))}});
  const CallResult screen = peer.Call(HA_COPY_PS, "", 0, 0, 10);
  EXPECT_EQ(screen.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(screen.buffer, std::string(10, 'S'));
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "EAB").code, static_cast<uint32_t>(APIOK));
  // The 40-byte script is still in force. With EAB each cell takes two bytes, so the limit goes
  // from 10 to 20.
  const CallResult extended = peer.Call(HA_COPY_PS, "", 0, 0, 20);
  EXPECT_EQ(extended.buffer, std::string(20, 'S')) << "twice the cells with extended attributes";

  // STREOT: the end-of-text character follows inside the buffer.
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "STREOT EOT=!").code, static_cast<uint32_t>(APIOK));
  server.Script(HA_COPY_OIA, {{RecordingServer::ReplyBlock(0, 103, std::string(103, 'O'))}});
  // 103 bytes for a room of 5: four are copied and '!' takes the fifth, so the length word says 4.
  const CallResult oia = peer.Call(HA_COPY_OIA, "", 5, 0, 5);
  EXPECT_EQ(oia.length, 4u);
  EXPECT_EQ(oia.buffer, "OOOO!");

  // Replies of the fixed records: no further than the record the caller's
  // length word says it has.
  server.Script(HA_QUERY_SESSION_STATUS, {{RecordingServer::ReplyBlock(0, 60, std::string(60, 'Q'))}});
  // The record is 18 bytes, so the caller's 20 do not make it longer, nor do the 60 sent. The
  // library sets byte 10 itself because EAB is on. No '!' follows although STREOT still holds: a
  // fixed record gets no end-of-text character.
  const CallResult sessionStatus = peer.Call(HA_QUERY_SESSION_STATUS, "A", 20, 0, 20);
  EXPECT_EQ(sessionStatus.buffer, std::string(10, 'Q') + std::string(1, '\1') + std::string(7, 'Q') + "..")
      << "18 bytes, extended attributes told in byte 10";
}

// The library's answer when a request gets no reply, several, or is
// refused by the window.
TEST_F(HllapiProtocolTest, RequestsWithoutTheirOneReply) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  ASSERT_EQ(peer.Text(HA_CONNECT_PM_SRVCS, "A").code, static_cast<uint32_t>(APIOK));
  // Two replies: the first counts.
  server.Script(HA_QUERY_CURSOR_LOC, {{RecordingServer::ReplyBlock(0, 81), RecordingServer::ReplyBlock(7, 5)}});
  // The second block, with code 7 and number 5, must change neither the return code nor the 81
  // already taken.
  CallResult cursor = peer.Call(HA_QUERY_CURSOR_LOC, "", 0);
  EXPECT_EQ(cursor.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(cursor.length, 81u);

  // What a missing reply means depends on the function, so each row names its own code;
  // HA_CONVERT_POS_ROW_COL gives 0 instead of an error code.
  struct Case {
    uint32_t function;
    std::string data;
    uint32_t code;  // when not accepted
  };
  const Case cases[] = {
      {HA_QUERY_CURSOR_LOC, "", APIUNAVAILABLE},
      {HA_QUERY_HOST_UPDATE, "A", APIUNAVAILABLE},
      {HA_CONVERT_POS_ROW_COL, "AP", 0},
      {HA_QUERY_WINDOW_COORDS, "A" + Dots(16), APINOTSUPPORTED},
      {HA_CHANGE_SWITCH_NAME, "A\x01", APINOTSUPPORTED},
  };
  // Refused by the window, with a block or without.
  for (const Case& c : cases) {
    // The 0 after the blocks is the window's refusal. The block sent along with it, code 0 and
    // number 3, must not be taken for an answer.
    server.Script(c.function, {{RecordingServer::ReplyBlock(0, 3)}, 0});
    EXPECT_EQ(peer.Text(c.function, c.data).code, c.code) << c.function;
  }
  // Accepted but no reply: waited for no longer than the time-out.
  ASSERT_EQ(peer.Command("timeout 1000"), "ok");
  // The time-out was lowered to a second for this loop, as every row waits it out in full.
  for (const Case& c : cases) {
    // An empty list of blocks: the request is accepted and nothing comes back.
    server.Script(c.function, {{}});
    EXPECT_EQ(peer.Text(c.function, c.data).code, c.code) << c.function;
  }
  ASSERT_EQ(peer.Command("timeout 30000"), "ok");
  EXPECT_EQ(peer.Command("blocking"), "blocking 0") << "no reply is awaited any more";
}

TEST_F(HllapiProtocolTest, ConnectingAndTheSessionGoing) {
  RecordingServer& server = StartServer('A');
  // Two programs, since a session takes one client at a time and the second has to be refused
  // while the first is there.
  LibraryPeer& first = StartPeer();
  LibraryPeer& second = StartPeer();
  ASSERT_EQ(first.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  auto messages = server.TakeMessages();
  // Searched for rather than taken by place, because connecting sends other messages too.
  const auto connect = std::find_if(messages.begin(), messages.end(),
                                    [](const RecordingServer::Message& m) { return m.message == kHllapiConnect; });
  ASSERT_NE(connect, messages.end());
  EXPECT_EQ(connect->wParam, static_cast<WPARAM>('A'));
  EXPECT_NE(connect->lParam, 0) << "the reply window, for the server's liveness question";
  // Two different refusals: "unavailable" for a session that exists but is taken, "not connected"
  // for a name no window answers to.
  EXPECT_EQ(second.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIUNAVAILABLE));
  EXPECT_EQ(second.Text(HA_CONNECT_PS, "B").code, static_cast<uint32_t>(APINOTCONNECTED));

  // Connecting while connected disconnects first.
  server.TakeMessages();
  // Connecting to the same session works because the old connection is given up first. In the
  // other order the library would be refused by its own connection, which the comparison of the
  // two places guards.
  EXPECT_EQ(first.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  messages = server.TakeMessages();
  const auto disconnect = std::find_if(messages.begin(), messages.end(), [](const RecordingServer::Message& m) {
    return m.message == kHllapiDisconnect;
  });
  ASSERT_NE(disconnect, messages.end());
  EXPECT_LT(disconnect - messages.begin(), std::find_if(messages.begin(), messages.end(), [](const auto& m) {
                                             return m.message == kHllapiConnect;
                                           }) - messages.begin());

  // A session whose process ends is forgotten at the next call.
  LibraryPeer& host = StartPeer();
  // This session lives in a third process, so that it can be killed; the servers of the test's own
  // process cannot vanish that way.
  ASSERT_EQ(host.Command("serve C"), "serving");
  ASSERT_EQ(first.Text(HA_CONNECT_PS, "C").code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(first.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APIOK));
  // A killed process says no goodbye, so the library has to find out by itself that the window has
  // gone.
  host.Process().Kill();
  EXPECT_EQ(first.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APINOTCONNECTED));
  // The disconnect fails as well, which shows that the connection was dropped and not just that
  // one call failed.
  EXPECT_EQ(first.Text(HA_DISCONNECT_PS, "").code, static_cast<uint32_t>(APINOTCONNECTED));
}

TEST_F(HllapiProtocolTest, AsynchronousRequestsAndTheirCompletions) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  // Asynchronous calls are refused until "startup" has succeeded, and again after "cleanup" at the
  // end.
  AsyncResult early = peer.Async(HA_START_HOST_NOTIFY, "AP", 2);
  EXPECT_EQ(early.handle, 0u);
  EXPECT_EQ(early.code, static_cast<uint32_t>(WHLLSYSNOTREADY));
  ASSERT_EQ(peer.Command("startup 1").rfind("startup 0 1 ", 0), 0u);

  const AsyncResult notification = peer.Async(HA_START_HOST_NOTIFY, "AP", 2);
  ASSERT_NE(notification.handle, 0u);
  EXPECT_EQ(notification.code, static_cast<uint32_t>(APIOK));
  // The same function for the same session is still pending, so a second one gets no handle.
  const AsyncResult again = peer.Async(HA_START_HOST_NOTIFY, "AP", 2);
  EXPECT_EQ(again.handle, 0u);
  EXPECT_EQ(again.code, static_cast<uint32_t>(WHLLALREADY));
  auto requests = RecordingServer::Of(server.TakeRequests(), HA_START_HOST_NOTIFY);
  ASSERT_EQ(requests.size(), 1u) << "the second was refused before it went";
  // The block's tag is the handle the caller got. The server sends it back in its notices, and
  // that is how a notice finds its request.
  EXPECT_EQ(Hex(requests[0].bytes), Hex(HllapiClient::RequestBlock(0, 0, notification.handle, 2, "AP")));

  // The server's notices: the request's tag and the update become the
  // completion; a tag of no request is dropped.
  ASSERT_TRUE(PostMessageW(requests[0].client, kHllapiNotice, notification.handle, LPARAM{kHostUpdateBoth} << 16));
  ASSERT_TRUE(
      PostMessageW(requests[0].client, kHllapiNotice, notification.handle + 100, LPARAM{kHostUpdateBoth} << 16));
  std::vector<std::pair<uint64_t, int64_t>> completions;
  // Asking for the completions empties the peer's list, so they are gathered here across the
  // passes.
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& completion : peer.Completions()) completions.push_back(completion);
    return !completions.empty();
  }));
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].first, notification.handle);
  // The upper half of the second word holds the update, the lower 16 bits the function number, so
  // a program can tell its requests apart.
  EXPECT_EQ(completions[0].second, (int64_t{kHostUpdateBoth} << 16) | HA_START_HOST_NOTIFY);

  // A refused start takes its request back (and stops it at the session).
  server.Script(HA_START_KEY_INTERCEPT, {{RecordingServer::ReplyBlock(2, 0)}});
  // The session answers with code 2, so the caller gets that code and no handle, and one stop
  // request goes out for a start that never held.
  const AsyncResult refused = peer.Async(HA_START_KEY_INTERCEPT, "AX", 2);
  EXPECT_EQ(refused.handle, 0u);
  EXPECT_EQ(refused.code, static_cast<uint32_t>(APIPARAMETERERROR));
  EXPECT_EQ(RecordingServer::Of(server.TakeRequests(), HA_STOP_KEY_INTERCEPT).size(), 1u);

  // A function that cannot run asynchronously is refused with a code of its own, while the file
  // transfer below gives a null handle and writes no code at all.
  const AsyncResult other = peer.Async(HA_SENDKEY, "ab", 2);
  EXPECT_EQ(other.handle, 0u);
  EXPECT_EQ(other.code, static_cast<uint32_t>(WHLLINVALID));
  const AsyncResult transfer = peer.Async(HA_SEND_FILE, "file", 4);
  EXPECT_EQ(transfer.handle, 0u);
  EXPECT_EQ(transfer.code, 7777u) << "the return code left as it was";

  // Cancelling sends the matching stop function, untagged and without data. The handle is then
  // forgotten, so cancelling it twice is an error.
  EXPECT_EQ(peer.Cancel(notification.handle), 0);
  requests = RecordingServer::Of(server.TakeRequests(), HA_STOP_HOST_NOTIFY);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Hex(requests[0].bytes), Hex(HllapiClient::RequestBlock(0, 0, 0, 0, "")));
  EXPECT_EQ(peer.Cancel(notification.handle), static_cast<int32_t>(WHLLINVALID));

  EXPECT_EQ(peer.Command("cleanup"), "cleanup 0");
  EXPECT_EQ(peer.Async(HA_START_HOST_NOTIFY, "AP", 2).code, static_cast<uint32_t>(WHLLSYSNOTREADY));
}

// A timed asynchronous wait on a busy session: nothing before its minute,
// then 4 at every tick until it is cancelled.
TEST_F(HllapiProtocolTest, AsynchronousWaitTellsAtTheEndOfItsMinute) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  ASSERT_EQ(peer.Command("startup 1").rfind("startup 0 ", 0), 0u);
  // State 2 is the busy keyboard, reported to callers as APIPSBUSY, and it stays so for the whole
  // test.
  server.SetKeyboardState(2);
  const AsyncResult wait = peer.Async(HA_WAIT, "", 0);
  EXPECT_EQ(wait.handle, 0u) << "the completions name it";
  EXPECT_EQ(wait.code, static_cast<uint32_t>(APIOK));
  // One wait may be pending at a time.
  EXPECT_EQ(peer.Async(HA_WAIT, "", 0).code, static_cast<uint32_t>(WHLLALREADY));
  // Keyboard state questions come at the ticks; none is answered busy
  // with a completion while the minute lasts.
  ASSERT_TRUE(PumpUntil([&] {
    // Waits until the library has asked at least once, so that the empty list below means "asked
    // and still waiting" and not "not yet begun".
    const auto messages = server.TakeMessages();
    return std::any_of(messages.begin(), messages.end(),
                       [](const RecordingServer::Message& m) { return m.message == kHllapiKeyboardState; });
  }));
  EXPECT_TRUE(peer.Completions().empty());
  // Moves the peer's tick count past the deadline, so that the test need not last a real minute.
  ASSERT_EQ(peer.Command("tick 60000"), "ok");
  std::vector<std::pair<uint64_t, int64_t>> completions;
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& completion : peer.Completions()) completions.push_back(completion);
    // Two are needed to show that the wait reports again and again instead of ending with the
    // first.
    return completions.size() >= 2;
  }));
  // The call itself returned no handle, so the first completion is where the program learns what
  // to cancel.
  const uint64_t handle = completions[0].first;
  EXPECT_NE(handle, 0u);
  for (const auto& [wParam, lParam] : completions) {
    EXPECT_EQ(wParam, handle);
    EXPECT_EQ(lParam, (int64_t{APIPSBUSY} << 16) | HA_WAIT);
  }
  EXPECT_EQ(peer.Cancel(handle), 0);
  EXPECT_EQ(peer.Cancel(handle), static_cast<int32_t>(WHLLINVALID));

  // NWAIT answers at once.
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "NWAIT").code, static_cast<uint32_t>(APIOK));
  // Nothing stays pending with NWAIT: the busy state is in the return code at once and no
  // completion is due.
  const AsyncResult now = peer.Async(HA_WAIT, "", 0);
  EXPECT_EQ(now.handle, 0u);
  EXPECT_EQ(now.code, static_cast<uint32_t>(APIPSBUSY));
}

TEST_F(HllapiProtocolTest, UnloadingStopsWhatIsPending) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  ASSERT_EQ(peer.Command("startup 1").rfind("startup 0 ", 0), 0u);
  ASSERT_NE(peer.Async(HA_START_HOST_NOTIFY, "AP", 2).handle, 0u);
  ASSERT_NE(peer.Async(HA_START_KEY_INTERCEPT, "AD", 2).handle, 0u);
  // Emptied so that whatever arrives from here on was sent by the unloading.
  server.TakeRequests();
  server.TakeMessages();
  // The peer answers after dlclose has returned, so the stop requests and the disconnect have
  // reached the server by the next line.
  ASSERT_EQ(peer.Command("unload"), "unloaded");
  const auto requests = server.TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].function, static_cast<uint64_t>(HA_STOP_KEY_INTERCEPT)) << "the newest first";
  EXPECT_EQ(requests[1].function, static_cast<uint64_t>(HA_STOP_HOST_NOTIFY));
  EXPECT_FALSE(server.Connected()) << "disconnected";
  // Loaded again, the library starts afresh.
  ASSERT_EQ(peer.Command("load"), "loaded");
  EXPECT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
}

TEST_F(HllapiProtocolTest, StartUpAndTheBlockingHooks) {
  LibraryPeer& peer = StartPeer();
  // A refused version still gets the supported one, 1, written to its field, which the peer had
  // filled with another value. The line ends in a space because the description is left empty.
  EXPECT_EQ(peer.Command("startup 2"), "startup 61444 1 ");
  const std::string started = peer.Command("startup 1");
  EXPECT_EQ(started.rfind("startup 0 1 HLLAPI Interface Version ", 0), 0u) << started;
  // The blocking hooks do nothing: no call to cancel, no earlier hook (a null pointer prints as
  // "(nil)") and none to remove.
  EXPECT_EQ(peer.Command("hooks"), "hooks 0 (nil) 0");
  EXPECT_EQ(peer.Command("blocking"), "blocking 0");
}

// The functions the library answers itself.
TEST_F(HllapiProtocolTest, SystemParametersAndPauses) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  const CallResult system = peer.Call(HA_QUERY_SYSTEM, "", 35, 0, 35);
  EXPECT_EQ(system.code, static_cast<uint32_t>(APIOK));
  // The length is given because the answer holds zero bytes. 19 bytes of the 35 are filled and the
  // other 16 stay dots.
  EXPECT_EQ(system.buffer, std::string("101071001\0..UE0101\0", 19) + Dots(16));
  // One byte short of the 35 the function asks for is refused outright rather than filled in part.
  EXPECT_EQ(peer.Call(HA_QUERY_SYSTEM, "", 34, 0, 34).code, static_cast<uint32_t>(APIPARAMETERERROR));

  struct Case {
    const char* list;
    uint32_t code;
  };
  const Case lists[] = {{"eab", APIPARAMETERERROR},
                        {"EOT", APIOK},
                        {"ATTRB=x", APIOK},
                        {"QUIET,NOBLANK TRON", APIOK},
                        {"SRCHFROM SRCHBKWD bogus", APIPARAMETERERROR}};
  // The lists are applied one after another to the same library, and a bad word does not undo the
  // good ones: "SRCHFROM SRCHBKWD bogus" fails but leaves both search flags on, as the requests
  // below show.
  for (const Case& c : lists) EXPECT_EQ(peer.Text(HA_SET_SESSION_PARMS, c.list).code, c.code) << c.list;
  EXPECT_EQ(peer.Call(HA_SET_SESSION_PARMS, "", 0, 0, 0).code, static_cast<uint32_t>(APISYSERROR));
  // What the lists left: attributes on and the search flags, not EAB.
  peer.Text(HA_SEARCH_PS, "x", 9);
  peer.Call(HA_COPY_PS_TO_STR, "", 1, 1, 1);
  const auto requests = server.TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(Hex(requests[0].bytes),
            Hex(HllapiClient::RequestBlock(9, kHllapiOptionSearchFrom | kHllapiOptionSearchBackward, 0, 1, "x")));
  // The one data byte is the dot from the caller's buffer, sent along as it was.
  EXPECT_EQ(Hex(requests[1].bytes), Hex(HllapiClient::RequestBlock(1, kXlate | kHllapiOptionAttrb, 0, 1, ".")));

  EXPECT_EQ(peer.Call(HA_PAUSE, "", 0).code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(peer.Call(HA_PAUSE, "", 1).code, static_cast<uint32_t>(APIOK)) << "half a second";
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "IPAUSE").code, static_cast<uint32_t>(APIOK));
  // An interruptible pause needs a host notification to be interrupted by, so it is refused
  // instead of running as a plain one.
  EXPECT_EQ(peer.Call(HA_PAUSE, "", 20).code, static_cast<uint32_t>(APINOTAVAILABLE)) << "no host notification";
  ASSERT_EQ(peer.Text(HA_START_HOST_NOTIFY, "AB").code, static_cast<uint32_t>(APIOK));
  // Set before the pause starts, so it ends early with the update as its code; in full, 600 half
  // seconds would be five minutes.
  server.SetHostUpdateState(kHostUpdateScreen);
  EXPECT_EQ(peer.Call(HA_PAUSE, "", 600).code, static_cast<uint32_t>(kHostUpdateScreen)) << "ends at the update";

  // ResetSystem: the defaults, and no session.
  EXPECT_EQ(peer.Text(HA_RESET_SYSTEM, "").code, static_cast<uint32_t>(APIOK));
  EXPECT_FALSE(server.Connected());
  ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  server.TakeRequests();
  peer.Call(HA_COPY_PS_TO_STR, "", 1, 1, 1);
  // ATTRB, set by the lists above, is gone and translation alone is left. at(0) throws when no
  // request came, which fails the test instead of reading an empty list.
  EXPECT_EQ(Hex(server.TakeRequests().at(0).bytes), Hex(HllapiClient::RequestBlock(1, kXlate, 0, 1, ".")));
}

// Wait: NWAIT answers at once, LWAIT only when the keyboard frees.
TEST_F(HllapiProtocolTest, WaitsForTheKeyboard) {
  RecordingServer& server = StartServer('A');
  LibraryPeer& peer = ConnectedPeer(server);
  server.SetKeyboardState(1);
  // An inhibited keyboard ends the wait at once even in the default mode; waiting is for the busy
  // state, 2.
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIINHIBITED));
  server.SetKeyboardState(2);
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "NWAIT").code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIPSBUSY));
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "LWAIT").code, static_cast<uint32_t>(APIOK));
  // The keyboard frees only after the library has asked several times.
  int asked = 0;
  // Runs while the peer is inside the call. Taking the messages each time counts every question
  // once, and at the fifth the keyboard is freed, so a wait that gave up earlier would answer
  // "busy".
  whileWaiting_ = [&] {
    for (const auto& message : server.TakeMessages()) asked += message.message == kHllapiKeyboardState;
    if (asked >= 5) server.SetKeyboardState(0);
  };
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIOK));
  // The hook refers to locals of this test and would be run again by the next wait for a peer.
  whileWaiting_ = nullptr;
  EXPECT_GE(asked, 5);
}

TEST_F(HllapiProtocolTest, WindowServicesKeepTheirOwnTable) {
  RecordingServer& first = StartServer('A');
  RecordingServer& second = StartServer('B');
  LibraryPeer& peer = StartPeer();
  EXPECT_EQ(peer.Text(HA_QUERY_WINDOW_COORDS, "B" + Dots(16)).code, static_cast<uint32_t>(APINOTCONNECTED));
  // The length word is 4 although the name is one character, so that it can be recognised in the
  // message the session gets.
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "B", 4).code, static_cast<uint32_t>(APIOK));
  auto messages = second.TakeMessages();
  const auto connect = std::find_if(messages.begin(), messages.end(), [](const RecordingServer::Message& m) {
    return m.message == kHllapiConnectWindowServices;
  });
  ASSERT_NE(connect, messages.end());
  EXPECT_EQ(connect->lParam, 4) << "the length word";
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "B", 4).code, static_cast<uint32_t>(APIUNAVAILABLE)) << "the entry is taken";
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "Z", 0).code, static_cast<uint32_t>(APISYSERROR)) << "nobody's name";
  EXPECT_FALSE(first.Connected()) << "no client connection";
  second.TakeRequests();
  // Works without HA_CONNECT_PS having been called: the window functions look in their own table,
  // where "B" now has an entry.
  EXPECT_EQ(peer.Text(HA_QUERY_WINDOW_COORDS, "B" + Dots(16)).code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(second.TakeRequests().size(), 1u);
  EXPECT_EQ(peer.Text(HA_DISCONNECT_PM_SRVCS, "B").code, static_cast<uint32_t>(APIOK));
  // The first disconnect removed the entry, so the second finds nothing to end.
  EXPECT_EQ(peer.Text(HA_DISCONNECT_PM_SRVCS, "B").code, static_cast<uint32_t>(APINOTCONNECTED));
}

}  // namespace
}  // namespace ql::hllapi::test
