// The exports and the module messages answered by the framework itself.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "api/filetransfermessages.h"
#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "transferfixture.h"
#include "xfer/ftexports.h"
#include "xfer/ftmodule.h"

namespace ql::xfer::test {
namespace {

TEST(FtValidateTest, AnswersEachQuery) {
  const char16_t* name = nullptr;
  struct Case {
    int32_t request;
    uint64_t value;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 40, TE_OK},
      {0, 39, TE_WRONGVER},
      {2, 0, TE_FAIL},
      {1, 0, TE_OK},
      {1, reinterpret_cast<uint64_t>(&name), TE_OK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FtValidate(nullptr, c.request, c.value), c.expected) << c.request << " " << c.value;
  }
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::u16string(name), u"copy");
}

TEST(FtInitialiseTest, CountsTheLinks) {
  const int before = LinkCount();
  EXPECT_EQ(FtInitialise(), 0);
  EXPECT_EQ(FtInitialise(), 0);
  EXPECT_EQ(LinkCount(), before + 2);
  EXPECT_EQ(FtFinalise(), 0);
  EXPECT_EQ(FtFinalise(), 0);
  EXPECT_EQ(LinkCount(), before);
  // A later link starts again.
  EXPECT_EQ(FtInitialise(), 0);
  EXPECT_EQ(LinkCount(), before + 1);
  EXPECT_EQ(FtFinalise(), 0);
}

TEST(FtHandleTest, RefusesHandlesItDidNotMake) {
  int other = 0;
  EXPECT_EQ(FtMessage(&other, kFtMsgCancel, 0, 0), TE_INVALID_HANDLE);
  EXPECT_EQ(FtClose(&other), TE_INVALID_HANDLE);
  EXPECT_EQ(FtCmdGet(nullptr, u"a", u"b"), TE_INVALID_HANDLE);
}

using FtMessageTest = TransferTest;

TEST_F(FtMessageTest, VersionTextNeedsRoomForItsTerminator) {
  std::array<char16_t, 16> buffer{};
  buffer.fill(u'#');
  EXPECT_EQ(FtMessage(Handle(), kFtMsgVersion, 10, reinterpret_cast<LPARAM>(buffer.data())), TE_BUFFTOOSMALL);
  EXPECT_EQ(buffer[0], u'#');
  EXPECT_EQ(FtMessage(Handle(), kFtMsgVersion, 11, reinterpret_cast<LPARAM>(buffer.data())), TE_OK);
  EXPECT_EQ(std::u16string(buffer.data()), u"4.8.1.3848");

  int32_t number = 0;
  EXPECT_EQ(FtMessage(Handle(), kFtMsgModuleNumber, 0, reinterpret_cast<LPARAM>(&number)), TE_OK);
  EXPECT_EQ(number, 1289);
}

TEST_F(FtMessageTest, CommandRecordsAreSizeChecked) {
  const std::string source = Home().WriteFile("remote/a.txt", "abc");
  const std::u16string local = Home().WidePath("b.txt");
  const std::u16string remote = Home().WidePath("remote/a.txt");

  FtCommandRecord record;
  record.size = 24;
  record.localFile = local.c_str();
  record.remoteFile = remote.c_str();
  record.result = 77;
  EXPECT_EQ(FtMessage(Handle(), kFtMsgCmdGet, 0, reinterpret_cast<LPARAM>(&record)), TE_WRONGSIZE);
  EXPECT_EQ(record.result, 77);
  EXPECT_TRUE(kernel.transferReports.empty());

  record.size = 32;
  EXPECT_EQ(FtMessage(Handle(), kFtMsgCmdGet, 0, reinterpret_cast<LPARAM>(&record)), TE_OK);
  EXPECT_EQ(record.result, TE_OK);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("b.txt")), "abc");

  // The directory command is not offered: its code stands in the record.
  record.result = 0;
  EXPECT_EQ(FtMessage(Handle(), kFtMsgCmdDir, 0, reinterpret_cast<LPARAM>(&record)), TE_OK);
  EXPECT_EQ(record.result, TE_FTBUSY);
}

TEST_F(FtMessageTest, AnswersTheIdsItKnowsAndNoOthers) {
  FtCommandRecord record;
  struct Case {
    uint32_t id;
    LPARAM record;
    int32_t expected;
  };
  const Case cases[] = {
      {kFtMsgCmdNotImplemented, reinterpret_cast<LPARAM>(&record), TE_NOTIMPLEMENTED},
      {kFtMsgCmdNotImplemented, 0, TE_NOTIMPLEMENTED},
      {14338, reinterpret_cast<LPARAM>(&record), TE_UNKNOWN_MSG},
      {14340, reinterpret_cast<LPARAM>(&record), TE_UNKNOWN_MSG},
      {14342, reinterpret_cast<LPARAM>(&record), TE_UNKNOWN_MSG},
      {100, 0, TE_UNKNOWN_MSG},
      {kFtMsgCancel, 0, TE_OK},
      {kFtMsgNoConnectButton, 0, TE_OK},
      // The test protocol offers no command of its own.
      {kFtMsgProtocolCommand1, reinterpret_cast<LPARAM>(&record), TE_FAIL},
  };
  for (const Case& c : cases) EXPECT_EQ(FtMessage(Handle(), c.id, 0, c.record), c.expected) << c.id;
  // Cancel with nothing running changed nothing.
  EXPECT_TRUE(kernel.transferReports.empty());
  EXPECT_FALSE(kernel.transferFlag);
}

TEST_F(FtMessageTest, ProtocolCommandsNeedTheTransferFlag) {
  kernel.transferFlag = true;
  const int made = Session().protocolsMade;
  EXPECT_EQ(FtMessage(Handle(), kFtMsgProtocolCommand2, 0, 0), TE_FTBUSY);
  EXPECT_EQ(Session().protocolsMade, made);
  EXPECT_TRUE(kernel.transferFlag);
}

}  // namespace
}  // namespace ql::xfer::test
