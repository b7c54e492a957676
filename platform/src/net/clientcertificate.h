// Finding the client certificate that TLS settings name, with its private
// key.
#pragma once

#include <string>
#include <vector>

#include "opensslptr.h"
#include "platform/net/tlsoptions.h"

namespace ql::net {

struct ClientCredentials {
  X509Ptr certificate;
  EvpPkeyPtr key;
  // The other certificates of the certificate's file, sent along as its
  // chain.
  std::vector<X509Ptr> chain;
};

// Loads the certificate (source not None). Returns 0 or a code
// (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME,
// ERROR_NOT_FOUND, kTlsBadPassword, kTlsUnreadableCertificate) with details
// in `detail`.
int LoadClientCertificate(const ClientCertificate& settings, ClientCredentials& out, std::string& detail);

}  // namespace ql::net
