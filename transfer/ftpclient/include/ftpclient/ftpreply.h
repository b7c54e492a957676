// Reading the FTP server's replies off the control connection: single and
// multi-line replies, with limits on a line and on the lines of one reply;
// and the data ports of the answers to PASV and EPSV.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql::ftp {

struct FtpReply {
  // The three-digit code; 0 while no reply is complete.
  int code = 0;
  // Every line of the reply, without CR LF.
  std::vector<std::string> lines;
  // The lines joined by LF.
  std::string Text() const;
};

class FtpReplyReader {
 public:
  static constexpr size_t kMaxLineLength = 8192;
  static constexpr size_t kMaxLines = 1000;

  // Adds received bytes. Returns false once the input breaks the protocol
  // or a limit; the reader stays failed.
  bool Feed(std::string_view bytes);
  // Takes the next complete reply; false when none is complete.
  bool Take(FtpReply& reply);
  bool Failed() const { return failed_; }
  const std::string& Failure() const { return failure_; }
  void Reset();

 private:
  // One line without its end; false when it breaks the protocol.
  bool AddLine(std::string line);
  bool Fail(const std::string& why);

  std::string partial_;
  FtpReply building_;
  std::vector<FtpReply> complete_;
  bool failed_ = false;
  std::string failure_;
};

// The port of a "227" reply ("Entering Passive Mode (h1,h2,h3,h4,p1,p2)").
// The address in it is read but never used: the data connection goes to
// the control connection's peer. False when the text holds no such group.
bool ParsePassivePort(std::string_view text, uint16_t& port);
// The port of a "229" reply ("Entering Extended Passive Mode (|||port|)",
// any delimiter character). False when the text holds no such group.
bool ParseExtendedPassivePort(std::string_view text, uint16_t& port);

}  // namespace ql::ftp
