// A session's module messages and settings: the handler table and the
// module's own messages, the property messages, the pre-initialise record,
// and loading and saving the properties with the configuration file.
#include <gtest/gtest.h>

#include <string>

#include "api/modulemessages.h"
#include "commsbase/cmexports.h"
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "commstesting.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::comms::test {
namespace {

using CommsMessagesTest = CommsTest;

TEST_F(CommsMessagesTest, TheHandlerTableAnswersBeforeTheModule) {
  static const TMessageHandlerEntry kHandlers[] = {
      {5000, [](void* owner, WPARAM argument, void*) -> LRESULT {
         return static_cast<ScriptedSession*>(owner)->Channel() + static_cast<LRESULT>(argument);
       }},
      {0, nullptr},
  };
  Session().AddMessageHandlers(kHandlers);
  EXPECT_EQ(CmMessage(handle_, 5000, 1, 0), Communication::kNoChannel + 1);
  EXPECT_EQ(CmMessage(handle_, 5001, 0, 0), TE_UNKNOWN_MSG);
}

TEST_F(CommsMessagesTest, PropertyMessagesAreAnsweredFromThePropertySets) {
  int32_t port = 0;
  // Reading states the size of the receiving variable; the integer set below goes without one.
  PropertyValueRequest get{.name = u"Port", .kind = kPropInteger, .value = &port, .valueSize = sizeof port};
  EXPECT_EQ(CmMessage(handle_, kModuleMsgPropGetValue, 0, reinterpret_cast<LPARAM>(&get)), TE_OK);
  EXPECT_EQ(port, 23);

  int32_t newPort = 992;
  // Written in lower case on purpose: property names are matched without regard to case, and the
  // value lands in the same field as "Port".
  PropertyValueRequest set{.name = u"port", .kind = kPropInteger, .value = &newPort};
  EXPECT_EQ(CmMessage(handle_, kModuleMsgPropSetValue, 0, reinterpret_cast<LPARAM>(&set)), TE_OK);
  EXPECT_EQ(Session().properties.port, 992);

  // Kind and value are the same as in the set that worked, so the name alone causes the error.
  PropertyValueRequest unknown{.name = u"Colour", .kind = kPropInteger, .value = &newPort};
  EXPECT_EQ(CmMessage(handle_, kModuleMsgPropSetValue, 0, reinterpret_cast<LPARAM>(&unknown)), TE_UNKNOWN_PROPERTY);

  char16_t names[64] = {};
  PropertyListRequest list{.buffer = names, .length = 64};
  EXPECT_EQ(CmMessage(handle_, kModuleMsgPropGetNames, 0, reinterpret_cast<LPARAM>(&list)), TE_OK);
  // Each name ends in a null and one more null ends the list: 5 + 5 + 1 = 11, which is what needed
  // reports. The length is given explicitly because the string would otherwise stop after "Host".
  EXPECT_EQ(std::u16string(names, list.needed), std::u16string(u"Host\0Port\0\0", 11));

  EXPECT_EQ(CmMessage(handle_, kModuleMsgPropGetNames, 0, 0), TE_INVALID_PARAM);
}

TEST_F(CommsMessagesTest, ThePreInitialiseRecordIsKeptForTheModule) {
  // The value is 0x100000008, wider than 32 bits, so the comparison below also shows that the
  // upper half is kept.
  const uint64_t record = (uint64_t{1} << 32) | 8;
  EXPECT_EQ(CmMessage(handle_, kModuleMsgPreInitialise, 0, reinterpret_cast<LPARAM>(&record)), TE_OK);
  EXPECT_TRUE(Session().HostedMode());
  EXPECT_EQ(ql::PreInitialiseValue(), record);
  EXPECT_EQ(CmMessage(handle_, kModuleMsgPreInitialise, 0, 0), TE_INVALID_PARAM);
}

TEST_F(CommsMessagesTest, SettingsComeFromAndGoToTheConfigurationFile) {
  // The section is named after the property group "Test" and the keys after the properties. Both
  // values differ from the defaults, so finding them proves the load.
  const std::string file = Home().WriteFile("session.qlc", "[Test]\r\nHost=host.example\r\nPort=992\r\n");
  const std::u16string path = ql::Utf8ToUtf16(file);
  EXPECT_EQ(CmLoad(handle_, path.c_str(), 0, 0), TE_OK);
  EXPECT_EQ(Session().properties.host, u"host.example");
  EXPECT_EQ(Session().properties.port, 992);

  // Resetting before the save makes the saved file differ from the loaded one: port 992 came in
  // and 23 must go out.
  EXPECT_EQ(CmSetDefaults(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(Session().properties.host, u"localhost");

  const std::u16string saved = Home().WidePath("saved.qlc");
  EXPECT_EQ(CmSave(handle_, saved.c_str()), TE_OK);
  const std::string text = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  EXPECT_NE(text.find("Host=localhost"), std::string::npos) << text;
  EXPECT_NE(text.find("Port=23"), std::string::npos) << text;
}

TEST_F(CommsMessagesTest, ChangedFlagPacketCapabilityAndTerminalType) {
  // 9 is neither answer, so the 0 below must have been written by the export.
  uint8_t flag = 9;
  EXPECT_EQ(CmChanged(handle_, &flag), TE_OK);
  EXPECT_EQ(flag, 0);
  Session().SetChanged(true);
  EXPECT_EQ(CmChanged(handle_, &flag), TE_OK);
  EXPECT_EQ(flag, 1);

  // The flag still holds 1 from the call before, which makes the 0 expected here a real check. The
  // scripted module is capable only when the script says so and the mode is not 0, hence mode 1.
  EXPECT_EQ(CmPacketCapable(handle_, 1, &flag, 0), TE_OK);
  EXPECT_EQ(flag, 0);
  Session().packetCapable = true;
  EXPECT_EQ(CmPacketCapable(handle_, 1, &flag, 0), TE_OK);
  EXPECT_EQ(flag, 1);

  EXPECT_EQ(CmSetTerminalType(handle_, u"vt420", 0, 0), TE_OK);
}

}  // namespace
}  // namespace ql::comms::test
