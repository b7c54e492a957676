// Turns an OpenSSL certificate into the fields the callers see.
#pragma once

#include <openssl/x509.h>

#include <string>

#include "platform/net/certificateinfo.h"

namespace ql::net {

CertificateInfo DescribeCertificate(X509* certificate);
// A distinguished name as CertificateInfo shows it.
std::u16string NameText(const X509_NAME* name);

}  // namespace ql::net
