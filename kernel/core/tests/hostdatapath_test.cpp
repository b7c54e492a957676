// Host data through a session, as a host program sees it: bytes from a peer
// on 127.0.0.1 through the fake loopback comms module to the fake plain-text
// emulation's screen, data for the host through the output queue, data
// inserted as if the host had sent it, pause, key presses, and the end of
// the connection.
#include <chrono>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/kernelcallbacks.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "platform/messages.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using HostDataPath = DataPathTest;

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// A host-input filter that writes down every block it sees, with its tag.
struct InputLog {
  std::vector<std::string> blocks;
  std::vector<int32_t> tags;

  static int32_t Filter(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t*, int32_t* tag) {
    auto* log = reinterpret_cast<InputLog*>(userData);
    log->blocks.emplace_back(static_cast<const char*>(*data), *length);
    log->tags.push_back(*tag);
    return 0;
  }
  // Registered on the host-input stream, whose filters get the status too.
  int32_t Register(decltype(&::RegisterFilter) registerFilter, uint64_t session) {
    int32_t id = 0;
    return registerFilter(session, kStreamHostInput, reinterpret_cast<uint64_t>(this),
                          reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&Filter)), u"log", &id);
  }
};

// What NEV_COMMSINPUT and NEV_COMMSOUTPUT tell of the data: its bytes, the
// status and the tag.
struct DataEvents {
  struct Entry {
    uint32_t id;
    std::string bytes;
    int32_t value1;
    int32_t value2;
  };
  std::vector<Entry> entries;

  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t, uint64_t lParam) {
    const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
    reinterpret_cast<DataEvents*>(userData)->entries.push_back(
        {id, std::string(static_cast<const char*>(info->data), info->length), info->value1, info->value2});
    return 0;
  }
};

TEST_F(HostDataPath, HostBytesReachTheScreenAndSentDataTheHost) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  DataEvents data;
  uint32_t registration = 0;
  for (int32_t id : {NEV_COMMSINPUT, NEV_COMMSOUTPUT})
    ASSERT_EQ(api.RegisterEvent(session, id, reinterpret_cast<uint64_t>(&data), DataEvents::Handler, &registration),
              TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(host.Send("Hello\r\nWorld"));
  ASSERT_TRUE(PumpUntil([&] { return Row(1) == u"World"; }));
  EXPECT_EQ(Row(0), u"Hello");

  EXPECT_EQ(commSendData(session, Bytes("ls -l\r"), 6), TE_OK) << "the comms module took it at once";
  EXPECT_EQ(insertCommsOutput(session, Bytes("pwd\r"), 4, 7), TE_OK);
  ASSERT_TRUE(HostReceives(10));
  EXPECT_EQ(host.Received(), "ls -l\rpwd\r");
  EXPECT_EQ(commSendData(session, Bytes("x"), -1), TE_INVALID_PARAM);

  std::string input;
  std::vector<std::string> output;
  for (const DataEvents::Entry& entry : data.entries) {
    if (entry.id == static_cast<uint32_t>(NEV_COMMSINPUT)) {
      input += entry.bytes;
      EXPECT_EQ(entry.value2, 1) << "tag 1: read from the comms module";
    } else {
      output.push_back(entry.bytes);
      EXPECT_EQ(entry.value1, 2);
    }
  }
  EXPECT_EQ(input, "Hello\r\nWorld");
  EXPECT_EQ(output, (std::vector<std::string>{"ls -l\r", "pwd\r"}));

  EXPECT_EQ(commDisconnect(session), TE_OK) << "allowed by default";
  ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
}

// The emulation stops taking data in the middle of a block (SO): the rest
// is offered again at every poll, and nothing new is read from the comms
// module until the emulation has taken it.
TEST_F(HostDataPath, APartlyTakenBlockIsOfferedAgainBeforeAnythingNew) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  InputLog log;
  ASSERT_EQ(log.Register(registerFilter, session), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  const auto takeOffers = EmulationHook<uint32_t (*)()>("FakeEmulTakeOffers");
  const auto resume = EmulationHook<void (*)()>("FakeEmulResumeHostInput");
  ASSERT_NE(resume, nullptr);

  ASSERT_TRUE(host.Send("ab\x0E" "cd"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"ab"; }));
  ASSERT_TRUE(host.Send("ef"));
  takeOffers();
  uint32_t offers = 0;
  ASSERT_TRUE(PumpUntil([&] {
    offers += takeOffers();
    return offers >= 3;
  })) << "offered again and again";
  EXPECT_EQ(Row(0), u"ab");
  EXPECT_EQ(log.blocks, std::vector<std::string>{"ab\x0E" "cd"}) << "no new read meanwhile";

  resume();
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"abcdef"; }));
  EXPECT_EQ(log.blocks, (std::vector<std::string>{"ab\x0E" "cd", "ef"}));
  EXPECT_EQ(log.tags, (std::vector<int32_t>{1, 1})) << "comms data carries tag 1";
}

int32_t Swallow(uint64_t, uint64_t, const void** data, uint64_t*, int32_t*, int32_t*) {
  *data = nullptr;
  return 0;
}

TEST_F(HostDataPath, PauseHoldsInputAndInsertedDataComesFirst) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  InputLog log;
  ASSERT_EQ(log.Register(registerFilter, session), TE_OK);
  EventRecorder emptied;
  ASSERT_EQ(emptied.Listen(api, session, NEV_COMMSINPUTEMPTIED), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  const auto pause = Bind<ExpPauseSessionFn>("ExpPauseSession");

  ASSERT_EQ(pause(context, 0), TE_OK);
  ASSERT_TRUE(host.Send("comms"));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Row(0), u"") << "nothing reaches the emulation while paused";
  EXPECT_TRUE(log.blocks.empty());

  EXPECT_EQ(insertCommsInput(session, Bytes("ins"), 3, 0, 5), TE_QUEUED);
  EXPECT_EQ(insertCommsInput(session, Bytes("X"), 1, 0, 6), TE_FAIL) << "another tag while a block waits";
  EXPECT_EQ(insertCommsInput(session, Bytes("ert"), 3, 0, 5), TE_QUEUED) << "the same tag is added";
  EXPECT_EQ(insertCommsInput(session, nullptr, 2, 0, 5), TE_INVALID_PARAM);

  ASSERT_EQ(pause(context, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"insertcomms"; }));
  EXPECT_EQ(log.blocks, (std::vector<std::string>{"insert", "comms"}));
  EXPECT_EQ(log.tags, (std::vector<int32_t>{5, 1}));
  ASSERT_TRUE(PumpUntil([&] { return !emptied.events.empty(); }));
  EXPECT_EQ(emptied.events.size(), 1u);

  // A block a filter swallows is taken out of its slot all the same.
  int32_t swallower = 0;
  ASSERT_EQ(registerFilter(session, kStreamHostInput, 0,
                           reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&Swallow)), u"swallow",
                           &swallower),
            TE_OK);
  EXPECT_EQ(insertCommsInput(session, Bytes("gone"), 4, 0, 5), TE_QUEUED);
  ASSERT_TRUE(PumpUntil([&] { return emptied.events.size() == 2; }));
  EXPECT_EQ(insertCommsInput(session, Bytes("next"), 4, 0, 6), TE_QUEUED) << "the slot is free again";
}

// A host-output filter that counts the blocks it sees.
int32_t CountBlocks(uint64_t, uint64_t userData, const void**, uint64_t*, int32_t*) {
  ++*reinterpret_cast<int*>(userData);
  return 0;
}

// A device that takes nothing: four blocks wait, the fifth is refused
// before any filter sees it. Once the device drains, the poll writes the
// waiting blocks in order and reports the emptied queue once.
TEST_F(HostDataPath, TheFifthWaitingBlockIsRefused) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EventRecorder emptied;
  ASSERT_EQ(emptied.Listen(api, session, NEV_COMMSOUTPUTEMPTIED), TE_OK);
  int filtered = 0;
  int32_t id = 0;
  ASSERT_EQ(registerFilter(session, kStreamHostOutput, reinterpret_cast<uint64_t>(&filtered), &CountBlocks, u"count",
                           &id),
            TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());

  EXPECT_EQ(commSendData(session, Bytes("now|"), 4), TE_OK) << "taken at once: the queue empties within the call";
  ASSERT_TRUE(PumpUntil([&] { return emptied.events.size() == 1; }));

  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsLimitWrites, 0, 0), TE_OK);
  std::string waiting;
  for (int i = 1; i <= 4; ++i) {
    const std::string block = "block" + std::to_string(i) + "|";
    EXPECT_EQ(commSendData(session, Bytes(block), static_cast<int32_t>(block.size())), TE_QUEUED) << i;
    waiting += block;
  }
  EXPECT_EQ(commSendData(session, Bytes("fifth"), 5), TE_BUFFERFULL);
  EXPECT_EQ(insertCommsOutput(session, Bytes("fifth"), 5, 3), TE_BUFFERFULL);
  EXPECT_EQ(filtered, 5) << "refused blocks are not filtered";
  PumpFor(std::chrono::milliseconds(300));
  host.Drain();
  EXPECT_EQ(host.Received(), "now|");
  EXPECT_EQ(emptied.events.size(), 1u);

  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsUnlimitWrites, 0, 0), TE_OK);
  ASSERT_TRUE(HostReceives(4 + waiting.size())) << "the poll writes what waits";
  EXPECT_EQ(host.Received(), "now|" + waiting) << "in order, nothing lost";
  ASSERT_TRUE(PumpUntil([&] { return emptied.events.size() == 2; }));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(emptied.events.size(), 2u) << "reported once the queue is empty";
  EXPECT_EQ(commSendData(session, Bytes("z"), 1), TE_OK);
}

// The queue takes blocks while it holds less than its bound in bytes: a
// host that reads nothing makes the sender wait, not the session's memory
// grow. Once the host reads, what was taken arrives whole and in order.
TEST_F(HostDataPath, TheQueueIsBoundedInBytes) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsLimitWrites, 0, 0), TE_OK);
  const std::string first(kHostOutputQueueBytes - 1, 'a');
  const std::string second(kHostOutputQueueBytes, 'b');
  EXPECT_EQ(commSendData(session, Bytes(first), static_cast<int32_t>(first.size())), TE_QUEUED);
  EXPECT_EQ(commSendData(session, Bytes(second), static_cast<int32_t>(second.size())), TE_QUEUED)
      << "the queue held less than its bound";
  EXPECT_EQ(commSendData(session, Bytes("c"), 1), TE_BUFFERFULL) << "the queue holds its bound";
  EXPECT_EQ(insertCommsOutput(session, Bytes("c"), 1, 0), TE_BUFFERFULL);
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsUnlimitWrites, 0, 0), TE_OK);
  ASSERT_TRUE(HostReceives(first.size() + second.size()));
  EXPECT_TRUE(host.Received() == first + second) << "in order, nothing lost";
}

// Typed text waits in the key-macro runner within its bound: a text longer
// than the bound is refused whole; pieces typed to a host that reads
// nothing are taken until the runner and the output queue hold their
// bounds, then refused; once the host reads, every piece that was taken
// arrives, in order.
TEST_F(HostDataPath, TypedTextWaitsWithinItsBoundForAHostThatReadsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsLimitWrites, 0, 0), TE_OK);
  const std::u16string huge(10'000'000, u'x');
  EXPECT_EQ(kbdTextW(session, huge.data(), huge.size()), TE_BUFFERFULL);

  constexpr size_t kPiece = 1000;
  std::string taken;
  int refused = 0;
  for (int attempt = 0; attempt < 2000 && refused < 50; ++attempt) {
    std::u16string piece(kPiece, static_cast<char16_t>(u'a' + attempt % 26));
    if (kbdTextW(session, piece.data(), piece.size()) == TE_BUFFERFULL) {
      ++refused;
    } else {
      taken += ql::Utf16ToUtf8(piece);
    }
    ql::PumpMessages(0);
  }
  EXPECT_EQ(refused, 50) << "taken " << taken.size();
  EXPECT_LE(taken.size(), kKeyTextQueueUnits + kHostOutputQueueBytes + kPiece);
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsUnlimitWrites, 0, 0), TE_OK);
  ASSERT_TRUE(HostReceives(taken.size()));
  EXPECT_TRUE(host.Received() == taken) << "in order, nothing lost";
}

// A device that takes part of a block: the rest stays first in the queue
// and the next polls write it; the queue is reported empty only once the
// last byte is gone.
TEST_F(HostDataPath, APartlyWrittenBlockStaysFirstInTheQueue) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EventRecorder emptied;
  ASSERT_EQ(emptied.Listen(api, session, NEV_COMMSOUTPUTEMPTIED), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());

  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsLimitWrites, 4, 0), TE_OK);
  EXPECT_EQ(commSendData(session, Bytes("abcdefgh"), 8), TE_QUEUED) << "half of it written";
  EXPECT_EQ(insertCommsOutput(session, Bytes("ij"), 2, 0), TE_QUEUED);
  ASSERT_TRUE(HostReceives(4));
  PumpFor(std::chrono::milliseconds(300));
  host.Drain();
  EXPECT_EQ(host.Received(), "abcd");
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsLimitWrites, 2, 0), TE_OK);
  ASSERT_TRUE(HostReceives(6));
  PumpFor(std::chrono::milliseconds(300));
  host.Drain();
  EXPECT_EQ(host.Received(), "abcdef") << "the rest of the first block comes first";
  EXPECT_TRUE(emptied.events.empty());

  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsUnlimitWrites, 0, 0), TE_OK);
  ASSERT_TRUE(HostReceives(10));
  EXPECT_EQ(host.Received(), "abcdefghij");
  ASSERT_TRUE(PumpUntil([&] { return !emptied.events.empty(); }));
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(emptied.events.size(), 1u);
}

TEST_F(HostDataPath, KeyPressBlocksAreDeliveredWhole) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  EventRecorder emptied;
  ASSERT_EQ(emptied.Listen(api, session, NEV_KEYPRESSEMPTIED), TE_OK);
  const KeyPressRecord keys[] = {
      {'X' | 0x100, 'X', 0, 1, 1},
      {'Y' | 0x100, 'Y', 0, 1, 1},
      {'Z' | 0x100, 'Z', 0, 1, 1},
  };
  const auto takeNotifications = EmulationHook<uint32_t (*)()>("FakeEmulTakeNotifications");
  takeNotifications();
  EXPECT_EQ(kbdKeyPress(session, keys, 3), TE_OK);
  EXPECT_EQ(kbdKeyPress(session, keys, 1), TE_OK) << "no block left pending for a later poll";
  ASSERT_TRUE(HostReceives(4));
  EXPECT_EQ(host.Received(), "XYZX");
  // The emulation sent the characters itself: it hears when they are gone.
  uint32_t heard = 0;
  ASSERT_TRUE(PumpUntil([&] {
    heard |= takeNotifications();
    return (heard & (1u << 3)) != 0;
  }));

  // A key without a character or a key of the emulation is not used; the
  // block is still released.
  const KeyPressRecord unused[] = {{'Q', 'q', 0, 1, 0}, {0x7C, -1, 0, 1, 0}};
  EXPECT_EQ(kbdKeyPress(session, unused, 2), TE_KEYNOTUSED);
  ASSERT_TRUE(HostReceives(5));
  EXPECT_EQ(host.Received(), "XYZXq");
  ASSERT_TRUE(PumpUntil([&] { return emptied.events.size() == 3; }));
  EXPECT_EQ(kbdKeyPress(session, nullptr, 1), TE_INVALID_PARAM);
}

TEST_F(HostDataPath, TheSessionShutsDownAfterTheHostDisconnects) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EventRecorder connects;
  ASSERT_EQ(connects.Listen(api, session, NEV_CONNECT), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(host.Send("bye"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"bye"; }));
  host.Close();
  ASSERT_TRUE(PumpUntil([&] { return ConnectState() == 0; }));
  ASSERT_TRUE(PumpUntil([&] { return !connects.events.empty() && connects.events.back().wParam == 0; }));
  EXPECT_EQ(commSendData(session, Bytes("late"), 4), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(ShutDown(session), TE_OK);
  EXPECT_EQ(StateOf(session), ql::kSessionClosed);
}

// While no emulation module is bound, the session reads nothing: the host's
// data waits in the connection for the next emulation.
TEST_F(HostDataPath, HostDataWaitsForAnEmulation) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(api.LoadEmModuleW(session, u""), TE_OK);
  ASSERT_TRUE(host.Send("kept"));
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_EQ(api.LoadEmModuleW(session, u"fakeemul.dll"), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"kept"; }));
}

TEST_F(HostDataPath, ConnectingNeedsARunningSessionAndAWillingEmulation) {
  ASSERT_EQ(Initialise(), TE_OK);
  ASSERT_NO_FATAL_FAILURE(BindExports());
  const uint64_t fresh = CreateSession();
  EXPECT_EQ(commConnect(fresh), TE_SESSION_NOT_RUNNING) << "not started";
  EXPECT_EQ(commConnect(0xDEAD), TE_INVALID_HANDLE);

  WriteConfig("bare", "", "", "");
  session = StartWith("bare");
  EXPECT_EQ(commConnect(session), TE_EMREFUSECONNECT) << "no emulation to allow it";
  int32_t state = -1;
  EXPECT_EQ(commGetConnectState(session, &state), TE_FAIL) << "no comms module";
  EXPECT_EQ(commBreak(session), TE_FAIL);
  EXPECT_EQ(commSelectHostW(session, u"host"), TE_FAIL);
  EXPECT_EQ(commSendData(session, Bytes("x"), 1), TE_COMMS_NOTCONNECTED);
  EXPECT_EQ(kbdEmKey(session, 1), TE_NOMODULE);
}

TEST_F(HostDataPath, TypedTextMacrosAndEmulationKeys) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_EQ(kbdTextW(session, u"ab", 2), TE_OK);
  EXPECT_EQ(kbdTextM(session, "{c}\xe9" "d", 4), TE_OK) << "typed as it is: no key names";
  ASSERT_TRUE(HostReceives(6));
  EXPECT_EQ(host.Received(), "ab{c}\xe9");
  EXPECT_EQ(kbdTextW(session, nullptr, 2), TE_INVALID_PARAM);

  EXPECT_EQ(kbdMacroW(session, u"ab{", 3), 730) << "the macro's parse error";

  const EmKeyListEntry* list = nullptr;
  int32_t count = -1;
  EXPECT_EQ(emGetKeyList(session, &list, nullptr), TE_INVALID_PARAM);
  ASSERT_EQ(emGetKeyList(session, &list, &count), TE_OK);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[0].id, 1);
  EXPECT_EQ(std::u16string(list[1].name), u"PF1");
  EXPECT_EQ(kbdEmKey(session, 1), TE_OK);
}

// The exports with a tag of the caller's: the key text and key presses
// carry it to their events; a macro in narrow text; the comms module's
// flow control.
TEST_F(HostDataPath, InsertedKeysCarryTheCallersTag) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  ASSERT_NO_FATAL_FAILURE(Connect());
  DataEvents keys;
  uint32_t registration = 0;
  for (int32_t id : {NEV_KEYSTRING, NEV_KEYPRESS})
    ASSERT_EQ(api.RegisterEvent(session, id, reinterpret_cast<uint64_t>(&keys), DataEvents::Handler, &registration),
              TE_OK);
  const auto insertKeyText = Bind<decltype(&::InsertKeyText)>("InsertKeyText");
  const auto insertKeyPress = Bind<decltype(&::InsertKeyPress)>("InsertKeyPress");
  const auto kbdMacroM = Bind<decltype(&::KbdMacroM)>("KbdMacroM");
  const auto commUnlockFlow = Bind<decltype(&::CommUnlockFlow)>("CommUnlockFlow");
  ASSERT_NE(insertKeyText, nullptr);
  ASSERT_NE(insertKeyPress, nullptr);
  ASSERT_NE(kbdMacroM, nullptr);
  ASSERT_NE(commUnlockFlow, nullptr);

  EXPECT_EQ(insertKeyText(session, u"ab", 2, 21), TE_OK);
  const KeyPressRecord key{'C' | 0x100, 'C', 0, 1, 1};
  EXPECT_EQ(insertKeyPress(session, &key, 1, 22), TE_OK);
  EXPECT_EQ(kbdMacroM(session, "d{Enter}", 8), TE_OK);
  ASSERT_TRUE(HostReceives(4));
  EXPECT_EQ(host.Received().substr(0, 4), "abCd");
  ASSERT_EQ(keys.entries.size(), 3u);
  EXPECT_EQ(keys.entries[0].id, static_cast<uint32_t>(NEV_KEYSTRING));
  EXPECT_EQ(keys.entries[0].bytes.size(), 2u) << "the length counts characters";
  EXPECT_EQ(keys.entries[0].value1, 21);
  EXPECT_EQ(keys.entries[1].id, static_cast<uint32_t>(NEV_KEYPRESS));
  EXPECT_EQ(keys.entries[1].bytes.size(), 1u) << "the length counts records";
  EXPECT_EQ(keys.entries[1].value1, 22);
  EXPECT_EQ(keys.entries[2].value1, 0) << "the exports without a tag give 0";

  EXPECT_EQ(kbdMacroM(session, nullptr, 3), TE_INVALID_PARAM);
  EXPECT_NE(commUnlockFlow(session), TE_FAIL) << "the comms module answers";
  EXPECT_EQ(commUnlockFlow(0xDEAD), TE_INVALID_HANDLE);
}

// Once connected the configured start-up macro runs with tag 8; a reset of
// the emulation drops the output still waiting for the host.
TEST_F(HostDataPath, TheStartupMacroRunsAndAResetDropsWaitingOutput) {
  ASSERT_NO_FATAL_FAILURE(StartSession("Startup=hello\r\nResetOnConnect=1\r\n"));
  DataEvents keys;
  EventRecorder emptied;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_KEYSTRING, reinterpret_cast<uint64_t>(&keys), DataEvents::Handler,
                              &registration),
            TE_OK);
  ASSERT_EQ(emptied.Listen(api, session, NEV_COMMSOUTPUTEMPTIED), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(HostReceives(5));
  EXPECT_EQ(host.Received(), "hello");
  ASSERT_EQ(keys.entries.size(), 1u);
  EXPECT_EQ(keys.entries[0].value1, 8);
  ASSERT_TRUE(PumpUntil([&] { return emptied.events.size() == 1; }));

  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsLimitWrites, 0, 0), TE_OK);
  EXPECT_EQ(commSendData(session, Bytes("stale"), 5), TE_QUEUED);
  EXPECT_EQ(commSendData(session, Bytes("older"), 5), TE_QUEUED);
  // Kernel message 90 resets the emulation.
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgEmulationReset, 0, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return emptied.events.size() == 2; })) << "the queue was emptied";
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsUnlimitWrites, 0, 0), TE_OK);
  EXPECT_EQ(commSendData(session, Bytes("!"), 1), TE_OK);
  ASSERT_TRUE(HostReceives(6));
  PumpFor(std::chrono::milliseconds(200));
  host.Drain();
  EXPECT_EQ(host.Received(), "hello!") << "nothing of the dropped output";
}

// A device that fails while a block is written: the comms module reports
// the lost connection at once, and the reset on disconnect drops the output
// waiting, the block being written included.
TEST_F(HostDataPath, AConnectionLostWhileWritingDropsTheOutput) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  const bool reset = true;
  ASSERT_EQ(api.PropSetValueW(session, u"ResetOnDisconnect", kPropBoolean, &reset), TE_OK);
  EventRecorder emptied;
  ASSERT_EQ(emptied.Listen(api, session, NEV_COMMSOUTPUTEMPTIED), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(api.CustomMessage(session, testing::kFakeCommsFailNextWrite, 0, 0), TE_OK);

  EXPECT_EQ(commSendData(session, Bytes("lost"), 4), TE_OK) << "gone with the connection";
  EXPECT_EQ(ConnectState(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !emptied.events.empty(); }));
  EXPECT_EQ(commSendData(session, Bytes("x"), 1), TE_COMMS_NOTCONNECTED);
}

// An emulation that takes packets, with a comms module that can send them:
// each packet reaches the emulation with the status it was read with; a
// read with nothing to deliver and status 1 delivers nothing; no command of
// the host is looked for in packets. Output goes out as packets too.
TEST_F(HostDataPath, PacketModeDeliversPacketsWithTheirStatus) {
  ASSERT_NO_FATAL_FAILURE(StartSession("MacroSeq=~~\r\nMacro3=hi\r\n", "fakepacketemul"));
  ASSERT_NO_FATAL_FAILURE(Connect());
  const auto takeStatuses = EmulationHook<uint32_t (*)(int32_t*, uint32_t)>("FakeEmulTakePacketStatuses");
  ASSERT_NE(takeStatuses, nullptr);
  const auto statuses = [&] {
    int32_t taken[16] = {};
    const uint32_t count = takeStatuses(taken, 16);
    return std::vector<int32_t>(taken, taken + count);
  };
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_TRUE(statuses().empty()) << "nothing read, nothing delivered";

  ASSERT_TRUE(host.Send("p~~3t"));
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"p~~3t"; }));
  EXPECT_EQ(statuses(), std::vector<int32_t>{3}) << "a whole block";
  EXPECT_EQ(commSendData(session, Bytes("out"), 3), TE_OK);
  ASSERT_TRUE(HostReceives(3));
  EXPECT_EQ(host.Received(), "out");
}

}  // namespace
}  // namespace ql::kernel::test
