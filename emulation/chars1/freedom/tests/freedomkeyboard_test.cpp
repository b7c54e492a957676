// The keyboard: the key tables against the freedom100 terminfo entry, the
// PC key map, the lock, Break, the Local ESC key and the local execution of
// key strings by class.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "freedomharness.h"
#include "testing/tput.h"
#include "text/utf16.h"

namespace ql::freedom::test {
namespace {

// Tests build a fresh FreedomHarness, feed it host bytes, press keys, and then read back what was
// sent, what the screen shows, and which mode holds. A key press sends its string at once, but its
// effect on the screen waits in the input queue. That is why an empty Feed comes before the checks
// of text or cursor that depend on a key.
constexpr int32_t kReturnKey = 23;
constexpr int32_t kUpArrowKey = 24;

TEST(FreedomKeys, DefaultStringsMatchTheTerminfoEntry) {
  struct Case {
    int32_t key;
    const char* capability;
  };
  const Case cases[] = {
      {1, "kf1"},  {2, "kf2"},  {3, "kf3"},  {4, "kf4"},  {5, "kf5"},         {6, "kf6"},   {7, "kf7"},
      {8, "kf8"},  {9, "kf9"},  {10, "kf10"}, {24, "kcuu1"}, {25, "kcud1"}, {27, "kcuf1"}, {70, "kcub1"},
      {22, "khome"}, {72, "kcbt"}, {29, "kbs"},
  };
  // The key strings are UTF-16 and the terminfo strings are bytes, so they are compared after
  // conversion to UTF-8.
  FreedomHarness f;
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(f.KeyString(c.key, true)), ql::testing::Tput("freedom100", c.capability)) << c.capability;
}

TEST(FreedomKeys, TablesOfTheKeys) {
  std::set<int32_t> ids;
  const EmKeyListEntry* names = KeyNames();
  int32_t count = 0;
  // The table has no length of its own; the entry with id -1 ends it, and count is left as the
  // index of that entry.
  for (; names[count].id != -1; ++count) ids.insert(names[count].id);
  EXPECT_EQ(count, kEmulationKeyCount);
  // 206 distinct ids with lowest 1 and highest 206 leave no gap in the numbering.
  EXPECT_EQ(ids.size(), 206u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 206);
  EXPECT_EQ(std::u16string(names[0].name), u"Backspace");
  EXPECT_EQ(std::u16string(names[7].name), u"CTRL F10");
  EXPECT_EQ(std::u16string(names[count - 1].name), u"Up Arrow");
  // The 206 keys and the closing entry with id -1 make 207.
  EXPECT_EQ(KeyDescriptions().size(), 207u);
  EXPECT_EQ(KeyDescriptions().back().id, -1);

  FreedomHarness f;
  struct Case {
    int32_t key;
    std::u16string text;
  };
  // Some strings begin with the control character 0x01, others with the two characters "^A", and
  // the two must not be mixed up. A key without a string gives the text "(none)". Literals such as
  // "\x1b" "7" are split because a hex escape would take the digit after it as its own.
  const Case strings[] = {
      {16, u"\x01O\r"},   {45, u"\x01`\r"}, {95, u"\x80"},   {110, u"\x8F"},    {111, u"^A \r"},
      {144, u"^AA\r"},    {116, u"^A\r"},   {171, u"^A\\r"}, {206, u"^A\x7F\r"}, {31, u"0"},
      {87, u","},         {64, u"\x1b" u"7"}, {92, u"\x7F"},  {66, u"\x1A"},     {69, u"\n"},
      {90, u"(none)"},    {91, u"(none)"},  {93, u"(none)"},
  };
  for (const Case& c : strings) EXPECT_EQ(f.KeyString(c.key, true), c.text) << "key " << c.key;
  f.PressKey(144);
  EXPECT_EQ(f.Sent(), "^AA\r") << "the caret pair goes out as its two characters";
}

TEST(FreedomKeys, PcKeysThroughTheDefaultMap) {
  struct Case {
    uint16_t pcKey;
    std::string sent;
  };
  // The low byte does not decide alone: 0x002E sends DEL but 0x402E sends ESC W, while 0x0026 and
  // 0x4026 both send 0x0B.
  const Case cases[] = {
      {0x70, "\x01@\r"},           {0x0470, "\x01L\r"} /* Alt+F1: F13 */, {0x0170, "\x01`\r"},
      {0x0270, "\x80"},            {0x4026, "\x0b"},                      {0x0026, "\x0b"},
      {0x4225, "\x08"},            {0x4023, "\x1b" "7"},                  {0x002E, "\x7f"},
      {0x402E, "\x1bW"},           {0x006D, ","},                         {0x026A, "-"},
      {0x0109, "\x1bI"},           {0x400D, "\r"},                        {0x4221, ""} /* EDIT Page */,
  };
  for (const Case& c : cases) {
    FreedomHarness f;
    f.PressPcKey(c.pcKey);
    EXPECT_EQ(f.Sent(), c.sent) << std::hex << c.pcKey;
  }
}

TEST(FreedomKeys, TheLockRingsForEveryKey) {
  FreedomHarness f;
  // ESC # sets the lock. The six key actions that follow ring once each, whether they would send a
  // string, a Break or a character.
  f.Feed("\x1b#");
  f.PressKey(1);
  f.PressKey(kBreakKey);
  f.PressKey(kLocalEscKey);
  f.PressPcKey('A', u'a');
  f.PressPcKey(0x70);
  f.Type(u"z");
  EXPECT_EQ(f.Bells(), 6);
  EXPECT_EQ(f.Sent(), "");
  EXPECT_EQ(f.Kernel().breaks, 0);
  // An accepted Local ESC key would have left the line mode at kLocalCommand.
  EXPECT_EQ(f.Terminal().Modes().LineMode(), ModeFlags::kFullDuplex);
  // ESC " releases the lock, so Break is counted and the bell count stays at 6.
  f.Feed("\x1b\"");
  f.PressKey(kBreakKey);
  EXPECT_EQ(f.Kernel().breaks, 1);
  EXPECT_EQ(f.Sent(), "") << "Break sends no string";
  EXPECT_EQ(f.Bells(), 6);
}

TEST(FreedomKeys, LocalEscOnlyOnline) {
  for (const char* mode : {"\x1b" "B", "\x1b" "c"}) {
    FreedomHarness f;
    f.Feed(mode);
    const uint32_t lineMode = f.Terminal().Modes().LineMode();
    f.PressKey(kLocalEscKey);
    // Had the Local ESC key queued its ESC, this H would complete ESC H, which toggles auto
    // scroll, and nothing would show on row 0.
    f.PressPcKey('H', u'H');
    f.Feed("");
    EXPECT_EQ(f.Terminal().Modes().LineMode(), lineMode) << mode;
    EXPECT_EQ(f.Text(0), "H") << "the key after it is an ordinary key";
    EXPECT_EQ(f.Sent(), "");
  }
}

TEST(FreedomKeys, LocalExecutionByClass) {
  {
    // Half duplex: Return (class 5) is executed here while the host input
    // waits for it.
    FreedomHarness f;
    // ESC D H selects half duplex, and "abc" puts the cursor on column 3, so the CR executed here
    // is seen as a return to column 0.
    f.Feed("\x1b" "DH" "abc");
    f.PressKey(kReturnKey);
    EXPECT_EQ(f.Sent(), "\r");
    EXPECT_FALSE(f.Session().HostInputEnabled()) << "host input waits for the local execution";
    f.Feed("");
    EXPECT_TRUE(f.Session().HostInputEnabled());
    EXPECT_EQ(f.At(), std::make_pair(0, 0));
    // Host input would go off at once if the string were queued for local execution, so no Feed is
    // needed before the check.
    f.PressKey(1);
    EXPECT_TRUE(f.Session().HostInputEnabled()) << "F1 (class 1) is never executed";
  }
  {
    // Full duplex with local edit: Up Arrow (class 4) moves the cursor too.
    FreedomHarness f;
    // ESC k turns local edit on and ESC l below turns it off; the same key then moves the cursor
    // from row 5 to row 4 only in the first case.
    f.Feed(At(5, 5) + "\x1bk");
    f.PressKey(kUpArrowKey);
    EXPECT_EQ(f.Sent(), "\x0b");
    f.Feed("");
    EXPECT_EQ(f.At(), std::make_pair(4, 5));
    f.Feed("\x1bl");
    f.PressKey(kUpArrowKey);
    f.Feed("");
    EXPECT_EQ(f.At(), std::make_pair(4, 5)) << "without local edit only the host sees it";
  }
  {
    // Class 3: always.
    FreedomHarness f;
    // The definition reads as key 1, class 3, string "X", with 0x19 as its end. The session is in
    // full duplex without local edit, yet the X is shown as well as sent.
    f.Feed("\x1b|13X\x19");
    f.PressKey(1);
    f.Feed("");
    EXPECT_EQ(f.Sent(), "X");
    EXPECT_EQ(f.Text(0), "X");
    f.Terminal().Reset(0, 0, 0);
    EXPECT_EQ(f.Terminal().KeyClass(1), '1') << "a reset restores the classes";
  }
}

}  // namespace
}  // namespace ql::freedom::test
