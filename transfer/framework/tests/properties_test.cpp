// The property messages over the test session's property set, and the
// transfer folder settings shared with the kernel's session properties.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "api/modulemessages.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "text/utf16.h"
#include "transferfixture.h"
#include "xfer/ftexports.h"

namespace ql::xfer::test {
namespace {

using TransferPropertiesTest = TransferTest;

LPARAM Arg(void* record) { return reinterpret_cast<LPARAM>(record); }

TEST_F(TransferPropertiesTest, ValuesInfoNamesAndMetadata) {
  PropertyValueRequest set{.name = u"FileTransferDir", .kind = kPropWideText, .value = (void*)u"/data/in"};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropSetValue, 0, Arg(&set)), TE_OK);
  EXPECT_EQ(Session().properties.transferDir, u"/data/in");

  std::array<char16_t, 64> value{};
  PropertyValueRequest get{.name = u"FileTransferDir", .kind = kPropWideText, .value = value.data(),
                           .valueSize = sizeof(value)};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropGetValue, 0, Arg(&get)), TE_OK);
  EXPECT_EQ(std::u16string(value.data()), u"/data/in");

  TPropertyInfo info{.size = sizeof(TPropertyInfo), .kind = 0};
  PropertyInfoRequest askInfo{.name = u"LocalPolicy", .info = &info};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropGetInfo, 0, Arg(&askInfo)), TE_OK);
  EXPECT_EQ(info.kind, kPropInteger);

  std::array<char16_t, 64> names{};
  PropertyListRequest list{.buffer = names.data(), .length = names.size()};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropGetNames, 0, Arg(&list)), TE_OK);
  EXPECT_EQ(std::u16string(names.data(), list.needed), std::u16string(u"FileTransferDir\0FileTransferDirAlias\0LocalPolicy\0HostNotReady\0\0", 63));

  std::array<char16_t, 4096> xml{};
  PropertyListRequest metadata{.buffer = xml.data(), .length = xml.size()};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropGetMetadata, 0, Arg(&metadata)), TE_OK);
  EXPECT_NE(std::u16string(xml.data()).find(u"FileTransferDirAlias"), std::u16string::npos);

  PropertyValueRequest unknown{.name = u"Colour", .kind = kPropInteger, .value = value.data()};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropSetValue, 0, Arg(&unknown)), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropGetValue, 0, 0), TE_INVALID_PARAM);
}

TEST_F(TransferPropertiesTest, SetStringsWritesTheTransferFolderToTheKernel) {
  Session().properties.transferDir = u"/srv/files";
  Session().properties.transferDirAlias = u"C:\\Transfer";
  std::array<char16_t, 1024> strings{};
  PropertyListRequest get{.buffer = strings.data(), .length = strings.size()};
  ASSERT_EQ(FtMessage(Handle(), kModuleMsgPropGetStrings, 0, Arg(&get)), TE_OK);

  Session().properties.SetDefaults(-1);
  PropertyListRequest apply{.buffer = strings.data(), .length = get.needed};
  EXPECT_EQ(FtMessage(Handle(), kModuleMsgPropSetStrings, 0, Arg(&apply)), TE_OK);
  EXPECT_EQ(Session().properties.transferDir, u"/srv/files");
  EXPECT_EQ(kernel.sessionProperties[u"FileTransferDir"], u"/srv/files");
  EXPECT_EQ(kernel.sessionProperties[u"FileTransferDirAlias"], u"C:\\Transfer");
}

TEST_F(TransferPropertiesTest, CfgLoadTakesTheTransferFolderFromTheKernel) {
  const std::string file = Home().WriteFile("session.qlc", "[Transfer]\r\nLocalPolicy=3\r\nFileTransferDir=/old\r\n");
  kernel.sessionProperties[u"FileTransferDir"] = u"/from/kernel";
  kernel.sessionProperties[u"FileTransferDirAlias"] = u"X:\\in";
  const std::u16string path = ql::Utf8ToUtf16(file);
  EXPECT_EQ(FtCfgLoad(Handle(), path.c_str()), TE_OK);
  EXPECT_EQ(Session().properties.localPolicy, 3);
  EXPECT_EQ(Session().properties.transferDir, u"/from/kernel");
  EXPECT_EQ(Session().properties.transferDirAlias, u"X:\\in");

  const std::u16string saved = Home().WidePath("saved.qlc");
  EXPECT_EQ(FtCfgSave(Handle(), saved.c_str()), TE_OK);
  const std::string text = ql::testing::TempHome::ReadFile(Home().Path("saved.qlc"));
  EXPECT_NE(text.find("LocalPolicy=3"), std::string::npos) << text;
}

TEST_F(TransferPropertiesTest, KernelVariablesNeedTheKernelsExport) {
  // The stand-in kernel offers no GetStringVar.
  std::array<char, 16> buffer;
  buffer.fill('#');
  int32_t length = buffer.size();
  EXPECT_EQ(Session().ReadKernelStringVar("Var", buffer.data(), &length), TE_FAIL);
  EXPECT_EQ(buffer[0], '\0');
}

}  // namespace
}  // namespace ql::xfer::test
