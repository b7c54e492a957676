// A flood of 3270 records does not keep a host program's thread: a program
// that drains its message queue with PeekMessage and then goes on with its
// own work gets back to that work again and again while the records still
// come, though every pass of the kernel uses up its time slice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "term3270kernel.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"

namespace ql::ibm3270::test {
namespace {

// Records that each take the emulation a while: a line of text, numbered
// (the last says "LAST"), and a field at every cell after it. With TN3270E
// each has its header and asks for no response.
class RecordFlood {
 public:
  RecordFlood(int records, bool extended) : records_(records), extended_(extended) {}
  HostStep::Source Source() {
    return [this](std::string& piece) {
      piece.clear();
      while (next_ < records_ && piece.size() < 64 * 1024) {
        const bool last = ++next_ == records_;
        const std::string line = last ? "LAST" : "RECORD " + std::to_string(next_);
        tn::Record record;
        record.Command(0xF5).Wcc(0xC3).Sba(0).Text(line);
        for (int field = 0; field < 1900; ++field) record.Sf(0x60);
        const std::string header =
            extended_ ? tn::Tn3270eHeader(tn::kDataType3270, static_cast<uint16_t>(next_)) : std::string();
        piece += tn::EndOfRecord(header + record.Bytes());
      }
      return !piece.empty();
    };
  }

 private:
  int records_;
  bool extended_;
  int next_ = 0;
};

class RecordFloodTest : public Term3270Kernel, public ::testing::WithParamInterface<bool> {};

TEST_P(RecordFloodTest, AProgramThatDrainsItsQueueGetsBackWhileRecordsFlow) {
  const bool extended = GetParam();
  RecordFlood flood(1500, extended);
  std::vector<HostStep> script =
      extended ? Tn3270eStart() : tn::Tn3270Negotiation("IBM-3279-2");
  script.push_back(HostStep::SendFrom(flood.Source()));
  ScriptedHost host(script);
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(Connect(host.Port(), extended ? "" : "Tn3270eEnabled=0\r\n"));
  ASSERT_TRUE(WaitForText("RECORD")) << host.Transcript() << Screen();

  // The program's loop: wait for a message, drain the queue, do its own
  // work; it must come to its own work while the host still sends.
  int returns = 0;
  size_t longest = 0;
  MSG msg{};
  while (returns < 5 && !host.Done() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    size_t drained = 1;
    while (!host.Done() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&msg);
      ++drained;
    }
    longest = std::max(longest, drained);
    if (!host.Done()) ++returns;
  }
  EXPECT_EQ(returns, 5) << "the queue never emptied while the records came; the longest drain " << longest;
  EXPECT_TRUE(WaitForText("LAST")) << Screen();
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Telnet, RecordFloodTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tn3270e" : "Tn3270"; });

}  // namespace
}  // namespace ql::ibm3270::test
