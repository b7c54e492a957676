// A script task's numbered file channels (#1 to #254) and its file and
// directory built-ins. A channel holds no open file between statements:
// it keeps the absolute path resolved when it was opened, its mode and a
// byte position, and every statement opens the file again, works at the
// position, saves the new one and closes the file, so that other programs
// can use it meanwhile. The task keeps a current directory of its own,
// against which every relative path of its built-ins is resolved; ChDir
// moves it and nothing else in the process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "script/builtintable.h"
#include "script/pathconfinement.h"
#include "script/scripttask.h"

namespace ql::script {

class ChannelTable {
 public:
  static constexpr int32_t kChannels = 254;
  // Reads of lines and numbers take at most this many bytes at once.
  static constexpr size_t kReadBytes = 512;

  // directory: the task's first current directory; the process's when
  // empty.
  explicit ChannelTable(std::string directory = {});

  // Runs file built-in id on the task; false when the id is not one.
  bool Call(TScriptTask& task, int32_t id);

  const std::string& Directory() const { return directory_; }
  // A script path as an absolute one: relative paths against the task's
  // directory.
  std::string Resolve(std::string_view path) const;
  // From now on every file and folder of the built-ins lies inside the
  // folder, which becomes the task's directory: a path outside it is
  // refused with error 70.
  void ConfineTo(const std::string& folder);

 private:
  struct FileChannel {
    std::string path;
    int32_t mode = 0;
    int64_t position = 0;
    // Bytes written since the last line end, for the print zones.
    int64_t column = 0;
  };
  class OpenFile;

  // The channel of a script's number: error 52 (and null) for a number
  // outside 1 to 254 or a channel not open.
  FileChannel* ChannelOf(TScriptTask& task, int32_t number);

  // The handlers of QL_CHANNEL_BUILTINS; id is the number called.
  void Open(TScriptTask& task, int32_t id);
  void Close(TScriptTask& task, int32_t id);
  void CloseAll(TScriptTask& task, int32_t id);
  void FreeFile(TScriptTask& task, int32_t id);
  void Print(TScriptTask& task, int32_t id);
  void InputItems(TScriptTask& task, int32_t id);
  void LineInput(TScriptTask& task, int32_t id);
  void InputBytes(TScriptTask& task, int32_t id);
  void EndOfFile(TScriptTask& task, int32_t id);
  void LengthOfFile(TScriptTask& task, int32_t id);
  void Seek(TScriptTask& task, int32_t id);
  void FileAttr(TScriptTask& task, int32_t id);

  // Reading at a channel's position: a line (error 62 at the end of the
  // file), an integer, a real; 0 or a run-time error number.
  int32_t ReadLine(OpenFile& file, FileChannel& channel, std::string& line);
  int32_t ReadNumber(OpenFile& file, FileChannel& channel, bool real, double& value);

  void Kill(TScriptTask& task, int32_t id);
  void Name(TScriptTask& task, int32_t id);
  void MakeDirectory(TScriptTask& task, int32_t id);
  void RemoveDirectory(TScriptTask& task, int32_t id);
  void ChangeDirectory(TScriptTask& task, int32_t id);
  void ChangeDrive(TScriptTask& task, int32_t id);
  void FileExists(TScriptTask& task, int32_t id);
  void FileRename(TScriptTask& task, int32_t id);
  void FileDelete(TScriptTask& task, int32_t id);
  void FileCopy(TScriptTask& task, int32_t id);

  // The resolved path of a script path, or nothing after error 70 when the
  // task is confined and the path lies outside its folder.
  std::optional<std::string> Permitted(TScriptTask& task, std::string_view path) const;

  std::string directory_;
  std::optional<PathConfinement> confinement_;
  std::array<std::unique_ptr<FileChannel>, kChannels> channels_;
  // The one buffer of the task's line and number reads.
  std::array<char, kReadBytes + 1> lineBuffer_{};
};

}  // namespace ql::script
