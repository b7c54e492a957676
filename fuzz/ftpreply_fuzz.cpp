// The FTP reply reader and the passive-port readers on arbitrary server
// output. The first byte splits the rest into two pieces fed one after the
// other (a reply broken across reads). Every reply taken must have a code
// of three digits whose first line begins with it, no line may exceed the
// limit, a reply may not have more lines than the limit, and the readers
// of 227 and 229 replies must find a port other than 0 or none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ftpclient/ftpreply.h"
#include "fuzzfail.h"

namespace ql::fuzz {

namespace {

void CheckReply(const ftp::FtpReply& reply) {
  if (reply.code < 100 || reply.code > 599 || reply.lines.empty()) Fail("a reply without a valid code");
  if (reply.lines.size() > ftp::FtpReplyReader::kMaxLines + 1) Fail("a reply beyond the line limit");
  if (reply.lines.front().compare(0, 3, std::to_string(reply.code)) != 0) Fail("a reply whose code is not its own");
  for (const std::string& line : reply.lines)
    if (line.size() > ftp::FtpReplyReader::kMaxLineLength) Fail("a reply line beyond the limit");
  uint16_t port = 1;
  if (ftp::ParsePassivePort(reply.Text(), port) && port == 0) Fail("a passive reply with port 0");
  port = 1;
  if (ftp::ParseExtendedPassivePort(reply.Text(), port) && port == 0) Fail("an extended passive reply with port 0");
}

int TestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = input.empty() ? 0 : data[0] % (input.size() + 1);
  ftp::FtpReplyReader reader;
  ftp::FtpReply reply;
  for (const std::string_view piece : {input.substr(0, split), input.substr(split)}) {
    const bool fed = reader.Feed(piece);
    if (fed == reader.Failed()) Fail("Feed's answer and Failed disagree");
    while (reader.Take(reply)) CheckReply(reply);
  }
  // Each reader also reads the raw text, which need not be a reply.
  uint16_t port = 1;
  if (ftp::ParsePassivePort(input, port) && port == 0) Fail("port 0 from raw text");
  port = 1;
  if (ftp::ParseExtendedPassivePort(input, port) && port == 0) Fail("port 0 from raw text");
  return 0;
}

}  // namespace

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
