// A long paste into a termvt session over telnet.dll to a host on
// 127.0.0.1 that reads slowly: the paste goes to the host as the host takes
// it, in pieces the key-macro runner can hold, and the window stays
// responsive: a key typed while the paste runs ends it and reaches the host
// at once, not after the rest of the paste.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "api/events.h"
#include "api/exports.h"
#include "api/records.h"
#include "guikerneltesting.h"
#include "testing/gui/clipboardcontents.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The host: one connection on 127.0.0.1 with a small receive buffer, read
// a piece at a time with a pause after each, and all it received.
class SlowHost {
 public:
  SlowHost() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 16 * 1024;
    setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    reader_ = std::thread([this] { Read(); });
  }
  ~SlowHost() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    close(listener_);
  }
  SlowHost(const SlowHost&) = delete;
  SlowHost& operator=(const SlowHost&) = delete;

  uint16_t Port() const { return port_; }
  bool Connected() const { return connected_; }
  std::string Received() const {
    const std::lock_guard lock(mutex_);
    return received_;
  }
  size_t Count() const {
    const std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  void Read() {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    connected_ = true;
    char piece[4 * 1024];
    while (!stop_) {
      const ssize_t count = recv(connection, piece, sizeof piece, MSG_DONTWAIT);
      if (count == 0) break;
      if (count > 0) {
        const std::lock_guard lock(mutex_);
        received_.append(piece, static_cast<size_t>(count));
      }
      // The host's pace: a piece every few milliseconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(connection);
  }

  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> connected_{false};
  mutable std::mutex mutex_;
  std::string received_;
};

// The most a connection's socket may hold for its peer: the system's
// largest send buffer (4 MiB where it cannot be read).
size_t SocketSendBufferBound() {
  std::ifstream limits("/proc/sys/net/ipv4/tcp_wmem");
  size_t least = 0, initial = 0, most = 0;
  return limits >> least >> initial >> most ? most : size_t{4} << 20;
}

// The pasted key text the session typed: the longest piece and the sum.
size_t longestPiece = 0;
size_t pastedUnits = 0;

int32_t RecordKeyString(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
  constexpr int32_t kPasteTag = 6;
  if (info->value1 != kPasteTag) return 0;
  longestPiece = std::max<size_t>(longestPiece, info->length);
  pastedUnits += info->length;
  return 0;
}

class PasteLiveTest : public GuiKernelTest {
 protected:
  void BeforeSessionStart() override { ASSERT_NE(host_.Port(), 0); }
  std::string ExtraGlobalIni() const override { return "[CommsList]\ntelnet=Telnet\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n[Telnet]\nHost=127.0.0.1\n"
           "PortNo=" +
           std::to_string(host_.Port()) + "\n[Colours]\nScheme=Terminal\n";
  }

  SlowHost host_;
};

TEST_F(PasteLiveTest, ALongPasteFollowsTheHostsPaceAndAKeyTypedMeanwhileEndsIt) {
  ASSERT_TRUE(RunUntil([&] { return host_.Connected(); }));
  ASSERT_TRUE(Focus());
  longestPiece = 0;
  pastedUnits = 0;
  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_KEYSTRING, 0, &RecordKeyString, &registration), 0);
  std::u16string paste;
  for (int i = 0; paste.size() < 10'000'000; ++i) paste += static_cast<char16_t>(u'0' + i % 10);
  ASSERT_TRUE(ql::testing::PutClipboardText(paste));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);

  // The paste reaches the host while the host reads, never much further
  // ahead of it than the session's bounds.
  size_t furthestAhead = 0;
  ASSERT_TRUE(RunUntil([&] {
    const size_t read = host_.Count();
    if (pastedUnits > read) furthestAhead = std::max(furthestAhead, pastedUnits - read);
    return read >= 64 * 1024;
  }));
  EXPECT_LE(longestPiece, kKeyTextQueueUnits);
  // Ahead of the host are the runner's text, the output queue, what the
  // telnet module holds and what the sockets hold between the two ends.
  const size_t ahead = SocketSendBufferBound() + 8 * kKeyTextQueueUnits + kHostOutputQueueBytes;
  ASSERT_LT(ahead, paste.size()) << "the system's buffers hold the whole paste";
  EXPECT_LE(furthestAhead, ahead) << "typed far ahead of the host";

  const size_t readBeforeKey = host_.Count();
  const size_t typedBeforeKey = pastedUnits;
  ASSERT_TRUE(XDoTool::Key("24"));  // q
  ASSERT_TRUE(RunUntil([&] { return host_.Received().find('q') != std::string::npos; }))
      << host_.Count() << " bytes received";
  const std::string received = host_.Received();
  const size_t start = received.find("0123456789");
  ASSERT_NE(start, std::string::npos);
  std::string pasted = received.substr(start);
  const size_t key = pasted.find('q');
  EXPECT_LT(key, paste.size()) << "the key came after the whole paste; read " << readBeforeKey << " typed "
                               << typedBeforeKey << " before the key";
  pasted.erase(key, 1);
  const std::u16string sent = paste.substr(0, std::min(pasted.size(), paste.size()));
  EXPECT_TRUE(pasted == std::string(sent.begin(), sent.end())) << "pasted text lost or changed";
}

}  // namespace
}  // namespace ql::gui::test
