// A GUI session of qln4gui.so on the fake emulation module, which counts the
// module messages it receives: choosing another colour scheme by name tells
// the emulation once to take its default attribute again (message 8206);
// choosing the scheme in force tells it nothing.

#include <string>

#include "api/emulationmessages.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

class SchemeMessageTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n[Colours]\nScheme=Terminal\n";
  }

  int64_t Choose(const char16_t* property, const std::u16string& name) const {
    return Kernel().PropSetValueW(Session(), property, kPropWideText, name.c_str());
  }
  std::u16string Scheme(const char16_t* property) const {
    char16_t name[64] = {};
    uint64_t size = sizeof name;
    if (Kernel().PropGetValueW(Session(), property, kPropWideText, name, &size) != 0) return u"?";
    return name;
  }
};

TEST_F(SchemeMessageTest, OnlyAnotherSchemeTellsTheEmulationToTakeItsDefaultAttributeAgain) {
  ASSERT_EQ(Scheme(u"ColourScheme"), u"Terminal");
  // What the start sent: the kernel loaded the module.
  ASSERT_GE(FakeEmulationMessageCount(kEmMsgDefaultAttribute), 0);

  struct Step {
    const char16_t* property;
    std::u16string name;
    int64_t messages;
  };
  const Step steps[] = {
      {u"ColourScheme", u"Terminal", 0},
      {u"ColourScheme", u"Night", 1},
      {u"ColourScheme", u"Night", 0},
      {u"ColorScheme", u"Night", 0},
      {u"ColorScheme", u"Terminal", 1},
      {u"ColourScheme", u"Terminal", 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(ql::Utf16ToUtf8(step.property) + " " + ql::Utf16ToUtf8(step.name));
    ASSERT_EQ(Choose(step.property, step.name), 0);
    EXPECT_EQ(FakeEmulationMessageCount(kEmMsgDefaultAttribute), step.messages);
    EXPECT_EQ(Scheme(u"ColourScheme"), step.name);
    EXPECT_EQ(Scheme(u"ColorScheme"), step.name);
  }
}

}  // namespace
}  // namespace ql::gui::test
