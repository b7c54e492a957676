#include "sessiontest.h"

#include <algorithm>

#include "framework/textutil.h"

namespace sessiontest {

namespace {

void RecordTrace(DWORD, WORD, const char16_t*, const char16_t*, const char16_t* text, void* context) {
  static_cast<std::vector<std::u16string>*>(context)->push_back(TrimString(text));
}

}  // namespace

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

}  // namespace sessiontest
