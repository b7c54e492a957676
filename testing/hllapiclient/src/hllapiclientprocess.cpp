/*
 * Talks to the client program over two pipes, one command line out and one or more answer lines
 * back. Command writes a line and returns the first answer line; Ask parses that line and reads as
 * many block lines as it announces. ReadLine calls pump_ while it waits, so that a server living
 * in this process can serve the client's request. An answer has to be read to its end before the
 * next command, or its remaining lines are taken for the next answer.
 */
#include "hllapiclient/hllapiclientprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <sstream>

#include "hllapiclient/hexbytes.h"
#include "platform/messages.h"

extern char** environ;

namespace ql::testing {

HllapiClientProcess::HllapiClientProcess(const std::string& program, std::function<void()> pump)
    : pump_(std::move(pump)) {
  int in[2], out[2];
  // The child keeps only the copies made by adddup2, which lose the close-on-exec flag. If it
  // inherited the write end of its own input, it would never see that input end.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // Without closing the child's ends here, this process would itself hold out[1] open, and the
  // child's exit would not show as end of file on output_.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
  ready_ = pid_ > 0 && ReadLine() == std::optional<std::string>("ready");
}

HllapiClientProcess::~HllapiClientProcess() {
  Kill();
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

std::optional<std::string> HllapiClientProcess::ReadLine() {
  // The minute counts for one line, so an answer of several lines may take longer.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (std::chrono::steady_clock::now() > giveUp || output_ < 0) return std::nullopt;
    // The thread's queue wakes the wait too, so that a message for this
    // process (a request the other program sent) is served at once.
    pollfd state[2] = {{output_, POLLIN, 0}, {MessageQueueFd(), POLLIN, 0}};
    // The 5 ms limit lets pump_ run even when nothing arrives. A negative queue descriptor is left
    // out of the poll.
    if (poll(state, state[1].fd >= 0 ? 2 : 1, 5) > 0 && (state[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char chunk[65536];
      const ssize_t count = read(output_, chunk, sizeof chunk);
      if (count <= 0) return std::nullopt;
      pending_.append(chunk, static_cast<size_t>(count));
      continue;
    }
    if (pump_) pump_();
  }
}

std::optional<std::string> HllapiClientProcess::Command(const std::string& line) {
  const std::string text = line + "\n";
  // A partial write counts as a failure, and no answer is awaited.
  if (input_ < 0 || write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::nullopt;
  return ReadLine();
}


HllapiClientProcess::Answer HllapiClientProcess::AskRaw(size_t server, uint64_t dataWord, const std::string& block) {
  // Fields are split at blanks, so an empty block is written as "-". Server 0, data word 5 and
  // block "AB" give "raw 0 5 self 4142".
  return Ask("raw " + std::to_string(server) + " " + std::to_string(dataWord) + " self " +
             (block.empty() ? std::string("-") : Hex(block)));
}

HllapiClientProcess::Answer HllapiClientProcess::Ask(const std::string& line) {
  Answer answer{INT64_MIN, {}};
  const std::optional<std::string> head = Command(line);
  if (!head) return answer;
  std::istringstream in(*head);
  std::string word;
  size_t count = 0;
  in >> word;
  if (word == "answer") in >> answer.result;
  else if (word == "arrived") answer.result = 0;
  else return answer;
  in >> count;
  // After "answer 1 2" the result is 1 and two block lines follow; if one is missing, the blocks
  // already read are dropped too.
  for (size_t i = 0; i < count; ++i) {
    const std::optional<std::string> blockLine = ReadLine();
    if (!blockLine) return Answer{INT64_MIN, {}};
    std::istringstream block(*blockLine);
    std::string tag, hex;
    size_t size = 0;
    Block entry;
    // A block without bytes has no digits after its size, which leaves hex empty and so the bytes
    // as well.
    block >> tag >> entry.dataWord >> size >> hex;
    entry.bytes = Unhex(hex);
    answer.blocks.push_back(std::move(entry));
  }
  return answer;
}

uint64_t HllapiClientProcess::WindowNumber() {
  const std::optional<std::string> line = Command("window");
  // Skips the 7 characters of "window "; 0 stands for no answer or a different one.
  return line && line->rfind("window ", 0) == 0 ? std::stoull(line->substr(7)) : 0;
}

bool HllapiClientProcess::End() {
  if (pid_ <= 0) return true;
  // The program prints nothing for this command, so the call normally returns when its output
  // closes.
  Command("quit");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // Once reaped, the number may be given to another process, so it is cleared before Kill in
      // the destructor could signal it.
      pid_ = -1;
      return true;
    }
    if (pump_) pump_();
    usleep(5000);
  }
  return false;
}

void HllapiClientProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // SIGKILL cannot be caught, so this wait ends, and it keeps the child from staying behind as a
  // zombie.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace ql::testing
