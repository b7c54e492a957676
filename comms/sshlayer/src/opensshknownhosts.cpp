/*
 * Reads known-hosts lines of OpenSSH's form and tells whether their host patterns name a given
 * host and port. ParseOpenSshKnownHost splits a line and accepts it only if its key decodes and
 * carries the stated type; otherwise the lookup treats the line as the plain host, algorithm and
 * fingerprint form. OpenSshPatternsName then tests the names, plain or hashed, and Base64Encode
 * turns the offered key into the text that the line's key field is compared with.
 */
#include "sshlayer/opensshknownhosts.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "text/wildcard.h"

namespace ql {

namespace {

constexpr int kDefaultSshPort = 22;
constexpr char kHashedPrefix[] = "|1|";

// The fields are views into the line, so they hold only as long as its text does.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t position = 0;
  while (position < line.size()) {
    const size_t start = line.find_first_not_of(" \t", position);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find_first_of(" \t", start), line.size());
    fields.push_back(line.substr(start, end - start));
    position = end;
  }
  return fields;
}

bool IsBase64Character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Padded base64 only: its length a multiple of four, "=" only at the end.
bool Base64Decode(std::string_view text, std::string& out) {
  if (text.empty() || text.size() % 4 != 0 || text.size() > INT_MAX) return false;
  size_t padding = 0;
  // EVP_DecodeBlock tolerates surrounding blanks, so the characters are checked here first. "="
  // may stand only in the last two places, and nothing else may follow it.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 >= text.size()) {
      ++padding;
    } else if (padding != 0 || !IsBase64Character(text[i])) {
      return false;
    }
  }
  std::string decoded(text.size() / 4 * 3, '\0');
  const int count = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // The decoder counts the padding as bytes.
  if (count < 0 || static_cast<size_t>(count) < padding) return false;
  // For "QUI=" the decoder reports 3 bytes; less one for the padding, 2 remain: "AB".
  decoded.resize(static_cast<size_t>(count) - padding);
  out = std::move(decoded);
  return true;
}

// Whether the key's SSH encoding begins with its type's name, as every
// public key's does.
bool KeyOfType(const std::string& blob, std::string_view type) {
  if (blob.size() < 4) return false;
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(blob[i])); };
  // The encoding starts with a four-byte length, highest byte first: for "ssh-rsa" the bytes 0, 0,
  // 0, 7, then the name. Comparing the length with the type's first keeps the sum below small.
  const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  return length == type.size() && blob.size() >= 4 + length && std::string_view(blob).substr(4, length) == type;
}

// "|1|salt|hash": the name's HMAC-SHA1 under the salt is the hash.
bool HashedNameMatches(std::string_view pattern, const std::string& name) {
  // The pattern must begin with the prefix, as the caller has checked. std::size counts the
  // terminating zero, hence the subtraction: 3 characters are cut.
  const std::string_view rest = pattern.substr(std::size(kHashedPrefix) - 1);
  const size_t bar = rest.find('|');
  std::string salt;
  std::string hash;
  if (bar == std::string_view::npos || !Base64Decode(rest.substr(0, bar), salt) ||
      !Base64Decode(rest.substr(bar + 1), hash) || salt.size() > INT_MAX) {
    return false;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha1(), salt.data(), static_cast<int>(salt.size()),
            reinterpret_cast<const unsigned char*>(name.data()), name.size(), digest, &length)) {
    return false;
  }
  // The lengths are compared too, so a stored hash that is not a full digest matches nothing.
  return hash == std::string_view(reinterpret_cast<const char*>(digest), length);
}

}  // namespace

bool ParseOpenSshKnownHost(std::string_view line, OpenSshKnownHost& out) {
  std::vector<std::string_view> fields = Fields(line);
  std::string marker;
  if (!fields.empty() && fields[0].starts_with('@')) {
    // Taking the marker out moves the patterns, type and key to fields 0, 1 and 2 with or without
    // one. Fields after the key are ignored.
    marker = std::string(fields[0]);
    fields.erase(fields.begin());
  }
  if (fields.size() < 3) return false;
  std::string blob;
  if (!Base64Decode(fields[2], blob) || !KeyOfType(blob, fields[1])) return false;
  // The result is written only once every check has passed; a rejected line leaves it as it was.
  out = {std::move(marker), std::string(fields[0]), std::string(fields[1]), std::string(fields[2])};
  return true;
}

bool OpenSshPatternsName(const std::string& patterns, const std::string& host, int port) {
  // On port 22 the bare host is looked for, on port 2222 "[host]:2222". Hashed patterns are tested
  // against this same form.
  const std::string name = port == kDefaultSshPort ? host : "[" + host + "]:" + std::to_string(port);
  bool named = false;
  size_t start = 0;
  // The last pattern ends at the text's end, which puts start one past it and stops the loop.
  // Empty patterns, as from a doubled comma, name nothing.
  while (start <= patterns.size()) {
    const size_t end = std::min(patterns.find(',', start), patterns.size());
    std::string_view pattern = std::string_view(patterns).substr(start, end - start);
    start = end + 1;
    const bool negated = pattern.starts_with('!');
    if (negated) pattern.remove_prefix(1);
    if (pattern.empty()) continue;
    const bool matches =
        pattern.starts_with(kHashedPrefix) ? HashedNameMatches(pattern, name) : MatchesWildcard(name, pattern);
    // A negated match overrules the others wherever it stands: "*.example,!old.example" does not
    // name old.example.
    if (matches && negated) return false;
    named = named || matches;
  }
  return named;
}

std::string Base64Encode(std::string_view bytes) {
  if (bytes.size() > INT_MAX / 4) return {};
  // EVP_EncodeBlock also writes a terminating zero, for which the extra byte is there: 2 bytes of
  // input need 4 characters plus 1. The resize below cuts it off. Input too long for the int
  // lengths gives an empty text, which equals no parsed key.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int count = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(count));
  return text;
}

}  // namespace ql
