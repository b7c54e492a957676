// The wire of windows reached from other processes, on arbitrary bytes from
// the other end. The first byte chooses the side: even, the bytes are what a
// client sends to a published window of this process (its requests, after
// the window's hello); odd, they are what a published window of "another
// process" answers (its hello and replies) while this process finds it and
// sends it a WM_COPYDATA record and a numeric message. Either side must
// take the bytes without a crash, a hang past its time-out, or a message
// that the window did not get in one piece.
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "fuzzfail.h"
#include "platform/messages.h"
#include "scratchfile.h"

namespace ql::fuzz {

namespace {

constexpr char16_t kServedClass[] = u"QlFuzzServed";
constexpr char16_t kPeerClass[] = u"QlFuzzPeer";
// The socket names of the two classes in the runtime directory, as the
// published windows of any process name them.
constexpr char kServedSocket[] = "quillon-win-qlfuzzserved.sock";
constexpr char kPeerSocket[] = "quillon-win-qlfuzzpeer.sock";

LRESULT ServedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!record || (record->cbData != 0 && !record->lpData)) Fail("a record without its data");
    // Every byte of the record is there to read.
    volatile uint8_t sum = 0;
    for (DWORD i = 0; i < record->cbData; ++i) sum = sum + static_cast<const uint8_t*>(record->lpData)[i];
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int UnixSocket(const std::string& path, bool listening) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const auto* raw = reinterpret_cast<const sockaddr*>(&address);
  const bool ready = listening ? bind(fd, raw, sizeof address) == 0 && listen(fd, 4) == 0
                               : connect(fd, raw, sizeof address) == 0;
  if (!ready) {
    close(fd);
    return -1;
  }
  return fd;
}

struct Setup {
  Setup() {
    if (setenv("XDG_RUNTIME_DIR", runtime.Directory().c_str(), 1) != 0) Fail("no runtime directory");
    ql::SetRemoteMessageTimeout(50);
    for (const char16_t* name : {kServedClass, kPeerClass}) {
      WNDCLASSEXW windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = ServedProc;
      windowClass.lpszClassName = name;
      if (!RegisterClassExW(&windowClass)) Fail("the window class was not registered");
    }
    served = CreateWindowExW(0, kServedClass, u"served", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!served || !ql::PublishWindow(served, ql::PublishScope::PerClass)) Fail("the window was not published");
    peer = UnixSocket(runtime.Directory() + "/" + kPeerSocket, true);
    if (peer < 0) Fail("the peer's socket does not listen");
  }
  const ScratchFile runtime{"runtime"};
  HWND served = nullptr;
  int peer = -1;
};

// A client of the published window that sends the bytes and reads what
// comes back until the window's end closes or the bytes are all handled.
void SendToServedWindow(const Setup& setup, const uint8_t* data, size_t size) {
  const int fd = UnixSocket(setup.runtime.Directory() + "/" + kServedSocket, false);
  if (fd < 0) Fail("the published window cannot be reached");
  size_t sent = 0;
  bool closed = false;
  char answer[4096];
  for (int round = 0; round < 200 && !closed; ++round) {
    if (sent < size) {
      const ssize_t count = send(fd, data + sent, size - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (count > 0) sent += static_cast<size_t>(count);
      if (sent == size) shutdown(fd, SHUT_WR);
    }
    ql::PumpMessages(1);
    for (;;) {
      const ssize_t count = recv(fd, answer, sizeof answer, MSG_DONTWAIT);
      if (count == 0) closed = true;
      if (count <= 0) break;
    }
  }
  close(fd);
  // The window serves its next client as before.
  ql::PumpMessages(0);
}

// Plays a published window of another process: accepts one connection and
// answers with the bytes, then closes.
void AnswerFromPeer(const Setup& setup, const uint8_t* data, size_t size) {
  std::thread peer([&] {
    pollfd waiting{setup.peer, POLLIN, 0};
    if (poll(&waiting, 1, 2000) <= 0) return;
    const int connection = accept4(setup.peer, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    size_t sent = 0;
    while (sent < size) {
      const ssize_t count = send(connection, data + sent, size - sent, MSG_NOSIGNAL);
      if (count <= 0) break;
      sent += static_cast<size_t>(count);
    }
    shutdown(connection, SHUT_WR);
    // The client's requests are read and dropped until it goes.
    char request[4096];
    pollfd readable{connection, POLLIN, 0};
    while (poll(&readable, 1, 500) > 0 && recv(connection, request, sizeof request, 0) > 0) {
    }
    close(connection);
  });
  if (HWND window = FindWindowW(kPeerClass, nullptr)) {
    char record[64] = "a record for the other process";
    COPYDATASTRUCT copy{7, sizeof record, record};
    SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    SendMessageW(window, WM_USER + 1, 2, 3);
  }
  peer.join();
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const Setup setup;
  if (data[0] & 1)
    AnswerFromPeer(setup, data + 1, size - 1);
  else
    SendToServedWindow(setup, data + 1, size - 1);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
