// Scans a text with include files held in memory and writes the tokens as
// one line of short forms, so that a case of the scanner stays one line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tcscanner.h"

namespace ql::script::compiler::test {

class MemoryIncludeFiles final : public IncludeFiles {
 public:
  std::map<std::string, std::string> files;

  bool Exists(const std::string& path) const override { return files.count(path) != 0; }
  std::optional<std::string> Read(const std::string& path) const override {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
};

// A few built-in names ("Mid$", "Len") and one procedure ("Greet").
class StubCatalogue final : public NameCatalogue {
 public:
  bool IsBuiltinName(std::string_view name) const override { return name == "Mid$" || name == "Len"; }
  bool IsProcName(std::string_view name) const override { return name == "Greet"; }
};

class RecordingReporter final : public ScanReporter {
 public:
  std::vector<std::string> messages;

  void ReportError(std::string_view message) override { messages.push_back(std::string(message)); }
  void ReportFatal(std::string_view message) override { messages.push_back("fatal: " + std::string(message)); }
};

// A token's short form: EOL, id:x, int:255, long:10, sgl:1.5, dbl:1.5,
// str:ab, date:1/2, kw:If, proc:Mid$, op:>=, or the character in quotes.
std::string ShortForm(const Token& token);

struct ScanResult {
  // The short forms, each followed by "@line" when withLines is set.
  std::string tokens;
  std::vector<std::string> messages;
};

ScanResult ScanText(const std::string& text, const MemoryIncludeFiles& files, bool withLines = false);

}  // namespace ql::script::compiler::test
