/*
 * Turns the lines of a remote folder listing into rows for the window's list or into log lines.
 * Plain entries arrive already split into name, size and time, while MVS and VMS lines arrive raw
 * and pass through row builders. Those builders carry state from one line to the next, so lines
 * must be fed in the order received.
 */
#include "ftp/remotelistings.h"

#include <string>

#include "text/utf16.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Whether a VMS name's file type (after its first "." up to the next ";")
// is DIR.
bool IsVmsFolder(const std::u16string& name) {
  // "LOGS.DIR;1" gives the type "DIR", and so does "logs.dir", as the comparison ignores case.
  const size_t dot = name.find(u'.');
  if (dot == std::u16string::npos) return false;
  const size_t semicolon = name.find(u';', dot + 1);
  const std::u16string type =
      name.substr(dot + 1, semicolon == std::u16string::npos ? std::u16string::npos : semicolon - dot - 1);
  return ql::ToUpperCopy(type) == u"DIR";
}

}  // namespace

// Runs of blanks count as one separator, so no word is empty; a blank line gives an empty vector.
std::vector<std::u16string> ListingWords(std::u16string_view line) {
  std::vector<std::u16string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// A header line sets how the lines after it are read; lines before the first header add no row.
std::optional<FileListEntry> MvsListingRows::Add(std::u16string_view line) {
  const std::vector<std::u16string> words = ListingWords(line);
  // An empty line adds no row.
  if (words.empty()) return std::nullopt;
  if (words[0] == u"Volume") {
    mode_ = kDatasets;
    return std::nullopt;
  }
  if (words[0] == u"Name") {
    mode_ = kMembers;
    return std::nullopt;
  }
  switch (mode_) {
    case kMembers: return FileListEntry{FileListEntry::kFile, words[0], u"", u"", u""};
    case kDatasets:
      // With ten words or more the tenth is the name, and "PO" as the ninth makes it a folder.
      // Shorter lines become folders named by the third word, or by the first when there are fewer
      // than three.
      if (words.size() >= 10) {
        if (words[8] == u"PO") return FileListEntry{FileListEntry::kFolder, words[9], u"", u"", u""};
        return FileListEntry{FileListEntry::kFile, words[9], u"", words[2], u""};
      }
      return FileListEntry{FileListEntry::kFolder, words.size() < 3 ? words[0] : words[2], u"", u"", u""};
    case kNoHeader: break;
  }
  return std::nullopt;
}

// Words gather across calls: "A.TXT;1" alone gives no row, and a next line with size, date and
// time completes it.
std::optional<FileListEntry> VmsListingRows::Add(std::u16string_view line) {
  for (std::u16string& word : ListingWords(line)) words_.push_back(std::move(word));
  if (words_.empty()) return std::nullopt;
  // The heading's words must go, or they would stand before the first entry's name.
  if (words_.size() == 2 && words_[0] == u"Directory") {
    words_.clear();
    return std::nullopt;
  }
  if (words_.size() > 3 && words_[0] != u"Total" && words_[1] != u"of") {
    FileListEntry row{IsVmsFolder(words_[0]) ? FileListEntry::kFolder : FileListEntry::kFile, words_[0], words_[1],
                      words_[2] + u" " + words_[3], words_.size() > 5 ? words_[5] : u""};
    words_.clear();
    return row;
  }
  // An entry whose name stands alone is completed by the next line.
  return std::nullopt;
}

RemoteRepopulator::RemoteRepopulator(TFtSession& session, std::vector<FileListEntry>& rows)
    : FilenameConsumer(session), rows_(rows) {}

void RemoteRepopulator::AddFile(const std::u16string& name, uint64_t size, const std::u16string& time) {
  rows_.push_back({FileListEntry::kFile, name, ql::Utf8ToUtf16(std::to_string(size)), time, u"-rwxrwxrwx"});
}

void RemoteRepopulator::AddFolder(const std::u16string& name) {
  rows_.push_back({FileListEntry::kFolder, name, u"", u"", u"drwxrwxrwx"});
}

void RemoteRepopulator::AddMvsLine(const std::u16string& line) {
  if (std::optional<FileListEntry> row = mvs_.Add(line)) rows_.push_back(std::move(*row));
}

void RemoteRepopulator::AddVmsLine(const std::u16string& line) {
  if (std::optional<FileListEntry> row = vms_.Add(line)) rows_.push_back(std::move(*row));
}

// Without a protocol the names and lines are dropped silently.
RemoteRelister::RemoteRelister(TFtSession& session, SessionProtocol* protocol)
    : FilenameConsumer(session), protocol_(protocol) {}

void RemoteRelister::Log(const std::u16string& text) {
  if (protocol_) protocol_->LogLine(text);
}

void RemoteRelister::AddFile(const std::u16string& name, uint64_t /*size*/, const std::u16string& /*time*/) {
  Log(name);
}
void RemoteRelister::AddFolder(const std::u16string& name) { Log(name); }
void RemoteRelister::AddMvsLine(const std::u16string& line) { Log(line); }
void RemoteRelister::AddVmsLine(const std::u16string& line) { Log(line); }

}  // namespace ql::xfer
