// The local file-exists policy of a download, and the replacement of an old
// file by a complete new one.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "text/utf16.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(ql::Utf16ToUtf8(name)); }

bool Exists(const std::u16string& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name), error));
}

std::u16string Quoted(const std::u16string& name) { return name + u"\""; }

// Whether the file can be made: it is, and removed again at once. Never
// through a link another user planted.
bool Creatable(const std::filesystem::path& path) {
  const int fd = ql::OpenWritableFile(path.string(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  std::error_code error;
  std::filesystem::remove(path, error);
  return true;
}

}  // namespace

std::u16string SessionProtocol::FreeName(const std::u16string& name) {
  for (int n = 1; n <= kMaxFreeNameCandidates; ++n) {
    std::u16string candidate = name + u"." + ql::Utf8ToUtf16(std::to_string(n));
    if (!Exists(candidate)) return candidate;
  }
  return {};
}

bool SessionProtocol::CheckLocalExists(std::u16string& localName, int32_t policy) {
  replaceTarget_ = false;
  if (!Exists(localName)) {
    // The target must be creatable: made and removed again at once.
    if (!Creatable(PathOf(localName))) {
      LogLine(Translate("ft_cpp_2880", u"Cannot create file \"") + Quoted(localName) + u": FAILED");
      return false;
    }
    return true;
  }
  switch (static_cast<LocalExistsPolicy>(policy)) {
    case LocalExistsPolicy::kRenameNew: {
      const std::u16string freeName = FreeName(localName);
      if (freeName.empty()) {
        LogLine(Translate("ft_cpp_2612", u"File \"") + localName +
                Translate("ft_cpp_2612_1", u"\" already exists.\n") + u"No free name found");
        return false;
      }
      LogLine(Translate("ft_cpp_2612", u"File \"") + localName +
              Translate("ft_cpp_2612_1", u"\" already exists.\n") +
              Translate("ft_cpp_2613", u"Setting new filename to \"") + Quoted(freeName));
      localName = freeName;
      return true;
    }
    case LocalExistsPolicy::kDiscardNew:
      LogLine(Translate("ft_cpp_2634", u"File with name \"") + localName +
              Translate("ft_cpp_2634_1", u"\" already exists - cannot transfer!\n"));
      return false;
    case LocalExistsPolicy::kOverwriteOld: {
      // The old file stays until the new one is complete (CommitTarget); the
      // target's folder must take the temporary file beside it.
      const bool writable = Creatable(PathOf(TemporaryTarget(localName)));
      LogLine(Translate("ft_cpp_2637", u"Deleting existing file \"") + localName + u"\": " +
              (writable ? u"OK" : u"FAILED"));
      replaceTarget_ = writable;
      return writable;
    }
    case LocalExistsPolicy::kRenameOld: {
      const std::u16string freeName = FreeName(localName);
      std::error_code error;
      if (!freeName.empty()) std::filesystem::rename(PathOf(localName), PathOf(freeName), error);
      const bool moved = !freeName.empty() && !error;
      LogLine(Translate("ft_cpp_2619", u"Renaming existing file \"") + localName +
              Translate("ft_cpp_2619_1", u"\" to \"") + freeName + u"\": " + (moved ? u"OK" : u"FAILED"));
      return moved;
    }
    default: return true;
  }
}

std::u16string SessionProtocol::TemporaryTarget(const std::u16string& target) { return target + u".part"; }

bool SessionProtocol::CommitTarget(const std::u16string& target) {
  std::error_code error;
  std::filesystem::rename(PathOf(TemporaryTarget(target)), PathOf(target), error);
  if (error) DiscardTemporary(target);
  return !error;
}

void SessionProtocol::DiscardTemporary(const std::u16string& target) {
  std::error_code error;
  std::filesystem::remove(PathOf(TemporaryTarget(target)), error);
}

}  // namespace ql::xfer
