// The colour-scheme editor run in-process on descriptions the tests build,
// dialogs 114 to 119 driven from their starts by their controls'
// messages and clicks, message boxes answered: the entries listed, the
// looks of entries, what each edit leaves in the result document (read
// back with the description reader), and the sample's pixels.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/msgdlg.h>

#include <deque>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/colourmapconfig.h"
#include "cfgeditors/editordialogs.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "framework/configxml.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

using namespace colourdlg;
using ql::testing::Command;
using ql::testing::RunUntil;

// Drives the colour-scheme editor through its dialogs and checks both its live state and the
// document it returns. DescriptionText builds the input, the fixture's Edit queues one step per
// dialog and runs the editor, and ResultRead parses what came out. The steps must be queued before
// the run, because the editor does not return until they have ended its dialogs. Check, SelectLine
// and ChooseScheme set a control by message and then send the matching command themselves, since
// such a message changes the control without notifying the dialog.
void Check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
  Command(dialog, id);
}
// Lines count from 0 through combinations, colours and named fields in turn, so what a line number
// means depends on the view chosen beforehand.
void SelectLine(HWND dialog, int line) {
  SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
  Command(dialog, kList, LBN_SELCHANGE);
}
// The search starts at the top because of the -1, ignores case and matches by prefix, so a scheme
// whose name begins with another's could be picked by mistake. The notification is sent even when
// nothing matched.
void ChooseScheme(HWND dialog, const std::u16string& name) {
  SendDlgItemMessageW(dialog, kSchemes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
  Command(dialog, kSchemes, CBN_SELCHANGE);
}
// No command follows here: setting the text is enough for the dialogs to react, as the save-name
// test shows when OK turns on and off after it.
void Type(HWND dialog, int id, const std::u16string& text) { SetDlgItemTextW(dialog, id, text.c_str()); }
// The returned count leaves out the closing null and becomes the string's length. Text beyond 1023
// units would be cut.
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  text.resize(static_cast<size_t>(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size()))));
  return text;
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) == TRUE; }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
std::vector<std::u16string> Lines(HWND dialog) {
  std::vector<std::u16string> lines;
  const auto count = SendDlgItemMessageW(dialog, kList, LB_GETCOUNT, 0, 0);
  for (LRESULT line = 0; line < count; ++line) {
    // The length leaves out the null that LB_GETTEXT also writes. That null lands on the string's
    // own terminator, so no extra unit is needed.
    std::u16string text(static_cast<size_t>(SendDlgItemMessageW(dialog, kList, LB_GETTEXTLEN, line, 0)), u'\0');
    SendDlgItemMessageW(dialog, kList, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
    lines.push_back(text);
  }
  return lines;
}
std::vector<std::u16string> Schemes(HWND dialog) {
  std::vector<std::u16string> names;
  const auto count = SendDlgItemMessageW(dialog, kSchemes, CB_GETCOUNT, 0, 0);
  for (LRESULT item = 0; item < count; ++item) {
    std::u16string text(static_cast<size_t>(SendDlgItemMessageW(dialog, kSchemes, CB_GETLBTEXTLEN, item, 0)), u'\0');
    SendDlgItemMessageW(dialog, kSchemes, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    names.push_back(text);
  }
  return names;
}
// The reference is to the editor's live state, not a copy: tests read it between commands and
// sometimes write to it to set up a case. It may be used in dialog 114 and in the entry dialog,
// while the dialog is open.
ColourEditorState& StateOf(HWND dialog) {
  return *reinterpret_cast<ColourEditorState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}
// The id is captured by value, so the step can run long after this call has returned.
std::function<void(HWND)> Press(int id) {
  return [id](HWND dialog) { Command(dialog, id); };
}

// A scheme of the description: its name, Normal's colours and, when
// given, one more combination's word and own-colours flag.
struct SchemeText {
  std::string name;
  // A hexadecimal word with the foreground index in bits 16 to 23 and the background index above
  // them. "70000" is 7 on 0, "f0000" is 15 on 0, and "c010000" is 1 on 12.
  std::string normal = "70000";
  // Text() appends this after Normal's word and its flag 0, so it describes combination 1.
  // "1030000 1" gives that combination foreground 3 on background 1 and turns its own colours on.
  std::string extra;
};

// The data items and the elements of a description of kind 101.
struct DescriptionText {
  // The two foregrounds differ, 7 for Plain and 15 for Dark, so a test can tell from Features[0]
  // whose tables it is looking at.
  std::vector<SchemeText> schemes = {{"Plain"}, {"Dark", "f0000"}};
  // FeaturesUsed is a decimal bit mask: 31 is 16+8+4+2+1, that is Reverse, Dim, Bold, Underline
  // and Blink. The map keeps its keys sorted, so the items are written in name order whatever the
  // order here.
  std::map<std::string, std::string> data = {{"CurrScheme", "Plain"}, {"DisplayMode", "1"}, {"FeaturesUsed", "31"},
                                             {"EnableBlink", "1"},    {"EnableBlinkCfg", "1"}, {"EnableInvis", "1"},
                                             {"EnableInvisCfg", "1"}, {"MergeBoxes", "0"},  {"BoxStyle", "2"}};
  // The indexes 0 and 3 leave a gap on purpose of the list checks: a field's place in the list (1)
  // then differs from its index (3).
  std::string names = "<field index=\"0\" descr=\"Protected\"/><field index=\"3\" descr=\"Input\"/>";
  // When false, the data items are still written but their elements are missing from the DTD. The
  // scheme list and the attribute names stay declared either way.
  bool declared = true;

  // Names and values go into the XML without escaping, so tests must not put characters such as &
  // or quotes in them. An empty scheme list still produces its item, just with nothing inside.
  std::u16string Text() const {
    std::string dtd = "<Element Name=\"ColourSchemeList\" Type=\"colourschemelist\"/><Element Name=\"AttrNames\" "
                      "Type=\"attrnames\"/>";
    std::string items;
    for (const auto& [name, value] : data) {
      if (declared) dtd += "<Element Name=\"" + name + "\" Type=\"string\"/>";
      items += "<Item Element=\"" + name + "\" Value=\"" + value + "\"/>";
    }
    std::string list;
    for (const SchemeText& scheme : schemes)
      list += "<ColourScheme Element=\"" + scheme.name + "\"><features index=\"0\" value=\"" + scheme.normal + " 0 " +
              scheme.extra + "\"/></ColourScheme>";
    return Utf8ToUtf16("<Config ModuleType=\"ColourMap\"><DTD>" + dtd + "</DTD><Data>" + items +
                       "<Item Element=\"AttrNames\">" + names + "</Item><Item Element=\"ColourSchemeList\">" + list +
                       "</Item></Data></Config>");
  }
};

// Raw format adds no indentation or line breaks. pugixml prints UTF-8 here, which is converted
// because the description reader takes UTF-16.
std::u16string NodeText(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return Utf8ToUtf16(text.str());
}

// A result document as the host reads it: the data items, each scheme's
// operation, and the schemes read back with the description reader.
struct ResultRead {
  std::map<std::string, std::string> data;
  std::vector<std::pair<std::string, std::string>> operations;
  std::vector<ColourScheme> schemes;

  // A constructor cannot use the fatal assertions, so unreadable text is recorded as a failure and
  // the members stay empty; Scheme then returns null.
  explicit ResultRead(const std::u16string& result) {
    pugi::xml_document document;
    if (!XmlParseText(document, result)) {
      ADD_FAILURE() << "not XML: " << Utf16ToUtf8(result);
      return;
    }
    const pugi::xml_node dataNode = document.document_element().child("Data");
    std::string listText;
    for (const pugi::xml_node item : dataNode.children("Item")) {
      const std::string name = item.attribute("Element").value();
      if (name != "ColourSchemeList") {
        data[name] = item.attribute("Value").value();
        continue;
      }
      // The operation is read straight from the XML, in document order, so a test can tell an
      // update from a delete and check which comes first.
      for (const pugi::xml_node scheme : item.children())
        operations.emplace_back(scheme.attribute("Element").value(), scheme.attribute("operation").value());
    }
    // The reader needs a complete description, so the result's Data node is wrapped with a DTD
    // declaring just the scheme list. Colours and features are thus decoded by the same code that
    // reads the editor's input, not by a second parser in the test.
    TConfigRunner reader;
    reader.LoadXmlText(u"<Config><DTD><Element Name=\"ColourSchemeList\" Type=\"colourschemelist\"/></DTD>" +
                       NodeText(dataNode) + u"</Config>");
    schemes = reader.ColourData.Schemes;
  }
  // The match is exact, case included, which lets a test tell "dARK" from "Dark". The pointer goes
  // into this object's vector, so it lasts no longer than the object; null means the scheme is not
  // there.
  const ColourScheme* Scheme(std::u16string_view name) const {
    for (const ColourScheme& scheme : schemes)
      if (scheme.Name == name) return &scheme;
    return nullptr;
  }
};

class ColourMapConfigTest : public ql::testing::OwnerFrameTest {
 protected:
  // The entry and palette dialogs contain the custom control classes, so templates and classes
  // both have to be registered before an editor run starts.
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
    RegisterSampleClass(ModuleInstance());
    RegisterPaletteClass(ModuleInstance());
    RegisterColourPatchClass(ModuleInstance());
  }
  void TearDown() override {
    // The observer goes first, so that none is left in place while the classes and templates are
    // taken down.
    gui::ObserveDialogs(nullptr);
    UnregisterSampleClass(ModuleInstance());
    UnregisterPaletteClass(ModuleInstance());
    UnregisterColourPatchClass(ModuleInstance());
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }

 public:
  struct Run {
    // The value the editor returned. The tests here see 0 after OK, 2 after Cancel and 160 when
    // the result does not fit the buffer.
    int32_t result = 0;
    // The buffer up to its first null, or the whole buffer when the editor wrote none.
    std::u16string output;
  };
  // A run of the editor: `act` at dialog 114's start ends it; the dialogs
  // that start after it take the next steps, one each, in order.
  Run Edit(const std::u16string& description, std::function<void(HWND)> act,
           std::deque<std::function<void(HWND)>> nested = {}, size_t outChars = 200000) {
    // The first step belongs to dialog 114 itself. A nested step runs inside the command that
    // opens its dialog, so when that command returns in the outer step, the nested dialog has
    // closed and its effects can be checked.
    ql::testing::DialogSteps steps;
    steps.Then(std::move(act));
    for (auto& step : nested) steps.Then(std::move(step));
    // The fill makes an untouched buffer recognisable: without a null, find returns npos and
    // substr hands back the entire run of # characters.
    std::u16string buffer(outChars, u'#');
    Run run;
    run.result = RunColourMapConfig(description, Owner(), buffer.data(), buffer.size());
    run.output = buffer.substr(0, buffer.find(u'\0'));
    // Without this check a step whose dialog never opened would be skipped silently, and its
    // expectations with it.
    steps.ExpectAllTaken();
    return run;
  }

  Run EditFor(const std::u16string& description, std::function<void(HWND)> act,
              std::deque<std::function<void(HWND)>> nested) {
    return Edit(description, std::move(act), std::move(nested));
  }
};

// Accepting the Advanced dialog first leaves a changed scheme behind, so this cancels an edit with
// something to lose, not an idle dialog.
TEST_F(ColourMapConfigTest, CancelReturnsTwoAndLeavesTheBufferAsItWas) {
  const Run run = Edit(DescriptionText().Text(),
                       [](HWND dialog) {
                         SelectLine(dialog, 1);
                         Command(dialog, kAdvanced);
                         Command(dialog, IDCANCEL);
                       },
                       {Press(IDOK)});
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.output, std::u16string(200000, u'#'));
}

TEST_F(ColourMapConfigTest, AResultThatJustFitsIsCopiedAndOneUnitMoreIsRefused) {
  const std::u16string description = DescriptionText().Text();
  const Run whole = Edit(description, Press(IDOK));
  ASSERT_EQ(whole.result, 0);
  // This length does not count the closing null. A buffer of length + 1 units therefore holds the
  // result exactly, while one of length units is a single unit short; the refusal must not leave a
  // partial text in it.
  const size_t length = whole.output.size();
  const Run fits = Edit(description, Press(IDOK), {}, length + 1);
  EXPECT_EQ(fits.result, 0);
  EXPECT_EQ(fits.output, whole.output);
  const Run over = Edit(description, Press(IDOK), {}, length);
  EXPECT_EQ(over.result, 160);
  EXPECT_EQ(over.output, std::u16string(length, u'#'));
}

// OK on an unchanged scheme: the data items go back in their order, and
// only into elements the description declares.
TEST_F(ColourMapConfigTest, OkWritesTheDataItemsBackAndNoScheme) {
  const Run run = Edit(DescriptionText().Text(), Press(IDOK));
  ASSERT_EQ(run.result, 0);
  const ResultRead read(run.output);
  EXPECT_EQ(read.data, (std::map<std::string, std::string>{{"CurrScheme", "Plain"}, {"DisplayMode", "1"},
                                                           {"FeaturesUsed", "31"}, {"EnableBlink", "1"},
                                                           {"EnableBlinkCfg", "1"}, {"EnableInvis", "1"},
                                                           {"EnableInvisCfg", "1"}, {"MergeBoxes", "0"},
                                                           {"BoxStyle", "2"}}));
  EXPECT_TRUE(read.operations.empty());
  // The items still carry their values here, so it is the missing declaration alone that keeps
  // CurrScheme out of the result.
  DescriptionText undeclared;
  undeclared.declared = false;
  const Run bare = Edit(undeclared.Text(), Press(IDOK));
  EXPECT_FALSE(ResultRead(bare.output).data.contains("CurrScheme")) << Utf16ToUtf8(bare.output);
}

TEST_F(ColourMapConfigTest, AnUnknownCurrentSchemeLoadsTheFirstAndNoSchemesGiveAnEmptyOne) {
  DescriptionText unknown;
  unknown.data["CurrScheme"] = "Missing";
  // The word "30000" gives First a foreground of 3, against 7 for Second, so the check on
  // Features[0] proves that First's tables were loaded and not just its name shown.
  unknown.schemes = {{"First", "30000"}, {"Second"}};
  Edit(unknown.Text(), [](HWND dialog) {
    EXPECT_EQ(StateOf(dialog).working.Name, u"First");
    EXPECT_EQ(StateOf(dialog).working.Features[0].foreground, 3u);
    EXPECT_EQ(TextOf(dialog, kSchemes), u"First");
    EXPECT_EQ(Schemes(dialog), (std::vector<std::u16string>{u"First", u"Second"}));
    EXPECT_TRUE(Enabled(dialog, kRemove));
    Command(dialog, IDCANCEL);
  });
  DescriptionText none;
  // With nothing to load, the working scheme has an empty name and the default palette, yet the
  // list still offers Normal. OK succeeds and must not write a nameless scheme.
  none.schemes.clear();
  const Run run = Edit(none.Text(), [](HWND dialog) {
    EXPECT_EQ(StateOf(dialog).working.Name, u"");
    EXPECT_EQ(StateOf(dialog).working.Palette, DefaultPalette);
    EXPECT_TRUE(Schemes(dialog).empty());
    EXPECT_EQ(Lines(dialog).front(), u"Normal");
    Command(dialog, IDOK);
  });
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(ResultRead(run.output).operations.empty());
}

// The views of the list: combinations, then colours, then named fields.
TEST_F(ColourMapConfigTest, TheListHoldsTheCombinationsOfTheViewThenColoursThenNamedFields) {
  struct Case {
    // Printed with a failure, since the loop below runs one set of checks over many rows.
    const char* what;
    bool all;
    bool invisible;
    std::string featuresUsed;
    std::string displayMode;
    std::string colourNames;
    // Lines expected before the colours. Of 256 combinations, 64 have Bold and Dim together, which
    // leaves 192; without Invisible it is 128 - 32 = 96. In the emulation view the used features
    // count: 5 is Blink and Bold, giving 4 subsets, and 140 is 4+8+128, giving 8.
    size_t combinations;
    // The "All" view lists 16 colours whatever the display mode. The emulation view lists none in
    // mode 0, and in mode 1 either 16 or, when the description names colours, just the named ones.
    size_t colours;
  };
  const Case cases[] = {
      {"all with invisible", true, true, "0", "0", "", 192, 16},
      {"all", true, false, "0", "0", "", 96, 16},
      {"emulation, nothing used", false, false, "0", "1", "", 1, 16},
      {"emulation, no display mode", false, false, "0", "0", "", 1, 0},
      {"emulation, named colours only", false, false, "0", "1",
       "<colour index=\"2\" descr=\"Green\"/><colour index=\"5\" descr=\"Pink\"/>", 1, 2},
      {"emulation, blink and bold", false, true, "5", "0", "", 4, 0},
      {"emulation, bold dim and invisible", false, true, "140", "0", "", 8, 0},
  };
  for (const Case& c : cases) {
    DescriptionText text;
    text.data["FeaturesUsed"] = c.featuresUsed;
    text.data["DisplayMode"] = c.displayMode;
    text.names += c.colourNames;
    Edit(text.Text(), [&](HWND dialog) {
      // Both radio buttons are set by hand, because checking one by message does not clear the
      // other.
      Check(dialog, kAll, c.all);
      Check(dialog, kEmulation, !c.all);
      Check(dialog, kIncludeInvisible, c.invisible);
      const std::vector<std::u16string> lines = Lines(dialog);
      const ColourEditorState& state = StateOf(dialog);
      EXPECT_EQ(static_cast<size_t>(state.colourStart), c.combinations) << c.what;
      EXPECT_EQ(static_cast<size_t>(state.fieldStart), c.combinations + c.colours) << c.what;
      // The 2 stands for the named fields Protected and Input, which close the list in every view.
      ASSERT_EQ(lines.size(), c.combinations + c.colours + 2) << c.what;
      EXPECT_EQ(lines[0], u"Normal");
      EXPECT_EQ(lines[lines.size() - 2], u"Protected");
      EXPECT_EQ(lines.back(), u"Input");
      // The map gives the field's own index 3, not its position 1 among the fields.
      EXPECT_EQ(state.listMap[lines.size() - 1], 3);
      for (size_t line = 0; line < c.combinations; ++line) {
        const int j = state.listMap[line];
        // In the "All" view Bold with Dim must not be listed. In the emulation view it may be, as
        // the 140 case needs 0x0C for its 8 subsets, so the value compared with there is -1, which
        // a masked number cannot equal.
        EXPECT_NE(j & 0xC, c.all ? 0xC : -1) << c.what << ": Bold with Dim";
        if (!c.invisible) {
          EXPECT_EQ(j & 0x80, 0) << c.what;
        }
      }
      Command(dialog, IDCANCEL);
    });
  }
}

TEST_F(ColourMapConfigTest, CombinationsAreNamedHighestBitFirstAndColourLinesByTheirNames) {
  Edit(DescriptionText().Text(), [](HWND dialog) {
    Check(dialog, kAll, true);
    Check(dialog, kEmulation, false);
    const std::vector<std::u16string> lines = Lines(dialog);
    EXPECT_EQ(lines[5], u"Bold+Blink");
    EXPECT_EQ(StateOf(dialog).listMap[5], 5);
    EXPECT_EQ(lines[96], u"Black");
    EXPECT_EQ(lines[96 + 15], u"White");
    SelectLine(dialog, 96 + 12);
    EXPECT_EQ(StateOf(dialog).entryKind, kColourEntry);
    EXPECT_EQ(StateOf(dialog).entryIndex, 12);
    EXPECT_EQ(StateOf(dialog).entryName, u"Light red");
    Command(dialog, IDCANCEL);
  });
  std::array<std::u16string, 16> names;
  for (size_t k = 0; k < 16; ++k) names[k] = std::u16string(ShortAttributeName(k));
  // With the bits of 0xFF all set, the name shows the full order, from Invisible at bit 7 down to
  // Blink at bit 0. No bits give the name of Normal, not an empty string.
  EXPECT_EQ(CombinationName(names, 0xFF), u"Inv+Stk+Ovr+Rev+Dim+Bld+Und+Bln");
  EXPECT_EQ(CombinationName(names, 0), u"Nml");
}

// The looks of entries: bold before dim, the five rules and the AND 15
// of others, reverse, and invisible where the samples hide text.
TEST(ColourEntryLooks, BoldAndDimRulesReverseAndInvisibleMakeTheSample) {
  // A row holds a rule number and then an array that starts with a colour index and the index the
  // rule must turn it into: rule 0 takes 0 to 1, rule 2 takes 0 to 8, and rule 3 takes 12 to 4.
  const std::pair<int32_t, std::array<uint32_t, 3>> rules[] = {
      {0, {0, 1, 15}}, {1, {0, 15, 14}}, {2, {0, 8, 15}}, {3, {12, 4, 7}}, {4, {12, 4, 7}}, {5, {12, 12, 15}}, {-1, {3, 3, 15}},
  };
  for (const auto& [mode, values] : rules) {
    const uint32_t f = values[0];
    EXPECT_EQ(ApplyBoldDimMode(mode, f), values[1]) << mode;
  }
  // The step back wraps round within the sixteen colours, so 0 goes to 15 and not below zero.
  EXPECT_EQ(ApplyBoldDimMode(1, 0), 15u) << "previous colour on 0";
  EXPECT_EQ(ApplyBoldDimMode(4, 12), 4u) << "toggle group on 12";
  EXPECT_EQ(ApplyBoldDimMode(5, 12), 12u);
  // 0x1C is 28, and 28 AND 15 is 12: a rule number outside the known ones still yields a valid
  // palette index.
  EXPECT_EQ(ApplyBoldDimMode(7, 0x1C), 12u) << "others: AND 15";

  // The looks are computed from the state alone, so no dialog is needed and the entries can be
  // filled in by hand.
  TConfigRunner runner;
  ColourEditorState state(runner);
  // Bold takes the next colour and Dim the one eight lower, two different results, so the
  // combination of both shows which rule was applied.
  state.working.BoldMode = 0;
  state.working.DimMode = 3;
  // The last two numbers are the foreground and the background. Normal is 9 on 2, and the entries
  // whose first flag is false take these colours in place of their own zeros.
  state.working.Features[0] = {false, false, 0, 9, 2};
  state.working.Features[0x0C] = {false, false, AttributeFeatures::Bold | AttributeFeatures::Dim, 0, 0};
  state.working.Features[0x08] = {false, false, AttributeFeatures::Dim, 0, 0};
  state.working.Features[0x10] = {true, false, AttributeFeatures::Reverse, 4, 6};
  state.working.Features[0x90] = {true, false, AttributeFeatures::Reverse | AttributeFeatures::Invisible, 4, 6};
  // 9 + 1 = 10 by the Bold rule. Had Dim been applied, the answer would be 9 - 8 = 1, as on the
  // next line.
  EXPECT_EQ(CombinationLook(state, 0x0C).foreground, 10u) << "bold wins: next colour of 9";
  EXPECT_EQ(CombinationLook(state, 0x08).foreground, 1u) << "dim alone: previous group of 9";
  // The entry's own 4 on 6 turns into 6 on 4.
  const SampleLook reversed = CombinationLook(state, 0x10);
  EXPECT_EQ(reversed.foreground, 6u);
  EXPECT_EQ(reversed.background, 4u);
  EXPECT_EQ(CombinationLook(state, 0x90).foreground, 6u) << "without EnableInvisCfg: reversed only";
  state.enableInvisCfg = true;
  // Reverse comes first and turns 4 on 6 into 6 on 4; Invisible then gives the text the background
  // it has by now. The block is therefore colour 4, where the opposite order would give 6.
  const SampleLook block = CombinationLook(state, 0x90);
  EXPECT_EQ(block.foreground, 4u);
  EXPECT_EQ(block.background, 4u);
  state.working.Features[0].overrideColours = true;
  state.working.Features[0].foreground = 3;
  EXPECT_EQ(CombinationLook(state, 0).foreground, 3u) << "Normal takes its own colours";
  // With its own colours on, the field shows 11. Once they are off it falls back to Normal, whose
  // foreground was just set to 3.
  state.working.Fields[0] = {true, true, 0, 11, 1};
  EXPECT_EQ(FieldLook(state, 0).foreground, 11u) << "field 0 with its own colours";
  state.working.Fields[0].overrideColours = false;
  EXPECT_EQ(FieldLook(state, 0).foreground, 3u);
}

TEST(ColourSchemeNames, TheEditorStoresTheNamesTheSessionStores) {
  for (char16_t unit = 0; unit < 128; ++unit) {
    const bool refused = unit < 0x20 || unit == u'=' || unit == u'[' || unit == u']' || unit == u'\\';
    // The unit stands between two letters, so the name is refused for that unit alone. Appending
    // it as a character keeps even the null unit inside the name, where a C string would end.
    EXPECT_EQ(IsStorableSchemeName(std::u16string(u"a") + unit + u"b"), !refused) << int(unit);
  }
  EXPECT_FALSE(IsStorableSchemeName(u""));
  // Parentheses have to pass, because the editor itself uses this name for changed schemes.
  EXPECT_TRUE(IsStorableSchemeName(u"(custom)"));
}

// One feature changed: the working scheme becomes "(custom)" derived from
// its old name, and OK writes it as an update with the change.
TEST_F(ColourMapConfigTest, ChangingAFeatureMakesACustomSchemeThatOkWritesAsAnUpdate) {
  const Run run = Edit(DescriptionText().Text(),
                       [](HWND dialog) {
                         Check(dialog, kAll, true);
                         Check(dialog, kEmulation, false);
                         SelectLine(dialog, 2);
                         Command(dialog, kChange);
                         const ColourEditorState& state = StateOf(dialog);
                         EXPECT_EQ(state.working.Name, u"(custom)");
                         EXPECT_EQ(state.working.BaseName, u"Plain");
                         // "(custom)" cannot be removed, so the button is off as soon as the
                         // scheme takes that name.
                         EXPECT_FALSE(Enabled(dialog, kRemove));
                         EXPECT_TRUE(state.customChanged);
                         EXPECT_EQ(TextOf(dialog, kSchemes), u"(custom)") << "the combo shows the custom scheme";
                         Command(dialog, IDOK);
                       },
                       {[](HWND dialog) {
                         EXPECT_EQ(TextOf(dialog, kEntryLabel), u"Attribute = Underline");
                         Check(dialog, kStrikeOut, true);
                         Command(dialog, IDOK);
                       }});
  ASSERT_EQ(run.result, 0);
  const ResultRead read(run.output);
  EXPECT_EQ(read.operations, (std::vector<std::pair<std::string, std::string>>{{"(custom)", "update"}}));
  ASSERT_NE(read.Scheme(u"(custom)"), nullptr);
  // The feature value started as 0 in the description, so the edit leaves StrikeOut alone. The
  // entry's label comes from its index, not from the features it is given.
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[2].features, AttributeFeatures::StrikeOut);
  // The custom scheme carries Plain's other tables along, here the foreground 7, and not just the
  // entry that was changed.
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[0].foreground, 7u);
  EXPECT_EQ(read.data.at("CurrScheme"), "(custom)");
}

TEST_F(ColourMapConfigTest, SaveAsOverAnotherCaseOfANameOverwritesItUnderTheNameTyped) {
  const Run run = Edit(DescriptionText().Text(),
                       [](HWND dialog) {
                         Command(dialog, kSaveAs);
                         // The names differ in case alone, so "dARK" takes Dark's place in the
                         // list and no third scheme appears.
                         EXPECT_EQ(Schemes(dialog), (std::vector<std::u16string>{u"Plain", u"dARK"}));
                         EXPECT_EQ(StateOf(dialog).working.Name, u"dARK");
                         EXPECT_TRUE(Enabled(dialog, kRemove));
                         Command(dialog, IDOK);
                       },
                       {[](HWND dialog) {
                         EXPECT_EQ(TextOf(dialog, kSaveName), u"") << "no BaseName yet";
                         EXPECT_FALSE(Enabled(dialog, IDOK));
                         for (const std::u16string refused : {u"a[b", u"x=y", u"", u"back\\slash"}) {
                           Type(dialog, kSaveName, refused);
                           EXPECT_FALSE(Enabled(dialog, IDOK)) << Utf16ToUtf8(refused);
                         }
                         // The text is still the refused "back\slash", so this OK must be ignored.
                         // If it closed the dialog, the valid name typed next would have nowhere
                         // to go.
                         Command(dialog, IDOK);
                         Type(dialog, kSaveName, u"dARK");
                         EXPECT_TRUE(Enabled(dialog, IDOK));
                         Command(dialog, IDOK);
                       }});
  ASSERT_EQ(run.result, 0);
  const ResultRead read(run.output);
  EXPECT_EQ(read.operations, (std::vector<std::pair<std::string, std::string>>{{"dARK", "update"}}));
  ASSERT_NE(read.Scheme(u"dARK"), nullptr);
  // Dark had foreground 15, so 7 proves that its contents were replaced along with the spelling of
  // its name.
  EXPECT_EQ(read.Scheme(u"dARK")->Features[0].foreground, 7u) << "Plain's tables";
  EXPECT_EQ(read.data.at("CurrScheme"), "dARK");
}

TEST_F(ColourMapConfigTest, RemovingTheCurrentSchemeKeepsItsTablesUnderCustom) {
  ql::testing::ModalAnswers answers;
  // The answer is queued ahead of the run, because the confirmation box is modal and opens inside
  // the Remove command.
  answers.Answer(wxID_YES);
  const Run run = Edit(DescriptionText().Text(), [](HWND dialog) {
    ChooseScheme(dialog, u"Dark");
    EXPECT_EQ(StateOf(dialog).working.Features[0].foreground, 15u);
    Command(dialog, kRemove);
    EXPECT_EQ(StateOf(dialog).working.Name, u"(custom)");
    EXPECT_EQ(Schemes(dialog), (std::vector<std::u16string>{u"Plain", u"(custom)"})) << "Dark is gone";
    EXPECT_EQ(TextOf(dialog, kSchemes), u"(custom)");
    EXPECT_FALSE(Enabled(dialog, kRemove));
    Command(dialog, IDOK);
  });
  ASSERT_EQ(run.result, 0);
  ASSERT_EQ(answers.Boxes().size(), 1u);
  EXPECT_EQ(answers.Boxes()[0].message, "Remove scheme \"Dark\"?");
  EXPECT_EQ(answers.Boxes()[0].caption, "Quillon4");
  const ResultRead read(run.output);
  // The order counts in this comparison: the delete is written before the update that carries the
  // kept tables.
  EXPECT_EQ(read.operations,
            (std::vector<std::pair<std::string, std::string>>{{"Dark", "delete"}, {"(custom)", "update"}}));
  ASSERT_NE(read.Scheme(u"(custom)"), nullptr);
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[0].foreground, 15u);
}

// Choosing another scheme after a change asks first; No keeps the custom
// scheme, and choosing "(custom)" itself keeps its tables.
TEST_F(ColourMapConfigTest, LeavingAChangedCustomSchemeAsksAndChoosingCustomKeepsItsTables) {
  DescriptionText text;
  // A stored "(custom)" with foreground 2 is part of the input. With 7 for Plain and 15 for Dark,
  // the foreground tells which tables "(custom)" holds at each point below.
  text.schemes.push_back({"(custom)", "20000"});
  ql::testing::ModalAnswers answers;
  answers.Answer(wxID_NO);
  answers.Answer(wxID_YES);
  const Run run = Edit(text.Text(),
                       [](HWND dialog) {
                         // Accepting the Advanced dialog is enough to turn Plain into a changed
                         // custom scheme, with no setting altered.
                         Command(dialog, kAdvanced);
                         ChooseScheme(dialog, u"Dark");
                         EXPECT_EQ(StateOf(dialog).working.Name, u"(custom)") << "No";
                         EXPECT_EQ(StateOf(dialog).working.Features[0].foreground, 7u);
                         ChooseScheme(dialog, u"Dark");
                         EXPECT_EQ(StateOf(dialog).working.Name, u"Dark") << "Yes";
                         // Going from Dark to "(custom)" loads nothing: the name shown as current
                         // changes, while the working scheme keeps Dark's name and its foreground
                         // 15. This choice raises no question either, as the two messages below
                         // belong to the two choices of Dark.
                         ChooseScheme(dialog, u"(custom)");
                         EXPECT_EQ(StateOf(dialog).working.Name, u"Dark") << "the tables stay";
                         EXPECT_EQ(StateOf(dialog).currentName, u"(custom)");
                         EXPECT_EQ(StateOf(dialog).working.Features[0].foreground, 15u);
                         Command(dialog, IDOK);
                       },
                       {Press(IDOK)});
  ASSERT_EQ(run.result, 0);
  EXPECT_EQ(answers.Messages(), (std::vector<std::string>{"Lose changes to custom scheme?", "Lose changes to custom scheme?"}));
  const ResultRead read(run.output);
  EXPECT_EQ(read.operations, (std::vector<std::pair<std::string, std::string>>{{"(custom)", "update"}}))
      << "the custom scheme changed in Advanced was stored when Dark was chosen";
  // The 7 comes from Plain by way of the changed scheme. The stored scheme's 2 was overwritten
  // when Dark was chosen, and Dark's 15 did not find its way in.
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[0].foreground, 7u);
}

TEST_F(ColourMapConfigTest, AdvancedShowsAndStoresThePreferencesRulesAndPicture) {
  DescriptionText text;
  text.data["EnableBlinkCfg"] = "0";
  const Run run = Edit(text.Text(),
                       [](HWND dialog) {
                         // The rules are written straight into the live state, which the Advanced
                         // dialog reads when the command below opens it.
                         StateOf(dialog).working.BoldMode = 5;
                         StateOf(dialog).working.DimMode = 4;
                         Command(dialog, kAdvanced);
                         // Rule 5 has no item in the combo, so nothing is selected there, and OK
                         // stores that as -1 in place of the 5.
                         EXPECT_EQ(StateOf(dialog).working.BoldMode, -1);
                         EXPECT_EQ(StateOf(dialog).working.Name, u"(custom)");
                         Command(dialog, IDOK);
                       },
                       {[](HWND dialog) {
                         // The boxes say the opposite of the data: EnableBlink 1 leaves its box
                         // clear and EnableBlinkCfg 0 checks its own. Checking kNoInvisible below
                         // is likewise written back as EnableInvis 0.
                         EXPECT_FALSE(IsChecked(dialog, kNoBlink));
                         EXPECT_TRUE(IsChecked(dialog, kNoBlinkHere));
                         EXPECT_EQ(SendDlgItemMessageW(dialog, kBoldMode, CB_GETCURSEL, 0, 0), CB_ERR) << "rule 5";
                         EXPECT_EQ(SendDlgItemMessageW(dialog, kDimMode, CB_GETCURSEL, 0, 0), 4);
                         EXPECT_EQ(SendDlgItemMessageW(dialog, kBoxStyle, CB_GETCURSEL, 0, 0), 2);
                         EXPECT_EQ(SendDlgItemMessageW(dialog, kPictureMode, CB_GETCURSEL, 0, 0), 0);
                         EXPECT_EQ(TextOf(dialog, kDimMode), u"Toggle Group");
                         Check(dialog, kNoInvisible, true);
                         Check(dialog, kMergeBoxes, true);
                         // Item 2 is read back as a picture in use with GraphicMode 1, the item
                         // number less one. Item 0 is what a scheme without a picture shows.
                         SendDlgItemMessageW(dialog, kPictureMode, CB_SETCURSEL, 2, 0);
                         Type(dialog, kPictureFile, u"/pictures/sky.bmp");
                         Command(dialog, IDOK);
                       }});
  ASSERT_EQ(run.result, 0);
  const ResultRead read(run.output);
  EXPECT_EQ(read.data.at("EnableInvis"), "0");
  EXPECT_EQ(read.data.at("EnableBlinkCfg"), "0");
  EXPECT_EQ(read.data.at("MergeBoxes"), "1");
  const ColourScheme* custom = read.Scheme(u"(custom)");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->BoldMode, -1);
  EXPECT_TRUE(custom->UseBgGraphic);
  EXPECT_EQ(custom->GraphicMode, 1);
  EXPECT_EQ(custom->GraphicFile, u"/pictures/sky.bmp");
}

}  // namespace
}  // namespace ql::cfg::test

namespace ql::cfg::test {
namespace {

// The act run once the dialog is on the screen: the dialog's step runs
// before it is shown, and clicks and pixels need it shown.
void WhenShown(HWND dialog, std::function<void()> act) {
  // CallAfter defers the act to the event loop, so the step returns first and the dialog can
  // appear. The act therefore has to end the dialog itself, and it must capture the handle by
  // value, because the step's own variables are gone by then.
  wxTheApp->CallAfter([dialog, act = std::move(act)] {
    EXPECT_TRUE(RunUntil([&] { return IsWindowVisible(dialog) == TRUE; }));
    act();
  });
}
COLORREF PatchColour(HWND dialog) {
  // The patch keeps its colour in its user data, so the exact value can be read without waiting
  // for it to be painted.
  return static_cast<COLORREF>(GetWindowLongPtrW(GetDlgItem(dialog, kIndexPatch), GWLP_USERDATA));
}

// The centre of a cell of the palette control, as the control lays its
// two rows of eight out.
POINT CellCentre(HWND palette, int cell) {
  RECT client{};
  GetClientRect(palette, &client);
  // A side is an eighth of the width, less one pixel for the closing outline, unless two rows of
  // that size would not fit the height. A control of 161 x 100 gives 20; one of 401 x 30 gives 50
  // at first, and since 100 exceeds 30 it becomes 15.
  int side = (client.right - 1) / 8;
  if (2 * side > client.bottom) side = client.bottom / 2;
  // With a side of 20, cell 10 lies in column 2 of the second row, and its centre is at (50, 30).
  return POINT{(cell % 8) * side + side / 2, (cell / 8) * side + side / 2};
}
// Button 1 is the left one and picks the foreground, button 3 the right one and picks the
// background. The click is a real one on the screen, so the dialog must be visible already.
bool ClickCell(HWND dialog, int cell, int button) {
  HWND palette = GetDlgItem(dialog, kPalette);
  const POINT at = CellCentre(palette, cell);
  return ql::testing::ClickAt(palette, at.x, at.y, button);
}

// Dialog 115 on the entry of a line of the "All" view with invisible
// combinations: `step` acts in it and ends it.
ColourMapConfigTest::Run EditLine(ColourMapConfigTest& test, const std::u16string& description, int line,
                                  std::function<void(HWND)> step, std::deque<std::function<void(HWND)>> more = {},
                                  std::function<void(HWND)> after = nullptr) {
  // The step for dialog 115 goes first, since kChange opens that dialog; the steps in `more` serve
  // dialogs opened from within it, such as the palette's.
  std::deque<std::function<void(HWND)>> nested{std::move(step)};
  for (auto& next : more) nested.push_back(std::move(next));
  return test.EditFor(description,
                      [line, after](HWND dialog) {
                        Check(dialog, kAll, true);
                        Check(dialog, kEmulation, false);
                        SelectLine(dialog, line);
                        Command(dialog, kChange);
                        // At this point dialog 115 has closed and 114 is still open, so `after`
                        // sees what the entry dialog left in the state before OK writes the
                        // result.
                        if (after) after(dialog);
                        Command(dialog, IDOK);
                      },
                      std::move(nested));
}

TEST_F(ColourMapConfigTest, NormalHasNoOverrideButItsPaletteAndItsColoursComeFromThePalette) {
  const Run run = EditLine(*this, DescriptionText().Text(), 0, [](HWND dialog) {
    // Normal is the entry the others fall back on, so there is nothing for it to override. Its
    // palette stays enabled for that reason, unlike that of an entry with the override off.
    EXPECT_FALSE(Enabled(dialog, kOverride));
    EXPECT_TRUE(Enabled(dialog, kPalette));
    EXPECT_TRUE(Enabled(dialog, kBold));
    EXPECT_EQ(SendDlgItemMessageW(dialog, kPalette, PLM_GETFOREGROUND, 0, 0), 7);
    EXPECT_EQ(SendDlgItemMessageW(dialog, kPalette, PLM_GETBACKGROUND, 0, 0), 0);
    WhenShown(dialog, [dialog] {
    ASSERT_TRUE(ql::testing::FocusControl(dialog, GetDlgItem(dialog, IDOK)));
    EXPECT_TRUE(ClickCell(dialog, 12, 1));
    // The click arrives through the event queue, so the state is polled and not read at once.
    EXPECT_TRUE(RunUntil([&] { return StateOf(dialog).working.Features[0].foreground == 12; }));
    EXPECT_TRUE(ClickCell(dialog, 1, 3));
    EXPECT_TRUE(RunUntil([&] { return StateOf(dialog).working.Features[0].background == 1; }));
    EXPECT_EQ(StateOf(dialog).sample.foreground, 12u);
    Command(dialog, IDOK);
    });
  });
  ASSERT_EQ(run.result, 0);
  const ResultRead read(run.output);
  ASSERT_NE(read.Scheme(u"(custom)"), nullptr);
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[0].foreground, 12u);
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[0].background, 1u);
}

// A colour entry: no features, no override, one cell marked; a left click
// sets its colour, a right click changes nothing but counts as a change.
TEST_F(ColourMapConfigTest, AColourEntryTakesOneColourFromALeftClick) {
  bool changedByRightClick = false;
  const Run run = EditLine(*this, DescriptionText().Text(), 96 + 4, [&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog, kEntryLabel), u"Attribute = Red");
    for (const int id : {kBlink, kBold, kInvisible, kOverride}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, kPalette));
    EXPECT_EQ(SendDlgItemMessageW(dialog, kPalette, PLM_GETFOREGROUND, 0, 0), 4);
    WhenShown(dialog, [dialog, &changedByRightClick] {
    ASSERT_TRUE(ql::testing::FocusControl(dialog, GetDlgItem(dialog, IDOK)));
    ColourEditorState& state = StateOf(dialog);
    EXPECT_TRUE(ClickCell(dialog, 9, 3));
    EXPECT_TRUE(RunUntil([&] { return state.changed; }));
    // Recorded before the left click, which would set the flag as well and hide what the right
    // click did.
    changedByRightClick = state.changed;
    EXPECT_EQ(state.working.Colours[4], 4);
    EXPECT_TRUE(ClickCell(dialog, 9, 1));
    EXPECT_TRUE(RunUntil([&] { return state.working.Colours[4] == 9; }));
    // A colour entry has no text colour of its own, so the sample gets the new index for both
    // parts and shows a plain block.
    EXPECT_EQ(state.sample.foreground, 9u);
    EXPECT_EQ(state.sample.background, 9u);
    Command(dialog, IDOK);
    });
  });
  EXPECT_TRUE(changedByRightClick);
  const ResultRead read(run.output);
  ASSERT_NE(read.Scheme(u"(custom)"), nullptr);
  EXPECT_EQ(read.Scheme(u"(custom)")->Colours[4], 9);
}

TEST_F(ColourMapConfigTest, ReverseSwapsTheSampleAndOverrideOffTakesNormalsColours) {
  DescriptionText text;
  text.schemes = {{"Plain", "70000", "1030000 1"}};  // Blink: Normal's 7 on 0, its own 3 on 1
  const Run run = EditLine(*this, text.Text(), 1, [](HWND dialog) {
    ColourEditorState& state = StateOf(dialog);
    EXPECT_TRUE(Enabled(dialog, kOverride));
    EXPECT_TRUE(IsChecked(dialog, kOverride));
    EXPECT_EQ(state.sample.foreground, 3u);
    // Reverse swaps the sample's 3 on 1 into 1 on 3; clearing it must bring back the same pair,
    // which shows that the entry's stored colours were not touched.
    Check(dialog, kReverse, true);
    EXPECT_EQ(state.sample.foreground, 1u);
    EXPECT_EQ(state.sample.background, 3u);
    Check(dialog, kReverse, false);
    EXPECT_EQ(state.sample.foreground, 3u);
    EXPECT_EQ(state.sample.background, 1u);
    Check(dialog, kOverride, false);
    EXPECT_EQ(state.sample.foreground, 7u);
    EXPECT_EQ(state.sample.background, 0u);
    // Without colours of its own the entry shows Normal's 7 on 0, and there is nothing left for
    // the palette to choose.
    EXPECT_FALSE(Enabled(dialog, kPalette));
    Command(dialog, IDOK);
  });
  const ResultRead read(run.output);
  ASSERT_NE(read.Scheme(u"(custom)"), nullptr);
  EXPECT_FALSE(read.Scheme(u"(custom)")->Features[1].overrideColours);
  // Reverse was set and cleared again, so no feature bit may remain.
  EXPECT_EQ(read.Scheme(u"(custom)")->Features[1].features, 0u);
}

// Cancel puts the entry and the palette back, and still counts as a
// change; the palette's own dialog opened and cancelled is no change.
TEST_F(ColourMapConfigTest, CancelRestoresTheEntryAndPaletteAndAnUntouchedPaletteDialogChangesNothing) {
  const Run cancelled = EditLine(
      *this, DescriptionText().Text(), 2,
      [](HWND dialog) {
        Check(dialog, kBold, true);
        Command(dialog, kPaletteButton);
        // Bold moves Normal's 7 to 8, and the palette dialog opens on that index. A COLORREF holds
        // blue, green and red from the top, so the typed red 3, green 2 and blue 1 make 0x010203.
        EXPECT_EQ(StateOf(dialog).working.Palette[8], 0x010203u) << "the sample's foreground: Bold on 7";
        Command(dialog, IDCANCEL);
      },
      {[](HWND dialog) {
        Type(dialog, kLevelEdits[0], u"3");
        Type(dialog, kLevelEdits[2], u"1");
        Type(dialog, kLevelEdits[1], u"2");
        Command(dialog, IDOK);
      }},
      [](HWND dialog) {
        EXPECT_EQ(StateOf(dialog).working.Features[2].features, 0u);
        // The palette dialog was accepted, but its change was made within the entry dialog, so
        // cancelling the latter takes it back too.
        EXPECT_EQ(StateOf(dialog).working.Palette, DefaultPalette);
        EXPECT_EQ(StateOf(dialog).working.Name, u"(custom)") << "a change followed by Cancel";
      });
  ASSERT_EQ(cancelled.result, 0);
  const Run untouched = EditLine(
      *this, DescriptionText().Text(), 2,
      [](HWND dialog) {
        Command(dialog, kPaletteButton);
        Command(dialog, IDCANCEL);
      },
      {Press(IDCANCEL)}, [](HWND dialog) { EXPECT_EQ(StateOf(dialog).working.Name, u"Plain"); });
  ASSERT_EQ(untouched.result, 0);
  EXPECT_TRUE(ResultRead(untouched.output).operations.empty());
  EXPECT_EQ(ResultRead(untouched.output).data.at("CurrScheme"), "Plain");
}

TEST_F(ColourMapConfigTest, ThePaletteDialogShowsLevelsAndClampsTypedOnes) {
  const Run run = EditLine(
      *this, DescriptionText().Text(), 0,
      [](HWND dialog) {
        Command(dialog, kPaletteButton);
        EXPECT_TRUE(StateOf(dialog).changed);
        EXPECT_EQ(StateOf(dialog).working.Palette[9], 0xFF00FFu);
        // The neighbouring index shows that the edit went to index 9 alone, although the dialog
        // had opened on index 7.
        EXPECT_EQ(StateOf(dialog).working.Palette[10], 0x00FF00u) << "only the index edited";
        Command(dialog, IDOK);
      },
      {[](HWND dialog) {
        EXPECT_EQ(ql::testing::WindowText(dialog), u"Configure Palette");
        EXPECT_EQ(SendDlgItemMessageW(dialog, kIndex, CB_GETCURSEL, 0, 0), 7) << "Normal's foreground";
        EXPECT_EQ(SendDlgItemMessageW(dialog, kIndex, CB_GETCOUNT, 0, 0), 16);
        SendDlgItemMessageW(dialog, kIndex, CB_SETCURSEL, 9, 0);
        // CB_SETCURSEL does not notify the dialog, so the command is what makes it load the levels
        // of index 9.
        Command(dialog, kIndex, CBN_SELCHANGE);
        EXPECT_EQ(TextOf(dialog, kLevelEdits[0]), u"0");
        EXPECT_EQ(TextOf(dialog, kLevelEdits[1]), u"0");
        // Colour 9 is 0xFF0000, and the top byte of a COLORREF is blue, so 255 belongs in the
        // third field.
        EXPECT_EQ(TextOf(dialog, kLevelEdits[2]), u"255");
        EXPECT_EQ(SendDlgItemMessageW(dialog, kLevelBars[2], TBM_GETPOS, 0, 0), 255);
        // 300 is held to 255. Red 255 with the existing blue 255 makes 0xFF00FF, and both the bar
        // and the patch must use the limited value, not the typed one.
        Type(dialog, kLevelEdits[0], u"300");
        EXPECT_EQ(SendDlgItemMessageW(dialog, kLevelBars[0], TBM_GETPOS, 0, 0), 255);
        EXPECT_EQ(PatchColour(dialog), 0xFF00FFu) << "the colour agrees with the bar";
        Command(dialog, IDOK);
      }});
  const ResultRead read(run.output);
  ASSERT_NE(read.Scheme(u"(custom)"), nullptr);
  EXPECT_EQ(read.Scheme(u"(custom)")->Palette[9], 0xFF00FFu);
}

// The sample shows the selected entry in its effective colours.
TEST_F(ColourMapConfigTest, TheSampleShowsTheEffectiveColoursOfTheSelectedEntry) {
  DescriptionText text;
  text.schemes = {{"Plain", "c010000"}};  // Normal: blue on light red
  Edit(text.Text(), [](HWND dialog) { WhenShown(dialog, [dialog] {
    HWND sample = GetDlgItem(dialog, kSample);
    const auto shows = [&](COLORREF foreground, COLORREF background) {
      return RunUntil([&] {
        const wxImage surface = ql::testing::CaptureWindow(sample);
        if (!surface.IsOk()) return false;
        RECT client{};
        GetClientRect(sample, &client);
        const int area = client.right * client.bottom;
        // InkIn counts the pixels that differ from the given colour, so the area less that count
        // is the number of pixels in the foreground colour.
        const int inForeground = area - ql::testing::InkIn(surface, 0, 0, client.right, client.bottom,
                                                           ql::testing::RgbOf(foreground));
        // Both halves are needed: the corner pixel proves the background, and the count proves
        // that some text is drawn in the foreground.
        return ql::testing::PixelAt(surface, 2, 2) == ql::testing::RgbOf(background) && inForeground > 0;
      });
    };
    EXPECT_TRUE(shows(DefaultPalette[1], DefaultPalette[12])) << "Normal: blue on light red";
    Check(dialog, kAll, true);
    Check(dialog, kEmulation, false);
    // The feature is put into the state directly, which repaints nothing; selecting the line
    // afterwards makes the dialog work out the sample anew.
    StateOf(dialog).working.Features[0x10].features = AttributeFeatures::Reverse;
    SelectLine(dialog, 12);  // 0x10, after the twelve lines of 0 to 11
    EXPECT_EQ(StateOf(dialog).entryIndex, 0x10);
    EXPECT_TRUE(shows(DefaultPalette[12], DefaultPalette[1])) << "Reverse";
    SelectLine(dialog, 96 + 14);  // Yellow
    // A colour entry has no text to tell from its background, so a single pixel inside the sample
    // is enough.
    EXPECT_TRUE(RunUntil([&] {
      const wxImage surface = ql::testing::CaptureWindow(sample);
      return surface.IsOk() && ql::testing::PixelAt(surface, 4, 4) == ql::testing::RgbOf(DefaultPalette[14]);
    })) << "a colour entry: a plain block";
    Command(dialog, IDCANCEL);
  }); });
}

}  // namespace
}  // namespace ql::cfg::test
