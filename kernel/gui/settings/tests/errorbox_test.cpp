// The error box's text and icon by level, code, text and number.
#include "guisession/errorbox.h"

#include <gtest/gtest.h>

#include "framework/kernelerrors.h"
#include "platform/guiwindows.h"

namespace ql::gui::test {
namespace {

TEST(ErrorBox, TextAndIconByLevel) {
  const struct {
    int32_t level;
    int32_t code;
    std::u16string text;
    int32_t number;
    std::u16string box;
    UINT icon;
  } cases[] = {
      {1, TE_FILE_NOT_FOUND, u"", 0, u"Critical error 390: File does not exist", MB_ICONERROR},
      {2, TE_WRONGVER, u"maps.cmp", 0, u"Error 270: incorrect file or module version\nmaps.cmp", MB_ICONWARNING},
      {3, TE_FILE_NOT_FOUND, u"x.cmp", 7, u"Warning 390: File does not exist\nx.cmp\n7", MB_ICONWARNING},
      {4, TE_FILE_NOT_FOUND, u"", -2, u"Notice 390: File does not exist\n-2", MB_ICONINFORMATION},
      {5, TE_FILE_NOT_FOUND, u"", 0, u"Notice 390: File does not exist", MB_ICONINFORMATION},
      {0, TE_FILE_NOT_FOUND, u"", 0, u"Notice 390: File does not exist", MB_ICONINFORMATION},
      {-1, TE_FILE_NOT_FOUND, u"", 0, u"Notice 390: File does not exist", MB_ICONINFORMATION},
      // A code the table lacks has the table's text for such codes.
      {2, 123456, u"", 0, u"Error 123456: Unknown error id", MB_ICONWARNING},
      // With a text, the text alone: a module's report of a failure, whose
      // flags word stands where a code would.
      {2, 3, u"Connection attempt failed: [111] Connection refused", 0,
       u"Connection attempt failed: [111] Connection refused", MB_ICONWARNING},
      {1, 123456, u"reason", 5, u"reason\n5", MB_ICONERROR},
  };
  for (const auto& c : cases) {
    const ErrorBox box = MakeErrorBox(c.level, c.code, c.text, c.number);
    EXPECT_EQ(box.text, c.box) << c.level << " " << c.code;
    EXPECT_EQ(box.type, MB_OK | c.icon) << c.level;
  }
}

}  // namespace
}  // namespace ql::gui::test
