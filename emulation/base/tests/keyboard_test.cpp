// The key paths, key strings, the key map and EmKeyMapMngr.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "emulbase/emexports.h"
#include "text/utf16.h"
#include "tinysession.h"

namespace ql::emulation::test {

namespace {

using ql::testing::TempHome;

// What reached the host, as characters with their send source.
struct Out {
  char16_t character;
  int32_t source;
  bool operator==(const Out&) const = default;
};

// Records what is sent and offered, and consumes the typed characters it is
// told to.
class KeyRecorder : public tiny::TinyEmulation {
 public:
  using TinyEmulation::TinyEmulation;
  // Returning the character unchanged lets it go on to the kernel, so the same text can be checked
  // here with its source and in the fake kernel's sent bytes.
  int32_t TranslateOutChar(char16_t character, int32_t source) override {
    out.push_back({character, source});
    return character;
  }
  bool FilterKey(PcKeyEvent& event, int32_t key) override {
    offered.push_back({event.character, key});
    // The test for a key other than 0 matters because consumedKey is 0 by default: without it,
    // every offer that carries no emulation key would be consumed.
    return event.character == consumed || (key != 0 && key == consumedKey);
  }
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override {
    shifts.push_back({oldState, newState, changed});
  }
  std::vector<Out> out;
  std::vector<std::pair<char16_t, int32_t>> offered;
  std::vector<std::array<uint32_t, 3>> shifts;
  // Must differ from 0xFFFF, which Key() passes for an event without a character. With that value
  // here, such events would be consumed by default.
  char16_t consumed = 0xFFFE;  // none
  int32_t consumedKey = 0;
};

// The tiny emulation's descriptor with the switches for the three overridden hooks turned on and
// its factory replaced, so that sessions opened with it hold a KeyRecorder.
ql::EmModuleDescriptor RecordingDescriptor() {
  ql::EmModuleDescriptor descriptor = tiny::Descriptor();
  descriptor.EmSwitchOutChar = true;
  descriptor.EmSwitchFilterKey = true;
  descriptor.EmSwitchShiftState = true;
  descriptor.CreateEmulation = &ql::CreateEmulationOf<KeyRecorder>;
  return descriptor;
}

std::vector<Out> Outs(std::u16string_view text, int32_t source) {
  std::vector<Out> outs;
  for (char16_t c : text) outs.push_back({c, source});
  return outs;
}

// Builds a key event. The tests use type 1 for pressed, 2 for released and 3 for repeated, and
// 0xFFFF for no character.
PcKeyEvent Key(uint16_t pcKey, uint16_t character = 0xFFFF, int32_t type = 1, uint32_t shift = 0) {
  return {pcKey, character, 0, type, shift};
}

class Keyboard : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    // The temporary home has to exist before the session opens, and TearDown closes the session
    // before the home goes away.
    TempHomeTest::SetUp();
    descriptor_ = RecordingDescriptor();
    tiny_.emplace(descriptor_);
  }
  void TearDown() override {
    tiny_.reset();
    TempHomeTest::TearDown();
  }
  EmulSession& Session() { return *tiny_->session; }
  // The cast holds only because the session was opened with the recording descriptor. The
  // reference ends with the session in TearDown.
  KeyRecorder& Recorder() { return static_cast<KeyRecorder&>(*Session().Emulation()); }
  std::vector<Out>& Sent() { return Recorder().out; }
  TinySession& Tiny() { return *tiny_; }

 private:
  ql::EmModuleDescriptor descriptor_;
  std::optional<TinySession> tiny_;
};

TEST_F(Keyboard, KeyPressEdgeCases) {
  // Released: only a kernel-chosen emulation key counts; nothing is sent.
  EXPECT_FALSE(Session().KeybPress(Key(0x70, 0xFFFF, 2), 0));
  // The same release as above, but with an emulation key already in the event. It counts as
  // handled and still sends nothing.
  PcKeyEvent released = Key(0x70, 0xFFFF, 2);
  released.emulationKey = 3;
  EXPECT_TRUE(Session().KeybPress(released, 0));
  EXPECT_TRUE(Sent().empty());
  // Mapped to key 5, whose string is ABC: sent as a key string.
  EXPECT_TRUE(Session().KeybPress(Key(0x241), 0));
  EXPECT_EQ(Sent(), Outs(u"ABC", EmulSession::kSourceKeyString));
  // Repeated like pressed.
  Sent().clear();
  EXPECT_TRUE(Session().KeybPress(Key(0x241, 0xFFFF, 3), 0));
  EXPECT_EQ(Sent(), Outs(u"ABC", EmulSession::kSourceKeyString));
  // Unmapped with a character: the character; without: nothing.
  Sent().clear();
  EXPECT_TRUE(Session().KeybPress(Key(0x41, u'a'), 4));
  EXPECT_EQ(Sent(), Outs(u"a", EmulSession::kSourceKeyCharacter));
  EXPECT_EQ(Session().LastTextFlags(), 4u);
  Sent().clear();
  EXPECT_FALSE(Session().KeybPress(Key(0x42), 0));
  EXPECT_TRUE(Sent().empty());
  // Clearing the recorder does not touch the kernel's bytes, so this is the sum of the whole test:
  // ABC for the press, ABC for the repeat and the single "a".
  EXPECT_EQ(Tiny().kernel.sent, "ABCABCa");
}

TEST_F(Keyboard, TheEmulationSeesKeysFirst) {
  // PC key 0x70 is mapped to this key by default. Once the emulation consumes it, the press counts
  // as handled, nothing is sent, and the flags are remembered all the same.
  Recorder().consumedKey = tiny::kKeyPf1;
  EXPECT_TRUE(Session().KeybPress(Key(0x70), 7));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Session().LastKeyFlags(), 7u);
  // A key given directly, without a PC key, passes the same filter. The next key is not consumed,
  // so its string goes out.
  Session().VirtualKey(tiny::kKeyPf1, 0);
  EXPECT_TRUE(Sent().empty());
  Session().VirtualKey(tiny::kKeyPf2, 0);
  EXPECT_EQ(Sent(), Outs(u"\x1bOQ", EmulSession::kSourceKeyString));
}

TEST_F(Keyboard, TypedTextWithoutTheConsumedCharacters) {
  Recorder().consumed = u'A';
  Session().KeybString(u"AB", 2, 9);
  EXPECT_EQ(Sent(), Outs(u"B", EmulSession::kSourceTyped));
  EXPECT_EQ(Session().LastTextFlags(), 9u);
  // With its only character consumed nothing is left to send, so the count stays at the one
  // character from before.
  Session().KeybString(u"A", 1, 0);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Keyboard, ShiftChangesCountOnlyInTheMask) {
  Session().KeybPress(Key(0x10, 0xFFFF, 1, 0x0001), 0);
  // Only bit 0x10000 changes here. It lies outside the mask, so the emulation is not told, but the
  // new state is kept: the release that follows reports 0x10001 as the old state, with 0x10001 to
  // 0x10000 giving the changed bit 1.
  Session().KeybPress(Key(0x10, 0xFFFF, 1, 0x10001), 0);
  Session().KeybPress(Key(0x10, 0xFFFF, 2, 0x10000), 0);
  EXPECT_EQ(Recorder().shifts, (std::vector<std::array<uint32_t, 3>>{{0, 1, 1}, {0x10001, 0x10000, 1}}));
  Session().SetShiftMask(0x2);
  // From 0x10000 to 0x1 two bits change, but neither is in the new mask 0x2, so no third call
  // comes.
  Session().KeybPress(Key(0x10, 0xFFFF, 1, 0x1), 0);
  EXPECT_EQ(Recorder().shifts.size(), 2u);
}

TEST_F(Keyboard, SuspendedKeysAreNotHandled) {
  Session().SuspendKeyHandling();
  EXPECT_FALSE(Session().KeybPress(Key(0x241), 0));
  EXPECT_TRUE(Sent().empty());
  Session().ResumeKeyHandling();
  EXPECT_TRUE(Session().KeybPress(Key(0x241), 0));
  EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(Keyboard, KeyStringsSessionFirstThenEnabledDefaults) {
  // The last argument says whether the module's default strings may answer. Without them only
  // strings stored in the session count, and there are none yet.
  EXPECT_EQ(Session().GetKeyString(tiny::kKeyPf1, true), u"\x1bOP");
  EXPECT_EQ(Session().GetKeyString(tiny::kKeyPf1, false), std::nullopt);
  Recorder().keyStrings_[0].enabled = 0;
  EXPECT_EQ(Session().GetKeyString(tiny::kKeyPf1, true), u"other");
  Session().AddKeyString(tiny::kKeyPf1, u"mine", 4);
  // Adding does not replace: the first string added for a key keeps answering. Removal then takes
  // both away, or "second" would be found in place of the default.
  Session().AddKeyString(tiny::kKeyPf1, u"second", 6);
  EXPECT_EQ(Session().GetKeyString(tiny::kKeyPf1, false), u"mine");
  Session().RemoveKeyString(tiny::kKeyPf1);
  EXPECT_EQ(Session().GetKeyString(tiny::kKeyPf1, true), u"other");
  EXPECT_EQ(Session().GetKeyString(99, true), std::nullopt);
}

TEST(KeyStringTables, OnlyTheModulesCountOfTablesIsSearched) {
  TempHome home;
  ql::EmModuleDescriptor one = tiny::Descriptor();
  // With the first default turned off, the search could only succeed in a further table, which
  // this count excludes. With the unreduced count the same key answers "other".
  one.EmKeyStringTableCount = 1;
  TinySession tiny(one);
  tiny.Emulation().keyStrings_[0].enabled = 0;
  EXPECT_EQ(tiny.session->GetKeyString(tiny::kKeyPf1, true), std::nullopt);
}

TEST_F(Keyboard, LongKeyStringsAreSentAsTheirFirst80Characters) {
  Session().VirtualKey(tiny::kKeyLong, 0);
  EXPECT_EQ(Sent().size(), 80u);
  // The stored string stays longer than what is sent: the lookup returns it whole, and the cut to
  // 80 happens on the way out.
  EXPECT_EQ(Tiny().kernel.sent,
            ql::Utf16ToUtf8(std::u16string_view(Session().GetKeyString(tiny::kKeyLong, true)->data(), 80)));
}

TEST_F(Keyboard, SetKeyStringConvertsHexEscapes) {
  struct Case {
    std::u16string text;
    std::u16string stored;
  };
  // Hex digits after %x are split into pairs, each written out as a backslash, an x and its
  // digits. The fourth notation takes all the digits that remain, so 1b4142434445 ends in
  // \x434445. A percent sign without an x is dropped and the character after it stays.
  const Case cases[] = {
      {u"%x1b41", u"\\x1b\\x41"}, {u"a%qb", u"aqb"}, {u"%x", u""}, {u"%x1b4142434445", u"\\x1b\\x41\\x42\\x434445"},
      {u"%xf", u"\\xf"},          {u"50%", u"50"},
  };
  for (const Case& c : cases) {
    // Setting replaces what the key had, so one key number can serve all the cases.
    Session().SetKeyString(20, c.text.c_str(), static_cast<int32_t>(c.text.size()));
    EXPECT_EQ(Session().GetKeyString(20, false), c.stored) << ql::Utf16ToUtf8(c.text);
  }
  // Stored text goes out as it is.
  Session().SetKeyString(20, u"%x1b", 4);
  // What goes out is the four characters backslash, x, 1 and b, not one escape byte. The loop
  // above stored strings without sending, so nothing else is in the kernel's bytes.
  Session().VirtualKey(20, 0);
  EXPECT_EQ(Tiny().kernel.sent, "\\x1b");
}

// A key's string as the host sent it keeps every unit; the key-text form
// reads its count and no further, stopping early only at a NUL within it.
TEST_F(Keyboard, KeyStringsAsSentAndFromKeyText) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    bool asSent;
    std::u16string text;
    std::u16string stored;
  };
  // The s suffix takes the literal's full length, so the NUL units inside these texts are part of
  // the count.
  const Case cases[] = {
      {"APercentKeptAsSent", true, u"50%", u"50%"},
      {"AHexNotationKeptAsSent", true, u"%x1b", u"%x1b"},
      {"ANulKeptAsSent", true, u"a\0b"s, u"a\0b"s},
      {"AnEmptyStringAsSent", true, u"", u""},
      {"KeyTextStopsAtANul", false, u"ab\0cd"s, u"ab"},
      {"KeyTextDropsALonePercent", false, u"50%", u"50"},
  };
  for (const Case& c : cases) {
    // The text alone on the heap, without a terminator after its count.
    const std::vector<char16_t> units(c.text.begin(), c.text.end());
    const auto count = static_cast<int32_t>(units.size());
    // An older string is there before each call, so the check also shows that both ways of storing
    // replace it. For the empty case the answer must be an empty string, neither "old" nor no
    // string at all.
    Session().AddKeyString(20, u"old", 3);
    if (c.asSent)
      Session().StoreKeyString(20, units.data(), count);
    else
      Session().SetKeyString(20, units.data(), count);
    EXPECT_EQ(Session().GetKeyString(20, false), c.stored) << c.name;
  }
  // The count ends the key text: what lies beyond it is not read.
  const std::vector<char16_t> unterminated{u'a', u'b', u'c'};
  Session().SetKeyString(20, unterminated.data(), 2);
  EXPECT_EQ(Session().GetKeyString(20, false), u"ab");
  Session().SetKeyString(20, unterminated.data(), 3);
  EXPECT_EQ(Session().GetKeyString(20, false), u"abc");
  Session().StoreKeyString(20, u"50%", 3);
  Session().VirtualKey(20, 0);
  EXPECT_EQ(Tiny().kernel.sent, "50%");
}

TEST_F(Keyboard, OverlongKeyTextIsCut) {
  const std::u16string text(2000, u'k');
  Session().SetKeyString(21, text.c_str(), 2000);
  // Text that is too long is stored shortened, one unit below the limit, and not refused.
  EXPECT_EQ(Session().GetKeyString(21, false)->size(), EmulSession::kKeyTextUnits - 1);
}

// Sends one key map request and gives back its result. The start value 0xDEAD keeps a request that
// writes no result from passing for one that answers 0.
uint64_t Request(EmulSession& session, int32_t request, int64_t argument = 0, const void* pointer = nullptr) {
  uint64_t result = 0xDEAD;
  EXPECT_EQ(EmKeyMapMngr(&session, request, argument, const_cast<void*>(pointer), &result), 0);
  return result;
}

// Goes through the exported entry points, since the key map manager is one of them. Initialising
// comes before opening, and closing before finalising.
class KeyMapRequests : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    EmInitialise();
    void* handle = nullptr;
    ASSERT_EQ(EmOpenSession(kernel_.Session(), ql::testing::FakeKernel::Module(), &handle), 0);
    session_ = static_cast<EmulSession*>(handle);
  }
  void TearDown() override {
    EmCloseSession(session_);
    EmFinalise();
    TempHomeTest::TearDown();
  }
  EmulSession& Session() { return *session_; }

 private:
  ql::testing::FakeKernel kernel_;
  EmulSession* session_ = nullptr;
};

TEST_F(KeyMapRequests, MappingRequests) {
  EXPECT_EQ(Request(Session(), 2, 0x70), 1u);
  // Request 3 carries the emulation key as a number in the pointer argument. A 0 there removes the
  // mapping, as the lookup with request 2 shows next.
  EXPECT_EQ(Request(Session(), 3, 0x70, reinterpret_cast<void*>(uintptr_t{0})), 0u);
  EXPECT_EQ(Request(Session(), 2, 0x70), 0u);
  Request(Session(), 3, 0x99, reinterpret_cast<void*>(uintptr_t{0}));
  // Two of the three default pairs are left after the removal. Mapping the unknown key 0x99 to 0
  // adds no entry.
  EXPECT_EQ(Session().KeyMap().Count(), 2);
  // Only the low 16 bits are the emulation key, so 0x10005 is looked up as 5.
  Request(Session(), 3, 0x99, reinterpret_cast<void*>(uintptr_t{0x10005}));
  EXPECT_EQ(Request(Session(), 2, 0x99), 5u);
  // The answer is an address to a list that ends in 0. Key 0x99 was mapped last and still comes
  // before 0x241.
  const auto* pcKeys = reinterpret_cast<const uint32_t*>(Request(Session(), 4, 5));
  EXPECT_EQ(pcKeys[0], 0x99u);
  EXPECT_EQ(pcKeys[1], 0x241u);
  EXPECT_EQ(pcKeys[2], 0u);

  // The pair with PC key 0 ends the list, which replaces the whole map. Read back, the pairs are
  // in order of PC key, and the end pair has -1 as its emulation key.
  const KeyPair list[] = {{30, 7}, {10, 3}, {20, 3}, {0, 0}};
  EXPECT_EQ(Request(Session(), 10, 0, list), 0u);
  const auto* pairs = reinterpret_cast<const KeyPair*>(Request(Session(), 9));
  const std::vector<std::pair<int, int>> expected = {{10, 3}, {20, 3}, {30, 7}, {0, -1}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pairs[i].pcKey, expected[i].first);
    EXPECT_EQ(pairs[i].emulationKey, expected[i].second);
  }
  EXPECT_EQ(Request(Session(), 11), 0u);
}

TEST_F(KeyMapRequests, NameRequests) {
  const auto* names = reinterpret_cast<const EmKeyListEntry*>(Request(Session(), 1));
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(ql::View(names[1].name), u"PF2");
  EXPECT_EQ(ql::View(reinterpret_cast<const char16_t*>(Request(Session(), 7, tiny::kKeyAbc))), u"ABC");
  EXPECT_EQ(Request(Session(), 7, 99), 0u);
  // The result is compared as an address: the module's own table is handed out.
  EXPECT_EQ(Request(Session(), 8), reinterpret_cast<uint64_t>(tiny::Descriptor().SecondKeyTable));
}

TEST_F(KeyMapRequests, SaveAndLoadRoundTripThroughTheKeysSection) {
  // Stale entries in the module's section show that saving rewrites that section whole, while the
  // other section keeps its content.
  const std::string path = Home().WriteFile("keys.kbd", "[Other]\nx=1\n[TINY_Keys]\nCount=9\n1=1\nold=2\n");
  const std::u16string file = ql::Utf8ToUtf16(path);
  const KeyPair list[] = {{30, 7}, {10, 3}, {0, 0}};
  Request(Session(), 10, 0, list);
  EXPECT_EQ(Request(Session(), 5, 0, file.c_str()), 0u);
  EXPECT_EQ(TempHome::ReadFile(path), "[Other]\r\nx=1\r\n\r\n[TINY_Keys]\r\nCount=2\r\n10=3\r\n30=7\r\n");

  // Back to the defaults first, so that the pairs checked below can only come from the file.
  Session().ResetKeyMap();
  EXPECT_EQ(Request(Session(), 6, 0, file.c_str()), 0u);
  EXPECT_EQ(Session().KeyMap().Count(), 2);
  EXPECT_EQ(Session().KeyMap().Lookup(30), 7);
  EXPECT_EQ(Session().KeyMap().Lookup(0x70), 0) << "the loaded pairs replace the defaults";
}

TEST_F(KeyMapRequests, LoadTakesAtMostCountKeysAndSkipsKeysWithoutValues) {
  struct Case {
    std::string section;
    std::vector<std::pair<int, int>> pairs;
  };
  // A count of 0 or a missing one leaves the map alone. With count=2 the first two entries in file
  // order, 50 and 40, are taken and 60 is not. In the last case the entries without a usable key
  // or value do not all use up the count of 3, or 60 would not be reached.
  const Case cases[] = {
      {"Count=0\n50=5\n", {{0x70, 1}, {0x71, 2}, {0x241, 5}}},  // the defaults stay
      {"", {{0x70, 1}, {0x71, 2}, {0x241, 5}}},
      {"count=2\n50=5\n40=4\n60=6\n", {{40, 4}, {50, 5}}},
      {"Count=3\n50=\nname=9\n40=4\nCOUNT=3\n60=6\n", {{40, 4}, {60, 6}}},
  };
  for (const Case& c : cases) {
    const std::u16string file = ql::Utf8ToUtf16(Home().WriteFile("keys.kbd", "[TINY_Keys]\n" + c.section));
    // Each case starts from the default pairs, so those left unchanged can be told from those
    // replaced.
    Session().ResetKeyMap();
    Request(Session(), 6, 0, file.c_str());
    std::vector<std::pair<int, int>> pairs;
    for (const KeyPair* pair = Session().KeyMap().Pairs(); pair->pcKey != 0; ++pair)
      pairs.emplace_back(pair->pcKey, pair->emulationKey);
    EXPECT_EQ(pairs, c.pairs) << c.section;
  }
}

TEST(EmulKeyMapLimits, AtMost128PcKeysAreListed) {
  TempHome home;
  TinySession tiny;
  // Maps 200 PC keys, 1000 to 1199, to one emulation key, more than the list can hold. The
  // counting below relies on a 0 after the last listed key even when the list is full.
  for (uint16_t pcKey = 1000; pcKey < 1200; ++pcKey) tiny.session->KeyMap().SetMapping(pcKey, 9);
  const uint32_t* listed = tiny.session->KeyMap().PcKeysOf(9);
  size_t count = 0;
  while (listed[count]) ++count;
  EXPECT_EQ(count, EmulKeyMap::kMaxPcKeysListed);
  EXPECT_EQ(listed[0], 1000u);
}

}  // namespace

}  // namespace ql::emulation::test
