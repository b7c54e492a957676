/*
 * Collects the server's host key from a libssh session as its SSH encoding, its algorithm name and
 * two printable fingerprints. ReadHostKey drives the helpers: EncodedKey must succeed, while a
 * missing name or digest just leaves that field empty. What libssh allocates is freed by its own
 * functions, through the deleters or directly.
 */
#include "sshhostkey.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <utility>

#include "platform/net/sshcodes.h"

namespace ql::net {

namespace {

struct KeyDeleter {
  void operator()(ssh_key key) const { ssh_key_free(key); }
};
using KeyPtr = std::unique_ptr<ssh_key_struct, KeyDeleter>;

struct CharsDeleter {
  void operator()(char* text) const { ssh_string_free_char(text); }
};

// The key's digest of the given kind, as raw bytes; empty when the digest
// is not available (MD5 where the crypto library forbids it).
std::string Digest(ssh_key key, ssh_publickey_hash_type type) {
  unsigned char* hash = nullptr;
  size_t length = 0;
  if (ssh_get_publickey_hash(key, type, &hash, &length) != SSH_OK) return {};
  std::string digest(reinterpret_cast<const char*>(hash), length);
  ssh_clean_pubkey_hash(&hash);
  return digest;
}

std::string Sha256Fingerprint(const std::string& digest) {
  if (digest.empty()) return {};
  std::unique_ptr<char, CharsDeleter> text(ssh_get_fingerprint_hash(
      SSH_PUBLICKEY_HASH_SHA256, reinterpret_cast<unsigned char*>(const_cast<char*>(digest.data())),
      digest.size()));
  return text ? std::string(text.get()) : std::string();
}

// The bytes 0x0A 0xFF become "0a:ff", and an empty digest gives empty text. The casts to unsigned
// char matter: a negative char would shift to a negative index.
std::string HexPairs(const std::string& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const char byte : digest) {
    if (!text.empty()) text += ':';
    text += kDigits[static_cast<unsigned char>(byte) >> 4];
    text += kDigits[static_cast<unsigned char>(byte) & 0x0F];
  }
  return text;
}

// The key in its SSH encoding, from libssh's base64 form of it.
bool EncodedKey(ssh_key key, std::string& out) {
  char* base64 = nullptr;
  if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK || !base64) return false;
  const std::unique_ptr<char, CharsDeleter> text(base64);
  const size_t length = std::strlen(base64);
  // Base64 comes in groups of four; the check also keeps the look at the last two characters
  // inside the text.
  if (length == 0 || length % 4 != 0) return false;
  std::string decoded(length / 4 * 3, '\0');
  const int count = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                    reinterpret_cast<const unsigned char*>(base64), static_cast<int>(length));
  if (count < 0) return false;
  // The decoder counts the padding as bytes.
  const size_t padding = (base64[length - 1] == '=') + (base64[length - 2] == '=');
  // Eight characters ending in "==" decode to a count of 6, of which 2 are padding, so 4 bytes
  // remain.
  decoded.resize(static_cast<size_t>(count) - padding);
  out = std::move(decoded);
  return true;
}

}  // namespace

int ReadHostKey(ssh_session session, SshHostKey& out) {
  ssh_key raw = nullptr;
  if (ssh_get_server_publickey(session, &raw) != SSH_OK || !raw) return kSshProtocolError;
  const KeyPtr key(raw);
  // Nothing in out has been written before this point, and EncodedKey assigns its result only on
  // success, so a failed call leaves out as it was.
  if (!EncodedKey(key.get(), out.key)) return kSshProtocolError;
  const char* algorithm = ssh_key_type_to_char(ssh_key_type(key.get()));
  out.algorithm = algorithm ? algorithm : "";
  out.sha256Fingerprint = Sha256Fingerprint(Digest(key.get(), SSH_PUBLICKEY_HASH_SHA256));
  out.md5Fingerprint = HexPairs(Digest(key.get(), SSH_PUBLICKEY_HASH_MD5));
  return 0;
}

}  // namespace ql::net
