#include "remotewindow.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "msgqueue.h"
#include "platform/errors.h"
#include "platform/runtimedir.h"
#include "remotewire.h"
#include "text/utf16.h"
#include "windowregistry.h"

namespace ql {
namespace {

std::atomic<DWORD> remoteTimeoutMs{500};

// Replies kept for requests nobody waits for any more.
constexpr size_t kMaxArrivedReplies = 64;

// Sockets of the class's published windows in other processes: the one
// published per class first, then those published per window. Sockets left
// behind by processes that ended are removed on the way.
std::vector<std::string> CandidateSockets(const std::string& directory, std::u16string_view className) {
  const std::string prefix = remote::SocketPrefix(className);
  const std::string perClass = prefix + ".sock";
  std::vector<std::string> perWindow;
  bool hasPerClass = false;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return {};
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == perClass) {
      hasPerClass = true;
      continue;
    }
    const pid_t process = remote::PerWindowSocketProcess(name, prefix);
    if (process == 0 || process == getpid()) continue;
    if (kill(process, 0) != 0 && errno == ESRCH) {
      unlink((directory + "/" + name).c_str());
      continue;
    }
    perWindow.push_back(directory + "/" + name);
  }
  closedir(dir);
  std::sort(perWindow.begin(), perWindow.end());
  if (hasPerClass) perWindow.insert(perWindow.begin(), directory + "/" + perClass);
  return perWindow;
}

// Reads exactly size bytes, serving the thread's messages while it waits.
bool ReadExactly(int fd, void* out, size_t size, int64_t deadline) {
  char* bytes = static_cast<char*>(out);
  size_t done = 0;
  while (done < size) {
    const ssize_t count = recv(fd, bytes + done, size - done, MSG_DONTWAIT);
    if (count > 0) {
      done += static_cast<size_t>(count);
      continue;
    }
    if (count == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (AwaitDescriptor(fd, POLLIN, deadline) == 0) return false;
  }
  return true;
}

struct Peer {
  remote::Hello hello{};
  std::u16string windowName;
};

bool ReadHello(int fd, pid_t credentialProcess, Peer* peer, int64_t deadline) {
  if (!ReadExactly(fd, &peer->hello, sizeof peer->hello, deadline)) return false;
  const remote::Hello& hello = peer->hello;
  if (hello.magic != remote::kHelloMagic || hello.version != remote::kVersion ||
      hello.processId != static_cast<uint32_t>(credentialProcess) || hello.nameUnits > remote::kMaxWindowNameUnits)
    return false;
  peer->windowName.resize(hello.nameUnits);
  return ReadExactly(fd, peer->windowName.data(), hello.nameUnits * sizeof(char16_t), deadline);
}

// The stand-in already held for the same window of the same process.
HWND ExistingStandIn(pid_t process, uint64_t peerWindow) {
  const auto found = ListWindows([&](const Window& w) {
    return w.remote && w.remote->ProcessId() == process && w.remote->PeerWindow() == peerWindow;
  });
  for (const auto& window : found)
    if (window->remote->Alive()) return window->handle;
  return nullptr;
}

// Connects to the socket and answers the stand-in of its window: null when
// nobody of the same user serves it, or its window is not the one asked for
// (by name when given; by process and handle when wantProcess is not 0).
HWND Attach(const std::string& path, const char16_t* windowName, pid_t wantProcess, uint64_t wantWindow) {
  const int fd = remote::ConnectTo(path);
  if (fd < 0) return nullptr;
  pid_t process = 0;
  Peer peer;
  if (!remote::PeerIsSameUser(fd, &process) || process == getpid() ||
      !ReadHello(fd, process, &peer, MonotonicMs() + RemoteMessageTimeout()) ||
      (windowName && !EqualsNoCase(peer.windowName, View(windowName))) ||
      (wantProcess != 0 && (process != wantProcess || peer.hello.window != wantWindow))) {
    close(fd);
    return nullptr;
  }
  if (HWND existing = ExistingStandIn(process, peer.hello.window)) {
    close(fd);
    return existing;
  }
  auto window = std::make_shared<Window>();
  window->name = std::move(peer.windowName);
  const DWORD threadId = peer.hello.threadId;
  const uint64_t peerWindow = peer.hello.window;
  window->remote = std::make_shared<RemoteWindow>(fd, path, process, threadId, peerWindow);
  return AddWindow(window);
}

}  // namespace

void SetRemoteMessageTimeout(DWORD milliseconds) { remoteTimeoutMs.store(milliseconds); }

DWORD RemoteMessageTimeout() { return remoteTimeoutMs.load(); }

HWND RemoteWindow::Find(std::u16string_view className, const char16_t* windowName) {
  return FindAfter(className, windowName, std::string());
}

HWND RemoteWindow::FindAfter(std::u16string_view className, const char16_t* windowName,
                             const std::string& afterPath) {
  std::string directory;
  if (!RuntimeDirectory(&directory)) return nullptr;
  const std::vector<std::string> candidates = CandidateSockets(directory, className);
  // The PerClass socket, when there is one, leads the order.
  const auto rank = [&](const std::string& path) {
    return std::make_pair(path.size() > 5 && path.find('@', directory.size()) == std::string::npos ? 0 : 1, path);
  };
  for (const std::string& path : candidates) {
    if (!afterPath.empty() && rank(path) <= rank(afterPath)) continue;
    if (HWND window = Attach(path, windowName, 0, 0)) return window;
  }
  SetLastError(ERROR_NOT_FOUND);
  return nullptr;
}

HWND RemoteWindow::OfProcess(pid_t processId, uint64_t window) {
  if (processId == getpid()) return nullptr;
  if (HWND existing = ExistingStandIn(processId, window)) return existing;
  std::string directory;
  if (!RuntimeDirectory(&directory)) return nullptr;
  std::vector<std::string> perClass;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return nullptr;
  std::string exact;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    pid_t process = 0;
    uint64_t number = 0;
    if (remote::ParsePerWindowSocketName(name, &process, &number)) {
      if (process == processId && number == window) exact = directory + "/" + name;
    } else if (remote::IsPerClassSocketName(name)) {
      perClass.push_back(directory + "/" + name);
    }
  }
  closedir(dir);
  if (!exact.empty()) return Attach(exact, nullptr, processId, window);
  for (const std::string& path : perClass)
    if (HWND found = Attach(path, nullptr, processId, window)) return found;
  return nullptr;
}

RemoteWindow::RemoteWindow(int fd, std::string path, pid_t processId, DWORD threadId, uint64_t peerWindow)
    : fd_(fd), path_(std::move(path)), processId_(processId), threadId_(threadId), peerWindow_(peerWindow) {}

RemoteWindow::~RemoteWindow() { close(fd_); }

bool RemoteWindow::Alive() {
  if (broken_.load()) return false;
  pollfd state{fd_, POLLIN | POLLRDHUP, 0};
  if (poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL))) broken_.store(true);
  return !broken_.load();
}

bool RemoteWindow::Encode(UINT message, WPARAM wParam, LPARAM lParam, uint32_t flags, std::string* bytes) {
  remote::Request request{remote::kRequestMagic, 0, message, 0, wParam, 0, 0, 0, flags};
  std::u16string messageName;
  const COPYDATASTRUCT* record = nullptr;
  if (message == WM_COPYDATA) {
    record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!record || record->cbData > remote::kMaxDataBytes || (record->cbData > 0 && !record->lpData)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    request.dataWord = record->dwData;
    request.dataLength = record->cbData;
  } else if (message >= WM_USER) {
    request.lParam = lParam;
    if (message >= 0xC000 && message <= 0xFFFF) {
      messageName = RegisteredMessageName(message);
      if (messageName.empty()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
      }
      request.nameUnits = static_cast<uint32_t>(messageName.size());
    }
  } else {
    // Anything else may carry pointers that mean nothing in another process.
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  bytes->assign(reinterpret_cast<const char*>(&request), sizeof request);
  bytes->append(reinterpret_cast<const char*>(messageName.data()), messageName.size() * sizeof(char16_t));
  if (record && record->cbData > 0) bytes->append(static_cast<const char*>(record->lpData), record->cbData);
  return true;
}

LRESULT RemoteWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  std::string bytes;
  if (!Encode(message, wParam, lParam, 0, &bytes)) return 0;
  const DWORD timeout = RemoteMessageTimeout();
  const int64_t deadline = MonotonicMs() + timeout;
  std::unique_lock guard(lock_, std::defer_lock);
  if (!guard.try_lock_for(std::chrono::milliseconds(timeout))) {
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  if (!Alive()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const uint32_t sequence = ++lastSequence_;
  memcpy(bytes.data() + offsetof(remote::Request, sequence), &sequence, sizeof sequence);
  if (!Write(bytes, deadline)) return 0;
  return AwaitReply(sequence, deadline);
}

bool RemoteWindow::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  std::string bytes;
  if (!Encode(message, wParam, lParam, remote::kOneWay, &bytes)) return false;
  const DWORD timeout = RemoteMessageTimeout();
  const int64_t deadline = MonotonicMs() + timeout;
  std::unique_lock guard(lock_, std::defer_lock);
  if (!guard.try_lock_for(std::chrono::milliseconds(timeout))) {
    SetLastError(ERROR_TIMEOUT);
    return false;
  }
  if (!Alive()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  const uint32_t sequence = ++lastSequence_;
  memcpy(bytes.data() + offsetof(remote::Request, sequence), &sequence, sizeof sequence);
  return Write(bytes, deadline);
}

// Does not serve the thread's messages while it waits: a request sent from a
// window procedure would cut into this one's bytes.
bool RemoteWindow::Write(const std::string& bytes, int64_t deadline) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (count > 0) {
      done += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int64_t remaining = deadline - MonotonicMs();
      pollfd state{fd_, POLLOUT, 0};
      if (remaining > 0 && poll(&state, 1, static_cast<int>(remaining)) > 0) continue;
      // Part of a request on the stream would garble every later one.
      if (done > 0) broken_.store(true);
      SetLastError(ERROR_TIMEOUT);
      return false;
    }
    broken_.store(true);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

LRESULT RemoteWindow::AwaitReply(uint32_t sequence, int64_t deadline) {
  for (;;) {
    while (inbox_.size() >= sizeof(remote::Reply)) {
      remote::Reply reply{};
      memcpy(&reply, inbox_.data(), sizeof reply);
      inbox_.erase(0, sizeof reply);
      if (reply.magic != remote::kReplyMagic) {
        broken_.store(true);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      arrived_[reply.sequence] = reply.result;
      if (arrived_.size() > kMaxArrivedReplies) arrived_.erase(arrived_.begin());
    }
    auto found = arrived_.find(sequence);
    if (found != arrived_.end()) {
      const LRESULT result = found->second;
      arrived_.erase(found);
      return result;
    }
    // A window that answered and then went has been read to its end.
    if (broken_.load()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (AwaitDescriptor(fd_, POLLIN, deadline) == 0) {
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
    char chunk[4096];
    for (;;) {
      const ssize_t count = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (count > 0) {
        inbox_.append(chunk, static_cast<size_t>(count));
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) broken_.store(true);
      break;
    }
  }
}

}  // namespace ql
