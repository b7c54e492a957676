/*
 * Carries out the script's file statements and functions on numbered channels. A channel remembers
 * a path, a mode, a position and a print column but holds no open descriptor: a statement that
 * needs the file opens it again through OpenFile and moves the saved position on itself. Call
 * picks the method for a built-in's id; the method pops its arguments from the task's stack,
 * pushes a result if it has one, and raises failures on the task as numbered errors. Paths named
 * by the script go through Permitted, which resolves them against the table's own directory and
 * applies the confinement if one is set.
 */
#include "script/filechannels.h"

#include "platform/files.h"
#include "script/printitems.h"
#include "script/scripterrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace ql::script {
namespace {

// These values come from the script's stack in Open and go back to it in FileAttr, so scripts
// depend on them.
constexpr int32_t kModeInput = 1;
constexpr int32_t kModeOutput = 2;
constexpr int32_t kModeAppend = 8;
constexpr size_t kCopyBlock = 8096;

bool ParentExists(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  struct stat info {};
  // A bare file name has an empty parent, which counts as existing.
  return parent.empty() || (::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

// Why an open failed, as the run time numbers it.
int32_t OpenError(int error, const std::string& path) {
  switch (error) {
    // The system reports ENOENT for a missing file and for a missing folder alike; looking at the
    // parent tells the two apart.
    case ENOENT: return ParentExists(path) ? kErrorFileNotFound : kErrorPathNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EMFILE: case ENFILE: return kErrorTooManyFiles;
    case EACCES: case EPERM: case EROFS: case ETXTBSY: return kErrorPermissionDenied;
    default: return kErrorBadFileName;
  }
}

// The errors of FileCopy by the system's error number.
int32_t CopyError(int error) {
  switch (error) {
    // Unlike OpenError, this does not look at the parent, so a missing folder is also reported as
    // a missing file.
    case ENOENT: return kErrorFileNotFound;
    case EACCES: case EPERM: case EROFS: return kErrorPermissionDenied;
    case EMFILE: case ENFILE: return kErrorTooManyFiles;
    default: return kErrorDeviceError;
  }
}

// A file descriptor closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    // A failed open leaves -1 here, and there is nothing to close.
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, and by the second time it could belong to another
  // file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Renames without replacing an existing target, as the scripts expect.
int RenameNoReplace(const std::string& from, const std::string& to) {
  // The kernel tests for the target and renames in one step, so no other process can create the
  // target in between; an existing one fails with EEXIST.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

}  // namespace

// A channel's file for the length of one statement, at the saved position.
class ChannelTable::OpenFile {
 public:
  // The flags here neither create nor truncate: what earlier statements wrote must survive, and a
  // file deleted since Open gives an error instead of a new empty file.
  explicit OpenFile(const FileChannel& channel)
      : descriptor_(channel.mode == kModeInput ? ::open(channel.path.c_str(), O_RDONLY | O_CLOEXEC)
                                               : ql::OpenWritableFile(channel.path, O_RDWR | O_CLOEXEC, 0)) {
    // Reads and writes pass their own position to pread and pwrite, so the seek serves as a test:
    // it fails for a negative position and for a file that cannot seek, such as a pipe.
    if (descriptor_.IsOpen() && ::lseek(descriptor_.Get(), channel.position, SEEK_SET) < 0) failed_ = true;
  }
  // Error 57 when the file could not be opened again.
  bool Ok() const { return descriptor_.IsOpen() && !failed_; }
  int Fd() const { return descriptor_.Get(); }
  int64_t Size() const {
    struct stat info {};
    return ::fstat(descriptor_.Get(), &info) == 0 ? info.st_size : 0;
  }
  // Up to size bytes at the position; how many were read.
  size_t ReadAt(int64_t position, char* bytes, size_t size) const {
    // pread may deliver less than asked, so it is repeated until the buffer is full. End of file
    // and a read error both end the loop, and the caller sees only the shorter count.
    size_t total = 0;
    while (total < size) {
      const ssize_t got = ::pread(descriptor_.Get(), bytes + total, size - total, position + static_cast<int64_t>(total));
      if (got <= 0) break;
      total += static_cast<size_t>(got);
    }
    return total;
  }

 private:
  Descriptor descriptor_;
  bool failed_ = false;
};

ChannelTable::ChannelTable(std::string directory) : directory_(std::move(directory)) {
  if (directory_.empty()) {
    // The overload with an error code does not throw; if the current directory cannot be had,
    // directory_ stays empty and relative paths remain relative.
    std::error_code error;
    directory_ = std::filesystem::current_path(error).string();
  }
}

std::string ChannelTable::Resolve(std::string_view path) const {
  const std::filesystem::path given(path);
  if (given.is_absolute()) return given.lexically_normal().string();
  // The path is normalised as text, without looking at the disk: with the directory /data/jobs,
  // ../a.txt becomes /data/a.txt.
  return (std::filesystem::path(directory_) / given).lexically_normal().string();
}

void ChannelTable::ConfineTo(const std::string& folder) {
  confinement_.emplace(folder);
  // Relative names now start from the confinement's folder instead of the previous directory.
  directory_ = confinement_->Folder();
}

// An empty result means the error has already been raised, so callers just stop or push their
// default result.
std::optional<std::string> ChannelTable::Permitted(TScriptTask& task, std::string_view path) const {
  std::string resolved = Resolve(path);
  if (confinement_ && !confinement_->Permits(resolved)) {
    task.RaiseError(kErrorPermissionDenied);
    return std::nullopt;
  }
  return resolved;
}

bool ChannelTable::Call(TScriptTask& task, int32_t id) {
  using Owner = ChannelTable;
  static constexpr BuiltinTable<ChannelTable> kTable({QL_CHANNEL_BUILTINS(QL_BUILTIN_ROW)});
  return kTable.Call(*this, task, id);
}

// Channel numbers start at 1 and slots at 0, so channel n lives in slot n - 1. A null result means
// the error has already been raised.
ChannelTable::FileChannel* ChannelTable::ChannelOf(TScriptTask& task, int32_t number) {
  if (number < 1 || number > kChannels || !channels_[number - 1]) {
    task.RaiseError(kErrorBadChannel);
    return nullptr;
  }
  return channels_[number - 1].get();
}

// The lowest channel not open, 0 when all are.
void ChannelTable::FreeFile(TScriptTask& task, int32_t) {
  int32_t free = 0;
  // The loop stops at the first free slot: with channels 1 and 3 open the answer is 2. Nothing is
  // reserved, so a second call before an Open gives the same number.
  for (int32_t slot = 0; slot < kChannels && free == 0; ++slot)
    if (!channels_[slot]) free = slot + 1;
  task.Stack().PushInteger(free);
}

// Reset: every channel closed.
void ChannelTable::CloseAll(TScriptTask&, int32_t) {
  // No descriptor is open between statements, so dropping the record is all that closing takes.
  for (auto& channel : channels_) channel.reset();
}

void ChannelTable::Open(TScriptTask& task, int32_t) {
  // All three arguments are popped before the first check, so a refused Open leaves the stack as
  // balanced as a successful one.
  const std::string name = task.Stack().PopText();
  const int32_t mode = task.Stack().PopInteger();
  const int32_t number = task.Stack().PopInteger();
  if (number < 1 || number > kChannels) return task.RaiseError(kErrorBadChannel);
  if (channels_[number - 1]) return task.RaiseError(kErrorFileAlreadyOpen);
  int flags = 0;
  switch (mode) {
    // Of the three modes only Output creates a missing file and empties an existing one; the other
    // two need the file to be there.
    case kModeInput: flags = O_RDONLY; break;
    case kModeOutput: flags = O_RDWR | O_CREAT | O_TRUNC; break;
    case kModeAppend: flags = O_RDWR; break;
    default: return task.RaiseError(kErrorBadFileMode);
  }
  std::optional<std::string> path = Permitted(task, name);
  if (!path) return;
  auto channel = std::make_unique<FileChannel>();
  channel->path = std::move(*path);
  channel->mode = mode;
  // A file that is written is never reached through another user's link.
  const Descriptor file(mode == kModeInput ? ::open(channel->path.c_str(), flags | O_CLOEXEC)
                                           : ql::OpenWritableFile(channel->path, flags | O_CLOEXEC, 0666));
  if (!file.IsOpen()) return task.RaiseError(OpenError(errno, channel->path));
  struct stat info {};
  // Linux lets a directory be opened for reading, so the open alone does not rule one out.
  if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode)) return task.RaiseError(kErrorBadFileName);
  // The end is looked up only here. Later statements write at the saved position, even if the file
  // has grown by other means.
  if (mode == kModeAppend) channel->position = ::lseek(file.Get(), 0, SEEK_END);
  // The slot is filled last, so after an error the channel number is still free.
  channels_[number - 1] = std::move(channel);
}

void ChannelTable::Close(TScriptTask& task, int32_t) {
  const int32_t count = task.Stack().PopInteger();
  int32_t failure = 0;
  // The count comes from the stack, so the state check ends the loop as soon as the task stops
  // running.
  for (int32_t i = 0; i < count && task.State() == TScriptTask::kRunning; ++i) {
    const int32_t number = task.Stack().PopInteger();
    // After a bad number the rest are popped but not closed. If 1, 9 and 2 are popped and 9 is not
    // open, 1 is closed, 2 stays open and the error is raised at the end.
    if (failure != 0) continue;
    if (number < 1 || number > kChannels || !channels_[number - 1])
      failure = kErrorBadChannel;
    else
      channels_[number - 1].reset();
  }
  if (failure != 0) task.RaiseError(failure);
}

void ChannelTable::Print(TScriptTask& task, int32_t) {
  OperandStack& stack = task.Stack();
  const int32_t count = stack.PopInteger();
  // The count includes the channel number. With a count of 0 the number becomes 0, which ChannelOf
  // refuses.
  const int32_t number = count > 0 ? stack.PopInteger() : 0;
  // The entries after the channel: the separator that follows it, then
  // each item's text with the separator after it.
  const std::vector<PrintEntry> entries = PopPrintEntries(task, count - 1);
  FileChannel* channel = ChannelOf(task, number);
  if (!channel) return;
  OpenFile file(*channel);
  if (!file.Ok()) return task.RaiseError(kErrorDeviceError);
  // The text is laid out with a copy of the column. The channel's own column moves in the loop
  // with the bytes really written, so it still agrees with the position when a write fails
  // halfway.
  int64_t column = channel->column;
  const std::string bytes = PrintText(entries, column);
  // This comes before the mode check, so printing nothing to an Input channel raises no error.
  if (bytes.empty()) return;
  if (channel->mode == kModeInput) return task.RaiseError(kErrorPermissionDenied);
  size_t done = 0;
  // pwrite may take only part: if 6 of 10 bytes go out, column and position move by 6 and the next
  // round writes the remaining 4.
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(file.Fd(), bytes.data() + done, bytes.size() - done, channel->position);
    if (put <= 0) return task.RaiseError(kErrorDeviceError);
    channel->column = ColumnAfter(channel->column, std::string_view(bytes).substr(done, static_cast<size_t>(put)));
    done += static_cast<size_t>(put);
    channel->position += put;
  }
}

// Reads one buffer at most, so a line longer than kReadBytes comes back in pieces, the next call
// going on where this one stopped. A last line without a line feed is returned like the others;
// only a position at or past the end is an error.
int32_t ChannelTable::ReadLine(OpenFile& file, FileChannel& channel, std::string& line) {
  line.clear();
  if (channel.position >= file.Size()) return kErrorInputPastEnd;
  const size_t got = file.ReadAt(channel.position, lineBuffer_.data(), kReadBytes);
  size_t used = got;
  bool ended = false;
  for (size_t k = 0; k < got; ++k) {
    const char c = lineBuffer_[k];
    if (c == '\n') {
      used = k + 1;
      break;
    }
    // A zero byte ends the text but not the line: the scan goes on to the line feed so that the
    // next read starts on a new line. The bytes a, b, zero, c, line feed give "ab" and move the
    // position by 5.
    if (c == '\0') ended = true;
    if (c != '\r' && !ended) line.push_back(c);
  }
  channel.position += static_cast<int64_t>(used);
  return 0;
}

// Skips white space, takes a sign and then the longest number. A space followed by -12 and a line
// feed gives -12 and moves the position by 4, leaving the line feed. Where no number stands, the
// value is 0 and no error is reported.
int32_t ChannelTable::ReadNumber(OpenFile& file, FileChannel& channel, bool real, double& value) {
  value = 0;
  const size_t got = file.ReadAt(channel.position, lineBuffer_.data(), kReadBytes);
  const char* begin = lineBuffer_.data();
  const char* end = begin + got;
  const char* at = begin;
  while (at < end && (*at == ' ' || (*at >= '\t' && *at <= '\r'))) ++at;
  const char* digits = at;
  bool negative = false;
  // from_chars accepts no plus sign, so the sign is taken off beforehand.
  if (digits < end && (*digits == '+' || *digits == '-')) negative = *digits++ == '-';
  const char* stop = digits;
  if (real) {
    double parsed = 0;
    const auto result = std::from_chars(digits, end, parsed, std::chars_format::general);
    // A real out of range still counts as read: from_chars leaves parsed at 0 but points past the
    // digits, so the position moves beyond them.
    if (result.ec != std::errc::invalid_argument) {
      stop = result.ptr;
      value = negative ? -parsed : parsed;
    }
  } else {
    int64_t whole = 0;
    // The sum stops growing at 2147483648, so a long row of digits cannot overflow. That is one
    // above the largest positive value, so that -2147483648 can be reached: 3000000000 ends as
    // 2147483647, and with a minus as -2147483648.
    for (; stop < end && *stop >= '0' && *stop <= '9'; ++stop)
      whole = std::min<int64_t>(whole * 10 + (*stop - '0'), int64_t{INT32_MAX} + 1);
    if (negative) whole = -whole;
    value = static_cast<double>(std::clamp<int64_t>(whole, INT32_MIN, INT32_MAX));
  }
  // Nothing read: the position stays where it was.
  if (stop != digits) channel.position += stop - begin;
  return 0;
}

void ChannelTable::InputItems(TScriptTask& task, int32_t) {
  OperandStack& stack = task.Stack();
  const int32_t count = stack.PopInteger();
  const int32_t number = count > 0 ? stack.PopInteger() : 0;
  std::vector<uint32_t> cells;
  // Starts at 1 because the count includes the channel number already popped. The targets are
  // collected before the channel is checked, which keeps the stack balanced on an error.
  for (int32_t i = 1; i < count && task.State() == TScriptTask::kRunning; ++i)
    cells.push_back(static_cast<uint32_t>(stack.PopInteger()));
  FileChannel* channel = ChannelOf(task, number);
  if (!channel) return;
  OpenFile file(*channel);
  if (!file.Ok()) return task.RaiseError(kErrorDeviceError);
  int32_t firstError = 0;
  for (const uint32_t target : cells) {
    // Any scalar cell will do, for the cell's own type decides how its value is read. Null means
    // that a fatal error has already been raised.
    ScriptCell* cell = task.Variables().Check(target, kTypeNone, 0, true);
    if (!cell) return;
    int32_t error = 0;
    ScriptValue value;
    value.type = cell->type;
    if (cell->type == kTypeString || cell->type == kTypeVariant) {
      std::string line;
      error = ReadLine(file, *channel, line);
      // At the end of the file a String or Variant keeps its old value, whereas a number cell is
      // set to 0 below.
      if (error == 0) task.Variables().StoreText(target, line);
    } else {
      const bool real = cell->type == kTypeSingle || cell->type == kTypeDouble;
      double read = 0;
      error = ReadNumber(file, *channel, real, read);
      if (cell->type == kTypeSingle)
        value.single = static_cast<float>(read);
      else if (cell->type == kTypeDouble)
        value.real = read;
      else
        value.whole = static_cast<int32_t>(read);
      task.Variables().Store(target, value);
    }
    // An error does not stop the loop: the remaining targets are still read, and the first error
    // is raised once at the end.
    if (firstError == 0) firstError = error;
  }
  if (firstError != 0) task.RaiseError(firstError);
}

void ChannelTable::LineInput(TScriptTask& task, int32_t) {
  const int32_t number = task.Stack().PopInteger();
  const auto cell = static_cast<uint32_t>(task.Stack().PopInteger());
  FileChannel* channel = ChannelOf(task, number);
  if (!channel) return;
  OpenFile file(*channel);
  if (!file.Ok()) return task.RaiseError(kErrorDeviceError);
  std::string line;
  // On an error the target cell keeps its value.
  if (const int32_t error = ReadLine(file, *channel, line); error != 0) return task.RaiseError(error);
  task.Variables().StoreText(cell, line);
}

void ChannelTable::InputBytes(TScriptTask& task, int32_t id) {
  const bool asString = id == builtin::kInputString;
  const int32_t count = task.Stack().PopInteger();
  const int32_t number = task.Stack().PopInteger();
  std::string text;
  // This is a function, so each way out must push one result, or the script would go on with a
  // value missing from its stack. The lambda refers to text and pushes what it holds at that
  // moment.
  const auto push = [&] {
    if (asString)
      task.Stack().PushString(ScriptString::Create(task, text));
    else
      task.Stack().PushVariant(ScriptVariant::CreateText(task, text));
  };
  if (count <= 0) {
    task.RaiseError(kErrorIllegalCall);
    return push();
  }
  // The text is padded to the count: it must fit before it is made.
  if (!ScriptString::Fits(task, static_cast<size_t>(count))) return push();
  FileChannel* channel = ChannelOf(task, number);
  if (!channel) return push();
  OpenFile file(*channel);
  if (!file.Ok()) {
    task.RaiseError(kErrorDeviceError);
    return push();
  }
  // What the file holds from the position, but no more than asked.
  const int64_t available = std::max<int64_t>(0, file.Size() - channel->position);
  text.resize(static_cast<size_t>(std::min<int64_t>(count, available)));
  const size_t got = file.ReadAt(channel->position, text.data(), text.size());
  // The read may bring less than the size promised, for instance when the file shrinks in between.
  text.resize(got);
  channel->position += static_cast<int64_t>(got);
  // With 10 bytes asked and 4 left, the position moves by 4, the error is raised and the result is
  // those 4 bytes followed by 6 spaces.
  if (got < static_cast<size_t>(count)) {
    task.RaiseError(kErrorInputPastEnd);
    text.resize(static_cast<size_t>(count), ' ');
  }
  push();
}

void ChannelTable::EndOfFile(TScriptTask& task, int32_t) {
  FileChannel* channel = ChannelOf(task, task.Stack().PopInteger());
  int32_t atEnd = 0;
  if (channel) {
    OpenFile file(*channel);
    if (file.Ok())
      atEnd = channel->position >= file.Size() ? 1 : 0;
    else
      task.RaiseError(kErrorDeviceError);
  }
  task.Stack().PushInteger(atEnd);
}

void ChannelTable::LengthOfFile(TScriptTask& task, int32_t) {
  FileChannel* channel = ChannelOf(task, task.Stack().PopInteger());
  int64_t size = 0;
  if (channel) {
    OpenFile file(*channel);
    if (file.Ok())
      size = file.Size();
    else
      task.RaiseError(kErrorDeviceError);
  }
  // A Long has 32 bits, so a larger file reports 2147483647.
  task.Stack().PushLong(static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX)));
}

void ChannelTable::Seek(TScriptTask& task, int32_t) {
  const int32_t number = task.Stack().PopInteger();
  const int32_t position = task.Stack().PopLong();
  // The position is kept as a byte offset from 0 and is not compared with the file here; a line
  // read from beyond the end then fails with the input-past-end error.
  if (FileChannel* channel = ChannelOf(task, number)) channel->position = position;
}

void ChannelTable::FileAttr(TScriptTask& task, int32_t) {
  const int32_t number = task.Stack().PopInteger();
  // The second argument is popped to keep the stack balanced; the answer is the mode whatever its
  // value.
  task.Stack().PopInteger();
  const FileChannel* channel = ChannelOf(task, number);
  task.Stack().PushInteger(channel ? channel->mode : 0);
}

void ChannelTable::Kill(TScriptTask& task, int32_t) {
  const std::optional<std::string> path = Permitted(task, task.Stack().PopText());
  if (path && ::unlink(path->c_str()) != 0)
    task.RaiseError(errno == ENOENT ? kErrorPathNotFound : kErrorPermissionDenied);
}

void ChannelTable::Name(TScriptTask& task, int32_t) {
  const std::optional<std::string> from = Permitted(task, task.Stack().PopText());
  // The second name is popped even when the first was refused, so both arguments leave the stack.
  const std::optional<std::string> to = Permitted(task, task.Stack().PopText());
  if (from && to && RenameNoReplace(*from, *to) != 0)
    task.RaiseError(errno == EACCES || errno == EPERM ? kErrorPermissionDenied : kErrorFileNotFound);
}

void ChannelTable::MakeDirectory(TScriptTask& task, int32_t) {
  // Creates one level only: a missing parent gives the bad-file-name error, and a folder that
  // already exists gives permission denied.
  const std::optional<std::string> path = Permitted(task, task.Stack().PopText());
  if (path && ::mkdir(path->c_str(), 0777) != 0)
    task.RaiseError(errno == ENOENT ? kErrorBadFileName : kErrorPermissionDenied);
}

void ChannelTable::RemoveDirectory(TScriptTask& task, int32_t) {
  const std::optional<std::string> path = Permitted(task, task.Stack().PopText());
  // rmdir removes only an empty directory; one with contents gives permission denied.
  if (path && ::rmdir(path->c_str()) != 0)
    task.RaiseError(errno == ENOENT ? kErrorPathNotFound : kErrorPermissionDenied);
}

void ChannelTable::ChangeDirectory(TScriptTask& task, int32_t) {
  const std::optional<std::string> path = Permitted(task, task.Stack().PopText());
  if (!path) return;
  struct stat info {};
  if (::stat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return task.RaiseError(kErrorPathNotFound);
  // Only this table's directory changes, not that of the process. Open channels are unaffected,
  // for they keep the path resolved when they were opened.
  directory_ = *path;
}

// There are no drive letters: an empty text does nothing, a letter is a
// drive that is not there.
void ChannelTable::ChangeDrive(TScriptTask& task, int32_t) {
  if (!task.Stack().PopText().empty()) task.RaiseError(kErrorDeviceUnavailable);
}

void ChannelTable::FileExists(TScriptTask& task, int32_t) {
  const std::optional<std::string> path = Permitted(task, task.Stack().PopText());
  // A directory counts as existing too. A refused path raises its error and still pushes 0, so the
  // function has a result.
  task.Stack().PushInteger(path && ::access(path->c_str(), F_OK) == 0 ? 1 : 0);
}

void ChannelTable::FileRename(TScriptTask& task, int32_t) {
  const std::optional<std::string> from = Permitted(task, task.Stack().PopText());
  const std::optional<std::string> to = Permitted(task, task.Stack().PopText());
  if (!from || !to || RenameNoReplace(*from, *to) == 0) return;
  // Unlike Name, this gives an existing target an error number of its own.
  task.RaiseError(errno == ENOENT ? kErrorFileNotFound : errno == EEXIST ? kErrorFileAlreadyExists : kErrorDeviceError);
}

void ChannelTable::FileDelete(TScriptTask& task, int32_t) {
  const std::optional<std::string> path = Permitted(task, task.Stack().PopText());
  if (!path || ::unlink(path->c_str()) == 0) return;
  // The system call is the one Kill makes, but a missing file has a different number here, so the
  // two cannot share their error handling.
  task.RaiseError(errno == ENOENT                    ? kErrorFileNotFound
                  : errno == EACCES || errno == EPERM ? kErrorPermissionDenied
                                                      : kErrorDeviceError);
}

void ChannelTable::FileCopy(TScriptTask& task, int32_t) {
  const std::optional<std::string> from = Permitted(task, task.Stack().PopText());
  const std::optional<std::string> to = Permitted(task, task.Stack().PopText());
  if (!from || !to) return;
  // The source is opened first, so a missing one is reported before the target is created or
  // emptied.
  const Descriptor source(::open(from->c_str(), O_RDONLY | O_CLOEXEC));
  if (!source.IsOpen()) return task.RaiseError(CopyError(errno));
  const Descriptor target(ql::OpenWritableFile(*to, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!target.IsOpen()) return task.RaiseError(CopyError(errno));
  std::vector<char> block(kCopyBlock);
  for (;;) {
    const ssize_t got = ::read(source.Get(), block.data(), block.size());
    if (got == 0) return;
    if (got < 0) return task.RaiseError(CopyError(errno));
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(target.Get(), block.data() + done, static_cast<size_t>(got - done));
      // A write that returns 0 sets no errno, so EIO takes its place and becomes the device error.
      if (put <= 0) return task.RaiseError(CopyError(put < 0 ? errno : EIO));
      done += put;
    }
  }
}

}  // namespace ql::script
