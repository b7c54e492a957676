// Emulation cases written as text and run on an EmulationHarness: host
// bytes and keys in, the expected rows, cells, attributes, cursor and
// answers out. One command a line; '#' starts a comment line.
//
//   case <name>              a new case, on a fresh harness
//   host "<bytes>"           host bytes through the parser
//   type "<text>"            typed text (UTF-8 in the script)
//   key <n>                  an emulation key
//   pckey <code> [<char> [<shift>]]
//                            a press of a PC key, with its character (0xFFFF
//                            for none) and its shift state
//   row <n> "<text>"         row n's text, without trailing blanks
//   screen <n>               the rows from n on, one a following line
//   |<text>                    written after a '|' (trailing blanks ignored)
//   cell <row> <col> "<c>"   the character of one cell
//   attr <row> <col> <flags> <background> <foreground>
//   cursor <row> <col>       where the cursor is
//   sent "<bytes>"           what went to the host since the last `sent`
//   bells <n>                how often the module rang so far
//
// Numbers are decimal or 0x hexadecimal, none negative. In quoted texts \e
// is ESC, \a \b \t \n \r are 7, 8, 9, 10 and 13, \xHH a byte of that
// value, \\ and \" the character itself. The lines before the first `case`
// are a case of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testing/emulationharness.h"

namespace ql::testing {

class EmulationScript {
 public:
  // The harness of one case: a new session of the module under test.
  using HarnessMaker = std::function<std::unique_ptr<EmulationHarness>()>;

  // A script read from text; `name` starts each of its failures.
  explicit EmulationScript(std::string_view text, std::string name = "script");
  // A script read from a file; a file that cannot be read is a failure.
  static EmulationScript FromFile(const std::filesystem::path& path);

  // Runs each case on a harness of its own: every line that did not read
  // and every expectation that did not hold, as "<name>:<line>: <what>";
  // none when the script passed.
  std::vector<std::string> Run(const HarnessMaker& makeHarness) const;

  // The names of the cases, in order.
  std::vector<std::string> CaseNames() const;
  // The host bytes of each case, its `host` lines joined, in case order.
  std::vector<std::string> HostStreams() const;

 private:
  struct Step {
    int line;
    std::string command;
    std::vector<int64_t> numbers;
    std::string text;
  };
  struct Case {
    std::string name;
    int line;
    std::vector<Step> steps;
  };

  void ReadLine(int line, std::string_view text);
  std::string Where(int line) const;
  // The step's failure on the harness, empty when it held.
  static std::string Check(const Step& step, EmulationHarness& harness, size_t& sentSeen);

  std::string name_;
  std::vector<Case> cases_;
  std::vector<std::string> errors_;
  int screenRow_ = -1;
};

// A harness maker for a module's descriptor.
EmulationScript::HarnessMaker HarnessOf(const EmModuleDescriptor& descriptor);

}  // namespace ql::testing
