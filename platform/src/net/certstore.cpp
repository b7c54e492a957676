#include "platform/net/certstore.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "certificatefile.h"
#include "describecertificate.h"
#include "platform/errors.h"
#include "platform/net/tlscodes.h"
#include "platform/shellfolders.h"
#include "storefiles.h"
#include "text/utf16.h"

namespace ql::net {

namespace {

bool IsStoreName(std::u16string_view store) {
  return !store.empty() && store != u"." && store != u".." &&
         store.find_first_of(u"/\\", 0) == std::u16string_view::npos && store.find(u'\0') == std::u16string_view::npos;
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Names of the entries of a directory that pass the test, sorted; empty when
// the directory cannot be read.
template <class Test>
std::vector<std::string> EntryNames(const std::string& directory, Test test) {
  std::vector<std::string> names;
  DIR* listing = opendir(directory.c_str());
  if (!listing) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name[0] != '.' && test(directory + "/" + name)) names.push_back(name);
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

// The certificates of a PEM or PKCS#12 file, and of a DER file when asked.
int ReadFileCertificates(const std::string& path, std::vector<CertificateInfo>& certificates,
                         std::u16string_view password, bool derToo) {
  certificates.clear();
  CertificateFile file;
  std::string detail;
  int error = ReadCertificateFile(path, Utf16ToUtf8(password), false, file, detail);
  if (error == kTlsUnreadableCertificate && derToo && ReadDerCertificateFile(path, file, detail) == 0) error = 0;
  if (error) return error;
  for (const X509Ptr& certificate : file.certificates) certificates.push_back(DescribeCertificate(certificate.get()));
  return 0;
}

}  // namespace

std::string CertificateStoresDirectory() {
  char16_t configHome[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, configHome) != S_OK) return {};
  return Utf16ToUtf8(configHome) + "/quillon/certstores";
}

std::string CertificateStoreDirectory(std::u16string_view store) {
  if (!IsStoreName(store)) return {};
  const std::string stores = CertificateStoresDirectory();
  return stores.empty() ? std::string() : stores + "/" + Utf16ToUtf8(store);
}

int ListCertificateStores(std::vector<std::u16string>& stores) {
  stores.clear();
  const std::string directory = CertificateStoresDirectory();
  if (directory.empty()) return ERROR_PATH_NOT_FOUND;
  for (const std::string& name : EntryNames(directory, IsDirectory)) stores.push_back(Utf8ToUtf16(name));
  return 0;
}

int StoreFilePaths(std::u16string_view store, std::vector<std::string>& paths) {
  paths.clear();
  if (!IsStoreName(store)) return ERROR_INVALID_NAME;
  const std::string directory = CertificateStoreDirectory(store);
  if (directory.empty() || !IsDirectory(directory)) return ERROR_PATH_NOT_FOUND;
  for (const std::string& name : EntryNames(directory, IsRegularFile)) paths.push_back(directory + "/" + name);
  return 0;
}

int ListCertificates(std::u16string_view store, std::vector<CertificateInfo>& certificates,
                     std::u16string_view password) {
  certificates.clear();
  std::vector<std::string> paths;
  if (const int error = StoreFilePaths(store, paths)) return error;
  for (const std::string& path : paths) {
    std::vector<CertificateInfo> found;
    if (ReadFileCertificates(path, found, password, false) == 0)
      certificates.insert(certificates.end(), found.begin(), found.end());
  }
  return 0;
}

int ReadCertificates(const std::string& path, std::vector<CertificateInfo>& certificates,
                     std::u16string_view password) {
  return ReadFileCertificates(path, certificates, password, true);
}

}  // namespace ql::net
