// Where the command line's session files lie: the current directory first,
// then the user configuration directory, as a person means them.
#include "desktop/sessionfiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// The table below gives each lookup as an argument and an outcome; home.WidePath turns an expected
// path into the absolute one that the result is compared with.
struct LookupCase {
  const char* name;
  std::u16string argument;
  // "here/…" or "config/…" for a path in the temporary home, the argument
  // itself when it is "=", nothing when empty.
  std::string expected;
};

TEST(SessionFiles, ARelativeNameIsFoundInTheCurrentDirectoryFirst) {
  ql::testing::TempHome home;
  home.WriteFile("here/rel.qlc", "[Session]\r\n");
  home.WriteFile("here/both.qlc", "[Session]\r\n");
  home.WriteFile("here/sub/deep.qlc", "[Session]\r\n");
  home.WriteFile("config/both.qlc", "[Session]\r\n");
  home.WriteFile("config/saved.qlc", "[Session]\r\n");
  // Both directories are passed to the lookup as absolute paths, so the result does not hang on
  // the directory the test process runs in.
  const std::u16string here = home.WidePath("here");
  const std::u16string config = home.WidePath("config");
  const LookupCase cases[] = {
      {"in the current directory", u"rel.qlc", "here/rel.qlc"},
      {"without its extension", u"rel", "here/rel.qlc"},
      {"below the current directory", u"sub/deep.qlc", "here/sub/deep.qlc"},
      {"in both: the current directory's", u"both.qlc", "here/both.qlc"},
      {"only in the configuration directory: left to the kernel", u"saved", "="},
      {"in neither", u"absent.qlc", ""},
      {"absolute", home.WidePath("config/saved.qlc"), "config/saved.qlc"},
      {"absolute and missing", home.WidePath("here/absent.qlc"), ""},
      {"empty", u"", ""},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::u16string> found = LocateSessionFile(c.argument, here, config);
    // For an expected miss the stream prints the path that was found after all; value_or keeps it
    // valid when there is none.
    if (c.expected.empty()) {
      EXPECT_FALSE(found.has_value()) << Utf16ToUtf8(found.value_or(u""));
    } else {
      // This has to be an ASSERT: the next line dereferences the optional, which must hold a
      // value.
      ASSERT_TRUE(found.has_value());
      // For "=" the argument itself must come back: u"saved" stays u"saved", with neither
      // directory nor extension added, although config/saved.qlc exists.
      EXPECT_EQ(*found, c.expected == "=" ? c.argument : home.WidePath(c.expected));
    }
  }
}

TEST(SessionFiles, WithoutACurrentDirectoryOnlyTheConfigurationDirectoryCounts) {
  ql::testing::TempHome home;
  home.WriteFile("config/saved.qlc", "[Session]\r\n");
  // An empty current directory takes no part: the name found in the configuration directory comes
  // back unchanged, and a name missing there gives no value.
  EXPECT_EQ(LocateSessionFile(u"saved.qlc", u"", home.WidePath("config")), std::u16string(u"saved.qlc"));
  EXPECT_FALSE(LocateSessionFile(u"other.qlc", u"", home.WidePath("config")).has_value());
}

}  // namespace
}  // namespace ql::desktop
