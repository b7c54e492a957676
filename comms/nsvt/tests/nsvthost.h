// An NS/VT host for the module's tests, driven by the test's own thread:
// it listens on 127.0.0.1 at a given port, accepts one connection, sends
// what the test gives and splits what arrives into messages. Nothing
// blocks; the test services it between the module's calls.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace nsvttest {

// Big-endian 16-bit words.
std::string Words(std::initializer_list<uint16_t> words);
// A message of the type and code with the reference and the bytes from
// offset 8 on (protocol byte 2).
std::string VtMessage(uint8_t type, uint8_t code, uint16_t reference, const std::string& body = {});

// The application-monitor request of the tests' hosts: echo off, BS deletes
// a character (echoed BS space BS), CAN deletes the line (echoed "!\r\n").
std::string ApplicationMonitorRequest(uint16_t reference = 0x0101);
// What the module answers to it, and the terminal-monitor request that
// follows with the node text.
std::string ApplicationMonitorReply(uint16_t reference = 0x0101, uint16_t negotiated = 0);
std::string TerminalMonitorRequest(uint16_t counter, const std::string& node);
// Requests of the host.
std::string ReadRequest(uint16_t reference, uint16_t length, uint16_t timeout = 0, uint16_t flags = 0);
std::string WriteRequest(uint16_t reference, const std::string& data, uint16_t flags = 0);
// A read reply of the module (first and second words, the data).
std::string ReadReply(uint16_t reference, const std::string& data, uint16_t word1 = 0x8000, uint16_t word2 = 0x8000);

class NsVtHost {
 public:
  explicit NsVtHost(uint16_t port);
  ~NsVtHost();
  NsVtHost(const NsVtHost&) = delete;
  NsVtHost& operator=(const NsVtHost&) = delete;

  bool Listening() const { return listener_ >= 0; }
  bool Connected() const { return connection_ >= 0; }
  // The client ended the connection.
  bool ClientClosed() const { return closed_; }
  // Accepts the waiting connection and reads what arrived.
  void Service();
  // Sends every byte (the test's messages are small).
  bool Send(const std::string& bytes);
  // The next complete message received, taken out; empty when none is.
  std::string TakeMessage();
  // Everything received and not yet taken as messages.
  const std::string& Pending() const { return received_; }

 private:
  int listener_ = -1;
  int connection_ = -1;
  bool closed_ = false;
  std::string received_;
};

}  // namespace nsvttest
