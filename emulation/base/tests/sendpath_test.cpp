// What the session sends to the host, flow control, and its small services.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/eventflags.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"
#include "tinysession.h"

namespace ql::emulation::test {

namespace {

using ql::testing::TempHomeTest;

using EventCalls = std::vector<std::pair<uint32_t, int32_t>>;

// The session lives in an optional so that its lifetime can be placed inside that of the temporary
// home: it is made after the base class has set the home up and destroyed before the base class
// takes it down. Reversing either order would leave the session without its home.
class SendPath : public TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    tiny_.emplace();
  }
  void TearDown() override {
    tiny_.reset();
    TempHomeTest::TearDown();
  }
  // The characters are written as decimal codes: 19 is 0x13, the usual XOFF, and 17 is 0x11, the
  // usual XON. The cases below use 0 for a character that is not set.
  void LoadFlowControl(int xoff, int xon) {
    const std::string file = Home().WriteFile(
        "flow.qlc", "[Session]\nXOFFChar=" + std::to_string(xoff) + "\nXONChar=" + std::to_string(xon) + "\n");
    // The module reads the file through its INI cache, which sees a
    // rewrite within its check interval only when told.
    IniCacheReload(ql::Utf8ToUtf16(file).c_str());
    Session().Load(ql::Utf8ToUtf16(file).c_str(), 0, 0);
  }
  // The ExpEventEnable calls of one flag since the last look.
  EventCalls FlagCalls(uint32_t flag) {
    EventCalls calls;
    for (const auto& call : Tiny().kernel.eventCalls)
      if (call.first == flag) calls.push_back(call);
    // Clears the calls of all flags, not just the one asked for, so a test that wants two flags
    // cannot get the second with another call.
    Tiny().kernel.eventCalls.clear();
    return calls;
  }
  EmulSession& Session() { return *tiny_->session; }
  TinySession& Tiny() { return *tiny_; }

 private:
  std::optional<TinySession> tiny_;
};

TEST_F(SendPath, FlowControlFollowsTheLastByteSent) {
  struct Send {
    std::u16string text;
    int32_t source;
  };
  // One setup and its sends, with the calls expected for the host-input flag (flag 2) and the
  // state the session ends in.
  struct Case {
    int xoff;
    int xon;
    bool hostInput;
    std::vector<Send> sends;
    EventCalls flag2;
    bool xoffSent;
  };
  const int typed = EmulSession::kSourceTyped;
  const int key = EmulSession::kSourceKeyCharacter;
  const int answer = EmulSession::kSourceAnswer;
  // Typed text or a key whose last byte is XOFF turns host input off. With no XON set, the next
  // send turns it on again; with XON 17 a typed "c" does not, but 0x11 does. An answer ending in
  // XOFF does not stop the host. With host input disabled beforehand no flag call is made, yet the
  // XOFF is still remembered.
  const Case cases[] = {
      {19, 0, true, {{u"ab\x13", typed}}, {{2, 0}}, true},
      {19, 0, true, {{u"\x13", typed}, {u"c", typed}}, {{2, 0}, {2, 1}}, false},
      {19, 0, true, {{u"\x13", key}, {u"x", answer}}, {{2, 0}, {2, 1}}, false},
      {19, 0, true, {{u"\x13", answer}}, {{2, 1}}, false},
      {0, 0, true, {{u"\x13", typed}, {u"c", typed}}, {}, false},
      {19, 17, true, {{u"\x13", typed}, {u"c", typed}, {u"\x11", answer}}, {{2, 0}, {2, 1}}, false},
      {19, 17, true, {{u"\x13", typed}, {u"c", typed}}, {{2, 0}}, true},
      {19, 0, false, {{u"\x13", typed}}, {}, true},
  };
  for (const Case& c : cases) {
    LoadFlowControl(c.xoff, c.xon);
    Session().EventEnable(kEventFlagHostInput, c.hostInput ? 1 : 0);
    // Throws away the calls recorded while loading and enabling, so that only those made by the
    // sends are compared.
    FlagCalls(kEventFlagHostInput);
    for (const Send& send : c.sends) Session().SendString(send.text.c_str(), send.source);
    EXPECT_EQ(FlagCalls(kEventFlagHostInput), c.flag2) << "XOFF " << c.xoff << " XON " << c.xon << " sends " << c.sends.size();
    EXPECT_EQ(Session().XoffSent(), c.xoffSent);
  }
}

TEST_F(SendPath, QueuedTypedTextHoldsKeyStringsUntilNotification3) {
  // Sets the result the kernel gives to the next send.
  Tiny().kernel.sendResults = {TE_QUEUED};
  EXPECT_EQ(Session().SendString(u"ls\r", EmulSession::kSourceTyped), TE_QUEUED);
  EXPECT_TRUE(Session().OutputPending());
  EXPECT_TRUE(Session().TypedTextWaiting());
  // While typed text waits in the queue event flag 0 is off; notification 3 ends the wait, turns
  // it on again and is also passed on to the emulation.
  EXPECT_EQ(Tiny().kernel.eventFlags[0], 0);
  Session().Notify(3, 0, 0);
  EXPECT_FALSE(Session().OutputPending());
  EXPECT_FALSE(Session().TypedTextWaiting());
  EXPECT_EQ(Tiny().kernel.eventFlags[0], 1);
  EXPECT_EQ(Tiny().Emulation().Calls().back(), "Notify3");

  // A queued answer counts as pending output but not as waiting typed text, so event flag 0 stays
  // on.
  Tiny().kernel.sendResults = {TE_QUEUED};
  Session().SendString(u"answer", EmulSession::kSourceAnswer);
  EXPECT_TRUE(Session().OutputPending());
  EXPECT_FALSE(Session().TypedTextWaiting());
  EXPECT_EQ(Tiny().kernel.eventFlags[0], 1);
}

TEST_F(SendPath, KernelAnswersComeBackUnchanged) {
  for (int32_t result : {TE_OK, TE_BUFFERFULL, TE_COMMS_NOTCONNECTED, TE_FAIL}) {
    Tiny().kernel.sendResults = {result};
    EXPECT_EQ(Session().SendChar(u'x', EmulSession::kSourceAnswer), result);
  }
  // All four sends reached the kernel, whatever it answered.
  EXPECT_EQ(Tiny().kernel.sends.size(), 4u);
  // Empty input answers 0 without a call to the kernel, so the count of sends stays at four.
  EXPECT_EQ(Session().SendBytes(nullptr, 0, 0), 0);
  EXPECT_EQ(Session().SendString(u"", 0), 0);
  EXPECT_EQ(Tiny().kernel.sends.size(), 4u);
}

TEST_F(SendPath, ToHostMapThenLowBytes) {
  // The mapped values are wider than a byte to show the order of the steps: 'A' becomes 0x1B41 and
  // goes out as 0x41, 'B' becomes 0x2603 and goes out as 0x03. 'C' has no entry and goes out as
  // itself.
  Session().ToHostMap().SetValue(u'A', 0x1B41);
  Session().ToHostMap().SetValue(u'B', 0x2603);
  Session().ToHostMap().SetValue(0x0161, 0x00A8);
  // The euro sign has no byte of the host's code: "?", not its low byte.
  Session().SendString(u"ABC\u20AC\u0161", EmulSession::kSourceTyped);
  EXPECT_EQ(Tiny().kernel.sent, "\x41\x03\x43?\xA8");
  Tiny().kernel.sent.clear();
  const char16_t raw[] = {u'A', 0x1FF};
  // The raw path just cuts to the low byte: 0x1FF goes out as 0xFF and not as "?".
  Session().SendRaw(raw, 2, EmulSession::kSourceAnswer);
  EXPECT_EQ(Tiny().kernel.sent, "\x41\xFF");
}

// Answers a replacement for 'x' and -1, which drops the character, for all others.
class DropsOutput : public tiny::TinyEmulation {
 public:
  using TinyEmulation::TinyEmulation;
  int32_t TranslateOutChar(char16_t character, int32_t) override { return character == u'x' ? u'y' : -1; }
};

TEST(SendPathOutChar, TranslateOutCharReplacesOrDrops) {
  // Declared first so that the temporary home outlives the session made in it.
  ql::testing::TempHome home;
  ql::EmModuleDescriptor descriptor = tiny::Descriptor();
  descriptor.EmSwitchOutChar = true;
  descriptor.CreateEmulation = &ql::CreateEmulationOf<DropsOutput>;
  TinySession tiny(descriptor);
  // With every character dropped there is nothing left to send: the call answers 0 and the kernel
  // is not reached.
  EXPECT_EQ(tiny.session->SendString(u"abc", EmulSession::kSourceTyped), 0);
  EXPECT_TRUE(tiny.kernel.sends.empty());
  tiny.session->SendString(u"axb", EmulSession::kSourceTyped);
  EXPECT_EQ(tiny.kernel.sent, "y");
}

TEST_F(SendPath, ScreenBellAndBreak) {
  // The escape sequence selects red, colour 1, which shows up as the last field of the cell's
  // attribute.
  Tiny().Feed("\x1b[31mHi");
  EXPECT_EQ(Session().ReadChar(0, 1), u'i');
  CellAttr cell{};
  EXPECT_EQ(*Session().ReadCell(&cell, 0, 0), (CellAttr{0, 0, 1}));
  // Row 30 answers character 0 and the attribute {0, 0, 15}.
  EXPECT_EQ(Session().ReadChar(30, 0), 0);
  EXPECT_EQ(*Session().ReadCell(&cell, 30, 0), (CellAttr{0, 0, 15}));
  Session().Beep();
  EXPECT_EQ(Tiny().kernel.bells, 1);
  Session().SendBreak(5, 6);
  EXPECT_EQ(Tiny().kernel.breaks, (std::vector<std::array<uint64_t, 3>>{{0, 5, 6}}));
}

// The last number is the least count of digits, filled up with zeros: 7 with 2 gives "07". Zero
// with a minimum of 0 gives an empty text, and a minimum of 99 gives just four digits. Digits
// above 9 are lower-case letters, up to z for 35.
TEST_F(SendPath, FormatNumber) {
  struct Case {
    uint32_t value;
    uint32_t base;
    int32_t minimum;
    std::u16string text;
  };
  const Case cases[] = {
      {7, 10, 2, u"07"},     {105, 10, 1, u"105"}, {0, 10, 0, u""},       {0, 10, 1, u"0"},
      {255, 16, 4, u"00ff"}, {5, 2, 0, u"101"},    {12, 10, 99, u"0012"}, {35, 36, 0, u"z"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ql::View(Session().FormatNumber(c.value, c.base, c.minimum)), c.text) << c.value << " " << c.base;
}

// The code 1 appears twice and the first entry wins, so 10 and not 30. A code that is missing
// answers 0, which a caller cannot tell from an entry whose value is 0.
TEST(CodePairs, FirstEntryWithTheCode) {
  const CodePair pairs[] = {{1, 10}, {2, 20}, {1, 30}};
  const CodePairTable table{3, pairs};
  EXPECT_EQ(LookupCodePair(table, 1), 10);
  EXPECT_EQ(LookupCodePair(table, 2), 20);
  EXPECT_EQ(LookupCodePair(table, 3), 0);
}

TEST(TabStopsTest, NextNeverMovesTheWrongWay) {
  TabStops tabs;
  // Without any stops the answer is -1, not an edge of the line.
  EXPECT_EQ(tabs.Next(1, 5, 80), -1);
  tabs.Set(8);
  tabs.Set(16);
  // Neither the repeated 8 nor the far-off 500 adds a stop, which leaves two.
  tabs.Set(8);
  tabs.Set(500);
  EXPECT_EQ(tabs.Count(), 2);
  struct Case {
    int32_t direction;
    int32_t column;
    int32_t next;
  };
  // A stop at the starting column does not count, so 8 goes on to 16. Past the last stop the
  // answer is the last column, 79 for a width of 80; before the first it is column 0. Direction 0
  // searches backward like -1.
  const Case cases[] = {
      {1, 3, 8}, {1, 8, 16}, {1, 16, 79}, {1, 79, 79}, {0, 20, 16}, {-1, 16, 8}, {0, 8, 0}, {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(tabs.Next(c.direction, c.column, 80), c.next) << c.direction << " " << c.column;
}

// The circular search wraps at the line's ends and never answers the column
// it starts from.
TEST(TabStopsTest, NextCircularWrapsAndSkipsTheColumnItself) {
  // The answer -1 means there is no other stop to go to. With stops 8 and 100 on a line of 80
  // columns, the search from 8 ignores 100, wraps round to 8 itself and so finds nothing.
  struct Case {
    const char* name;
    std::vector<int32_t> stops;
    int32_t direction;
    int32_t column;
    int32_t next;
  };
  const Case cases[] = {
      {"forward to the next stop", {8, 40}, 1, 8, 40},
      {"forward past the last stop to the first", {8, 40}, 1, 40, 8},
      {"forward from beyond the last stop", {8, 40}, 1, 70, 8},
      {"backward to the previous stop", {8, 40}, -1, 40, 8},
      {"backward before the first stop to the last", {8, 40}, -1, 8, 40},
      {"direction 0 searches backward", {8, 40}, 0, 20, 8},
      {"backward from column 0", {8, 40}, -1, 0, 40},
      {"a lone stop at the column, forward", {12}, 1, 12, -1},
      {"a lone stop at the column, backward", {12}, -1, 12, -1},
      {"a lone stop elsewhere, forward", {12}, 1, 30, 12},
      {"a stop past the width is not on the line", {8, 100}, 1, 8, -1},
      {"the last column", {79}, 1, 0, 79},
      {"no stops", {}, 1, 8, -1},
      {"no stops, backward", {}, -1, 8, -1},
  };
  for (const Case& c : cases) {
    TabStops tabs;
    for (int32_t stop : c.stops) tabs.Set(stop);
    EXPECT_EQ(tabs.NextCircular(c.direction, c.column, 80), c.next) << c.name;
  }
}

TEST(TabStopsTest, ColumnTabsSettingAndSnapshot) {
  TabStops tabs;
  // The -1 ends the list, so 20 is not taken and two stops remain.
  const int32_t defaults[] = {4, 12, -1, 20};
  tabs.InitFromList(defaults);
  EXPECT_EQ(tabs.Count(), 2);
  // The setting "-2" leaves the default stops in force, and 12 is still set.
  tabs.LoadColumnTabs(u"-2");
  EXPECT_TRUE(tabs.IsSet(12));
  // The setting counts columns from 1 and the stops count from 0, so 9, 17 and 25 become 8, 16 and
  // 24. The new list replaces the defaults, and saving adds the one back.
  tabs.LoadColumnTabs(u"9,17,25");
  EXPECT_EQ(tabs.Count(), 3);
  EXPECT_TRUE(tabs.IsSet(8) && tabs.IsSet(16) && tabs.IsSet(24));
  EXPECT_EQ(tabs.SaveColumnTabs(), u"9,17,25");
  tabs.Clear(16);
  // Restore undoes the Clear before it, as its snapshot still holds the stop at 16.
  tabs.Restore();
  EXPECT_TRUE(tabs.IsSet(16));
  // "-1" stands for no stops at all, both when loading and when saving.
  tabs.LoadColumnTabs(u"-1");
  EXPECT_FALSE(tabs.Any());
  EXPECT_EQ(tabs.SaveColumnTabs(), u"-1");
  // Entries that are no usable column are skipped one by one: 0, a letter and 201 go, and the 3
  // after them is still read.
  tabs.LoadColumnTabs(u"0,x,201,3");
  EXPECT_EQ(tabs.SaveColumnTabs(), u"3");
}

class PacketEmulation : public tiny::TinyEmulation {
 public:
  using TinyEmulation::TinyEmulation;
  void ReceivePacket(const uint16_t* data, int32_t length, int32_t status) override {
    // Keeps a copy, so that the test can look at the packet after the call has returned.
    received.assign(data, data + length);
    lastStatus = status;
  }
  std::vector<uint16_t> received;
  int32_t lastStatus = -1;
};

TEST(Packets, ReachTheEmulationWidenedWhenSwitchedOn) {
  ql::testing::TempHome home;
  ql::EmModuleDescriptor descriptor = tiny::Descriptor();
  descriptor.EmSwitchPacket = true;
  descriptor.CreateEmulation = &ql::CreateEmulationOf<PacketEmulation>;
  TinySession tiny(descriptor);
  const uint8_t data[] = {0x01, 0xFF};
  EXPECT_EQ(tiny.session->ReceivePacket(data, 2, 7), 2);
  // The cast holds because CreateEmulation above was set to make a PacketEmulation.
  auto& emulation = static_cast<PacketEmulation&>(*tiny.session->Emulation());
  // 0xFF arrives as 0x00FF: the bytes are widened without a sign.
  EXPECT_EQ(emulation.received, (std::vector<uint16_t>{0x01, 0xFF}));
  EXPECT_EQ(emulation.lastStatus, 7);
  TinySession characterMode;
  // A session with the unchanged descriptor still reports both bytes as taken.
  EXPECT_EQ(characterMode.session->ReceivePacket(data, 2, 0), 2);
}

}  // namespace

}  // namespace ql::emulation::test
