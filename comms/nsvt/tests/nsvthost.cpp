/*
 * Plays the host's side of the protocol for the tests: it builds messages byte by byte and runs a
 * one-client TCP server on the loopback address to exchange them. The sockets do not block, so
 * Service has to be called repeatedly to accept the client and gather its bytes. TakeMessage then
 * cuts whole messages from what was gathered, and Send works only once Service has accepted the
 * client.
 */
#include "nsvthost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace nsvttest {

std::string Words(std::initializer_list<uint16_t> words) {
  std::string bytes;
  for (uint16_t word : words) {
    // High byte first whatever the machine's order: 0x0102 becomes 01 02.
    bytes += static_cast<char>(word >> 8);
    bytes += static_cast<char>(word & 0xFF);
  }
  return bytes;
}

std::string VtMessage(uint8_t type, uint8_t code, uint16_t reference, const std::string& body) {
  const std::string rest = std::string{2, static_cast<char>(type), 0, static_cast<char>(code)} + Words({reference}) + body;
  // The length counts its own two bytes: a body of 6 makes the rest 12 and the length 14.
  return Words({static_cast<uint16_t>(rest.size() + 2)}) + rest;
}

std::string ApplicationMonitorRequest(uint16_t reference) {
  // The body starts at message offset 8, so 34 bytes reach offset 41 and the text appended below
  // begins at 42, as its offset field says. The indexes subtract 8 to show message offsets.
  std::string body(34, '\0');
  body[16 - 8] = 0;      // echo
  body[18 - 8] = 0x08;   // char_del
  body[19 - 8] = 3;      // its echo: BS space BS
  body[20 - 8] = 0x18;   // line_del
  body.replace(38 - 8, 4, Words({42, 3}));
  return VtMessage(0, 1, reference, body + "!\r\n");
}

std::string ApplicationMonitorReply(uint16_t reference, uint16_t negotiated) {
  return Words({28}) + std::string{2, 1, 0, 1} + Words({reference, 0x8000, 0x8000, 0xC000, 0x0016, 12020}) +
         std::string{6, 30} + Words({negotiated, 3, 3}) + std::string(2, '\0');
}

std::string TerminalMonitorRequest(uint16_t counter, const std::string& node) {
  std::string text = node;
  // The fields before the text take 20 bytes, so 52 more fill the fixed length of 72.
  text.resize(52, '\0');
  return Words({72}) + std::string{2, 0, 0, 0} + Words({counter}) + std::string{1, 0} + Words({4}) + "      " +
         Words({static_cast<uint16_t>(node.size())}) + text;
}

std::string ReadRequest(uint16_t reference, uint16_t length, uint16_t timeout, uint16_t flags) {
  return VtMessage(2, 0, reference, Words({flags, length, timeout}));
}

std::string WriteRequest(uint16_t reference, const std::string& data, uint16_t flags) {
  // Three zero words fill offsets 8 to 13, which puts the flags at 14 and the count at 16.
  return VtMessage(2, 1, reference, Words({0, 0, 0, flags, static_cast<uint16_t>(data.size())}) + data);
}

std::string ReadReply(uint16_t reference, const std::string& data, uint16_t word1, uint16_t word2) {
  return Words({static_cast<uint16_t>(data.size() + 14)}) + std::string{2, 3, 0, 0} +
         Words({reference, word1, word2, static_cast<uint16_t>(data.size())}) + data;
}

NsVtHost::NsVtHost(uint16_t port) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener_ < 0) return;
  const int reuse = 1;
  // Lets the next test bind the same port while an earlier connection is still in its closing
  // wait.
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 1) != 0) {
    close(listener_);
    listener_ = -1;
  }
}

NsVtHost::~NsVtHost() {
  for (int fd : {connection_, listener_})
    if (fd >= 0) close(fd);
}

void NsVtHost::Service() {
  if (connection_ < 0 && listener_ >= 0) {
    connection_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection_ < 0) return;
  }
  if (connection_ < 0 || closed_) return;
  for (;;) {
    char chunk[4096];
    const ssize_t got = read(connection_, chunk, sizeof chunk);
    if (got > 0) {
      received_.append(chunk, static_cast<size_t>(got));
      continue;
    }
    // A read of 0 means the client closed. EAGAIN means nothing more for now, and after EINTR the
    // next call carries on.
    if (got == 0 || (errno != EAGAIN && errno != EINTR)) closed_ = true;
    return;
  }
}

bool NsVtHost::Send(const std::string& bytes) {
  if (connection_ < 0) return false;
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t put = write(connection_, bytes.data() + sent, bytes.size() - sent);
    // Retries at once while the socket is full, so a large send finishes only if the client keeps
    // reading.
    if (put < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (put <= 0) return false;
    sent += static_cast<size_t>(put);
  }
  return true;
}

std::string NsVtHost::TakeMessage() {
  if (received_.size() < 2) return {};
  // The casts keep bytes of 0x80 and above from turning negative where char is signed.
  const size_t length = static_cast<uint8_t>(received_[0]) << 8 | static_cast<uint8_t>(received_[1]);
  // An incomplete message stays in the buffer, and the empty result means to try again after more
  // has arrived.
  if (length < 2 || received_.size() < length) return {};
  std::string message = received_.substr(0, length);
  received_.erase(0, length);
  return message;
}

}  // namespace nsvttest
