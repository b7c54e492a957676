/*
 * Runs a table of texts through ExpandEnvironmentText, which edits its argument in place, and
 * checks that %NAME%, ${NAME} and $NAME are replaced, an unset name becomes nothing and incomplete
 * forms stay as they are.
 */
#include "framework/environmenttext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ql::framework::test {
namespace {

TEST(ExpandEnvironmentText, FormsOfNamesTable) {
  setenv("QLNODE", "hp3000", 1);
  // Longer than one value may contribute: the table expects 399 of the 450 characters.
  setenv("QLLONG", std::string(450, 'x').c_str(), 1);
  unsetenv("QLUNSET");
  struct Case {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {"%QLNODE%", "hp3000"},
      {"${QLNODE}.site", "hp3000.site"},
      {"$QLNODE-1", "hp3000-1"},
      {"a%QLUNSET%b", "ab"},
      {"$QLUNSET", ""},
      {"%QLNODE", "%QLNODE"},
      {"${QLNODE", "${QLNODE"},
      {"%%", "%%"},
      {"${}", "${}"},
      {"$", "$"},
      {"50% of $", "50% of $"},
      {"%QLLONG%", std::string(399, 'x')},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    ExpandEnvironmentText(text);
    EXPECT_EQ(text, c.expected);
  }
  unsetenv("QLNODE");
  unsetenv("QLLONG");
}

}  // namespace
}  // namespace ql::framework::test
