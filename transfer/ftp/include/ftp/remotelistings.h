// The rows of a remote listing: UNIX entries the client has split, and the
// raw lines of MVS dataset and member listings and of VMS listings, whose
// entries may run over two lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xfer/filelistentry.h"
#include "xfer/ftsession.h"

namespace ql::xfer {

class SessionProtocol;

// The words of a line, split at blanks and tabs.
std::vector<std::u16string> ListingWords(std::u16string_view line);

// An MVS listing: the header line tells a dataset listing from a member
// listing; no row comes before it.
class MvsListingRows {
 public:
  std::optional<FileListEntry> Add(std::u16string_view line);

 private:
  enum Mode { kNoHeader = 0, kMembers = 1, kDatasets = 2 };
  Mode mode_ = kNoHeader;
};

// A VMS listing: the words of lines that do not complete an entry carry
// over to the next line.
class VmsListingRows {
 public:
  std::optional<FileListEntry> Add(std::u16string_view line);

 private:
  std::vector<std::u16string> words_;
};

// Fills the rows of the remote list for one listing.
class RemoteRepopulator final : public TFtSession::FilenameConsumer {
 public:
  RemoteRepopulator(TFtSession& session, std::vector<FileListEntry>& rows);

  void AddFile(const std::u16string& name, uint64_t size, const std::u16string& time) override;
  void AddFolder(const std::u16string& name) override;
  void AddMvsLine(const std::u16string& line) override;
  void AddVmsLine(const std::u16string& line) override;

 private:
  std::vector<FileListEntry>& rows_;
  MvsListingRows mvs_;
  VmsListingRows vms_;
};

// Logs each entry's name or raw line.
class RemoteRelister final : public TFtSession::FilenameConsumer {
 public:
  RemoteRelister(TFtSession& session, SessionProtocol* protocol);

  void AddFile(const std::u16string& name, uint64_t size, const std::u16string& time) override;
  void AddFolder(const std::u16string& name) override;
  void AddMvsLine(const std::u16string& line) override;
  void AddVmsLine(const std::u16string& line) override;

 private:
  void Log(const std::u16string& text);
  SessionProtocol* protocol_;
};

}  // namespace ql::xfer
