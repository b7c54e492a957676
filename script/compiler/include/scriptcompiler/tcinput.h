// The source a script is compiled from: its main text and the stack of
// include files opened by its Include metacommands, read one character at a
// time, with the line and file every character comes from, and the list of
// source files whose names the compiled image keeps for run-time messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ql::script::compiler {

// The most include files open at once.
inline constexpr size_t kIncludeLimit = 16;
// The most bytes of source a compilation reads, the main text and every
// include file counted: the code of a larger source could not fit in an
// image, and reading it would only keep the caller waiting.
inline constexpr size_t kSourceLimit = size_t{1} << 20;
// The most characters of an include name that are taken.
inline constexpr size_t kIncludeNameRoom = 259;
// What ReadSourceChar answers once the whole input has been read.
inline constexpr int kEndOfSource = -1;

// How the scanner reports what it finds wrong: a composed message at the
// current position, or a fatal one. The compile-error reporters implement it.
class ScanReporter {
 public:
  virtual void ReportError(std::string_view message) = 0;
  virtual void ReportFatal(std::string_view message) = 0;

 protected:
  ~ScanReporter() = default;
};

// Where include files are found and read: the disk, or a stand-in.
class IncludeFiles {
 public:
  virtual bool Exists(const std::string& path) const = 0;
  // The file's bytes, or nothing when it cannot be read.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;

 protected:
  ~IncludeFiles() = default;
};

class DiskIncludeFiles final : public IncludeFiles {
 public:
  bool Exists(const std::string& path) const override;
  std::optional<std::string> Read(const std::string& path) const override;
};

// The image's constant segment, which the code generator lays out: adds a
// text with its terminating zero and answers its offset.
class ConstantStrings {
 public:
  virtual int32_t AddString(std::string_view text) = 0;

 protected:
  ~ConstantStrings() = default;
};

// An include name as written in a metacommand, and where the image's
// constant segment holds it (-1 until it is added there).
struct SourceFileEntry {
  std::string name;
  int32_t constantOffset = -1;
};

class SourceInput {
 public:
  // text: the main script text, which ends at its first zero byte.
  // scriptPath: the script file's path for messages, empty for a text alone.
  // includeDirectories: where relative include names are looked for, in order.
  SourceInput(std::string_view text, std::string scriptPath, std::vector<std::string> includeDirectories,
              const IncludeFiles& files);

  // Back to the start of the main text, line 1, no include file open.
  void Restart();

  // The next character, or kEndOfSource. Every file and the main text end
  // with one newline even when their last line has none; a zero byte ends
  // an include file as its end does.
  int ReadSourceChar();

  // The number of the main text's last line.
  int32_t LastMainLine() const;
  // The line and file index of the file being read (index 0: the main text).
  int32_t CurrentLine() const;
  int32_t CurrentFileIndex() const;
  // The name and extension, without directory, of the file being read.
  std::string CurrentFileName() const;

  // The name and extension of the file of a source-file index (0: the
  // main text).
  std::string FileNameOfIndex(int32_t fileIndex) const;

  // Counts the line that has ended; an include file opened on it is read
  // from here on.
  void CountLine();

  // Opens the include file found for the name, to be read once the current
  // line ends; reports the name when it is not found, and refuses a file
  // beyond the depth limit, or one that takes the source past its limit,
  // with a fatal error.
  void PushInclude(std::string_view name, ScanReporter& reporter);
  size_t IncludeDepth() const { return stack_.size(); }

  // Index 1 is the first entry.
  std::vector<SourceFileEntry>& SourceFiles() { return sourceFiles_; }
  // Where the constant segment holds the name of the source file: the
  // empty string (offset 0) for the main text and for an index beyond the
  // list; the name is added the first time it is asked for.
  int32_t FileNameOffset(int32_t fileIndex, ConstantStrings& constants);

 private:
  struct OpenFile {
    std::string path;
    std::string bytes;
    size_t next = 0;
    bool ended = false;
    int32_t line = 1;
    int32_t fileIndex = 0;
  };

  std::optional<std::string> FindInclude(std::string_view name) const;
  int32_t SourceFileIndex(std::string_view name);

  std::string text_;
  std::string scriptPath_;
  std::vector<std::string> includeDirectories_;
  const IncludeFiles& files_;
  size_t next_ = 0;
  int32_t line_ = 1;
  bool ended_ = false;
  // The bytes of the include files opened since the start.
  size_t includedBytes_ = 0;
  std::vector<OpenFile> stack_;
  std::optional<OpenFile> opened_;
  std::vector<SourceFileEntry> sourceFiles_;
};

// The message text of a translation key, narrowed for formatting.
std::string CompilerText(std::string_view key, std::string_view english);

}  // namespace ql::script::compiler
