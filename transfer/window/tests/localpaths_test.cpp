/*
 * Checks with tables of cases how a name becomes a local path. Names typed by the user may contain
 * folders or be full paths, while remote names must come down to one plain file name or give no
 * path.
 */
#include "ftwindow/localpaths.h"

#include <gtest/gtest.h>

#include "text/utf16.h"

namespace ql::xfer {
namespace {

TEST(LocalPathsTest, TypedNamesLieUnderThePickerOrInTheTransferFolder) {
  const struct {
    std::u16string alias;
    std::u16string name;
    std::u16string expected;
  } cases[] = {
      {u"", u"a.txt", u"/pick/a.txt"},
      {u"", u"sub/a.txt", u"/pick/sub/a.txt"},
      {u"SUB", u"sub/a.txt", u"/xfer/a.txt"},
      {u"SUB/", u"Sub/a.txt", u"/xfer/a.txt"},
      {u"other", u"sub/a.txt", u"/pick/sub/a.txt"},
      // A full path the user typed stays as typed.
      {u"", u"/data/report.txt", u"/data/report.txt"},
  };
  // The alias matches the first folder of the name whatever its case, with or without a final
  // slash: "SUB" and "sub/a.txt" give /xfer/a.txt, while "other" leaves /pick/sub/a.txt.
  for (const auto& entry : cases) {
    const TransferFolders folders{u"/pick", entry.alias, u"/xfer"};
    EXPECT_EQ(LocalPathForTypedName(folders, entry.name), entry.expected)
        << ql::Utf16ToUtf8(entry.alias) << " " << ql::Utf16ToUtf8(entry.name);
  }
  // Without a transfer folder the alias means nothing.
  EXPECT_EQ(LocalPathForTypedName({u"/pick/", u"SUB", u""}, u"sub/a.txt"), u"/pick/sub/a.txt");
}

TEST(LocalPathsTest, RemoteNamesBecomeLocalFilesOnlyAsPlainNames) {
  const struct {
    std::u16string name;
    bool lastComponent;
    std::optional<std::u16string> expected;
  } cases[] = {
      {u"b.txt", false, u"/pick/b.txt"},
      {u"../evil", false, std::nullopt},
      {u"a/b", false, std::nullopt},
      {u"a\\b", false, std::nullopt},
      {u"..", false, std::nullopt},
      {u".", false, std::nullopt},
      {u"", false, std::nullopt},
      {u"dir/b.txt", true, u"/pick/b.txt"},
      {u"../evil", true, u"/pick/evil"},
      {u"dir/..", true, std::nullopt},
      {u"dir/", true, std::nullopt},
  };
  // With the flag set only the part after the last slash counts: "../evil" becomes /pick/evil, but
  // "dir/.." leaves ".." and "dir/" leaves nothing, so both are refused.
  for (const auto& entry : cases)
    EXPECT_EQ(LocalPathForRemoteName(u"/pick", entry.name, entry.lastComponent), entry.expected)
        << ql::Utf16ToUtf8(entry.name) << " " << entry.lastComponent;
}

}  // namespace
}  // namespace ql::xfer
