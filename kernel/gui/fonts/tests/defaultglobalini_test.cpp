// The default global INI file: written where none exists, never over one
// and never into the installation's data, with the module catalogues.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "fontstesting.h"
#include "guifonts/defaultglobalini.h"

namespace ql::gui::test {
namespace {

using DefaultGlobalIniTest = FontsTest;

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(DefaultGlobalIniTest, AMissingFileGetsTheFontSectionsInCrLfLinesForTheUserAlone) {
  ASSERT_TRUE(CreateDefaultGlobalIni(dirs_));
  const std::string text = Contents(Home().Path("quillon.ini"));
  EXPECT_TRUE(text.starts_with("[Fonts]\r\nquillons=12 7 0 0 400 0 0 0 0 7 0 0 0 \"QuillonSE\" \"Quilsrg_.ttf\"\r\n"));
  EXPECT_NE(text.find("\r\n[BaseMap]\r\nwindows=qls1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n[FontSelect]\r\nload_order=DBCS_Chars Base_chars QuillonS_chars\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nchars14=range E200 E35F\r\n"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat(Home().Path("quillon.ini").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // An existing file stays as it is.
  Home().WriteFile("quillon.ini", "[Mine]\n");
  EXPECT_FALSE(CreateDefaultGlobalIni(dirs_));
  EXPECT_EQ(Contents(Home().Path("quillon.ini")), "[Mine]\n");
}

// The connection dialogs offer what the catalogues list; the modules'
// complete lists are checked against the build by the modulecatalogues test.
TEST_F(DefaultGlobalIniTest, TheModuleCataloguesListTheModules) {
  ASSERT_TRUE(CreateDefaultGlobalIni(dirs_));
  const std::string text = Contents(Home().Path("quillon.ini"));
  EXPECT_NE(text.find("\r\n[CommsList]\r\ntelnet=Telnet\r\nssh=SSH\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n[EmulList]\r\ntermvt=DEC VT series\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nterm3270=IBM 3270\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n[FileXferList]\r\nftp=FTP\r\n"), std::string::npos) << text;
}

TEST_F(DefaultGlobalIniTest, TheInstallationsDataIsNotWritten) {
  const char* previous = getenv("QUILLON_COMMON_DIR");
  const std::string kept = previous ? previous : "";
  setenv("QUILLON_COMMON_DIR", Home().Path("install").c_str(), 1);
  dirs_.SetIniPath(Home().WidePath("install/Corvane/Quillon4/quillon.ini"));
  EXPECT_FALSE(CreateDefaultGlobalIni(dirs_));
  if (previous)
    setenv("QUILLON_COMMON_DIR", kept.c_str(), 1);
  else
    unsetenv("QUILLON_COMMON_DIR");
  dirs_.SetIniPath(u"");
  EXPECT_FALSE(CreateDefaultGlobalIni(dirs_));
}

}  // namespace
}  // namespace ql::gui::test
