// The control's events and filters against the host-API stand-in copied as
// qln4gui.so beside it, which raises the events the control registered and
// runs its filters on demand: the switches by name and the registrations
// they make once the session exists, every kernel event as the sink
// receives it, the answers the sinks write back into the kernel's records
// and blocks, and the waits that pump messages while events arrive.
#include <gtest/gtest.h>

#include <wx/timer.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "controltesting.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "scripthost.h"
#include "testing/gui/wxtestapp.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;
using Clock = std::chrono::steady_clock;

// The event switches by name and the kernel event each registers.
struct Switch {
  const char16_t* name;
  int32_t eventId;
};
// The order matters: the first test expects the session to register the events in the order of
// this table.
constexpr Switch kSwitches[] = {
    {u"EnableOnCommsInputEmptied", 0}, {u"EnableOnCommsOutputEmptied", 1}, {u"EnableOnKeypressEmptied", 2},
    {u"EnableOnCommConnect", 4},       {u"EnableOnFieldEnter", 6},         {u"EnableOnFieldExit", 7},
    {u"EnableOnFieldModify", 8},       {u"EnableOnKbdStateChanged", 11},   {u"EnableOnPrintCtrl", 12},
    {u"EnableOnPrintData", 13},        {u"EnableOnPause", 14},             {u"EnableOnCapture", 15},
    {u"EnableOnEmChanged", 16},        {u"EnableOnCommChanged", 17},       {u"EnableOnFtChanged", 18},
    {u"EnableOnImageChanged", 19},     {u"EnableOnImageSizeChanged", 20},  {u"EnableOnConfigFileOpened", 21},
    {u"EnableOnConfigFileSaved", 22},  {u"EnableOnCommsInput", 23},        {u"EnableOnCommsOutput", 24},
    {u"EnableOnKeyPress", 25},         {u"EnableOnKeyString", 26},         {u"EnableOnBkgndColour", 27},
    {u"EnableOnMouseDown", 28},        {u"EnableOnMouseUp", 29},           {u"EnableOnMouseDblClk", 30},
    {u"EnableOnMouseMove", 31},        {u"EnableOnTextSelect", 32},        {u"EnableOnViewHistory", 33},
    {u"EnableOnPaste", 34},            {u"EnableOnHostQuiet", 35},         {u"EnableOnWatchString", 36},
    {u"EnableBeforeCommConnect", 38},  {u"EnableOnWatchScreenString", 39}, {u"EnableOnHostScreenUpdate", 40},
    {u"EnableOnPromptConnectParams", 42}, {u"EnableOnMacro", 44},          {u"EnableOnScript", 48},
    {u"EnableOnScriptRun", 50},
};
// In stream order: the filter of the first name is stream 1, that of the last is stream 4.
constexpr const char16_t* kFilterSwitches[] = {u"EnableFilterCommsInput", u"EnableFilterCommsOutput",
                                                u"EnableFilterKeyPress", u"EnableFilterKeyText"};

// Events carry their record as an address in lParam, so the record has to live until FireEvent
// returns.
uint64_t Address(const void* record) { return reinterpret_cast<uint64_t>(record); }

// Runs `act` once from the toolkit's loop, `milliseconds` from now: from
// inside a wait, as a host's timer or a kernel event would.
class Later {
 public:
  Later(int milliseconds, std::function<void()> act) : act_(std::move(act)) {
    // The timer fires only while messages are pumped, which is what puts `act` inside the wait
    // under test. The handler holds `this`, so the object must stay where it was made until it has
    // fired or is destroyed.
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { act_(); });
    timer_.StartOnce(milliseconds);
  }

 private:
  std::function<void()> act_;
  // Declared after `act_`, so it is destroyed first and cannot fire into a function already gone.
  wxTimer timer_;
};

class ControlEventsTest : public ControlHostTest {
 protected:
  void SetUp() override {
    ControlHostTest::SetUp();
    const std::string directory = ControlDirectory(Home(), "events", "apikernel");
    // Both open the same directory, so the kernel this object steers is the very library the
    // control loads.
    kernel_.emplace(directory);
    library_.emplace(directory);
    sink_ = new ControlEvents;
    // The Held takes over this reference; `sink_` is a plain pointer that is valid as long as
    // `heldSink_` holds the object.
    sink_->AddRef();
    heldSink_ = Held<IUnknown>(sink_->Unknown());
    control_ = library_->NewControl();
    ASSERT_TRUE(control_);
    ASSERT_EQ(sink_->Connect(control_), 1u);
    script_.emplace(control_.get());
  }
  void TearDown() override {
    // One test moves the tick; without this the shift would carry over into later tests of the
    // process.
    ql::SetTickOffset(0);
    // The control goes before its library, whose destructor expects nothing of it to be left.
    control_.Reset();
    heldSink_.Reset();
    library_.reset();
    kernel_.reset();
    ControlHostTest::TearDown();
  }
  // The window made: the control loads the stand-in and creates its
  // session, which registers what was switched on (in the argument log);
  // the names called so far are dropped.
  void Start() {
    // An ASSERT in here leaves just this function, so the tests call it through
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    window_ = Embed(control_);
    ASSERT_NE(window_, nullptr);
    // Reading the names empties them. The argument log is separate and keeps the registrations
    // made so far.
    kernel_->Calls();
  }
  // Switched on, and the sink's record emptied.
  void SwitchOn(const char16_t* name) {
    ASSERT_EQ(script_->Put(name, Value::Boolean(true)), S_OK) << Utf16(name);
    sink_->seen.clear();
  }
  static std::string Utf16(const char16_t* text) {
    std::string narrow;
    // Keeps the low byte of each unit, which is enough for the plain ASCII names it is given.
    for (; *text; ++text) narrow += static_cast<char>(*text);
    return narrow;
  }
  // Type and value together, such as "bool 1" or "i4 5", so a property of the wrong type fails as
  // well.
  std::string Got(const char16_t* property) const { return Show(script_->Get(property).result); }
  int32_t Call(std::u16string_view member, std::vector<Argument> arguments) {
    // Two answers are kept apart: the HRESULT of the call, which must be S_OK, and the terminal's
    // result code that the member returns. -1 stands for a result that is not a VT_I4.
    const Outcome outcome = script_->Call(member, std::move(arguments));
    EXPECT_EQ(outcome.answer, S_OK) << "member";
    return outcome.result.Variant().vt == VT_I4 ? outcome.result.Variant().lVal : -1;
  }

  std::optional<StandIn> kernel_;
  std::optional<ControlLibrary> library_;
  ControlEvents* sink_ = nullptr;
  Held<IUnknown> heldSink_;
  Held<IQuillon4> control_;
  std::optional<ScriptHost> script_;
  HWND window_ = nullptr;
};

TEST_F(ControlEventsTest, SwitchesPutBeforeTheWindowRegisterOnceTheSessionExists) {
  // The kernel's messages are passed on without a switch: MessageEventFilter
  // is the session's own.
  for (const Switch& entry : kSwitches)
    ASSERT_EQ(script_->Put(entry.name, entry.eventId == 35 ? Value(5) : Value::Boolean(true)), S_OK);
  // The filters are switched on last, so their registrations are expected after those of the
  // events.
  for (const char16_t* name : kFilterSwitches) ASSERT_EQ(script_->Put(name, Value::Boolean(true)), S_OK);
  // No session yet: the events are not registered, the filters' switches
  // say what was asked.
  EXPECT_EQ(Got(u"EnableOnCommConnect"), "bool 0");
  // The 5 put above does not read back: without a session this number is 0, while a filter's
  // switch already reads as asked.
  EXPECT_EQ(Got(u"EnableOnHostQuiet"), "i4 0");
  EXPECT_EQ(Got(u"EnableFilterCommsInput"), "bool 1");

  ASSERT_NO_FATAL_FAILURE(Start());
  std::vector<std::string> expected;
  for (const Switch& entry : kSwitches) {
    // Event 41 has no entry in the table; its registration is expected just ahead of 42.
    if (entry.eventId == 42) expected.push_back("RegisterEvent(41)");
    expected.push_back("RegisterEvent(" + std::to_string(entry.eventId) + ")");
  }
  for (int stream = 1; stream <= 4; ++stream) expected.push_back("RegisterFilter(" + std::to_string(stream) + ")");
  // Matches "RegisterEvent" and "RegisterFilter" but not the "Unregister" lines, whose r is small.
  std::vector<std::string> registered = LinesWith(kernel_->Arguments(), "Register");
  EXPECT_EQ(registered, expected);
  // EnableOnHostQuiet was given 5 and reads as the number 1 once it is registered; the others read
  // as booleans.
  for (const Switch& entry : kSwitches)
    EXPECT_EQ(Got(entry.name), entry.eventId == 35 ? "i4 1" : "bool 1") << Utf16(entry.name);

  // Once on, again on: nothing new. Off: the registration ends.
  kernel_->Calls();
  ASSERT_EQ(script_->Put(u"EnableOnCommConnect", Value::Boolean(true)), S_OK);
  // An empty list shows that switching on what is on already does not reach the kernel.
  EXPECT_EQ(kernel_->Calls(), "");
  ASSERT_EQ(script_->Put(u"EnableOnCommConnect", Value::Boolean(false)), S_OK);
  ASSERT_EQ(script_->Put(u"EnableFilterKeyText", Value::Boolean(false)), S_OK);
  EXPECT_EQ(LinesWith(kernel_->Calls(), "Unregister"), (std::vector<std::string>{"UnregisterEvent", "UnregisterFilter"}));
  EXPECT_EQ(Got(u"EnableOnCommConnect"), "bool 0");
  EXPECT_EQ(Got(u"EnableFilterKeyText"), "bool 0");
  // FireEvent tells whether a procedure is registered for the event.
  EXPECT_FALSE(kernel_->FireEvent(NEV_CONNECT, 1, 0)) << "the stand-in holds no procedure for it any more";
}

TEST_F(ControlEventsTest, EveryKernelEventReachesTheSinkWithItsArgumentsTypedAsTheInterfaceSays) {
  for (const Switch& entry : kSwitches) ASSERT_EQ(script_->Put(entry.name, Value::Boolean(true)), S_OK);
  ASSERT_NO_FATAL_FAILURE(Start());

  // Each field has a value of its own, so two arguments in the wrong order cannot pass: the events
  // carry them as 3 4 7 5 6 1 2.
  const FieldEventInfo field{1, 2, 3, 4, 5, 6, 7};
  const ImageChangeInfo image{0, 5, 6, 7};
  const char hostBytes[] = "hi";
  const DataEventInfo hostData{hostBytes, 2, 3, 4};
  const char16_t keyText[] = u"keys";
  // The length is 3 for a text of four characters, so the sink must receive "key": the length
  // decides, not the terminator.
  const DataEventInfo keyString{keyText, 3, 5, 0};
  const MouseEventInfo mouse{1, 2, 3, 4, 5, 6};
  // A Latin-1 byte: E9 has to arrive as the character é, which the sink's record shows as the
  // UTF-8 bytes C3 A9.
  const char watched[] = "l\xE9gin";
  const WatchStringEventInfo watch{3, 1, watched};
  const WatchScreenEventInfo screen{2, 1, 4, 8, u"ready"};
  const MessageEventInfo message{390, u"File does not exist", u"x.cmp", 7, 3};
  struct Case {
    int32_t eventId;
    uint64_t wParam;
    uint64_t lParam;
    std::vector<std::string> seen;
  };
  // Packed and counted parameters are chosen to show how they are cut. 0x1FFFF arrives as 65535
  // and 0x1FFFE as 65534, since the low 16 bits count; a length of 2 turns "abc" into "ab"; a 7
  // for event 14 arrives as 1. Events 2 and 34 reach no sink method, so their lists are empty.
  // Mouse movement, event 31, leaves out the record's first field.
  const std::vector<Case> cases = {
      {0, 0, 0, {"cb"}},
      {1, 0, 0, {"cc"}},
      {2, 0, 0, {}},
      {4, 2, 0x1FFFF, {"c9 i4 2 i4 65535"}},
      {6, 0, Address(&field), {"cf i4 3 i4 4 i4 7 i4 5 i4 6 i4 1 i4 2"}},
      {7, 0, Address(&field), {"d0 i4 3 i4 4 i4 7 i4 5 i4 6 i4 1 i4 2"}},
      {8, 0, Address(&field), {"d1 i4 3 i4 4 i4 7 i4 5 i4 6 i4 1 i4 2"}},
      {11, 0x1FFFE, 0x30004, {"d2 i4 65534 i4 4"}},
      {12, 5, 0, {"d3 i4 5"}},
      {13, 2, Address(u"abc"), {"d4 bstr \"ab\""}},
      {14, 7, 0, {"d5 i2 1"}},
      {15, 0, 0, {"d6 i2 0"}},
      {16, 0, Address(u"termvt"), {"d7 bstr \"termvt\""}},
      {17, 0, Address(u"telnet"), {"d8 bstr \"telnet\""}},
      {18, 0, Address(u"kermit"), {"d9 bstr \"kermit\""}},
      {19, 0, Address(&image), {"da i4 0 i4 5 i4 6 i4 7"}},
      {20, 24, 80, {"db i4 24 i4 80"}},
      {21, 0, Address(u"a.qlc"), {"dc bstr \"a.qlc\""}},
      {22, 0, Address(u"b.qlc"), {"dd bstr \"b.qlc\""}},
      {23, 0, Address(&hostData), {"de &ui1[0x68 0x69] i4 3 i4 4"}},
      {24, 0, Address(&hostData), {"df &ui1[0x68 0x69] i4 4"}},
      {26, 0, Address(&keyString), {"e1 bstr \"key\" i4 5"}},
      {27, 0xFF, 0, {"e2 i4 255"}},
      {28, 0, Address(&mouse), {"e3 i4 1 i4 2 i4 3 i4 4 i4 5 i4 6"}},
      {29, 0, Address(&mouse), {"e5 i4 1 i4 2 i4 3 i4 4 i4 5 i4 6"}},
      {30, 0, Address(&mouse), {"e4 i4 1 i4 2 i4 3 i4 4 i4 5 i4 6"}},
      {31, 0, Address(&mouse), {"e6 i4 2 i4 3 i4 4 i4 5 i4 6"}},
      {32, 1, 0, {"e7 i4 1"}},
      {33, 1, 0, {"e8 i2 1"}},
      {34, 1, 0, {}},
      {35, 4, 0, {"ea i4 4"}},
      {36, 0, Address(&watch), {"eb bstr \"l\xC3\xA9gin\" i4 1 i4 3"}},
      {39, 0, Address(&screen), {"ee bstr \"ready\" i4 1 i4 4 i4 8 i4 2"}},
      {40, 0, 0, {"ef"}},
      {41, 0, Address(&message), {"f0 i4 390 bstr \"File does not exist\" bstr \"x.cmp\" i4 7 i4 3"}},
      {44, 1, 0, {"f2 i4 1"}},
      {48, 2, 0, {"f6 i4 2"}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.eventId);
    // Emptied for each case, so an event that fires nothing is told from one that repeats the
    // last.
    sink_->seen.clear();
    EXPECT_TRUE(kernel_->FireEvent(entry.eventId, entry.wParam, entry.lParam));
    EXPECT_EQ(sink_->seen, entry.seen);
  }

  // A block of three keys: three events with the block's tag; none for an
  // empty block.
  const KeyPressRecord keys[] = {{0x41, 'a', 7, 1, 0}, {0x8001, -1, 0, 2, 3}, {0x0D, 13, 0, 1, 16}};
  // The event's order differs from the record's: the emulation key comes before the character, and
  // the last two fields change places, so {0x41, 'a', 7, 1, 0} arrives as 65 7 97 0 1. The virtual
  // key is a signed 16-bit number: 0x8001 is 32769 - 65536 = -32767. The tag 9 closes each event.
  const DataEventInfo block{keys, 3, 9, 0};
  sink_->seen.clear();
  ASSERT_TRUE(kernel_->FireEvent(NEV_KEYPRESS, 0, Address(&block)));
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"f4 i4 65 i4 7 i4 97 i4 0 i4 1 i4 9",
                                                   "f4 i4 -32767 i4 0 i4 -1 i4 3 i4 2 i4 9",
                                                   "f4 i4 13 i4 0 i4 13 i4 16 i4 1 i4 9"}));
  // The pointer is still good, so it is the length of 0 alone that must keep events from firing.
  const DataEventInfo empty{keys, 0, 9, 0};
  sink_->seen.clear();
  ASSERT_TRUE(kernel_->FireEvent(NEV_KEYPRESS, 0, Address(&empty)));
  EXPECT_TRUE(sink_->seen.empty());
}

TEST_F(ControlEventsTest, TheSinksAnswersGoBackIntoTheKernelsRecords) {
  for (const char16_t* name : {u"EnableBeforeCommConnect", u"EnableOnPromptConnectParams", u"EnableOnScriptRun"})
    SwitchOn(name);
  ASSERT_NO_FATAL_FAILURE(Start());

  // Allow: False refuses the connection, any other value allows it.
  for (const auto& [allow, byte] : {std::pair<VARIANT_BOOL, uint8_t>{0, 0}, {VARIANT_TRUE, 1}, {5, 1}}) {
    // The binding is copied into a capture of its own, because C++17 does not let a lambda capture
    // a structured binding directly.
    sink_->handler = [allow = allow](DISPID member, DISPPARAMS& arguments) {
      if (member == QL_DISPID_BEFORECOMMCONNECTEVENT) *ArgumentAt(arguments, 0).pboolVal = allow;
    };
    // Starts as the opposite of the expected answer, so a byte the control leaves alone fails. Of
    // the answers, VARIANT_TRUE is -1 and 5 is no proper boolean, yet both must come back as 1.
    uint8_t permitted = allow == 0 ? 1 : 0;
    sink_->seen.clear();
    ASSERT_TRUE(kernel_->FireEvent(NEV_BEFORE_CONNECT, 0, Address(&permitted)));
    EXPECT_EQ(sink_->seen, (std::vector<std::string>{allow == 0 ? "ed &bool 1" : "ed &bool 0"}));
    EXPECT_EQ(permitted, byte) << allow;
  }

  // The prompt's texts come back cut to their buffers; mode and action are
  // the record's own.
  char16_t host[4] = u"ab";
  char16_t user[8] = u"";
  char16_t none[1] = u"";
  // The capacity counts the terminator: "longer.example" in 4 places becomes "lon" and an end,
  // while "me" fits into 8. The third buffer claims no room although it has one unit, so a stray
  // write would be seen. Texts left unset reach the sink as empty strings.
  ConnectPromptRequest prompt;
  prompt.text1 = host;
  prompt.capacity1 = 4;
  prompt.text2 = user;
  prompt.capacity2 = 8;
  prompt.text3 = none;
  prompt.capacity3 = 0;
  prompt.kind = kPromptHost;
  sink_->handler = [](DISPID member, DISPPARAMS& arguments) {
    if (member != QL_DISPID_PROMPTCONNECTPARAMSEVENT) return;
    SysReAllocString(ArgumentAt(arguments, 0).pbstrVal, u"longer.example");
    SysReAllocString(ArgumentAt(arguments, 1).pbstrVal, u"me");
    SysReAllocString(ArgumentAt(arguments, 2).pbstrVal, u"nowhere to go");
    *ArgumentAt(arguments, 6).plVal = 0;
  };
  sink_->seen.clear();
  ASSERT_TRUE(kernel_->FireEvent(NEV_PROMPT_CONNECT_PARAMS, 0, Address(&prompt)));
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"f1 &bstr \"ab\" &bstr \"\" &bstr \"\" &bstr \"\" &bstr \"\" &i4 1 &i4 1"}));
  EXPECT_EQ(std::u16string(host), u"lon");
  EXPECT_EQ(std::u16string(user), u"me");
  EXPECT_EQ(none[0], u'\0') << "a buffer without room is not written";
  // The handler's 0 in the last argument came back into the record, where the sink had been shown
  // 1.
  EXPECT_EQ(prompt.answered, 0u);

  // A script's run flag goes back; its text does not.
  const char16_t scriptText[] = u"Sub Main";
  // The length 3 cuts "Sub Main" to "Sub" for the sink. The string the sink replaces is a copy, so
  // the kernel's text must read as before.
  ScriptRunEventInfo script{26, 2, scriptText, 3, 1, 0};
  sink_->handler = [](DISPID member, DISPPARAMS& arguments) {
    if (member != QL_DISPID_SCRIPTRUNEVENT) return;
    SysReAllocString(ArgumentAt(arguments, 0).pbstrVal, u"changed");
    *ArgumentAt(arguments, 2).pboolVal = 0;
  };
  sink_->seen.clear();
  ASSERT_TRUE(kernel_->FireEvent(NEV_SCRIPTRUN, 0, Address(&script)));
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"f7 &bstr \"Sub\" i4 2 &bool 1"}));
  EXPECT_EQ(script.run, 0);
  EXPECT_EQ(std::u16string(scriptText), u"Sub Main");
}

// A sink that hands back `bytes` for each block of the stream's filter.
std::function<void(DISPID, DISPPARAMS&)> HandBack(DISPID filter, std::vector<std::string> answers) {
  // Shared, because a std::function copies its target: each copy must take answers from the same
  // queue.
  auto queue = std::make_shared<std::vector<std::string>>(std::move(answers));
  return [filter, queue](DISPID member, DISPPARAMS& arguments) {
    // With the queue used up, further blocks pass unchanged.
    if (member != filter || queue->empty()) return;
    const std::string bytes = queue->front();
    queue->erase(queue->begin());
    VARIANT& data = ArgumentAt(arguments, 0);
    if (filter == QL_DISPID_FILTERKEYTEXT) {
      // Widens byte by byte, which is right for the ASCII answers used here.
      std::u16string wide(bytes.begin(), bytes.end());
      SysReAllocStringLen(data.pbstrVal, wide.data(), static_cast<UINT>(wide.size()));
    } else {
      // The array comes by reference, so whoever replaces it frees the old one first; the control
      // then owns the new one.
      SafeArrayDestroy(*data.pparray);
      *data.pparray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
      // An array of no elements has nothing to copy; it stands for a dropped block.
      if (!bytes.empty()) std::memcpy((*data.pparray)->pvData, bytes.data(), bytes.size());
    }
    *ArgumentAt(arguments, arguments.cArgs - 1).pboolVal = VARIANT_TRUE;
  };
}

TEST_F(ControlEventsTest, AFilterSinkShortensDropsOrLengthensTheBlock) {
  for (const char16_t* name : kFilterSwitches) SwitchOn(name);
  ASSERT_NO_FATAL_FAILURE(Start());

  // Left alone: the block as it was.
  char block[] = "abc";
  const void* data = block;
  uint64_t length = 3;
  // Pointer and length go in and out. A filter may leave the kernel's block, write into it, point
  // to another buffer, or drop the block with null and 0.
  ASSERT_TRUE(kernel_->RunFilter(1, &data, &length));
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"64 &ui1[0x61 0x62 0x63] &i4 0 &i4 0 &bool 0"}));
  EXPECT_EQ(data, block);
  EXPECT_EQ(length, 3u);

  struct Case {
    const char* what;
    int32_t stream;
    DISPID filter;
    std::vector<std::string> answers;
    // What the kernel has after each block: nothing for a dropped block.
    std::vector<std::optional<std::string>> blocks;
    // Whether it is the kernel's own block.
    std::vector<bool> inPlace;
  };
  // An answer no longer than the block's three units is written into the block itself; a longer
  // one needs a buffer of the control's. In the case with two answers the second has 6 units after
  // 10, so it checks that nothing of the first is left behind it.
  const std::vector<Case> cases = {
      {"one byte", 1, QL_DISPID_FILTERCOMMSINPUT, {"x"}, {"x"}, {true}},
      {"an empty array drops the block", 2, QL_DISPID_FILTERCOMMSOUTPUT, {""}, {std::nullopt}, {false}},
      {"lengthened twice, the second less than the first but more than the block", 1, QL_DISPID_FILTERCOMMSINPUT,
       {"0123456789", "012345"}, {"0123456789", "012345"}, {false, false}},
      {"host output lengthened", 2, QL_DISPID_FILTERCOMMSOUTPUT, {"abcdef"}, {"abcdef"}, {false}},
      {"empty key text drops it", 4, QL_DISPID_FILTERKEYTEXT, {""}, {std::nullopt}, {false}},
      {"key text shortened", 4, QL_DISPID_FILTERKEYTEXT, {"k"}, {"k"}, {true}},
      {"key text lengthened", 4, QL_DISPID_FILTERKEYTEXT, {"longer"}, {"longer"}, {false}},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    // A new handler for each case, with a queue of its own.
    sink_->handler = HandBack(entry.filter, entry.answers);
    for (size_t round = 0; round < entry.blocks.size(); ++round) {
      // Fresh buffers each round, because an answer that fits overwrites them.
      char bytes[] = "abc";
      char16_t wide[] = u"abc";
      // Stream 4 carries 16-bit characters and the others bytes, so the same count of 3 covers
      // twice the memory. `own` remembers the address to tell later whether the pointer was
      // changed.
      const void* own = entry.stream == 4 ? static_cast<const void*>(wide) : bytes;
      const void* pointer = own;
      uint64_t units = 3;
      ASSERT_TRUE(kernel_->RunFilter(entry.stream, &pointer, &units));
      if (!entry.blocks[round]) {
        EXPECT_EQ(pointer, nullptr);
        EXPECT_EQ(units, 0u);
        continue;
      }
      const std::string& expected = *entry.blocks[round];
      // Asserted before the pointer is read for that many units.
      ASSERT_EQ(units, expected.size());
      EXPECT_EQ(pointer == own, entry.inPlace[round]);
      if (entry.stream == 4) {
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(pointer), units),
                  std::u16string(expected.begin(), expected.end()));
      } else {
        EXPECT_EQ(std::string(static_cast<const char*>(pointer), units), expected);
      }
    }
  }

  // The first key of a block, its fields by reference; what the sink set
  // is written into the kernel's record.
  KeyPressRecord keys[] = {{0x41, 'a', 7, 1, 2}, {0x42, 'b', 0, 1, 0}};
  // The sink sets 0x10070, of which the record's 16-bit virtual key keeps 0x70. Argument 1, the
  // emulation key, is not touched and must still be 7.
  sink_->handler = [](DISPID member, DISPPARAMS& arguments) {
    if (member != QL_DISPID_FILTERKEYPRESS) return;
    *ArgumentAt(arguments, 0).plVal = 0x10070;
    *ArgumentAt(arguments, 2).plVal = 'z';
    *ArgumentAt(arguments, 6).pboolVal = VARIANT_TRUE;
  };
  sink_->seen.clear();
  // Two keys go in, yet the sink sees one event, for the first.
  const void* keyData = keys;
  uint64_t count = 2;
  ASSERT_TRUE(kernel_->RunFilter(3, &keyData, &count));
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"67 &i4 65 &i4 7 &i4 97 &i4 2 &i4 1 &i4 0 &bool 0"}));
  EXPECT_EQ(keys[0].virtualKey, 0x70);
  EXPECT_EQ(keys[0].character, 'z');
  EXPECT_EQ(keys[0].emulationKey, 7);
  EXPECT_EQ(keys[1].character, 'b') << "the other keys as they were";
}

TEST_F(ControlEventsTest, WaitForPumpsForItsPeriodAndRefusesASecondWaitFromAHandler) {
  SwitchOn(u"EnableOnHostQuiet");
  ASSERT_NO_FATAL_FAILURE(Start());
  std::string inside;
  // Runs inside the outer WaitFor, called from the event that the timer fires 100 ms into it. The
  // second wait must return 10 at once instead of pumping messages within the first.
  sink_->handler = [&](DISPID member, DISPPARAMS&) {
    if (member != QL_DISPID_HOSTQUIET) return;
    inside = Show(script_->Call(u"IsBusy", {}).result);
    inside += " " + Show(script_->Call(u"WaitFor", {100}).result);
  };
  Later quiet(100, [&] { kernel_->FireEvent(NEV_HOSTQUIET, 1, 0); });
  // A value no wait gives, so the 0 read below must come from WaitFor.
  ASSERT_EQ(script_->Put(u"LastResult", 77), S_OK);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Call(u"WaitFor", {500}), 0);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // A few milliseconds of grace for the difference between clocks and timer steps; the upper bound
  // is wide to allow for a slow machine.
  EXPECT_GE(waited.count(), 495);
  EXPECT_LT(waited.count(), 30000);
  EXPECT_EQ(inside, "i4 1 i4 10") << "busy inside, and the second wait refused at once";
  EXPECT_EQ(script_->LastResult(), 0);
  EXPECT_EQ(Show(script_->Call(u"IsBusy", {}).result), "i4 0");
}

TEST_F(ControlEventsTest, TheCursorWaitEndsAtOnceAtTheTargetAndAtItsDeadlineOnAQuietSession) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The cursor the kernel reports from now on. The first wait asks for this place, the later ones
  // for 0,0, which it never reaches.
  kernel_->Answer("DispGetCursorPos.row", 3);
  kernel_->Answer("DispGetCursorPos.col", 4);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(Call(u"WaitForCursorPos", {3, 4, 60000}), 0);
  // Half of the time-out at most: more would mean that it waited although the cursor was already
  // there.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));

  // Nothing arrives at all: the wait's own timer ends it.
  start = Clock::now();
  EXPECT_EQ(Call(u"WaitForCursorPos", {0, 0, 600}), 800);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_GE(waited.count(), 595);
  EXPECT_LT(waited.count(), 30000);
  // The time-out code 800 is both the member's result and LastResult.
  EXPECT_EQ(script_->LastResult(), 800);

  // The cursor cannot be read: its code.
  kernel_->Answer("DispGetCursorPos", 40);
  EXPECT_EQ(Call(u"WaitForCursorPos", {0, 0, 60000}), 40);

  // The tick wraps during the wait: it still ends after its period.
  kernel_->Answer("DispGetCursorPos", 0);
  // Cleared first, so that GetTickCount below reads the unshifted tick from which the offset is
  // worked out.
  ql::SetTickOffset(0);
  // Puts the tick 201 ms before it wraps to 0. A wait of 600 then has its end at 399 past the
  // wrap, a smaller number than the tick it started from: comparing the two directly would end it
  // at once, which the lower bound below catches. Both parts are widened to signed 64 bits, as the
  // offset may be negative.
  ql::SetTickOffset(static_cast<int64_t>(0xFFFFFFFFu - 200u) - static_cast<int64_t>(GetTickCount()));
  start = Clock::now();
  EXPECT_EQ(Call(u"WaitForCursorPos", {0, 0, 600}), 800);
  const auto wrapped = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_GE(wrapped.count(), 595);
  EXPECT_LT(wrapped.count(), 30000);
}

TEST_F(ControlEventsTest, AQuitTakenDuringAWaitIsPostedAgainForTheHost) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Taken by the wait's first look at the queue.
  PostQuitMessage(3);
  // The quit does not cut the wait short: it still gives 0.
  EXPECT_EQ(Call(u"WaitFor", {400}), 0);
  MSG msg{};
  // Looks for WM_QUIT alone and removes it, so the exit code can be checked and no quit is left
  // for later tests.
  ASSERT_EQ(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(ControlEventsTest, WatchStringWaitsEndByTheirEvents) {
  ASSERT_NO_FATAL_FAILURE(Start());
  kernel_->Arguments();
  // No watch strings: the kernel says so and nothing is waited for.
  kernel_->Answer("CustomMessage", TE_NODATA);
  // Passed by address, so the member can write the handle it found into it.
  Value handle(0);
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 150);
  EXPECT_EQ(LinesWith(kernel_->Arguments(), "CustomMessage"), (std::vector<std::string>{"CustomMessage(2059, 0, 0)"}));
  // The answer stays set until it is changed, so it is put back before the next step.
  kernel_->Answer("CustomMessage", 0);

  // AddWatchString registers the event first, then watches.
  Value added(0);
  EXPECT_EQ(Call(u"AddWatchString", {u"login:", 5000, &added}), 0);
  const std::string calls = kernel_->Arguments();
  // Watching first would leave a gap in which a string could arrive with no procedure to take it.
  // The closing bracket and line end make the search match the whole call.
  EXPECT_LT(calls.find("RegisterEvent(36)\n"), calls.find("AddWatchString(login:, 5000)\n")) << calls;
  EXPECT_EQ(Show(added), "i4 1");

  // Characters without a Latin-1 form are watched as "?".
  EXPECT_EQ(Call(u"AddWatchString", {u"caf\u00E9 \u20AC \U0001F600", 100, &added}), 0);
  // é has a Latin-1 form and stays the byte E9. The euro sign gives one "?", and so does the last
  // character, although it takes two UTF-16 units.
  EXPECT_EQ(LinesWith(kernel_->Arguments(), "AddWatchString"),
            (std::vector<std::string>{"AddWatchString(caf\xE9 ? ?, 100)"}));
  EXPECT_EQ(Show(added), "i4 2");

  // Found while waiting: its handle; the event is fired too.
  const WatchStringEventInfo found{1, 1, "login:"};
  Later arrives(100, [&] { kernel_->FireEvent(NEV_WATCHSTRING, 0, Address(&found)); });
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 0);
  EXPECT_EQ(Show(handle), "i4 1");
  EXPECT_EQ(sink_->SeenOf(QL_DISPID_WATCHSTRINGEVENT), (std::vector<std::string>{"eb bstr \"login:\" i4 1 i4 1"}));

  // Timed out before the wait began: at once, 800 and Handle 0, without
  // asking the kernel.
  const WatchStringEventInfo timedOut{2, 0, "never"};
  // No wait is running, so the control has to keep this outcome for the next one.
  ASSERT_TRUE(kernel_->FireEvent(NEV_WATCHSTRING, 0, Address(&timedOut)));
  kernel_->Arguments();
  // Neither 0 nor a handle in use, so the 0 below has to be written by the call.
  handle = Value(9);
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 800);
  EXPECT_EQ(Show(handle), "i4 0");
  EXPECT_EQ(LinesWith(kernel_->Arguments(), "CustomMessage"), std::vector<std::string>{});

  // An event no wait took is forgotten with the watch strings.
  ASSERT_TRUE(kernel_->FireEvent(NEV_WATCHSTRING, 0, Address(&found)));
  // Were the outcome kept, the next wait would return it at once instead of asking the kernel, as
  // the CustomMessage line below shows it does.
  EXPECT_EQ(Call(u"ClearAllWatchStrings", {}), 0);
  kernel_->Arguments();
  kernel_->Answer("CustomMessage", TE_NODATA);
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 150);
  EXPECT_EQ(LinesWith(kernel_->Arguments(), "CustomMessage"), (std::vector<std::string>{"CustomMessage(2059, 0, 0)"}));
  kernel_->Answer("CustomMessage", 0);

  // Ended by Shutdown: 10.
  Later shutdown(100, [&] { script_->Call(u"Shutdown", {}); });
  // Shutdown comes from a timer inside the wait, which must then return instead of waiting for a
  // session that is gone.
  EXPECT_EQ(Call(u"WaitForWatchString", {&handle}), 10);
}

TEST_F(ControlEventsTest, AWatchScreenStringThatEndsAWaitFiresNoEventAndTheRegistrationIsPutBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  kernel_->Arguments();
  const WatchScreenEventInfo shown{6, 2, 3, 9, u"ready"};
  // The switch is off here, so the wait registers the event for itself in time to take this
  // string.
  Later arrives(100, [&] { kernel_->FireEvent(NEV_WATCHSCREENSTRING, 0, Address(&shown)); });
  Value handle(0);
  EXPECT_EQ(Call(u"WaitForWatchScreenString", {&handle, 60000}), 0);
  EXPECT_EQ(Show(handle), "i4 6");
  // The text after << is evaluated only when the check fails, and then there is a first entry to
  // show.
  EXPECT_TRUE(sink_->seen.empty()) << sink_->seen.front();
  // Registered for the wait and taken back at its end, in that order.
  EXPECT_EQ(LinesWith(kernel_->Calls(), "Event"), (std::vector<std::string>{"RegisterEvent", "UnregisterEvent"}));
  EXPECT_EQ(Got(u"EnableOnWatchScreenString"), "bool 0");

  // Switched on by the host: it stays, and a string outside a wait fires.
  SwitchOn(u"EnableOnWatchScreenString");
  // The wait finds the event registered by the host, so it must not end that registration when it
  // times out.
  EXPECT_EQ(Call(u"WaitForWatchScreenString", {&handle, 300}), 800);
  EXPECT_EQ(Got(u"EnableOnWatchScreenString"), "bool 1");
  ASSERT_TRUE(kernel_->FireEvent(NEV_WATCHSCREENSTRING, 0, Address(&shown)));
  // The record's first field, the handle 6, is the event's last argument.
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"ee bstr \"ready\" i4 2 i4 3 i4 9 i4 6"}));

  // Shutdown during the wait: 840.
  ASSERT_EQ(script_->Put(u"LastResult", 0), S_OK);
  Later shutdown(100, [&] { script_->Call(u"Shutdown", {}); });
  EXPECT_EQ(Call(u"WaitForWatchScreenString", {&handle, 60000}), 840);
}

TEST_F(ControlEventsTest, ASynchronousMacroReturnsAtItsEnd) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Mode 0: back as soon as it started, nothing registered.
  EXPECT_EQ(Call(u"KbdMacro", {u"<Enter>"}), 0);
  // Mode 0 waits for nothing and so needs no event registration.
  EXPECT_EQ(LinesWith(kernel_->Calls(), "Event"), std::vector<std::string>{});

  ASSERT_EQ(script_->Put(u"KbdMacroMode", 1), S_OK);
  EXPECT_EQ(Got(u"KbdMacroMode"), "i4 1");
  bool ended = false;
  // The macro event carries 1 at its start and 0 at its end. The wait has to let the first pass
  // and return on the second.
  Later running(100, [&] { kernel_->FireEvent(NEV_MACRO, 1, 0); });
  Later end(300, [&] {
    // Set before the event is fired, as firing it is what lets the wait return.
    ended = true;
    kernel_->FireEvent(NEV_MACRO, 0, 0);
  });
  ASSERT_EQ(script_->Put(u"LastResult", 77), S_OK);
  EXPECT_EQ(Call(u"KbdMacro", {u"<Enter>"}), 0);
  EXPECT_TRUE(ended);
  EXPECT_EQ(script_->LastResult(), 0);
  EXPECT_EQ(Got(u"EnableOnMacro"), "bool 1") << "registered for the wait, and it stays";
  // Unlike a watched screen string, both events reach the sink as well as the wait.
  EXPECT_EQ(sink_->seen, (std::vector<std::string>{"f2 i4 1", "f2 i4 0"}));

  // Ended by Shutdown: Result 0, LastResult 10.
  Later shutdown(100, [&] { script_->Call(u"Shutdown", {}); });
  EXPECT_EQ(Call(u"KbdMacro", {u"<Enter>"}), 0);
  EXPECT_EQ(script_->LastResult(), 10);
}

TEST_F(ControlEventsTest, InsertedDataIsCheckedAndKeysCarryNoEmulationKey) {
  ASSERT_NO_FATAL_FAILURE(Start());
  kernel_->Arguments();
  // This call and the next are refused with codes of their own before the kernel is asked: the log
  // read at the end has a single InsertCommsInput line, from the third call.
  EXPECT_EQ(Call(u"InsertCommsInput", {Value::Array(VT_UI1, {0x41}), 1, 0, 0}), 560);
  EXPECT_EQ(Call(u"InsertCommsInput", {Value(0x41), 1, 0, 0}), 570);
  // The count of 2 limits the array of three: "!" is not sent.
  EXPECT_EQ(Call(u"InsertCommsInput", {Value::Array(VT_I1, {0x68, 0x69, 0x21}), 2, 0, 5}), 0);
  // 0x10041 is cut to its low 16 bits, 0x41 or 65. The record's bytes below show it as "65 0",
  // then 97 for the character and a 0 for the emulation key, which the member has no argument for;
  // the 9 is passed beside the record.
  EXPECT_EQ(Call(u"InsertKeyPress", {0x10041, 0x61, 1, 2, 9}), 0);
  EXPECT_EQ(LinesWith(kernel_->Arguments(), "Insert"),
            (std::vector<std::string>{"InsertCommsInput(\"hi\")", "InsertKeyPress({65 0 97 0 0 0 1 0 0 0 2 0 0 0}, 1, 9)"}));
}

}  // namespace
}  // namespace ql::qln4ax::test
