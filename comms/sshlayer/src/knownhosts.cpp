#include "sshlayer/knownhosts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>

#include "platform/files.h"
#include "sshlayer/opensshknownhosts.h"
#include "text/utf16.h"

namespace ql {

namespace {

// A line this long or longer is not read further and is skipped.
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

enum class LineRead { Line, TooLong, End };

// The next line without its line end. An over-long line is read no further
// than the limit; the rest of it is skipped.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') break;
    line += static_cast<char>(c);
    if (line.size() >= kLongestLine + 1) {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      return LineRead::TooLong;
    }
  }
  if (line.empty() && in.eof()) return LineRead::End;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() < kLongestLine ? LineRead::Line : LineRead::TooLong;
}

// Why a file that others could have written is not trusted; empty when it
// is the user's own and only the user can change it.
std::string Untrusted(const std::string& file, int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return {};
  if (st.st_uid != geteuid()) return "The known-hosts file " + file + " is not used: it does not belong to you.";
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    return "The known-hosts file " + file + " is not used: others than you can change it.";
  return {};
}

// What a line says of the offered key, for a host it names.
enum class LineVerdict { Matches, Differs, Silent };

// A line of OpenSSH's form names a host at a port; it speaks only of keys
// of its own type.
struct OpenSshView {
  const OpenSshKnownHost& line;
  const OfferedHostKey& key;
  int port;

  LineVerdict About(const std::string& name) const {
    if (line.marker == "@cert-authority" || line.keyType != key.algorithm) return LineVerdict::Silent;
    if (!OpenSshPatternsName(line.patterns, name, port)) return LineVerdict::Silent;
    const bool same = line.key == Base64Encode(key.blob);
    if (line.marker == "@revoked") return same ? LineVerdict::Differs : LineVerdict::Silent;
    return same ? LineVerdict::Matches : LineVerdict::Differs;
  }
};

}  // namespace

bool OfferedHostKey::Matches(const std::string& lineAlgorithm, const std::string& fingerprint) const {
  if (lineAlgorithm != algorithm || fingerprint.empty()) return false;
  return fingerprint == sha256Fingerprint ||
         (!md5Fingerprint.empty() && (fingerprint == md5Fingerprint || fingerprint == "MD5:" + md5Fingerprint));
}

KnownHostsResult LookUpKnownHost(const std::string& file, const std::string& host, const std::string& address,
                                 int port, const OfferedHostKey& key,
                                 const std::function<void(const std::string&)>& trace) {
  KnownHostsResult result;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;
  result.refusal = Untrusted(file, fd);
  close(fd);
  if (!result.refusal.empty()) {
    trace(result.refusal);
    return result;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return result;
  bool hostOpen = host != address;
  bool addressOpen = true;
  trace("Reading KnownHosts file:");
  std::string text;
  for (int lineNumber = 1; hostOpen || addressOpen; ++lineNumber) {
    const LineRead read = ReadLine(in, text);
    if (read == LineRead::End) break;
    if (hostOpen) ++result.hostLine;
    if (addressOpen) ++result.addressLine;
    if (read == LineRead::TooLong) {
      const std::string skipped = "Line " + std::to_string(lineNumber) + " of the known-hosts file " + file +
                                  " has " + std::to_string(kLongestLine) + " characters or more; it was skipped.";
      trace(skipped);
      result.skipped += (result.skipped.empty() ? "" : "\n") + skipped;
      continue;
    }
    OpenSshKnownHost openSsh;
    std::function<LineVerdict(const std::string&)> verdict;
    if (ParseOpenSshKnownHost(text, openSsh)) {
      trace((openSsh.marker.empty() ? "" : openSsh.marker + " ") + openSsh.patterns + " " + openSsh.keyType + " " +
            openSsh.key);
      verdict = [view = OpenSshView{openSsh, key, port}](const std::string& name) { return view.About(name); };
    } else {
      const KnownHostLine line = SplitLine(text);
      trace(line.host + " " + line.algorithm + " " + line.fingerprint);
      const bool matches = key.Matches(line.algorithm, line.fingerprint);
      verdict = [line, matches](const std::string& name) {
        if (!EqualsNoCaseA(line.host, name)) return LineVerdict::Silent;
        return matches ? LineVerdict::Matches : LineVerdict::Differs;
      };
    }
    // The first line that says something of the name ends its search.
    const auto settle = [&](bool& searching, const std::string& name, const char* what, uint32_t matchBit,
                            uint32_t differBit) {
      if (!searching) return;
      const LineVerdict said = verdict(name);
      if (said == LineVerdict::Silent) return;
      const bool matches = said == LineVerdict::Matches;
      trace(std::string(what) + (matches ? " with matching fingerprint found!" : " with non-matching fingerprint found!"));
      result.flags |= matches ? matchBit : differBit;
      searching = false;
    };
    settle(hostOpen, host, "Host", kKnownHostMatches, kKnownHostDiffers);
    settle(addressOpen, address, "Address", kKnownAddressMatches, kKnownAddressDiffers);
  }
  trace("Reading KnownHosts file complete.");
  if (!(result.flags & (kKnownHostMatches | kKnownHostDiffers))) result.hostLine = result.addressLine;
  return result;
}

bool AddKnownHost(const std::string& file, const std::string& host, const std::string& address, bool alsoAddress,
                  const OfferedHostKey& key) {
  std::string lines = host + " " + key.KeyText() + "\r\n";
  if (alsoAddress) lines += address + " " + key.KeyText() + "\r\n";
  // Never through a link another user planted beside the session file.
  const int fd = OpenWritableFile(file, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A file whose last line has no line end gets one first: the new line
  // must not run on from it.
  char last = '\n';
  if (lseek(fd, -1, SEEK_END) >= 0 && read(fd, &last, 1) == 1 && last != '\n') lines.insert(0, "\r\n");
  size_t done = 0;
  while (done < lines.size()) {
    const ssize_t written = write(fd, lines.data() + done, lines.size() - done);
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  return close(fd) == 0 && done == lines.size();
}

}  // namespace ql
