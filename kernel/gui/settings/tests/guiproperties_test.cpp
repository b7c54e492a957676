// The GUI's property sets as tables and as files: names, ids, kinds,
// sections and flags; what a save writes and what a load reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "guisession/guiglobalproperties.h"
#include "guisession/guisessionproperties.h"
#include "guisession/guiwindowproperties.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::TempHome;
using ql::testing::TempHomeTest;

// One expected definition. The section is the resolved name rather than the group number, and
// hidden stands for a single bit of the metadata flags.
struct Row {
  const char16_t* name;
  int32_t id;
  int32_t kind;
  const char16_t* section;
  bool hidden;
};

// For failure messages only: a char stream cannot print UTF-16 text.
std::string Narrow(std::u16string_view text) { return ql::Utf16ToUtf8(text); }

// Every definition of the set, in order, as the rows say.
void ExpectTable(const TPropertySet& set, const std::vector<Row>& rows) {
  const auto definitions = set.Definitions();
  // Guards the indexing below. A fatal assertion leaves only this function, so the calling test
  // still runs its remaining checks after a wrong count.
  ASSERT_EQ(definitions.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TPropertyDef& definition = definitions[i];
    const Row& row = rows[i];
    EXPECT_EQ(std::u16string_view(definition.name), row.name) << i;
    EXPECT_EQ(definition.id, row.id) << Narrow(row.name);
    EXPECT_EQ(definition.kind, row.kind) << Narrow(row.name);
    // The definition holds only a group; the set turns it into the section name under which the
    // property stands in the file.
    EXPECT_EQ(set.SectionOf(definition.group), row.section) << Narrow(row.name);
    EXPECT_EQ((definition.metadataFlags & kPropMetaHidden) != 0, row.hidden) << Narrow(row.name);
  }
}

constexpr int32_t kInt = kPropInteger;
// A choice of one value from a list, not a combination of bits.
constexpr int32_t kSet = kPropEnumeration;
constexpr int32_t kBool = kPropBoolean;
constexpr int32_t kText = kPropWideText;

// The ids run without a gap from 100 to 131, which makes 32. A section's properties need not be
// neighbours: SuppressPrinting comes first and MessagePopupFilter last, both in Session.
TEST(GuiSessionPropertiesTable, ThirtyTwoPropertiesInFourSections) {
  const TGuiSessionProperties set(nullptr, nullptr);
  EXPECT_EQ(set.Name(), u"GuiSessionProperties");
  ExpectTable(set, {
                       {u"SuppressPrinting", 100, kBool, u"Session", false},
                       {u"ShortcutEditCopy", 101, kSet, u"Clipboard", false},
                       {u"ShortcutEditCut", 102, kSet, u"Clipboard", false},
                       {u"ShortcutEditPaste", 103, kSet, u"Clipboard", false},
                       {u"ShortcutEditUndoPaste", 104, kSet, u"Clipboard", false},
                       {u"UserKeyDescrFName", 105, kText, u"Keyboard", true},
                       {u"KeyLayout", 106, kText, u"Keyboard", true},
                       {u"UseCtrlPgUpDown", 107, kBool, u"Keyboard", true},
                       {u"ShiftArrowMarking", 108, kBool, u"Keyboard", false},
                       {u"FullScreenClipboardDefault", 109, kBool, u"Keyboard", false},
                       {u"TrimSpaceOnCopy", 110, kBool, u"Keyboard", false},
                       {u"KeyMarkMode", 111, kSet, u"Keyboard", false},
                       {u"PauseWhenMarked", 112, kBool, u"Keyboard", false},
                       {u"EnableQuillonClpbrdFmt", 113, kBool, u"Keyboard", false},
                       {u"numpad", 114, kSet, u"Keyboard", true},
                       {u"numpadshift", 115, kBool, u"Keyboard", true},
                       {u"capslock", 116, kSet, u"Keyboard", true},
                       {u"EmKbLang", 117, kInt, u"Keyboard", true},
                       {u"PCKbLang", 118, kInt, u"Keyboard", true},
                       {u"ColourScheme", 119, kText, u"Display", true},
                       {u"ColorScheme", 120, kText, u"Display", true},
                       {u"BlinkEm", 121, kBool, u"Display", false},
                       {u"InvisEm", 122, kBool, u"Display", false},
                       {u"BlinkCfg", 123, kBool, u"Display", false},
                       {u"InvisCfg", 124, kBool, u"Display", false},
                       {u"BoxStyle", 125, kSet, u"Display", true},
                       {u"MergeBoxes", 126, kBool, u"Display", true},
                       {u"Colour3DFace", 127, kPropCustom, u"Display", true},
                       {u"Colour3DHgh", 128, kPropCustom, u"Display", true},
                       {u"Colour3DShadow", 129, kPropCustom, u"Display", true},
                       {u"Colour3DDark", 130, kPropCustom, u"Display", true},
                       {u"MessagePopupFilter", 131, kInt, u"Session", true},
                   });
  // Dialog pages are separate from file sections and have names of their own: the page is
  // KeyBoard, while the section in the table above is Keyboard.
  const std::vector<std::u16string> pages = {u"Printer",  u"Clipboard",       u"Clipboard.Marking/Copy",
                                             u"KeyBoard", u"Display",         u"Display.Options",
                                             u"Display.Boxes", u"Messages"};
  // Runs in step with the pages above: KeyBoard, Display.Boxes and Messages are the hidden ones. A
  // page added to one list needs its entry in the other.
  const std::vector<uint8_t> hidden = {0, 0, 0, 1, 0, 0, 1, 1};
  ASSERT_EQ(set.DialogGroups().size(), pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(set.DialogGroups()[i].name, pages[i]);
    EXPECT_EQ(set.DialogGroups()[i].hidden, hidden[i]) << i;
    EXPECT_EQ(set.DialogGroups()[i].expanded, 0);
  }
  const TPropertyDef* marking = set.FindProperty(u"KeyMarkMode");
  // Texts and values are two comma-separated lists matched by position, so 1 is continuous and 2
  // is rectangular marking. Reordering one list alone would change what a stored number means.
  EXPECT_EQ(std::u16string_view(marking->strings), u"Continuous marking,Rectangular marking");
  EXPECT_EQ(std::u16string_view(marking->values), u"1,2");
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"Colour3DDark")->typeName), u"TColourOvr");
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"Colour3DFace")->description), u"Line face colour");
}

class GuiPropertiesFile : public TempHomeTest {
 protected:
  std::u16string File() const { return Home().WidePath("session.qlc"); }
  // Reads the file afresh on each call, so a test that saves again must also fetch the content
  // again.
  std::string Content() const { return TempHome::ReadFile(Home().Path("session.qlc")); }
  static bool Holds(const std::string& content, const std::string& line) {
    // The line end pins the whole value: "KeyMarkMode=2" is not found in a line that reads
    // "KeyMarkMode=20". It also requires the file to be written with CRLF.
    return content.find(line + "\r\n") != std::string::npos;
  }
};

TEST_F(GuiPropertiesFile, TheSchemeNamesAreNeverKeptAndOnlyDisplayOptionsAreMarked) {
  TGuiSessionProperties saved(nullptr, nullptr);
  // Both spellings get the same text, so one search for "Night" shows that neither property
  // reached the file.
  saved.ColourScheme = u"Night";
  saved.ColorScheme = u"Night";
  saved.ColourOverride(128) = {RGB(0, 0x80, 0xFF), 1};
  saved.MessagePopupFilter = 3;
  ASSERT_EQ(saved.Save(File(), -1), TE_OK);
  std::string content = Content();
  EXPECT_EQ(content.find("Night"), std::string::npos);
  // The flag 1 is followed by the colour in hex. RGB puts blue in the high byte, so red 0, green
  // 80 and blue FF make ff8000, and the whole is 1ff8000.
  EXPECT_TRUE(Holds(content, "Colour3DHgh=1ff8000"));
  // A colour that is not overridden is written as the flag alone.
  EXPECT_TRUE(Holds(content, "Colour3DFace=0"));
  EXPECT_TRUE(Holds(content, "MessagePopupFilter=3"));
  // Never set in this test: a full save writes values that still have their default, too.
  EXPECT_TRUE(Holds(content, "KeyMarkMode=2"));

  // A fresh set, so the values checked below can only have come from the file.
  TGuiSessionProperties loaded(nullptr, nullptr);
  ASSERT_EQ(loaded.Load(File(), -1), TE_OK);
  EXPECT_EQ(loaded.ColourOverride(128).colour, RGB(0, 0x80, 0xFF));
  EXPECT_EQ(loaded.ColourOverride(128).overridden, 1);
  EXPECT_EQ(loaded.MessagePopupFilter, 3);

  // Emptied so that everything found below was written by SaveMarked and nothing is left over from
  // the full save.
  Home().WriteFile("session.qlc", "");
  ASSERT_EQ(saved.SaveMarked(File(), -1), TE_OK);
  content = Content();
  // These four still have their defaults, so being marked is what gets them written, not having
  // changed. MessagePopupFilter was changed to 3 and is still left out.
  for (const char* name : {"BlinkEm=1", "InvisEm=1", "BlinkCfg=1", "InvisCfg=1"}) EXPECT_TRUE(Holds(content, name));
  EXPECT_EQ(content.find("MessagePopupFilter"), std::string::npos);
}

// The fields set first get values that differ from their defaults, so each check fails if
// SetDefaults passes over its field. The two keyboard names are not touched and must simply still
// have their defaults.
TEST(GuiSessionPropertiesDefaults, RestoredBySetDefaults) {
  TGuiSessionProperties set(nullptr, nullptr);
  set.KeyMarkMode = 1;
  set.numpad = 0;
  set.TrimSpaceOnCopy = false;
  set.PauseWhenMarked = false;
  set.MessagePopupFilter = 0;
  set.ColourOverride(127) = {0x123456, 1};
  set.SetDefaults(-1);
  EXPECT_EQ(set.KeyMarkMode, 2);
  EXPECT_EQ(set.numpad, 2);
  EXPECT_TRUE(set.TrimSpaceOnCopy);
  EXPECT_TRUE(set.PauseWhenMarked);
  EXPECT_EQ(set.MessagePopupFilter, 5);
  EXPECT_EQ(set.UserKeyDescrFName, u"AT101");
  EXPECT_EQ(set.KeyLayout, u"English");
  // Without a desktop the system colours are 0.
  EXPECT_EQ(set.ColourOverride(127).colour, 0u);
  // The override flag is reset along with the colour; otherwise the reset colour would still count
  // as the user's own choice.
  EXPECT_EQ(set.ColourOverride(127).overridden, 0);
}

TEST(GuiWindowPropertiesTable, FortyFourSettingsInFourSections) {
  const TGuiWindowProperties set(nullptr, nullptr);
  EXPECT_EQ(set.Name(), u"GuiWindowProperties");
  const auto definitions = set.Definitions();
  ASSERT_EQ(definitions.size(), 44u);
  // Ids follow the order of definition, here 100 to 143. A setting inserted in the middle would
  // shift the ids of all that follow it.
  for (size_t i = 0; i < definitions.size(); ++i) EXPECT_EQ(definitions[i].id, 100 + static_cast<int32_t>(i));
  EXPECT_EQ(set.SectionOf(set.FindProperty(u"LHotSpot")->group), u"Session");
  EXPECT_EQ(set.SectionOf(set.FindProperty(u"BattInterval")->group), u"cequillon.battery");
  EXPECT_EQ(set.SectionOf(set.FindProperty(u"SignalMonitorY")->group), u"cequillon.signal");
  EXPECT_EQ(set.SectionOf(set.FindProperty(u"FontName")->group), u"Display");
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"ScrollMode")->values), u"10000,10001,1,2,4,8,16,32,64");
  // For a file property the values text is a file dialog filter, a description and a pattern
  // parted by a bar, rather than a list of values.
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"BellSoundFile")->values), u"Sound files (*.wav)|*.wav");
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"DisconScreenImageFile")->values),
            u"Bitmap files (*.bmp)|*.bmp");
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"HistoryTextColr")->typeName), u"TEmColourProp");
  EXPECT_EQ(std::u16string_view(set.FindProperty(u"DisconScreeenBgColour")->typeName), u"rgb");
  const TPropertyDef* fontName = set.FindProperty(u"FontName");
  // Compared as whole words, so an additional flag fails as well. FontName takes no part in
  // loading or saving, and VisibleRows below shows the ordinary case with no store flags.
  EXPECT_EQ(fontName->storeFlags, kPropStoreNotLoaded | kPropStoreNotSaved);
  EXPECT_EQ(fontName->notifyFlags, kPropNotifyBeforeGet | kPropNotifyAfterSet);
  EXPECT_EQ(set.FindProperty(u"VisibleRows")->storeFlags, 0u);
  EXPECT_EQ(set.FindProperty(u"DisplayBusyRefresh")->notifyFlags, kPropNotifyAfterSet);
}

TEST_F(GuiPropertiesFile, TheWindowKeepsItsHistoryColoursAsDecimalBytesAndNotItsTransientFields) {
  TGuiWindowProperties saved(nullptr, nullptr);
  saved.HistoryTextColr = 200;
  // One of the transient fields. It gets a value other than its default of 20, so the last check
  // can tell whether the 33 travelled through the file.
  saved.CharHeight = 33;
  saved.BattInterval = 7;
  ASSERT_EQ(saved.Save(File(), -1), TE_OK);
  const std::string content = Content();
  EXPECT_TRUE(Holds(content, "[Display]"));
  EXPECT_TRUE(Holds(content, "HistoryTextColr=200"));
  EXPECT_TRUE(Holds(content, "HistoryBackColr=8"));
  EXPECT_TRUE(Holds(content, "[cequillon.battery]"));
  EXPECT_TRUE(Holds(content, "BattInterval=7"));
  // The names are searched for in the whole content, so a stored setting whose name merely
  // contains one of them would fail here too.
  for (const char* transient : {"CharHeight", "CharWidth", "FontName", "FontStyles", "FontWeight"})
    EXPECT_EQ(content.find(transient), std::string::npos) << transient;

  TGuiWindowProperties loaded(nullptr, nullptr);
  ASSERT_EQ(loaded.Load(File(), -1), TE_OK);
  EXPECT_EQ(loaded.HistoryTextColr, 200);
  EXPECT_EQ(loaded.BattInterval, 7);
  // The default of a new set, since the file had nothing to load for it.
  EXPECT_EQ(loaded.CharHeight, 20);
}

TEST_F(GuiPropertiesFile, TheGlobalSetKeepsTheFontInBaseMapAndNeverWritesUseOldKeymap) {
  // UseOldKeymap is read from a file but never written to one, so the file has to be made by hand.
  Home().WriteFile("session.qlc", "[Preferences]\r\nUseOldKeymap=1\r\nDirectScreen=1\r\n");
  TGuiGlobalProperties set(nullptr, nullptr);
  EXPECT_EQ(set.windows, u"Courier");
  ASSERT_EQ(set.Load(File(), -1), TE_OK);
  EXPECT_TRUE(set.UseOldKeymap);
  EXPECT_TRUE(set.DirectScreen);
  // Removes the line written by hand above, which the search for UseOldKeymap would otherwise
  // find.
  Home().WriteFile("session.qlc", "");
  set.windows = u"qls1";
  ASSERT_EQ(set.Save(File(), -1), TE_OK);
  const std::string content = Content();
  EXPECT_TRUE(Holds(content, "[BaseMap]"));
  EXPECT_TRUE(Holds(content, "windows=qls1"));
  // The property is still true in memory at this point, so its absence comes from the save and not
  // from its value.
  EXPECT_EQ(content.find("UseOldKeymap"), std::string::npos);
  // Loaded from the first file and written from memory into the emptied one, unlike its neighbour
  // in the same section.
  EXPECT_TRUE(Holds(content, "DirectScreen=1"));
}

}  // namespace
}  // namespace ql::gui::test
