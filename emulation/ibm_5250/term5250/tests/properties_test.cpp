// The display's settings through a host program's property calls on
// qln4core.so with telnet.dll and term5250.dll: the defaults of a new
// session, the models' screens, the packet size and a session file saved
// and loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "api/exports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "framework/tracefile.h"
#include "kernelhosttest.h"
#include "term5250/term5250properties.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {
namespace {

class Properties : public kernel::test::KernelHostTest {
 protected:
  bool Start(const std::string& settings = "") {
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nterm5250=IBM 5250\n");
    Home().WriteFile(".config/Corvane/Quillon4/display.qlc",
                     "[Session]\r\nCommunications=telnet.dll\r\nEmulation=term5250.dll\r\nAutoConnect=0\r\n"
                     "[Telnet]\r\nHost=127.0.0.1\r\n" + settings);
    EXPECT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    EXPECT_EQ(api.SessionStartW(session, u"display"), TE_OK);
    return !::testing::Test::HasFailure();
  }
  int32_t Int(const char16_t* name) {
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
    char16_t buffer[600] = {};
    uint64_t size = sizeof buffer;
    EXPECT_EQ(api.PropGetValueW(session, name, kPropWideText, buffer, &size), TE_OK) << Utf16ToUtf8(name);
    return buffer;
  }
  int64_t SetInt(const char16_t* name, int32_t value) { return api.PropSetValueW(session, name, kPropInteger, &value); }
  int64_t SetBool(const char16_t* name, bool value) { return api.PropSetValueW(session, name, kPropBoolean, &value); }
  DispImageInfoRecord ImageInfo() {
    DispImageInfoRecord record{};
    record.Size = sizeof record;
    const auto info = reinterpret_cast<decltype(&::DispGetImageInfo)>(dlsym(api.Library(), "DispGetImageInfo"));
    if (!info || info(session, &record) != TE_OK) return {};
    return record;
  }
  uint64_t session = 0;
};

TEST_F(Properties, ANewSessionHasTheDefaults) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Int(u"IBM 5250 Mode"), 4);
  EXPECT_EQ(Int(u"DBCSPrimaryCodePage"), 37);
  EXPECT_EQ(Int(u"DBCSCodePage"), 37);
  EXPECT_EQ(Int(u"TypeAheadSize"), 100);
  EXPECT_EQ(Int(u"MaxPacketSize"), 4);
  EXPECT_TRUE(Bool(u"MapBackslashToYen"));
  EXPECT_TRUE(Bool(u"UseNumeric"));
  EXPECT_FALSE(Bool(u"TN5250Log"));
  EXPECT_EQ(Int(u"Status_foreground"), 0);
  EXPECT_EQ(Int(u"Status_background"), 3);
  EXPECT_EQ(Text(u"cfgLogFile"), DefaultLogDirectory() + u"/term5250.log");
  EXPECT_EQ(ImageInfo().rows, 25) << "the 5251-11: 24 rows and the status row";
  EXPECT_EQ(ImageInfo().columns, 80);
}

TEST_F(Properties, TheModelChoosesTheScreen) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 63), TE_OK);
  EXPECT_EQ(ImageInfo().rows, 14) << "the printer's status panel";
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 54), TE_OK);
  EXPECT_EQ(ImageInfo().rows, 25);
  EXPECT_EQ(ImageInfo().columns, 80);
}

TEST_F(Properties, TheConfigurationDocumentHidesFourSettings) {
  ASSERT_TRUE(Start());
  uint64_t required = 0;
  ASSERT_EQ(api.ConfigGetXMLW(session, 2, nullptr, 0, &required), TE_BUFFTOOSMALL);
  std::u16string text(required, u'\0');
  ASSERT_EQ(api.ConfigGetXMLW(session, 2, text.data(), required, nullptr), TE_OK);
  const std::u16string hidden[] = {u"DBCSCodePage", u"DBCSAltCodePage", u"DoDebug", u"Dump Codepage Tables"};
  int32_t shown = 0;
  for (const TPropertyDef& definition : TTerm5250Properties::PropertyTable()) {
    if (!definition.name) continue;
    // The character-set list stands there as one element per character map.
    const std::u16string name =
        definition.kind == kPropCharSetList ? u"cmap_Standard character set" : std::u16string(definition.name);
    const size_t at = text.find(u"<Element Name=\"" + name + u"\"");
    ASSERT_NE(at, text.npos) << Utf16ToUtf8(definition.name);
    const std::u16string element = text.substr(at, text.find(u"/>", at) - at);
    const bool isHidden = element.find(u"hidden=\"1\"") != element.npos;
    EXPECT_EQ(isHidden, std::find(std::begin(hidden), std::end(hidden), definition.name) != std::end(hidden))
        << Utf16ToUtf8(element);
    if (!isHidden) ++shown;
  }
  EXPECT_EQ(shown, 18);
}

TEST_F(Properties, ThePacketSizeIsClampedAndWrittenBack) {
  ASSERT_TRUE(Start());
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-5, 1}, {16, 16}, {33, 32}, {1000, 32}};
  for (const auto& [set, kept] : cases) {
    ASSERT_EQ(SetInt(u"MaxPacketSize", set), TE_OK);
    EXPECT_EQ(Int(u"MaxPacketSize"), kept) << set;
  }
}

TEST_F(Properties, ASessionFileKeepsTheSettingsAndNothingReadsAsChanged) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(SetInt(u"IBM 5250 Mode", 64), TE_OK);
  ASSERT_EQ(SetInt(u"DBCSPrimaryCodePage", 930), TE_OK);
  ASSERT_EQ(SetInt(u"TypeAheadSize", 40), TE_OK);
  ASSERT_EQ(SetBool(u"Dump Codepage Tables", true), TE_OK);
  ASSERT_EQ(api.ConfigSaveAsW(session, u"saved.qlc"), TE_OK);
  const std::string saved = ql::testing::TempHome::ReadFile(Home().Path(".config/Corvane/Quillon4/saved.qlc"));
  EXPECT_NE(saved.find("[TERM5250]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("IBM 5250 Mode=64"), std::string::npos) << saved;
  EXPECT_NE(saved.find("DBCSPrimaryCodePage=930"), std::string::npos) << saved;

  session = CreateSession();
  ASSERT_EQ(api.SessionStartW(session, u"saved"), TE_OK);
  EXPECT_EQ(Int(u"IBM 5250 Mode"), 64);
  EXPECT_EQ(Int(u"DBCSPrimaryCodePage"), 930);
  EXPECT_EQ(Int(u"DBCSCodePage"), 930);
  EXPECT_EQ(Int(u"TypeAheadSize"), 40);
  EXPECT_TRUE(Bool(u"Dump Codepage Tables"));
}

}  // namespace
}  // namespace ql::ibm5250::test
