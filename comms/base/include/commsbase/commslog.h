// The comms module's debug log: one file that the module's sessions share,
// opened by the first session that wants it and closed by the last, with a
// banner at each end. Lines are plain text; received bytes can be dumped in
// hexadecimal with their ASCII and EBCDIC readings. Bytes the user typed are
// never dumped: the send path logs only their count.
//
// The file lives in the user's log directory ($XDG_STATE_HOME/quillon): a
// configured name keeps only its last component ("c:\telnet.log" becomes
// telnet.log there). It is created with mode 0600.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

// Whom the log asks whether to log, and tells what went wrong.
class CommsLogUser {
 public:
  // The user's answer (kAnswerYes ...), 0 when nobody answered.
  virtual int32_t AskUser(const char16_t* text, const char16_t* caption, int32_t flags) = 0;
  // Shows an error while message boxes are on.
  virtual void ShowErrorBox(const char16_t* text) = 0;

 protected:
  ~CommsLogUser() = default;
};

struct CommsLogSettings {
  std::u16string fileName;
  // 'w' starts the file afresh, 'a' appends to it.
  char mode = 'w';
  // Collects lines in memory and writes them when bufferSize bytes are held
  // (at most 63000).
  bool buffered = false;
  uint32_t bufferSize = 0;
  // Opens and closes the file for every write, so that it can be read or
  // removed while the log runs.
  bool closeAfterWrite = false;
};

// A new user of the log; true when the log runs. The first user starts it:
// asks "Do you require logging?" (Yes while message boxes are off), opens
// the file and writes the banner. Later users only count.
bool CommsLogOpen(CommsLogUser& user, const CommsLogSettings& settings);
// A user is done; the last one writes the closing banner and closes the
// file.
void CommsLogClose(CommsLogUser& user);
bool CommsLogRunning();
// Appends a line as it is (nothing while the log is not running).
void CommsLogWrite(CommsLogUser& user, std::string_view text);
// Sixteen bytes a line: offset, hexadecimal, the bytes as ASCII and as
// EBCDIC characters. The short form leaves out the ASCII column.
void CommsLogHexDump(CommsLogUser& user, const uint8_t* bytes, size_t count);
void CommsLogHexDumpShort(CommsLogUser& user, const uint8_t* bytes, size_t count);
// The module's description in the banner of the next log started.
void CommsLogSetDescription(std::string description);
// Where the log writes (or would write) a file name; empty when the log
// directory is unknown or the name has no last component.
std::u16string CommsLogPath(std::u16string_view fileName);

}  // namespace ql
