#include "loopbackpeer.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/loopbackowner.h"

namespace ql::net {

namespace {

// An address as the kernel's tables write it: the address as the
// hexadecimal numbers of its 32-bit words in memory order (one for IPv4,
// four for IPv6), and the port as a hexadecimal number.
struct TableAddress {
  std::array<uint32_t, 4> words{};
  uint16_t port = 0;
  bool operator==(const TableAddress&) const = default;
};

template <class Number>
bool ParseHex(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseTableAddress(std::string_view text, size_t words, TableAddress& out) {
  const size_t digits = words * 8;
  if (text.size() != digits + 5 || text[digits] != ':' || !ParseHex(text.substr(digits + 1), out.port)) return false;
  for (size_t i = 0; i < words; ++i)
    if (!ParseHex(text.substr(i * 8, 8), out.words[i])) return false;
  return true;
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

// The socket address as the table writes it, and the number of its words.
size_t AddressOf(const sockaddr_storage& socketAddress, TableAddress& out) {
  if (socketAddress.ss_family == AF_INET) {
    const auto& address = reinterpret_cast<const sockaddr_in&>(socketAddress);
    out.words[0] = address.sin_addr.s_addr;
    out.port = ntohs(address.sin_port);
    return 1;
  }
  if (socketAddress.ss_family == AF_INET6) {
    const auto& address = reinterpret_cast<const sockaddr_in6&>(socketAddress);
    std::memcpy(out.words.data(), &address.sin6_addr, sizeof address.sin6_addr);
    out.port = ntohs(address.sin6_port);
    return 4;
  }
  return 0;
}

// The table's row of the socket whose connection runs from local to remote.
struct SocketRow {
  std::string uid;
  std::string inode;
};

bool FindSocket(size_t words, const TableAddress& local, const TableAddress& remote, SocketRow& row) {
  std::ifstream table(words == 1 ? "/proc/net/tcp" : "/proc/net/tcp6");
  std::string line;
  std::getline(table, line);  // the heading
  // Fields: slot, local address, remote address, state, queues, timer,
  // retransmits, uid, timeout, inode, …
  while (std::getline(table, line)) {
    const std::vector<std::string_view> fields = Fields(line);
    TableAddress lineLocal, lineRemote;
    if (fields.size() > 9 && ParseTableAddress(fields[1], words, lineLocal) &&
        ParseTableAddress(fields[2], words, lineRemote) && lineLocal == local && lineRemote == remote) {
      row = {std::string(fields[7]), std::string(fields[9])};
      return true;
    }
  }
  return false;
}

// The row of the socket at the other end of the connection: its own address
// is the connection's remote one.
bool FindPeerSocket(int fd, SocketRow& row) {
  sockaddr_storage ours{};
  sockaddr_storage theirs{};
  socklen_t ourLength = sizeof ours;
  socklen_t theirLength = sizeof theirs;
  TableAddress local, peer;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&ours), &ourLength) != 0 ||
      getpeername(fd, reinterpret_cast<sockaddr*>(&theirs), &theirLength) != 0)
    return false;
  const size_t words = AddressOf(ours, local);
  if (words == 0 || AddressOf(theirs, peer) != words) return false;
  return FindSocket(words, peer, local, row);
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
  SocketRow row;
  return FindPeerSocket(acceptedFd, row) && row.inode != "0" && ProcessHoldsSocket(row.inode);
}

bool LoopbackPeerIsSameUser(int connectedFd) {
  SocketRow row;
  if (!FindPeerSocket(connectedFd, row)) return false;
  uid_t owner = 0;
  const auto parsed = std::from_chars(row.uid.data(), row.uid.data() + row.uid.size(), owner);
  return parsed.ec == std::errc() && parsed.ptr == row.uid.data() + row.uid.size() && owner == geteuid();
}

}  // namespace ql::net
