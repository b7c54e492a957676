// The emulation object around the control functions: what a new session
// hands the base, the identity by compatibility mode, the resets and the
// cursor they restore, and what SetDefaults leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "api/displaymessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/tabstops.h"
#include "framework/kernelerrors.h"
#include "strat102/strat102profile.h"
#include "stratus/stratuscharsets.h"
#include "stratus/stratuskeys.h"
#include "stratusharness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::stratus::test {
namespace {

// Drives whole sessions through the harness and compares what is left in the terminal, the session
// and the kernel. The cursor tests play both sides: they put a record into the kernel as the
// host's choice, let a load or a settings read take note of it, and expect a reset to write it
// back. Resets are reached by two routes, the session's Reset and SetDefaults and the terminal's
// own FullReset. Settings are moved off their expected values first, so that a reset which does
// nothing cannot pass.
bool SameCursor(const CursorDetailsRecord& a, const CursorDetailsRecord& b) {
  return a.visible == b.visible && a.blink == b.blink && a.shape == b.shape && a.onRatio == b.onRatio &&
         a.offRatio == b.offRatio;
}

// Asks the kernel what is on display, not the terminal for what it saved, so a reset that restores
// only its own copy is caught.
CursorDetailsRecord DisplayCursor(StratusHarness& f) {
  CursorDetailsRecord record{};
  f.Kernel().GetCursorDetails(&record);
  return record;
}

TEST(StratusSession, WhatANewSessionHandsTheBase) {
  StratusHarness f(strat102::Descriptor());
  const EmModuleDescriptor& descriptor = f.Session().Descriptor();
  EXPECT_EQ(std::u16string(descriptor.ShortName), u"strat102");
  EXPECT_EQ(std::u16string(f.Session().ModuleWord()), u"STRAT102");
  EXPECT_EQ(std::u16string(f.Terminal().ModuleName()), u"STRAT102");
  EXPECT_EQ(std::u16string(descriptor.Description.name), u"Stratus STRAT102");
  EXPECT_EQ(std::u16string(descriptor.Description.secondName), u"");
  EXPECT_TRUE(descriptor.Description.allowEmptyParameters);
  TabStops& tabs = f.Session().Tabs();
  // The count and the loop together prove the exact set: 8 to 128 in steps of 8 makes 16 stops, so
  // there is no other. Those past column 80 serve the 132-column width.
  EXPECT_EQ(tabs.Count(), 16);
  for (int32_t column = 8; column <= 128; column += 8) EXPECT_TRUE(tabs.IsSet(column)) << column;

  // Stops the test before the loop reads five entries.
  ASSERT_EQ(f.Terminal().CharMaps().size(), 5u);
  const char16_t* kSetNames[] = {u"ASCII", u"High set", u"Graphics set", u"Monitor Mode set", u"Multinational set"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(f.Terminal().CharMaps()[i]->Name(), kSetNames[i]);

  EXPECT_EQ(descriptor.EmKeyStringTableCount, 4);
  const std::span<const DefaultKeyStringTable> tables = f.Terminal().DefaultKeyStrings();
  ASSERT_EQ(tables.size(), 4u);
  // The fourth table exists but starts disabled.
  EXPECT_EQ(Values(tables[0].enabled, tables[1].enabled, tables[2].enabled, tables[3].enabled),
            Values<uint16_t>(1, 1, 1, 0));
  EXPECT_EQ(f.Terminal().FunctionKeySet(), 1);
  // Asked last, so none of the queries above may mark the session as changed either.
  EXPECT_FALSE(f.Session().HasChanged());
}

// The identity reaches the host as it stands: the build's own, or the
// TeleVideo 950's with compatibility mode 1.
TEST(StratusSession, TheIdentityByCompatibilityMode) {
  // The closing carriage return belongs to the identity and is compared with it.
  const struct {
    int32_t compatMode;
    std::u16string identity;
  } kModes[] = {
      {0, u"STRAT102 1.0,2\r"},
      {1, u"950 R.0,1\r"},
  };
  for (const auto& mode : kModes) {
    StratusHarness f(strat102::Descriptor());
    // Set by name through the property set, the way a user's change arrives, and not by writing
    // the member.
    ASSERT_EQ(f.SetNumber(u"CompatMode", mode.compatMode), TE_OK);
    EXPECT_EQ(f.Terminal().TerminalId(), mode.identity) << mode.compatMode;
  }
}

class StratusResetTest : public ql::testing::TempHomeTest {};

// Every reset shows the cursor the last load (or read of the settings)
// found, not the one the host chose since.
TEST_F(StratusResetTest, AResetShowsTheCursorOfTheLastLoadOrRead) {
  // The last three values differ in every pair of records, so a mix-up of any two fails the
  // comparison.
  const CursorDetailsRecord kAtLoad{1, 0, 2, 30, 70};
  const CursorDetailsRecord kChosenSince{0, 1, 1, 50, 50};
  const CursorDetailsRecord kAtRead{1, 1, 0, 10, 90};
  StratusHarness f(strat102::Descriptor());
  // Comes before the load, which notes the cursor it finds in the kernel.
  f.Kernel().SetCursorDetails(&kAtLoad);
  Home().WriteFile("session.qlc", "[]\r\nBitMode=0\r\n");
  f.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_TRUE(SameCursor(f.Terminal().SavedCursorDetails(), kAtLoad));
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (const auto& reset :
       {+[](EmulSession& s) { s.Reset(0, 0, 0); }, +[](EmulSession& s) { s.SetDefaults(0, 0, 0); }}) {
    // Repeated in each pass; otherwise the second reset would find the cursor already restored by
    // the first and prove nothing.
    f.Kernel().SetCursorDetails(&kChosenSince);
    reset(f.Session());
    EXPECT_TRUE(SameCursor(DisplayCursor(f), kAtLoad));
  }
  f.Kernel().SetCursorDetails(&kAtRead);
  bool bitMode = true;
  uint64_t size = sizeof bitMode;
  // The value read does not matter. The read itself makes the terminal note the kernel's cursor,
  // so kAtRead takes the place of kAtLoad for the next reset.
  ASSERT_EQ(f.Session().PropertySets().GetValue(u"BitMode", kPropBoolean, &bitMode, &size), TE_OK);
  f.Kernel().SetCursorDetails(&kChosenSince);
  f.Session().Reset(0, 0, 0);
  EXPECT_TRUE(SameCursor(DisplayCursor(f), kAtRead));
}

// SetDefaults resets the terminal and leaves the settings as they are, but
// for those the reset itself puts into force.
TEST(StratusReset, SetDefaultsLeavesTheSettings) {
  StratusHarness f(strat102::Descriptor());
  // This and the next five calls each move a setting off its default, so a SetDefaults that
  // touched the settings would show.
  ASSERT_EQ(f.SetFlag(u"BitMode", false), TE_OK);
  ASSERT_EQ(f.SetNumber(u"CompatMode", 1), TE_OK);
  ASSERT_EQ(f.SetNumber(u"ScreenHeight", 43), TE_OK);
  ASSERT_EQ(f.SetNumber(u"GraphicsPersist", 10), TE_OK);
  ASSERT_EQ(f.SetText(u"AnswerBackMsg", u"hello"), TE_OK);
  ASSERT_EQ(f.SetFlag(u"InsertMode", true), TE_OK);
  f.Session().SetDefaults(0, 0, 0);
  const TviStratusEx& t = f.Terminal();
  EXPECT_FALSE(t.BitMode);
  EXPECT_EQ(t.CompatMode, 1);
  // The identity in force is kept along with the setting it comes from.
  EXPECT_EQ(t.CompatibilityIndex(), TviStratus::kTvi950Identity);
  EXPECT_EQ(t.ScreenHeight, 43);
  EXPECT_EQ(t.GraphicsPersist, 10);
  EXPECT_EQ(t.AnswerBackMsg, u"hello");
  EXPECT_FALSE(t.InsertMode) << "the reset's own setting";
  // Holds after six changed settings and a reset, which together leave the session unmarked.
  EXPECT_FALSE(f.Session().HasChanged());
}

TEST(StratusReset, TheSettingsAFullResetPutsIntoForce) {
  StratusHarness f(strat102::Descriptor());
  // These start true because the reset must clear them. EnhMode is the odd one, as the property
  // table's own default for it is true.
  for (const char16_t* flag :
       {u"InsertMode", u"LocalEdit", u"BlockMode", u"PageMode", u"HideMarkers", u"AutoPage", u"EnhMode"})
    ASSERT_EQ(f.SetFlag(flag, true), TE_OK);
  // The first three must come back as true. StatusLine takes the value of rirStatusLine, so with
  // both false it stays false.
  for (const char16_t* flag : {u"Autowrap", u"AutoScroll", u"UpperInfoLine", u"rirStatusLine", u"StatusLine"})
    ASSERT_EQ(f.SetFlag(flag, false), TE_OK);
  ASSERT_EQ(f.SetNumber(u"HalfDuplex", 1), TE_OK);
  ASSERT_EQ(f.SetNumber(u"BackGround", 0), TE_OK);
  ASSERT_EQ(f.SetNumber(u"AttrExtent", 0), TE_OK);
  // Written to the member directly, as this setting is hidden from the dialogs and derived from
  // others.
  f.Terminal().InsertChar = 'x';
  f.Terminal().FullReset();
  const TviStratusEx& t = f.Terminal();
  EXPECT_EQ(Values(t.InsertMode, t.LocalEdit, t.BlockMode, t.PageMode, t.HideMarkers, t.AutoPage, t.EnhMode),
            Values(false, false, false, false, false, false, false));
  EXPECT_EQ(Values(t.Autowrap, t.AutoScroll, t.UpperInfoLine), Values(true, true, true));
  EXPECT_FALSE(t.StatusLine) << "the status line follows rirStatusLine";
  // By position in the choice lists these are Full, Space and page; 32 is the space character.
  EXPECT_EQ(Values(t.HalfDuplex, t.BackGround, t.AttrExtent, t.InsertChar), Values(0, 1, 2, 32));
}

TEST(StratusReset, KeysParserTabsAndKernelMessages) {
  StratusHarness f(strat102::Descriptor());
  EmulSession& session = f.Session();
  // The length counts the four characters without the terminating zero.
  session.SetKeyString(kKeyF1, u"mine", 4);
  f.Terminal().SelectFunctionKeySet(2);
  session.Tabs().ClearAll();
  session.Tabs().Set(3);
  session.SetSequenceMode(kSequenceModeShowSequence);
  // Static because the hook is a plain function pointer, so its lambda can capture no local
  // variable.
  static int hooked = 0;
  session.SetNextCharHook(+[](EmulSession&, uint8_t) { ++hooked; });
  // Drops what the setup above sent, since the list is compared whole further down.
  f.Kernel().ClearMessages();
  f.Terminal().FullReset();
  EXPECT_EQ(f.KeyString(kKeyF1, true), u"\x01@\r") << "the session's strings are gone, set 1 sends";
  EXPECT_EQ(f.Terminal().FunctionKeySet(), 1);
  EXPECT_FALSE(session.Tabs().IsSet(3));
  // With the stop at 3 gone, 16 is the count of a new session: the reset sets the default stops
  // again and does not merely clear.
  EXPECT_EQ(session.Tabs().Count(), 16);
  EXPECT_EQ(session.GetSequenceMode(), kSequenceModeDrop);
  // The screen set up again tells its size first.
  const std::vector<std::pair<uint32_t, WPARAM>> kExpected = {
      {kDispMsgTerminalSize, 0}, {kDispMsgReserved66, 0}, {kDispMsgReserved67, 0}};
  // Compares number and order too, so one more message from the reset fails the test.
  EXPECT_EQ(f.KernelMessages(), kExpected);
  // The hook could only fire on a next character, so one has to be fed before the counter means
  // anything.
  f.Feed("x");
  EXPECT_EQ(hooked, 0) << "the reset removed the next-character hook";
}

}  // namespace
}  // namespace ql::stratus::test
