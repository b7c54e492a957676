// The session's operations behind the pause, query and file-transfer
// exports, on a live session: the pause word holding host data back, a
// question for the user answered by a client, and transfers handed to the
// file-transfer module.
#include <chrono>
#include <string>

#include "api/events.h"
#include "api/filetransfermessages.h"
#include "api/kernelcallbacks.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "datapathtest.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"

namespace ql::kernel::test {
namespace {

using SessionOperations = DataPathTest;

TEST_F(SessionOperations, ThePauseWordHoldsHostDataBack) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EventRecorder pauses;
  ASSERT_EQ(pauses.Listen(api, session, NEV_PAUSE), TE_OK);
  ASSERT_NO_FATAL_FAILURE(Connect());
  const auto setPause = Bind<decltype(&::SetPause)>("SetPause");
  const auto getPause = Bind<decltype(&::GetPause)>("GetPause");
  ASSERT_NE(setPause, nullptr);
  ASSERT_NE(getPause, nullptr);

  EXPECT_EQ(setPause(session, 0), TE_OK) << "the word it has";
  EXPECT_EQ(setPause(session, 1), TE_OK);
  EXPECT_EQ(setPause(session, 1), TE_OK);
  int32_t word = -1;
  ASSERT_EQ(getPause(session, &word), TE_OK);
  EXPECT_EQ(word, 1);
  EXPECT_EQ(getPause(session, nullptr), TE_NULLPOINTERACCESS);
  EXPECT_EQ(setPause(0xDEAD, 1), TE_INVALID_HANDLE);

  ASSERT_TRUE(host.Send("held"));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Row(0), u"") << "nothing reaches the emulation while a bit is set";

  // The emulation's own bit joins the word.
  ASSERT_EQ(Bind<ExpPauseSessionFn>("ExpPauseSession")(context, 0), TE_OK);
  ASSERT_EQ(getPause(session, &word), TE_OK);
  EXPECT_EQ(word, 5);
  EXPECT_EQ(setPause(session, 0), TE_OK);
  ASSERT_TRUE(PumpUntil([&] { return Row(0) == u"held"; }));

  ASSERT_TRUE(PumpUntil([&] { return pauses.events.size() >= 3; }));
  PumpFor(std::chrono::milliseconds(100));
  ASSERT_EQ(pauses.events.size(), 3u) << "one event for each change, none for the same word";
  EXPECT_EQ(pauses.events[0].wParam, 1u);
  EXPECT_EQ(pauses.events[1].wParam, 5u);
  EXPECT_EQ(pauses.events[2].wParam, 0u);
}

// A client answers the question in the record; without an answer the
// response is 0. A record of the wrong size is refused.
TEST_F(SessionOperations, AQuestionIsAnsweredByAClient) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  QueryUserRecord record{sizeof(QueryUserRecord), 9, 0x302, 0, u"Proceed?", u""};
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgQueryUser, 0, reinterpret_cast<uint64_t>(&record)), TE_OK);
  EXPECT_EQ(record.response, 0) << "nobody answered";

  struct Answer {
    std::u16string asked;
    static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
      auto* query = reinterpret_cast<QueryUserRecord*>(lParam);
      reinterpret_cast<Answer*>(userData)->asked = query->text;
      query->response = 3;
      return 0;
    }
  } answer;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_QUERYUSER, reinterpret_cast<uint64_t>(&answer), Answer::Handler,
                              &registration),
            TE_OK);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgQueryUser, 0, reinterpret_cast<uint64_t>(&record)), TE_OK);
  EXPECT_EQ(record.response, 3);
  EXPECT_EQ(answer.asked, u"Proceed?");

  record.Size = 24;
  record.response = 7;
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgQueryUser, 0, reinterpret_cast<uint64_t>(&record)), TE_WRONGSIZE);
  EXPECT_EQ(record.response, 7);
}

TEST_F(SessionOperations, TransfersGoToTheFileTransferModule) {
  ASSERT_NO_FATAL_FAILURE(StartSession("", "fakeemul", "fakeft.dll"));
  const auto calls = reinterpret_cast<const char* (*)()>(FakeModule("fakeft.so").Export("FakeFtCalls"));
  ASSERT_NE(calls, nullptr);
  calls();
  EXPECT_EQ(Bind<decltype(&::FtSendW)>("FtSendW")(session, u"here.txt", u"there.txt"), TE_OK);
  EXPECT_EQ(Bind<decltype(&::FtSendM)>("FtSendM")(session, "a\xe9.txt", "b.txt"), TE_OK);
  EXPECT_EQ(Bind<decltype(&::FtReceiveW)>("FtReceiveW")(session, u"here.txt", u"there.txt"), TE_OK);
  EXPECT_EQ(Bind<decltype(&::FtReceiveM)>("FtReceiveM")(session, "local", "remote"), TE_OK);
  EXPECT_EQ(Bind<decltype(&::FtCancel)>("FtCancel")(session), TE_UNKNOWN_MSG) << "the module's own answer";
  EXPECT_EQ(std::string(calls()),
            "FtCmdSend here.txt there.txt\n"
            "FtCmdSend a\xc3\xa9.txt b.txt\n"
            "FtCmdGet there.txt here.txt\n"
            "FtCmdGet remote local\n"
            "FtMessage " + std::to_string(kFtMsgCancel) + "\n");
}

TEST_F(SessionOperations, TransfersWithoutAFileTransferModule) {
  ASSERT_NO_FATAL_FAILURE(StartSession());
  EXPECT_EQ(Bind<decltype(&::FtSendW)>("FtSendW")(session, u"a", u"b"), TE_NOMODULE);
  EXPECT_EQ(Bind<decltype(&::FtReceiveM)>("FtReceiveM")(session, "a", "b"), TE_NOMODULE);
  EXPECT_EQ(Bind<decltype(&::FtCancel)>("FtCancel")(session), TE_NOMODULE);
  EXPECT_EQ(Bind<decltype(&::FtCancel)>("FtCancel")(0xDEAD), TE_INVALID_HANDLE);
}

}  // namespace
}  // namespace ql::kernel::test
