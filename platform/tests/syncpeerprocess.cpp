/*
 * Starts the peer program with its standard input and output on two pipes, and ends it by closing
 * its input or by SIGKILL. pid_ is above zero just while there is a child left to reap; Kill() and
 * Wait() reset it, so no signal reaches a process that later gets the same number.
 */
#include "syncpeerprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace ql::platform::test {

SyncPeer::SyncPeer(const std::vector<std::string>& args) {
  int input[2];
  int output[2];
  // Close-on-exec keeps this process's pipe ends out of every peer. An inherited write end would
  // stop EndInput() from giving end of file. The copies made by dup2 stay open.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  std::vector<std::string> all = {QL_SYNC_PEER};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, QL_SYNC_PEER, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  // With this copy closed, reading ends once the peer has gone.
  close(output[1]);
  in_ = input[1];
  out_ = output[0];
  if (spawned != 0) {
    pid_ = -1;
    throw std::runtime_error("posix_spawn failed");
  }
}

SyncPeer::~SyncPeer() {
  Kill();
  if (in_ >= 0) close(in_);
  close(out_);
}

std::string SyncPeer::ReadLine(int timeoutMs) {
  std::string line;
  char c;
  pollfd state{out_, POLLIN, 0};
  while (poll(&state, 1, timeoutMs) == 1 && read(out_, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

void SyncPeer::EndInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

void SyncPeer::Kill() {
  // kill() with 0 or -1 would signal whole groups of processes.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Once this returns the peer has ended.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int SyncPeer::Wait() {
  for (int i = 0; i < 6000 && pid_ > 0; ++i) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

}  // namespace ql::platform::test
