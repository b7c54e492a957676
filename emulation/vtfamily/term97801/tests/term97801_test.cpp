// The term97801 build: its identity, answers, property table and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "api/emulationmessages.h"
#include "emulbase/charmap.h"
#include "text/utf16.h"
#include "vtconfigurationtest.h"
#include "vtharness.h"
#include "vtterm97801/term97801profile.h"

namespace ql::vt::term97801::test {
namespace {

using ql::vt::testing::VtHarness;

// Checks what a session made from this build's descriptor looks like from outside. Most tests
// start a harness, feed host bytes or set property fields, and read back the engine's state, its
// answers or its property definitions. The last one goes through configuration text instead,
// loading it and looking for the same settings in what is saved. Each test makes its own harness,
// so no mode or setting carries over to the next.
TEST(Term97801, Identity) {
  VtHarness vt(Descriptor());
  EXPECT_EQ(View(vt.Engine().ModuleName()), u"TERM97801");
  EXPECT_EQ(vt.Engine().Name(), u"term97801");
  EXPECT_EQ(View(Descriptor().Description.name), u"SIEMENS 97801");
  EXPECT_EQ(vt.Engine().Profile().variant, 3);
  const std::u16string names[] = {u"HostsNational", u"ASCII",   u"ASCII (8bit)",  u"DEC Special Graphics",
                                  u"DEC Supplemental", u"ISO Latin Supplemental", u"DEC Technical",
                                  kInternationalA, kInternational, kGerman, kEuro, kBrackets, kFacet, kIbm,
                                  kMathematics, kBlanks, kIsoRight};
  const auto maps = vt.Engine().CharMaps();
  // Stops the test on a different count, because the loop below indexes names by the position of
  // the map. The order of the maps is checked as well as their names.
  ASSERT_EQ(maps.size(), std::size(names));
  for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(maps[i]->Name(), names[i]) << i;
}

TEST(Term97801, ScreenPropertiesOfTheBuild) {
  VtHarness vt(Descriptor());
  const auto* record = reinterpret_cast<const DisplayPropertiesRecord*>(vt.Kernel().screenProperties[0]);
  // Ends the test here on a null record, before the next line reads through it.
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valueB, 155);
}

// What a new configuration holds and what the reset of a new session sets.
TEST(Term97801, NewSessionsRunTheTerminalsOwnMode) {
  // These properties come from the profile alone, with no session behind them. Comparing them with
  // the engine's shows that the reset at the start of a session agrees with the profile's
  // defaults.
  const TVTProperties fresh(kProfile.properties);
  VtHarness vt(Descriptor());
  // The cast gives both list elements one pointer type, which the braced list needs to deduce its
  // own.
  for (const TVTProperties* properties : {&fresh, static_cast<const TVTProperties*>(&vt.Engine())}) {
    EXPECT_EQ(properties->OperatingMode, 53);
    EXPECT_EQ(properties->TermID, 10);
    EXPECT_TRUE(properties->Autowrap);
    EXPECT_TRUE(properties->Autoscroll);
    EXPECT_FALSE(properties->CtmDisableLines);
    EXPECT_EQ(properties->DAResponseStr, u"?62;1;2;6;7;8;9");
  }
  // Asks the engine for the wrapping in force, apart from the Autowrap property checked above.
  EXPECT_TRUE(vt.Engine().Autowrapping());
}

TEST(Term97801, AnswersAsThe97801) {
  VtHarness vt(Descriptor());
  // The literal is split because a hex escape takes every hex digit that follows, and "c" is one.
  // The answer is DAResponseStr placed between CSI and the final "c".
  vt.Feed("\x1b" "c\x1b[c");
  EXPECT_EQ(vt.Sent(), "\x1b[?62;1;2;6;7;8;9c");
  struct Case {
    const char* modes;
    std::u16string names;
  };
  // The lengths are given because the names hold NULs, which would otherwise end the string.
  // "97801", its NUL and an empty second name make 7 units; "vt52" and "DEC-VT52" with a NUL each
  // make 14. VT100 mode keeps the terminal's own name, and only the VT52 case changes it.
  const Case cases[] = {
      {"", std::u16string(u"97801\0\0", 7)},
      {"\x1b[61\"p", std::u16string(u"97801\0\0", 7)},
      {"\x1b[?2l", std::u16string(u"vt52\0DEC-VT52\0", 14)},
  };
  for (const Case& c : cases) {
    VtHarness session(Descriptor());
    session.Feed(c.modes);
    TerminalInfoRecord record{};
    // The record states its own size before it is passed with the message.
    record.size = sizeof record;
    session.Message(kEmMsgTerminalType, 0, &record);
    // Building the string with a count compares the NULs between the names too.
    EXPECT_EQ(std::u16string(record.names, c.names.size()), c.names) << c.modes;
    EXPECT_EQ(record.rows, 24u) << c.modes;
  }
}

TEST(Term97801, PropertyTable) {
  VtHarness vt(Descriptor());
  const auto definitions = vt.Engine().Definitions();
  // The table in the source has 51 records; the closing empty one is not counted here.
  ASSERT_EQ(definitions.size(), 50u);
  // A second, separate copy of the order, so a name moved in the table alone fails here.
  const std::u16string order[] = {
      u"num_lines",     u"num_cols",        u"CustomMode",     u"custom_lines",  u"custom_cols",
      u"Lines",         u"Columns",         u"v4cfg",          u"LocalEcho",     u"Insert",
      u"Autoscroll",    u"Autowrap",        u"ColourClear",    u"ColsModeClear", u"Inputmode",
      u"Answerback",    u"OperatingMode",   u"ControlBits",    u"TermID",        u"DAResponseStr",
      u"UseCustomDA",   u"CustomDApar1",    u"CustomDApar2",   u"CustomDAres1",  u"CustomDAres2",
      u"KeypadApp",     u"CursorApp",       u"KeyboardLocked", u"NewLine",       u"KeydefsLocked",
      u"Compose",       u"MacrosBypassKbLock", u"PrintExtent", u"PrintFF",       u"Status type",
      u"TildaEsc",      u"SuppCharSet",     u"NoNumericKeyMap", u"StripCharValue", u"StripPrinting",
      u"StripSingleChar", u"WangPrivateKeys", u"ResetClear",   u"FavourDiacritics", u"DisableModeNBitsSequences",
      u"CodePage",      u"CtmDisableLines", u"BackspaceOn",    u"LanguageName",  u"Charmaps"};
  const std::u16string hidden[] = {u"Lines",        u"Columns",      u"v4cfg",       u"CustomDApar1",
                                   u"CustomDApar2", u"CustomDAres1", u"CustomDAres2"};
  for (size_t i = 0; i < definitions.size(); ++i) {
    EXPECT_EQ(View(definitions[i].name), order[i]) << i;
    EXPECT_EQ(definitions[i].id, static_cast<int32_t>(100 + i)) << i;
    const bool isHidden = std::find(std::begin(hidden), std::end(hidden), order[i]) != std::end(hidden);
    // Exactly seven rows are hidden, and every other row must have no flag at all.
    EXPECT_EQ(definitions[i].metadataFlags, isHidden ? kPropMetaHidden : 0u) << i;
  }
  const TPropertyDef* autoscroll = vt.Engine().FindProperty(u"Autoscroll");
  EXPECT_EQ(View(autoscroll->dialogGroup), u"Display Modes");
  EXPECT_EQ(View(autoscroll->description), u"Auto scroll");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"OperatingMode")->strings), u"VT52,VT100,TERM97801");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"OperatingMode")->values), u"50,51,53");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"TermID")->strings),
            u"VT100,VT101,VT102,VT220,VT240,VT320,VT340,VT420,TERM97801");
  EXPECT_EQ(View(vt.Engine().FindProperty(u"TermID")->values), u"0,1,2,3,4,5,6,7,10");
  const TPropertyDef* ctm = vt.Engine().FindProperty(u"CtmDisableLines");
  EXPECT_EQ(View(ctm->dialogGroup), u"Advanced.Miscellaneous");
  // Compared as a raw pointer, since this row has no text to view.
  EXPECT_EQ(ctm->description, nullptr);
  EXPECT_EQ(View(vt.Engine().FindProperty(u"Charmaps")->description), u"Character Sets");
}

// Neither setting gives a key a string of the session's.
TEST(Term97801, BackspaceOnAndTildaEscChangeNoKey) {
  VtHarness vt(Descriptor());
  // With true, KeyString also reports the string a key has by default; with false, only one
  // defined for the session, or "(none)".
  const std::u16string before = vt.KeyString(61, true);
  vt.Engine().BackspaceOn = true;
  vt.Engine().TildaEsc = 0;
  // The fields are set directly, so the settings are applied before the keys are compared.
  vt.Engine().ApplyProperties(false);
  EXPECT_EQ(vt.KeyString(61, true), before);
  for (int32_t key = 0; key < 140; ++key) EXPECT_EQ(vt.KeyString(key, false), u"(none)") << key;
}

using Term97801Configuration = ql::vt::testing::VtConfigurationTest;

TEST_F(Term97801Configuration, CtmDisableLinesIsKept) {
  VtHarness vt(Descriptor());
  // Each value differs from what a new session holds, except v4cfg, whose default is not checked
  // here. A value that was not read would therefore show.
  Load(vt, "v4cfg=1\r\nCtmDisableLines=1\r\nAutoscroll=0\r\nOperatingMode=51\r\n");
  EXPECT_TRUE(vt.Engine().CtmDisableLines);
  EXPECT_FALSE(vt.Engine().Autoscroll);
  EXPECT_EQ(vt.Engine().OperatingMode, 51);
  const std::string saved = Save(vt);
  // TermID was not in the loaded text, so finding it shows that the save also writes settings the
  // file left out.
  for (const char* line : {"CtmDisableLines=1\r\n", "Autoscroll=0\r\n", "OperatingMode=51\r\n", "TermID=10\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace ql::vt::term97801::test
