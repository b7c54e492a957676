// The inetd-style spawner: a program per connection, with the connection
// as its standard input and output.
#include "testing/inetdspawner.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace ql::testing::test {
namespace {

// A blocking connection to 127.0.0.1:port; -1 when it fails.
int ConnectTo(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reads until the text holds `count` bytes or the peer ends (bounded).
std::string ReadBytes(int fd, size_t count) {
  std::string text;
  while (text.size() < count) {
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, 60000) <= 0) break;
    char chunk[256];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
  }
  return text;
}

TEST(InetdSpawnerTest, RunsTheProgramOnEachConnection) {
  InetdSpawner spawner("sh", {"-c", "read line; echo \"got $line on $$\""});
  ASSERT_TRUE(spawner.Started());
  std::string first;
  for (int round = 0; round < 2; ++round) {
    const int fd = ConnectTo(spawner.Port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "hello\n", 6), 6);
    const std::string answer = ReadBytes(fd, 100);
    EXPECT_EQ(answer.rfind("got hello on ", 0), 0u) << answer;
    EXPECT_NE(answer, first) << "each connection has a program of its own";
    first = answer;
    close(fd);
  }
  EXPECT_TRUE(spawner.WaitUntilFinished(2));
  EXPECT_EQ(spawner.Accepted(), 2u);
}

TEST(InetdSpawnerTest, ProgramsStillRunningDieWithTheSpawner) {
  int fd = -1;
  {
    InetdSpawner spawner("cat", {});
    fd = ConnectTo(spawner.Port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "echo", 4), 4);
    EXPECT_EQ(ReadBytes(fd, 4), "echo");
  }
  EXPECT_EQ(ReadBytes(fd, 1), "") << "the connection ended with the program";
  close(fd);
}

TEST(InetdSpawnerTest, AMissingProgramDoesNotListen) {
  InetdSpawner spawner("no-such-program-anywhere", {});
  EXPECT_FALSE(spawner.Started());
}

}  // namespace
}  // namespace ql::testing::test
