#include "monitortesting.h"

#include <chrono>
#include <cstring>

#include "framework/monitorprotocol.h"
#include "platform/messages.h"
#include "text/utf16.h"

namespace ql::monitor::test {

void TestList::Append(std::u16string_view line) { lines.push_back(ql::Utf16ToLatin1Lossy(line)); }

void TestList::Replace(const std::vector<std::u16string>& replacement) {
  lines.clear();
  for (const std::u16string& line : replacement) lines.push_back(ql::Utf16ToLatin1Lossy(line));
}

bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ql::PumpMessages(10);
  }
  return true;
}

std::string EscapedBytes(const std::string& bytes) {
  std::string out;
  static const char kHex[] = "0123456789abcdef";
  for (const unsigned char byte : bytes) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::string RecordBytes(uint32_t milliseconds, uint16_t level, const std::string& logName,
                        const std::string& groupName, const std::string& text) {
  ql::MonitorTraceRecord header{};
  header.headerSize = sizeof header;
  header.milliseconds = milliseconds;
  header.processId = 4321;
  header.threadId = 8765;
  header.level = level;
  std::memcpy(header.logName, logName.data(), std::min(logName.size(), sizeof header.logName));
  std::memcpy(header.groupName, groupName.data(), std::min(groupName.size(), sizeof header.groupName));
  header.textLength = static_cast<uint16_t>(text.size() + 1);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  return bytes + text + '\0';
}

std::unique_ptr<ql::testing::ChildProcess> StartPeer(const std::vector<std::string>& arguments) {
  return std::make_unique<ql::testing::ChildProcess>(QL_MONITOR_TRACE_PEER, arguments, true);
}

void MonitorTest::SetUp() { TempHomeTest::SetUp(); }

void MonitorTest::TearDown() {
  core_.reset();
  TempHomeTest::TearDown();
}

std::string MonitorTest::IniPath() const { return Home().Path(".config/Corvane/monitor/monitor.ini"); }

void MonitorTest::WriteSettings(const std::string& section) {
  Home().WriteFile(".config/Corvane/monitor/monitor.ini", "[DebugLog]\r\n" + section);
}

TMonitorCore& MonitorTest::StartCore() {
  if (ql::testing::TempHome::ReadFile(IniPath()).empty()) WriteSettings("DbgTransport=1\r\nDbgPort=0\r\n");
  core_ = std::make_unique<TMonitorCore>(list_, [this](const std::u16string& text, const std::u16string& caption) {
    errorBoxes_.emplace_back(text, caption);
  });
  core_->Start();
  return *core_;
}

}  // namespace ql::monitor::test
