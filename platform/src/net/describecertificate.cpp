#include "describecertificate.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <ctime>

#include "opensslptr.h"
#include "text/utf16.h"

namespace ql::net {

namespace {

// RFC 2253 escaping and order, but ", " between the parts and UTF-8 left as
// it is instead of escaped.
constexpr unsigned long kNameFlags =
    ((XN_FLAG_RFC2253 & ~XN_FLAG_SEP_MASK) | XN_FLAG_SEP_CPLUS_SPC) & ~static_cast<unsigned long>(ASN1_STRFLGS_ESC_MSB);

std::string HexDigits(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::string Fingerprint(X509* certificate, const EVP_MD* digest) {
  unsigned char bytes[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!X509_digest(certificate, digest, bytes, &length)) return {};
  return HexDigits(bytes, length);
}

// The content octets of a DER INTEGER: what follows its tag and length.
std::string IntegerContent(const ASN1_INTEGER* serial) {
  unsigned char* der = nullptr;
  const int length = i2d_ASN1_INTEGER(serial, &der);
  if (length <= 0) return {};
  const std::string encoded(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
  OPENSSL_free(der);
  if (encoded.size() < 2) return {};
  const auto lengthByte = static_cast<unsigned char>(encoded[1]);
  const size_t header = 2 + ((lengthByte & 0x80) ? (lengthByte & 0x7F) : 0);
  return header < encoded.size() ? encoded.substr(header) : std::string();
}

// A positive serial number as its value's digits; a negative one (which
// RFC 5280 forbids, but certificates carry) as the two's-complement bytes
// of its encoding, so that it too is upper-case hexadecimal, not a number
// with a minus sign.
std::string SerialText(const ASN1_INTEGER* serial) {
  if (!serial) return {};
  if (ASN1_STRING_type(serial) == V_ASN1_NEG_INTEGER) {
    const std::string content = IntegerContent(serial);
    return HexDigits(reinterpret_cast<const unsigned char*>(content.data()), content.size());
  }
  BIGNUM* number = ASN1_INTEGER_to_BN(serial, nullptr);
  if (!number) return {};
  std::string text;
  if (char* hex = BN_bn2hex(number)) {
    text = hex;
    OPENSSL_free(hex);
  }
  BN_free(number);
  return text;
}

int64_t Seconds(const ASN1_TIME* time) {
  tm parts{};
  if (!time || !ASN1_TIME_to_tm(time, &parts)) return 0;
  return static_cast<int64_t>(timegm(&parts));
}

}  // namespace

std::u16string NameText(const X509_NAME* name) {
  BioPtr out(BIO_new(BIO_s_mem()));
  if (!out || X509_NAME_print_ex(out.get(), name, 0, kNameFlags) < 0) return {};
  char* data = nullptr;
  const long length = BIO_get_mem_data(out.get(), &data);
  return Utf8ToUtf16(std::string_view(data, static_cast<size_t>(length)));
}

CertificateInfo DescribeCertificate(X509* certificate) {
  CertificateInfo info;
  info.subject = NameText(X509_get_subject_name(certificate));
  info.issuer = NameText(X509_get_issuer_name(certificate));
  info.serialNumber = SerialText(X509_get0_serialNumber(certificate));
  info.notBefore = Seconds(X509_get0_notBefore(certificate));
  info.notAfter = Seconds(X509_get0_notAfter(certificate));
  info.sha1Fingerprint = Fingerprint(certificate, EVP_sha1());
  info.sha256Fingerprint = Fingerprint(certificate, EVP_sha256());
  unsigned char* der = nullptr;
  const int length = i2d_X509(certificate, &der);
  if (length > 0) {
    info.encoded.assign(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
  }
  return info;
}

}  // namespace ql::net
