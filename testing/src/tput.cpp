#include "testing/tput.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"

namespace ql::testing {

std::string TputOutput(std::string_view entry, std::string_view capability, const std::vector<std::string>& arguments) {
  const std::string program = FindProgram("tput");
  if (program.empty()) {
    ADD_FAILURE() << "tput is not installed (ncurses-bin)";
    return {};
  }
  std::vector<std::string> command{"-T" + std::string(entry), std::string(capability)};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess tput(program, command);
  const std::optional<int> status = tput.WaitForExit(60000);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
    ADD_FAILURE() << "tput -T" << entry << " " << capability << " gave no sequence";
    return {};
  }
  return tput.Unread();
}

}  // namespace ql::testing
