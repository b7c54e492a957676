// The FTP client against a scripted server, for what a real server does not
// do on demand: multi-line replies, a passive reply naming another host,
// overlong replies, a server that closes or stalls, an interrupted
// download, data connections that never come up or end early, replies a
// transfer gives out of turn, and names that would break the command line.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "ftpclient/ftperrors.h"
#include "ftptesting.h"
#include "platform/errors.h"
#include "testing/closedport.h"
#include "testing/scriptedftpserver.h"
#include "testing/temphome.h"

namespace ql::ftp::test {

namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedFtpServer;
using ql::testing::Steps;
using ql::testing::TempHome;

// What the server receives during a log-on with the fixture's user and password, for tests that
// compare the received bytes exactly.
constexpr char kLogOnBytes[] = "USER user\r\nPASS secret\r\n";

// The user and password here must match those Start puts into the client's settings, or the script
// stops at the log-on.
std::vector<HostStep> LogOn() { return ScriptedFtpServer::LogOn("user", "secret"); }

// Only the port is given, so port 5001 becomes "(|||5001|)"; the client takes the host from its
// control connection.
std::string ExtendedPassiveReply(uint16_t port) {
  return "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)\r\n";
}

// A blocking connection to 127.0.0.1:port made from the local address;
// -1 on failure.
int ConnectFrom(const char* local, uint16_t port) {
  // Binding before connecting fixes the source address the listener sees, which is how a test can
  // appear as another host. The zeroed sin_port of the local address lets the system pick a free
  // port.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  inet_pton(AF_INET, local, &address.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  // The checks run in order and stop at the first failure, so bind and connect never see a
  // negative descriptor.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    // The socket may have been made even though bind or connect failed, so it is closed here; on
    // success the caller owns it.
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

// The port of a "PORT h1,h2,h3,h4,p1,p2" command.
uint16_t PortOfCommand(const std::string& command) {
  // Anything but six numbers after "PORT" gives 0, which callers take as no port yet. The last two
  // are the high and low byte: 19,137 gives 19 * 256 + 137 = 5001.
  int parts[6] = {};
  if (std::sscanf(command.c_str(), "PORT %d,%d,%d,%d,%d,%d", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4],
                  &parts[5]) != 6)
    return 0;
  return static_cast<uint16_t>(parts[4] * 256 + parts[5]);
}

// A download's commands up to the server's 150.
std::vector<HostStep> StartDownload(uint16_t dataPort, const std::string& name) {
  // The order is the client's own for a binary passive download without a size query: type, data
  // port, then RETR. The final reply is left out, so that each test can decide how the transfer
  // ends.
  return {HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n"), HostStep::Expect("EPSV\r\n"),
          HostStep::Send(ExtendedPassiveReply(dataPort)), HostStep::Expect("RETR " + name + "\r\n"),
          HostStep::Send("150 sending\r\n")};
}

// Holds a client and the scripted server it talks to. A test calls Start with the control script
// and, if needed, the steps of the data connection, then LogOnClient, then the calls under test.
// What the client reports is gathered in sink_, and the server's side is checked through its
// transcript and WaitDone.
class FtpScriptedTest : public ::testing::Test {
 protected:
  // May be called again within one test: the server is replaced and the client's settings are
  // pointed at the new port. The control script is a function because the data port is not known
  // until the server exists.
  void Start(const ScriptedFtpServer::ControlScript& control, std::vector<HostStep> data = {}) {
    server_ = std::make_unique<ScriptedFtpServer>(control, std::move(data));
    ASSERT_TRUE(server_->Started());
    FtpClientSettings& settings = client_.Settings();
    settings.host = "127.0.0.1";
    settings.port = server_->Port();
    settings.user = "user";
    settings.password = "secret";
    // With this on, a download asks for SIZE first, a command most scripts here do not expect.
    settings.calculatePercentDone = false;
  }

  // A failed ASSERT leaves only this helper. Callers that must not go on wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void LogOnClient() { ASSERT_EQ(client_.LogOn(), 0) << server_->Control().Transcript(); }

  // Being disconnected is not enough, as an ordinary log-off also ends that way. The last status
  // must carry the code of an aborted connection.
  bool LostConnection() const {
    return !client_.Connected() && !sink_.statuses.empty() && sink_.statuses.back().code == WSAECONNABORTED;
  }

  // The order matters: client_ reports to sink_, so the sink is built before it and destroyed
  // after it.
  TempHome home_;
  std::unique_ptr<ScriptedFtpServer> server_;
  RecordingFtpSink sink_;
  FtpClient client_{sink_};
};

// The line " 230 is not the end" starts with a blank and must not close the reply; if it did, the
// real end would be taken as the answer to SYST. LastReply joins the lines with LF and drops the
// CRs.
TEST_F(FtpScriptedTest, MultiLineRepliesAreReadWholeAndTheLastKept) {
  Start([](uint16_t) {
    return std::vector<HostStep>{
        HostStep::Send("220-Welcome\r\n220-to the server\r\n220 ready\r\n"), HostStep::Expect("USER user\r\n"),
        HostStep::Send("331 password please\r\n"), HostStep::Expect("PASS secret\r\n"),
        HostStep::Send("230-Hello\r\n 230 is not the end\r\n230 Logged on\r\n"), HostStep::Expect("SYST\r\n"),
        HostStep::Send("215 UNIX Type: L8\r\n"), HostStep::Expect("QUIT\r\n"), HostStep::Send("221 bye\r\n")};
  });
  LogOnClient();
  EXPECT_EQ(client_.LastReply(), "230-Hello\n 230 is not the end\n230 Logged on");
  ASSERT_EQ(client_.Command("SYST"), 0);
  EXPECT_EQ(client_.LastReply(), "215 UNIX Type: L8");
  size_t greetingLines = 0;
  // Adds one for each received line that begins with 220, so the three greeting lines count
  // separately.
  for (const auto& line : sink_.trace) greetingLines += line.code == kFtpTraceReply && line.text.rfind("220", 0) == 0;
  EXPECT_EQ(greetingLines, 3u) << "every line of a reply is traced";
  EXPECT_EQ(client_.LogOff(), 0);
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

// The 502 to EPSV makes the client fall back to PASV, whose reply carries an address that is not
// the server's. Only the port may be used from it, or the client could be sent to a host of the
// reply's choosing.
TEST_F(FtpScriptedTest, PassiveReplyNamingAnotherHostStillConnectsToTheServer) {
  const std::string listing =
      "total 2\r\n"
      "-rw-r--r--    1 0        0            1234 Jan  2 10:30 notes.txt\r\n"
      "drwxr-xr-x    2 0        0            4096 Mar 14  2019 src\r\n";
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOn(),
                      {HostStep::Expect("EPSV\r\n"), HostStep::Send("502 EPSV not implemented\r\n"),
                       HostStep::Expect("PASV\r\n"), HostStep::Send(ScriptedFtpServer::PassiveReply("10.1.2.3", dataPort)),
                       HostStep::Expect("LIST\r\n"), HostStep::Send("150 here it comes\r\n226 done\r\n")}});
      },
      {HostStep::Send(listing), HostStep::Close()});
  LogOnClient();
  ASSERT_EQ(client_.List(), 0) << server_->Control().Transcript();
  // The data script can finish only if the client connected to the local listener, not to
  // 10.1.2.3.
  EXPECT_TRUE(server_->Data().WaitDone()) << "the data connection reached 127.0.0.1";
  // The "total" line is reported too, with its raw text and an empty name, so a caller still sees
  // every line the server sent.
  ASSERT_EQ(sink_.entries.size(), 3u);
  EXPECT_EQ(sink_.entries[0].raw, "total 2");
  EXPECT_EQ(sink_.entries[0].name, "");
  EXPECT_EQ(sink_.entries[1].name, "notes.txt");
  EXPECT_EQ(sink_.entries[1].size, 1234u);
  EXPECT_FALSE(sink_.entries[1].isFolder);
  EXPECT_EQ(sink_.entries[2].name, "src");
  EXPECT_TRUE(sink_.entries[2].isFolder);
  EXPECT_EQ(sink_.entries[2].time, "Mar 14  2019");
}

// In active mode the client listens and the server connects. The refused EPRT leads to PORT, and
// the listener must take only a connection that comes from the server's address. The scripts name
// just the fixed start of both commands, because the client picks the port.
TEST_F(FtpScriptedTest, ActiveModeFallsBackToPortAndTurnsAwayOtherHosts) {
  Start([](uint16_t) {
    return Steps({LogOn(),
                  {HostStep::Expect("EPRT |1|127.0.0.1|"), HostStep::Send("500 EPRT not understood\r\n"),
                   HostStep::Expect("PORT 127,0,0,1,"), HostStep::Send("200 PORT ok\r\n"), HostStep::Expect("LIST\r\n"),
                   HostStep::Send("150 listing\r\n226 done\r\n")}});
  });
  client_.Settings().passive = false;
  LogOnClient();
  // The test plays the server's data side from the client's pump hook: a
  // stranger on another loopback address first, then the server.
  int stranger = -1;
  // Stage 0 connects the stranger, stage 1 the server, and later calls do nothing. One step for
  // each pump call puts the stranger first in the listener's queue.
  int stage = 0;
  client_.Settings().pump = [&] {
    uint16_t port = 0;
    // Keeps the port of the latest PORT command. The refused EPRT does not match, since its text
    // begins with another word.
    for (const std::string& line : sink_.sent) port = line.rfind("PORT ", 0) == 0 ? PortOfCommand(line) : port;
    // Waits until LIST is sent, so both connections arrive while the transfer is under way.
    if (port == 0 || !sink_.Sent("LIST")) return;
    if (stage == 0) {
      stranger = ConnectFrom("127.0.0.2", port);
      ++stage;
    } else if (stage == 1) {
      const int server = ConnectFrom("127.0.0.1", port);
      const std::string listing = "-rw-r--r--    1 0        0               5 Jan  2 10:30 a.txt\r\n";
      // A failed connection is not reported here; the listing then fails or stays empty and the
      // checks below show it.
      if (server >= 0) {
        EXPECT_EQ(send(server, listing.data(), listing.size(), MSG_NOSIGNAL), static_cast<ssize_t>(listing.size()));
        // Closing the data connection is what marks the end of the listing.
        close(server);
      }
      ++stage;
    }
  };
  ASSERT_EQ(client_.List(), 0) << server_->Control().Transcript();
  // The stranger must really have connected, or the refusal below would prove nothing.
  ASSERT_GE(stranger, 0) << "127.0.0.2 is a loopback address";
  ASSERT_EQ(sink_.entries.size(), 1u);
  EXPECT_EQ(sink_.entries[0].name, "a.txt");
  bool refused = false;
  for (const auto& line : sink_.trace) refused = refused || line.text == "Refused a data connection from 127.0.0.2";
  EXPECT_TRUE(refused);
  // A closed peer makes the socket readable, so poll returns without data being sent. The limit of
  // 60 seconds keeps a connection left open from hanging the test.
  pollfd ended{stranger, POLLIN, 0};
  ASSERT_EQ(poll(&ended, 1, 60000), 1);
  char byte;
  // An orderly close gives 0 and a reset gives -1; either shows that the client let the stranger
  // go and sent it nothing.
  EXPECT_LE(recv(stranger, &byte, 1, 0), 0) << "the stranger's connection was closed";
  close(stranger);
}

// After a line over the limit the client cannot tell where the next reply begins, so it has to
// drop the connection and not just fail the call.
TEST_F(FtpScriptedTest, OverlongReplyLineFailsTheCallAndClosesTheConnection) {
  Start([](uint16_t) {
    return Steps({LogOn(),
                  {HostStep::Expect("NOOP\r\n"), HostStep::Send("200 " + std::string(20000, 'x') + "\r\n"),
                   HostStep::ExpectClosed()}});
  });
  LogOnClient();
  EXPECT_EQ(client_.Command("NOOP"), kFtpBadReply);
  EXPECT_TRUE(LostConnection());
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

// The long text has no line end, and the data connection stays open after it. The client must
// therefore fail on the length alone, without waiting for a line end or for the data to finish.
TEST_F(FtpScriptedTest, OverlongListingLineFailsTheCallAndClosesTheConnection) {
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOn(),
                      {HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(dataPort)),
                       HostStep::Expect("LIST\r\n"), HostStep::Send("150 listing\r\n"), HostStep::ExpectClosed()}});
      },
      {HostStep::Send("-rw-r--r-- 1 0 0 5 Jan  2 10:30 fine.txt\r\n" + std::string(20000, 'x')),
       HostStep::Wait(HostStep::kPatienceMs)});
  LogOnClient();
  EXPECT_EQ(client_.List(), kFtpBadReply);
  // Lines are reported as they arrive, so the good line ahead of the overlong one has already
  // reached the sink when the call fails.
  ASSERT_EQ(sink_.entries.size(), 1u) << "the lines before it arrived";
  EXPECT_EQ(sink_.entries[0].name, "fine.txt");
  EXPECT_TRUE(LostConnection());
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

// The 502 says nothing about the file, only that SIZE is unknown, so the client must ask in
// another way. It finds the name in the NLST output and answers from that.
TEST_F(FtpScriptedTest, FileExistsFallsBackToANameListWithoutSize) {
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOn(),
                      {HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n"),
                       HostStep::Expect("SIZE a.txt\r\n"), HostStep::Send("502 SIZE not implemented\r\n"),
                       HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(dataPort)),
                       HostStep::Expect("NLST a.txt\r\n"), HostStep::Send("150 names\r\n226 done\r\n")}});
      },
      {HostStep::Send("a.txt\r\n"), HostStep::Close()});
  LogOnClient();
  bool exists = false;
  ASSERT_EQ(client_.FileExists("a.txt", exists), 0) << server_->Control().Transcript();
  EXPECT_TRUE(exists);
  // The names are read over a data connection like a listing, but must not reach the owner as
  // directory entries.
  EXPECT_TRUE(sink_.entries.empty()) << "a name list is no listing";
}

// The server claims 6000 bytes and sends 3000. That makes the percentage depend on the SIZE reply:
// 3000 * 100 / 6000 = 50, where the received length alone would give 100.
TEST_F(FtpScriptedTest, PercentDoneAsksTheSizeBeforeADownload) {
  const std::string content(3000, 'c');
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOn(),
                      {HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n"),
                       HostStep::Expect("SIZE f.bin\r\n"), HostStep::Send("213 6000\r\n"),
                       HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(dataPort)),
                       HostStep::Expect("RETR f.bin\r\n"), HostStep::Send("150 sending\r\n226 done\r\n")}});
      },
      {HostStep::Send(content), HostStep::Close()});
  // A value that is neither true nor false is refused. The next line then turns on what Start had
  // turned off, and it must do so before the download for SIZE to be sent.
  EXPECT_EQ(client_.Configure("CalculatePercentDone=Sometimes"), kFtpBadArgument);
  ASSERT_EQ(client_.Configure("CalculatePercentDone=True"), 0);
  LogOnClient();
  ASSERT_EQ(client_.Download("f.bin", home_.Path("f.bin")), 0) << server_->Control().Transcript();
  EXPECT_EQ(TempHome::ReadFile(home_.Path("f.bin")), content);
  ASSERT_FALSE(sink_.progress.empty());
  EXPECT_EQ(sink_.progress.back().bytes, 3000u);
  EXPECT_EQ(sink_.progress.back().percent, 50) << "half of the size the server gave";
}

// The control connection closes after the 150, while the data connection stays open and silent.
// The client has to notice the loss on the control side, as the data side gives no sign of an end.
TEST_F(FtpScriptedTest, ServerClosingDuringADownloadIsALostConnection) {
  Start([](uint16_t dataPort) { return Steps({LogOn(), StartDownload(dataPort, "big.bin"), {HostStep::Close()}}); },
        {HostStep::Send(std::string(100000, 'd')), HostStep::Wait(HostStep::kPatienceMs)});
  LogOnClient();
  const std::string local = home_.Path("big.bin");
  EXPECT_EQ(client_.Download("big.bin", local), WSAECONNABORTED);
  EXPECT_TRUE(LostConnection());
  // Some of the 100000 bytes may already have been written, so the file has to be removed when the
  // transfer fails.
  EXPECT_FALSE(std::filesystem::exists(local)) << "no partial file is left";
  ASSERT_FALSE(sink_.errors.empty());
  EXPECT_EQ(sink_.errors.back().code, WSAECONNABORTED);
}

// The server takes NOOP and never answers, so only the client's own limit can end the call. The
// connection is closed as well, since a late reply would otherwise be taken for the answer to the
// next command.
TEST_F(FtpScriptedTest, StalledServerEndsTheCallWithATimeOutWhileTheOwnerIsPumped) {
  Start([](uint16_t) { return Steps({LogOn(), {HostStep::Expect("NOOP\r\n"), HostStep::ExpectClosed()}}); });
  LogOnClient();
  // Set after the log-on, so the short limit applies to the silent command and not to the log-on.
  client_.Settings().idleTimeoutMs = 1500;
  int pumped = 0;
  client_.Settings().pump = [&] { ++pumped; };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client_.Command("NOOP"), WSAETIMEDOUT);
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(pumped, 0);
  // The bound follows the measured time, so a slow machine does not break it: 1500 ms allow 1500 /
  // 100 + 1 = 16 calls.
  EXPECT_LE(pumped, waited / 100 + 1) << "at most every 100 ms";
  EXPECT_TRUE(LostConnection());
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

// The transfer's final reply and the answer to ABOR are read, the latter
// also when a preliminary reply of its own comes first.
TEST_F(FtpScriptedTest, InterruptFromAProgressEventAbortsTheDownload) {
  // The 426 belongs to RETR and the 226 to ABOR. In the second round a 110 comes between them, so
  // counting two replies would stop too early and leave the 226 for NOOP.
  for (const char* answers : {"426 transfer aborted\r\n226 ABOR done\r\n",
                              "426 transfer aborted\r\n110 a moment\r\n226 ABOR done\r\n"}) {
    SCOPED_TRACE(answers);
    Start(
        [&](uint16_t dataPort) {
          // Everything after ABOR is sent in one step, so the replies can reach the client
          // together and must still be told apart.
          return Steps({LogOn(), StartDownload(dataPort, "endless.bin"),
                        {HostStep::Expect("ABOR\r\n"), HostStep::Send(answers), HostStep::Expect("NOOP\r\n"),
                         HostStep::Send("200 still here\r\n")}});
        },
        // Far more than the test waits for, and bounded.
        {HostStep::SendFrom([pieces = size_t{0}](std::string& piece) mutable {
          // At 65536 bytes a piece, 4096 pieces make 256 MiB, far beyond the 200000 bytes at which
          // the test interrupts.
          if (++pieces > 4096) return false;
          piece.assign(65536, 'e');
          return true;
        })});
    ASSERT_NO_FATAL_FAILURE(LogOnClient());
    // The hook runs inside Download, from the sink's progress event, so Interrupt is called while
    // the transfer is running. The sink stores the event before it calls the hook, so back() is
    // the current one.
    sink_.onProgress = [&] {
      if (sink_.progress.back().bytes >= 200000) client_.Interrupt();
    };
    const std::string local = home_.Path("endless.bin");
    EXPECT_EQ(client_.Download("endless.bin", local), kFtpInterrupted);
    EXPECT_TRUE(sink_.Sent("ABOR"));
    EXPECT_FALSE(std::filesystem::exists(local));
    // An interrupt ends the transfer, not the session, unlike a lost connection or a time-out.
    EXPECT_TRUE(client_.Connected());
    EXPECT_EQ(client_.Command("NOOP"), 0) << "the replies are still in step";
    EXPECT_EQ(client_.LastReply(), "200 still here");
    EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
    // Assigning a fresh sink clears the events and the hook while the object the client refers to
    // stays the same.
    sink_ = RecordingFtpSink();
  }
}

// A data connection the server's port refuses fails the transfer, also
// when the server claims success, and the transfer's final reply is read
// then: the next command reads its own.
TEST_F(FtpScriptedTest, ARefusedDataConnectionFailsTheTransferAndTheNextCommandReadsItsOwnReply) {
  // Kept for the whole test, since the passive replies of all cases name its port.
  ql::testing::ClosedPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  struct Case {
    const char* what;
    // The commands up to the transfer command, then the replies sent after it, then the client
    // call that should produce them.
    std::vector<HostStep> commands;
    const char* final;
    std::function<int()> call;
  };
  const std::string local = home_.WriteFile("up.txt", "upload bytes");
  // A listing goes without TYPE I, so the binary steps are joined only to the downloads and the
  // uploads.
  const std::vector<HostStep> binary = {HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n")};
  const std::vector<HostStep> passive = {HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(refusing.Port()))};
  const Case cases[] = {
      {"download refused by the server",
       Steps({binary, passive, {HostStep::Expect("RETR f.bin\r\n")}}),
       "150 sending\r\n425 Cannot open data connection\r\n",
       [&] { return client_.Download("f.bin", home_.Path("f.bin")); }},
      {"download the server calls complete",
       Steps({binary, passive, {HostStep::Expect("RETR f.bin\r\n")}}),
       "150 sending\r\n226 Transfer complete\r\n",
       [&] { return client_.Download("f.bin", home_.Path("f.bin")); }},
      {"upload the server calls complete", Steps({binary, passive, {HostStep::Expect("STOR up.txt\r\n")}}),
       "150 ready\r\n226 Transfer complete\r\n", [&] { return client_.Upload(local, "up.txt"); }},
      {"listing the server calls complete", Steps({passive, {HostStep::Expect("LIST\r\n")}}),
       "150 here it comes\r\n226 Directory send OK\r\n", [&] { return client_.List(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // After the transfer the script allows only PWD and QUIT. A client that left the 226 or 425
    // unread would take it as the answer to PWD.
    Start([&](uint16_t) {
      return Steps({LogOn(), c.commands,
                    {HostStep::Send(c.final), HostStep::Expect("PWD\r\n"),
                     HostStep::Send("257 \"/after\" is the current directory\r\n"), HostStep::Expect("QUIT\r\n"),
                     HostStep::Send("221 bye\r\n")}});
    });
    ASSERT_NO_FATAL_FAILURE(LogOnClient());
    // The exact code is left open, as the cases fail for different reasons. It must be non-zero
    // and equal to the last error the sink was given.
    const int result = c.call();
    EXPECT_NE(result, 0) << server_->Control().Transcript();
    ASSERT_FALSE(sink_.errors.empty());
    EXPECT_EQ(sink_.errors.back().code, result);
    EXPECT_FALSE(std::filesystem::exists(home_.Path("f.bin"))) << "no file from a failed download";
    std::string folder;
    // This is the check that the replies are in step: the folder and LastReply must both come from
    // the 257.
    EXPECT_EQ(client_.CurrentFolder(folder), 0) << server_->Control().Transcript();
    EXPECT_EQ(folder, "/after");
    EXPECT_EQ(client_.LastReply(), "257 \"/after\" is the current directory");
    EXPECT_EQ(client_.LogOff(), 0);
    EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
    sink_ = RecordingFtpSink();
  }
}

// The final reply may come before the data has ended, or without a
// preliminary one: the data is still read whole.
TEST_F(FtpScriptedTest, AFinalReplyAheadOfTheDataStillWaitsForTheData) {
  // The 226 is sent at once, but the data starts only after 300 ms. A client that stopped at the
  // final reply would leave an empty or short file and still report success.
  const std::string content(70000, 'z');
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOn(),
                      {HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n"),
                       HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(dataPort)),
                       HostStep::Expect("RETR early.bin\r\n"), HostStep::Send("226 Transfer complete\r\n"),
                       HostStep::Expect("NOOP\r\n"), HostStep::Send("200 noop\r\n")}});
      },
      {HostStep::Wait(300), HostStep::Send(content), HostStep::Close()});
  LogOnClient();
  const std::string local = home_.Path("early.bin");
  ASSERT_EQ(client_.Download("early.bin", local), 0) << server_->Control().Transcript();
  const std::string received = TempHome::ReadFile(local);
  // The size is compared first and the content as a plain truth value, so a failure does not print
  // 70000 characters.
  EXPECT_EQ(received.size(), content.size());
  EXPECT_TRUE(received == content);
  EXPECT_EQ(client_.Command("NOOP"), 0);
  EXPECT_EQ(client_.LastReply(), "200 noop");
}

// A server that calls an upload complete before the client has sent the
// end of the file cannot have read it: the upload fails, and the
// connection, whose replies can no longer be trusted, is closed.
TEST_F(FtpScriptedTest, AnUploadCalledCompleteBeforeItsEndWasSentFails) {
  // The 150 and the 226 are sent together right after STOR, while the client still has most of the
  // file to send. Success here would hide a stored file that is cut short.
  Start(
      [](uint16_t dataPort) {
        return Steps({LogOn(),
                      {HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n"),
                       HostStep::Expect("EPSV\r\n"), HostStep::Send(ExtendedPassiveReply(dataPort)),
                       HostStep::Expect("STOR big.bin\r\n"), HostStep::Send("150 go\r\n226 stored\r\n"),
                       HostStep::ExpectClosed()}});
      },
      // The server reads nothing, so the client cannot finish sending.
      {HostStep::Wait(HostStep::kPatienceMs)});
  // The 8 MiB must be more than the socket buffers of both ends take in. With a small file the
  // client could finish sending before it saw the 226, and the early reply would go unnoticed.
  const std::string local = home_.WriteFile("big.bin", std::string(8 * 1024 * 1024, 'u'));
  LogOnClient();
  EXPECT_EQ(client_.Upload(local, "big.bin"), kFtpBadReply);
  EXPECT_TRUE(LostConnection());
  EXPECT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
}

// A raw command that starts a transfer answers twice; its final reply is
// the answer, and the next command reads its own.
TEST_F(FtpScriptedTest, ARawCommandIsAnsweredByItsFinalReply) {
  // The pause of 200 ms makes the 213 arrive apart from the 150. The client must therefore wait
  // for it and cannot rely on finding both replies in one read.
  Start([](uint16_t) {
    return Steps({LogOn(),
                  {HostStep::Expect("STAT x\r\n"), HostStep::Send("150 working\r\n"), HostStep::Wait(200),
                   HostStep::Send("213 status\r\n"), HostStep::Expect("SYST\r\n"),
                   HostStep::Send("215 UNIX Type: L8\r\n")}});
  });
  LogOnClient();
  EXPECT_EQ(client_.Command("STAT x"), 0);
  EXPECT_EQ(client_.LastReply(), "213 status");
  EXPECT_EQ(client_.Command("SYST"), 0);
  EXPECT_EQ(client_.LastReply(), "215 UNIX Type: L8");
}

// The folder of a 257 ends on the line it begins on: a quote left open
// there names no folder, whatever quotes later lines hold.
TEST_F(FtpScriptedTest, AFolderWhoseQuoteStaysOpenOnItsLineIsNoFolder) {
  // In the first reply the quote opened before /open is never closed on its line. A search running
  // on into the later lines would end at the quote before /elsewhere and give a folder with line
  // breaks in it.
  Start([](uint16_t) {
    return Steps({LogOn(),
                  {HostStep::Expect("PWD\r\n"),
                   HostStep::Send("257-\"/open is where you are\r\n more\r\n257 \"/elsewhere\" ends it\r\n"),
                   HostStep::Expect("PWD\r\n"), HostStep::Send("257 \"/with \"\"quotes\"\"\" is here\r\n")}});
  });
  LogOnClient();
  std::string folder = "unchanged";
  EXPECT_EQ(client_.CurrentFolder(folder), kFtpBadReply);
  // The reply was read whole and only its content was of no use, so the connection stays and the
  // next PWD works.
  EXPECT_TRUE(client_.Connected());
  ASSERT_EQ(client_.CurrentFolder(folder), 0);
  // Inside the quoted folder a doubled quote stands for one quote, and a single one ends the name.
  EXPECT_EQ(folder, "/with \"quotes\"");
}

// A line break inside a name would end the command and turn the rest into a second one, such as a
// DELE. The client must refuse the call before anything is sent; the script expects QUIT straight
// after the log-on, so a stray command would fail it.
TEST_F(FtpScriptedTest, NamesWithLineBreaksOrNulSendNothing) {
  Start([](uint16_t) { return Steps({LogOn(), {HostStep::Expect("QUIT\r\n"), HostStep::Send("221 bye\r\n")}}); });
  LogOnClient();
  const std::string local = home_.WriteFile("file.txt", "x");
  // The length is given because the text would otherwise stop at the NUL and become the harmless
  // name "a".
  const std::string nul("a\0b", 3);
  struct Case {
    const char* what;
    std::function<int()> call;
  };
  // CR LF, a lone CR, a lone LF and a NUL all occur, in first and second arguments, so each form
  // and each call is refused on its own. In the rename only the new name is bad, so it must be
  // checked before the old one is sent.
  const Case cases[] = {
      {"delete", [&] { return client_.DeleteFile("a.txt\r\nDELE b.txt"); }},
      {"rename", [&] { return client_.Rename("a.txt", "b.txt\nRMD x"); }},
      {"folder", [&] { return client_.ChangeFolder("..\rRMD x"); }},
      {"make folder", [&] { return client_.MakeFolder(nul); }},
      {"listing", [&] { return client_.List("x\ny"); }},
      {"download", [&] { return client_.Download("a\nb", home_.Path("out.txt")); }},
      {"upload", [&] { return client_.Upload(local, "c\r\nDELE d"); }},
      {"size", [&] {
         uint64_t size;
         return client_.FileSize("e\n", size);
       }},
      {"raw command", [&] { return client_.Command("NOOP\r\nDELE x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), kFtpBadArgument);
    ASSERT_FALSE(sink_.errors.empty());
    EXPECT_EQ(sink_.errors.back().code, kFtpBadArgument);
  }
  // A refused argument is the caller's mistake and leaves the session usable.
  EXPECT_TRUE(client_.Connected());
  EXPECT_EQ(client_.LogOff(), 0);
  ASSERT_TRUE(server_->Control().WaitDone()) << server_->Control().Transcript();
  // Compares every byte the server got, so even the start of a refused command would show.
  EXPECT_EQ(server_->Control().Received(), std::string(kLogOnBytes) + "QUIT\r\n");
}

// The fault is in the password, yet nothing at all may be sent. Checking it only when PASS is due
// would be too late, because USER would have gone out by then.
TEST_F(FtpScriptedTest, LogOnDetailsWithLineBreaksSendNothing) {
  Start([](uint16_t) { return std::vector<HostStep>{HostStep::Send("220 ready\r\n"), HostStep::ExpectClosed()}; });
  client_.Settings().password = "secret\r\nDELE x";
  EXPECT_EQ(client_.LogOn(), kFtpBadArgument);
  EXPECT_FALSE(client_.Connected());
  EXPECT_TRUE(server_->Control().Received().empty());
}

}  // namespace

}  // namespace ql::ftp::test
