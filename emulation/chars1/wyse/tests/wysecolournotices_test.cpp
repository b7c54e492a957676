// The colour palette and colour association requests: the message the user
// is shown while the notification switches are on, silence otherwise and
// after a reset, and a screen the requests never change.
#include <gtest/gtest.h>

#include <string>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

// Requests are fed as host bytes, and the messages they raise are read from the harness kernel's
// queries, a list of text and title pairs. The list keeps growing within a test, so silence shows
// as an unchanged size. The palette and association switches are set directly on the terminal,
// after construction and before the bytes they govern.
const std::string kEsc = "\x1b";

struct NoticeCase {
  const char* name;
  std::string sequence;
  std::u16string text;
  std::u16string title;
};

TEST(WyseColourNotices, TheMessageForEachRequest) {
  // An association request carries three characters: in m15- the 1 gives Reverse, the 5 Red and
  // the - "and Reverse". For write-protect, m85-, the third is consumed but adds nothing, leaving
  // the text ending in a space.
  const NoticeCase cases[] = {
      {"palette", kEsc + "%0", u"Colour palette changed to Amber", u"Colour Palette Notification"},
      {"last palette", kEsc + "%?", u"Colour palette changed to Normal Primary/Secondary",
       u"Colour Palette Notification"},
      {"unknown palette", kEsc + "%z", u"Colour palette changed to Unknown sequence?", u"Colour Palette Notification"},
      {"association", kEsc + "m15-", u"Reverse mapped to Red and Reverse", u"Select Colour Association Notification"},
      {"write-protect", kEsc + "m85-", u"Write-protect mapped to Red ", u"Select Colour Association Notification"},
      {"unknown display", kEsc + "m15X", u"Reverse mapped to Red Unknown sequence?",
       u"Select Colour Association Notification"},
      {"hex-coded colour", kEsc + "m0\\/", u"Normal mapped to Blue Purple and Reverse and Underline",
       u"Select Colour Association Notification"},
      {"unknown attribute and colour", kEsc + "m9@0", u"Unknown sequence? mapped to Unknown sequence? and Normal",
       u"Select Colour Association Notification"},
  };
  for (const NoticeCase& c : cases) {
    WyseHarness wyse;
    wyse.Terminal().ColourPaletteNotify = true;
    wyse.Terminal().ColourAssocNotify = true;
    // The trailing A exposes a wrong request length: stopping one byte early on m15- would show
    // "-A", and taking one too many would show nothing.
    wyse.Feed(c.sequence + "A");
    const auto& queries = wyse.Kernel().queries;
    // A fatal check, since indexing an empty list below would be undefined.
    ASSERT_EQ(queries.size(), 1u) << c.name;
    EXPECT_EQ(queries[0].first, c.text) << c.name;
    EXPECT_EQ(queries[0].second, c.title) << c.name;
    EXPECT_EQ(wyse.DataLine(0), "A") << c.name << ": the whole request taken, the screen unchanged";
  }
}

TEST(WyseColourNotices, SilentWhileTheSwitchesAreOffAndAfterAReset) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "%0" + kEsc + "m15-" + "B");
  EXPECT_TRUE(wyse.Kernel().queries.empty());
  EXPECT_EQ(wyse.DataLine(0), "B");

  wyse.Terminal().ColourPaletteNotify = true;
  wyse.Feed(kEsc + "m15-");
  EXPECT_TRUE(wyse.Kernel().queries.empty()) << "only the palette switch is on";
  wyse.Feed(kEsc + "%1");
  ASSERT_EQ(wyse.Kernel().queries.size(), 1u);
  EXPECT_EQ(wyse.Kernel().queries[0].first, u"Colour palette changed to Green");

  wyse.Terminal().ColourAssocNotify = true;
  wyse.Terminal().Reset(0, 0, 0);
  // The one query counted here is the earlier Green message; both switches were on before the
  // reset, so either surviving would add another.
  wyse.Feed(kEsc + "%0" + kEsc + "m15-");
  EXPECT_EQ(wyse.Kernel().queries.size(), 1u) << "a reset switches both off";
}

}  // namespace
}  // namespace ql::wyse::test
