// The settings through the configuration file and the property sink: the
// personalities' rules, the screen format with its pages and page height,
// a refused resize, the tab stops, the line addresses, the bounds a
// damaged file is held to, the display model's field options, and every
// property saved and read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "t27harness.h"
#include "t27teststore.h"
#include "testing/displaykernel.h"
#include "testing/temphome.h"

namespace ql::t27::test {
namespace {

class T27FileTest : public ql::testing::TempHomeTest {
 protected:
  void Load(T27Harness& t, const std::string& settings) {
    const std::string name = "session" + std::to_string(++files_) + ".qlc";
    Home().WriteFile(name, "[termu27]\r\n" + settings);
    t.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  std::string Saved(T27Harness& t) {
    const std::string name = "saved" + std::to_string(++files_) + ".qlc";
    t.Session().Save(Home().WidePath(name).c_str());
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }

 private:
  int files_ = 0;
};

// ---- the personalities ------------------------------------------------------------------

struct PersonalityCase {
  const char* name;
  const char* file;
  int32_t returnKeyInForms;
  bool backspaceDestructive;
  bool formsXmitToCursor;
  bool translated;
};

class T27Personality : public T27FileTest, public ::testing::WithParamInterface<PersonalityCase> {};

// The rules of the personality chosen overrule what the file stored.
TEST_P(T27Personality, ForcesItsThreeSettings) {
  const PersonalityCase& c = GetParam();
  T27Harness t;
  Load(t, std::string(c.file) + "ReturnKeyInForms=0\r\nBackspaceDestructive=0\r\nFormsXmitToCursor=1\r\n");
  const T27EmEx& terminal = t.Terminal();
  EXPECT_EQ(terminal.ReturnKeyInForms, c.returnKeyInForms);
  EXPECT_EQ(terminal.BackspaceDestructive, c.backspaceDestructive);
  EXPECT_EQ(terminal.FormsXmitToCursor, c.formsXmitToCursor);
  EXPECT_EQ(t.Store().Options().translateReadBack, c.translated);
}

const PersonalityCase kPersonalities[] = {
    {"TD830Ascii", "Personality=1\r\n", 1, true, false, false},
    {"TD830Ndl", "Personality=2\r\n", 1, true, false, true},
    {"T27KeepsTheFile", "Personality=0\r\n", 0, false, true, false},
    {"AnUnknownOneIsTheT27", "Personality=7\r\n", 0, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(File, T27Personality, ::testing::ValuesIn(kPersonalities),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T27FileTest, BackFromTheTD830TheT27sRulesReturn) {
  T27Harness t;
  Load(t, "Personality=1\r\n");
  ASSERT_TRUE(t.Terminal().BackspaceDestructive);
  // A macro sets the read-only property; the sink applies it.
  t.Terminal().Personality = T27Properties::kT27;
  t.Terminal().GroupAfterSet();
  EXPECT_EQ(t.Terminal().ReturnKeyInForms, 0);
  EXPECT_FALSE(t.Terminal().BackspaceDestructive);
  EXPECT_TRUE(t.Terminal().FormsXmitToCursor);
  EXPECT_EQ(t.Terminal().PersonalityInForce(), T27Properties::kT27);
}

// ---- the screen format ------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  const char* file;
  int32_t displayRows;
  int32_t columns;
  int32_t windowRows;
  int32_t memoryRows;
  int32_t statusRow;
};

class T27Layout : public T27FileTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(T27Layout, SizesTheDisplayTheWindowsAndTheMemory) {
  const LayoutCase& c = GetParam();
  T27Harness t;
  Load(t, c.file);
  EXPECT_EQ(t.Rows(), c.displayRows);
  EXPECT_EQ(t.Columns(), c.columns);
  EXPECT_EQ(t.Store().GetWindowSize(T27Em::kDisplayWindow).rows, c.windowRows);
  EXPECT_EQ(t.Store().GetWindowSize(T27Em::kHostWindow).rows, c.windowRows);
  ASSERT_NE(t.Store().Memory(), nullptr);
  EXPECT_EQ(t.Store().Memory()->Rows(), c.memoryRows);
  EXPECT_EQ(t.Store().Memory()->Columns(), c.columns);
  EXPECT_EQ(t.Terminal().StatusRow(), c.statusRow);
  EXPECT_EQ(t.Terminal().Pages().size(), static_cast<size_t>(t.Terminal().PagesInForce()) + 1);
  EXPECT_EQ(t.Disagreement(), "");
  // A record cleared and written in its first and last rows, shown whole
  // at its end: the display shows the memory in every format.
  const char lastRow = static_cast<char>(' ' + c.windowRows - 1);
  t.Feed(std::string("\x04\x1b\"  FIRST\x0eX\x1b\" ") + lastRow + "LAST\xfe\x1e\x1f");
  EXPECT_EQ(t.Disagreement(), "");
  if (c.windowRows > 1) {
    EXPECT_EQ(t.Shown(0).substr(0, 5), "FIRST");
  }
  EXPECT_EQ(t.Shown(c.windowRows - 1).substr(0, 4), "LAST");
}

const LayoutCase kLayouts[] = {
    {"Defaults", "", 28, 80, 24, 4 * 32, 24},
    {"PageHeight12", "PageHeight=12\r\n", 28, 80, 12, 4 * 12, 24},
    {"Wide", "ScreenFormat=4\r\nNumPages=2\r\nPageHeight=24\r\n", 28, 132, 24, 48, 24},
    {"TwelveByForty", "ScreenFormat=3\r\n", 16, 40, 12, 4 * 32, 12},
    {"ApplicationLineOnly", "ApplicationStatusLineOnly=1\r\n", 26, 80, 24, 4 * 32, 24},
    {"NoStatusLines", "ShowStatusLines=0\r\n", 24, 80, 24, 4 * 32, 24},
    {"DamagedSizesHeldInRange", "NumPages=0\r\nPageHeight=0\r\nScreenFormat=9\r\n", 28, 80, 1, 1, 24},
    {"HugeSizesHeldInRange", "NumPages=1000\r\nPageHeight=9999\r\n", 28, 80, 24, 32 * 255, 24},
};
INSTANTIATE_TEST_SUITE_P(File, T27Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(T27FileTest, ADamagedFileIsWrittenBackInRange) {
  T27Harness t;
  Load(t, "NumPages=0\r\nPageHeight=0\r\nScreenFormat=9\r\n");
  const std::string saved = Saved(t);
  EXPECT_NE(saved.find("NumPages=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("PageHeight=1\r\n"), std::string::npos);
  EXPECT_NE(saved.find("ScreenFormat=0\r\n"), std::string::npos);
}

TEST_F(T27FileTest, TheApplicationStatusLineIsTheRowAfterTheRuler) {
  T27Harness t;
  Load(t, "PageHeight=12\r\n");
  std::u16string text = u"HOST STATUS";
  StatusMessageRecord record{sizeof(StatusMessageRecord), 0, 0, reinterpret_cast<uint64_t>(text.data()), 0,
                             text.size()};
  EXPECT_EQ(t.Message(kEmMsgSetStatusMessage, 0, &record), 0);
  EXPECT_EQ(t.Shown(25), "HOST STATUS");
  EXPECT_EQ(t.Shown(12), "") << "rows 12 to 23 belong to no window";
}

// A format change while fields exist would drop them: it is refused, the
// property shows the format in force again, and the operator is told.
TEST_F(T27FileTest, AFormatChangeWithFieldsIsRefused) {
  T27Harness t;
  PlaceField(*t.Store().Memory(), 1, 2, 10, kFieldTabStop);
  t.Terminal().ScreenFormat = 4;
  t.Terminal().GroupAfterSet();
  EXPECT_EQ(t.Terminal().ScreenFormat, 0);
  EXPECT_EQ(t.Columns(), 80);
  EXPECT_EQ(t.Terminal().ResizeDenied(), 2) << "counted, and the advisory shown";
  EXPECT_EQ(t.Bells(), 1);
  EXPECT_EQ(t.Shown(26).substr(0, 13), "RESIZE DENIED");
  EXPECT_EQ(t.FieldCount(), 1u);
  ASSERT_EQ(t.Kernel().queries.size(), 1u);
  EXPECT_EQ(t.Kernel().queries[0].first,
            u"Screen resize can't be performed while fields are present.\n"
            u"You can use  Edit | Clear all  to first remove any fields.");
  EXPECT_EQ(t.Kernel().queries[0].second, u"EMULATION ADVISORY");

  t.SetNumber(u"NumPages", 2);
  EXPECT_EQ(t.Terminal().NumPages, 4) << "the page count is refused too";
  EXPECT_EQ(t.Terminal().ResizeDenied(), 3);
  EXPECT_EQ(t.Shown(26).substr(0, 13), "RESIZE DENIED");
  EXPECT_EQ(t.Kernel().queries.size(), 1u) << "no second advisory";
  EXPECT_EQ(t.Store().Memory()->Rows(), 4 * 32);

  t.Terminal().ClearScreen(0, 0, 0);
  EXPECT_EQ(t.Terminal().ResizeDenied(), 0);
}

TEST_F(T27FileTest, WithoutFieldsThePagesAreLaidOutAgain) {
  T27Harness t;
  t.SetNumber(u"NumPages", 2);
  t.SetNumber(u"PageHeight", 20);
  EXPECT_EQ(t.Store().Memory()->Rows(), 40);
  EXPECT_EQ(t.Store().GetWindowSize(T27Em::kDisplayWindow).rows, 20);
  EXPECT_EQ(t.Terminal().Pages().size(), 3u);
  EXPECT_EQ(t.Terminal().displayPage, 1);
  EXPECT_EQ(t.Disagreement(), "");
}

// ---- tabs and addresses -------------------------------------------------------------------

TEST_F(T27FileTest, WithoutVariableTabsAStopEveryEightColumns) {
  T27Harness t;
  Load(t, "VariableTabs=1\r\n");
  TabStops& tabs = t.Session().Tabs();
  EXPECT_EQ(tabs.Count(), 0);
  t.SetFlag(u"VariableTabs", false);
  EXPECT_EQ(tabs.Count(), 17);
  EXPECT_TRUE(tabs.IsSet(0));
  EXPECT_TRUE(tabs.IsSet(128));
  EXPECT_FALSE(tabs.IsSet(136));
  EXPECT_FALSE(tabs.IsSet(4));
}

TEST_F(T27FileTest, TheLineAddressesComeFromTheirTexts) {
  struct Case {
    const char* file;
    std::array<char, 2> terminal;
    std::array<char, 2> printer;
  };
  const Case cases[] = {
      {"TerminalAddress=12\r\n", {'1', '2'}, {0, 0}},
      {"TerminalAddress=7\r\nPPTAddress=AB\r\n", {'7', 0}, {'A', 'B'}},
      {"TerminalAddress=\r\nPPTAddress=XYZ\r\n", {0, 0}, {'X', 'Y'}},
  };
  for (const Case& c : cases) {
    T27Harness t;
    Load(t, c.file);
    EXPECT_EQ(t.Terminal().TerminalAddressPair(), c.terminal) << c.file;
    EXPECT_EQ(t.Terminal().PrinterAddressPair(), c.printer) << c.file;
  }
}

// ---- the display model ----------------------------------------------------------------------

TEST_F(T27FileTest, TheFieldOptionsFollowFieldRenderToEndMarker) {
  T27Harness t;
  FieldOptionsRecord options{sizeof(FieldOptionsRecord), 1, 0, 0, 1};
  ASSERT_EQ(t.Kernel().QuillonMsg(kDispMsgFieldOptions, 1, reinterpret_cast<LPARAM>(&options)), 0);
  Load(t, "FieldRenderToEndMarker=1\r\n");
  FieldOptionsRecord read{sizeof(FieldOptionsRecord), 0, 0, 0, 0};
  ASSERT_EQ(t.Kernel().QuillonMsg(kDispMsgFieldOptions, 0, reinterpret_cast<LPARAM>(&read)), 0);
  EXPECT_EQ(read.extendUnflagged, 1);
  EXPECT_EQ(read.keepMarkBits, 1);
  EXPECT_EQ(read.hasAttrCell, 1) << "left as it was";
  EXPECT_EQ(read.reserved, 1) << "left as it was";
  EXPECT_TRUE(t.Store().Options().colourAttributeCells);

  t.SetFlag(u"FieldRenderToEndMarker", false);
  ASSERT_EQ(t.Kernel().QuillonMsg(kDispMsgFieldOptions, 0, reinterpret_cast<LPARAM>(&read)), 0);
  EXPECT_EQ(read.extendUnflagged, 0);
  EXPECT_EQ(read.keepMarkBits, 1);
  EXPECT_FALSE(t.Store().Options().colourAttributeCells);
}

TEST_F(T27FileTest, TheStoreOptionsFollowTheirSettings) {
  T27Harness t;
  Load(t, "MarkerAttributes=0\r\nAutoFieldAdvance=0\r\nSuppressLINCHeader=1\r\nSyncedDisplayUpdate=0\r\n"
          "DoDebug=1\r\nInsertMode=0\r\n");
  const BlockStoreOptions& options = t.Store().Options();
  EXPECT_EQ(uint32_t{options.fieldMask.flags}, 151u);
  EXPECT_FALSE(options.autoSkip);
  EXPECT_TRUE(options.suppressLincHeader);
  EXPECT_FALSE(options.displayFrozen);
  EXPECT_EQ(options.statusValue, 1);
  EXPECT_TRUE(t.Terminal().Overtype());
  const BlockMemory& memory = *t.Store().Memory();
  EXPECT_EQ(memory.StartDelimiter(), T27Em::kCarriageReturnMarker);
  EXPECT_EQ(memory.EndDelimiter(), T27Em::kTabMarker);
  EXPECT_EQ(memory.StopCharacter(), T27Em::kEndOfTextMarker);
}

// ---- every property ----------------------------------------------------------------------

// A value other than the default for each of the 57 properties but the
// character sets (a list the module gives), in a file: saved again as it
// was read, and read again from what was saved.
TEST_F(T27FileTest, EveryPropertyIsSavedAndReadAgain) {
  const std::vector<std::string> settings = {
      "Personality=1", "ScreenFormat=4", "NumPages=3", "PageHeight=24", "Telnet=0", "InsertMode=2",
      "TypeAhead=0", "TabsRuler=1", "RevealDelimiters=0", "ApplicationStatusLineOnly=1",
      "EnvironmentID=ENVMNT 9", "MarkerAttributes=0", "AutoFieldAdvance=0", "BackspaceDestructive=1",
      "ByteConfigAllowed=1", "ClearKeyFunction=1", "CursorWrap=0", "CR_Displayable=1", "DC1_Function=1",
      "DC2_Function=1", "ExpandDataCR=1", "ExpandDataLF=0", "ReturnKeyCRtoCRLF=1", "ETX_Displayable=1",
      "ETX_Advance=1", "FF_ClearTabs=1", "FF_ExitForms=1", "FormsXmitToCursor=0", "LowercaseLockout=1",
      "MouseCursorControl=0", "FieldRenderToEndMarker=0", "ReturnKeyWritesMarker=1", "ReturnKeyInForms=1",
      "RS_ResetAttributes=0", "RSAlternateCharacter=35", "USAlternateCharacter=36", "ShowStatusLines=0",
      "SO_SI_ExtCharset=1", "SpecifyInclPage=1", "SpecifyASCII=1", "SuppressLINCHeader=1",
      "TabKeyWritesMarker=1", "VariableTabs=1", "VT_PageAdvance=1", "BlockTimeout=500",
      "SyncedDisplayUpdate=0", "DoDebug=1", "LogFileName=/tmp/t27.log", "TerminalAddress=12",
      "PPTAddress=34", "DCOM_EarlyFill=1", "PS_FastSelectEnabled=0", "GroupSelectChar=7",
      "SOH_ClearScreen=1", "SOH_ExitForms=0", "LanguageName=German",
  };
  std::string file;
  for (const std::string& line : settings) file += line + "\r\n";
  T27Harness t;
  ASSERT_EQ(t.Terminal().Definitions().size(), settings.size() + 1) << "all but Charmaps";
  Load(t, file);
  const std::string saved = Saved(t);
  for (const std::string& line : settings) EXPECT_NE(saved.find(line + "\r\n"), std::string::npos) << line;

  T27Harness u;
  Home().WriteFile("again.qlc", saved);
  u.Session().Load(Home().WidePath("again.qlc").c_str(), 0, 0);
  EXPECT_EQ(Saved(u), saved);
  EXPECT_EQ(u.Columns(), 132);
  EXPECT_EQ(u.Terminal().Telnet, T27Properties::kPollSelect);
  EXPECT_EQ(u.Terminal().RSAlternateCharacter, 35);
}

}  // namespace
}  // namespace ql::t27::test
