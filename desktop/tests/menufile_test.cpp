// The menu definitions: the built-in defaults, resetting them, and the
// menu file "menu.mnu" read and written in a temporary home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "desktop/commandids.h"
#include "desktop/menuconfig.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

using ql::testing::TempHome;

// The names come in the order of Definitions(), so a comparison with an expected vector checks
// order and count as well as spelling. The tests below rely on this to notice a definition that
// moved or went missing.
std::vector<std::u16string> Names(const TMenuConfig& config) {
  std::vector<std::u16string> names;
  for (const TMenuDefinition& definition : config.Definitions()) names.push_back(definition.DefnName);
  return names;
}

// All other fields keep their defaults, so comparing a read item with this one by == also shows
// that nothing but the type was set.
TMenuItem OfType(int32_t type) {
  TMenuItem item;
  item.ItemType = type;
  return item;
}

// Each call builds a new configuration. A test can therefore change its own copy and still compare
// it with a fresh Defaults(), as the toolbar reset does.
TMenuConfig Defaults() {
  TMenuConfig config;
  config.AddBuiltInDefinitions();
  return config;
}

// GoogleTest makes a new fixture object for each test, so home_ belongs to one test. Load and Path
// both use "menu.mnu" in that home: a Load after a SaveFile(Path()) in the same test would replace
// the saved file.
class MenuFileTest : public ::testing::Test {
 protected:
  // The configuration read from a menu file of the text.
  TMenuConfig Load(const std::string& text) const {
    TMenuConfig config;
    // The text is written as raw bytes, which lets the encoding test pass UTF-16 or invalid UTF-8
    // here. Only the path is converted, because LoadFile takes UTF-16.
    config.LoadFile(Utf8ToUtf16(home_.WriteFile("menu.mnu", text)));
    return config;
  }
  std::u16string Path() const { return home_.WidePath("menu.mnu"); }

  TempHome home_;
};

TEST(MenuDefaults, TheBuiltInDefinitionsInOrderWithTheirItems) {
  const TMenuConfig config = Defaults();
  // This has to be an ASSERT, since the lines below index definitions[0] to [2] and a shorter list
  // would be read past its end.
  ASSERT_EQ(Names(config), (std::vector<std::u16string>{kMainMenuName, kPopupMenuName, kMainToolbarName}));
  const std::vector<TMenuDefinition>& definitions = config.Definitions();
  EXPECT_EQ(definitions[0].DefnType, kDefnMenuBar);
  EXPECT_EQ(definitions[1].DefnType, kDefnPopupMenu);
  EXPECT_EQ(definitions[2].DefnType, kDefnToolbar);
  for (const TMenuDefinition& definition : definitions) EXPECT_FALSE(definition.DefnUserDefined);

  std::vector<std::u16string> titles;
  for (const TMenuItem& menu : definitions[0].Items) {
    EXPECT_EQ(menu.ItemType, kItemSubmenu);
    titles.push_back(menu.Label1);
  }
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"&File", u"&Edit", u"&View", u"&Actions", u"&Configure",
                                                  u"&Scripts", u"&Window", u"&Help"}));
  std::vector<std::u16string> file;
  // A separator is written as "-", so the comparison also pins where the groups of the File menu
  // divide.
  for (const TMenuItem& item : definitions[0].Items[0].Children)
    file.push_back(item.ItemType == kItemSeparator ? u"-" : item.Label1);
  EXPECT_EQ(file, (std::vector<std::u16string>{u"New session", u"New session...", u"Open configuration...", u"-",
                                                u"Close session", u"Save configuration", u"Save configuration as...",
                                                u"-", u"Print...", u"Close print run", u"Print setup...", u"-",
                                                u"Exit Quillon4"}));
  // Items[3] is "&Actions" and its first child the connect toggle. It is chosen because it has a
  // second label for its other state, which shows that the items take all their texts from the
  // built-in command.
  const TMenuItem& connect = definitions[0].Items[3].Children[0];
  EXPECT_EQ(connect.ActionId, kCmdActionConnectToggle);
  EXPECT_EQ(connect.Command, FindBuiltinCommand(kCmdActionConnectToggle));
  EXPECT_EQ(connect.Label2, u"Disconnect");
  EXPECT_EQ(connect.Help, u"connect/disconnect");

  const std::vector<TMenuItem>& popup = definitions[1].Items;
  ASSERT_EQ(popup.size(), 10u);
  EXPECT_EQ(popup[3].Label1, u"C&onfigure");
  EXPECT_EQ(popup[3].Children.size(), 12u);
  EXPECT_EQ(popup[9].ActionId, kCmdFileClose);

  std::vector<int32_t> tools;
  // Separators become 0 because they have no command to compare. The eleven numbers are thus eight
  // commands and three separators, the same eleven that the reset test counts.
  for (const TMenuItem& item : definitions[2].Items) tools.push_back(item.ItemType == kItemSeparator ? 0 : item.ActionId);
  EXPECT_EQ(tools, (std::vector<int32_t>{kCmdFileOpen, kCmdFileSave, 0, kCmdEditCopy, kCmdEditCut, kCmdEditPaste, 0,
                                         kCmdActionConnectToggle, kCmdConfigGeneral, 0, kCmdHelpIndex}));
}

TEST(MenuDefaults, ResettingTheMainToolbarRestoresItsElevenEntriesAtTheEndWhileAUserToolbarStays) {
  TMenuConfig config = Defaults();
  TMenuDefinition user{kDefnToolbar, u"Mine", true, {OfType(kItemSeparator)}};
  config.Definitions().push_back(user);
  // The toolbar is damaged in two ways, cut to two entries and moved to the front, so that the
  // reset has both contents and position to show.
  config.FindDefinition(kMainToolbarName)->Items.resize(2);
  config.MoveToFront(kMainToolbarName);

  // Neither call changes anything. "Mine" is no built-in name, and "main toolbar" differs in case
  // from the built-in one, so the lookup is case-sensitive. The order expected next is still the
  // one MoveToFront left.
  config.ResetDefinition(u"Mine");
  config.ResetDefinition(u"main toolbar");
  EXPECT_EQ(Names(config), (std::vector<std::u16string>{kMainToolbarName, kMainMenuName, kPopupMenuName, u"Mine"}));
  EXPECT_EQ(*config.FindDefinition(u"Mine"), user);

  // The exact name replaces the shortened toolbar by a complete one at the end of the list, not at
  // its old place: it goes from index 0 to index 3, behind "Mine".
  config.ResetDefinition(kMainToolbarName);
  EXPECT_EQ(Names(config), (std::vector<std::u16string>{kMainMenuName, kPopupMenuName, u"Mine", kMainToolbarName}));
  EXPECT_EQ(config.Definitions().back(), Defaults().Definitions()[2]);
  EXPECT_EQ(config.Definitions().back().Items.size(), 11u);
}

TEST(MenuDefaults, TranslatedSubmenuNamesOfATableAndNamesLeftAsTheyAre) {
  std::vector<DefaultMenuRecord> table = {{'>', 0, u"&File"}, {'+', kCmdFileNew, u""}, {'<', 0, u""},
                                          {'>', 0, u"Other"}, {'<', 0, u""},    {'E', 0, u""}};
  TranslateDefaultMenuNames(table);
  EXPECT_EQ(table[0].Label, u"&File");
  EXPECT_EQ(table[3].Label, u"Other");
  // An unknown command id in a table gives an empty command item.
  std::vector<TMenuItem> items;
  // The cursor is both input and output. It starts at record 0, adds the '+' item, moves to 1 and
  // stays on the 'E' record there. The kCmdFileNew record behind it is not read, so one item
  // results.
  size_t cursor = 0;
  const std::vector<DefaultMenuRecord> unknown = {{'+', 2034, u""}, {'E', 0, u""}, {'+', kCmdFileNew, u""}};
  TMenuConfig::AddItemsFromTable(items, unknown, cursor);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(cursor, 1u) << "the end record stops the cursor";
  // The item keeps its id although no command was found. Tables differ here from menu files, where
  // LoadFile drops such a command.
  EXPECT_EQ(items[0].ActionId, 2034);
  EXPECT_EQ(items[0].Command, nullptr);
  EXPECT_EQ(items[0].Label1, u"");
}

TEST(MenuConfigNames, NewToolbarNamesAndPlainLabels) {
  // Builds a configuration that holds just the given toolbars, so the result depends on these
  // names alone.
  const auto toolbarName = [](std::vector<std::u16string> present) {
    TMenuConfig config;
    for (const std::u16string& name : present) config.Definitions().push_back({kDefnToolbar, name, true, {}});
    return config.MakeNewToolbarName();
  };
  EXPECT_EQ(toolbarName({}), u"New toolbar");
  // The lowest free name wins, not the one after the highest number. With the plain name and "(3)"
  // taken, the gap "(2)" is filled; in the next row the plain name itself is free and is used
  // although "(2)" exists.
  EXPECT_EQ(toolbarName({u"New toolbar", u"New toolbar (3)"}), u"New toolbar (2)");
  EXPECT_EQ(toolbarName({u"New toolbar (2)"}), u"New toolbar");
  EXPECT_EQ(toolbarName({u"New toolbar", u"New toolbar (2)", u"New toolbar (3)"}), u"New toolbar (4)");

  // A single ampersand disappears, also at the end, and a pair leaves one. Three in a row leave
  // two: code that simply took pairs from the left would leave one and fail the first row.
  const std::pair<std::u16string, std::u16string> labels[] = {
      {u"&&&", u"&&"}, {u"&File", u"File"}, {u"", u""}, {u"Men&us && toolbars...", u"Menus & toolbars..."},
      {u"a&", u"a"}};
  for (const auto& [label, plain] : labels) {
    TMenuItem item;
    item.Label1 = label;
    EXPECT_EQ(item.GetPlainLabel(), plain) << Utf16ToUtf8(label);
  }
}

TEST_F(MenuFileTest, AnEmptyFileOrOneOfOtherGroupsGivesTheThreeBuiltInsFirst) {
  // Loading completes the configuration: built-ins that the file lacks are added, so an empty file
  // equals the defaults.
  EXPECT_EQ(Load("").Definitions(), Defaults().Definitions());
  // "Version" has no special meaning and becomes a definition like the others. Zeta stands before
  // Alpha so that sorting by name would be noticed.
  const TMenuConfig config = Load("[Version]\n[Zeta]\nDefnType=2\n[Alpha]\nDefnType=2\nDefnUserDefined=0\n");
  EXPECT_EQ(Names(config), (std::vector<std::u16string>{kMainMenuName, kPopupMenuName, kMainToolbarName, u"Version",
                                                         u"Zeta", u"Alpha"}))
      << "the file's order";
  const TMenuDefinition& version = config.Definitions()[3];
  // The group has no keys, so these are the values for absent ones: the menu bar type,
  // user-defined, and no items. Alpha, at index 5, shows that a written 0 for DefnUserDefined is
  // respected.
  EXPECT_EQ(version.DefnType, kDefnMenuBar);
  EXPECT_TRUE(version.DefnUserDefined);
  EXPECT_TRUE(version.Items.empty());
  EXPECT_FALSE(config.Definitions()[5].DefnUserDefined);
  // A header without its closing bracket opens no group and takes no place.
  EXPECT_EQ(Names(Load("[Zeta\n[Alpha]\n[Zeta]\n")),
            (std::vector<std::u16string>{kMainMenuName, kPopupMenuName, kMainToolbarName, u"Alpha", u"Zeta"}));
}

TEST_F(MenuFileTest, AMissingFileOrADirectoryChangesNothing) {
  TMenuConfig config;
  // One definition is put in beforehand so that clearing the list would show. Its standing alone
  // at the end also shows that the built-ins are not added when nothing could be read, unlike with
  // an empty but readable file.
  config.Definitions().push_back({kDefnToolbar, u"Kept", true, {}});
  config.LoadFile(home_.WidePath("absent.mnu"));
  config.LoadFile(Utf8ToUtf16(home_.Root()));
  config.LoadFile(u"");
  EXPECT_EQ(Names(config), (std::vector<std::u16string>{u"Kept"}));
}

TEST_F(MenuFileTest, BuiltInsOfTheWrongTypeAreReplacedAndOfTheRightTypeKept) {
  // Both groups hold a single separator, which shows whose items survive. The popup menu has the
  // wrong type and is replaced whole by its default. The toolbar has the right type and keeps its
  // one item, but its DefnUserDefined=1 is overruled. A blank in a group name is escaped with a
  // backslash in the file.
  const TMenuConfig config = Load(
      "[Popup\\ menu]\nDefnType=0\nDefnUserDefined=1\n[Popup\\ menu/0]\nItemType=1\n"
      "[Main\\ toolbar]\nDefnType=2\nDefnUserDefined=1\n[Main\\ toolbar/0]\nItemType=1\n");
  EXPECT_EQ(Names(config), (std::vector<std::u16string>{kMainMenuName, kPopupMenuName, kMainToolbarName}));
  EXPECT_EQ(config.Definitions()[1], Defaults().Definitions()[1]);
  const TMenuDefinition& toolbar = config.Definitions()[2];
  EXPECT_FALSE(toolbar.DefnUserDefined);
  ASSERT_EQ(toolbar.Items.size(), 1u);
  EXPECT_EQ(toolbar.Items[0].ItemType, kItemSeparator);
}

TEST_F(MenuFileTest, ItemsAreReadByNumberAndUnknownCommandsDropped) {
  // Six groups give four items: 1 and 2 are dropped, so groups 0, 3, 4 and 5 become Items[0] to
  // [3]. The ids are written as plain numbers because that is how they stand in users' files;
  // renumbering the command constants would change what such files mean.
  const TMenuConfig config = Load(
      "[Mine]\nDefnType=2\n"
      "[Mine/0]\nItemType=0\nActionId=2001\nLabel1=First\nMacro=kept\n"
      "[Mine/1]\nItemType=0\nActionId=9999\nLabel1=Dropped\n"
      "[Mine/2]\nItemType=3\nActionId=9999\n"
      "[Mine/3]\nItemType=3\nActionId=0\nMacro=<Enter>\nLabel1=Macro\n"
      "[Mine/4]\nItemType=1\nLabel1=ignored\n"
      "[Mine/5]\nItemType=2\nLabel1=&Sub\nHelp=h\n[Mine/5/0]\nItemType=0\nActionId=2043\n");
  const TMenuDefinition* mine = config.FindDefinition(u"Mine");
  ASSERT_NE(mine, nullptr);
  // Commands and macros whose id names no command are dropped; a macro
  // with id 0 stays; a separator reads nothing but its type.
  ASSERT_EQ(mine->Items.size(), 4u);
  EXPECT_EQ(mine->Items[0].Label1, u"First");
  // The Macro text is read for a command as well, not just for an item of the macro type.
  EXPECT_EQ(mine->Items[0].Macro, u"kept");
  EXPECT_EQ(mine->Items[0].Command, FindBuiltinCommand(kCmdFileNew));
  EXPECT_EQ(mine->Items[1].ItemType, kItemMacro);
  EXPECT_EQ(mine->Items[1].Macro, u"<Enter>");
  EXPECT_EQ(mine->Items[1].Command, nullptr);
  EXPECT_EQ(mine->Items[2], OfType(kItemSeparator));
  EXPECT_EQ(mine->Items[3].Label1, u"&Sub");
  EXPECT_EQ(mine->Items[3].Help, u"h");
  ASSERT_EQ(mine->Items[3].Children.size(), 1u);
  EXPECT_EQ(mine->Items[3].Children[0].Command, FindBuiltinCommand(kCmdConfigMenus));

  // The number of subgroups decides how many items are read, not their names. The three groups 0,
  // 1 and 5 lead to reads of "0", "1" and "2", so the contents of "5" are not used.
  const TMenuConfig sparse = Load("[S]\n[S/0]\nItemType=1\n[S/1]\nItemType=1\n[S/5]\nItemType=1\n");
  const std::vector<TMenuItem>& items = sparse.FindDefinition(u"S")->Items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].ItemType, kItemSeparator);
  EXPECT_EQ(items[1].ItemType, kItemSeparator);
  EXPECT_EQ(items[2], TMenuItem{}) << "item 2 comes from the absent subgroup \"2\"";
}

TEST_F(MenuFileTest, SavedDefinitionsReadBackAsWrittenWithTheBuiltInsFirst) {
  ::setenv("QL_MENU_TEST_VARIABLE", "expanded", 1);
  TMenuConfig config;
  TMenuItem macro;
  macro.ItemType = kItemMacro;
  // The text collects what a configuration file could alter: a variable in percent signs, a dollar
  // variable, a backslash, a line end, a tab and quotes. The variable is really set, so an
  // expansion while writing or reading would change the text and fail the comparison.
  macro.Macro = u"echo %QL_MENU_TEST_VARIABLE% $HOME \\%x\n\t\"quoted\"";
  // Leading blanks are lost if the reader trims values, and the quotes show that those in the text
  // are kept apart from those around a value.
  macro.Label1 = u"  Leading blanks & \"quotes\"";
  macro.Help = u"Zeichen äöü €";
  TMenuItem submenu = OfType(kItemSubmenu);
  submenu.Label1 = u"&Nested";
  submenu.Children = {macro, OfType(kItemSeparator)};
  // The name holds a blank, brackets and an equals sign, all of which have a meaning in the file's
  // syntax. It is added before the built-ins on purpose: it is index 0 here but index 3 after
  // reading, when the built-ins come first.
  config.Definitions().push_back({kDefnToolbar, u"Zeta [x]=y", true, {macro, submenu}});
  config.AddBuiltInDefinitions();
  config.Definitions().push_back({kDefnToolbar, u"Alpha", true, {}});
  config.SaveFile(Path());

  struct stat status {};
  ASSERT_EQ(::stat(Utf16ToUtf8(Path()).c_str(), &status), 0);
  // Access is for the owner alone. With the common umask 022 a plainly created file would get
  // 0644, so the mode must be given explicitly when saving.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const std::string text = TempHome::ReadFile(Utf16ToUtf8(Path()));
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
  EXPECT_NE(text.find("%QL_MENU_TEST_VARIABLE%"), std::string::npos);

  TMenuConfig read;
  read.LoadFile(Path());
  ASSERT_EQ(Names(read), (std::vector<std::u16string>{kMainMenuName, kPopupMenuName, kMainToolbarName,
                                                       u"Zeta [x]=y", u"Alpha"}));
  EXPECT_EQ(*read.FindDefinition(u"Zeta [x]=y"), config.Definitions()[0]);
  for (const std::u16string name : {kMainMenuName, kPopupMenuName, kMainToolbarName})
    EXPECT_EQ(*read.FindDefinition(name), *config.FindDefinition(name));
  ::unsetenv("QL_MENU_TEST_VARIABLE");
}

TEST_F(MenuFileTest, ANameWithASlashIsWrittenAsNestedGroupsAndReadAsItsFirstPart) {
  TMenuConfig config = Defaults();
  config.Definitions().push_back({kDefnToolbar, u"Tools/Extra", true, {OfType(kItemSeparator)}});
  config.SaveFile(Path());
  // The slash is not escaped, so the header reads as a subgroup "Extra" of a group "Tools".
  EXPECT_NE(TempHome::ReadFile(Utf16ToUtf8(Path())).find("[Tools/Extra]\n"), std::string::npos);
  TMenuConfig read;
  read.LoadFile(Path());
  const TMenuDefinition* tools = read.FindDefinition(u"Tools");
  ASSERT_NE(tools, nullptr);
  // "Tools" itself has no keys in the file. It therefore gets the values for absent keys, the menu
  // bar type and user-defined, although a toolbar was saved.
  EXPECT_EQ(tools->DefnType, kDefnMenuBar);
  EXPECT_TRUE(tools->DefnUserDefined);
  EXPECT_EQ(read.FindDefinition(u"Tools/Extra"), nullptr);
}

TEST_F(MenuFileTest, EncodingsAreDetectedByTheByteOrderMark) {
  // The a-umlaut is the two bytes C3 A4. The hex escape ends there because "h" is no hex digit; a
  // following letter from a to f would be taken into it.
  const std::string utf8 = "[W\xC3\xA4hlen]\nDefnType=2\n";
  std::string utf16 = "\xFF\xFE";
  // Low byte first, to match the FF FE mark. The umlaut, 0x00E4, becomes E4 00. The zero bytes are
  // kept because the text is a std::string throughout and not a C string.
  for (const char16_t c : Utf8ToUtf16(utf8)) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  for (const std::string& text : {utf8, "\xEF\xBB\xBF" + utf8, utf16}) {
    const TMenuConfig config = Load(text);
    ASSERT_NE(config.FindDefinition(u"Wählen"), nullptr) << text;
    EXPECT_EQ(config.FindDefinition(u"Wählen")->DefnType, kDefnToolbar);
  }
  // E4 followed by "h" is not valid UTF-8 and there is no mark, so the bytes are read one by one,
  // E4 being the umlaut in Latin-1.
  EXPECT_NE(Load("[W\xE4hlen]\n").FindDefinition(u"Wählen"), nullptr) << "the single-byte fall-back";
}

// The default configuration as the program writes it, byte for byte.
TEST_F(MenuFileTest, TheDefaultConfigurationIsWrittenAsTheGoldenFile) {
  Defaults().SaveFile(Path());
  const std::string golden = TempHome::ReadFile(QL_SOURCE_DIR "/desktop/tests/fixtures/default.mnu");
  // If the fixture could not be read and nothing had been saved either, two empty texts would
  // compare equal. This check stops the test before that.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(TempHome::ReadFile(Utf16ToUtf8(Path())), golden);
}

}  // namespace
}  // namespace ql::desktop
