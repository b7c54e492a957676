// What travels between processes on the socket of a published window, and
// where those sockets live.
//
// A process that wants to reach a published window connects to its socket.
// The window's thread accepts (only a peer of the same user) and sends a
// Hello. Each message is then one Request (followed by the UTF-16 name of a
// registered message and the bytes of a WM_COPYDATA record) answered by one
// Reply with the same sequence number. All numbers are in the machine's own
// byte order: both ends run on the same host.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32types.h"

namespace ql::remote {

constexpr uint32_t kHelloMagic = 0x4F4C4851;    // "QHLO"
constexpr uint32_t kRequestMagic = 0x51455251;  // "QRRQ"
constexpr uint32_t kReplyMagic = 0x504C5251;    // "QRLP"
constexpr uint32_t kVersion = 1;
// Longest registered message name and window name carried, in units.
constexpr uint32_t kMaxMessageNameUnits = 255;
constexpr uint32_t kMaxWindowNameUnits = 4096;
// Largest WM_COPYDATA record carried.
constexpr uint32_t kMaxDataBytes = 16u << 20;

struct __attribute__((packed)) Hello {
  uint32_t magic;
  uint32_t version;
  uint32_t processId;
  uint32_t threadId;
  uint64_t window;
  uint32_t nameUnits;  // the window name follows
  uint32_t reserved;
};
static_assert(sizeof(Hello) == 32);

struct __attribute__((packed)) Request {
  uint32_t magic;
  uint32_t sequence;
  uint32_t message;
  uint32_t nameUnits;  // registered messages: the name follows
  uint64_t wParam;
  int64_t lParam;       // not used by WM_COPYDATA
  uint64_t dataWord;    // WM_COPYDATA: dwData
  uint32_t dataLength;  // WM_COPYDATA: cbData; the bytes follow the name
  uint32_t flags;       // kOneWay
};
static_assert(sizeof(Request) == 48);

// A posted message: served without a Reply.
constexpr uint32_t kOneWay = 1;

struct __attribute__((packed)) Reply {
  uint32_t magic;
  uint32_t sequence;
  int64_t result;
};
static_assert(sizeof(Reply) == 16);

// Socket file names in the runtime directory. The class name is folded to
// lower case and escaped, so that names that differ only in case meet and no
// name can leave the directory.
std::string SocketPrefix(std::u16string_view className);
std::string PerClassSocketName(std::u16string_view className);
std::string PerWindowSocketName(std::u16string_view className, pid_t processId, uintptr_t window);
// The process id of a PerWindow socket name of the class; 0 when the name is
// not one.
pid_t PerWindowSocketProcess(std::string_view fileName, std::string_view prefix);
// The process id and window of any class's PerWindow socket name; false
// when the name is not one.
bool ParsePerWindowSocketName(std::string_view fileName, pid_t* processId, uint64_t* window);
// True for a PerClass socket name of any class.
bool IsPerClassSocketName(std::string_view fileName);

// Name of the lock file that serialises publishing in the runtime directory.
constexpr const char* kPublishLockName = "quillon-windows.lock";

// True when the peer of a connected socket runs as the same user; its
// process id in *processId.
bool PeerIsSameUser(int fd, pid_t* processId);

// Non-blocking stream socket connected to the path; -1 on failure.
int ConnectTo(const std::string& path);

}  // namespace ql::remote
