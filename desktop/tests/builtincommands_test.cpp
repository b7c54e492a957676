// The table of built-in commands: its lookups and setters at ids with and
// without an entry, its shared captions and pictures, and its labels as
// start-up translates them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "desktop/builtincommands.h"
#include "desktop/commandids.h"
#include "desktop/menuconfig.h"
#include "desktop/translate.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// The ids from 2001 to 2068 are 68 numbers for 62 entries, which leaves six gaps: 2034, 2044,
// 2052, 2057, 2066 and 2067. The other ids tried here lie outside that range, 2000 and 2069
// directly at its ends.
TEST(BuiltinCommands, IdsWithoutAnEntryAreFoundByNoLookupAndChangedByNoSetter) {
  for (const int32_t id : {2034, 2044, 2052, 2057, 2066, 2067, 2000, 2069, 0, -1, 3000, 1001}) {
    EXPECT_EQ(FindBuiltinCommand(id), nullptr) << id;
    EXPECT_EQ(BuiltinCommandIndex(id), -1) << id;
    // A setter that fell back on some other entry for a missing id would leave this text there,
    // where the search of the whole table below finds it.
    SetBuiltinCommandLabel(id, u"changed");
    SetBuiltinCommandLabel2(id, u"changed");
  }
  for (const BuiltinCommand& command : BuiltinCommandTable()) {
    EXPECT_NE(command.Label, u"changed") << command.Id;
    EXPECT_NE(command.Label2, u"changed") << command.Id;
  }
}

TEST(BuiltinCommands, LookupsAgreeOnEveryEntryAndTheEndsOfTheTable) {
  const auto table = BuiltinCommandTable();
  // This is an ASSERT because the indexes 61 and 62 used further down are the last entry and the
  // first one past it only at this size.
  ASSERT_EQ(table.size(), 62u);
  std::set<int32_t> ids;
  for (size_t index = 0; index < table.size(); ++index) {
    const BuiltinCommand& command = table[index];
    // insert() returns false in its second member for an id already seen, so a duplicate id fails
    // here.
    EXPECT_TRUE(ids.insert(command.Id).second) << command.Id;
    EXPECT_GE(command.Id, 2001);
    EXPECT_LE(command.Id, 2068);
    // Addresses are compared, not contents: the lookup must give the table's own entry, and a copy
    // with equal texts would fail.
    EXPECT_EQ(FindBuiltinCommand(command.Id), &command);
    EXPECT_EQ(BuiltinCommandIndex(command.Id), static_cast<int32_t>(index));
    EXPECT_EQ(BuiltinCommandAt(static_cast<int32_t>(index)), &command);
  }
  // -1 is also what BuiltinCommandIndex gives for an unknown id, so handing that result straight
  // on yields a null pointer.
  EXPECT_EQ(BuiltinCommandAt(-1), nullptr);
  EXPECT_EQ(BuiltinCommandAt(62), nullptr);
  EXPECT_EQ(BuiltinCommandAt(0)->ActionName, u"FileNew");
  EXPECT_EQ(BuiltinCommandAt(61)->ActionName, u"HelpAbout");
  // An entry's index therefore has to be looked up; it can't be worked out from the id, nor found
  // by a binary search over the ids.
  EXPECT_EQ(BuiltinCommandIndex(kCmdEditUndo), 10) << "the table is not sorted by id";
}

TEST(BuiltinCommands, KindsLabelsAndPicturesOfTheEntriesThatStandOut) {
  struct Case {
    int32_t id;
    BuiltinCommandKind kind;
    std::u16string label;
    std::u16string label2;
    std::u16string help;
    bool picture;
    bool picture2;
  };
  using enum BuiltinCommandKind;
  // TwoState does not promise a second label or picture: the two toggles have both, while the
  // capture's start and stop entries have neither. Code that switches to Label2 must expect an
  // empty text.
  const Case cases[] = {
      {kCmdActionConnectToggle, TwoState, u"Connect", u"Disconnect", u"connect/disconnect", true, true},
      {kCmdActionCaptureToggle, TwoState, u"Capture...", u"Stop capture", u"", true, true},
      {kCmdActionCaptureStart, TwoState, u"Capture...", u"", u"", true, false},
      {kCmdActionCaptureStop, TwoState, u"Stop Capture", u"", u"", true, false},
      {kCmdViewFullScreen, Check, u"Full screen", u"", u"View full-screen", true, false},
      {kCmdViewMainToolbar, Check, u"Toolbar", u"", u"View toolbar", false, false},
      {kCmdConfigMenus, Normal, u"Men&us && toolbars...", u"", u"Configure menus & toolbars", false, false},
      {kCmdFileSaveAs, Normal, u"Save configuration as...", u"", u"", false, false},
      {kCmdScriptsStartRecording, Normal, u"&Start Macro Recording", u"", u"Start recording macro", true, false},
  };
  for (const Case& c : cases) {
    const BuiltinCommand* command = FindBuiltinCommand(c.id);
    ASSERT_NE(command, nullptr) << c.id;
    EXPECT_EQ(command->Kind, c.kind) << c.id;
    EXPECT_EQ(command->Label, c.label) << c.id;
    EXPECT_EQ(command->Label2, c.label2) << c.id;
    EXPECT_EQ(command->Help, c.help) << c.id;
    EXPECT_EQ(command->Picture != nullptr, c.picture) << c.id;
    EXPECT_EQ(command->Picture2 != nullptr, c.picture2) << c.id;
  }
  // In a label a single & marks the access key and && stands for one visible ampersand, so "Men&us
  // && toolbars..." becomes "Menus & toolbars...".
  TMenuItem item;
  item.Label1 = FindBuiltinCommand(kCmdConfigMenus)->Label;
  EXPECT_EQ(item.GetPlainLabel(), u"Menus & toolbars...");
}

TEST(BuiltinCommands, CaptionsRepeatWhileIdsAndSharedPicturesTellThemApart) {
  const std::pair<std::u16string, std::set<int32_t>> captions[] = {
      {u"Connect", {kCmdActionConnectToggle, kCmdActionConnect}},
      {u"Capture...", {kCmdActionCaptureToggle, kCmdActionCaptureStart}},
      {u"File transfer...", {kCmdActionFileTransfer, kCmdConfigFileTransfer, kCmdHelpFileTransfer}},
      {u"Comms...", {kCmdConfigComms, kCmdHelpComms}},
      {u"Emulation...", {kCmdConfigEmulation, kCmdHelpEmulation}},
  };
  // The whole table is searched for each caption and the sets must be equal, so an entry that
  // newly takes one of these captions fails as much as one that loses it.
  for (const auto& [caption, expected] : captions) {
    std::set<int32_t> found;
    for (const BuiltinCommand& command : BuiltinCommandTable())
      if (command.Label == caption) found.insert(command.Id);
    EXPECT_EQ(found, expected) << Utf16ToUtf8(caption);
  }
  // 37 pictures of their own, shared as the table shares them; each 16 by 16.
  std::set<const char* const*> pictures;
  // The set holds pointers, so a picture used by several entries counts once. Giving one entry its
  // own copy of a shared picture would raise the count to 38.
  for (const BuiltinCommand& command : BuiltinCommandTable()) {
    if (command.Picture) pictures.insert(command.Picture);
    if (command.Picture2) pictures.insert(command.Picture2);
  }
  EXPECT_EQ(pictures.size(), 37u);
  EXPECT_EQ(FindBuiltinCommand(kCmdFileNew)->Picture, FindBuiltinCommand(kCmdFileNewBrowse)->Picture);
  EXPECT_EQ(FindBuiltinCommand(kCmdActionFileTransfer)->Picture, FindBuiltinCommand(kCmdConfigFileTransfer)->Picture);
  EXPECT_EQ(FindBuiltinCommand(kCmdActionConnectToggle)->Picture2, FindBuiltinCommand(kCmdActionDisconnect)->Picture);
  EXPECT_EQ(FindBuiltinCommand(kCmdActionCaptureToggle)->Picture2, FindBuiltinCommand(kCmdActionCaptureStop)->Picture);
  // The first string of an XPM picture starts with its width and height. The blank after the
  // second 16 is compared too, so a height of 160 would not pass.
  for (const char* const* picture : pictures) EXPECT_EQ(std::string(picture[0]).substr(0, 6), "16 16 ");
}

// Start-up's translation: a language file's texts for the keys it has, the
// English ones for the rest; the labels are put back afterwards.
TEST(BuiltinCommands, StartUpInstallsTranslatedLabelsAndKeepsEnglishWhereTheLanguageLacksAKey) {
  // The language table and the command labels outlive the test, and other tests here expect
  // English labels. EnglishLabel and EnglishLabel2 still hold those texts after a translation.
  const auto restore = [] {
    LanguageTable() = TLanguageFiles();
    for (const BuiltinCommand& command : BuiltinCommandTable()) {
      SetBuiltinCommandLabel(command.Id, Utf8ToUtf16(command.EnglishLabel));
      SetBuiltinCommandLabel2(command.Id, Utf8ToUtf16(command.EnglishLabel2));
    }
  };
  TMenuConfig::TranslateDefaults();
  EXPECT_EQ(FindBuiltinCommand(kCmdFileNew)->Label, u"New session") << "English without a language file";
  EXPECT_EQ(FindBuiltinCommand(kCmdActionConnectToggle)->Label2, u"Disconnect");

  // Three keys only: 11 is the first label of kCmdFileNew, 40a and 46a are the second labels of
  // the connect and capture toggles. The toggles' first labels have keys of their own, so
  // "Connect" stays English beside "Trennen".
  LanguageTable().Parse("menucfg_cpp_11=Neue Sitzung\nmenucfg_cpp_40a=Trennen\nmenucfg_cpp_46a=Mitschnitt beenden\n");
  TMenuConfig::TranslateDefaults();
  EXPECT_EQ(FindBuiltinCommand(kCmdFileNew)->Label, u"Neue Sitzung");
  EXPECT_EQ(FindBuiltinCommand(kCmdFileNewBrowse)->Label, u"New session...");
  EXPECT_EQ(FindBuiltinCommand(kCmdActionConnectToggle)->Label, u"Connect");
  EXPECT_EQ(FindBuiltinCommand(kCmdActionConnectToggle)->Label2, u"Trennen");
  EXPECT_EQ(FindBuiltinCommand(kCmdActionCaptureToggle)->Label2, u"Mitschnitt beenden");
  EXPECT_EQ(FindBuiltinCommand(kCmdActionCaptureStop)->Label, u"Stop Capture");
  // The menu definitions are built after TranslateDefaults because they take over the labels as
  // they are at that moment.
  TMenuConfig config;
  config.AddBuiltInDefinitions();
  EXPECT_EQ(config.FindDefinition(kMainMenuName)->Items[0].Children[0].Label1, u"Neue Sitzung")
      << "the defaults copy the installed labels";
  // This call must be reached: an ASSERT added above it would return on failure and leave German
  // labels to the tests that follow.
  restore();
}

}  // namespace
}  // namespace ql::desktop
