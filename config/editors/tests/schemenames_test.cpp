// The names the colour editor lets a scheme be saved under are the names
// the session stores: the same rule, compared over every unit below 128.
#include <gtest/gtest.h>

#include <string>

#include "cfgeditors/colourmapconfig.h"
#include "guiconfig/colourfile.h"

namespace ql::cfg::test {
namespace {

TEST(SchemeNames, TheEditorAndTheSessionAgreeOnEveryUnitBelow128) {
  for (char16_t unit = 0; unit < 128; ++unit) {
    for (const std::u16string& name : {std::u16string(1, unit), u"a" + std::u16string(1, unit) + u"b"})
      EXPECT_EQ(IsStorableSchemeName(name), guiconfig::IsStorableSchemeName(name)) << int(unit);
  }
  EXPECT_EQ(IsStorableSchemeName(u""), guiconfig::IsStorableSchemeName(u""));
}

}  // namespace
}  // namespace ql::cfg::test
