/*
 * Runs one session over a temporary home and gathers what it reports, so that a test can compare
 * it afterwards. Two plain callbacks do the gathering: trace lines go to one vector of the
 * fixture, events to another. The session's log and events are given raw pointers to those
 * vectors, so the session has to end before they do.
 */
#include "sessiontest.h"

#include <algorithm>

#include "api/events.h"
#include "api/records.h"
#include "framework/textutil.h"
#include "platform/messages.h"

namespace ql::session::test {

namespace {

void RecordTrace(DWORD, WORD, const char16_t*, const char16_t*, const char16_t* text, void* context) {
  static_cast<std::vector<std::u16string>*>(context)->push_back(TrimString(text));
}

int32_t Listen(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  Heard heard{id, wParam, {}, 0};
  if (id == static_cast<uint32_t>(NEV_KEYSTRING)) {
    const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
    // This text comes with a length and is copied by it, while the message and question texts are
    // read up to their terminating null.
    heard.text.assign(static_cast<const char16_t*>(info->data), info->length);
    heard.value = info->value1;
  } else if (id == static_cast<uint32_t>(NEV_MESSAGE)) {
    const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
    heard.text = info->stringParam;
    heard.value = info->errorId;
  } else if (id == static_cast<uint32_t>(NEV_QUERYUSER)) {
    auto* record = reinterpret_cast<QueryUserRecord*>(lParam);
    heard.text = record->text;
    record->response = 2;
  }
  reinterpret_cast<std::vector<Heard>*>(userData)->push_back(heard);
  return 0;
}

}  // namespace

void ListeningSessionTest::ListenTo(int32_t id) {
  int32_t handle = 0;
  ASSERT_EQ(session->Events().RegisterEventCallback(id, reinterpret_cast<uint64_t>(&heard), Listen, &handle), TE_OK);
}

std::vector<uint64_t> ListeningSessionTest::Delivered(int32_t id) {
  // Pumping lets queued events reach Listen() before heard is read. Nothing is cleared, so a
  // second call returns the earlier wParams again.
  ql::PumpMessages(0);
  std::vector<uint64_t> out;
  for (const Heard& h : heard)
    if (h.id == static_cast<uint32_t>(id)) out.push_back(h.wParam);
  return out;
}

void SessionTest::SetUp() {
  TempHomeTest::SetUp();
  // Every session log traces everything to a file of the temporary home.
  Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\nDbgToFile=1\r\nDbgVerbose=9\r\n");
  dirs = TConfigDirs();
  dirs.SetProductFolder(u"Quillon4");
  dirs.SetIniPath(Home().WidePath("quillon.ini"));
  dirs.Load();
  session = MakeSession();
  session->TraceLog()->AddListener(RecordTrace, &traced);
}

void SessionTest::TearDown() {
  // Ended here because members are destroyed in reverse order, which would take heard and traced
  // away before the session.
  session.reset();
  TempHomeTest::TearDown();
}

std::unique_ptr<TSession> SessionTest::MakeSession() {
  auto made = std::make_unique<TSession>(&dirs);
  made->SetHandle(0x12AB);
  EXPECT_EQ(made->Initialise(), 0);
  return made;
}

std::vector<std::u16string> SessionTest::TraceTexts() const { return traced; }

bool SessionTest::Traced(const std::u16string& text) const {
  return std::find(traced.begin(), traced.end(), text) != traced.end();
}

}  // namespace ql::session::test
