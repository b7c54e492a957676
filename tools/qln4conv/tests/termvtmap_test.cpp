// A version-1 character map as a session meets it: qln4core.so, with
// qln4conv.so beside it, converts the map when the session starts, and
// termvt.so shows host bytes fed with InsertCommsInput through the converted
// sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temphome.h"
#include "vtkernelsession.h"

namespace ql::charmapconv::test {
namespace {

const std::string kData = std::string(QL_SOURCE_DIR) + "/tools/qln4conv/tests/data/";

class ConvertedMapOnTermVt : public ql::vt::test::VtKernelSession {
 protected:
  // Starts termvt on a copy of terminal.cmp, still in format version 1.
  bool StartOnOldMap(const std::string& moduleSettings = "") {
    Home().WriteFile(".config/Corvane/Quillon4/terminal.cmp", ql::testing::TempHome::ReadFile(kData + "terminal.cmp"));
    return Start("termvt.dll", "[termvt_Environment]\r\nMapFile=terminal.cmp\r\n" + moduleSettings);
  }
  std::string MapFile() const { return Home().Path(".config/Corvane/Quillon4/terminal.cmp"); }

  struct Shown {
    const char* what;
    std::string host;
    std::string line;
  };
  // Each case's host bytes on a line of their own, from its first column.
  void ExpectShown(const std::vector<Shown>& cases) {
    for (size_t row = 0; row < cases.size(); ++row) {
      Feed("\x1b[" + std::to_string(row + 1) + ";1H" + cases[row].host);
      EXPECT_EQ(Line(static_cast<int32_t>(row)), cases[row].line) << cases[row].what;
    }
  }
};

TEST_F(ConvertedMapOnTermVt, TheSessionConvertsTheMapAndShowsItsCharacters) {
  ASSERT_TRUE(StartOnOldMap());
  EXPECT_EQ(ql::testing::TempHome::ReadFile(MapFile()), ql::testing::TempHome::ReadFile(kData + "terminal.golden.cmp"));
  EXPECT_EQ(ql::testing::TempHome::ReadFile(MapFile() + ".bak"), ql::testing::TempHome::ReadFile(kData + "terminal.cmp"));
  // Every character below differs from termvt's built-in sets.
  ExpectShown({
      {"ASCII through tables E and N, Windows 1252", "#$@[\\]~", "╠█§ÄÖÜ€"},
      {"codes the map leaves alone", "ABC abc", "ABC abc"},
      {"line drawing made double", "\x1b(0lqqqqqk\x1b(B", "╔═════╗"},
      {"line drawing around text", "\x1b(0x\x1b(BTitle\x1b(0x\x1b(B", "║Title║"},
      {"the box's last line", "\x1b(0mqqqqqj\x1b(B", "╚═════╝"},
  });
  // The set's "to host" section: a typed character of Latin 1 reaches the
  // host as the map assigns it (wider ones go out in the session's code page).
  sent.clear();
  Type(u"§x");
  ASSERT_TRUE(ql::kernel::test::PumpUntil([&] { return sent.size() >= 2; })) << sent;
  EXPECT_EQ(sent, "@x");
}

TEST_F(ConvertedMapOnTermVt, TheLanguageNameChoosesTheSetOfTheMap) {
  ASSERT_TRUE(StartOnOldMap("[TERMVT]\r\nLanguageName=Greek\r\n"));
  ExpectShown({
      {"ASCII through Windows 1253", "ABCabc", "ΑΒΓαβγ"},
      {"the English set's characters are not used", "#@[", "#@["},
  });
}

}  // namespace
}  // namespace ql::charmapconv::test
