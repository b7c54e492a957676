// The four conversion maps from a character-map file, by the map names the
// session configuration gives.
#include "guisession/conversionmaps.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/profilestore.h"
#include "testing/temphome.h"

namespace ql::gui::test {
namespace {

class ConversionMapsTest : public ql::testing::TempHomeTest {
 protected:
  // Replaces both files and loads them into the same four maps, so a second call within a test
  // starts from what the first one left there.
  int32_t Load(const std::string& configuration, const std::string& charMaps) {
    Home().WriteFile("session.qlc", configuration);
    Home().WriteFile("maps.cmp", charMaps);
    // The files change within the cache's check interval.
    IniCacheReload(Home().WidePath("session.qlc").c_str());
    IniCacheReload(Home().WidePath("maps.cmp").c_str());
    return LoadConversionMaps(maps_, Home().WidePath("maps.cmp"), Home().WidePath("session.qlc"), kProfileStoreIni);
  }

  // A load fills these four through maps_, so they are declared before it and exist when it is
  // bound to them.
  TWideCharMap printer_, secondPrinter_, clipboardUnicode_, clipboardAnsi_;
  ConversionMaps maps_{printer_, secondPrinter_, clipboardUnicode_, clipboardAnsi_};
};

// Each section turns "a" into its own letter.
constexpr char kFourSections[] =
    "[Version]\nMajor=2\n"
    "[%s Clipboard ANSI]\n61=41\n"
    "[%s Clipboard Unicode]\n61=55\n"
    "[%s Printer]\n61=50\n"
    "[%s Printer1]\n61=31\n";

std::string Sections(const std::string& clipboard, const std::string& printer) {
  std::string text = kFourSections;
  // Each pass fills the first placeholder still left, so the order of the list matters: the
  // clipboard name goes into the two clipboard headers, then the printer name into the two printer
  // headers.
  for (const std::string* name : {&clipboard, &clipboard, &printer, &printer}) text.replace(text.find("%s"), 2, *name);
  return text;
}

TEST_F(ConversionMapsTest, WithoutConversionSectionsTheDefaultMapsLoad) {
  ASSERT_EQ(Load("[Session]\nEmulation=termvt.dll\n", Sections("Default", "Default")), TE_OK);
  EXPECT_EQ(clipboardAnsi_.TranslateString(u"a"), u"A");
  EXPECT_EQ(clipboardUnicode_.TranslateString(u"a"), u"U");
  EXPECT_EQ(printer_.TranslateString(u"a"), u"P");
  EXPECT_EQ(secondPrinter_.TranslateString(u"a"), u"1");
}

TEST_F(ConversionMapsTest, TheConfigurationNamesTheClipboardAndPrinterMaps) {
  // The first 18 characters are the version section, "[Version]\nMajor=2\n". They are cut from the
  // second text so that the joined file has that section once.
  const std::string charMaps = Sections("Mine", "Lab") + Sections("Default", "Default").substr(18);
  ASSERT_EQ(Load("[Clipboard Conversions]\nMap=Mine\n[Printer Conversions]\nMap=Lab\n", charMaps), TE_OK);
  EXPECT_EQ(clipboardAnsi_.TranslateString(u"a"), u"A");
  EXPECT_EQ(secondPrinter_.TranslateString(u"a"), u"1");
  // The maps still hold the first load's entries here, so an unchanged "a" shows that a missing
  // section empties the map. Without a printer section the printer falls back to Default.
  ASSERT_EQ(Load("[Clipboard Conversions]\nMap=Other\n", charMaps), TE_OK);
  EXPECT_EQ(clipboardAnsi_.TranslateString(u"a"), u"a") << "no such section: an empty map";
  EXPECT_EQ(printer_.TranslateString(u"a"), u"P");
}

TEST_F(ConversionMapsTest, AFileOfAnotherVersionStopsAtTheFirstMap) {
  // A lower-case p tells a map left alone from a loaded one, which would give P, and from an
  // emptied one, which would give a.
  printer_.SetValue(u'a', u'p');
  std::string charMaps = Sections("Default", "Default");
  charMaps.replace(charMaps.find("Major=2"), 7, "Major=1");
  EXPECT_EQ(Load("", charMaps), TE_WRONGVER);
  EXPECT_EQ(clipboardAnsi_.Size(), 0u);
  EXPECT_EQ(printer_.TranslateString(u"a"), u"p") << "not loaded: kept";
}

}  // namespace
}  // namespace ql::gui::test
