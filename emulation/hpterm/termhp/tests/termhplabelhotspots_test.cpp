// The label fields as the window's buttons: kernel message 14 removes the
// module's hotspots and adds one permanent raised button per field at the
// display's width, pressing f1-f8; a width already shown is left alone, and
// the buttons go when the emulation stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

// Turns the kernel messages a terminal leaves behind into a list of subcommands and buttons, and
// compares that list after each change of width, mode or state. Collect clears the messages it has
// read, so each call covers only what happened since the one before. A new harness already has the
// messages of its start, which a test must collect or clear before it looks at anything later.
struct Button {
  std::u16string name;
  int32_t left;
  int32_t right;
  std::u16string action;
};

// The hotspot messages since the last clear: the subcommands, and the
// buttons the adds carried.
struct HotspotMessages {
  std::vector<WPARAM> subcommands;
  std::vector<Button> added;
};

// Messages and their records run in parallel, so one index serves both, and a record is read as a
// HotSpotRecord only for an add. The texts are copied into Button before ClearMessages runs.
HotspotMessages Collect(TermHpHarness& hp) {
  HotspotMessages found;
  const auto& messages = hp.Kernel().messages;
  for (size_t i = 0; i < messages.size(); ++i) {
    if (messages[i].first != kKernelMsgHotspots) continue;
    found.subcommands.push_back(messages[i].second);
    if (messages[i].second != static_cast<WPARAM>(kHotspotCmdAdd)) continue;
    const auto* record = reinterpret_cast<const HotSpotRecord*>(hp.Kernel().messageRecords[i]);
    EXPECT_EQ(record->actionType, kHotspotActionKeyString);
    EXPECT_EQ(record->buttonStyle, kHotspotStyleRaised);
    EXPECT_EQ(record->permanent, 1);
    EXPECT_EQ(record->top, 24);
    EXPECT_EQ(record->bottom, 25);
    found.added.push_back({record->name, record->left, record->right, record->actionText});
  }
  hp.Kernel().ClearMessages();
  return found;
}

// Compared as a whole, this fixes the order as well as the number: the removal must come first, or
// it would take the new buttons away too.
const std::vector<WPARAM> kRemoveThenAddEight = {kHotspotCmdRemoveRunTime, kHotspotCmdAdd, kHotspotCmdAdd,
                                                 kHotspotCmdAdd,           kHotspotCmdAdd, kHotspotCmdAdd,
                                                 kHotspotCmdAdd,           kHotspotCmdAdd, kHotspotCmdAdd};

TEST(TermHpLabelHotspots, EachWidthGivesItsEightButtonsAndAWidthShownKeepsThem) {
  TermHpHarness hp;
  const HotspotMessages started = Collect(hp);
  // An assertion, because the loop below indexes the eight added buttons.
  ASSERT_EQ(started.subcommands, kRemoveThenAddEight);
  // Left and right are both inside the field: eight columns, the next field starting nine further
  // on. Between f4 and f5, columns 35 to 44 are left free.
  const std::vector<std::pair<int32_t, int32_t>> columns80 = {{0, 7},   {9, 16},  {18, 25}, {27, 34},
                                                              {45, 52}, {54, 61}, {63, 70}, {72, 79}};
  for (size_t key = 0; key < columns80.size(); ++key) {
    const std::u16string number(1, static_cast<char16_t>(u'1' + key));
    EXPECT_EQ(started.added[key].name, u"Perm F" + number);
    EXPECT_EQ(started.added[key].action, u"{F" + number + u"}");
    EXPECT_EQ(std::make_pair(started.added[key].left, started.added[key].right), columns80[key]) << key;
  }

  hp.Feed("\x1b&o1Set Display-Columns 132\r");
  const HotspotMessages wide = Collect(hp);
  ASSERT_EQ(wide.subcommands, kRemoveThenAddEight);
  // At 132 columns the fields start 16 apart, except that f5 starts 24 after f4, at 72.
  const std::vector<std::pair<int32_t, int32_t>> columns132 = {{0, 12},  {16, 28},  {32, 44},   {48, 60},
                                                               {72, 84}, {88, 100}, {104, 116}, {120, 132}};
  for (size_t key = 0; key < columns132.size(); ++key)
    EXPECT_EQ(std::make_pair(wide.added[key].left, wide.added[key].right), columns132[key]) << key;

  // The same width again: the buttons stay as they are.
  hp.Feed("\x1b&o1Set Display-Columns 132\r");
  EXPECT_TRUE(Collect(hp).subcommands.empty());
}

TEST(TermHpLabelHotspots, TheVtModesHaveNoButtons) {
  TermHpHarness hp;
  // Drops the start's messages, so that the removal found next belongs to the change of mode.
  hp.Kernel().ClearMessages();
  hp.Feed("\x1b&k1\\");
  EXPECT_EQ(Collect(hp).subcommands, std::vector<WPARAM>{kHotspotCmdRemoveRunTime});
  hp.Feed("\x1b[?2l\x1b[?3h");
  EXPECT_TRUE(Collect(hp).subcommands.empty()) << "VT52 mode and the VT column change add none";
  // The VT modes left no buttons, so coming back has to add all eight again although the terminal
  // had them before.
  hp.Feed("\x1b&k0\\");
  EXPECT_EQ(Collect(hp).subcommands, kRemoveThenAddEight) << "HP mode's buttons back";
}

TEST(TermHpLabelHotspots, StoppingTheEmulationTakesTheButtonsOff) {
  TermHpHarness hp;
  // Without this the eight adds of the start would be in the list beside Stop's single removal.
  hp.Kernel().ClearMessages();
  hp.Terminal().Stop();
  EXPECT_EQ(Collect(hp).subcommands, std::vector<WPARAM>{kHotspotCmdRemoveRunTime});
}

}  // namespace
}  // namespace ql::termhp::test
