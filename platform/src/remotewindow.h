// The sending end: the stand-in for a published window of another process,
// holding the connection to its socket.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/messages.h"

namespace ql {

class RemoteWindow {
 public:
  // Finds a published window of another process of the same user by class
  // (and window name, when given) and returns its stand-in handle, or null.
  static HWND Find(std::u16string_view className, const char16_t* windowName);
  // The published window of the class (and name, when given) whose socket
  // comes after afterPath in the order of the walk (the first for an empty
  // path): the PerClass socket first, then the PerWindow ones by name.
  static HWND FindAfter(std::u16string_view className, const char16_t* windowName, const std::string& afterPath);
  // The published window `window` of the process, of any class; null when
  // it publishes none with that handle.
  static HWND OfProcess(pid_t processId, uint64_t window);

  RemoteWindow(int fd, std::string path, pid_t processId, DWORD threadId, uint64_t peerWindow);
  ~RemoteWindow();
  RemoteWindow(const RemoteWindow&) = delete;
  RemoteWindow& operator=(const RemoteWindow&) = delete;

  // False once the other end has closed the connection.
  bool Alive();
  // True once a call has found the connection closed or garbled.
  bool Broken() const { return broken_.load(); }
  // Sends the message and waits for the reply within the remote timeout;
  // 0 with the last error set when the message cannot go or gets no reply.
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
  // Sends the message one way (as a posted message): false with the last
  // error set when it cannot go.
  bool Post(UINT message, WPARAM wParam, LPARAM lParam);

  // The socket the window was found on.
  const std::string& SocketPath() const { return path_; }

  pid_t ProcessId() const { return processId_; }
  DWORD ThreadId() const { return threadId_; }
  uint64_t PeerWindow() const { return peerWindow_; }

 private:
  // The request's bytes; false with the last error set for a message that
  // cannot leave the process.
  static bool Encode(UINT message, WPARAM wParam, LPARAM lParam, uint32_t flags, std::string* bytes);
  bool Write(const std::string& bytes, int64_t deadline);
  LRESULT AwaitReply(uint32_t sequence, int64_t deadline);

  const int fd_;
  const std::string path_;
  const pid_t processId_;
  const DWORD threadId_;
  const uint64_t peerWindow_;
  std::atomic<bool> broken_{false};
  // Requests go one at a time; the owner may send again from a window
  // procedure that runs while it waits for a reply.
  std::recursive_timed_mutex lock_;
  uint32_t lastSequence_ = 0;
  std::string inbox_;
  // Replies read while another request of this thread was waiting; replies
  // to requests that timed out are forgotten once enough have gathered.
  std::map<uint32_t, LRESULT> arrived_;
};

}  // namespace ql
