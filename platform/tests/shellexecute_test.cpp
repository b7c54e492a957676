/*
 * Checks how a Windows command line is split into arguments, and which requests ShellExecuteExW
 * and ShellExecuteW refuse or carry out. The splitting cases are pure text in and text out. The
 * refusal cases read the result twice, from the last error and from hInstApp, since callers may
 * look at either. The last test starts a real program found through PATH.
 */
#include "platform/shellexecute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "text/utf16.h"

namespace ql::platform::test {

namespace {

struct SplitCase {
  const char16_t* commandLine;
  std::vector<std::u16string> arguments;
};

// The first word is an argument like the rest, not a program name with rules of its own. Quotes
// group text without ending a word, so x"a b"y gives xa by, and a doubled quote inside quotes
// stands for one quote. Three backslashes before a quote give one backslash and a literal quote.
// Shell characters such as $ and ; pass through unchanged.
TEST(SplitCommandLineArgumentsTest, WindowsQuotingRules) {
  const SplitCase cases[] = {
      {u"", {}},
      {u" \t ", {}},
      {u"a b\tc", {u"a", u"b", u"c"}},
      {u"  a   b  ", {u"a", u"b"}},
      {u"\"a b\" c", {u"a b", u"c"}},
      {u"x\"a b\"y z", {u"xa by", u"z"}},
      {u"\"\"", {u""}},
      {u"a \"\" b", {u"a", u"", u"b"}},
      {u"\"unterminated arg", {u"unterminated arg"}},
      {u"\"a\"\"b\"", {u"a\"b"}},
      {u"\"a\"\"\"", {u"a\""}},
      // Backslashes are literal unless they precede a double quote.
      {u"C:\\dir\\file.txt", {u"C:\\dir\\file.txt"}},
      {u"a\\\\b", {u"a\\\\b"}},
      {u"trailing\\", {u"trailing\\"}},
      // 2n + 1 backslashes: n backslashes and a literal quote.
      {u"a\\\"b", {u"a\"b"}},
      {u"a\\\\\\\"b", {u"a\\\"b"}},
      // 2n backslashes: n backslashes, and the quote quotes.
      {u"a\\\\\"b c\"", {u"a\\b c"}},
      {u"\"dir\\\\\" next", {u"dir\\", u"next"}},
      {u"\"dir\\\" still\"", {u"dir\" still"}},
      {u"$HOME;rm `x` | y", {u"$HOME;rm", u"`x`", u"|", u"y"}},
      {u"\u00E9t\u00E9 \u20AC", {u"\u00E9t\u00E9", u"\u20AC"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(ql::Utf16ToUtf8(c.commandLine));
    EXPECT_EQ(ql::SplitCommandLineArguments(c.commandLine), c.arguments);
  }
}

TEST(ShellExecuteTest, RequestsThatCannotBeCarriedOut) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = 100;
  info.lpFile = u"true";
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  EXPECT_FALSE(ShellExecuteExW(nullptr));

  struct Case {
    ULONG mask;
    LPCWSTR verb;
    LPCWSTR file;
    LPCWSTR directory;
    DWORD error;
  } const cases[] = {
      {0, u"print", u"true", nullptr, ERROR_NOT_SUPPORTED},
      {0x40, nullptr, u"true", nullptr, ERROR_NOT_SUPPORTED},
      {0, nullptr, u"true", u"/tmp", ERROR_NOT_SUPPORTED},
      {0, u"open", u"", nullptr, ERROR_FILE_NOT_FOUND},
      {0, u"open", nullptr, nullptr, ERROR_FILE_NOT_FOUND},
      {0, u"open", u"/quillon/no/such/program", nullptr, ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // A fresh structure for each case keeps an earlier hInstApp from passing as this call's
    // result.
    info = SHELLEXECUTEINFOW{};
    info.cbSize = sizeof(info);
    info.fMask = c.mask;
    info.lpVerb = c.verb;
    info.lpFile = c.file;
    info.lpDirectory = c.directory;
    EXPECT_FALSE(ShellExecuteExW(&info));
    EXPECT_EQ(GetLastError(), c.error);
    const ULONG_PTR result = reinterpret_cast<ULONG_PTR>(info.hInstApp);
    // Values above 32 mean success in hInstApp, so larger error codes cannot be stored there as
    // they are. ERROR_FILE_NOT_FOUND (2) appears unchanged, while ERROR_NOT_SUPPORTED (50) becomes
    // SE_ERR_NOASSOC.
    EXPECT_EQ(result, c.error <= 32 ? c.error : SE_ERR_NOASSOC);
  }
}

TEST(ShellExecuteTest, StartsAProgram) {
  // "true" from PATH; its outcome is the start, not its exit.
  EXPECT_GT(reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, u"open", u"true", u"ignored args", nullptr,
                                                      SW_SHOWNORMAL)),
            32u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_SUCCESS});
}

}  // namespace

}  // namespace ql::platform::test
