/*
 * Runs a real trace log against the test's temporary home and collects its "font" lines in lines_,
 * from the listener set up in SetUp until a test takes them.
 */
#include "fontstesting.h"

#include "guifonts/defaultglobalini.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql::gui::test {

void FontsTest::SetUp() {
  GuiTest::SetUp();
  dirs_.SetIniPath(Home().WidePath("quillon.ini"));
  dirs_.SetDirectory(TConfigDirs::kGlobalConfigDir, Home().WidePath("global"));
  log_ = std::make_unique<TDebugLog>(0, kMonitorHost, kMonitorPort);
  log_->DefineGroups(kFrameworkTraceGroups);
  // The fixture itself goes along as the context, which is how the static Record reaches lines_.
  log_->AddListener(&FontsTest::Record, this);
  TraceUpTo(4);
}

void FontsTest::TearDown() {
  log_.reset();
  GuiTest::TearDown();
}

void FontsTest::TraceUpTo(int level) {
  // A file of its own for each level, so that no cached copy is read.
  const std::string name = "monitor" + std::to_string(level) + ".ini";
  Home().WriteFile(name, "[DebugLog]\r\nDbgToFile=1\r\nDbgVerbose=" + std::to_string(level) + "\r\n");
  log_->LoadSettings(Home().WidePath(name).c_str(), u"DebugLog");
  // Cleared after loading, so lines traced while the settings load are dropped too.
  lines_.clear();
}

// The exchange leaves lines_ empty, so a second call without new tracing returns nothing.
std::vector<std::string> FontsTest::TakeLines() { return std::exchange(lines_, {}); }

void FontsTest::WriteGlobalIni(const std::string& text) { Home().WriteFile("quillon.ini", text); }

void FontsTest::WriteDefaultGlobalIni() { WriteGlobalIni(DefaultGlobalIniText()); }

void FontsTest::Record(DWORD, WORD, const char16_t*, const char16_t* group, const char16_t* text, void* context) {
  // Other groups are skipped, so exact comparisons see font lines only.
  if (ql::View(group) == u"font") static_cast<FontsTest*>(context)->lines_.push_back(ql::Utf16ToUtf8(ql::View(text)));
}

}  // namespace ql::gui::test
