// What the monitor's core tests share: a plain list in place of the list
// box, the core started in the test's temporary home, the trace client
// peer, and the wait that serves the thread's messages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qlmonitor/monitorcore.h"
#include "testing/childprocess.h"
#include "testing/temphome.h"

namespace ql::monitor::test {

// The lines shown, narrow.
class TestList : public TLineList {
 public:
  size_t Count() const override { return lines.size(); }
  void Append(std::u16string_view line) override;
  void Replace(const std::vector<std::u16string>& replacement) override;
  void ScrollToBottom() override { ++scrolls; }

  std::vector<std::string> lines;
  int scrolls = 0;
};

// Serves the thread's messages until done() holds; false when a minute
// passes first.
bool PumpUntil(const std::function<bool()>& done);

// A trace record as the peer's escapes write it.
std::string EscapedBytes(const std::string& bytes);
// The bytes of a record: the header's fields and the text with its NUL.
std::string RecordBytes(uint32_t milliseconds, uint16_t level, const std::string& logName,
                        const std::string& groupName, const std::string& text);

// The trace client peer with its arguments.
std::unique_ptr<ql::testing::ChildProcess> StartPeer(const std::vector<std::string>& arguments);

class MonitorTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the section "DebugLog" of monitor.ini before the core starts.
  void WriteSettings(const std::string& section);
  // The core, started; its listener on a free port unless the settings
  // say otherwise.
  TMonitorCore& StartCore();
  std::string IniPath() const;

  TestList list_;
  std::vector<std::pair<std::u16string, std::u16string>> errorBoxes_;
  std::unique_ptr<TMonitorCore> core_;
};

}  // namespace ql::monitor::test
