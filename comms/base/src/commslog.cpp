#include "commsbase/commslog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "commsbase/commscodes.h"
#include "commsbase/moduledescriptor.h"
#include "commsbase/moduleglobals.h"
#include "commslogtext.h"
#include "framework/paths.h"
#include "framework/tracefile.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kMostHeldBytes = 63000;
constexpr size_t kBufferedLineBytes = 1000;
constexpr size_t kSmallestLineUnits = 5000;

struct LogState {
  int users = 0;
  bool started = false;
  std::u16string path;
  bool buffered = false;
  bool closeAfterWrite = false;
  size_t flushAt = 0;
  size_t lineLimit = 0;
  int fd = -1;
  std::string held;
  std::string description;
  bool describedByModule = false;
};

LogState& State() {
  static LogState state;
  return state;
}

// Never through a link another user planted: the mode set after the open
// is that of the user's own file.
int OpenFile(const std::u16string& path, int modeFlags) {
  const std::string name = FileSystemPath(path.c_str());
  int fd;
  do {
    fd = OpenWritableFile(name, O_WRONLY | O_CREAT | O_CLOEXEC | modeFlags, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) fchmod(fd, 0600);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Writes to the file, opening it for this write only when so set.
void WriteOut(CommsLogUser& user, std::string_view bytes) {
  LogState& state = State();
  if (!state.closeAfterWrite) {
    WriteAll(state.fd, bytes);
    return;
  }
  const int fd = OpenFile(state.path, O_APPEND);
  if (fd < 0) {
    user.ShowErrorBox(u"Couldn't  reopen logfile!!");
    return;
  }
  WriteAll(fd, bytes);
  close(fd);
}

void Flush(CommsLogUser& user) {
  LogState& state = State();
  if (state.held.empty()) return;
  WriteOut(user, state.held);
  state.held.clear();
}

// Each line on its own, so that no line limit cuts a dump.
void WriteLines(CommsLogUser& user, std::string_view lines) {
  while (!lines.empty()) {
    const size_t end = std::min(lines.find('\n'), lines.size() - 1);
    CommsLogWrite(user, lines.substr(0, end + 1));
    lines.remove_prefix(end + 1);
  }
}

std::string ModuleDescription() {
  const LogState& state = State();
  if (state.describedByModule) return state.description;
  const char* description = ThisCommsModule().Description;
  return description ? description : "";
}

}  // namespace

std::u16string CommsLogPath(std::u16string_view fileName) {
  const size_t separator = fileName.find_last_of(u"/\\");
  const std::u16string_view name = separator == std::u16string_view::npos ? fileName : fileName.substr(separator + 1);
  if (name.empty() || name == u"." || name == u"..") return {};
  const std::u16string directory = DefaultLogDirectory();
  if (directory.empty()) return {};
  return AddTrailingSlash(directory) + std::u16string(name);
}

bool CommsLogOpen(CommsLogUser& user, const CommsLogSettings& settings) {
  LogState& state = State();
  if (state.users > 0) {
    ++state.users;
    return true;
  }
  if (MessageBoxesOn() && user.AskUser(u"Do you require logging?", u"LOGGING", kAskYesNoWarning) != kAnswerYes)
    return false;
  state.path = CommsLogPath(settings.fileName);
  state.buffered = settings.buffered;
  state.closeAfterWrite = settings.closeAfterWrite;
  state.flushAt = std::min<size_t>(settings.bufferSize, kMostHeldBytes);
  state.lineLimit =
      settings.buffered ? kBufferedLineBytes : std::max<size_t>(settings.bufferSize, kSmallestLineUnits) - 1;
  state.held.clear();
  if (!state.path.empty()) {
    SHCreateDirectoryExW(nullptr, DefaultLogDirectory().c_str(), nullptr);
    state.fd = OpenFile(state.path, settings.mode == 'a' ? O_APPEND : O_TRUNC);
  }
  if (state.path.empty() || state.fd < 0) {
    user.ShowErrorBox(u"Logfile open unsuccessful!!");
    return false;
  }
  state.users = 1;
  state.started = true;
  std::string moduleName;
  Utf16ToLatin1(View(ThisCommsModule().ModuleName), moduleName);
  const char* version = ThisCommsModule().VersionText;
  WriteAll(state.fd, commslog::StartBanner(std::time(nullptr), moduleName, version ? version : "",
                                           ModuleDescription()));
  if (state.closeAfterWrite) {
    close(state.fd);
    state.fd = -1;
  }
  return true;
}

void CommsLogClose(CommsLogUser& user) {
  LogState& state = State();
  if (state.users == 0 || --state.users > 0) return;
  CommsLogWrite(user, commslog::StopBanner(std::time(nullptr)));
  Flush(user);
  if (state.fd >= 0) close(state.fd);
  state.fd = -1;
  state.started = false;
}

bool CommsLogRunning() { return State().started; }

void CommsLogWrite(CommsLogUser& user, std::string_view text) {
  LogState& state = State();
  if (!state.started) return;
  text = text.substr(0, state.lineLimit);
  if (!state.buffered) {
    WriteOut(user, text);
    return;
  }
  if (state.held.size() < kMostHeldBytes) state.held.append(text);
  if (state.held.size() >= state.flushAt) Flush(user);
}

void CommsLogHexDump(CommsLogUser& user, const uint8_t* bytes, size_t count) {
  if (bytes && CommsLogRunning()) WriteLines(user, commslog::HexDumpLines(bytes, count, true));
}

void CommsLogHexDumpShort(CommsLogUser& user, const uint8_t* bytes, size_t count) {
  if (bytes && CommsLogRunning()) WriteLines(user, commslog::HexDumpLines(bytes, count, false));
}

void CommsLogSetDescription(std::string description) {
  State().description = std::move(description);
  State().describedByModule = true;
}

}  // namespace ql
