#include "loopbackpeer.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ql::net {

namespace {

// An address as the kernel's table writes it: the IPv4 address as the
// hexadecimal number of its four bytes in memory order, and the port as a
// hexadecimal number.
struct TableAddress {
  uint32_t address = 0;
  uint16_t port = 0;
  bool operator==(const TableAddress&) const = default;
};

template <class Number>
bool ParseHex(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseTableAddress(std::string_view text, TableAddress& out) {
  return text.size() == 13 && text[8] == ':' && ParseHex(text.substr(0, 8), out.address) &&
         ParseHex(text.substr(9), out.port);
}

// The line's fields, separated by runs of spaces.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start < line.size()) {
    if (line[start] == ' ') {
      ++start;
      continue;
    }
    const size_t end = std::min(line.find(' ', start), line.size());
    fields.push_back(line.substr(start, end - start));
    start = end;
  }
  return fields;
}

bool AddressOf(const sockaddr_in& socketAddress, TableAddress& out) {
  if (socketAddress.sin_family != AF_INET) return false;
  out.address = socketAddress.sin_addr.s_addr;
  out.port = ntohs(socketAddress.sin_port);
  return true;
}

// The inode of the socket whose connection runs from local to remote; empty
// when the table has none.
std::string SocketInode(const TableAddress& local, const TableAddress& remote) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  // Fields: slot, local address, remote address, state, queues, timer,
  // retransmits, uid, timeout, inode, …
  while (std::getline(table, line)) {
    const std::vector<std::string_view> fields = Fields(line);
    TableAddress lineLocal, lineRemote;
    if (fields.size() > 9 && ParseTableAddress(fields[1], lineLocal) && ParseTableAddress(fields[2], lineRemote) &&
        lineLocal == local && lineRemote == remote)
      return std::string(fields[9]);
  }
  return {};
}

bool ProcessHoldsSocket(const std::string& inode) {
  const std::string wanted = "socket:[" + inode + "]";
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir("/proc/self/fd"), closedir);
  if (!directory) return false;
  while (const dirent* entry = readdir(directory.get())) {
    const std::string path = std::string("/proc/self/fd/") + entry->d_name;
    char target[64];
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length > 0 && std::string(target, static_cast<size_t>(length)) == wanted) return true;
  }
  return false;
}

}  // namespace

bool ConnectedFromThisProcess(int acceptedFd) {
  sockaddr_in ours{};
  sockaddr_in theirs{};
  socklen_t ourLength = sizeof ours;
  socklen_t theirLength = sizeof theirs;
  TableAddress listening, peer;
  if (getsockname(acceptedFd, reinterpret_cast<sockaddr*>(&ours), &ourLength) != 0 ||
      getpeername(acceptedFd, reinterpret_cast<sockaddr*>(&theirs), &theirLength) != 0 ||
      !AddressOf(ours, listening) || !AddressOf(theirs, peer))
    return false;
  // The other end's socket has the peer's address as its own.
  const std::string inode = SocketInode(peer, listening);
  return !inode.empty() && inode != "0" && ProcessHoldsSocket(inode);
}

}  // namespace ql::net
