// The module frame: a new session, the module messages it answers and its
// settings through the configuration file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "emulbase/charmap.h"
#include "tandem653/tandem653sequences.h"
#include "tandem653/tandem653tables.h"
#include "tandem653harness.h"
#include "testing/temphome.h"

namespace ql::tandem::test {
namespace {

// Reads the state that opening alone leaves, with nothing fed. The 25 rows are 24 rows of a page
// and the status row, so ten pages take 240 memory rows, and the status word starts at column 80 -
// 16 = 64. pagePositions has one entry more than there are pages.
TEST(TandemStart, ANewSessionIsConversationalOn25x80With10PagesAndAsksTheHost) {
  Tandem653Harness t;
  const Tandem653EmEx& terminal = t.Terminal();
  EXPECT_EQ(terminal.Mode, Tandem653Properties::kConversational);
  EXPECT_EQ(t.Session().CurrentSequenceTable(), kConversationalTable);
  EXPECT_EQ(t.Rows(), 25);
  EXPECT_EQ(t.Columns(), 80);
  EXPECT_EQ(terminal.currentPages, 10);
  EXPECT_EQ(terminal.NoOfPages, 10);
  ASSERT_NE(t.Store().Memory(), nullptr);
  EXPECT_EQ(t.Store().Memory()->Rows(), 240);
  EXPECT_EQ(t.Store().Memory()->Columns(), 80);
  EXPECT_EQ(t.Store().CurrentWindowIndex(), terminal.displayWindow);
  EXPECT_EQ(t.Store().WindowHeight(), 24);
  EXPECT_EQ(terminal.statusRow, 24);
  EXPECT_EQ(t.Shown(24), std::string(64, ' ') + "CONV") << "the status word on the last row";
  EXPECT_EQ(t.Attr(24, 64), Attribute(0x10, 0, 15));
  EXPECT_EQ(t.Sent(), "\x05\r") << "ENQ CR";
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
  EXPECT_EQ(terminal.BellColumn, 70);
  EXPECT_TRUE(terminal.ShowStatusField);
  EXPECT_EQ(terminal.displayPage, 1);
  EXPECT_EQ(terminal.writePage, 1);
  EXPECT_EQ(terminal.pagePositions.size(), 11u);
  EXPECT_FALSE(t.Session().Tabs().Any());
  EXPECT_EQ(t.Disagreement(), "");

  DisplayPropertiesRecord properties;
  // screenProperties[0] holds the record's address as a number, so the record is copied out before
  // its values are compared.
  std::memcpy(&properties, reinterpret_cast<const void*>(t.Kernel().screenProperties[0]), sizeof properties);
  EXPECT_EQ(properties.valueA, 1) << "the cells' colour numbers shown";
  EXPECT_EQ(properties.valueB, 155);
  EXPECT_EQ(properties.defaultAttribute, Attribute(0, 0, 7));
  EXPECT_EQ(properties.flag, 1);
  const block::BlockStoreOptions& options = t.Store().Options();
  EXPECT_EQ(options.windowCount, 2);
  EXPECT_EQ(options.rightWrapKind, 2);
  EXPECT_EQ(options.downWrapKind, 2);
  EXPECT_EQ(options.defaultFields, 2);
  EXPECT_EQ(options.fieldMask, Attribute(kCellUnderline, 0, 15));
  EXPECT_TRUE(options.colourMapping);
  EXPECT_EQ(std::u16string(t.Session().ModuleWord()), u"Tandem653");
  EXPECT_EQ(std::u16string(Descriptor().Description.name), u"Tandem 653X");
  ASSERT_EQ(t.Terminal().CharMaps().size(), 1u);
  const TEmCharMap& map = *t.Terminal().CharMaps()[0];
  EXPECT_EQ(map.Name(), u"Standard map");
  EXPECT_EQ(map.First(), 32);
  // 32 + 224 = 256, so the map covers the codes 32 to 255; the codes tried below, both ends among
  // them, map to themselves.
  EXPECT_EQ(map.Size(), 224);
  for (uint16_t code : {32, 65, 126, 127, 200, 255}) EXPECT_EQ(map.Map(code), code) << code;
  EXPECT_EQ(t.KeyString(kKeyReturn, true), u"\r");
  EXPECT_EQ(t.KeyString(kKeyLeft, true), u"\b");
}

// The record of message 8202 as a comms module passes it.
struct TerminalInfoCase {
  const char* name;
  // 528 passes as a full record. At 527 the message leaves the record as it was, though it still
  // answers TE_OK.
  uint16_t size;
  std::u16string names;
  int32_t rows;
  int32_t kind;
  // What the record holds after it.
  std::u16string namesAfter;
  // Rows and columns are filled in together, and only when rows came as 0: with 30 given, columns
  // stays 0.
  int32_t rowsAfter;
  int32_t columnsAfter;
  int32_t kindAfter;
  bool telnetAfter;
};

TEST(TandemMessages, TheTerminalInformationRecord) {
  const TerminalInfoCase cases[] = {
      {"empty", 528, u"", 0, 0, u"TN6530-8", 24, 80, 1, true},
      {"names given", 528, u"vt100", 0, 3, u"vt100", 24, 80, 3, false},
      {"rows given", 528, u"", 30, 0, u"TN6530-8", 30, 0, 1, true},
      {"too small", 527, u"", 0, 0, u"", 0, 0, 0, false},
  };
  for (const TerminalInfoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t;
    // Telnet is turned off beforehand, so finding it on can only be the message's doing. It comes
    // on in the two cases that end with kind 1, and stays off with kind 3 and with the short
    // record.
    t.Store().SetTelnet(false);
    TerminalInfoRecord record{};
    record.size = c.size;
    // The record starts zeroed, so the copied name needs no terminator of its own.
    std::memcpy(record.names, c.names.data(), c.names.size() * sizeof(char16_t));
    record.rows = c.rows;
    record.kind = c.kind;
    EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
    EXPECT_EQ(std::u16string(record.names), c.namesAfter);
    EXPECT_EQ(record.rows, c.rowsAfter);
    EXPECT_EQ(record.columns, c.columnsAfter);
    EXPECT_EQ(record.kind, c.kindAfter);
    EXPECT_EQ(record.size, c.size);
    EXPECT_EQ(t.Store().Telnet(), c.telnetAfter);
  }
}

TEST(TandemMessages, TheWindowsSizeAnswersAfterAFormatChange) {
  Tandem653Harness t;
  // The answer follows the format at the time of the message: 28 x 132 gives 27 rows, as the last
  // row belongs to the status line.
  t.Terminal().SetScreenFormat(Tandem653Properties::kFormat28x132, 10);
  TerminalInfoRecord record{};
  EXPECT_EQ(t.Message(kEmMsgTerminalType, 0, &record), TE_OK);
  EXPECT_EQ(record.rows, 27);
  EXPECT_EQ(record.columns, 132);
}

// Fields on page 1 for the cursor cases: the page's implicit protected
// field and an unprotected field whose attribute cell is (5, 10).
void FormatPageWithOneField(Tandem653Harness& t) {
  Tandem653Em& terminal = t.Terminal();
  terminal.ResetTerminal(Tandem653Em::kResetToBlock);
  // Protection is switched on before RelayoutPages, so that the pages are laid out with it, and
  // the field is defined last, on the finished layout.
  terminal.protectSubmode = true;
  t.Store().SetProtectAll(true);
  terminal.RelayoutPages();
  // The attribute cell itself is not a place for the cursor, so the field's first open cell is (5,
  // 11).
  t.Store().DefineField(terminal.displayWindow, 1, 5, 10, {.attribute = kBlankAttr, .tabStop = true});
}

// row and column are the request's and count from 1; cursor is the expected cell and counts from
// 0.
struct CursorCase {
  const char* name;
  bool fields;
  int32_t row;
  int32_t column;
  std::pair<int32_t, int32_t> cursor;
};

// A cell beyond the window becomes its last one: 40 and 100 give (23, 79), which leaves out status
// row 24. From a protected cell the cursor goes on to the next unprotected field, so 1 and 1 give
// (5, 11), while 6 and 14 lie inside that field and give (5, 13) unmoved.
TEST(TandemMessages, SetCursorTakesOneBasedCellsAndSkipsProtectedOnes) {
  const CursorCase cases[] = {
      {"a cell", false, 3, 11, {2, 10}},
      {"clamped to the window", false, 40, 100, {23, 79}},
      {"the current cell", false, 1, 1, {0, 0}},
      {"protected, to the next field", true, 1, 1, {5, 11}},
      {"inside the field, kept", true, 6, 14, {5, 13}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tandem653Harness t;
    if (c.fields) FormatPageWithOneField(t);
    // The cursor starts away from the cells asked for, so that a request without effect would
    // show.
    if (c.fields) t.Store().MoveCursor(20, 0, true);
    // The request carries pointers to the row and column, not their values, so both must last
    // until Message returns.
    const EmSetCursorRequest request{&c.row, &c.column};
    EXPECT_EQ(t.Message(kEmMsgSetCursor, 0, const_cast<EmSetCursorRequest*>(&request)), TE_OK);
    EXPECT_EQ(t.Cursor(), c.cursor);
    EXPECT_EQ(std::make_pair(t.Store().CursorRow(), t.Store().CursorColumn()), c.cursor);
  }
  Tandem653Harness t;
  EXPECT_EQ(t.Message(kEmMsgSetCursor, 0, nullptr), TE_OK) << "no record, no move";
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
}

// The text goes out unchanged, its control character included, and no CR is added. ENQ CR and the
// seven characters make 9, and the null text leaves the count at 9.
TEST(TandemMessages, PromptTextGoesToTheHostAsItStands) {
  Tandem653Harness t;
  const std::u16string password = u"s3cret\x01";
  EXPECT_EQ(t.Message(kEmMsgPromptText, 0, const_cast<char16_t*>(password.c_str())), TE_OK);
  EXPECT_EQ(t.Sent(), std::string("\x05\r") + "s3cret\x01");
  EXPECT_EQ(t.Message(kEmMsgPromptText, 0, nullptr), TE_OK);
  EXPECT_EQ(t.Sent().size(), 9u);
}

// Without a window the current attribute stays the blank one. Once the kernel has an attribute,
// the message carries it to the current attribute, the status line and the colour map, while the
// status word keeps its 0x10 and takes the new colours. For entry 0, 14 | 8 is 14, 16 + 14 is
// 0x1E, and with bit 3 off that is 0x16.
TEST(TandemMessages, NewColoursBecomeTheCurrentAttributeAndTheStatusLines) {
  Tandem653Harness t;
  EXPECT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK) << "a kernel without a window";
  EXPECT_EQ(t.Terminal().currentAttribute, kBlankAttr);
  t.Kernel().windowAttribute = Attribute(0, 1, 14);
  EXPECT_EQ(t.Message(kEmMsgDefaultAttribute, 0, nullptr), TE_OK);
  EXPECT_EQ(t.Terminal().currentAttribute, Attribute(0, 1, 14));
  EXPECT_EQ(t.Attr(24, 0), Attribute(0, 1, 14));
  EXPECT_EQ(t.Attr(24, 64), Attribute(0x10, 1, 14));
  EXPECT_EQ(t.Terminal().colourMap->Entry(0), 0x16) << "the map follows the colours: 1 x 16 + (14 | 8), bit 3 off";
  EXPECT_EQ(t.Message(9999, 0, nullptr), TE_UNKNOWN_MSG);
}

// ---- the settings in the configuration file ----------------------------------------------

class TandemFileTest : public ql::testing::TempHomeTest {
 protected:
  // Each content in a file of its own: the profile cache knows a file by
  // its name and time.
  void Load(Tandem653Harness& t, const std::string& content) {
    const std::string name = "session" + std::to_string(++files_) + ".qlc";
    Home().WriteFile(name, content);
    t.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }

 private:
  int32_t files_ = 0;
};

// The value of a key of section "Tandem653" in a file's text, or "(none)".
std::string KeyValue(const std::string& file, const std::string& key) {
  const std::string section = "[Tandem653]";
  size_t at = file.find(section);
  if (at == std::string::npos) return "(none)";
  // The newline ties the key to the start of a line; without it, Mode would be found inside
  // InsertMode=1.
  at = file.find("\n" + key + "=", at);
  if (at == std::string::npos) return "(none)";
  // Skips the newline, the key and the equals sign. The value then ends at a CR or LF, or with the
  // text if neither follows.
  at += key.size() + 2;
  const size_t end = file.find_first_of("\r\n", at);
  return file.substr(at, end - at);
}

// One session saves and a second one loads, so nothing can be left over from the first. Values
// such as 40 for the bell column differ from a new session's 70, which makes a setting lost on the
// way show. Block mode is set only to prove that Mode does not reach the file.
TEST_F(TandemFileTest, EveryStoredSettingComesBackFromItsFileAndModeIsNeverWritten) {
  Tandem653Harness t;
  Tandem653EmEx& terminal = t.Terminal();
  terminal.ScreenFormat = Tandem653Properties::kFormat28x66;
  terminal.NoOfPages = 5;
  terminal.Mode = Tandem653Properties::kBlock;
  terminal.BellColumn = 40;
  terminal.ReturnFnKey = true;
  terminal.HalfDuplex = true;
  terminal.InsertMode = true;
  terminal.ShowStatusField = false;
  terminal.NoCRonSendKey = true;
  terminal.ModeSwitchAck = true;
  terminal.ColourMappingDisable = true;
  terminal.LogFileName = u"/var/log/tandem.log";
  terminal.DoDebug = 3;
  terminal.Telnet = false;
  terminal.EnableInlineEditor = true;
  terminal.EmColoursInEditor = true;
  terminal.LanguageName = u"Deutsch";
  // i * 7 gives 32 different entries and ends at 217, which still fits a byte.
  for (int32_t i = 0; i < 32; ++i) terminal.colourMap->SetEntry(i, static_cast<uint8_t>(i * 7), 0);
  t.Session().Save(Home().WidePath("session.qlc").c_str());

  const std::string file = ql::testing::TempHome::ReadFile(Home().Path("session.qlc"));
  const std::vector<std::pair<std::string, std::string>> stored = {
      {"ScreenFormat", "3"},
      {"NoOfPages", "5"},
      {"BellColumn", "40"},
      {"ReturnFnKey", "1"},
      {"HalfDuplex", "1"},
      {"InsertMode", "1"},
      {"ShowStatusField", "0"},
      {"NoCRonSendKey", "1"},
      {"ModeSwitchAck", "1"},
      {"ColourMappingDisable", "1"},
      {"LogFileName", "/var/log/tandem.log"},
      {"DoDebug", "3"},
      {"Telnet", "0"},
      {"EnableInlineEditor", "1"},
      {"EmColoursInEditor", "1"},
      {"LanguageName", "Deutsch"},
  };
  for (const auto& [key, value] : stored) EXPECT_EQ(KeyValue(file, key), value) << key << "\n" << file;
  EXPECT_EQ(KeyValue(file, "Mode"), "(none)") << file;
  std::string table;
  for (int32_t i = 0; i < 32; ++i) table += std::to_string(i * 7) + ";";
  EXPECT_EQ(KeyValue(file, "Colour Mapping Table"), table) << "32 numbers, each with its separator";

  Tandem653Harness u;
  u.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  const Tandem653EmEx& loaded = u.Terminal();
  EXPECT_EQ(loaded.ScreenFormat, Tandem653Properties::kFormat28x66);
  EXPECT_EQ(loaded.NoOfPages, 5);
  EXPECT_EQ(loaded.Mode, Tandem653Properties::kConversational) << "the terminal's mode, not the file's";
  EXPECT_EQ(loaded.BellColumn, 40);
  EXPECT_TRUE(loaded.ReturnFnKey);
  EXPECT_TRUE(loaded.HalfDuplex);
  EXPECT_TRUE(loaded.InsertMode);
  EXPECT_FALSE(loaded.ShowStatusField);
  EXPECT_TRUE(loaded.NoCRonSendKey);
  EXPECT_TRUE(loaded.ModeSwitchAck);
  EXPECT_TRUE(loaded.ColourMappingDisable);
  EXPECT_EQ(loaded.LogFileName, u"/var/log/tandem.log");
  EXPECT_EQ(loaded.DoDebug, 3);
  EXPECT_FALSE(loaded.Telnet);
  EXPECT_TRUE(loaded.EnableInlineEditor);
  EXPECT_TRUE(loaded.EmColoursInEditor);
  EXPECT_EQ(loaded.LanguageName, u"Deutsch");
  for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(loaded.colourMap->Entry(i), i * 7) << i;
  // What the settings did to the terminal.
  EXPECT_EQ(u.Rows(), 28);
  EXPECT_EQ(u.Columns(), 66);
  EXPECT_EQ(loaded.currentPages, 5);
  // 5 pages of 28 - 1 = 27 rows each.
  EXPECT_EQ(u.Store().Memory()->Rows(), 135);
  EXPECT_TRUE(loaded.halfDuplexActive);
  EXPECT_TRUE(loaded.insertActive);
  EXPECT_FALSE(u.Store().Telnet());
  EXPECT_EQ(u.Store().Options().statusValue, 3);
  EXPECT_EQ(u.Session().CharMapSet(), u"Deutsch");
  EXPECT_EQ(u.Shown(27), "") << "no status word without ShowStatusField";
  // Loading sets many properties but must not count as a change to the session.
  EXPECT_FALSE(u.Session().HasChanged());
  EXPECT_EQ(u.Disagreement(), "");
}

// A format outside 0 to 3, here 7 and -1, falls back to 25 x 80. The status row is no part of a
// page, so 28 rows give 10 x 27 = 270 memory rows. The status field starts 16 columns before the
// right edge, at column 24 of 40.
TEST_F(TandemFileTest, AStoredFormatLaysTheStoreOut) {
  const struct {
    const char* format;
    int32_t rows;
    int32_t columns;
  } cases[] = {{"0", 25, 80}, {"1", 25, 40}, {"2", 28, 132}, {"3", 28, 66}, {"7", 25, 80}, {"-1", 25, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    Tandem653Harness t;
    Load(t, std::string("[Tandem653]\r\nScreenFormat=") + c.format + "\r\n");
    EXPECT_EQ(t.Rows(), c.rows);
    EXPECT_EQ(t.Columns(), c.columns);
    EXPECT_EQ(t.Store().Memory()->Rows(), 10 * (c.rows - 1));
    EXPECT_EQ(t.Store().Memory()->Columns(), c.columns);
    for (int32_t slot : {t.Terminal().displayWindow, t.Terminal().spareWindow}) {
      ASSERT_NE(t.Store().Window(slot), nullptr);
      EXPECT_EQ(t.Store().Window(slot)->Height(), c.rows - 1);
      EXPECT_EQ(t.Store().Window(slot)->Width(), c.columns);
    }
    EXPECT_EQ(t.Terminal().statusRow, c.rows - 1);
    EXPECT_EQ(t.Terminal().statusColumn, c.columns - 16);
    EXPECT_EQ(t.Disagreement(), "");
    // A reset afterwards lays out 25 x 80 over the same two windows.
    t.Session().Reset(0, 0, 0);
    EXPECT_EQ(t.Columns(), 80);
    EXPECT_EQ(t.Store().CurrentWindow()->Width(), 80);
    EXPECT_EQ(t.Store().Window(t.Terminal().spareWindow)->Width(), 80);
    EXPECT_EQ(t.Disagreement(), "");
  }
}

// A stored count is clamped, where the host's ESC p drops one out of range: 0 and -3 give 1, 21
// and 100000 give 20.
TEST_F(TandemFileTest, AStoredPageCountIsHeldToOneToTwenty) {
  const struct {
    const char* stored;
    int32_t pages;
  } cases[] = {{"0", 1}, {"1", 1}, {"20", 20}, {"21", 20}, {"100000", 20}, {"-3", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Tandem653Harness t;
    Load(t, std::string("[Tandem653]\r\nNoOfPages=") + c.stored + "\r\n");
    EXPECT_EQ(t.Terminal().NoOfPages, c.pages);
    EXPECT_EQ(t.Terminal().currentPages, c.pages);
    EXPECT_EQ(t.Store().Memory()->Rows(), c.pages * 24);
    EXPECT_EQ(t.Terminal().pagePositions.size(), static_cast<size_t>(c.pages) + 1);
  }
}

// A property set this way takes effect at once, without a load or a reset: a count of 0 is raised
// to 1 and the memory shrinks to 24 rows.
TEST_F(TandemFileTest, ASetThroughThePropertySetHoldsThePageCountAndApplies) {
  Tandem653Harness t;
  int32_t pages = 0;
  ASSERT_EQ(t.Session().PropertySets().SetValue(u"NoOfPages", kPropInteger, &pages), TE_OK);
  EXPECT_EQ(t.Terminal().NoOfPages, 1);
  EXPECT_EQ(t.Store().Memory()->Rows(), 24);
  bool halfDuplex = true;
  ASSERT_EQ(t.Session().PropertySets().SetValue(u"HalfDuplex", kPropBoolean, &halfDuplex), TE_OK);
  EXPECT_TRUE(t.Terminal().halfDuplexActive);
  // A table of fewer than 32 numbers is accepted, and its last number needs no separator.
  ASSERT_EQ(t.Session().PropertySets().SetValue(u"Colour Mapping Table", kPropWideText, u"1;2;3"), TE_OK);
  EXPECT_EQ(t.Terminal().colourMap->Entry(0), 1);
  EXPECT_EQ(t.Terminal().colourMap->Entry(2), 3);
  // The entry is changed in the map and not through the property, so the 9 read back must come
  // from the map.
  t.Terminal().colourMap->SetEntry(0, 9, 0);
  char16_t read[256] = {};
  uint64_t size = sizeof read;
  ASSERT_EQ(t.Session().PropertySets().GetValue(u"Colour Mapping Table", kPropWideText, read, &size), TE_OK);
  EXPECT_EQ(std::u16string(read).substr(0, 6), u"9;2;3;") << "read out from the live map";
}

TEST_F(TandemFileTest, AResetRestoresTheCursorOfTheLoad) {
  Tandem653Harness t;
  // The cursor has to be set before the load, because the one in force then is what a reset brings
  // back.
  CursorDetailsRecord loaded{1, 1, kCursorHorizontalLine, 10, 20};
  t.Kernel().SetCursorDetails(&loaded);
  Load(t, "[Tandem653]\r\nBellColumn=12\r\n");
  CursorDetailsRecord changed{0, 0, kCursorFullBlock, 0, 0};
  t.Kernel().SetCursorDetails(&changed);
  t.Session().Reset(0, 0, 0);
  CursorDetailsRecord now{};
  t.Kernel().GetCursorDetails(&now);
  const int32_t shape = now.shape;
  const int32_t visible = now.visible;
  EXPECT_EQ(shape, kCursorHorizontalLine);
  EXPECT_EQ(visible, 1);
  // Unlike the cursor, the bell column does not return to the load's value of 12 but to the
  // default.
  EXPECT_EQ(t.Terminal().BellColumn, 70) << "the reset's Program Reset";
}

TEST_F(TandemFileTest, TheColourTableOfTheFileComesBackWithAReset) {
  Tandem653Harness t;
  std::string table;
  for (int32_t i = 0; i < 32; ++i) table += std::to_string(i) + ";";
  Load(t, "[Tandem653]\r\nColour Mapping Table=" + table + "\r\n");
  // Reset(-1) replaces the loaded entries, entry 5 with 0x0F for one, so the numbers found after
  // the session's reset must have been put back by it. The table thus outlives a reset, where the
  // file's bell column does not.
  t.Terminal().colourMap->Reset(-1);
  EXPECT_EQ(t.Terminal().colourMap->Entry(5), 0x0F);
  t.Session().Reset(0, 0, 0);
  for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(t.Terminal().colourMap->Entry(i), i);
}

}  // namespace
}  // namespace ql::tandem::test
