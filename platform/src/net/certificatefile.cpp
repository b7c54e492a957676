/*
 * Turns the bytes of a file into OpenSSL certificates and keys owned by a CertificateFile. Both
 * entry points empty the result, read the whole file into memory and then decode it:
 * ReadCertificateFile picks PEM or PKCS#12 by looking for a BEGIN marker, while
 * ReadDerCertificateFile accepts a single binary certificate. Failures travel back as a nonzero
 * code, with the path and mostly a reason in detail.
 */
#include "certificatefile.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/provider.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/net/tlscodes.h"

namespace ql::net {

namespace {

// Certificate files are small; anything larger is not one.
constexpr size_t kMostFileBytes = 1 << 20;

int ReadWholeFile(const std::string& path, std::string& content, std::string& detail) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Converted before the string assignment, which may allocate and change errno.
    const int error = static_cast<int>(Win32ErrorFromErrno(errno));
    detail = path;
    return error;
  }
  content.clear();
  char chunk[16384];
  ssize_t count;
  while ((count = read(fd, chunk, sizeof chunk)) != 0) {
    if (count < 0) {
      if (errno == EINTR) continue;
      break;
    }
    content.append(chunk, static_cast<size_t>(count));
    // Leaves the loop with count above 0, so an oversized file counts as incomplete. A file of
    // exactly 1048576 bytes still passes. The bound also keeps the later casts of the size to int
    // and long in range.
    if (content.size() > kMostFileBytes) break;
  }
  // Only end of file leaves 0 here; a read error leaves -1.
  const bool complete = count == 0;
  close(fd);
  if (complete) return 0;
  detail = path + ": not a certificate file";
  return kTlsUnreadableCertificate;
}

// OpenSSL's text for the latest error on the thread's queue, which is then
// emptied.
std::string TakeOpenSslError() {
  const unsigned long error = ERR_peek_last_error();
  ERR_clear_error();
  const char* reason = error ? ERR_reason_error_string(error) : nullptr;
  return reason ? reason : "unknown error";
}

// Passed through OpenSSL to PasswordCallback. The asked flag later tells an encrypted key from one
// that is merely damaged. It refers to the caller's password, which must outlive it.
struct PasswordRequest {
  const std::string& password;
  bool asked = false;
};

int PasswordCallback(char* buffer, int size, int, void* data) {
  auto& request = *static_cast<PasswordRequest*>(data);
  request.asked = true;
  // A password longer than OpenSSL's buffer is refused, not cut short; asked is already set, so
  // the key is reported as locked.
  if (request.password.size() > static_cast<size_t>(size)) return -1;
  std::memcpy(buffer, request.password.data(), request.password.size());
  return static_cast<int>(request.password.size());
}

bool EndsWith(const std::string& text, const char* suffix) {
  const size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// One private key block, decoded on its own so that a key the password
// does not open leaves the others readable.
void ReadKeyBlock(const char* name, const char* header, const unsigned char* data, long length,
                  const std::string& password, CertificateFile& out) {
  // The block arrives already split into name, header and data, so it is written out as PEM again
  // for the key reader, which needs the header to decrypt older encrypted keys.
  BioPtr block(BIO_new(BIO_s_mem()));
  if (!block || !PEM_write_bio(block.get(), name, header, data, length)) return;
  PasswordRequest request{password};
  // Without a callback OpenSSL would fall back to its default one, which can prompt on the
  // terminal.
  EVP_PKEY* key = PEM_read_bio_PrivateKey(block.get(), nullptr, PasswordCallback, &request);
  ERR_clear_error();
  if (key)
    out.keys.emplace_back(key);
  else if (request.asked)
    out.lockedKey = true;
}

int ReadPem(const std::string& content, const std::string& path, const std::string& password, bool wantKeys,
            CertificateFile& out, std::string& detail) {
  BioPtr input(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())));
  bool recognised = false;
  char* name = nullptr;
  char* header = nullptr;
  unsigned char* data = nullptr;
  long length = 0;
  while (input && PEM_read_bio(input.get(), &name, &header, &data, &length)) {
    const std::string blockName = name;
    if (blockName == PEM_STRING_X509 || blockName == PEM_STRING_X509_OLD || blockName == PEM_STRING_X509_TRUSTED) {
      // The d2i functions advance the pointer they are given; a copy keeps data valid for the free
      // below.
      const unsigned char* cursor = data;
      X509* certificate = blockName == PEM_STRING_X509_TRUSTED ? d2i_X509_AUX(nullptr, &cursor, length)
                                                               : d2i_X509(nullptr, &cursor, length);
      if (certificate) {
        out.certificates.emplace_back(certificate);
        recognised = true;
      }
    } else if (EndsWith(blockName, "PRIVATE KEY")) {
      // Set even if the key is unwanted or stays locked, so a file holding just a locked key
      // returns 0 with no keys and, when keys are wanted, lockedKey set.
      recognised = true;
      if (wantKeys) ReadKeyBlock(name, header, data, length, password, out);
    }
    // PEM_read_bio allocates all three anew for each block, so every path through the loop body
    // must reach these frees.
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
  }
  // The loop normally ends with a "no start line" error on the queue, which is no failure here.
  ERR_clear_error();
  if (recognised) return 0;
  detail = path + ": no certificate or private key in the file";
  return kTlsUnreadableCertificate;
}

// The static runs the load once, on first need; a failed load is remembered too and not tried
// again.
bool LoadLegacyProvider() {
  // Kept loaded for the rest of the process; fallback providers stay usable.
  static OSSL_PROVIDER* const legacy = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
  return legacy != nullptr;
}

// PKCS#12 derives different keys from an absent password and a zero-length one, and files of both
// sorts exist, so an empty password is tried both ways. A file without a MAC passes here, and a
// wrong password then shows up only when parsing.
bool MacMatches(PKCS12* p12, const std::string& password) {
  if (!PKCS12_mac_present(p12)) return true;
  if (!password.empty()) return PKCS12_verify_mac(p12, password.c_str(), static_cast<int>(password.size())) == 1;
  return PKCS12_verify_mac(p12, nullptr, 0) == 1 || PKCS12_verify_mac(p12, "", 0) == 1;
}

int ReadPkcs12(const std::string& content, const std::string& path, const std::string& password, CertificateFile& out,
               std::string& detail) {
  const unsigned char* cursor = reinterpret_cast<const unsigned char*>(content.data());
  Pkcs12Ptr p12(d2i_PKCS12(nullptr, &cursor, static_cast<long>(content.size())));
  if (!p12) {
    ERR_clear_error();
    detail = path + ": neither a PEM nor a PKCS#12 file";
    return kTlsUnreadableCertificate;
  }
  // Checked before parsing so that a wrong password gets its own code instead of the general
  // unreadable one.
  if (!MacMatches(p12.get(), password)) {
    ERR_clear_error();
    detail = path;
    return kTlsBadPassword;
  }
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  STACK_OF(X509)* others = nullptr;
  // A failed PKCS12_parse leaves no objects in the three outputs, so it can be run again once the
  // legacy provider is loaded.
  const auto parse = [&] { return PKCS12_parse(p12.get(), password.c_str(), &key, &certificate, &others) == 1; };
  // Files from older systems encrypt with algorithms that only the legacy
  // provider has.
  if (!parse() && !(LoadLegacyProvider() && parse())) {
    detail = path + ": " + TakeOpenSslError();
    return kTlsUnreadableCertificate;
  }
  // Added before the others to keep the key's own certificate first.
  if (certificate) out.certificates.emplace_back(certificate);
  if (key) out.keys.emplace_back(key);
  while (others && sk_X509_num(others) > 0) out.certificates.emplace_back(sk_X509_shift(others));
  // The loop has moved every certificate out, so only the stack itself is left to free; null is
  // accepted.
  sk_X509_free(others);
  return 0;
}

}  // namespace

int ReadCertificateFile(const std::string& path, const std::string& password, bool wantKeys, CertificateFile& out,
                        std::string& detail) {
  out = CertificateFile();
  std::string content;
  if (const int error = ReadWholeFile(path, content, detail)) return error;
  // Searched for in the whole content because PEM files may carry text ahead of the first block.
  if (content.find("-----BEGIN ") != std::string::npos) return ReadPem(content, path, password, wantKeys, out, detail);
  return ReadPkcs12(content, path, password, out, detail);
}

int ReadDerCertificateFile(const std::string& path, CertificateFile& out, std::string& detail) {
  out = CertificateFile();
  std::string content;
  if (const int error = ReadWholeFile(path, content, detail)) return error;
  const unsigned char* cursor = reinterpret_cast<const unsigned char*>(content.data());
  // On success cursor stands just past the certificate: 900 bytes decoded from a 902-byte file
  // leave it 2 short of the end, and the file is refused.
  X509* certificate = d2i_X509(nullptr, &cursor, static_cast<long>(content.size()));
  ERR_clear_error();
  // One certificate and nothing after it.
  if (!certificate || cursor != reinterpret_cast<const unsigned char*>(content.data()) + content.size()) {
    X509_free(certificate);
    detail = path + ": not a DER certificate";
    return kTlsUnreadableCertificate;
  }
  out.certificates.emplace_back(certificate);
  return 0;
}

}  // namespace ql::net
