// The help book a help file names: a compiled help file's name finds the
// HTML help book beside it, which wx's help controller shows, a section by
// its id.
#include "desktop/helpbook.h"

#include <gtest/gtest.h>

#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <utility>
#include <vector>

#include "desktoptesting.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunUntil;

TEST(HelpBook, ACompiledHelpFileIsLookedForAsTheBookBesideIt) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"/opt/quillon/Quillon4.chm", u"/opt/quillon/Quillon4.htb"},
      {u"/opt/quillon/Quillon4.CHM", u"/opt/quillon/Quillon4.htb"},
      {u"/opt/quillon/help.htb", u"/opt/quillon/help.htb"},
      {u"/opt/quillon/help.hhp", u"/opt/quillon/help.hhp"},
      {u"/opt/quillon.chm/help", u"/opt/quillon.chm/help"},
      {u"", u""},
  };
  for (const auto& [file, book] : cases) EXPECT_EQ(HelpBookPath(file), book) << ql::Utf16ToUtf8(file);
}

// A zipped book of two pages, the second with a section id (wx takes the
// ids from the contents' "ID" parameters).
void WriteBook(const std::string& path) {
  const std::vector<std::pair<const char*, const char*>> files = {
      {"quillon4.hhp",
       "[OPTIONS]\nContents file=quillon4.hhc\nIndex file=quillon4.hhk\nTitle=Quillon help\n"
       "Default topic=index.html\n\n[FILES]\nindex.html\ntelnet.html\n"},
      {"quillon4.hhc",
       "<html><body><ul>\n"
       "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Welcome\">"
       "<param name=\"Local\" value=\"index.html\"></object>\n"
       "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Telnet Connect\">"
       "<param name=\"Local\" value=\"telnet.html\"><param name=\"ID\" value=1103></object>\n"
       "</ul></body></html>\n"},
      {"quillon4.hhk", "<html><body><ul></ul></body></html>\n"},
      {"index.html", "<html><body><h1>Welcome</h1></body></html>\n"},
      {"telnet.html", "<html><body><h1>Telnet Connect</h1></body></html>\n"},
  };
  wxFFileOutputStream file(wxString::FromUTF8(path));
  wxZipOutputStream zip(file);
  for (const auto& [name, text] : files) {
    zip.PutNextEntry(name);
    zip.Write(text, std::char_traits<char>::length(text));
  }
  zip.Close();
}

class HelpBookTest : public DesktopTest {};

TEST_F(HelpBookTest, TheDefaultHelpFileOpensTheBookBesideItAtASection) {
  WriteBook(Home().Path("Quillon4.htb"));
  const std::u16string helpFile = Home().WidePath("Quillon4.chm");
  EXPECT_TRUE(HelpBookExists(helpFile));
  wxHtmlHelpController controller;
  ASSERT_TRUE(LoadHelpBook(controller, helpFile));
  ASSERT_TRUE(controller.DisplaySection(1103));
  wxHtmlHelpWindow* window = controller.GetHelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(RunUntil([&] { return window->GetHtmlWindow()->GetOpenedPage().EndsWith("telnet.html"); }))
      << window->GetHtmlWindow()->GetOpenedPage().utf8_string();
  EXPECT_FALSE(controller.DisplaySection(4711)) << "an id the book does not map";
  if (wxFrame* frame = controller.GetFrame()) frame->Destroy();
}

TEST_F(HelpBookTest, AMissingBookIsNotLoaded) {
  wxHtmlHelpController controller;
  EXPECT_FALSE(HelpBookExists(Home().WidePath("Quillon4.chm")));
  EXPECT_FALSE(LoadHelpBook(controller, Home().WidePath("Quillon4.chm")));
  EXPECT_FALSE(LoadHelpBook(controller, u""));
}

}  // namespace
}  // namespace ql::desktop::test
