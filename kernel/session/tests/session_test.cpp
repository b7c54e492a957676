#include "session/session.h"

#include <set>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "session/sessionmessages.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

// The NEV_MESSAGE records a registration saw, copied while valid.
struct Reported {
  int32_t code;
  std::u16string codeText;
  std::u16string text;
  int32_t integer;
  int32_t level;
};

int32_t RecordMessage(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
  reinterpret_cast<std::vector<Reported>*>(userData)->push_back(
      {info->errorId, info->errorText, info->stringParam, info->intParam, info->level});
  return 0;
}

struct Raised {
  uint32_t id;
  uint64_t wParam;
};

int32_t RecordEvent(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t) {
  reinterpret_cast<std::vector<Raised>*>(userData)->push_back({id, wParam});
  return 0;
}

class SessionBehaviour : public SessionTest {
 protected:
  void ListenToMessages() {
    int32_t handle = 0;
    ASSERT_EQ(session->Events().RegisterEventCallback(NEV_MESSAGE, reinterpret_cast<uint64_t>(&reported),
                                                      RecordMessage, &handle),
              TE_OK);
  }
  void ListenTo(int32_t id) {
    int32_t handle = 0;
    ASSERT_EQ(session->Events().RegisterEventCallback(id, reinterpret_cast<uint64_t>(&raised), RecordEvent, &handle),
              TE_OK);
  }
  int32_t SetNumber(const char16_t* name, int32_t value) {
    return session->PropertySets().SetValue(name, kPropInteger, &value);
  }

  std::vector<Reported> reported;
  std::vector<Raised> raised;
};

TEST_F(SessionBehaviour, ErrorsPostedBeforeTheStartAreReportedByIt) {
  ListenToMessages();
  session->PostError(2, TE_FILE_NOT_FOUND, u"a.qlc", 1);
  session->PostError(3, TE_CONFIG_AUTOCREATE, nullptr, 2);
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(Traced(u"Error/warning: Level=2, ErrorId=390, StrParam=\"a.qlc\", IntParam=1") == false);

  ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].code, TE_FILE_NOT_FOUND);
  EXPECT_EQ(reported[0].codeText, u"File does not exist");
  EXPECT_EQ(reported[0].text, u"a.qlc");
  EXPECT_EQ(reported[0].integer, 1);
  EXPECT_EQ(reported[0].level, 2);
  EXPECT_EQ(reported[1].code, TE_CONFIG_AUTOCREATE);
  EXPECT_EQ(reported[1].text, u"") << "no text: an empty one, never null";
  EXPECT_TRUE(Traced(u"Error/warning: Level=2, ErrorId=390, StrParam=\"a.qlc\", IntParam=1"));

  // Once started, at once; reported once only.
  session->PostError(1, TE_FAIL, u"now", 0);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[2].text, u"now");
}

TEST_F(SessionBehaviour, MessageEventFilterKeepsHigherLevelsFromTheHost) {
  ListenToMessages();
  ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  ASSERT_EQ(SetNumber(u"MessageEventFilter", 1), 0);
  session->PostError(2, TE_FAIL, u"quiet", 0);
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(Traced(u"Error/warning: Level=2, ErrorId=10, StrParam=\"quiet\", IntParam=0")) << "still traced";
  session->PostError(1, TE_FAIL, u"loud", 0);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(SessionBehaviour, HandlerThatPostsDuringTheReplayIsReportedToo) {
  struct Poster {
    TSession* session;
    std::vector<int32_t> codes;
    static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
      auto* self = reinterpret_cast<Poster*>(userData);
      const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
      self->codes.push_back(info->errorId);
      if (info->errorId == TE_FAIL) self->session->PostError(2, TE_TIMEOUT, nullptr, 0);
      return 0;
    }
  } poster{session.get(), {}};
  int32_t handle = 0;
  session->Events().RegisterEventCallback(NEV_MESSAGE, reinterpret_cast<uint64_t>(&poster), Poster::Handler, &handle);
  session->PostError(2, TE_FAIL, nullptr, 0);
  ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  EXPECT_EQ(poster.codes, (std::vector<int32_t>{TE_FAIL, TE_TIMEOUT}));
}

TEST_F(SessionBehaviour, LastErrorInfoReadsTheListFromTheNewest) {
  session->ErrorList().Add(TE_FILE_NOT_FOUND, u"older");
  session->ErrorList().Add(TE_MODULE_INVALID, u"newest text");
  int32_t code = 0;
  char16_t buffer[7] = u"xxxxxx";
  EXPECT_EQ(session->GetLastErrorInfo(0, &code, buffer, 7), TE_OK);
  EXPECT_EQ(code, TE_MODULE_INVALID);
  EXPECT_EQ(std::u16string(buffer), u"newest") << "cut to size - 1";
  EXPECT_EQ(session->GetLastErrorInfo(1, &code, nullptr, 0), TE_OK);
  EXPECT_EQ(code, TE_FILE_NOT_FOUND) << "a null buffer still gives the code";
  EXPECT_EQ(session->GetLastErrorInfo(2, &code, buffer, 7), TE_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(session->GetLastErrorInfo(0, nullptr, nullptr, 0), TE_OK);

  ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  EXPECT_EQ(session->GetLastErrorInfo(0, &code, buffer, 7), TE_INDEX_OUT_OF_RANGE) << "the start clears the list";
}

TEST_F(SessionBehaviour, StartResolvesTheConfigurationFile) {
  const std::u16string userDir = dirs.Directory(TConfigDirs::kUserConfigDir);
  struct Case {
    const char16_t* given;
    std::u16string expected;
  };
  const Case cases[] = {
      {nullptr, userDir + u"/default.qlc"},
      {u"", userDir + u"/default.qlc"},
      {u"hosts", userDir + u"/hosts.qlc"},
      {u"sub/hosts.cfg", userDir + u"/sub/hosts.cfg"},
      {u"/etc/absolute", u"/etc/absolute.qlc"},
      {u"/etc/absolute.qlc", u"/etc/absolute.qlc"},
  };
  for (const Case& c : cases) {
    auto started = MakeSession();
    ASSERT_EQ(started->SessionStart(c.given), TE_OK);
    EXPECT_EQ(started->ConfigFile(), c.expected) << (c.given ? ql::Utf16ToUtf8(c.given) : "null");
  }
}

TEST_F(SessionBehaviour, StatesFromStartToClose) {
  EXPECT_EQ(session->State(), ql::kSessionNew);
  EXPECT_EQ(session->SessionShutdown(), TE_BUSY) << "a session never started does not move";
  EXPECT_EQ(session->State(), ql::kSessionNew);

  ASSERT_EQ(session->SessionStart(u"first"), TE_OK);
  EXPECT_EQ(session->State(), ql::kSessionRunning);
  EXPECT_EQ(session->SessionStart(u"second"), TE_SESSION_ALREADY_RUNNING);
  EXPECT_EQ(session->ConfigFile(), dirs.Directory(TConfigDirs::kUserConfigDir) + u"/first.qlc")
      << "a refused start changes nothing";
  EXPECT_TRUE(Traced(u"SessionStart() returned 371"));

  ListenTo(NEV_APPMSG);
  EXPECT_EQ(session->SessionShutdown(), TE_OK);
  EXPECT_EQ(session->State(), ql::kSessionClosed);
  EXPECT_TRUE(Traced(u"SessionShutdown() returned 0"));
  EXPECT_FALSE(session->Events().HasHandlers(NEV_APPMSG)) << "registrations end with the session";
  EXPECT_EQ(session->SessionStart(nullptr), TE_SESSION_ALREADY_RUNNING);
}

TEST_F(SessionBehaviour, UnstartedSessionCanBeClosed) {
  session->CloseUnstarted();
  EXPECT_EQ(session->State(), ql::kSessionClosing);
  EXPECT_EQ(session->SessionShutdown(), TE_OK);
  EXPECT_EQ(session->State(), ql::kSessionClosed);

  auto running = MakeSession();
  ASSERT_EQ(running->SessionStart(nullptr), TE_OK);
  running->CloseUnstarted();
  EXPECT_EQ(running->State(), ql::kSessionRunning) << "only a new session";
}

TEST_F(SessionBehaviour, SessionIdPropertyIsTheSessionNumber) {
  int32_t value = 0;
  uint64_t size = sizeof value;
  ASSERT_EQ(session->PropertySets().GetValue(u"SessionId", kPropInteger, &value, &size), 0);
  EXPECT_EQ(value, session->SessionNumber);
  EXPECT_EQ(value, 1) << "the first session of the user";
  ASSERT_EQ(SetNumber(u"SessionId", 7), 0);
  EXPECT_EQ(session->SessionNumber, 7);
}

TEST_F(SessionBehaviour, HostQuietEvents) {
  ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
  ListenTo(NEV_HOSTQUIET);
  const int64_t offset = ql::TickOffset();
  // 2 s of quiet, then every 500 ms; the timers start with the write.
  ASSERT_EQ(SetNumber(u"HostQuietInterval", 500), 0);
  ASSERT_EQ(SetNumber(u"HostQuietTimeout", 2), 0);

  const auto pollAt = [&](int64_t milliseconds) {
    ql::SetTickOffset(offset + milliseconds);
    session->Poll();
    ql::PumpMessages(0);
  };
  pollAt(100);
  EXPECT_TRUE(raised.empty());
  pollAt(600);
  pollAt(2100);  // the quiet time, and nothing else in this poll
  pollAt(2100);  // the interval that passed meanwhile
  pollAt(2200);
  pollAt(2700);
  std::vector<uint64_t> kinds;
  for (const Raised& r : raised) kinds.push_back(r.wParam);
  EXPECT_EQ(kinds, (std::vector<uint64_t>{1, 0, 1, 1})) << "1: the interval, 0: the quiet time, once";
  ql::SetTickOffset(offset);
}

TEST_F(SessionBehaviour, SettingsSetAsAGroupAreAnnounced) {
  ListenTo(NEV_APPMSG);
  ASSERT_EQ(session->PropertySets().SetStrings(std::u16string_view(u"MacroSeq=xy\0", 12)), 0);
  EXPECT_TRUE(Traced(u"TSession::GroupAfterSet"));
  EXPECT_TRUE(Traced(u"MacroSeq = xy"));
  EXPECT_TRUE(raised.empty()) << "queued";
  ql::PumpMessages(0);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].wParam, 52u);
}

TEST_F(SessionBehaviour, KernelMessages) {
  const TraceWriteRecord trace{0, 1, 0, -1, 0, u"from a module"};
  EXPECT_EQ(session->ProcessMessage(kKernelMsgWriteTrace, 0, reinterpret_cast<LPARAM>(&trace)), TE_OK);
  EXPECT_TRUE(Traced(u"from a module"));
  EXPECT_EQ(session->ProcessMessage(kKernelMsgWriteTrace, 0, 0), TE_INVALID_PARAM);

  ListenToMessages();
  const ErrorPostRecord post{sizeof(ErrorPostRecord), TE_TIMEOUT, nullptr, 3, 2};
  EXPECT_EQ(session->ProcessMessage(kKernelMsgPostError, 0, reinterpret_cast<LPARAM>(&post)), TE_OK);
  EXPECT_TRUE(reported.empty()) << "queued until the start";

  ListenTo(NEV_FILEXFER);
  EXPECT_EQ(session->ProcessMessage(kKernelMsgFileTransfer, 4, 5), TE_UNKNOWN_MSG)
      << "raises its event and answers 500";
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].wParam, 4u);
}

// The first handler of an id answers it: a second entry for the same id in
// any of the session's lists would never be called.
TEST(SessionMessageHandlers, EachKernelMessageHasOneHandler) {
  std::set<DWORD> ids;
  for (const TMessageHandlerEntry* list : {kSessionMessageHandlers, kSessionCaptureHandlers, kSessionWatchHandlers}) {
    for (const TMessageHandlerEntry* entry = list; entry->id != 0; ++entry) {
      EXPECT_TRUE(ids.insert(entry->id).second) << "id " << entry->id;
      EXPECT_NE(entry->handler, nullptr) << "id " << entry->id;
      EXPECT_LT(entry->id, kFirstCommsMessage) << "module messages go to the modules";
      EXPECT_FALSE(TDisplay::HandlesMessage(entry->id)) << "id " << entry->id << " is the display's";
    }
  }
}

}  // namespace
}  // namespace ql::session::test
