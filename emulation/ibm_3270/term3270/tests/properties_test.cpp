// The display's settings through a host program's property calls on
// qln4core.so with telnet.dll and term3270.dll: the defaults of a new
// session, the model and its screen, the code pages, and a session file
// saved and loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "term3270kernel.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

// The getters record a failed call as a test failure and still return, so a test goes on to its
// other checks; the setters hand back the status for the test to assert.
class Properties : public Term3270Kernel {
 protected:
  int32_t Int(const char16_t* name) {
    // A value no test expects, so a read that stores nothing cannot pass for a real setting.
    int32_t value = -12345;
    uint64_t size = sizeof value;
    EXPECT_EQ(api.PropGetValueW(session, name, kPropInteger, &value, &size), TE_OK) << Utf16ToUtf8(name);
    return value;
  }
  bool Bool(const char16_t* name) {
    bool value = false;
    uint64_t size = sizeof value;
    EXPECT_EQ(api.PropGetValueW(session, name, kPropBoolean, &value, &size), TE_OK) << Utf16ToUtf8(name);
    return value;
  }
  std::u16string Text(const char16_t* name) {
    char16_t buffer[300] = {};
    // The size is in bytes, 600 for the 300 units, not in characters.
    uint64_t size = sizeof buffer;
    EXPECT_EQ(api.PropGetValueW(session, name, kPropWideText, buffer, &size), TE_OK) << Utf16ToUtf8(name);
    return buffer;
  }
  int64_t SetInt(const char16_t* name, int32_t value) { return api.PropSetValueW(session, name, kPropInteger, &value); }
  int64_t SetBool(const char16_t* name, bool value) { return api.PropSetValueW(session, name, kPropBoolean, &value); }
};

TEST_F(Properties, ANewSessionHasTheDefaults) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Int(u"emulation.Personality"), 4);
  // The image counts the status row as well, so each row count in these tests is one more than the
  // model's own: 25 for 24, 44 for 43, 28 for 27.
  EXPECT_EQ(ImageInfo().rows, 25) << "24 rows and the status row";
  EXPECT_EQ(ImageInfo().columns, 80);
  EXPECT_EQ(Int(u"Colour_A"), 4) << "green";
  EXPECT_EQ(Int(u"Colour_PA"), 1) << "blue";
  EXPECT_EQ(Int(u"Status_foreground"), 0) << "black";
  EXPECT_EQ(Int(u"Status_background"), 3) << "cyan";
  EXPECT_TRUE(Bool(u"InsertModePersist"));
  EXPECT_TRUE(Bool(u"WordWrap"));
  EXPECT_FALSE(Bool(u"OriginalFormatStatus"));
  EXPECT_EQ(Int(u"TypeAheadSize"), 100);
  EXPECT_EQ(Text(u"fLogFileName"), u"c:\\term3270.log");
}

TEST_F(Properties, ANewModelResizesAndClearsTheScreenOnce) {
  ScriptedHost host([&] {
    std::vector<HostStep> steps = Tn3270eStart();
    // The control character 0x02 unlocks the keyboard; without it the Enter pressed later would
    // not be sent and the script would wait at its next step.
    steps.push_back(Send(1, tn::Record().Command(0xF5).Wcc(0x02).Sba(0).Text("FIRST").Bytes()));
    // Enter, then a text at the start of row 40 of the larger screen.
    steps.push_back(HostStep::Expect(std::string(1, '\x7D')));
    // Address 40 * 80 = 3200 lies beyond the 1920 cells of the first screen but within the 43 * 80
    // = 3440 of the new one, so the text can only show if the resize reached the emulation's
    // buffer.
    steps.push_back(Send(2, tn::Record().Command(0xF1).Wcc(0x02).Sba(40 * 80).Text("SECOND").Bytes()));
    return steps;
  }());
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port()));
  ASSERT_TRUE(WaitForText("FIRST")) << host.Transcript() << Screen();
  ASSERT_EQ(SetInt(u"Personality", 2), TE_OK);
  EXPECT_EQ(ImageInfo().rows, 44);
  EXPECT_EQ(ImageInfo().columns, 80);
  // "FIRST" stood at address 0, so an empty first line shows that the change of model cleared the
  // screen.
  EXPECT_EQ(Line(0), "");
  const auto press = reinterpret_cast<decltype(&::KbdEmKey)>(dlsym(api.Library(), "KbdEmKey"));
  ASSERT_TRUE(press);
  press(session, 2);
  ASSERT_TRUE(WaitForText("SECOND")) << host.Transcript() << Screen();
  ASSERT_EQ(SetInt(u"Personality", 2), TE_OK);
  EXPECT_EQ(ImageInfo().rows, 44);
  EXPECT_EQ(Line(40), "SECOND");
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

TEST_F(Properties, CodePagesOfNoHostTableBecome37) {
  ASSERT_TRUE(Start());
  // The call succeeds although 950 is not kept; only reading back shows the replacement by 37.
  // DBCSCodePage is never set here and follows the primary page, to 37 now and to 939 at the end.
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 950), TE_OK);
  EXPECT_EQ(Int(u"DBCSPrimaryCodePage"), 37);
  EXPECT_EQ(Int(u"DBCSCodePage"), 37);
  ASSERT_EQ(SetInt(u"DBCSAltCodePage", 0), TE_OK);
  EXPECT_EQ(Int(u"DBCSAltCodePage"), 37);
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 939), TE_OK);
  EXPECT_EQ(Int(u"DBCSCodePage"), 939);
}

TEST_F(Properties, ASessionFileKeepsTheSettings) {
  ASSERT_TRUE(Start());
  // These values differ from those a new session starts with or are checked in the file's text, so
  // the second session can only pass by loading them.
  ASSERT_EQ(SetInt(u"Personality", 3), TE_OK);
  ASSERT_EQ(SetInt(u"StatusType", 2), TE_OK);
  ASSERT_EQ(SetBool(u"OriginalFormatStatus", true), TE_OK);
  ASSERT_EQ(api.PropSetValueW(session, u"fLogModeID", kPropWideText, u"07"), TE_OK);
  ASSERT_EQ(api.ConfigSaveAsW(session, u"saved.qlc"), TE_OK);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path(".config/Corvane/Quillon4/saved.qlc"));
  EXPECT_NE(saved.find("[TERM3270]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Personality=3"), std::string::npos) << saved;
  EXPECT_NE(saved.find("fLogModeID=07"), std::string::npos) << saved;

  // A second session on the saved file.
  session = CreateSession();
  // The name is given without the .qlc extension it was saved under. The fixture's session member
  // now holds the new session, so the helpers below read from that one.
  ASSERT_EQ(api.SessionStartW(session, u"saved"), TE_OK);
  EXPECT_EQ(Int(u"Personality"), 3);
  EXPECT_EQ(Int(u"StatusType"), 2);
  EXPECT_TRUE(Bool(u"OriginalFormatStatus"));
  EXPECT_EQ(Text(u"fLogModeID"), u"07");
  // The loaded model must also have sized the screen, not just filled in the property: 27 rows of
  // 132 columns and the status row.
  EXPECT_EQ(ImageInfo().rows, 28);
  EXPECT_EQ(ImageInfo().columns, 132);
}

}  // namespace
}  // namespace ql::ibm3270::test
