// A session's reports without modules: its files by kind, the file-names
// report that names them, the key table of an emulation that is not there,
// and the kernel's string resources.
#include <string>

#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

using SessionReports = sessiontest::SessionTest;

TEST_F(SessionReports, FilesByKind) {
  EXPECT_FALSE(session->ConfigFile().empty());
  const std::u16string report = session->GetFileNamesReport();
  struct Case {
    int32_t kind;
    std::u16string expected;
    const char16_t* label;  // the file-names report's line of the file
  };
  const Case cases[] = {
      {3, session->ConfigFile(), u"Session File Name: "},
      {4, dirs.IniPath(), u"INI File Name: "},
      {5, session->GetFileName(5), u"HotSpot File Name: "},
      {6, session->GetFileName(6), u"KEY File Name: "},
      {7, session->GetFileName(7), u"Character Map File Name: "},
      {8, session->ConfigFile(), u"Session File Name: "},
      {2, u"", nullptr},
      {9, u"", nullptr},
      {11, u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(session->GetFileName(c.kind), c.expected);
    if (c.label) {
      EXPECT_NE(report.find(c.label + c.expected + u"\n"), std::u16string::npos) << ql::Utf16ToUtf8(report);
    }
  }
  EXPECT_TRUE(report.starts_with(u"\nPrograms Directory: "));
}

TEST_F(SessionReports, NoKeyTableWithoutAnEmulation) {
  EXPECT_EQ(session->GetTableReport(10), u"");
  EXPECT_EQ(session->GetTableReport(9), u"");
}

TEST_F(SessionReports, StringResourcesOfTheKernel) {
  EXPECT_EQ(session->LoadResourceText(700), u"Escape");
  EXPECT_EQ(session->LoadResourceText(719), u"Down Arow (Numpad)");
  EXPECT_EQ(session->LoadResourceText(790), u",  (Comma)");
  EXPECT_EQ(session->LoadResourceText(792), u"/ (Slash on Main Keyboard)");
  EXPECT_EQ(session->LoadResourceText(800), u"\\  (Back Slash)");
  EXPECT_EQ(session->LoadResourceText(811), u"Print Screen");
  EXPECT_EQ(session->LoadResourceText(819), u"Soft key 8");
  EXPECT_EQ(session->LoadResourceText(820), u"");
  EXPECT_EQ(session->LoadResourceText(699), u"");
}

}  // namespace
}  // namespace ql::session::test
