// The Em* exports and the session record: lifecycle, handles, loading and
// saving, notifications and the module messages of the base.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/modulemessages.h"
#include "emulbase/apmservice.h"
#include "emulbase/emexports.h"
#include "emulbase/emulsessionproperties.h"
#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "framework/textutil.h"
#include "text/utf16.h"
#include "tinysession.h"

namespace ql::emulation::test {

namespace {

using ql::testing::FakeKernel;
using ql::testing::TempHome;
using ql::testing::TempHomeTest;

using Calls = std::vector<std::string>;

// The process's module object through the exports, for one test.
class Exports : public TempHomeTest {
 protected:
  // The module object must exist before a session can be opened, so a failed EmInitialise stops
  // the test here instead of failing at each export it calls.
  void SetUp() override {
    TempHomeTest::SetUp();
    ASSERT_EQ(EmInitialise(), 0);
  }
  // Sessions close before EmFinalise and before the temporary home goes away. The kernel they were
  // opened on is a member, so it is still alive here. The result of each close is not checked, so
  // a null handle that Open recorded does no harm.
  void TearDown() override {
    for (EmulSession* handle : opened_) EmCloseSession(handle);
    EXPECT_EQ(EmFinalise(), 0);
    TempHomeTest::TearDown();
  }
  // The handle is recorded even when the open fails, since EXPECT_EQ does not leave the function.
  // A caller may then get null. TearDown closes what is recorded here, so tests do not close these
  // handles themselves.
  EmulSession* Open() {
    void* handle = nullptr;
    EXPECT_EQ(EmOpenSession(kernel_.Session(), FakeKernel::Module(), &handle), 0);
    opened_.push_back(static_cast<EmulSession*>(handle));
    return opened_.back();
  }
  FakeKernel& Kernel() { return kernel_; }

 private:
  FakeKernel kernel_;
  std::vector<EmulSession*> opened_;
};

// Two calls of EmInitialise need two of EmFinalise: after the first one the count is still one and
// a session opens, after the second it is zero and the open fails as it did before any initialise.
TEST(ExportsLifecycle, InitialiseIsCountedAndFinaliseMatchesIt) {
  TempHome home;
  FakeKernel kernel;
  void* handle = nullptr;
  EXPECT_EQ(EmOpenSession(kernel.Session(), FakeKernel::Module(), &handle), TE_MEMORY_ALLOC_FAIL);
  EmInitialise();
  EmInitialise();
  EXPECT_EQ(EmFinalise(), 0);
  ASSERT_EQ(EmOpenSession(kernel.Session(), FakeKernel::Module(), &handle), 0);
  EXPECT_EQ(EmCloseSession(handle), 0);
  EXPECT_EQ(EmFinalise(), 0);
  EXPECT_EQ(EmOpenSession(kernel.Session(), FakeKernel::Module(), &handle), TE_MEMORY_ALLOC_FAIL);
  EXPECT_EQ(EmFinalise(), 0);  // without a matching EmInitialise: nothing
  // Had the unmatched EmFinalise taken the count to -1, this single call would only bring it back
  // to zero and the open below would fail.
  EmInitialise();
  EXPECT_EQ(EmOpenSession(kernel.Session(), FakeKernel::Module(), &handle), 0);
  EXPECT_EQ(EmCloseSession(handle), 0);
  EmFinalise();
}

// The second argument chooses the request. Request 0 accepts the number 41 and refuses 40, request
// 1 returns the module's name through a pointer passed as an integer, and request 2 is refused.
// Request 1 also succeeds with a zero pointer, where there is nowhere to put the name.
TEST_F(Exports, Validate) {
  EXPECT_EQ(EmValidate(nullptr, 0, 41), 0);
  EXPECT_EQ(EmValidate(nullptr, 0, 40), TE_WRONGVER);
  EXPECT_EQ(EmValidate(nullptr, 2, 0), TE_FAIL);
  EXPECT_EQ(EmValidate(nullptr, 1, 0), 0);
  const char16_t* name = nullptr;
  EXPECT_EQ(EmValidate(nullptr, 1, reinterpret_cast<uint64_t>(&name)), 0);
  EXPECT_EQ(ql::View(name), u"tiny");
}

TEST_F(Exports, HandlesAreCheckedAgainstTheOpenSessions) {
  EmulSession* session = Open();
  int notASession = 0;
  // The address of a plain int stands for a handle that was never opened. An export has to compare
  // it with the open sessions before reading through it, because there is no EmulSession behind
  // it.
  auto* stranger = reinterpret_cast<EmulSession*>(&notASession);
  uint8_t byte = 0;
  uint64_t out = 0;
  const PcKeyEvent event{};
  for (EmulSession* handle : {stranger, static_cast<EmulSession*>(nullptr)}) {
    EXPECT_EQ(EmLoad(handle, u"x", 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmSave(handle, u"x"), TE_INVALID_HANDLE);
    EXPECT_EQ(EmSetDefaults(handle, 0, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmHasChanged(handle, &byte), TE_INVALID_HANDLE);
    EXPECT_EQ(EmOkToConnect(handle, &byte, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmDisplayStr(handle, reinterpret_cast<const uint8_t*>("A"), 1, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmReceivePacket(handle, nullptr, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmKeybPress(handle, &event, 0, &byte), TE_INVALID_HANDLE);
    EXPECT_EQ(EmVirtualKey(handle, 1, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmKeybString(handle, u"a", 1, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmKeyMapMngr(handle, 2, 0, nullptr, &out), TE_INVALID_HANDLE);
    EXPECT_EQ(EmNotify(handle, 3, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmMessage(handle, kEmMsgGetVersion, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmClearScreen(handle, 0, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmulReset(handle, 0, 0, 0), TE_INVALID_HANDLE);
    EXPECT_EQ(EmCloseSession(handle), TE_INVALID_HANDLE);
  }
  // With a valid handle the same call prints its one character, so the refusals above came from
  // the handles and left the open session usable.
  EXPECT_EQ(EmDisplayStr(session, reinterpret_cast<const uint8_t*>("A"), 1, 0), 1);
  EXPECT_EQ(Kernel().Line(0), u"A");
}

TEST_F(Exports, NullOutPointers) {
  EmulSession* session = Open();
  EXPECT_EQ(EmOpenSession(Kernel().Session(), FakeKernel::Module(), nullptr), TE_NULLPOINTERACCESS);
  EXPECT_EQ(EmHasChanged(session, nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(EmOkToConnect(session, nullptr, 0, 0), TE_INVALID_PARAM);
  EXPECT_EQ(EmKeyMapMngr(session, 3, 0x70, nullptr, nullptr), TE_INVALID_PARAM);
  // Request 2 reads a mapping back: key 0x70 still has the module's own value 1, so request 3 was
  // refused for its missing out pointer before it touched the key map.
  uint64_t key = 0;
  EXPECT_EQ(EmKeyMapMngr(session, 2, 0x70, nullptr, &key), 0);
  EXPECT_EQ(key, 1u) << "the refused request 3 changed nothing";
}

TEST_F(Exports, ClosedHandleIsRefused) {
  // Opened through the export and not through Open, so that TearDown does not close this handle
  // once more.
  void* session = nullptr;
  ASSERT_EQ(EmOpenSession(Kernel().Session(), FakeKernel::Module(), &session), 0);
  EXPECT_EQ(EmCloseSession(session), 0);
  EXPECT_EQ(EmCloseSession(session), TE_INVALID_HANDLE);
}

// Closing empties the entry in the middle and leaves the others in their places. The next open
// takes that gap, so three entries serve four opens and the positions of the sessions still open
// never shift.
TEST(SessionRecords, AClosedEntryIsReusedByTheNextOpen) {
  TempHome home;
  FakeKernel kernel;
  EmulModule module(tiny::Descriptor());
  EmulSession* handles[4] = {};
  for (int i = 0; i < 3; ++i) ASSERT_EQ(module.OpenSession(kernel.Session(), FakeKernel::Module(), &handles[i]), 0);
  EXPECT_EQ(module.CloseSession(handles[1]), 0);
  EXPECT_EQ(module.Sessions()[1], nullptr);
  ASSERT_EQ(module.OpenSession(kernel.Session(), FakeKernel::Module(), &handles[3]), 0);
  EXPECT_EQ(module.Sessions()[1].get(), handles[3]);
  EXPECT_EQ(module.Sessions().size(), 3u);
}

TEST(SessionRecords, BrokenTablesRefuseToOpen) {
  TempHome home;
  // The first pattern is the beginning of the second, and the tables report it by its text and
  // handler number.
  static constexpr ql::SequencePattern kBroken[] = {{"ESC [", 0}, {"ESC [ A", 0}};
  static constexpr ql::SequenceTableSource kTables[] = {{kBroken, ql::PrintableRange(32, 126)}};
  ql::EmModuleDescriptor broken = tiny::Descriptor();
  broken.EmSequenceTables = kTables;
  EmulModule module(broken);
  EXPECT_NE(module.Tables().Error().find("sequence pattern \"ESC [\" (handler 0)"), std::string::npos);
  FakeKernel kernel;
  EmulSession* handle = nullptr;
  // The module object can still be built from bad tables and keeps the error text. The refusal
  // comes at the open, which leaves the handle null.
  EXPECT_EQ(module.OpenSession(kernel.Session(), FakeKernel::Module(), &handle), TE_MODULE_INVALID);
  EXPECT_EQ(handle, nullptr);
}

TEST(SessionRecords, PatternsNeedAControlFunctionForTheirHandler) {
  TempHome home;
  // Handler 30 has no control function in the tiny module's descriptor, though the pattern itself
  // is well formed.
  static constexpr ql::SequencePattern kPatterns[] = {{"ESC A", 30}};
  static constexpr ql::SequenceTableSource kTables[] = {{kPatterns, ql::PrintableRange(32, 126)}};
  ql::EmModuleDescriptor missing = tiny::Descriptor();
  missing.EmSequenceTables = kTables;
  EXPECT_EQ(EmulModule(missing).Tables().Error(),
            "sequence table 0: sequence pattern \"ESC A\" (handler 30): the handler has no control function");
}

// Records the lifecycle calls of emulations that outlive nothing.
Calls* g_calls = nullptr;

// The calls go to a list outside the object because the destructor's entry can only be read once
// the emulation is gone. g_calls must therefore be set before the session is created and stay
// valid until it is destroyed.
class Lifecycle : public tiny::TinyEmulation {
 public:
  using TinyEmulation::TinyEmulation;
  ~Lifecycle() override { g_calls->push_back("destroyed"); }
  void Start() override { g_calls->push_back("Start"); }
  void Stop() override { g_calls->push_back("Stop"); }
};

// A new session starts with every byte of its work area zero, host input enabled and a character
// map set already chosen, before any configuration is loaded.
TEST(SessionRecords, OpenSetsUpTheWorkAreas) {
  TempHome home;
  TinySession tiny;
  const uint8_t* work = tiny.session->WorkArea();
  EXPECT_TRUE(std::all_of(work, work + EmulSession::kWorkAreaBytes, [](uint8_t byte) { return byte == 0; }));
  EXPECT_EQ(*tiny.session->OneByteBlock(), 0);
  EXPECT_TRUE(tiny.session->HostInputEnabled());
  EXPECT_EQ(tiny.session->CharMapSet(), u"English, Latin 1");
}

TEST(SessionRecords, StartAndStopFollowTheirSwitches) {
  TempHome home;
  for (bool switches : {true, false}) {
    Calls calls;
    g_calls = &calls;
    ql::EmModuleDescriptor descriptor = tiny::Descriptor();
    descriptor.EmSwitchStart = switches;
    descriptor.EmSwitchStop = switches;
    // The session lives only within the braces below, so its close and the destruction of its
    // emulation are over before the calls are compared.
    descriptor.CreateEmulation = &ql::CreateEmulationOf<Lifecycle>;
    { TinySession tiny(descriptor); }
    // With both switches on, Stop comes before the destructor, so the emulation is still whole
    // when it is told. With both off, neither call is made, but the emulation is still destroyed.
    EXPECT_EQ(calls, switches ? (Calls{"Start", "Stop", "destroyed"}) : (Calls{"destroyed"}));
  }
  g_calls = nullptr;
}

TEST(SessionRecords, WithoutAnEmulationTheSessionStillAnswers) {
  TempHome home;
  ql::EmModuleDescriptor none = tiny::Descriptor();
  // A factory that returns null does not fail the open. Each session call below therefore has to
  // cope with an emulation that is not there.
  none.CreateEmulation = [](EmulSession&) -> std::unique_ptr<EmulWrapperBase> { return nullptr; };
  none.EmSwitchNotify4 = true;
  TinySession tiny(none);
  ASSERT_EQ(tiny.opened, 0);
  EXPECT_EQ(tiny.session->Emulation(), nullptr);
  // All six bytes count as taken: two letters and the four of the sequence ESC [ 2 J.
  EXPECT_EQ(tiny.Feed("AB\x1b[2J"), 6);
  EXPECT_TRUE(tiny.session->OkToConnect());
  tiny.session->Notify(4, 0, 0);
  tiny.session->Reset(0, 0, 0);
  EXPECT_FALSE(tiny.session->HasChanged());
  EXPECT_EQ(tiny.kernel.eventFlags[7], 0) << "event 7 only for an emulation";
  const PcKeyEvent f1{0x70, 0xFFFF, 0, 1, 0};
  EXPECT_TRUE(tiny.session->KeybPress(f1, 0)) << "the key map works without an emulation";
  EXPECT_EQ(tiny.kernel.sent, "") << "no key strings without an emulation";
}

// Without the packet switch the session sets packet mode 0 with type 0 and agrees at once. With
// it, the answer depends on the kernel: one that is not packet capable gets a refusal and no mode
// is set, a capable one gets mode 1 with the descriptor's EmPacketType, here 2.
TEST(SessionRecords, OkToConnectNegotiatesPacketMode) {
  TempHome home;
  {
    TinySession character;
    EXPECT_TRUE(character.session->OkToConnect());
    EXPECT_EQ(character.kernel.packetModes, (std::vector<std::pair<uint8_t, uint64_t>>{{0, 0}}));
  }
  ql::EmModuleDescriptor packet = tiny::Descriptor();
  packet.EmSwitchPacket = true;
  packet.EmPacketType = 2;
  TinySession block(packet);
  EXPECT_FALSE(block.session->OkToConnect());
  EXPECT_TRUE(block.kernel.packetModes.empty());
  block.kernel.packetCapable = 1;
  EXPECT_TRUE(block.session->OkToConnect());
  EXPECT_EQ(block.kernel.packetModes, (std::vector<std::pair<uint8_t, uint64_t>>{{1, 2}}));
}

// Notification 4 reaches an emulation as Notify4 in either case. With EmSwitchNotify4 on,
// PeriodicNotify4 comes first, and opening the session switches the kernel's event 7 on.
// Notification 1 has no such extra call.
TEST(SessionRecords, Notifications) {
  TempHome home;
  {
    TinySession plain;
    plain.session->Notify(4, 0, 0);
    EXPECT_EQ(plain.Emulation().Calls(), (Calls{"Start", "Notify4"}));
  }
  ql::EmModuleDescriptor periodic = tiny::Descriptor();
  periodic.EmSwitchNotify4 = true;
  TinySession tiny(periodic);
  EXPECT_EQ(tiny.kernel.eventFlags[7], 1);
  tiny.session->Notify(4, 0, 0);
  tiny.session->Notify(1, 0, 0);
  EXPECT_EQ(tiny.Emulation().Calls(), (Calls{"Start", "PeriodicNotify4", "Notify4", "Notify1"}));
}

TEST(SessionRecords, ResetTellsTheEmulationAndReopensInput) {
  TempHome home;
  TinySession tiny;
  tiny.session->AuxiliaryPrinter();
  tiny.session->SetMessageText(u"status");
  // Opening the session may already have set event flags, so the list is emptied to leave only
  // what Reset does.
  tiny.kernel.eventCalls.clear();
  tiny.session->Reset(1, 2, 3);
  EXPECT_EQ(tiny.Emulation().Calls().back(), "Reset");
  // Reset switches events 0, 1 and 2 on, in this order. It also asks the auxiliary printer to
  // stop, leaves the printer's port name alone and clears the message text.
  EXPECT_EQ(tiny.kernel.eventCalls, (std::vector<std::pair<uint32_t, int32_t>>{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(tiny.session->AuxiliaryPrinter().StopRequested());
  EXPECT_FALSE(tiny.session->AuxiliaryPrinter().PortOpen());
  EXPECT_EQ(tiny.session->AuxiliaryPrinter().PortName(), u"COM1");
  EXPECT_EQ(tiny.session->MessageText(), u"");
}

class LoadAndSave : public TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    tiny_.emplace();
    config_ = Home().WidePath("session.qlc");
    keys_ = Home().WidePath("keys.kbd");
    // The path goes into the kernel's definitions after the session has opened, so a session that
    // relied only on what it read at the open would miss it. The load test checks that the session
    // has the path afterwards.
    CopyTextW(tiny_->kernel.defs.texts[kModuleDefsKeyFile], keys_.c_str(), kModuleDefsTextUnits);
  }
  void TearDown() override {
    // The session closes while the temporary home still exists. The base class removes its set-up
    // only after that.
    tiny_.reset();
    TempHomeTest::TearDown();
  }
  TinySession& Tiny() { return *tiny_; }
  std::u16string config_;
  std::u16string keys_;

 private:
  // Optional, because the session must be built after TempHomeTest::SetUp and destroyed before its
  // TearDown, which a plain member could not do.
  std::optional<TinySession> tiny_;
};

TEST_F(LoadAndSave, LoadReadsTheSessionPropertiesAndTheKeyMap) {
  Home().WriteFile("session.qlc", "[Session]\nXOFFChar=17\nXONChar=18\nColumnTabs=9,17,25\n[TINY]\nEmErrorMode=3\n");
  Home().WriteFile("keys.kbd", "[TINY_Keys]\nCount=1\n112=6\n");
  EXPECT_EQ(Tiny().session->Load(config_.c_str(), 5, 0), 0);
  EXPECT_EQ(Tiny().session->XoffChar(), 17);
  EXPECT_EQ(Tiny().session->XonChar(), 18);
  EXPECT_EQ(Tiny().session->Tabs().Count(), 3);
  // The file counts columns from one and the tab set from zero, so the stop written as 17 is found
  // at 16.
  EXPECT_TRUE(Tiny().session->Tabs().IsSet(16));
  EXPECT_EQ(Tiny().session->GetSequenceMode(), 3);
  // Key maps write their keys in decimal: 112 in the file is key 0x70, whose default value 1 gives
  // way to 6.
  EXPECT_EQ(Tiny().session->KeyMap().Lookup(0x70), 6);
  EXPECT_EQ(Tiny().Emulation().Calls(), (Calls{"Start", "Load", "AfterLoad"}));
  EXPECT_EQ(ql::View(Tiny().session->Defs().texts[kModuleDefsKeyFile]), keys_);
}

// The section is there but empty. A key missing from the file leaves the current value alone, also
// one changed since the session opened, such as the sequence mode 4 here.
TEST_F(LoadAndSave, MissingSettingsKeepTheCurrentValues) {
  Home().WriteFile("session.qlc", "[Session]\n");
  Tiny().session->SetSequenceMode(4);
  Tiny().session->Load(config_.c_str(), 0, 0);
  EXPECT_EQ(Tiny().session->GetSequenceMode(), 4);
  EXPECT_EQ(Tiny().session->Tabs().Count(), 9) << "the module's default stops";
  EXPECT_EQ(Tiny().session->XoffChar(), 19);
}

// A missing configuration is no error. The emulation gets neither Load nor AfterLoad, but the key
// map is still read, since its path comes from the module definitions and not from the
// configuration.
TEST_F(LoadAndSave, AMissingConfigurationLoadsOnlyTheKeyMap) {
  Home().WriteFile("keys.kbd", "[TINY_Keys]\nCount=1\n113=5\n");
  EXPECT_EQ(Tiny().session->Load(Home().WidePath("missing.qlc").c_str(), 0, 0), 0);
  EXPECT_EQ(Tiny().session->KeyMap().Lookup(0x71), 5);
  EXPECT_EQ(Tiny().Emulation().Calls(), (Calls{"Start"}));
}

TEST_F(LoadAndSave, SaveWritesWhatLoadReads) {
  Home().WriteFile("session.qlc", "[Session]\nColumnTabs=9,17,25\n");
  Tiny().session->Load(config_.c_str(), 0, 0);
  Tiny().session->SetSequenceMode(2);
  // Key 0x72 appears as 114 in the saved file. No keys.kbd existed at the load, so the other three
  // mappings are the module's own.
  Tiny().session->KeyMap().SetMapping(0x72, 7);
  EXPECT_EQ(Tiny().session->Save(config_.c_str()), 0);
  const std::string saved = TempHome::ReadFile(Home().Path("session.qlc"));
  EXPECT_NE(saved.find("XOFFChar=19\r\n"), std::string::npos);
  // Values that were never set are written too, here the default 0. Saved lines end in CR LF,
  // although the file that was loaded had LF alone.
  EXPECT_NE(saved.find("XONChar=0\r\n"), std::string::npos);
  EXPECT_NE(saved.find("ColumnTabs=9,17,25\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[TINY]\r\nEmErrorMode=2\r\n"), std::string::npos);
  EXPECT_EQ(TempHome::ReadFile(Home().Path("keys.kbd")),
            "[TINY_Keys]\r\nCount=4\r\n112=1\r\n113=2\r\n114=7\r\n577=5\r\n");
  EXPECT_EQ(Tiny().Emulation().Calls().back(), "Save");
}

// An empty set of stops is still written, as -1. Leaving the key out would make a later load keep
// whatever stops are current.
TEST_F(LoadAndSave, ColumnTabsWithoutStopsSaveAsMinusOne) {
  Tiny().session->Tabs().ClearAll();
  Tiny().session->Save(config_.c_str());
  EXPECT_NE(TempHome::ReadFile(Home().Path("session.qlc")).find("ColumnTabs=-1\r\n"), std::string::npos);
}

TEST_F(LoadAndSave, SetDefaultsResetsTheKeyMap) {
  Tiny().session->KeyMap().SetMapping(0x70, 9);
  Tiny().session->SetDefaults(0, 0, 0);
  EXPECT_EQ(Tiny().session->KeyMap().Lookup(0x70), 1);
  EXPECT_EQ(Tiny().Emulation().Calls().back(), "SetDefaults");
}

// A property set of the session, for the property messages.
class SampleSet : public TPropertySet {
 public:
  SampleSet();
  // These are the values the property messages are expected to find. The members have no
  // initialisers, so they hold nothing usable until this has run.
  void SetDefaults(int32_t) override {
    port = 23;
    title = u"tiny";
  }
  int32_t port;
  std::u16string title;
  static const TPropertyDef kDefinitions[];
};

// The empty entry ends the table, which is installed without a length. The order of the entries is
// the order in which their names are listed.
inline constexpr TPropertyDef SampleSet::kDefinitions[] = {
    {.name = u"Port", .kind = kPropInteger, .id = 1, .member = ql::PropertyMember<&SampleSet::port>},
    {.name = u"Title", .kind = kPropWideText, .id = 2, .member = ql::PropertyMember<&SampleSet::title>},
    {},
};

SampleSet::SampleSet() : TPropertySet(this, nullptr) {
  SetName(u"SampleProperties");
  InstallDefinitions(kDefinitions);
  // A virtual call in a constructor reaches the version of the class being constructed, here
  // SampleSet's own, so port and title are filled before any request can read them.
  SetDefaults(-1);
}

class Messages : public TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    tiny_.emplace();
    // The session gets the address of the set, which this fixture owns. TearDown destroys the
    // session first, so the set outlives its use.
    Session().PropertySets().Add(&set_);
  }
  void TearDown() override {
    tiny_.reset();
    TempHomeTest::TearDown();
  }
  EmulSession& Session() { return *tiny_->session; }
  TinySession& Tiny() { return *tiny_; }
  int32_t Send(uint32_t id, WPARAM argument, void* record) { return Session().Message(id, argument, record); }
  SampleSet set_;

 private:
  std::optional<TinySession> tiny_;
};

TEST_F(Messages, VersionText) {
  // The version text has ten characters and needs an eleventh unit for its ending zero, so a
  // length of 10 is refused and 11 just fits.
  char16_t buffer[11];
  EXPECT_EQ(Send(kEmMsgGetVersion, 10, buffer), TE_BUFFTOOSMALL);
  EXPECT_EQ(Send(kEmMsgGetVersion, 11, buffer), 0);
  EXPECT_EQ(ql::View(buffer), u"4.8.1.3848");
}

TEST_F(Messages, BaseAnswers) {
  // The value needs more than 32 bits, so a module that kept only the lower half would fail the
  // comparison. It is stored even though the message itself is answered as unknown.
  uint64_t preInitialise = 0x100000008ull;
  EXPECT_EQ(Send(kModuleMsgPreInitialise, 0, &preInitialise), TE_UNKNOWN_MSG);
  EXPECT_EQ(Tiny().module.PreInitialiseValue(), preInitialise);

  const char16_t* word = nullptr;
  EXPECT_EQ(Send(kEmMsgGetModuleWord, 0, &word), 0);
  EXPECT_EQ(ql::View(word), u"TINY");
  EXPECT_EQ(Send(kEmMsgGetModuleWord, 0, nullptr), TE_INVALID_PARAM);

  Session().SetMessageText(u"Connected");
  // Filled with x so that a missing ending zero would show. Five units hold the four characters
  // "Conn" and the zero, so the text is cut without an error. A null buffer is accepted as well,
  // unlike in the module word request.
  char16_t text[5] = {u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(Send(kEmMsgGetMessageText, 5, text), 0);
  EXPECT_EQ(ql::View(text), u"Conn");
  EXPECT_EQ(Send(kEmMsgGetMessageText, 5, nullptr), 0);
  EXPECT_EQ(Send(12345, 0, nullptr), TE_UNKNOWN_MSG);

  // These calls go out to the kernel, which records each message number with its argument. The
  // session passes the kernel's answer back, including its TE_UNKNOWN_MSG.
  EXPECT_EQ(Session().KernelMessage66(1), 0);
  EXPECT_EQ(Session().KernelMessage67(0), 0);
  EXPECT_EQ(Session().KernelMessage(kKernelMsgDefaultAttribute, 0, 0), TE_UNKNOWN_MSG);
  EXPECT_EQ(Tiny().kernel.messages,
            (std::vector<std::pair<uint32_t, WPARAM>>{
                {kDispMsgReserved66, 1}, {kDispMsgReserved67, 0}, {kKernelMsgDefaultAttribute, 0}}));
  Tiny().kernel.answers.push_back(3);
  EXPECT_EQ(Session().QueryUser(u"Replace?", u"Tiny", 4), 3);
  EXPECT_EQ(Tiny().kernel.questions.back().text, u"Replace?");
}

// Answering TE_UNKNOWN_MSG declines a message, so it goes on to the base. This hook takes 9001
// alone.
int32_t HookAnswer(EmulSession&, uint32_t id, WPARAM, void*) { return id == 9001 ? 7 : TE_UNKNOWN_MSG; }

TEST_F(Messages, HandlerTableThenHookThenBase) {
  // The entry with a null function ends the table. Being static, the table is still there when
  // TearDown closes the session after the test body has returned. The first handler returns its
  // argument only if it was given an owner, so the answer 42 checks both.
  static const TMessageHandlerEntry kHandlers[] = {
      {9000, [](void* owner, WPARAM argument, void*) -> LRESULT { return owner ? static_cast<LRESULT>(argument) : 0; }},
      {kEmMsgGetVersion, [](void*, WPARAM, void*) -> LRESULT { return 3; }},
      {0, nullptr},
  };
  Session().MessageHandlers().Add(kHandlers);
  Session().SetMessageHook(&HookAnswer);
  EXPECT_EQ(Send(9000, 42, nullptr), 42);
  EXPECT_EQ(Send(9001, 0, nullptr), 7);
  EXPECT_EQ(Send(kEmMsgGetVersion, 0, nullptr), 3) << "the session's table comes before the base";
  EXPECT_EQ(Send(9002, 0, nullptr), TE_UNKNOWN_MSG);
}

TEST_F(Messages, PropertyRecordsReachTheSessionsSets) {
  int32_t port = 42;
  PropertyValueRequest set{.name = u"Port", .kind = kPropInteger, .value = &port};
  EXPECT_EQ(Send(kModuleMsgPropSetValue, 0, &set), 0);
  EXPECT_EQ(set_.port, 42);

  char16_t title[16] = {};
  // valueSize goes in as the room in bytes, 32 here, and comes back as the bytes used: four
  // characters and a zero at two bytes each make 10.
  PropertyValueRequest get{.name = u"Title", .kind = kPropWideText, .value = title, .valueSize = sizeof(title)};
  EXPECT_EQ(Send(kModuleMsgPropGetValue, 0, &get), 0);
  EXPECT_EQ(ql::View(title), u"tiny");
  EXPECT_EQ(get.valueSize, 10u);

  TPropertyInfo info{8, -1};
  PropertyInfoRequest query{.name = u"Title", .info = &info};
  EXPECT_EQ(Send(kModuleMsgPropGetInfo, 0, &query), 0);
  EXPECT_EQ(info.kind, kPropWideText);
  PropertyInfoRequest unknown{.name = u"Nothing", .info = &info};
  EXPECT_EQ(Send(kModuleMsgPropGetInfo, 0, &unknown), TE_UNKNOWN_PROPERTY);

  char16_t list[64] = {};
  // Here the length counts char16_t units, not bytes. Each name ends in a zero and one more zero
  // ends the list: 5 for Port, 6 for Title and 1 make the 12 units in needed.
  PropertyListRequest names{.buffer = list, .length = 64};
  EXPECT_EQ(Send(kModuleMsgPropGetNames, 0, &names), 0);
  EXPECT_EQ(std::u16string(list, names.needed), std::u16string(u"Port\0Title\0\0", 12));

  // The length 8 is given because a string built from the literal alone would stop at its first
  // zero and lose the one that ends the list.
  std::u16string assignments(u"Port=7\0\0", 8);
  PropertyListRequest apply{.buffer = assignments.data(), .length = assignments.size()};
  EXPECT_EQ(Send(kModuleMsgPropSetStrings, 0, &apply), 0);
  EXPECT_EQ(set_.port, 7);
  // A missing record is refused as a bad parameter by each of the property messages and is not
  // passed on as an unknown message.
  for (uint32_t id : {kModuleMsgPropGetValue, kModuleMsgPropSetValue, kModuleMsgPropGetInfo, kModuleMsgPropGetNames,
                      kModuleMsgPropGetStrings, kModuleMsgPropSetStrings, kModuleMsgPropGetMetadata})
    EXPECT_EQ(Send(id, 0, nullptr), TE_INVALID_PARAM) << id;
}

// Asking for the metadata also has the emulation fill its lists of permitted values, which are
// read here only after the message. The names are joined by commas, and a list with nothing to
// offer is an empty text.
TEST_F(Messages, MetadataRefreshesTheCharacterMapLists) {
  char16_t buffer[4096];
  PropertyListRequest metadata{.buffer = buffer, .length = 4096};
  EXPECT_EQ(Send(kModuleMsgPropGetMetadata, 0, &metadata), 0);
  EXPECT_EQ(Tiny().Emulation().charmapValues, u"ASCII,Graphics,to host");
  EXPECT_EQ(Tiny().Emulation().languageValues, u"");
}

TEST_F(Messages, ReadModuleSection) {
  Home().WriteFile("module.ini", "[TINY]\nA=1\nB=two\n");
  const std::u16string path = Home().WidePath("module.ini");
  struct {
    EmReadSectionRecord header;
    char16_t text[300];
  } record{};
  // The offset counts char16_t units from the start of the record, so the size of the header is
  // divided by the size of one unit and points at text.
  record.header.offset = sizeof(EmReadSectionRecord) / sizeof(char16_t);
  record.header.length = 300;
  // The text area carries the path in and the section's lines out. The answer overwrites the path,
  // which is why it is copied again, with its ending zero, for the second request.
  std::copy(path.begin(), path.end(), record.text);
  EXPECT_EQ(Send(kEmMsgReadModuleSection, 0, &record), 0);
  EXPECT_EQ(record.header.status, 0);
  EXPECT_EQ(std::u16string(record.text, record.header.length), std::u16string(u"A=1\0B=two\0\0", 11));

  std::copy(path.begin(), path.end(), record.text);
  record.text[path.size()] = 0;
  // The length is the room for the answer and says nothing about the path, which is longer than 5.
  // The section needs 11 units, so the record's status tells of the failure and the text is
  // emptied, while the message itself still returns 0.
  record.header.length = 5;
  EXPECT_EQ(Send(kEmMsgReadModuleSection, 0, &record), 0);
  EXPECT_EQ(record.header.status, TE_FAIL);
  EXPECT_EQ(record.text[0], 0);
}

// The base's own keys as a property set of the module: each in its section,
// with its default where the file has none.
TEST_F(LoadAndSave, TheBaseKeysAreAPropertySetInTheirSections) {
  TEmulSessionProperties properties(u"TINY");
  EXPECT_EQ(properties.XOFFChar, 19);
  EXPECT_EQ(properties.XONChar, 0);
  EXPECT_EQ(properties.ColumnTabs, TEmulSessionProperties::kKeepColumnTabs);
  struct Key {
    const char16_t* name;
    const char16_t* section;
  };
  for (const Key& key : {Key{u"XOFFChar", u"Session"}, Key{u"XONChar", u"Session"}, Key{u"ColumnTabs", u"Session"},
                         Key{u"EmErrorMode", u"TINY"}}) {
    const TPropertyDef* definition = properties.FindProperty(key.name);
    ASSERT_NE(definition, nullptr) << ql::Utf16ToUtf8(key.name);
    // The group of a definition decides its section: the error mode belongs to the module's own
    // section, the other three to the one shared under Session.
    EXPECT_EQ(properties.SectionOf(definition->group), key.section) << ql::Utf16ToUtf8(key.name);
  }
  Home().WriteFile("base.qlc", "[Session]\nXONChar=17\n[TINY]\nEmErrorMode=5\n");
  // A value that differs from the file's, so that the 5 found afterwards can only have been
  // loaded.
  properties.EmErrorMode = 1;
  properties.Load(Home().WidePath("base.qlc"), -1);
  EXPECT_EQ(properties.XOFFChar, 19);
  EXPECT_EQ(properties.XONChar, 17);
  // With no ColumnTabs in the file the property keeps its marker value, which differs from any
  // stops a file could have given.
  EXPECT_EQ(properties.ColumnTabs, TEmulSessionProperties::kKeepColumnTabs);
  EXPECT_EQ(properties.EmErrorMode, 5);
}

}  // namespace

}  // namespace ql::emulation::test
