// hllapi.so in programs of their own against the HLLAPI servers of
// qln4gui.so sessions (the fake emulation, whose keyboard state and keys
// the test reads and sets) under the test's X server: connecting and what a
// dead client leaves, the session list, window services over several
// sessions, keys as the session takes them, waits and pauses on the
// session's keyboard and host updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/fieldattr.h"
#include "api/hllapilibrary.h"
#include "api/kernelmessages.h"
#include "guikerneltesting.h"
#include "librarypeer.h"
#include "platform/messages.h"
#include "testing/fakemodule.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::hllapi::test::AsyncResult;
using ql::hllapi::test::CallResult;
using ql::hllapi::test::LibraryPeer;
using ql::testing::FakeKeyEvent;
using ql::testing::RunUntil;

// Gives a session file whose two HLLAPI names are how the peers find the session: 'B' and "SECOND"
// end it with HLLAPIShortName=B and HLLAPILongName=SECOND. Two sessions alive together need
// different short names, since the tests connect by that letter.
std::string SessionFileFor(char shortName, const char* longName) {
  return std::string("[Session]\nEmulation=fakeemul.dll\nCommunications=fakecomms.dll\nAutoConnect=0\n") +
         "HLLAPIShortName=" + shortName + "\nHLLAPILongName=" + longName + "\n";
}

// Runs session A from the base fixture, plus whatever further sessions and peer programs a test
// starts. Peers are separate processes, but the sessions are served from the test's own message
// loop, so that loop has to keep turning while a peer's call is open.
class HllapiSessionsTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override { return SessionFileFor('A', "FIRST"); }

  void SetUp() override {
    GuiKernelTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // looked for here before going on.
    if (HasFatalFailure()) return;
    ql::SetRemoteMessageTimeout(30000);
  }
  void TearDown() override {
    // Peers go first, while the sessions they may be connected to still exist and while the
    // members used by their waiting callback are still alive.
    peers_.clear();
    for (const uint64_t session : more_) {
      // 910 is taken as "not shut down yet", so the request is repeated with messages running in
      // between. The outcome is not checked here: the session is destroyed even if the wait gives
      // up.
      ql::testing::RunUntil([&] { return Kernel().SessionShutdown(session) != 910; });
      Kernel().SessionDestroy(session);
    }
    ql::SetRemoteMessageTimeout(500);
    GuiKernelTest::TearDown();
  }

  LibraryPeer& StartPeer() {
    // The callback runs while a peer's answer is awaited. It handles the messages by which the
    // peer's library reaches the session; without it a call that needs the session would get no
    // answer. The hook is looked up on every turn, so a test may set it after the peer has
    // started.
    peers_.push_back(std::make_unique<LibraryPeer>([this] {
      ql::testing::RunPending();
      if (whileWaiting_) whileWaiting_();
    }));
    EXPECT_TRUE(peers_.back()->Ready());
    EXPECT_EQ(peers_.back()->Command("timeout 30000"), "ok");
    // The reference stays good when later peers are added: the vector may move its pointers, but
    // not the objects they own.
    return *peers_.back();
  }
  // Another session of the fake emulation.
  uint64_t StartSession(char shortName, const char* longName) {
    uint64_t session = 0;
    EXPECT_EQ(Kernel().SessionCreate(&session), 0);
    // The long name is also the file name, so a second session with the same long name would
    // overwrite the first one's file.
    const std::string file = std::string(longName) + ".qlc";
    Home().WriteFile(file, SessionFileFor(shortName, longName));
    EXPECT_EQ(Kernel().SessionStartW(session, Home().WidePath(file).c_str()), 0);
    more_.push_back(session);
    return session;
  }
  // Ends the session and waits until its server window has gone.
  void StopSession(uint64_t session) {
    // Counted before the shutdown, since the wait at the end looks for fewer windows than this.
    const size_t servers = Servers();
    ASSERT_TRUE(RunUntil([&] { return Kernel().SessionShutdown(session) != 910; }));
    Kernel().SessionDestroy(session);
    // Taken off the list so that TearDown does not shut it down a second time. If the shutdown
    // above fails, the session is still listed and TearDown tries again.
    std::erase(more_, session);
    ASSERT_TRUE(RunUntil([&] { return Servers() < servers; }));
  }
  // The "HLLAPIWin" windows there are.
  static size_t Servers() {
    size_t count = 0;
    // Each search starts after the window found last, so every top-level window of the class is
    // counted once and a null handle ends the loop.
    for (HWND server = FindWindowExW(nullptr, nullptr, kHllapiWindowClass, nullptr); server;
         server = FindWindowExW(nullptr, server, kHllapiWindowClass, nullptr))
      ++count;
    return count;
  }
  // Row and column count from 0, while HLLAPI positions count from 1. The request points into
  // locals and into the caller's text, so these pointers hold only until the call returns.
  void Write(int32_t row, int32_t column, const std::u16string& text) const {
    std::vector<uint32_t> flags(text.size(), 0);
    ql::testing::FakeCellsRequest request{row, column, static_cast<int32_t>(text.size()), text.c_str(), flags.data()};
    ASSERT_EQ(
        Kernel().CustomMessage(Session(), ql::testing::kFakeEmulWriteCells, 0, reinterpret_cast<LPARAM>(&request)), 0);
  }
  void InsertField(int32_t row, int32_t column, uint32_t attribute) const {
    FieldInfoRecord field{};
    field.size = sizeof field;
    field.row = row;
    field.col = column;
    field.fldAttr = attribute;
    Kernel().CustomMessage(Session(), ql::testing::kFakeEmulInsertField, 0, reinterpret_cast<LPARAM>(&field));
  }
  // The tests below use state 0 for a free keyboard, 1 for one that makes HA_WAIT answer
  // APIINHIBITED, and 2 for one that makes it answer APIPSBUSY. The ASSERT leaves only this
  // helper, not the test that called it.
  static void SetKeyboardState(int32_t state) {
    const auto set = LoadedExport<void (*)(int32_t)>("fakeemul.so", "FakeEmulSetKeyboardState");
    ASSERT_NE(set, nullptr);
    set(state);
  }

  // Extra work for each turn of waiting on a peer. A hook that captures a test's locals by
  // reference must be cleared before they go out of scope, because TearDown still has peers to
  // end.
  std::function<void()> whileWaiting_;

 private:
  std::vector<uint64_t> more_;
  std::vector<std::unique_ptr<LibraryPeer>> peers_;
};

TEST_F(HllapiSessionsTest, ConnectsOnceAndLetsGoOfAClientThatEnded) {
  LibraryPeer& first = StartPeer();
  LibraryPeer& second = StartPeer();
  EXPECT_EQ(first.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(first.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APIOK));
  // The first client lives and answers when the session asks.
  EXPECT_EQ(second.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIUNAVAILABLE));
  // The refused connect must leave the second client with no connection at all, not with a share
  // of the first one's.
  EXPECT_EQ(second.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APINOTCONNECTED));
  EXPECT_EQ(first.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK)) << "disconnects, then connects";
  EXPECT_EQ(first.Text(HA_CONNECT_PS, "Q").code, static_cast<uint32_t>(APINOTCONNECTED)) << "no such session";
  EXPECT_EQ(first.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APINOTCONNECTED))
      << "the old connection went first";
  EXPECT_EQ(first.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  // Killed without a disconnect, so the session still has a client on record. The next connect has
  // to find out that this client no longer answers and take its place.
  first.Process().Kill();
  EXPECT_EQ(second.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK)) << "the session let go";
  EXPECT_EQ(second.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APIOK));

  // A connected session that ends is forgotten at the next call.
  const uint64_t other = StartSession('B', "SECOND");
  EXPECT_EQ(second.Text(HA_CONNECT_PS, "B").code, static_cast<uint32_t>(APIOK));
  StopSession(other);
  EXPECT_EQ(second.Call(HA_QUERY_CURSOR_LOC, "", 0).code, static_cast<uint32_t>(APINOTCONNECTED));
}

TEST_F(HllapiSessionsTest, SessionListsAndWindowServicesOverSeveralSessions) {
  StartSession('B', "SECOND");
  LibraryPeer& peer = StartPeer();
  // An entry takes 12 bytes, so this buffer has room for one of the two sessions. The call reports
  // the error, yet still fills the first entry and counts both.
  const CallResult cut = peer.Call(HA_QUERY_SESSIONS, "", 12, 0, 12);
  EXPECT_EQ(cut.code, static_cast<uint32_t>(APIPARAMETERERROR));
  EXPECT_EQ(cut.length, 2u) << "both sessions counted";
  // The explicit length is needed because the text holds zero bytes, at which a plain literal
  // would end.
  EXPECT_EQ(cut.buffer.substr(1, 9), std::string("FIRST\0\0\0H", 9));
  const CallResult both = peer.Call(HA_QUERY_SESSIONS, "", 30, 0, 30);
  EXPECT_EQ(both.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(both.length, 2u);
  // Byte 0 is the short name, bytes 1 to 8 the long name filled up with zeros, and byte 9 the 'H'.
  // The next entry therefore starts at 12.
  EXPECT_EQ(both.buffer.substr(0, 10), std::string("AFIRST\0\0\0H", 10));
  EXPECT_EQ(both.buffer.substr(12, 10), std::string("BSECOND\0\0H", 10));
  // Two entries use 24 of the 30 bytes; the last 6 must come back as the filler, showing that
  // nothing was written past the list.
  EXPECT_EQ(both.buffer.substr(24), std::string(6, '.'));

  StartSession('C', "THIRD");
  // The session that answers first, and the one that answers last.
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "A", 0).code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "C", 0).code, static_cast<uint32_t>(APIOK));
  // Unlike HA_CONNECT_PS, a repeated connect by the same client is refused here and does not
  // reconnect.
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "C", 0).code, static_cast<uint32_t>(APIUNAVAILABLE));
  // The packed rectangle: left, bottom, right, top.
  const CallResult where = peer.Call(HA_QUERY_WINDOW_COORDS, "A", 17, 0, 17);
  EXPECT_EQ(where.code, static_cast<uint32_t>(APIOK));
  ASSERT_EQ(where.buffer.size(), 17u);
  EXPECT_EQ(where.buffer[0], 'A');
  int32_t rectangle[4] = {};
  // The four numbers start at byte 1, after the short name (1 + 4 * 4 = 17), so they are not
  // aligned and are copied out rather than read in place.
  memcpy(rectangle, where.buffer.data() + 1, sizeof rectangle);
  EXPECT_GT(rectangle[2], rectangle[0]);
  // Bottom is the larger number, as rows of pixels are counted downwards from the top.
  EXPECT_GT(rectangle[1], rectangle[3]);
  // Session B is running, but this peer never connected to its window services.
  EXPECT_EQ(peer.Call(HA_QUERY_WINDOW_COORDS, "B", 17, 0, 17).code, static_cast<uint32_t>(APINOTCONNECTED));
  EXPECT_EQ(peer.Text(HA_DISCONNECT_PM_SRVCS, "C").code, static_cast<uint32_t>(APIOK));
  // The same call was refused above; it succeeds now only because the disconnect released the
  // session.
  EXPECT_EQ(peer.Call(HA_CONNECT_PM_SRVCS, "C", 0).code, static_cast<uint32_t>(APIOK));
}

// Keys as the session's emulation receives them.
TEST_F(HllapiSessionsTest, KeyStringsReachTheEmulation) {
  const auto take = LoadedExport<uint32_t (*)(FakeKeyEvent*, uint32_t)>("fakeemul.so", "FakeEmulTakeKeyEvents");
  ASSERT_NE(take, nullptr);
  // Takes the waiting events, at most 64, and splits them: those with actedKey 1 are counted in
  // *keys, and the characters of the others are joined into the text. The count starts again at 0
  // on each call.
  const auto typed = [&](int* keys) {
    FakeKeyEvent events[64];
    const uint32_t count = take(events, 64);
    std::u16string text;
    *keys = 0;
    for (uint32_t i = 0; i < count; ++i) {
      if (events[i].actedKey == 1)
        ++*keys;
      else if (events[i].character != 0)
        text += static_cast<char16_t>(events[i].character);
    }
    return text;
  };
  LibraryPeer& peer = StartPeer();
  ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  int keys = 0;
  // Discards events left from before, so that the checks below see only what this test sends.
  typed(&keys);
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "STREOT EOT=; ESC=#").code, static_cast<uint32_t>(APIOK));
  // The length is 0 because STREOT ends the string at the EOT character, here ';'. What remains is
  // "hi" and one mnemonic, introduced by '#' as set by ESC.
  const CallResult sent = peer.Call(HA_SENDKEY, "hi#E;", 0);
  EXPECT_EQ(sent.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(typed(&keys), u"hi");
  EXPECT_EQ(keys, 1) << "#E as the mnemonic @E";
  EXPECT_EQ(sent.buffer, "hi#E;");
  // Key-macro text through SendKey's redirection: the length word's bytes
  // after the prefix.
  const CallResult macro = peer.Call(HA_SENDKEY, "{EmKeys}xyz;", 11);
  EXPECT_EQ(macro.code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(macro.length, 11u);
  std::u16string text;
  // The macro's keys may arrive after the call has returned, so the text is gathered over several
  // turns; each turn adds only the events new since the last.
  EXPECT_TRUE(RunUntil([&] {
    text += typed(&keys);
    return text.size() >= 3;
  })) << Utf16ToUtf8(text);
  EXPECT_EQ(text, u"xyz");
}

// A field longer than the caller's buffer: as many bytes as the length
// word says, and not one more (the peer's buffer is exactly that long).
TEST_F(HllapiSessionsTest, FieldsIntoShortBuffers) {
  // Column 11 is position 12, the one passed to the calls below. The attributes at columns 10 and
  // 30 enclose columns 11 to 29, a field of 19 characters.
  Write(0, 11, u"hello world");
  InsertField(0, 10, kFieldAttrProtected);
  InsertField(0, 30, 0);
  LibraryPeer& peer = StartPeer();
  ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  const CallResult field = peer.Call(HA_COPY_FIELD_TO_STR, "", 5, 12, 5);
  EXPECT_EQ(field.code, static_cast<uint32_t>(APITRUNCATED));
  EXPECT_EQ(field.length, 5u);
  EXPECT_EQ(field.buffer, "hello");
  const CallResult whole = peer.Call(HA_COPY_FIELD_TO_STR, "", 19, 12, 19);
  EXPECT_EQ(whole.code, static_cast<uint32_t>(APIOK));
  // 11 characters of text and 8 blanks make up the 19 of the field.
  EXPECT_EQ(whole.buffer, "hello world" + std::string(8, ' '));
  // The next unprotected field is the one inserted at column 30, and its attribute's cell is
  // position 31.
  EXPECT_EQ(peer.Call(HA_FIND_FIELD_POS, "NU", 0, 12).length, 31u);
  // Counted with the attribute: columns 10 to 29 are 20 cells, one more than the 19 that the copy
  // returned.
  EXPECT_EQ(peer.Call(HA_FIND_FIELD_LEN, "T ", 0, 12).length, 20u);
  // Into the field, the caller's string staying as it was.
  const CallResult written = peer.Text(HA_COPY_STR_TO_FIELD, "abc", 32);
  EXPECT_EQ(written.buffer, "abc");
}

TEST_F(HllapiSessionsTest, WaitsOnTheSessionsKeyboard) {
  LibraryPeer& peer = StartPeer();
  ASSERT_EQ(peer.Text(HA_CONNECT_PS, "A").code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIOK)) << "ready";
  SetKeyboardState(1);
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIINHIBITED));
  SetKeyboardState(2);
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "NWAIT").code, static_cast<uint32_t>(APIOK));
  // With NWAIT a busy keyboard is reported at once, so no hook is needed to free it.
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIPSBUSY));
  // LWAIT: the answer comes only once the keyboard frees, here after a
  // second of waiting.
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "LWAIT").code, static_cast<uint32_t>(APIOK));
  const auto start = std::chrono::steady_clock::now();
  bool freed = false;
  // The test itself is held inside peer.Text during the wait, so the keyboard can only be freed
  // from the hook. The flag makes it happen once and later proves that the answer did not come
  // early.
  whileWaiting_ = [&] {
    if (!freed && std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
      SetKeyboardState(0);
      freed = true;
    }
  };
  EXPECT_EQ(peer.Text(HA_WAIT, "").code, static_cast<uint32_t>(APIOK));
  // The hook refers to this test's locals and must not run for the calls that follow.
  whileWaiting_ = nullptr;
  EXPECT_TRUE(freed) << "the wait ended before the keyboard freed";

  // Asynchronously in TWAIT mode: 4 once the minute has passed, then at
  // every tick until cancelled.
  SetKeyboardState(2);
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "TWAIT").code, static_cast<uint32_t>(APIOK));
  // The reply goes on after this prefix; rfind with position 0 only tests how the text begins.
  ASSERT_EQ(peer.Command("startup 1").rfind("startup 0 ", 0), 0u);
  EXPECT_EQ(peer.Async(HA_WAIT, "", 0).code, static_cast<uint32_t>(APIOK));
  EXPECT_TRUE(peer.Completions().empty());
  ASSERT_EQ(peer.Command("tick 60000"), "ok");
  std::vector<std::pair<uint64_t, int64_t>> completions;
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& completion : peer.Completions()) completions.push_back(completion);
    return completions.size() >= 3;
  }));
  for (const auto& completion : completions) {
    EXPECT_EQ(completion.first, completions[0].first);
    // The status is in the upper half and the function number in the low 16 bits: with status 4
    // the value is 262144 plus HA_WAIT.
    EXPECT_EQ(completion.second, (int64_t{APIPSBUSY} << 16) | HA_WAIT);
  }
  // A wait in this mode goes on completing, so it has to be cancelled. One call was made, so every
  // completion carries the same handle and the first will do.
  EXPECT_EQ(peer.Cancel(completions[0].first), 0);
  // The state was set through the module's export, and this fixture's TearDown does not put it
  // back.
  SetKeyboardState(0);
}

// Host notification: the completion of the asynchronous start and the
// interruptible pause both hear the host's update of the screen.
TEST_F(HllapiSessionsTest, HostUpdatesEndPausesAndComplete) {
  LibraryPeer& peer = StartPeer();
  ASSERT_EQ(peer.Command("startup 1").rfind("startup 0 ", 0), 0u);
  ASSERT_EQ(peer.Text(HA_SET_SESSION_PARMS, "IPAUSE").code, static_cast<uint32_t>(APIOK));
  EXPECT_EQ(peer.Call(HA_PAUSE, "", 0).code, static_cast<uint32_t>(APIOK));
  // No host notification has been started yet, so there is nothing that could interrupt this
  // pause. A pause of length 0, just above, succeeds all the same.
  EXPECT_EQ(peer.Call(HA_PAUSE, "", 4).code, static_cast<uint32_t>(APINOTAVAILABLE));
  // The emulation asks for a notice of each pending screen update, as an
  // emulation that tells its clients of host output does.
  ASSERT_EQ(Kernel().CustomMessage(Session(), kDispMsgUpdateNotifyMode, 0, 1), 0);
  // 'A' names the session and 'P' asks for updates of its screen. The handle is kept, both to
  // recognise the completion and to cancel the notification.
  const AsyncResult started = peer.Async(HA_START_HOST_NOTIFY, "AP", 2);
  ASSERT_NE(started.handle, 0u);
  // A second start for the same session is refused and the first stays in force; its handle is the
  // one that completes below.
  EXPECT_EQ(peer.Async(HA_START_HOST_NOTIFY, "AP", 2).code, static_cast<uint32_t>(WHLLALREADY));
  EXPECT_EQ(peer.Text(HA_QUERY_HOST_UPDATE, "A").code, 0u) << "nothing yet";
  HostSends("host output\r\n");
  std::vector<std::pair<uint64_t, int64_t>> completions;
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& completion : peer.Completions()) completions.push_back(completion);
    return !completions.empty();
  }));
  EXPECT_EQ(completions[0].first, started.handle);
  EXPECT_EQ(completions[0].second, (int64_t{kHostUpdateScreen} << 16) | HA_START_HOST_NOTIFY);
  // The update has already arrived by now, so the pause must return its code instead of running
  // its full length.
  EXPECT_EQ(peer.Call(HA_PAUSE, "", 600).code, static_cast<uint32_t>(kHostUpdateScreen)) << "the update ends it";
  // Neither the completion nor the pause uses up the update: the query still finds it.
  EXPECT_EQ(peer.Text(HA_QUERY_HOST_UPDATE, "A").code, static_cast<uint32_t>(kHostUpdateScreen));
  EXPECT_EQ(peer.Cancel(started.handle), 0);
  EXPECT_EQ(peer.Text(HA_QUERY_HOST_UPDATE, "A").code, static_cast<uint32_t>(APINOTAVAILABLE)) << "stopped";
}

}  // namespace
}  // namespace ql::gui::test
