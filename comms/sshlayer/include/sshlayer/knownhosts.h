// The known-hosts file of SSH connections: one line per trusted key, "host
// algorithm fingerprint", looked up for the host a connection was given and
// for the address it reached, and appended to when the user trusts a new
// key.
//
// Keys are written with their SHA-256 fingerprint ("SHA256:" and base64);
// lines that hold the MD5 form (hexadecimal pairs joined by ":", with or
// without "MD5:" in front) match as well. Lines in OpenSSH's own form (its
// host patterns, the key type and the key in base64) are read as OpenSSH
// reads them: they name a host at a port, a line for another key type says
// nothing about the offered key, a key that is "@revoked" counts as a
// changed one, and "@cert-authority" lines are passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ql {

// What the lookup found, as bits.
inline constexpr uint32_t kKnownHostMatches = 1;
inline constexpr uint32_t kKnownHostDiffers = 2;
inline constexpr uint32_t kKnownAddressMatches = 4;
inline constexpr uint32_t kKnownAddressDiffers = 8;

// A host key as the server offered it.
struct OfferedHostKey {
  std::string algorithm;
  // The forms a line may hold; the first is the one written.
  std::string sha256Fingerprint;
  std::string md5Fingerprint;
  // The key in its SSH encoding, as OpenSSH's lines hold it in base64.
  std::string blob;

  // "algorithm fingerprint", as a line holds it after the host.
  std::string KeyText() const { return algorithm + " " + sha256Fingerprint; }
  bool Matches(const std::string& algorithm, const std::string& fingerprint) const;
};

struct KnownHostsResult {
  uint32_t flags = 0;
  // The lines read while the search for the host, and for the address, was
  // open: the line it stopped at when it found one. The host's is the
  // address's when the host was not found.
  int hostLine = 0;
  int addressLine = 0;
  // Why the file was not used (it is not the user's own, or others can
  // change it, as the OpenSSH client refuses its own files); empty when it
  // was read.
  std::string refusal;
  // The lines skipped for their length, one sentence each.
  std::string skipped;
};

// Looks the host and the address up, each in its first line (host names
// compared without regard to case, algorithm and fingerprint exactly; the
// port counts in OpenSSH's lines only, whose plain names mean port 22). The
// host counts as searched when it is the address's very text. A file that
// cannot be read finds nothing and traces nothing; a file that others could
// have written is refused; otherwise each line read and each find is traced
// (without a line end; the caller adds its own). A line of 1499 characters
// or more is read no further and skipped, and the lines after it are read.
KnownHostsResult LookUpKnownHost(const std::string& file, const std::string& host, const std::string& address,
                                 int port, const OfferedHostKey& key, const std::function<void(const std::string&)>& trace);

// Appends the host's line, and the address's when alsoAddress, after a line
// end when the file's last line lacks one; the file is made (mode 0600)
// when missing. False when it could not be written.
bool AddKnownHost(const std::string& file, const std::string& host, const std::string& address, bool alsoAddress,
                  const OfferedHostKey& key);

}  // namespace ql
