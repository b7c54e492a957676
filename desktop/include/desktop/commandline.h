// The desktop program's command line: the session configuration files to
// open, another global INI file (-i), the frame flag (-f) and the initial
// arrangement of the session notebook (-at, -ah, -av), or a request for the
// usage (-h, --help). A flag starts with "-" or "/" and is named by its
// second character; "/" and "-" mean the same, except that an argument with
// a second "/" is an absolute path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ql::desktop {

class TCommandLine {
 public:
  // Notebook arrangements.
  static constexpr int32_t kArrangeNone = 0;
  static constexpr int32_t kArrangeTabbed = 1;
  static constexpr int32_t kArrangeHorizontal = 2;
  static constexpr int32_t kArrangeVertical = 3;

  // The program's arguments, its name first (skipped). True when no flag
  // was rejected; each rejected flag adds a line to Errors(). The text and
  // the errors start anew; file names are added to those of an earlier
  // parse.
  bool Parse(const std::vector<std::u16string>& arguments);

  // Every argument, each followed by one blank.
  const std::u16string& Text() const { return text_; }
  const std::vector<std::u16string>& FileNames() const { return fileNames_; }
  const std::u16string& IniFile() const { return iniFile_; }
  bool FrameFlag() const { return frameFlag_; }
  // -h (or any flag named "h") or --help: the usage was asked for.
  bool HelpAsked() const { return helpAsked_; }
  const std::u16string& Errors() const { return errors_; }
  int32_t ArrangeMode() const { return arrangeMode_; }

 private:
  // Takes the flag of an argument that begins with "-" or "/"; false when
  // it is rejected.
  bool TakeFlag(const std::u16string& argument, bool& expectIniFile);

  std::u16string text_;
  std::vector<std::u16string> fileNames_;
  std::u16string iniFile_;
  bool frameFlag_ = false;
  bool helpAsked_ = false;
  std::u16string errors_;
  int32_t arrangeMode_ = kArrangeNone;
};

// The usage: the program's arguments and flags, one line each, in English
// (it is printed before any language is loaded).
const char* CommandLineUsage();

}  // namespace ql::desktop
