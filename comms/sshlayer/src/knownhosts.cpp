#include "sshlayer/knownhosts.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "text/utf16.h"

namespace ql {

namespace {

// A line this long or longer ends the reading.
constexpr size_t kLongestLine = 1499;

struct KnownHostLine {
  std::string host;
  std::string algorithm;
  std::string fingerprint;
};

// The line's first three space-separated fields; missing ones stay empty.
KnownHostLine SplitLine(const std::string& line) {
  std::array<std::string, 3> fields;
  size_t field = 0;
  size_t position = 0;
  while (field < fields.size() && position < line.size()) {
    if (line[position] == ' ') {
      ++position;
      continue;
    }
    const size_t end = std::min(line.find(' ', position), line.size());
    fields[field++] = line.substr(position, end - position);
    position = end;
  }
  return {fields[0], fields[1], fields[2]};
}

// The next line without its line end; false at the end of the file or at an
// over-long line.
bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() < kLongestLine;
}

}  // namespace

bool OfferedHostKey::Matches(const std::string& lineAlgorithm, const std::string& fingerprint) const {
  if (lineAlgorithm != algorithm || fingerprint.empty()) return false;
  return fingerprint == sha256Fingerprint ||
         (!md5Fingerprint.empty() && (fingerprint == md5Fingerprint || fingerprint == "MD5:" + md5Fingerprint));
}

KnownHostsResult LookUpKnownHost(const std::string& file, const std::string& host, const std::string& address,
                                 const OfferedHostKey& key, const std::function<void(const std::string&)>& trace) {
  KnownHostsResult result;
  std::ifstream in(file, std::ios::binary);
  if (!in) return result;
  bool hostOpen = host != address;
  bool addressOpen = true;
  trace("Reading KnownHosts file:");
  std::string text;
  while ((hostOpen || addressOpen) && ReadLine(in, text)) {
    const KnownHostLine line = SplitLine(text);
    if (hostOpen) ++result.hostLine;
    if (addressOpen) ++result.addressLine;
    trace(line.host + " " + line.algorithm + " " + line.fingerprint);
    const bool matches = key.Matches(line.algorithm, line.fingerprint);
    if (hostOpen && EqualsNoCaseA(line.host, host)) {
      trace(matches ? "Host with matching fingerprint found!" : "Host with non-matching fingerprint found!");
      result.flags |= matches ? kKnownHostMatches : kKnownHostDiffers;
      hostOpen = false;
    }
    if (addressOpen && EqualsNoCaseA(line.host, address)) {
      trace(matches ? "Address with matching fingerprint found!" : "Address with non-matching fingerprint found!");
      result.flags |= matches ? kKnownAddressMatches : kKnownAddressDiffers;
      addressOpen = false;
    }
  }
  trace("Reading KnownHosts file complete.");
  if (!(result.flags & (kKnownHostMatches | kKnownHostDiffers))) result.hostLine = result.addressLine;
  return result;
}

bool AddKnownHost(const std::string& file, const std::string& host, const std::string& address, bool alsoAddress,
                  const OfferedHostKey& key) {
  std::string lines = host + " " + key.KeyText() + "\r\n";
  if (alsoAddress) lines += address + " " + key.KeyText() + "\r\n";
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < lines.size()) {
    const ssize_t written = write(fd, lines.data() + done, lines.size() - done);
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  return close(fd) == 0 && done == lines.size();
}

}  // namespace ql
