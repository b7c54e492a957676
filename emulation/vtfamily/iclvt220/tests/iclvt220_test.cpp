// The ICL VT220 Plus on host data: its graphics set and the designations it
// ignores, its colour order in SGR, its answers, the full reset and the
// screen's shrinking, and the property table it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/modulemessages.h"
#include "text/utf16.h"
#include "vtengine/vtcharsets.h"
#include "vtharness.h"
#include "vticlvt220/iclvt220profile.h"

namespace ql::vt::iclvt220::test {
namespace {

using ql::vt::test::VtHarness;

struct HostCase {
  const char* name;
  std::string bytes;
  char16_t shown;  // the character at the top left afterwards
};

std::string CaseName(const ::testing::TestParamInfo<HostCase>& info) { return info.param.name; }

class IclCharacterSets : public ::testing::TestWithParam<HostCase> {};

TEST_P(IclCharacterSets, ShowTheExpectedCharacter) {
  VtHarness vt(Descriptor());
  vt.Feed(GetParam().bytes);
  EXPECT_EQ(vt.Char(0, 0), GetParam().shown);
}

constexpr char kNationalMode[] = "\x1b[?42h";
constexpr char kVt100Mode[] = "\x1b[61\"p";
constexpr char kLineDrawing[] = "\x1b(0";

const HostCase kCharacterSets[] = {
    {"DInG0", "\x1b(Dq", u'\u2500'},
    {"DInG1ShiftedOut", "\x1b)D\x0eq", u'\u2500'},
    {"DInG2As96Set", "\x1b.D\x1bnq", u'\u2500'},
    {"DInG3", "\x1b+D\x1boq", u'\u2500'},
    {"DInVt100Mode", std::string(kVt100Mode) + "\x1b(Dq", u'\u2500'},
    {"DPrivateUseImage", "\x1b(D\"", u'\uE28E'},
    {"DBlank", "\x1b(D:", u' '},
    {"DDigitsStay", "\x1b(D7", u'7'},
    {"GermanLeavesG0", std::string(kLineDrawing) + "\x1b(Kq", u'\u2500'},
    {"FrenchLeavesG0", std::string(kLineDrawing) + "\x1b(Rq", u'\u2500'},
    {"GermanLeavesG0InNationalMode", std::string(kNationalMode) + kLineDrawing + "\x1b(Kq", u'\u2500'},
    {"FrenchLeavesG0InNationalMode", std::string(kNationalMode) + kLineDrawing + "\x1b(Rq", u'\u2500'},
    {"GermanLeavesG0InVt100Mode", std::string(kVt100Mode) + kLineDrawing + "\x1b(Kq", u'\u2500'},
    {"FrenchLeavesG0InVt100Mode", std::string(kVt100Mode) + kLineDrawing + "\x1b(Rq", u'\u2500'},
    {"SwedishLeavesG0InNationalMode", std::string(kNationalMode) + kLineDrawing + "\x1b(Hq", u'\u2500'},
    {"DecGraphicsAsTheEngine", "\x1b(0q", u'\u2500'},
    {"AsciiAsTheEngine", "\x1b(D\x1b(Bq", u'q'},
};

INSTANTIATE_TEST_SUITE_P(Designations, IclCharacterSets, ::testing::ValuesIn(kCharacterSets), CaseName);

// The national set is still reached through "A" in national mode.
TEST(IclVt220, BritishStillReachesTheNationalSet) {
  VtHarness vt(Descriptor());
  vt.Feed(std::string(kNationalMode) + "\x1b(A");
  EXPECT_EQ(vt.Engine().Charsets().g[0]->Name(), kHostsNational);
}

struct SgrCase {
  const char* name;
  std::string bytes;
  uint32_t flags;
  uint8_t background;  // colour1, in the display's colour order
  uint8_t foreground;  // colour2
};

class IclSgr : public ::testing::TestWithParam<SgrCase> {};

// The display's order: black 0, blue 1, green 2, cyan 3, red 4, magenta 5,
// yellow 6, white 7. A fresh session writes white on black.
TEST_P(IclSgr, ColoursTheCell) {
  VtHarness vt(Descriptor());
  vt.Feed(GetParam().bytes + "x");
  const CellAttr cell = vt.Attr(0, 0);
  EXPECT_EQ(cell.flags, GetParam().flags);
  EXPECT_EQ(cell.colour1, GetParam().background);
  EXPECT_EQ(cell.colour2, GetParam().foreground);
}

const SgrCase kSgr[] = {
    {"RedBackground", "\x1b[31m", 0, 4, 7},
    {"BlueForeground", "\x1b[44m", 0, 0, 1},
    {"BoldRedOnBlack", "\x1b[1;31;40m", 0x04, 4, 0},
    {"YellowBackgroundCyanForeground", "\x1b[33;46m", 0, 6, 3},
    {"ResetInTheMiddle", "\x1b[4;32;0;35m", 0, 5, 7},
    {"UnderlineBlinkReverseInvisible", "\x1b[4;5;7;8m", 0x02 | 0x01 | 0x10 | 0x80, 0, 7},
    {"ClearedAgain", "\x1b[1;4;5;7;8m\x1b[22;24;25;27;28m", 0, 0, 7},
    {"UnknownCodesDoNothing", "\x1b[3;9;38;49;99m", 0, 0, 7},
};

INSTANTIATE_TEST_SUITE_P(Rendition, IclSgr, ::testing::ValuesIn(kSgr),
                         [](const auto& info) { return std::string(info.param.name); });

// SGR 10 and 11 leave the controls controls and SUB as it was.
TEST(IclVt220, SgrTenAndElevenLeaveThePrintableRange) {
  VtHarness vt(Descriptor());
  vt.Feed("ab\x1b[11m\rc");
  EXPECT_EQ(vt.Line(0), "cb");
  VtHarness plain(Descriptor());
  plain.Feed("\x1a");
  VtHarness after10(Descriptor());
  after10.Feed("\x1b[10m\x1a");
  EXPECT_EQ(after10.Line(0), plain.Line(0));
  EXPECT_EQ(after10.Cursor(), plain.Cursor());
}

struct AnswerCase {
  const char* name;
  std::string bytes;
  std::string answer;
};

class IclAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(IclAnswers, AnswerTheHost) {
  VtHarness vt(Descriptor());
  vt.Feed(GetParam().bytes);
  EXPECT_EQ(vt.Sent(), GetParam().answer);
}

const AnswerCase kAnswers[] = {
    {"SecondaryDa", "\x1b[>c", "\x1b[>61;12;0c"},
    {"SecondaryDaEightBit", "\x1b G\x1b[>c", "\x9b>61;12;0c"},
    {"PrimaryDa", "\x1b[c", "\x1b[?62;1;2;6;7;8;9c"},
};

INSTANTIATE_TEST_SUITE_P(Reports, IclAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IclVt220, FullResetChoosesIsoLatin) {
  VtHarness vt(Descriptor());
  vt.Engine().SuppCharSet = 5;
  vt.Feed("\x1b" "c\xe9");
  EXPECT_EQ(vt.Engine().SuppCharSet, 6);
  EXPECT_EQ(vt.Engine().Charsets().g[2]->Name(), kIsoLatinSupplemental);
  EXPECT_EQ(vt.Char(0, 0), u'\u00E9');
}

TEST(IclVt220, TerminalTypeIsVt220) {
  VtHarness vt(Descriptor());
  EXPECT_EQ(vt.Engine().TermID, 3);
  EXPECT_EQ(vt.Engine().OperatingMode, 52);
}

// From 25 lines to 24: with the cursor on line 25 the screen scrolls up
// first, so the cursor's line stays; elsewhere it does not move.
TEST(IclVt220, ShrinkingScreenKeepsTheCursorLine) {
  VtHarness last(Descriptor());
  last.Feed("first\x1b[?40h\x1b[25;1Hlast\x1b[?40l");
  EXPECT_EQ(last.Engine().num_lines, 24);
  EXPECT_EQ(last.Rows(), 24);
  EXPECT_EQ(last.Line(23), "last");
  EXPECT_EQ(last.Line(0), "");
  EXPECT_EQ(last.Cursor(), std::make_pair(23, 4));

  VtHarness middle(Descriptor());
  middle.Feed("first\x1b[?40h\x1b[25;1Hlast\x1b[10;1Hten\x1b[?40l");
  EXPECT_EQ(middle.Rows(), 24);
  EXPECT_EQ(middle.Line(0), "first");
  EXPECT_EQ(middle.Line(9), "ten");
  EXPECT_EQ(middle.Cursor(), std::make_pair(9, 3));
}

const TPropertyDef& Definition(const char16_t* name) {
  const auto table = PropertyDefinitions();
  const auto found = std::find_if(table.begin(), table.end(), [name](const TPropertyDef& d) {
    return d.name && std::u16string_view(d.name) == name;
  });
  EXPECT_NE(found, table.end()) << ql::Utf16ToUtf8(name);
  return *found;
}

TEST(IclVt220, PropertyTable) {
  const auto table = PropertyDefinitions();
  ASSERT_EQ(table.size(), 50u);
  for (size_t i = 0; i + 1 < table.size(); ++i) EXPECT_EQ(table[i].id, static_cast<int32_t>(100 + i)) << i;
  EXPECT_EQ(table[49].name, nullptr);
  const TPropertyDef& lines = Definition(u"num_lines");
  EXPECT_EQ(lines.metadataFlags, 0u);
  EXPECT_EQ(std::u16string_view(lines.strings), u"24,25");
  EXPECT_EQ(std::u16string_view(lines.values), u"24,25");
  EXPECT_EQ(std::u16string_view(Definition(u"Answerback").description), u"Answerback");
  const TPropertyDef& compose = Definition(u"Compose");
  EXPECT_EQ(compose.id, 146);
  EXPECT_EQ(compose.metadataFlags, kPropMetaHidden);
  EXPECT_EQ(std::u16string_view(compose.dialogGroup), u"Advanced.Miscellaneous");
  EXPECT_EQ(std::u16string_view(compose.description), u"Compose Enabled");
  EXPECT_EQ(Definition(u"MacrosBypassKbLock").id, 129);
  EXPECT_EQ(Definition(u"Autoscroll").id, 145);
  EXPECT_EQ(Definition(u"LanguageName").id, 147);
}

TEST(IclVt220, EightCharacterMapsTheIclSetLast) {
  VtHarness vt(Descriptor());
  const auto maps = vt.Engine().CharMaps();
  ASSERT_EQ(maps.size(), 8u);
  EXPECT_EQ(maps[7]->Name(), kIclSpecialGraphics);
  EXPECT_EQ(maps[6]->Name(), kDecTechnical);
}

// The hidden Compose setting is kept and has no effect.
TEST(IclVt220, ComposeHasNoEffect) {
  VtHarness vt(Descriptor());
  vt.Engine().Compose = true;
  vt.PressPcKey(0x450).PressPcKey(0x43, u'c').PressPcKey(0x4F, u'o');
  EXPECT_EQ(vt.Sent(), "co");
}

// The configuration's description of the properties (module message 101).
std::string Metadata(VtHarness& vt) {
  PropertyListRequest request{};
  vt.Message(kModuleMsgPropGetMetadata, 0, &request);
  std::u16string xml(request.needed, u'\0');
  request.buffer = xml.data();
  request.length = xml.size();
  EXPECT_EQ(vt.Message(kModuleMsgPropGetMetadata, 0, &request), 0);
  return ql::Utf16ToUtf8(ql::View(xml.c_str()));
}

// The entry of a property: from its name to the end of its element.
std::string Entry(const std::string& xml, const std::string& name) {
  const size_t at = xml.find("\"" + name + "\"");
  if (at == std::string::npos) return "";
  return xml.substr(at, xml.find("/>", at) - at);
}

TEST(IclVt220, MetadataShowsLinesAndHidesCompose) {
  VtHarness vt(Descriptor());
  const std::string xml = Metadata(vt);
  const std::string lines = Entry(xml, "num_lines");
  EXPECT_NE(lines.find("strings=\"24,25\" values=\"24,25\" descr=\"Lines\""), std::string::npos) << lines;
  EXPECT_EQ(lines.find("hidden"), std::string::npos) << lines;
  const std::string compose = Entry(xml, "Compose");
  EXPECT_NE(compose.find("hidden=\"1\""), std::string::npos) << compose;
  EXPECT_NE(compose.find("group=\"Advanced.Miscellaneous\""), std::string::npos) << compose;
  // The build's character sets end with the ICL set; the base adds the map
  // to the host after them.
  const size_t toHost = xml.find("cmap_to host");
  ASSERT_NE(toHost, std::string::npos);
  const size_t lastSet = xml.rfind("cmap_", toHost - 1);
  ASSERT_NE(lastSet, std::string::npos);
  EXPECT_EQ(xml.compare(lastSet, 26, "cmap_ICL special graphics\""), 0) << xml.substr(lastSet, 40);
}

}  // namespace
}  // namespace ql::vt::iclvt220::test
