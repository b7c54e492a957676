// Watch strings as a host program uses them: texts waited for in the host
// data of a scripted host on 127.0.0.1 and on the fake plain-text
// emulation's screen, through the kernel's exports and messages, and the
// screen printing export of the kernel without a window.
#include <functional>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "platform/ticks.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;

// The pointer is borrowed from text and is good only while that string lives unchanged. A
// temporary, as in Bytes("+"), lasts until the end of the full call it is passed to, so the callee
// must not be expected to find it later.
const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// A watch event, copied while its record lived.
struct WatchEvent {
  // NEV_WATCHSTRING or NEV_WATCHSCREENSTRING. It tells which group of fields below is filled; the
  // other group stays zero or empty.
  int32_t id;
  int32_t handle;
  // NEV_WATCHSTRING: 1 found, 0 timed out; its narrow text.
  int32_t found;
  std::string text;
  // NEV_WATCHSCREENSTRING: where, the caller's id and the wide text.
  int32_t row;
  int32_t column;
  int32_t watchId;
  std::u16string wideText;
};

// The events of a session the tests follow.
struct EventLog {
  // In order of arrival. The tests index it directly, so they first assert its size.
  std::vector<WatchEvent> watches;
  // NEV_COMMSINPUT: each block of host data before it is matched.
  std::vector<std::string> inputBlocks;
  // Counts up for the whole test. Tests compare it with a value noted earlier instead of expecting
  // a total.
  int hostScreenUpdates = 0;
  // NEV_HOSTQUIET's repeating interval: a poll has run.
  int polls = 0;
  // Run in the handlers: of each watch event, and of each block of host
  // data before the watch strings see it.
  std::function<void(const WatchEvent&)> onWatch;
  // Both functions may be empty, which means nothing extra happens. They run inside the kernel's
  // event call, so they can change the clock or the watch list in the middle of a poll.
  std::function<void()> onInput;

  // Registered as a plain function pointer, so it has no object of its own: the log's address
  // travels as userData. The log must therefore stay at the same place while events can still
  // arrive, which is why the fixture holds it as a member.
  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
    auto* log = reinterpret_cast<EventLog*>(userData);
    switch (static_cast<int32_t>(id)) {
      case NEV_WATCHSTRING: {
        const auto* info = reinterpret_cast<const WatchStringEventInfo*>(lParam);
        // The text is copied into the WatchEvent here because the record behind lParam may not be
        // kept after the handler returns.
        log->Heard({NEV_WATCHSTRING, info->watchHandle, info->found, info->text, 0, 0, 0, {}});
        break;
      }
      case NEV_WATCHSCREENSTRING: {
        const auto* info = reinterpret_cast<const WatchScreenEventInfo*>(lParam);
        log->Heard({NEV_WATCHSCREENSTRING, info->watchHandle, 0, {}, info->row, info->column, info->id, info->text});
        break;
      }
      case NEV_COMMSINPUT: {
        const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
        // Pointer and length are both given, so a block with control characters or a zero byte is
        // kept whole.
        log->inputBlocks.emplace_back(static_cast<const char*>(info->data), info->length);
        // Runs after the block is logged but before it is matched against the watches. Moving the
        // clock here is what makes a time-out pass in the same poll as the data.
        if (log->onInput) log->onInput();
        break;
      }
      case NEV_HOSTSCREENUPDATE:
        ++log->hostScreenUpdates;
        break;
      case NEV_HOSTQUIET:
        // Only notifications with wParam 1 count as polls; counting others would let PollsRun
        // return early.
        if (wParam == 1) ++log->polls;
        break;
      default:
        break;
    }
    return 0;
  }

  // The event is stored before the callback runs, so a callback that looks at the log already
  // finds its own event there.
  void Heard(const WatchEvent& event) {
    watches.push_back(event);
    if (onWatch) onWatch(event);
  }
};

// The tests run in lockstep with their host: Ack sends "+", the scripted host answers with its
// next block, and the polls that PumpUntil runs read it. The kernel then raises events, EventLog
// stores them, and the test compares the stored ones. StartWatching has to come before ConnectTo,
// or the first block could arrive with no handler registered.
class HostWatch : public DataPathTest {
 protected:
  void TearDown() override {
    DataPathTest::TearDown();
    // The tick offset is global and would carry a moved clock into the next test. It is reset
    // last, so that time does not jump back while the base TearDown is still at work.
    ql::SetTickOffset(0);
  }

  // A session on the fake modules whose watch events are logged, with the
  // watch exports bound.
  void StartWatching() {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    for (int32_t id : {NEV_WATCHSTRING, NEV_WATCHSCREENSTRING, NEV_COMMSINPUT, NEV_HOSTSCREENUPDATE, NEV_HOSTQUIET}) {
      uint32_t registration = 0;
      // The registration number is not kept, as the tests never take a handler off again.
      ASSERT_EQ(api.RegisterEvent(session, id, reinterpret_cast<uint64_t>(&log), EventLog::Handler, &registration),
                TE_OK);
    }
    // Every poll reports the host quiet: the tests count polls by it.
    SetNumber(u"HostQuietInterval", 1);
    // The types come from the exports' own declarations, so a changed signature stops the test at
    // compile time instead of breaking the call.
    addWatchString = Bind<decltype(addWatchString)>("AddWatchString");
    addWatchStringW = Bind<decltype(addWatchStringW)>("AddWatchStringW");
    cancelWatchString = Bind<decltype(cancelWatchString)>("CancelWatchString");
    clearAllWatchStrings = Bind<decltype(clearAllWatchStrings)>("ClearAllWatchStrings");
    addWatchScreenString = Bind<decltype(addWatchScreenString)>("AddWatchScreenString");
    addWatchScreenStringEx = Bind<decltype(addWatchScreenStringEx)>("AddWatchScreenStringEx");
    cancelWatchScreenString = Bind<decltype(cancelWatchScreenString)>("CancelWatchScreenString");
    clearAllWatchScreenStrings = Bind<decltype(clearAllWatchScreenStrings)>("ClearAllWatchScreenStrings");
    printScreen = Bind<decltype(printScreen)>("PrintScreen");
    // Everything is checked here once, so the tests can call the pointers without testing them. A
    // plain void pointer is the common form that lets one loop cover the different function types.
    for (void* bound : {reinterpret_cast<void*>(addWatchString), reinterpret_cast<void*>(addWatchStringW),
                        reinterpret_cast<void*>(cancelWatchString), reinterpret_cast<void*>(clearAllWatchStrings),
                        reinterpret_cast<void*>(addWatchScreenString), reinterpret_cast<void*>(addWatchScreenStringEx),
                        reinterpret_cast<void*>(cancelWatchScreenString),
                        reinterpret_cast<void*>(clearAllWatchScreenStrings), reinterpret_cast<void*>(printScreen)})
      ASSERT_NE(bound, nullptr);
  }

  void ConnectTo(const ScriptedHost& host) {
    ASSERT_TRUE(host.Started());
    const int32_t port = host.Port();
    // The scripted host's port is known only once it has started, and the session must have it
    // before it connects.
    ASSERT_EQ(api.PropSetValueW(session, u"comms.Port", 0, &port), TE_OK);
    ASSERT_EQ(commConnect(session), TE_OK);
    // A successful commConnect only begins the connection; it is complete when the state becomes
    // 1, which takes polls.
    ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 1; }));
  }

  // A failed assertion leaves only this helper. A caller that must stop as well has to wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  void SetNumber(const char16_t* name, int32_t value) {
    ASSERT_EQ(api.PropSetValueW(session, name, 0, &value), TE_OK) << ql::Utf16ToUtf8(name);
  }
  int64_t Message(uint32_t id, uint64_t wParam = 0) { return api.CustomMessage(session, id, wParam, 0); }
  // Asks the host for its next block.
  void Ack() { ASSERT_EQ(commSendData(session, Bytes("+"), 1), TE_OK); }
  // Pumps until the host's next block has been read.
  bool BlockArrives() {
    // The target is counted from the moment of the call, so this belongs directly after Ack. If
    // the test pumped in between and the block had already come, this would wait for one block too
    // many.
    const size_t count = log.inputBlocks.size() + 1;
    return PumpUntil([&] { return log.inputBlocks.size() >= count; });
  }
  // Pumps until that many more polls have run.
  bool PollsRun(int count) {
    // Used to show that something does not happen: after a few full polls an event that was due
    // would have been logged.
    const int target = log.polls + count;
    return PumpUntil([&] { return log.polls >= target; });
  }
  // Adds to the offset already set, so repeated moves sum up, and the clock stays moved until
  // TearDown. No real waiting is needed.
  static void MoveClock(int64_t milliseconds) { ql::SetTickOffset(ql::TickOffset() + milliseconds); }

  EventLog log;
  // The pointers are null until StartWatching binds them.
  decltype(&::AddWatchString) addWatchString = nullptr;
  decltype(&::AddWatchStringW) addWatchStringW = nullptr;
  decltype(&::CancelWatchString) cancelWatchString = nullptr;
  decltype(&::ClearAllWatchStrings) clearAllWatchStrings = nullptr;
  decltype(&::AddWatchScreenString) addWatchScreenString = nullptr;
  decltype(&::AddWatchScreenStringEx) addWatchScreenStringEx = nullptr;
  decltype(&::CancelWatchScreenString) cancelWatchScreenString = nullptr;
  decltype(&::ClearAllWatchScreenStrings) clearAllWatchScreenStrings = nullptr;
  decltype(&::PrintScreen) printScreen = nullptr;
};

// ---- host data ---------------------------------------------------------------

enum class Twist {
  // Blocks are sent and matched as they are, with the watches added beforehand.
  kNone,
  // The clock passes the time-outs while the block is read, before it is
  // matched.
  kClockPassesWithInput,
  // The emulation holds the block after SO; the watches are added then.
  kWatchWhileHeld,
  // The first event's handler cancels the second watch, found too.
  kHandlerCancelsSecond,
};

// One case of the host data table. Watches are named by their index, because the handles exist
// only at run time.
struct HostDataCase {
  const char* name;
  std::vector<std::pair<std::string, int32_t>> watches;  // text, time-out
  // Each block is sent after its own "+" and must arrive as one read, so the test decides where a
  // match is cut in two.
  std::vector<std::string> blocks;
  Twist twist;
  std::vector<std::pair<size_t, int32_t>> events;  // watch, found
};

// In "aaab" the third 'a' breaks a match of "aab" after two bytes, yet "aa" must stay matched for
// the 'b' to complete it; restarting with one 'a' would miss the text. For "two one" the event of
// "one" comes first, as it was added first. With the clock moved past 5000, "ready>" still counts
// as found because its data came in the same poll. The literal with \x0E is split, since "cd"
// would otherwise be read as more hexadecimal digits.
const HostDataCase kHostDataCases[] = {
    {"a match spans two blocks", {{"abc", 0}}, {"xxa", "bcx"}, Twist::kNone, {{0, 1}}},
    {"the byte that breaks a match starts it again", {{"aab", 0}}, {"aaab"}, Twist::kNone, {{0, 1}}},
    {"a prompt after a blank line", {{"\n$ ", 0}}, {"done\r\n\n$ "}, Twist::kNone, {{0, 1}}},
    {"two in one block, in list order", {{"one", 0}, {"two", 0}}, {"two one"}, Twist::kNone, {{0, 1}, {1, 1}}},
    {"a text that does not come", {{"zzz", 0}}, {"zz z"}, Twist::kNone, {}},
    {"data in the poll the time-out passes in", {{"ready>", 5000}}, {"ready>"}, Twist::kClockPassesWithInput,
     {{0, 1}}},
    {"a time-out of 0 never expires", {{"never", 0}, {"late", 5000}}, {"other"}, Twist::kClockPassesWithInput,
     {{1, 0}}},
    {"a held block is offered and scanned again", {{"cd", 0}}, {"ab\x0E" "cd"}, Twist::kWatchWhileHeld, {{0, 1}}},
    {"a handler cancels another found watch", {{"one", 0}, {"two", 0}}, {"one two"}, Twist::kHandlerCancelsSecond,
     {{0, 1}}},
};

TEST_F(HostWatch, WatchStringsFindTextsInTheHostData) {
  ASSERT_NO_FATAL_FAILURE(StartWatching());
  std::vector<HostStep> script;
  // One connection serves all cases, so the script lists the blocks in the same order as the loop
  // below asks for them. A "+" too many or too few in one case would shift all that follow.
  for (const HostDataCase& c : kHostDataCases)
    for (const std::string& block : c.blocks) {
      script.push_back(HostStep::Expect("+"));
      script.push_back(HostStep::Send(block));
    }
  ScriptedHost host(script);
  ASSERT_NO_FATAL_FAILURE(ConnectTo(host));
  const auto resume = EmulationHook<void (*)()>("FakeEmulResumeHostInput");
  ASSERT_NE(resume, nullptr);

  for (const HostDataCase& c : kHostDataCases) {
    SCOPED_TRACE(c.name);
    // Watches that were never found stay in the list and could fire on the data of a later case.
    ASSERT_EQ(clearAllWatchStrings(session), TE_OK);
    log.watches.clear();
    std::vector<int32_t> handles;
    // An assertion inside the lambda only leaves the lambda, so its callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    const auto addWatches = [&] {
      for (const auto& [text, timeout] : c.watches) {
        int32_t handle = 0;
        ASSERT_EQ(addWatchString(session, text.c_str(), timeout, &handle), TE_OK);
        handles.push_back(handle);
      }
    };
    if (c.twist != Twist::kWatchWhileHeld) {
      ASSERT_NO_FATAL_FAILURE(addWatches());
    }
    bool clockMoved = false;
    // The jump of 60000 happens once in a case, however many blocks it has. It exceeds the
    // time-out of 5000 and must leave a watch with time-out 0 waiting.
    log.onInput = [&] {
      if (c.twist != Twist::kClockPassesWithInput || clockMoved) return;
      clockMoved = true;
      MoveClock(60000);
    };
    int32_t cancelled = -1;
    log.onWatch = [&](const WatchEvent&) {
      // The first event is for "one", and handles[1] is "two", which the same block contains. The
      // cancel must succeed and also hold back the event that was about to follow. Testing for -1
      // keeps a second event from cancelling again.
      if (c.twist == Twist::kHandlerCancelsSecond && cancelled == -1) cancelled = cancelWatchString(session, handles[1]);
    };

    for (const std::string& block : c.blocks) {
      ASSERT_NO_FATAL_FAILURE(Ack());
      ASSERT_TRUE(BlockArrives()) << host.Transcript();
      // A block split over two reads would make the cases about matches across blocks mean
      // something else.
      EXPECT_EQ(log.inputBlocks.back(), block) << "one read";
      // The block has been read but the emulation stopped at SO, so "cd" is still to be offered.
      // The event must come before resume is called; otherwise the match could be owed to the
      // released input. The resume then leaves the emulation free for the next case.
      if (c.twist == Twist::kWatchWhileHeld) {
        ASSERT_NO_FATAL_FAILURE(addWatches());
        ASSERT_TRUE(PumpUntil([&] { return !log.watches.empty(); })) << "the rest of the block, offered again";
        resume();
      }
    }

    // There is no more pumping for the other cases: their watch events must have come by the time
    // BlockArrives returned. The size is asserted because the loop below indexes the log.
    ASSERT_EQ(log.watches.size(), c.events.size());
    for (size_t i = 0; i < c.events.size(); ++i) {
      const auto [watch, found] = c.events[i];
      EXPECT_EQ(log.watches[i].id, NEV_WATCHSTRING);
      EXPECT_EQ(log.watches[i].handle, handles[watch]) << "event " << i;
      EXPECT_EQ(log.watches[i].found, found) << "event " << i;
      EXPECT_EQ(log.watches[i].text, c.watches[watch].first) << "event " << i;
    }
    if (c.twist == Twist::kHandlerCancelsSecond) {
      EXPECT_EQ(cancelled, TE_OK) << "it was still in the list";
    }
    // A watch leaves the list when it is found or times out, so more watches than events means
    // that one still waits: "never" and "late" give one event and leave "never". In the cancelling
    // case the second watch has no event either, but it was taken out.
    const bool waiting = c.watches.size() > c.events.size() && c.twist != Twist::kHandlerCancelsSecond;
    EXPECT_EQ(Message(kKernelMsgHasWatchStrings), waiting ? TE_OK : TE_NODATA);
    // Both functions refer to locals of this pass of the loop and must be gone before those are,
    // or a later event would call into dead variables.
    log.onInput = nullptr;
    log.onWatch = nullptr;
  }
}

// ---- the screen --------------------------------------------------------------

struct ScreenCase {
  const char* name;
  const char16_t* text;
  // The second corner matters only to the rectangle cases of mode 3; the others leave it 0. Just
  // the start of the text has to lie inside, edges included: "user" starts at column 7, so a
  // rectangle ending at column 7 finds it and one ending at 6 does not.
  int32_t row, column, row2, column2;
  // The low part is the mode, and 0x10 added to it makes letter case count.
  uint32_t flags;
  bool found;
  // Compared only when found is true. With 72 dots before "ABCDEFGH", 'F' stands at column 77 and
  // 'H' at 79, the end of the row. "GHIJ" would have to go on in the next row and is therefore not
  // found.
  int32_t foundRow, foundColumn;
};

// The screen: "LOGIN: user", "Password:", "READY", 72 dots and "ABCDEFGH",
// "IJ".
const ScreenCase kScreenCases[] = {
    {"mode 0 at the position", u"Password", 1, 0, 0, 0, 0, true, 1, 0},
    {"mode 0 beside the position", u"Password", 1, 1, 0, 0, 0, false, 0, 0},
    {"mode 1 later in the row", u"user", 0, 3, 0, 0, 1, true, 0, 7},
    {"mode 1 before the column", u"LOGIN", 0, 1, 0, 0, 1, false, 0, 0},
    {"mode 1 on a later row", u"READY", 0, 0, 0, 0, 1, false, 0, 0},
    {"mode 2 later rows from column 0", u"READY", 1, 5, 0, 0, 2, true, 2, 0},
    {"mode 2 before the position", u"Password", 1, 2, 0, 0, 2, false, 0, 0},
    {"mode 4 anywhere", u"READY", 9, 9, 0, 0, 4, true, 2, 0},
    {"a rectangle holding the start", u"user", 0, 6, 1, 7, 3, true, 0, 7},
    {"a rectangle left of the start", u"user", 0, 0, 1, 6, 3, false, 0, 0},
    {"lower case without 0x10", u"ready", 0, 0, 0, 0, 4, true, 2, 0},
    {"lower case with 0x10", u"ready", 0, 0, 0, 0, 4 | 0x10, false, 0, 0},
    {"a text that would run past the row's end", u"GHIJ", 0, 0, 0, 0, 4, false, 0, 0},
    {"a text that ends the row", u"FGH", 0, 0, 0, 0, 4, true, 3, 77},
};

TEST_F(HostWatch, WatchScreenStringsFindTextsInTheirAreas) {
  ASSERT_NO_FATAL_FAILURE(StartWatching());
  SetNumber(u"WatchScreenStringEnabled", 1);
  ScriptedHost host({HostStep::Send("LOGIN: user\r\nPassword:\r\nREADY\r\n" + std::string(72, '.') + "ABCDEFGH\r\nIJ")});
  ASSERT_NO_FATAL_FAILURE(ConnectTo(host));
  // "IJ" is the last text sent, so once it is on row 4 the rows above are complete too.
  ASSERT_TRUE(PumpUntil([&] { return Row(4) == u"IJ"; }));

  int32_t id = 0;
  for (const ScreenCase& c : kScreenCases) {
    SCOPED_TRACE(c.name);
    // A found screen watch stays in the list and would fire again at the next case's check.
    ASSERT_EQ(clearAllWatchScreenStrings(session), TE_OK);
    log.watches.clear();
    int32_t handle = 0;
    // The id grows with each case, so an event left over from an earlier one could not pass for
    // the expected event.
    ASSERT_EQ(addWatchScreenStringEx(session, c.text, c.row, c.column, c.row2, c.column2,
                                     static_cast<int32_t>(c.flags), ++id, &handle),
              TE_OK);
    // The answer is TE_OK whether or not a text is found; only the event tells. It comes during
    // the call, so no pumping is needed before the size is checked.
    EXPECT_EQ(Message(kKernelMsgCheckWatchScreen), TE_OK);
    ASSERT_EQ(log.watches.size(), c.found ? 1u : 0u) << "checked at once";
    if (!c.found) continue;
    const WatchEvent& event = log.watches[0];
    EXPECT_EQ(event.id, NEV_WATCHSCREENSTRING);
    EXPECT_EQ(event.handle, handle);
    EXPECT_EQ(std::make_pair(event.row, event.column), std::make_pair(c.foundRow, c.foundColumn));
    EXPECT_EQ(event.watchId, id);
    // The event carries the text as it was asked for, not as the screen shows it: the watch for
    // "ready" reports "ready" although the row reads "READY".
    EXPECT_EQ(event.wideText, c.text);
  }
}

// When the session checks by itself: after the host updated the screen and
// the delay passed, when the keyboard becomes ready; not while message 102
// has stopped it, nor with WatchScreenStringEnabled off.
TEST_F(HostWatch, TheScreenIsCheckedAfterUpdatesAndWhenTheKeyboardBecomesReady) {
  ASSERT_NO_FATAL_FAILURE(StartWatching());
  SetNumber(u"WatchScreenStringEnabled", 1);
  // With no delay the first update leads to a check as soon as polls run. Later parts of the test
  // raise the value to hold the check back.
  SetNumber(u"HostScreenUpdateDelay", 0);
  // Each "+" the test sends releases one more short text, and so exactly one new screen update at
  // a moment the test chooses.
  ScriptedHost host({HostStep::Send("READY LOGIN"), HostStep::Expect("+"), HostStep::Send(" a"), HostStep::Expect("+"),
                     HostStep::Send(" b"), HostStep::Expect("+"), HostStep::Send(" c"), HostStep::Expect("+"),
                     HostStep::Send(" d")});
  const auto setKeyboardState = EmulationHook<void (*)(int32_t)>("FakeEmulSetKeyboardState");
  ASSERT_NE(setKeyboardState, nullptr);
  int32_t ready = 0;
  int32_t login = 0;
  // Row -1 watches the whole screen. The two strings are added in this order on purpose, as the
  // order decides which one a check reports.
  ASSERT_EQ(addWatchScreenString(session, u"READY", -1, 0, 1, &ready), TE_OK);
  ASSERT_EQ(addWatchScreenString(session, u"LOGIN", -1, 0, 2, &login), TE_OK);
  EXPECT_NE(ready, login);
  ASSERT_NO_FATAL_FAILURE(ConnectTo(host));
  const auto watchEvents = [&] { return log.watches.size(); };

  // The host's update: after the delay, NEV_HOSTSCREENUPDATE and the first
  // string in list order.
  ASSERT_TRUE(PumpUntil([&] { return log.hostScreenUpdates >= 1 && watchEvents() >= 1; })) << host.Transcript();
  EXPECT_EQ(Row(0), u"READY LOGIN");
  // Both strings are on the screen, but a check reports one watch and stops, so "LOGIN" has no
  // event yet.
  EXPECT_EQ(watchEvents(), 1u);
  EXPECT_EQ(log.watches[0].handle, ready);
  EXPECT_EQ(log.watches[0].watchId, 1);
  EXPECT_EQ(Message(kKernelMsgCheckWatchScreen), TE_OK);
  ASSERT_EQ(watchEvents(), 2u) << "it stays on the screen: it fires at every check";
  EXPECT_EQ(log.watches[1].handle, ready);

  // Switched off: the update is still reported, the screen not looked at.
  SetNumber(u"WatchScreenStringEnabled", 0);
  // Noted before the Ack, so that the wait below sees only an update that came after the switch.
  int updates = log.hostScreenUpdates;
  ASSERT_NO_FATAL_FAILURE(Ack());
  ASSERT_TRUE(PumpUntil([&] { return log.hostScreenUpdates > updates; }));
  EXPECT_EQ(watchEvents(), 2u);
  EXPECT_EQ(Message(kKernelMsgCheckWatchScreen), TE_OK);
  EXPECT_EQ(watchEvents(), 2u) << "not even on request";

  // The keyboard: a change to another state calls off the check the update
  // asked for in the same poll; a change to 0 asks for one.
  SetNumber(u"WatchScreenStringEnabled", 1);
  // Long enough that real time cannot use it up during the test; only MoveClock makes it pass.
  SetNumber(u"HostScreenUpdateDelay", 600000);
  ASSERT_NO_FATAL_FAILURE(Ack());
  ASSERT_TRUE(BlockArrives());
  // The block is on the screen and two polls have run, so a check that ignored the delay would
  // have shown by now.
  ASSERT_TRUE(PollsRun(2));
  updates = log.hostScreenUpdates;
  EXPECT_EQ(watchEvents(), 2u) << "the delay has not passed";
  setKeyboardState(1);
  // 700000 is more than the delay of 600000, so the update falls due in the poll that also notices
  // the new keyboard state. The update is reported, but its check is called off.
  MoveClock(700000);
  ASSERT_TRUE(PumpUntil([&] { return log.hostScreenUpdates > updates; }));
  EXPECT_EQ(watchEvents(), 2u) << "the keyboard is busy";
  // No new host data is sent here, so the third event can come only from the change of the
  // keyboard state.
  setKeyboardState(0);
  ASSERT_TRUE(PumpUntil([&] { return watchEvents() == 3; })) << "the keyboard became ready";
  EXPECT_EQ(log.watches[2].handle, ready);

  // Message 102 stops the automatic checks and starts them again.
  SetNumber(u"HostScreenUpdateDelay", 0);
  // Unlike WatchScreenStringEnabled, this also holds back NEV_HOSTSCREENUPDATE, which is why the
  // counter must not move below.
  EXPECT_EQ(Message(kKernelMsgWatchScreenAutoCheck, 0), TE_OK);
  updates = log.hostScreenUpdates;
  ASSERT_NO_FATAL_FAILURE(Ack());
  ASSERT_TRUE(BlockArrives());
  // The delay is 0 again, so without the stop the update would have been reported within these
  // polls.
  ASSERT_TRUE(PollsRun(3));
  EXPECT_EQ(log.hostScreenUpdates, updates);
  EXPECT_EQ(watchEvents(), 3u);
  EXPECT_EQ(Message(kKernelMsgWatchScreenAutoCheck, 1), TE_OK);
  // No further Ack is sent: the update that arrived during the stop is kept and reported once the
  // checks are allowed again.
  ASSERT_TRUE(PumpUntil([&] { return log.hostScreenUpdates > updates && watchEvents() == 4; }));

  // Cancelled, the next string in list order is found.
  EXPECT_EQ(cancelWatchScreenString(session, ready), TE_OK);
  EXPECT_EQ(Message(kKernelMsgCheckWatchScreen), TE_OK);
  ASSERT_EQ(watchEvents(), 5u);
  EXPECT_EQ(log.watches[4].handle, login);
  EXPECT_EQ(log.watches[4].wideText, u"LOGIN");
}

// ---- the exports' refusals -------------------------------------------------------

TEST_F(HostWatch, TheExportsCheckTheirArguments) {
  ASSERT_NO_FATAL_FAILURE(StartWatching());
  int32_t first = 0;
  int32_t second = 0;
  EXPECT_EQ(addWatchString(session, "", 0, &first), TE_INVALID_PARAM);
  EXPECT_EQ(addWatchString(session, nullptr, 0, &first), TE_INVALID_PARAM);
  // The two refused calls must not have left an entry behind.
  EXPECT_EQ(Message(kKernelMsgHasWatchStrings), TE_NODATA) << "none yet";
  ASSERT_EQ(addWatchString(session, "login:", 0, &first), TE_OK);
  ASSERT_EQ(addWatchString(session, "login:", 0, &second), TE_OK);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second) << "two watches, two handles";
  // The handle is optional, but a watch added without it cannot be cancelled singly; only
  // ClearAllWatchStrings takes it out.
  EXPECT_EQ(addWatchString(session, "no handle wanted", 0, nullptr), TE_OK);
  EXPECT_EQ(Message(kKernelMsgHasWatchStrings), TE_OK);
  EXPECT_EQ(cancelWatchString(session, first), TE_OK);
  // A cancelled handle is refused just like a number that was never given out.
  EXPECT_EQ(cancelWatchString(session, first), TE_INVALID_HANDLE) << "no longer known";
  EXPECT_EQ(cancelWatchString(session, 987654), TE_INVALID_HANDLE);
  EXPECT_EQ(clearAllWatchStrings(session), TE_OK);
  EXPECT_EQ(Message(kKernelMsgHasWatchStrings), TE_NODATA);

  int32_t wide = 0;
  // The wide export needs a text that fits the narrow host data. The euro sign does not, while the
  // e with an acute accent further down is in Latin-1 and does.
  EXPECT_EQ(addWatchStringW(session, u"price \u20AC", 100, &wide), TE_INVALID_PARAM) << "no narrow form";
  // A refused call must not hand out a handle.
  EXPECT_EQ(wide, 0);
  EXPECT_EQ(addWatchStringW(session, nullptr, 100, &wide), TE_INVALID_PARAM);
  EXPECT_EQ(addWatchStringW(session, u"caf\u00E9", 0, &wide), TE_OK) << "Latin-1 has a narrow form";
  EXPECT_NE(wide, 0);

  EXPECT_EQ(addWatchScreenString(session, u"", -1, 0, 1, &first), TE_INVALID_PARAM);
  // The flags are valid, so the null text is the reason for the refusal.
  EXPECT_EQ(addWatchScreenStringEx(session, nullptr, 0, 0, 0, 0, 4, 1, &first), TE_INVALID_PARAM);
  EXPECT_EQ(cancelWatchScreenString(session, 987654), TE_INVALID_HANDLE);
  // Clearing an empty list succeeds; both adds above were refused.
  EXPECT_EQ(clearAllWatchScreenStrings(session), TE_OK);
}

// AddWatchScreenString watches the whole screen for row -1 and exactly the
// position otherwise; the host's own data for it, inserted as host data.
TEST_F(HostWatch, AddWatchScreenStringWatchesTheScreenOrThePosition) {
  ASSERT_NO_FATAL_FAILURE(StartWatching());
  SetNumber(u"WatchScreenStringEnabled", 1);
  const std::string text = "xx READY";
  // TE_QUEUED means the data is only accepted. A poll has to run before it reaches the screen, so
  // the test waits for row 0.
  ASSERT_EQ(insertCommsInput(session, Bytes(text), static_cast<int32_t>(text.size()), 0, 5), TE_QUEUED);
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"xx READY"; }));

  struct Case {
    int32_t row, column;
    bool found;
  };
  // "READY" starts at column 3 of row 0. With row -1 the column 5 plays no part and the text is
  // found; with a real row, one column or one row beside the start is already a miss.
  for (const Case& c : {Case{-1, 5, true}, Case{0, 3, true}, Case{0, 4, false}, Case{1, 3, false}}) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column);
    ASSERT_EQ(clearAllWatchScreenStrings(session), TE_OK);
    log.watches.clear();
    int32_t handle = 0;
    ASSERT_EQ(addWatchScreenString(session, u"READY", c.row, c.column, 7, &handle), TE_OK);
    EXPECT_EQ(Message(kKernelMsgCheckWatchScreen), TE_OK);
    ASSERT_EQ(log.watches.size(), c.found ? 1u : 0u);
    if (c.found) {
      // The event tells where the text stands, not what was asked for: the watch with row -1 and
      // column 5 also reports row 0, column 3.
      EXPECT_EQ(std::make_pair(log.watches[0].row, log.watches[0].column), std::make_pair(0, 3));
    }
  }
}

// The kernel without a window has no printer: once the checks pass, the
// printer's refusal.
TEST_F(HostWatch, PrintScreenWithoutAPrinter) {
  ASSERT_NO_FATAL_FAILURE(StartWatching());
  // The three values separate the checks from the printing: 2 is refused as a parameter, 1 needs a
  // selection that does not exist yet, and 0 passes both and fails at the printer.
  EXPECT_EQ(printScreen(session, 2), TE_INVALID_PARAM);
  EXPECT_EQ(printScreen(session, 1), TE_NOSELECTION);
  EXPECT_EQ(printScreen(session, 0), TE_FAIL);
  const auto dispSelectRegion = Bind<decltype(&::DispSelectRegion)>("DispSelectRegion");
  ASSERT_NE(dispSelectRegion, nullptr);
  DispSelectionRecord selection{sizeof(DispSelectionRecord), 0, 0, 1, 10, 1};
  // With a region selected, the call that gave TE_NOSELECTION above must get as far as 0 did and
  // end with TE_FAIL.
  ASSERT_EQ(dispSelectRegion(session, &selection), TE_OK);
  EXPECT_EQ(printScreen(session, 1), TE_FAIL);
}

}  // namespace
}  // namespace ql::kernel::test
