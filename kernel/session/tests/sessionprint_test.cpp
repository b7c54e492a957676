// Screen printing through a session whose printer writes down what it
// receives: the checks, the text of the screen without the emulation's
// status rows or of the selection, and the print action of a recorded
// macro.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/emulationmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "sessiontest.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

// A session with a printer that records each call, whose emulation names
// the status rows a copy of the screen leaves out.
class RecordingPrinterSession : public TSession {
 public:
  using TSession::TSession;

  int32_t OpenPrinter(int32_t kind, bool interactive) override {
    calls.push_back("open " + std::to_string(kind) + (interactive ? " interactive" : ""));
    return openAnswer;
  }
  int32_t PrintData(const char16_t* text, uint32_t count) override {
    calls.push_back("data");
    printed.append(text, count);
    return TE_OK;
  }
  int32_t ClosePrinter(int32_t reason) override {
    calls.push_back("close " + std::to_string(reason));
    return TE_OK;
  }
  std::optional<int32_t> AskEmulation(uint32_t message, WPARAM wParam, void* record) override {
    if (message != kEmMsgScreenCopy || !statusRows) return TSession::AskEmulation(message, wParam, record);
    auto* copy = static_cast<ScreenCopyRecord*>(record);
    copy->topRows = statusRows->first;
    copy->bottomRows = statusRows->second;
    return TE_OK;
  }

  int32_t openAnswer = TE_OK;
  // Rows at the top and the bottom; none: the emulation does not answer.
  std::optional<std::pair<int16_t, int16_t>> statusRows;
  std::vector<std::string> calls;
  std::u16string printed;
};

class SessionPrint : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    auto made = std::make_unique<RecordingPrinterSession>(&dirs);
    made->SetHandle(0x12AC);
    ASSERT_EQ(made->Initialise(), 0);
    printer = made.get();
    session = std::move(made);
    ASSERT_EQ(session->SessionStart(nullptr), TE_OK);
    // 25 rows of 80: text with blanks after it on the first two rows, the
    // status line on the last.
    Write(0, u"Top line    ");
    Write(1, u"second");
    Write(24, u"STATUS LINE");
  }

  void Write(int32_t row, const std::u16string& text) {
    session->Display().WriteString(row, 0, text.data(), static_cast<int32_t>(text.size()), CellAttr{0, 0, 7},
                                   CellAttr{});
  }
  // The rows of the screen from `first` to `last` as printing writes them.
  static std::u16string Rows(int32_t first, int32_t last) {
    std::u16string text;
    for (int32_t row = first; row <= last; ++row) {
      if (row > first) text += u"\r\n";
      if (row == 0) text += u"Top line";
      if (row == 1) text += u"second";
      if (row == 24) text += u"STATUS LINE";
    }
    return text;
  }
  // The recorded macro saved as a script.
  std::string Recorded() {
    const std::string file = Home().Path("recorded.cvl");
    EXPECT_EQ(session->SaveMacroRecording(file), TE_OK);
    return ql::testing::TempHome::ReadFile(file);
  }

  RecordingPrinterSession* printer = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(SessionPrint, TheChecksComeBeforeThePrinter) {
  EXPECT_EQ(session->PrintScreen(2), TE_INVALID_PARAM);
  EXPECT_EQ(session->PrintScreen(-1), TE_INVALID_PARAM);
  EXPECT_EQ(session->PrintScreen(1), TE_NOSELECTION);
  EXPECT_TRUE(printer->calls.empty()) << "the printer was not opened";

  printer->openAnswer = TE_FAIL;
  EXPECT_EQ(session->PrintScreen(0), TE_FAIL) << "a printer that cannot be opened";
  EXPECT_EQ(printer->calls, Calls{"open 0 interactive"});
}

struct ScreenCase {
  const char* name;
  std::optional<std::pair<int16_t, int16_t>> statusRows;
  int32_t first, last;
};

TEST_F(SessionPrint, TheScreenWithoutItsStatusRowsAndTrailingBlanks) {
  const ScreenCase cases[] = {
      {"one status row at the bottom", std::make_pair(int16_t{0}, int16_t{1}), 0, 23},
      {"one at the top and one at the bottom", std::make_pair(int16_t{1}, int16_t{1}), 1, 23},
      {"an emulation that does not answer", std::nullopt, 0, 24},
      {"counts below 0 leave nothing out", std::make_pair(int16_t{-2}, int16_t{-1}), 0, 24},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    printer->calls.clear();
    printer->printed.clear();
    printer->statusRows = c.statusRows;
    EXPECT_EQ(session->PrintScreen(0), TE_OK);
    EXPECT_EQ(printer->calls, (Calls{"open 0 interactive", "data", "close 2"}));
    EXPECT_EQ(printer->printed, Rows(c.first, c.last));
  }
}

TEST_F(SessionPrint, TheSelectionRatherThanTheScreen) {
  printer->statusRows = std::make_pair(int16_t{0}, int16_t{1});
  ASSERT_EQ(session->Display().SelectRegion(DispSelectionRecord{sizeof(DispSelectionRecord), 0, 4, 1, 2, 1}), TE_OK);
  EXPECT_EQ(session->PrintScreen(1), TE_OK);
  EXPECT_EQ(printer->printed, u"line\r\nsec");
  printer->printed.clear();
  EXPECT_EQ(session->PrintScreen(0), TE_OK);
  EXPECT_EQ(printer->printed, Rows(0, 23)) << "mode 0 prints the screen whatever is selected";
}

TEST_F(SessionPrint, ARecordedMacroPrintsTheScreen) {
  ASSERT_EQ(session->StartMacroRecording(), TE_OK);
  EXPECT_EQ(session->PrintScreen(1), TE_NOSELECTION);
  EXPECT_EQ(session->PrintScreen(2), TE_INVALID_PARAM);
  ASSERT_EQ(session->StopMacroRecording(), TE_OK);
  EXPECT_EQ(Recorded().find("PrintScreen"), std::string::npos) << "refused prints are not recorded";

  ASSERT_EQ(session->StartMacroRecording(), TE_OK);
  EXPECT_EQ(session->PrintScreen(0), TE_OK);
  ASSERT_EQ(session->StopMacroRecording(), TE_OK);
  EXPECT_NE(Recorded().find("Sub Main\n    PrintScreen\n"), std::string::npos);
}

}  // namespace
}  // namespace ql::session::test
