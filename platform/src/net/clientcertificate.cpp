#include "clientcertificate.h"

#include <openssl/err.h>

#include "certificatefile.h"
#include "describecertificate.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/net/tlscodes.h"
#include "storefiles.h"
#include "text/utf16.h"

namespace ql::net {

namespace {

struct Candidate {
  X509* certificate;
  size_t file;
};

std::u16string SubjectOf(X509* certificate) { return NameText(X509_get_subject_name(certificate)); }

// The certificates whose subject the settings choose, best matches first.
std::vector<Candidate> Choose(const std::vector<CertificateFile>& files, const std::u16string& subject) {
  std::vector<Candidate> exact;
  std::vector<Candidate> partial;
  const std::u16string wanted = ToLowerCopy(subject);
  for (size_t file = 0; file < files.size(); ++file) {
    for (const X509Ptr& certificate : files[file].certificates) {
      const std::u16string own = ToLowerCopy(SubjectOf(certificate.get()));
      if (own == wanted)
        exact.push_back({certificate.get(), file});
      else if (own.find(wanted) != std::u16string::npos)
        partial.push_back({certificate.get(), file});
    }
  }
  exact.insert(exact.end(), partial.begin(), partial.end());
  return exact;
}

EVP_PKEY* KeyOf(X509* certificate, const std::vector<CertificateFile>& files) {
  for (const CertificateFile& file : files) {
    for (const EvpPkeyPtr& key : file.keys) {
      const bool matches = X509_check_private_key(certificate, key.get()) == 1;
      ERR_clear_error();
      if (matches) return key.get();
    }
  }
  return nullptr;
}

X509Ptr Copy(X509* certificate) {
  X509_up_ref(certificate);
  return X509Ptr(certificate);
}

EvpPkeyPtr Copy(EVP_PKEY* key) {
  EVP_PKEY_up_ref(key);
  return EvpPkeyPtr(key);
}

// Reads every file of the source; a store skips files it cannot read,
// remembering the first failure.
int ReadSource(const ClientCertificate& settings, std::vector<CertificateFile>& files, std::string& where,
               int& firstFailure, std::string& detail) {
  const std::string password = Utf16ToUtf8(settings.password);
  std::vector<std::string> paths;
  if (settings.source == ClientCertificateSource::Store) {
    where = "store \"" + Utf16ToUtf8(settings.location) + "\"";
    if (const int error = StoreFilePaths(settings.location, paths)) {
      detail = where;
      return error;
    }
  } else {
    where = FileSystemPath(settings.location.c_str());
    paths.push_back(where);
  }
  firstFailure = 0;
  for (const std::string& path : paths) {
    CertificateFile file;
    std::string failure;
    if (const int error = ReadCertificateFile(path, password, true, file, failure)) {
      if (settings.source != ClientCertificateSource::Store) {
        detail = failure;
        return error;
      }
      if (!firstFailure) {
        firstFailure = error;
        detail = failure;
      }
      continue;
    }
    files.push_back(std::move(file));
  }
  return 0;
}

}  // namespace

int LoadClientCertificate(const ClientCertificate& settings, ClientCredentials& out, std::string& detail) {
  out = ClientCredentials();
  std::vector<CertificateFile> files;
  std::string where;
  int firstFailure = 0;
  std::string failure;
  if (const int error = ReadSource(settings, files, where, firstFailure, failure)) {
    detail = failure;
    return error;
  }
  const std::vector<Candidate> candidates = Choose(files, settings.subject);
  for (const Candidate& candidate : candidates) {
    if (EVP_PKEY* key = KeyOf(candidate.certificate, files)) {
      out.certificate = Copy(candidate.certificate);
      out.key = Copy(key);
      for (const X509Ptr& other : files[candidate.file].certificates)
        if (other.get() != candidate.certificate) out.chain.push_back(Copy(other.get()));
      return 0;
    }
  }
  bool lockedKey = false;
  for (const CertificateFile& file : files) lockedKey = lockedKey || file.lockedKey;
  if (lockedKey) {
    detail = where + ": the password does not open the private key";
    return kTlsBadPassword;
  }
  if (firstFailure && candidates.empty()) {
    detail = failure;
    return firstFailure;
  }
  const std::string subject = Utf16ToUtf8(settings.subject);
  if (candidates.empty())
    detail = subject.empty() ? "no certificate in " + where
                             : "no certificate with the subject \"" + subject + "\" in " + where;
  else
    detail = "no private key for \"" + Utf16ToUtf8(SubjectOf(candidates.front().certificate)) + "\" in " + where;
  return ERROR_NOT_FOUND;
}

}  // namespace ql::net
