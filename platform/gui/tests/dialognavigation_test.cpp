// Where Tab, the arrow keys and mnemonics take the focus in a dialog, on
// lists of controls as the navigation sees them.
#include <gtest/gtest.h>

#include "../src/dialognavigation.h"
#include "platform/dialogs.h"

namespace ql::gui::test {
namespace {

// The other helpers build on this one. A style of 0 makes an available control that Tab passes
// over.
NavigationItem Stop(std::u16string text = u"", DWORD style = WS_TABSTOP) {
  NavigationItem item;
  item.style = style;
  item.available = true;
  item.text = std::move(text);
  return item;
}
// The style is 0 by default, as in a dialog only the first button of a group carries WS_GROUP and
// WS_TABSTOP.
NavigationItem Radio(bool checked, DWORD style = 0) {
  NavigationItem item = Stop(u"", style);
  item.radioButton = true;
  item.checked = checked;
  return item;
}
// WS_GROUP makes a label begin a new group and so end the one before it.
NavigationItem Label(std::u16string text) {
  NavigationItem item = Stop(std::move(text), WS_GROUP);
  item.label = true;
  return item;
}

TEST(DialogNavigation, TabGoesAmongAvailableTabStopsRoundTheList) {
  // Item 2 is unavailable and item 3 lacks WS_TABSTOP, which leaves 1 and 4 as the stops. With no
  // start, Tab takes the first and Shift+Tab the last.
  std::vector<NavigationItem> items = {Label(u"&Name:"), Stop(), Stop(), Stop(u"", 0), Stop()};
  items[2].available = false;
  const struct {
    std::optional<size_t> from;
    bool backward;
    std::optional<size_t> to;
  } cases[] = {
      {std::nullopt, false, 1}, {1, false, 4}, {4, false, 1}, {1, true, 4}, {4, true, 1}, {std::nullopt, true, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextTabStop(items, c.from, c.backward), c.to) << c.from.value_or(99) << (c.backward ? " back" : "");
  // A list without a stop gives nullopt and does not search for ever.
  EXPECT_EQ(NextTabStop({Label(u"x")}, std::nullopt, false), std::nullopt);
}

TEST(DialogNavigation, TabIntoARadioGroupLandsOnItsCheckedButton) {
  const std::vector<NavigationItem> items = {Stop(), Radio(false, WS_GROUP | WS_TABSTOP), Radio(true), Radio(false),
                                             Stop(u"", WS_GROUP | WS_TABSTOP)};
  // Item 1 is the group's stop by its style, but the checked item 2 is taken though it has no
  // WS_TABSTOP. Going back from 2 or 3 must pass over item 1, or the focus would stay in the
  // group.
  EXPECT_EQ(NextTabStop(items, 0, false), 2u);
  EXPECT_EQ(NextTabStop(items, 2, false), 4u) << "and out of it to the next stop";
  EXPECT_EQ(NextTabStop(items, 2, true), 0u) << "back out of it as a whole";
  EXPECT_EQ(NextTabStop(items, 3, true), 0u);
}

TEST(DialogNavigation, ArrowsStayInTheGroupAndSkipLabels) {
  // The group is items 0 to 2, ended by the label's WS_GROUP. With 1 unavailable, 0 and 2 lead to
  // each other both ways.
  std::vector<NavigationItem> items = {Radio(false, WS_GROUP | WS_TABSTOP), Radio(false), Radio(false),
                                       Label(u"next"), Radio(false, WS_GROUP)};
  items[1].available = false;
  EXPECT_EQ(NextInGroup(items, 0, false), 2u);
  EXPECT_EQ(NextInGroup(items, 2, false), 0u) << "round the group";
  EXPECT_EQ(NextInGroup(items, 0, true), 2u);
  EXPECT_EQ(NextInGroup(items, 4, false), std::nullopt) << "alone in its group";
}

TEST(DialogNavigation, AMnemonicNamesItsButtonOrTheControlAfterItsLabel) {
  const std::vector<NavigationItem> items = {Label(u"&Name:"), Stop(u"field"), Stop(u"&Apply"), Stop(u"R&&D"),
                                             Stop(u"&apple")};
  // Case does not count. 'n' from 3 looks at 4 and comes round to the label at 0: the owner is the
  // label itself, and ControlAfterLabel then gives the field at 1.
  EXPECT_EQ(MnemonicOwner(items, u'a', std::nullopt), 2u);
  EXPECT_EQ(MnemonicOwner(items, u'A', 2), 4u) << "searched on from the focus";
  EXPECT_EQ(MnemonicOwner(items, u'n', 3), 0u);
  EXPECT_EQ(MnemonicOwner(items, u'd', std::nullopt), std::nullopt) << "\"&&\" marks nothing";
  EXPECT_EQ(ControlAfterLabel(items, 0), 1u);
  const struct {
    std::u16string text;
    char16_t mnemonic;
  } texts[] = {{u"&Ok", u'O'}, {u"Blin&k", u'k'}, {u"&&x", 0}, {u"a&&b&c", u'c'}, {u"end&", 0}, {u"", 0}};
  // In "a&&b&c" the pair is passed over as one, so 'c' is marked. An ampersand at the very end
  // marks nothing, and the letter keeps its case.
  for (const auto& t : texts) EXPECT_EQ(MnemonicOf(t.text), t.mnemonic);
}

}  // namespace
}  // namespace ql::gui::test
