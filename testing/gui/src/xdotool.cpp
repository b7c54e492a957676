/*
 * Runs xdotool or another program as a child process while wx events stay served, so that a window
 * of this same process can react to the input. The calls all end in RunServed, which gives the
 * output for exit status 0 and nothing for a missing program, a failed start, a time-out or
 * another status.
 */
#include "testing/gui/xdotool.h"

#include <sys/wait.h>

#include <optional>

#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"

namespace ql::testing {
namespace {

// Runs the program to its end while wx's events are served; its output
// when it ends with status 0 within a minute.
std::optional<std::string> RunServed(const std::string& name, const std::vector<std::string>& arguments) {
  const std::string program = FindProgram(name);
  if (program.empty()) return std::nullopt;
  ChildProcess child(program, arguments);
  if (!child.Started()) return std::nullopt;
  std::optional<int> status;
  std::string output;
  // Output is taken before each look at the exit, and the wait for the exit is short so that
  // RunUntil soon gets back to wx.
  const bool ended = RunUntil([&] {
    while (std::optional<std::string> line = child.ReadLine(0)) output += *line + "\n";
    status = child.WaitForExit(5);
    return status.has_value();
  });
  // RunUntil gives true only once status is set, so it is dereferenced only then; a child ended by
  // a signal fails WIFEXITED.
  if (!ended || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return output + child.Unread();
}

}  // namespace

bool XDoTool::Run(const std::vector<std::string>& arguments) { return RunServed("xdotool", arguments).has_value(); }

bool XDoTool::RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  return RunServed(program, arguments).has_value();
}

bool XDoTool::Output(const std::vector<std::string>& arguments, std::string& output) {
  const std::optional<std::string> result = RunServed("xdotool", arguments);
  if (!result) return false;
  output = *result;
  return true;
}

bool XDoTool::MouseMove(unsigned long window, int x, int y) {
  return Run({"mousemove", "--sync", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

bool XDoTool::Focus(unsigned long window) { return Run({"windowfocus", "--sync", std::to_string(window)}); }

bool XDoTool::SearchSync(const std::string& name, unsigned long& window) {
  std::string output;
  if (!Output({"search", "--sync", "--name", name}, output)) return false;
  // std::stoul stops at the first character that is no digit, so of several matches the first
  // counts: "4194307\n4194310\n" gives 4194307.
  window = std::stoul(output);
  return true;
}

}  // namespace ql::testing
