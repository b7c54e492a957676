#include "remotewire.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "text/utf16.h"

namespace ql::remote {
namespace {

bool Unescaped(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

const char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string SocketPrefix(std::u16string_view className) {
  std::string name = "quillon-win-";
  for (unsigned char c : Utf16ToUtf8(ToLowerCopy(className))) {
    if (Unescaped(c)) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += kHexDigits[c >> 4];
      name += kHexDigits[c & 0xF];
    }
  }
  return name;
}

std::string PerClassSocketName(std::u16string_view className) { return SocketPrefix(className) + ".sock"; }

std::string PerWindowSocketName(std::u16string_view className, pid_t processId, uintptr_t window) {
  char suffix[64];
  snprintf(suffix, sizeof suffix, "@%d-%lx.sock", static_cast<int>(processId), static_cast<unsigned long>(window));
  return SocketPrefix(className) + suffix;
}

pid_t PerWindowSocketProcess(std::string_view fileName, std::string_view prefix) {
  if (fileName.size() <= prefix.size() + 1 || fileName.substr(0, prefix.size()) != prefix ||
      fileName[prefix.size()] != '@')
    return 0;
  const std::string_view rest = fileName.substr(prefix.size() + 1);
  if (rest.size() < 5 || rest.substr(rest.size() - 5) != ".sock") return 0;
  int64_t pid = 0;
  size_t i = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    pid = pid * 10 + (rest[i] - '0');
    if (pid > 0x7FFFFFFF) return 0;
  }
  if (i == 0 || i >= rest.size() || rest[i] != '-') return 0;
  return static_cast<pid_t>(pid);
}

bool ParsePerWindowSocketName(std::string_view fileName, pid_t* processId, uint64_t* window) {
  constexpr std::string_view kStart = "quillon-win-";
  const size_t at = fileName.rfind('@');
  if (fileName.substr(0, kStart.size()) != kStart || at == std::string_view::npos) return false;
  const pid_t process = PerWindowSocketProcess(fileName, fileName.substr(0, at));
  if (process == 0) return false;
  const std::string_view rest = fileName.substr(at + 1, fileName.size() - at - 1 - 5);
  const size_t dash = rest.find('-');
  const std::string_view hex = rest.substr(dash + 1);
  if (hex.empty() || hex.size() > 16) return false;
  uint64_t value = 0;
  for (char c : hex) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  *processId = process;
  *window = value;
  return true;
}

bool IsPerClassSocketName(std::string_view fileName) {
  constexpr std::string_view kStart = "quillon-win-";
  return fileName.size() > kStart.size() + 5 && fileName.substr(0, kStart.size()) == kStart &&
         fileName.substr(fileName.size() - 5) == ".sock" && fileName.find('@') == std::string_view::npos;
}

bool PeerIsSameUser(int fd, pid_t* processId) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  if (credentials.uid != geteuid()) return false;
  *processId = credentials.pid;
  return true;
}

int ConnectTo(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace ql::remote
