#include "scriptcompiler/tcinput.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "framework/fileio.h"
#include "framework/paths.h"
#include "script/scriptlanguage.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::script::compiler {
namespace {

std::string FileNameOf(std::string_view path) {
  const std::string slashed = ToBackslashesA(path);
  return slashed.substr(ExtractFileDirA(slashed).size());
}

}  // namespace

std::string CompilerText(std::string_view key, std::string_view english) {
  return Utf16ToLatin1Lossy(ScriptTranslate(key, english));
}

bool DiskIncludeFiles::Exists(const std::string& path) const { return FileExistsA(path.c_str()); }

std::optional<std::string> DiskIncludeFiles::Read(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

SourceInput::SourceInput(std::string_view text, std::string scriptPath, std::vector<std::string> includeDirectories,
                         const IncludeFiles& files)
    : text_(text.substr(0, text.find('\0'))),
      scriptPath_(std::move(scriptPath)),
      includeDirectories_(std::move(includeDirectories)),
      files_(files) {}

void SourceInput::Restart() {
  stack_.clear();
  opened_.reset();
  next_ = 0;
  line_ = 1;
  ended_ = false;
  includedBytes_ = 0;
}

int SourceInput::ReadSourceChar() {
  while (!stack_.empty()) {
    OpenFile& top = stack_.back();
    if (!top.ended) {
      const char c = top.next < top.bytes.size() ? top.bytes[top.next] : '\0';
      if (c != '\0') {
        ++top.next;
        return static_cast<unsigned char>(c);
      }
      top.ended = true;
      return '\n';
    }
    stack_.pop_back();
  }
  if (next_ < text_.size()) return static_cast<unsigned char>(text_[next_++]);
  if (!ended_) {
    ended_ = true;
    return '\n';
  }
  return kEndOfSource;
}

int32_t SourceInput::LastMainLine() const {
  const auto newlines = static_cast<int32_t>(std::count(text_.begin(), text_.end(), '\n'));
  return std::max(1, newlines + (!text_.empty() && text_.back() != '\n' ? 1 : 0));
}

int32_t SourceInput::CurrentLine() const { return stack_.empty() ? line_ : stack_.back().line; }

int32_t SourceInput::CurrentFileIndex() const { return stack_.empty() ? 0 : stack_.back().fileIndex; }

std::string SourceInput::CurrentFileName() const {
  return FileNameOf(stack_.empty() ? scriptPath_ : stack_.back().path);
}

std::string SourceInput::FileNameOfIndex(int32_t fileIndex) const {
  if (fileIndex <= 0 || static_cast<size_t>(fileIndex) > sourceFiles_.size()) return FileNameOf(scriptPath_);
  return FileNameOf(sourceFiles_[static_cast<size_t>(fileIndex) - 1].name);
}

void SourceInput::CountLine() {
  if (stack_.empty()) {
    ++line_;
  } else {
    ++stack_.back().line;
  }
  if (opened_) {
    stack_.push_back(std::move(*opened_));
    opened_.reset();
  }
}

std::optional<std::string> SourceInput::FindInclude(std::string_view name) const {
  if (IsAbsolutePathA(name)) {
    const std::string path = ToBackslashesA(name);
    if (files_.Exists(path)) return path;
    return std::nullopt;
  }
  for (const std::string& directory : includeDirectories_) {
    const std::string path = ToBackslashesA(MakeFullPathA(directory, name));
    if (files_.Exists(path)) return path;
  }
  return std::nullopt;
}

int32_t SourceInput::SourceFileIndex(std::string_view name) {
  for (size_t i = 0; i < sourceFiles_.size(); ++i) {
    if (EqualsNoCaseA(sourceFiles_[i].name, name)) return static_cast<int32_t>(i + 1);
  }
  sourceFiles_.push_back({std::string(name), -1});
  return static_cast<int32_t>(sourceFiles_.size());
}

int32_t SourceInput::FileNameOffset(int32_t fileIndex, ConstantStrings& constants) {
  if (fileIndex <= 0 || static_cast<size_t>(fileIndex) > sourceFiles_.size()) return 0;
  SourceFileEntry& entry = sourceFiles_[static_cast<size_t>(fileIndex) - 1];
  if (entry.constantOffset < 0) entry.constantOffset = constants.AddString(entry.name);
  return entry.constantOffset;
}

void SourceInput::PushInclude(std::string_view name, ScanReporter& reporter) {
  if (stack_.size() >= kIncludeLimit) {
    reporter.ReportFatal(FormatA(CompilerText("tcinput_cpp_299", "Too many nested include files - limit = %d"),
                                  static_cast<int32_t>(kIncludeLimit)));
    return;
  }
  const std::optional<std::string> path = FindInclude(name);
  std::optional<std::string> bytes;
  if (path) bytes = files_.Read(*path);
  if (!bytes) {
    reporter.ReportError(FormatA(CompilerText("tcinput_cpp_214", "could not open include file %s"), name));
    return;
  }
  if (bytes->size() > kSourceLimit - std::min(kSourceLimit, text_.size() + includedBytes_)) {
    reporter.ReportFatal(FormatA(CompilerText("tcinput_cpp_source_limit",
                                              "include file %s takes the script's source past %d bytes"),
                                 name, static_cast<int32_t>(kSourceLimit)));
    return;
  }
  includedBytes_ += bytes->size();
  OpenFile file;
  file.path = *path;
  file.bytes = std::move(*bytes);
  file.fileIndex = SourceFileIndex(name);
  opened_ = std::move(file);
}

}  // namespace ql::script::compiler
