#include "publication.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/runtimedir.h"
#include "remotewire.h"
#include "servedmessage.h"
#include "windowregistry.h"

namespace ql {

// Set while a numeric message of another process is delivered on this
// thread.
static thread_local bool fromOtherProcess = false;

bool MessageFromOtherProcess() { return fromOtherProcess; }

namespace {

// Largest request a connection buffers: header, message name and record.
constexpr size_t kMaxRequestBytes =
    sizeof(remote::Request) + remote::kMaxMessageNameUnits * sizeof(char16_t) + remote::kMaxDataBytes;

// True when a process accepts connections on the socket (a full backlog
// counts: the listener is there, only busy).
bool SomeoneListens(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  const bool listening =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN;
  close(fd);
  return listening;
}

int BindSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace

PublishLock::PublishLock(const std::string& directory) {
  fd_ = open((directory + "/" + remote::kPublishLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    close(fd_);
    fd_ = -1;
    return;
  }
}

PublishLock::~PublishLock() {
  if (fd_ >= 0) close(fd_);
}

class Publication::Listener : public QueueSource {
 public:
  Listener(int fd, std::weak_ptr<Publication> owner) : fd_(fd), owner_(std::move(owner)) {}
  ~Listener() override { close(fd_); }
  int Fd() const override { return fd_; }
  void Serve() override {
    if (auto owner = owner_.lock()) owner->AcceptAll();
  }

 private:
  const int fd_;
  const std::weak_ptr<Publication> owner_;
};

class Publication::Connection : public QueueSource {
 public:
  Connection(int fd, pid_t peer, HWND window, std::shared_ptr<ThreadQueue> queue, std::weak_ptr<Publication> owner)
      : fd_(fd), peer_(peer), window_(window), queue_(std::move(queue)), owner_(std::move(owner)) {}
  ~Connection() override {
    if (fd_ >= 0) close(fd_);
  }
  int Fd() const override { return fd_; }

  bool SendHello(const Window& window) {
    const size_t units = std::min<size_t>(window.name.size(), remote::kMaxWindowNameUnits);
    remote::Hello hello{remote::kHelloMagic,
                        remote::kVersion,
                        static_cast<uint32_t>(getpid()),
                        window.threadId,
                        reinterpret_cast<uintptr_t>(window.handle),
                        static_cast<uint32_t>(units),
                        0};
    std::string bytes(reinterpret_cast<const char*>(&hello), sizeof hello);
    bytes.append(reinterpret_cast<const char*>(window.name.data()), units * sizeof(char16_t));
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(bytes.size());
  }

  void Serve() override {
    if (fd_ < 0) return;
    if (!ReadAvailable()) {
      Drop();
      return;
    }
    while (fd_ >= 0) {
      remote::Request request{};
      std::u16string messageName;
      std::vector<char> data;
      const Taken taken = TakeRequest(&request, &messageName, &data);
      if (taken == Taken::Nothing) return;
      if (taken == Taken::Malformed) {
        Drop();
        return;
      }
      const bool oneWay = (request.flags & remote::kOneWay) != 0;
      // What the window's procedure answers early (ReplyMessage) goes out
      // at once; its return value then stays here.
      Served served(*this, request.sequence, oneWay);
      const LRESULT result = Deliver(request, messageName, data, &served);
      if (!served.Answered()) served.AnswerNow(result);
    }
  }

  // Stops serving the connection and closes it.
  void Shut() {
    if (fd_ < 0) return;
    queue_->RemoveSource(this);
    close(fd_);
    fd_ = -1;
  }

 private:
  enum class Taken { Nothing, Request, Malformed };

  class Served : public ServedMessage {
   public:
    Served(Connection& connection, uint32_t sequence, bool oneWay)
        : ServedMessage(connection.peer_), connection_(connection), sequence_(sequence), oneWay_(oneWay) {}

   protected:
    void Answer(LRESULT result) override {
      if (!oneWay_ && connection_.fd_ >= 0) connection_.Reply(sequence_, result);
    }

   private:
    Connection& connection_;
    const uint32_t sequence_;
    const bool oneWay_;
  };

  // False at the end of the stream or on an error.
  bool ReadAvailable() {
    char chunk[65536];
    while (inbox_.size() < kMaxRequestBytes) {
      const ssize_t count = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (count > 0) {
        inbox_.append(chunk, static_cast<size_t>(count));
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
  }

  Taken TakeRequest(remote::Request* request, std::u16string* messageName, std::vector<char>* data) {
    if (inbox_.size() < sizeof *request) return Taken::Nothing;
    memcpy(request, inbox_.data(), sizeof *request);
    if (request->magic != remote::kRequestMagic || request->nameUnits > remote::kMaxMessageNameUnits ||
        request->dataLength > remote::kMaxDataBytes)
      return Taken::Malformed;
    const size_t nameBytes = request->nameUnits * sizeof(char16_t);
    const size_t total = sizeof *request + nameBytes + request->dataLength;
    if (inbox_.size() < total) return Taken::Nothing;
    messageName->resize(request->nameUnits);
    memcpy(messageName->data(), inbox_.data() + sizeof *request, nameBytes);
    data->assign(inbox_.begin() + static_cast<ptrdiff_t>(sizeof *request + nameBytes),
                 inbox_.begin() + static_cast<ptrdiff_t>(total));
    inbox_.erase(0, total);
    return Taken::Request;
  }

  // Only WM_COPYDATA and numeric messages from WM_USER upwards reach the
  // window; a registered message is known by its name, and one that this
  // process never registered has no receiver here.
  LRESULT Deliver(const remote::Request& request, const std::u16string& messageName, std::vector<char>& data,
                  ServedMessage* served) {
    const ServingScope scope(served);
    UINT message = request.message;
    if (!messageName.empty()) {
      message = RegisteredMessageNumber(messageName);
      if (message == 0) return 0;
    }
    if (message == WM_COPYDATA) {
      COPYDATASTRUCT record{request.dataWord, request.dataLength, data.empty() ? nullptr : data.data()};
      LRESULT result = 0;
      DeliverToWindow(window_, WM_COPYDATA, request.wParam, reinterpret_cast<LPARAM>(&record), &result);
      return result;
    }
    if (message < WM_USER || !data.empty()) return 0;
    LRESULT result = 0;
    const bool outer = std::exchange(fromOtherProcess, true);
    DeliverToWindow(window_, message, request.wParam, request.lParam, &result);
    fromOtherProcess = outer;
    return result;
  }

  void Reply(uint32_t sequence, LRESULT result) {
    const remote::Reply reply{remote::kReplyMagic, sequence, result};
    if (send(fd_, &reply, sizeof reply, MSG_NOSIGNAL | MSG_DONTWAIT) != static_cast<ssize_t>(sizeof reply)) Drop();
  }

  void Drop() {
    Shut();
    if (auto owner = owner_.lock()) owner->Forget(this);
  }

  int fd_;
  const pid_t peer_;
  const HWND window_;
  const std::shared_ptr<ThreadQueue> queue_;
  const std::weak_ptr<Publication> owner_;
  std::string inbox_;
};

Publication::Publication(HWND window, std::shared_ptr<ThreadQueue> queue, std::string directory, std::string path)
    : window_(window), queue_(std::move(queue)), directory_(std::move(directory)), path_(std::move(path)) {}

Publication::~Publication() { Close(); }

std::shared_ptr<Publication> Publication::Open(const Window& window, PublishScope scope, DWORD* error) {
  std::string directory;
  if (!RuntimeDirectory(&directory)) {
    *error = GetLastError();
    return nullptr;
  }
  const std::u16string& className = window.windowClass->name;
  const std::string name =
      scope == PublishScope::PerClass
          ? remote::PerClassSocketName(className)
          : remote::PerWindowSocketName(className, getpid(), reinterpret_cast<uintptr_t>(window.handle));
  const std::string path = directory + "/" + name;
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    *error = ERROR_FILENAME_EXCED_RANGE;
    return nullptr;
  }
  PublishLock lock(directory);
  if (!lock.Held()) {
    *error = Win32ErrorFromErrno(errno);
    return nullptr;
  }
  int fd = BindSocket(path);
  if (fd < 0 && errno == EADDRINUSE) {
    // A socket file is there: taken while its process serves it, else left
    // behind by a process that ended without closing it.
    if (SomeoneListens(path)) {
      *error = ERROR_ALREADY_EXISTS;
      return nullptr;
    }
    unlink(path.c_str());
    fd = BindSocket(path);
  }
  struct stat st {};
  if (fd < 0 || listen(fd, SOMAXCONN) != 0 || stat(path.c_str(), &st) != 0) {
    *error = Win32ErrorFromErrno(errno);
    if (fd >= 0) {
      close(fd);
      unlink(path.c_str());
    }
    return nullptr;
  }
  std::shared_ptr<Publication> publication(new Publication(window.handle, window.queue, directory, path));
  publication->device_ = st.st_dev;
  publication->inode_ = st.st_ino;
  publication->listener_ = std::make_shared<Listener>(fd, publication);
  if (!window.queue->AddSource(publication->listener_)) {
    *error = Win32ErrorFromErrno(errno);
    return nullptr;
  }
  return publication;
}

void Publication::Close() {
  if (closed_) return;
  closed_ = true;
  if (listener_) queue_->RemoveSource(listener_.get());
  listener_.reset();
  for (auto& connection : connections_) connection->Shut();
  connections_.clear();
  PublishLock lock(directory_);
  struct stat st {};
  if (stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) unlink(path_.c_str());
}

void Publication::AcceptAll() {
  if (closed_) return;
  for (;;) {
    const int fd = accept4(listener_->Fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    pid_t peer = 0;
    const std::shared_ptr<Window> window = FindWindowEntry(window_);
    if (!remote::PeerIsSameUser(fd, &peer) || !window) {
      close(fd);
      continue;
    }
    auto connection = std::make_shared<Connection>(fd, peer, window_, queue_, weak_from_this());
    if (connection->SendHello(*window) && queue_->AddSource(connection)) connections_.push_back(std::move(connection));
  }
}

void Publication::Forget(const Connection* connection) {
  std::erase_if(connections_, [connection](const auto& c) { return c.get() == connection; });
}

}  // namespace ql
