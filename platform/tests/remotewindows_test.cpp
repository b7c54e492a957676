// Windows reached from another process: the peer program of fixtures/ runs
// as that process.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "../src/remotewire.h"
#include "fixtures/windowpeer.h"
#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "platform/runtimedir.h"
#include "platform/ticks.h"
#include "testing/temphome.h"

// Peers are started with this environment, so variables set before Spawn reach them too.
extern char** environ;

namespace ql::platform::test {

namespace {

// One message as HomeProc saw it. The data word and the bytes are filled in for WM_COPYDATA only
// and stay zero and empty otherwise.
struct Received {
  UINT message;
  WPARAM wParam;
  ULONG_PTR dataWord;
  std::string bytes;
};

// Global because a window procedure has no way to the fixture. SetUp empties it, so counts in a
// test start at 0.
std::vector<Received> received;

// The window this process publishes: answers like the peer's window.
LRESULT HomeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Not recorded, so destroying a window adds no entry.
  if (message == WM_DESTROY) return 0;
  Received entry{message, wParam, 0, {}};
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    entry.dataWord = record->dwData;
    // Copied, since the record's memory is only good while the message is being handled.
    entry.bytes.assign(static_cast<const char*>(record->lpData), record->cbData);
    received.push_back(entry);
    // Both sides compute the answer with this shared function, so a sender can tell from it
    // whether word and bytes arrived unchanged.
    return CopyDataAnswer(*record);
  }
  received.push_back(entry);
  if (message == kProbe) return kProbeAnswer;
  return DefWindowProcW(window, message, wParam, lParam);
}

class RemoteWindowTest : public ql::testing::TempHomeTest {
 protected:
  // A pid of -1 means that there is no process left to kill or wait for. The descriptor is the
  // reading end of the peer's standard output.
  struct Peer {
    pid_t pid = -1;
    int out = -1;
  };

  void SetUp() override {
    TempHomeTest::SetUp();
    received.clear();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = HomeProc;
    windowClass.lpszClassName = kHomeClass;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
  }

  // Ends whatever a test left behind, also after a failed assertion: peers first, then the
  // windows, then their class, which cannot be unregistered while it has windows.
  void TearDown() override {
    for (Peer& peer : peers_) {
      // Skips peers that were already waited for; their number may belong to another process by
      // now.
      if (peer.pid > 0) {
        kill(peer.pid, SIGKILL);
        waitpid(peer.pid, nullptr, 0);
      }
      close(peer.out);
    }
    for (HWND window : windows_) DestroyWindow(window);
    UnregisterClassW(kHomeClass, nullptr);
    // The timeout holds for the whole process, so a test that shortens it must not pass that on to
    // the next one.
    ql::SetRemoteMessageTimeout(500);
    TempHomeTest::TearDown();
  }

  // Starts the peer program with its output on a pipe and returns at once. Callers wait for its
  // "ready" line before they look for its window, as the window may not exist earlier.
  Peer& Spawn(const std::vector<std::string>& args) {
    int pipeFds[2];
    // Close-on-exec keeps these descriptors out of every peer. The copy made as descriptor 1 lacks
    // the flag and stays open in the one it is meant for.
    EXPECT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    std::vector<std::string> all = {QL_WINDOW_PEER};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of `all`, which must not change from here until the peer
    // is started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Peer peer;
    EXPECT_EQ(posix_spawn(&peer.pid, QL_WINDOW_PEER, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With this end still open here, reading would never see the end of the output when the peer
    // dies.
    close(pipeFds[1]);
    peer.out = pipeFds[0];
    peers_.push_back(peer);
    return peers_.back();
  }

  // The peer's first line, empty when none comes within 10 seconds.
  static std::string ReadLine(const Peer& peer) {
    std::string line;
    // One byte is read at a time, so nothing after the newline is taken from the pipe. The end of
    // the output also ends the line.
    char c;
    pollfd state{peer.out, POLLIN, 0};
    while (poll(&state, 1, 60000) == 1 && read(peer.out, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // Waits (pumping this thread's messages) for the peer to end; its exit
  // code, or -1 when it does not end within a minute.
  static int WaitExit(Peer& peer) {
    // Asks without blocking and pumps in between, because the peer may itself be waiting for this
    // thread to answer a message. A plain waitpid would then leave both waiting.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
      int status = 0;
      if (waitpid(peer.pid, &status, WNOHANG) == peer.pid) {
        // Marks the peer as reaped, so that TearDown leaves its number alone. When time runs out
        // the number stays, and TearDown kills the process.
        peer.pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ql::PumpMessages(10);
    }
    return -1;
  }

  // The window is destroyed in TearDown. A test may do that earlier itself; the second attempt
  // then just fails.
  HWND MakeHomeWindow(const char16_t* name = u"Home") {
    HWND window = CreateWindowExW(0, kHomeClass, name, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (window) windows_.push_back(window);
    return window;
  }

  // Where a window of the class published per class listens.
  std::string SocketPath(const std::string& lowerCaseClass) const {
    return Home().Path("run/quillon-win-" + lowerCaseClass + ".sock");
  }

  static constexpr const char16_t* kHomeClass = u"QlHomeClass";

 private:
  std::deque<Peer> peers_;  // references to its items stay valid
  std::vector<HWND> windows_;
};

// A bare client without the window functions, for tests that speak the protocol by hand or check
// that somebody listens. The caller closes the descriptor; -1 means that no connection was made.
int ConnectTo(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts out zeroed and its last byte is never written, so the path always ends with
  // a NUL.
  strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  close(fd);
  return -1;
}

// Empty data goes as a null pointer with length 0, the form a caller with nothing to send would
// use. The cast is needed because the record's pointer is not const.
LRESULT SendCopyData(HWND window, ULONG_PTR dataWord, const std::string& bytes) {
  COPYDATASTRUCT record{dataWord, static_cast<DWORD>(bytes.size()),
                        bytes.empty() ? nullptr : const_cast<char*>(bytes.data())};
  return SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

// What the receiver must answer, worked out here from the bytes that were meant to arrive.
LRESULT ExpectedAnswer(ULONG_PTR dataWord, const std::string& bytes) {
  COPYDATASTRUCT record{dataWord, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
  return CopyDataAnswer(record);
}

TEST_F(RemoteWindowTest, MessagesRoundTripToAnotherProcess) {
  Peer& peer = Spawn({"serve", "QlPeerClass", "perclass", "PeerWindow"});
  ASSERT_EQ(ReadLine(peer), "ready");

  // Another spelling than the peer registered: class names match without regard to case, and so do
  // window names further down.
  HWND window = FindWindowW(u"qlpeerCLASS", nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindow(window));
  DWORD processId = 0;
  EXPECT_NE(GetWindowThreadProcessId(window, &processId), 0u);
  // The handle is a local one, but it must lead to the process that owns the window.
  EXPECT_EQ(processId, static_cast<DWORD>(peer.pid));
  EXPECT_EQ(FindWindowW(u"QlPeerClass", u"peerwindow"), window);
  EXPECT_EQ(FindWindowW(u"QlPeerClass", u"Another"), nullptr);

  EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), kProbeAnswer);
  // The same round trip has to work for ten bytes, for none and for 300000, where the record
  // cannot be expected to pass in one piece.
  const std::string big(300000, 'q');
  for (const std::string& bytes : {std::string("trace line"), std::string(), big})
    EXPECT_EQ(SendCopyData(window, 2, bytes), ExpectedAnswer(2, bytes)) << bytes.size();
  // 50 - 8 is 42; with the two parameters swapped the answer would be -42.
  EXPECT_EQ(SendMessageW(window, kDifference, 50, 8), 42);
  // A registered message goes by its name: the numbers may differ.
  RegisterWindowMessageW(u"Ql.Test.Padding");
  // The registration before this one shifts the number given here. The sum 40 + 2 comes back only
  // if the message was translated by name.
  EXPECT_EQ(SendMessageW(window, RegisterWindowMessageW(kSumMessageName), 40, 2), 42);
  // The peer never registered this name, so there is no number to translate it to and the answer
  // is 0.
  EXPECT_EQ(SendMessageW(window, RegisterWindowMessageW(u"Ql.Test.NotKnownThere"), 1, 1), 0);

  // Messages that may carry pointers do not leave the process.
  SetLastError(0);
  EXPECT_EQ(SendMessageW(window, WM_NULL, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  // A WM_COPYDATA without a record is refused as a bad argument, not as an unsupported message.
  EXPECT_EQ(SendMessageW(window, WM_COPYDATA, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(PostMessageW(window, WM_NULL, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  // A window can be destroyed only by its own process.
  EXPECT_FALSE(DestroyWindow(window));
  // A posted number goes one way, ahead of what is sent after it.
  EXPECT_TRUE(PostMessageW(window, kDifference, 0, 0));
  // Seven matches one probe, three records, two differences and one sum, with the posted
  // difference among them. Sending more to the peer above this line can change the number.
  EXPECT_EQ(SendMessageW(window, kCount, 0, 0), 7);

  EXPECT_EQ(SendMessageW(window, kQuit, 0, 0), 1);
  EXPECT_EQ(WaitExit(peer), 0);
  // The handle outlives the process but no longer counts as a window: sending to it fails with an
  // error instead of waiting, and the search finds nothing.
  EXPECT_FALSE(IsWindow(window));
  SetLastError(0);
  EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(FindWindowW(u"QlPeerClass", nullptr), nullptr);
}

TEST_F(RemoteWindowTest, ReplyMessageAnswersTheSenderEarly) {
  // Outside a sent message there is nobody to answer.
  EXPECT_FALSE(ReplyMessage(1));
  Peer& peer = Spawn({"serve", "QlEarlyClass", "perwindow", "Early"});
  ASSERT_EQ(ReadLine(peer), "ready");
  HWND window = FindWindowW(u"QlEarlyClass", nullptr);
  ASSERT_NE(window, nullptr);
  // The answer given by ReplyMessage is the one that counts, not the value the procedure returns
  // later.
  EXPECT_EQ(SendMessageW(window, kReplyEarly, 0, 0), kEarlyAnswer);
  // The procedure's own return came after the answer and was dropped: the
  // next request gets its own answer, not that one.
  EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), kProbeAnswer);
  EXPECT_EQ(SendMessageW(window, kReplyEarly, 0, 0), kEarlyAnswer);
  // 9 - 2; after two early replies, requests and answers are still in step.
  EXPECT_EQ(SendMessageW(window, kDifference, 9, 2), 7);
}

TEST_F(RemoteWindowTest, ReplyMessageAnswersAnotherThreadEarly) {
  HWND window = MakeHomeWindow();
  // Static because the procedure below is a lambda turned into a plain function pointer, which
  // cannot capture. It goes from 0 to 1 when the sender has its answer, and to 2 when the
  // procedure has seen that.
  static std::atomic<int> stage{0};
  // A static keeps its value when the test is repeated in one process.
  stage = 0;
  ASSERT_NE(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND, UINT message, WPARAM,
                                                                                     LPARAM) -> LRESULT {
              if (message != kProbe) return 0;
              ReplyMessage(kEarlyAnswer);
              // The sender runs on while this procedure still works.
              const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              while (stage.load() != 1 && std::chrono::steady_clock::now() < giveUp) usleep(1000);
              stage = 2;
              return 1;
            })),
            0);
  LRESULT answer = 0;
  // Sends from another thread, so the message is handled by the pumping below. The answer is read
  // only after the join, which makes plain memory enough for it.
  std::thread sender([&] {
    answer = SendMessageW(window, kProbe, 0, 0);
    stage = 1;
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (stage.load() != 2 && std::chrono::steady_clock::now() < giveUp) ql::PumpMessages(10);
  sender.join();
  // Had ReplyMessage not released the sender, the procedure would have given up and set 2 first,
  // and the sender 1 after it. A final 2 proves the order.
  EXPECT_EQ(stage.load(), 2);
  EXPECT_EQ(answer, kEarlyAnswer);
}

TEST_F(RemoteWindowTest, SenderIsServedWhileItWaitsAndKnownByItsWindow) {
  // Handles are numbers of each process, counted alike: the first windows
  // here take the numbers the peers give their own windows, so that the
  // numbers the peers are asked about name no window of theirs.
  MakeHomeWindow(u"Spacer1");
  MakeHomeWindow(u"Spacer2");
  HWND home = MakeHomeWindow();
  // Published, so the peer can reach it. The window made next is not and serves as the
  // counterexample.
  ASSERT_TRUE(ql::PublishWindow(home, ql::PublishScope::PerWindow));
  HWND unpublished = MakeHomeWindow(u"Private");
  Peer& peer = Spawn({"serve", "QlNestClass", "perwindow", "Nest"});
  Peer& third = Spawn({"serve", "QlThirdClass", "perwindow", "Third"});
  ASSERT_EQ(ReadLine(peer), "ready");
  ASSERT_EQ(ReadLine(third), "ready");
  HWND window = FindWindowW(u"QlNestClass", nullptr);
  HWND thirdWindow = FindWindowW(u"QlThirdClass", nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(thirdWindow, nullptr);
  // A handle as the plain number that travels in a message; the peer has to find the window behind
  // it.
  const auto number = [](HWND w) { return static_cast<WPARAM>(reinterpret_cast<uintptr_t>(w)); };

  // The peer sends back to this process's window while this process waits.
  EXPECT_EQ(SendMessageW(window, kCallBack, number(home), 0), kProbeAnswer);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, kProbe);

  EXPECT_EQ(SendMessageW(window, kSenderKnown, number(home), 0), 1);
  // Not published, not a window at all, and a window of a third process
  // (named by its number there) are not the sender's.
  EXPECT_EQ(SendMessageW(window, kSenderKnown, number(unpublished), 0), 0);
  // A number that no window here has.
  EXPECT_EQ(SendMessageW(window, kSenderKnown, 0x7777, 0), 0);
  DWORD thirdProcess = 0;
  GetWindowThreadProcessId(thirdWindow, &thirdProcess);
  ASSERT_EQ(thirdProcess, static_cast<DWORD>(third.pid));
  // The third process's window by its number there, which its socket's
  // name carries.
  std::string directory;
  ASSERT_TRUE(ql::RuntimeDirectory(&directory));
  uint64_t thirdNumber = 0;
  const std::string marker = "@" + std::to_string(third.pid) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    const size_t at = name.find(marker);
    // The hexadecimal number follows the process id in the socket's name. Reading stops at the
    // first character that is no hex digit, so an ending after it does no harm.
    if (at != std::string::npos) thirdNumber = std::stoull(name.substr(at + marker.size()), nullptr, 16);
  }
  ASSERT_NE(thirdNumber, 0u);
  // If both numbers were equal, the peer would rightly take the third window for the sender's own
  // and the next check would mean nothing. The spacer windows keep them apart.
  ASSERT_NE(thirdNumber, number(home));
  EXPECT_EQ(SendMessageW(window, kSenderKnown, thirdNumber, 0), 0);
  // Outside a served message nothing is the sender's.
  EXPECT_EQ(ql::SenderWindow(number(home)), nullptr);
}

TEST_F(RemoteWindowTest, OneWayPostsReachAWindowOfAnotherProcess) {
  HWND home = MakeHomeWindow();
  ASSERT_TRUE(ql::PublishWindow(home, ql::PublishScope::PerWindow));
  Peer& peer = Spawn({"serve", "QlPostClass", "perwindow", "Post"});
  ASSERT_EQ(ReadLine(peer), "ready");
  HWND window = FindWindowW(u"QlPostClass", nullptr);
  ASSERT_NE(window, nullptr);
  // Returns as soon as the peer has posted. The posted messages arrive separately, which is why
  // the loop below pumps until both are there.
  EXPECT_EQ(SendMessageW(window, kPostBack, reinterpret_cast<uintptr_t>(home), 0), 1);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (received.size() < 2 && std::chrono::steady_clock::now() < giveUp) ql::PumpMessages(10);
  ASSERT_EQ(received.size(), 2u);
  // Posts arrive in the order in which they were sent, the number before the record.
  EXPECT_EQ(received[0].message, kPosted);
  EXPECT_EQ(received[0].wParam, 5u);
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_COPYDATA));
  EXPECT_EQ(received[1].dataWord, 9u);
  EXPECT_EQ(received[1].bytes, "posted");
  // A record goes one way only to another process.
  char text[] = "x";
  COPYDATASTRUCT record{1, 1, text};
  // The target is a window of this process, and posting a record is refused for those.
  EXPECT_FALSE(ql::PostCopyData(home, nullptr, record));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST_F(RemoteWindowTest, WalkVisitsEveryWindowOfTheClassOnce) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HomeProc;
  windowClass.lpszClassName = u"QlWalkClass";
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  std::vector<HWND> mine;
  for (int i = 0; i < 2; ++i)
    mine.push_back(
        CreateWindowExW(0, u"QlWalkClass", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  Peer& first = Spawn({"serve", "QlWalkClass", "perwindow", "One"});
  Peer& second = Spawn({"serve", "QlWalkClass", "perwindow", "Two"});
  ASSERT_EQ(ReadLine(first), "ready");
  ASSERT_EQ(ReadLine(second), "ready");

  const auto walk = [] {
    std::vector<HWND> seen;
    // Each step starts after the window found before. The limit of 10 ends the loop even if the
    // walk should run in circles.
    for (HWND w = FindWindowExW(nullptr, nullptr, u"qlwalkclass", nullptr); w && seen.size() < 10;
         w = FindWindowExW(nullptr, w, u"qlwalkclass", nullptr))
      seen.push_back(w);
    return seen;
  };
  const std::vector<HWND> seen = walk();
  ASSERT_EQ(seen.size(), 4u);
  // The own windows come first, in the order of their creation. The peers' two may come in either
  // order, so their processes are compared as a set.
  EXPECT_EQ(seen[0], mine[0]);
  EXPECT_EQ(seen[1], mine[1]);
  std::set<DWORD> processes;
  for (HWND w : {seen[2], seen[3]}) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    processes.insert(process);
  }
  EXPECT_EQ(processes, (std::set<DWORD>{static_cast<DWORD>(first.pid), static_cast<DWORD>(second.pid)}));
  // The end of a walk sets this code, which tells it apart from a search that failed.
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
  // The same order again; a window's name narrows the walk.
  EXPECT_EQ(walk(), seen);
  // Searching on from the first window passes over the ones with other names and gives the same
  // handle that FindWindowW gives for the peer's window.
  EXPECT_EQ(FindWindowExW(nullptr, seen[0], u"QlWalkClass", u"Two"),
            FindWindowW(u"QlWalkClass", u"Two"));
  // Searching among the children of a window is not supported and says so.
  EXPECT_EQ(FindWindowExW(reinterpret_cast<HWND>(1), nullptr, u"QlWalkClass", nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

  // One that ends drops out; the walk goes on past it.
  kill(first.pid, SIGKILL);
  waitpid(first.pid, nullptr, 0);
  // Killed and reaped here, so TearDown must not signal that number again.
  first.pid = -1;
  std::vector<HWND> after = walk();
  // Of the four windows the killed peer's is missing, while this process's two and the other
  // peer's remain.
  EXPECT_EQ(after.size(), 3u);
  // TearDown knows neither these windows nor their class, so the test removes both, the windows
  // first.
  for (HWND w : mine) DestroyWindow(w);
  UnregisterClassW(u"QlWalkClass", nullptr);
}

TEST_F(RemoteWindowTest, ReceiverThatStopsServingLetsTheSenderGo) {
  Peer& peer = Spawn({"serve", "QlStallClass", "perclass", "Stall"});
  ASSERT_EQ(ReadLine(peer), "ready");
  HWND window = FindWindowW(u"QlStallClass", nullptr);
  ASSERT_NE(window, nullptr);
  // This last answer still comes; afterwards the peer runs on but serves no more messages.
  EXPECT_EQ(SendMessageW(window, kStall, 0, 0), 1);

  ql::SetRemoteMessageTimeout(200);
  // The second attempt must wait out its time like the first, so one timeout does not make the
  // window count as gone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SetLastError(0);
    const DWORD start = GetTickCount();
    EXPECT_EQ(SendCopyData(window, 2, "nobody reads this"), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    // The bound lies below the 200 ms set above because the tick count moves in coarse steps. The
    // unsigned difference stays right when the counter wraps.
    EXPECT_GE(GetTickCount() - start, 150u);
  }
  // Stalled is not gone.
  EXPECT_TRUE(IsWindow(window));
  kill(peer.pid, SIGKILL);
  waitpid(peer.pid, nullptr, 0);
  peer.pid = -1;
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(RemoteWindowTest, PerClassNameServesOneProcessAtATime) {
  Peer& first = Spawn({"serve", "QlOnceClass", "perclass", "One"});
  ASSERT_EQ(ReadLine(first), "ready");
  Peer& second = Spawn({"serve", "QlOnceClass", "perclass", "Two"});
  // The peer prints the error code with its refusal and then ends with exit code 3.
  EXPECT_EQ(ReadLine(second), "refused " + std::to_string(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(WaitExit(second), 3);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HomeProc;
  windowClass.lpszClassName = u"QlOnceClass";
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  HWND mine = CreateWindowExW(0, u"QlOnceClass", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // The live peer holds the class's name, and this process is refused just as the second peer was.
  EXPECT_FALSE(ql::PublishWindow(mine, ql::PublishScope::PerClass));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Per window, any number of processes publish the class.
  EXPECT_TRUE(ql::PublishWindow(mine, ql::PublishScope::PerWindow));
  DestroyWindow(mine);
  UnregisterClassW(u"QlOnceClass", nullptr);
}

TEST_F(RemoteWindowTest, ManyProcessesPublishPerWindow) {
  Peer& first = Spawn({"serve", "QlManyClass", "perwindow", "One"});
  Peer& second = Spawn({"serve", "QlManyClass", "perwindow", "Two"});
  ASSERT_EQ(ReadLine(first), "ready");
  ASSERT_EQ(ReadLine(second), "ready");
  // Two processes publish the same class, so only the window's name tells which of them is meant.
  HWND one = FindWindowW(u"QlManyClass", u"One");
  HWND two = FindWindowW(u"QlManyClass", u"Two");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  DWORD processOne = 0;
  DWORD processTwo = 0;
  GetWindowThreadProcessId(one, &processOne);
  GetWindowThreadProcessId(two, &processTwo);
  EXPECT_EQ(processOne, static_cast<DWORD>(first.pid));
  EXPECT_EQ(processTwo, static_cast<DWORD>(second.pid));
  EXPECT_EQ(SendMessageW(one, kProbe, 0, 0), kProbeAnswer);
  EXPECT_EQ(SendMessageW(two, kProbe, 0, 0), kProbeAnswer);
}

TEST_F(RemoteWindowTest, PublishedWindowReceivesFromAnotherProcess) {
  HWND window = MakeHomeWindow();
  ASSERT_TRUE(ql::PublishWindow(window, ql::PublishScope::PerClass));
  struct stat st {};
  // Publishing per class makes a socket named after the class in lower case, so each spelling of
  // the class leads to the same path.
  ASSERT_EQ(stat(SocketPath("qlhomeclass").c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  // Publishing the same window a second time is refused as well.
  EXPECT_FALSE(ql::PublishWindow(window, ql::PublishScope::PerClass));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

  Peer& peer = Spawn({"send", "QlHomeClass", "77", "hello there"});
  // The waiting also does the serving: WaitExit pumps messages, and through that the peer gets its
  // answers.
  EXPECT_EQ(WaitExit(peer), 0);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, kProbe);
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_COPYDATA));
  EXPECT_EQ(received[1].dataWord, 77u);
  EXPECT_EQ(received[1].bytes, "hello there");

  ASSERT_TRUE(DestroyWindow(window));
  // Destroying the window must remove its socket file too.
  EXPECT_NE(stat(SocketPath("qlhomeclass").c_str(), &st), 0);
}

TEST_F(RemoteWindowTest, OnlyTheSameUserIsServed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a peer as another user";
  HWND window = MakeHomeWindow();
  ASSERT_TRUE(ql::PublishWindow(window, ql::PublishScope::PerClass));
  // Open the way to the socket, so that only the peer check stands.
  const std::string path = SocketPath("qlhomeclass");
  // Others get only the right to pass through the directories, which is enough to reach the socket
  // by its path. Connecting also needs write permission on the socket itself, given below.
  ASSERT_EQ(chmod(Home().Root().c_str(), 0711), 0);
  ASSERT_EQ(chmod(Home().Path("run").c_str(), 0711), 0);
  ASSERT_EQ(chmod(path.c_str(), 0777), 0);
  Peer& peer = Spawn({"intrude", path, "65534"});
  EXPECT_EQ(WaitExit(peer), 0);
  // The intruder could reach the socket, but no message of its may come through to the window.
  EXPECT_TRUE(received.empty());
}

TEST_F(RemoteWindowTest, MalformedRequestsEndTheConnection) {
  HWND window = MakeHomeWindow(u"Home");
  ASSERT_TRUE(ql::PublishWindow(window, ql::PublishScope::PerClass));
  const int fd = ConnectTo(SocketPath("qlhomeclass"));
  ASSERT_GE(fd, 0);
  // The connection waiting to be taken wakes the thread's queue.
  pollfd queue{ql::MessageQueueFd(), POLLIN, 0};
  EXPECT_EQ(poll(&queue, 1, 60000), 1);
  // Serves the connection until n bytes are there to read.
  auto readBytes = [fd](size_t n) {
    std::string bytes;
    char chunk[256];
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (bytes.size() < n && std::chrono::steady_clock::now() < giveUp) {
      // This thread is client and server at once. Nothing gets answered unless it pumps, so the
      // read must not block either.
      ql::PumpMessages(10);
      // Takes no more than is still wanted, so bytes of a later answer stay in the socket. A count
      // of 0 means that the other side closed; a negative one that nothing has come yet.
      const ssize_t count = recv(fd, chunk, std::min(sizeof chunk, n - bytes.size()), MSG_DONTWAIT);
      if (count == 0) break;
      if (count > 0) bytes.append(chunk, static_cast<size_t>(count));
    }
    return bytes;
  };
  // The server speaks first: a fixed header, then the window's name. "Home" is 4 units of 2 bytes,
  // so 8 bytes follow the header.
  const std::string hello = readBytes(sizeof(ql::remote::Hello) + 4 * sizeof(char16_t));
  ASSERT_EQ(hello.size(), sizeof(ql::remote::Hello) + 8);
  ql::remote::Hello header{};
  // Copied into a structure of its own, since the bytes of a string need not be aligned for it.
  memcpy(&header, hello.data(), sizeof header);
  EXPECT_EQ(header.processId, static_cast<uint32_t>(getpid()));
  EXPECT_EQ(header.window, reinterpret_cast<uintptr_t>(window));
  EXPECT_EQ(header.nameUnits, 4u);

  // A message below WM_USER is answered 0 without reaching the window.
  ql::remote::Request request{ql::remote::kRequestMagic, 9, WM_DESTROY, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(send(fd, &request, sizeof request, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof request));
  const std::string reply = readBytes(sizeof(ql::remote::Reply));
  ASSERT_EQ(reply.size(), sizeof(ql::remote::Reply));
  ql::remote::Reply answer{};
  memcpy(&answer, reply.data(), sizeof answer);
  // The reply carries the request's number, by which a sender matches the two.
  EXPECT_EQ(answer.sequence, 9u);
  EXPECT_EQ(answer.result, 0);
  EXPECT_TRUE(received.empty());

  // An oversized record ends the connection; the window lives on.
  request.message = WM_COPYDATA;
  // One byte over the limit, and only the header is sent. The length has to be refused as
  // announced, without waiting for data.
  request.dataLength = ql::remote::kMaxDataBytes + 1;
  ASSERT_EQ(send(fd, &request, sizeof request, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof request));
  EXPECT_EQ(readBytes(1), "");
  char byte;
  // An empty result above could also mean that time ran out. Reading 0 here shows that the
  // connection was really closed.
  EXPECT_EQ(recv(fd, &byte, 1, MSG_DONTWAIT), 0);
  close(fd);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(received.empty());
}

TEST_F(RemoteWindowTest, RuntimeDirectoryMustBePrivate) {
  HWND window = MakeHomeWindow();
  std::string directory;
  ASSERT_TRUE(ql::RuntimeDirectory(&directory));
  EXPECT_EQ(directory, Home().Path("run"));

  // Others may now list and enter the directory. That alone must be enough to refuse it, and
  // publishing fails with the same error.
  ASSERT_EQ(chmod(Home().Path("run").c_str(), 0755), 0);
  EXPECT_FALSE(ql::RuntimeDirectory(&directory));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(ql::PublishWindow(window, ql::PublishScope::PerClass));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(FindWindowW(u"QlNobodysClass", nullptr), nullptr);

  // A link to a private directory is not the directory.
  ASSERT_EQ(chmod(Home().Path("run").c_str(), 0700), 0);
  // The target has the right mode again, so only the link itself can be the reason for the
  // refusal.
  ASSERT_EQ(symlink(Home().Path("run").c_str(), Home().Path("linked").c_str()), 0);
  setenv("XDG_RUNTIME_DIR", Home().Path("linked").c_str(), 1);
  EXPECT_FALSE(ql::RuntimeDirectory(&directory));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(RemoteWindowTest, SocketLeftBehindIsTakenOver) {
  const std::string path = SocketPath("qlhomeclass");
  {
    // A socket file that nobody listens on any more.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the file and closing does not remove it, which leaves the same trace as a
    // process that was killed.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }
  HWND window = MakeHomeWindow();
  // The file alone must not count as a holder of the name; a process that still listens does, as
  // PerClassNameServesOneProcessAtATime checks.
  ASSERT_TRUE(ql::PublishWindow(window, ql::PublishScope::PerClass));
  const int fd = ConnectTo(path);
  // Connecting succeeds only if the path now leads to a socket that listens.
  EXPECT_GE(fd, 0);
  close(fd);
}

}  // namespace

}  // namespace ql::platform::test
