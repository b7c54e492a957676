// The ftp module as a host program drives it: qln4core.so and ftp.so from
// the build's bin directory, a session whose configuration names ftp.dll,
// and FtSendW and FtReceiveW against vsftpd on 127.0.0.1, plain and over
// explicit TLS; the events the host receives, a refused log-on, a server
// that went away, the local file-exists policies, a download the server
// cuts, and log-on details from the environment.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "api/events.h"
#include "api/exports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "testing/scriptedftpserver.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "testing/vsftpdserver.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using ql::testing::HostStep;
using ql::testing::ScriptedFtpServer;
using ql::testing::Steps;
using ql::testing::TempHome;
using ql::testing::VsftpdServer;
using ql::testing::VsftpdSettings;

// The fixed seed gives the same bytes on every run. All byte values can occur, zeros and line ends
// among them, so a transfer that converted text would not compare equal.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// What the host received: the transfer's begin and end (event 45) and the
// status records (event 49), copied while they are delivered.
struct TransferEvents {
  // For the begin wParam is 1; for the end it is 0 and lParam holds the transfer's result code.
  struct Begin {
    uint64_t wParam;
    uint64_t lParam;
  };
  std::vector<Begin> transfers;
  std::vector<FtStatusRecord> statuses;
  // Runs after each status record, as a host program's handler would.
  std::function<void(const FtStatusRecord&)> onStatus;

  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
    // The user data is the address given at RegisterEvent, so the object must stay in place while
    // the registration lasts.
    auto* events = reinterpret_cast<TransferEvents*>(userData);
    if (id == NEV_FILEXFER) events->transfers.push_back({wParam, lParam});
    if (id == NEV_FTSTATUS) {
      FtStatusRecord record;
      std::memcpy(&record, reinterpret_cast<const void*>(lParam), sizeof record);
      events->statuses.push_back(record);
      // The callback runs after the record is stored and before the handler returns, so it can
      // call the kernel in the middle of a transfer, as the cancel test does.
      if (events->onStatus) events->onStatus(record);
    }
    return 0;
  }
  // The text of a record from its first field on (kinds 5 and 6 may run on
  // into the second).
  static std::string Text(const FtStatusRecord& record) {
    // Reading starts at the first text field and is bounded by the long text's length, so a text
    // without a terminator cannot lead the read any further.
    const char* text = reinterpret_cast<const char*>(&record) + offsetof(FtStatusRecord, text1);
    return std::string(text, strnlen(text, kFtStatusLongTextBytes));
  }
  // Matches the kind and the whole text, so that a test can tell one attempt from two.
  int Count(int32_t kind, const std::string& text) const {
    int count = 0;
    for (const FtStatusRecord& record : statuses) count += record.kind == kind && Text(record) == text;
    return count;
  }
  // Matches only the start of a message record; the same words in an error record do not count.
  bool Logged(const std::string& start) const {
    for (const FtStatusRecord& record : statuses)
      if (record.kind == kFtMessage && Text(record).rfind(start, 0) == 0) return true;
    return false;
  }
  std::string All() const {
    std::string all;
    for (const FtStatusRecord& record : statuses) all += std::to_string(record.kind) + " " + Text(record) + "\n";
    return all;
  }
  void Clear() {
    transfers.clear();
    statuses.clear();
  }
};

class FtpHostTest : public KernelHostTest {
 protected:
  // A failed assertion in the base class's SetUp returns only from that function, hence the check
  // before its library handle is used below.
  void SetUp() override {
    KernelHostTest::SetUp();
    if (HasFatalFailure()) return;
    // The variable names the certificate of the authority that issues each server's certificate in
    // StartServer. It is set before any test initialises the kernel.
    Home().SetVariable("SSL_CERT_FILE", Home().WriteFile("ca.pem", ca_.CertificatePem()));
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nansi=ANSI\n[FileXferList]\nftp=FTP\n");
    ftSendW = reinterpret_cast<decltype(ftSendW)>(dlsym(api.Library(), "FtSendW"));
    ftReceiveW = reinterpret_cast<decltype(ftReceiveW)>(dlsym(api.Library(), "FtReceiveW"));
    ASSERT_NE(ftSendW, nullptr);
    ASSERT_NE(ftReceiveW, nullptr);
  }

  // A vsftpd server; false (and the test skipped) where logons cannot run.
  bool StartServer(bool tls) {
    // Certificate and key are issued also for a plain server; only the tls setting differs.
    // Without a password the result is false and no failure is recorded, while a server that has
    // one and does not start records a failure first.
    VsftpdSettings settings;
    settings.tls = tls;
    const ql::testing::TestCredential credential = ca_.Issue(ql::testing::LocalhostServer());
    settings.certificatePem = credential.CertificatePem();
    settings.keyPem = credential.KeyPem();
    server_ = std::make_unique<VsftpdServer>(settings);
    if (!server_->HasPassword()) return false;
    EXPECT_TRUE(server_->Started());
    return server_->Started();
  }

  // A session on a configuration naming ftp.dll with these FTP settings
  // ("key=value\r\n" lines); the password goes in through the kernel.
  void StartSession(const std::string& ftpSettings, const std::string& password) {
    // Each call writes a configuration of its own, ftp1, ftp2 and so on, so a test can start a
    // second session with other settings. Assertions here return only from this helper, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    const std::filesystem::path directory = Home().Path(".config/Corvane/Quillon4");
    std::filesystem::create_directories(directory);
    const std::string name = "ftp" + std::to_string(++configurations_);
    Home().WriteFile(".config/Corvane/Quillon4/" + name + ".qlc",
                     "[Session]\r\nCommunications=telnet.dll\r\nEmulation=ansi.dll\r\nFileTransfer=ftp.dll\r\n"
                     "AutoConnect=0\r\nFileTransferDir=" +
                         Home().Path("transfers") + "\r\n[FTP]\r\n" + ftpSettings);
    // The kernel is initialised once per test, after the first configuration is written; later
    // sessions share it.
    if (configurations_ == 1) {
      ASSERT_EQ(Initialise(), TE_OK);
    }
    session = CreateSession();
    ASSERT_NE(session, 0u);
    // Both events are registered before the session starts, so nothing it raises while starting is
    // missed.
    for (int32_t id : {NEV_FILEXFER, NEV_FTSTATUS}) {
      uint32_t registration = 0;
      ASSERT_EQ(api.RegisterEvent(session, id, reinterpret_cast<uint64_t>(&events), TransferEvents::Handler,
                                  &registration),
                TE_OK);
    }
    ASSERT_EQ(api.SessionStartW(session, ql::Utf8ToUtf16(name).c_str()), TE_OK);
    // The password is not written to the configuration, so a later search of the home's files can
    // show whether the program itself stored it. An empty password leaves the property as it was.
    if (!password.empty()) SetText(u"filetransfer.password", password);
  }

  // Reads the running server's port and user, so StartServer must have succeeded before.
  std::string ServerSettings(const std::string& host, bool tls) const {
    return "address=" + host + "\r\nport=" + std::to_string(server_->Port()) +
           "\r\nusername=" + server_->UserName() + "\r\nTLSMode=" + (tls ? "1" : "0") + "\r\n";
  }

  // The third argument goes with the form of the value: 2 with text here, 0 with the address of a
  // 32-bit number in SetNumber.
  void SetText(const char16_t* name, const std::string& value) {
    const std::u16string wide = ql::Utf8ToUtf16(value);
    ASSERT_EQ(api.PropSetValueW(session, name, 2, wide.c_str()), TE_OK) << ql::Utf16ToUtf8(name);
  }
  void SetNumber(const char16_t* name, int32_t value) {
    ASSERT_EQ(api.PropSetValueW(session, name, 0, &value), TE_OK) << ql::Utf16ToUtf8(name);
  }

  // The local name comes first in both directions, also in Send. The converted strings are
  // temporaries that live until the call returns.
  int32_t Receive(const std::string& local, const std::string& remote) {
    return ftReceiveW(session, ql::Utf8ToUtf16(local).c_str(), ql::Utf8ToUtf16(remote).c_str());
  }
  int32_t Send(const std::string& local, const std::string& remote) {
    return ftSendW(session, ql::Utf8ToUtf16(local).c_str(), ql::Utf8ToUtf16(remote).c_str());
  }
  // The server's log is added only when there is a server, since some tests run without vsftpd.
  std::string Diagnostics() const { return events.All() + (server_ ? "server:\n" + server_->Log() : ""); }

  // Whether any file under the home holds the text.
  bool SomeFileHolds(const std::string& text) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Home().Path(""), error)) {
      if (!entry.is_regular_file(error)) continue;
      if (TempHome::ReadFile(entry.path().string()).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // One authority serves the whole test, so a replacement server has the same issuer as the one
  // before it.
  ql::testing::TestCa ca_;
  std::unique_ptr<VsftpdServer> server_;
  uint64_t session = 0;
  TransferEvents events;
  decltype(&::FtSendW) ftSendW = nullptr;
  decltype(&::FtReceiveW) ftReceiveW = nullptr;

 private:
  // Numbers the configuration files and tells the first session, which initialises the kernel,
  // from later ones.
  int configurations_ = 0;
};

// The parameter chooses explicit TLS when true and a plain connection when false.
class FtpHostTransferTest : public FtpHostTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FtpHostTransferTest, SendAndReceiveKeepEveryByteAndTellTheHost) {
  const bool tls = GetParam();
  if (!StartServer(tls)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  // The two directions differ in size and seed, so a file that went the wrong way or was left over
  // could not pass for the other.
  const std::string down = RandomBytes(300000, 7);
  const std::string up = RandomBytes(200000, 8);
  server_->Put("down.bin", down);
  Home().WriteFile("up.bin", up);
  // The TLS run connects by host name, to go with the certificate issued for localhost; the plain
  // run uses the address.
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings(tls ? "localhost" : "127.0.0.1", tls), server_->Password()));

  ASSERT_EQ(Receive(Home().Path("got.bin"), "down.bin"), TE_OK) << Diagnostics();
  // Comparing inside EXPECT_TRUE keeps a failure from printing 300000 bytes of binary data.
  EXPECT_TRUE(TempHome::ReadFile(Home().Path("got.bin")) == down);
  ASSERT_EQ(events.transfers.size(), 2u);
  EXPECT_EQ(events.transfers[0].wParam, 1u) << "begin";
  EXPECT_EQ(events.transfers[1].wParam, 0u) << "end";
  EXPECT_EQ(events.transfers[1].lParam, 0u) << "with its code";
  // The names, then the end; log lines anywhere between.
  std::vector<std::string> names;
  for (const FtStatusRecord& record : events.statuses) {
    EXPECT_EQ(record.Size, sizeof(FtStatusRecord));
    if (record.kind == kFtFileStarts) names.push_back(TransferEvents::Text(record));
  }
  // A download names its remote source first and its local target second; the cancel test relies
  // on this order.
  EXPECT_EQ(names, (std::vector<std::string>{"down.bin", Home().Path("got.bin")})) << Diagnostics();
  ASSERT_FALSE(events.statuses.empty());
  EXPECT_EQ(events.statuses.back().kind, kFtCompleted) << Diagnostics();
  // This is the line the session logs when it connects, with " (TLS)" added only for explicit TLS.
  // Logged compares the start alone, so the TLS run fails if that ending is missing.
  EXPECT_TRUE(events.Logged(std::string("Connecting to ") + (tls ? "localhost" : "127.0.0.1") + " as " +
                            server_->UserName() + (tls ? " (TLS)" : "")))
      << Diagnostics();
  // The trace replaces whatever follows PASS with fixed words before it reaches the log.
  EXPECT_TRUE(events.Logged(">>>> PASS <password included here>")) << Diagnostics();
  if (tls) {
    EXPECT_TRUE(events.Logged(">>>> AUTH TLS")) << Diagnostics();
  }

  // Clearing the records makes the counts below belong to the upload alone.
  events.Clear();
  ASSERT_EQ(Send(Home().Path("up.bin"), "up.bin"), TE_OK) << Diagnostics();
  EXPECT_TRUE(server_->Read("up.bin") == up);
  ASSERT_EQ(events.transfers.size(), 2u);
  EXPECT_EQ(events.transfers[1].lParam, 0u);
  EXPECT_EQ(events.statuses.back().kind, kFtCompleted);
  // A connection that is still open is checked with a NOOP that is kept out of the log, and the
  // session logs on again only when that fails. A second "Connecting to" would mean the connection
  // had been dropped.
  EXPECT_FALSE(events.Logged("Connecting to")) << "the open connection serves the next transfer";

  // A bare name is taken from the transfer folder; a ".txt" file goes in
  // text mode, with the network's line ends (vsftpd stores them as sent).
  Home().WriteFile("transfers/bare.txt", "in the folder\n");
  ASSERT_EQ(Send("bare.txt", "bare.txt"), TE_OK) << Diagnostics();
  EXPECT_EQ(server_->Read("bare.txt"), "in the folder\r\n");

  // The password is nowhere the host or the user can read.
  const std::string password = server_->Password();
  for (const FtStatusRecord& record : events.statuses) {
    // The search covers the whole record, not just its text, so bytes left behind a terminator
    // would be found too.
    const std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    EXPECT_EQ(bytes.find(password), std::string::npos);
  }
  // Saving comes before the search, so that a password stored with the settings would be in a file
  // by then.
  ASSERT_EQ(api.ConfigSave(session), TE_OK);
  EXPECT_FALSE(SomeFileHolds(password)) << "no file of the home holds it in the clear";
  EXPECT_EQ(server_->Log().find(password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpHostTransferTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tls" : "Plain"; });

// A refused log-on is not tried again: each try counts against the
// account.
TEST_F(FtpHostTest, WrongPasswordAnswers100AfterOneAttempt) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server_->Put("down.bin", "x");
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false), "not-the-password"));
  EXPECT_EQ(Receive(Home().Path("got.bin"), "down.bin"), TE_COMMS_NOTCONNECTED) << Diagnostics();
  // The session's message and the client's PASS line are counted separately, so a retry at either
  // level shows.
  EXPECT_EQ(events.Count(kFtMessage, "Connection failed"), 1) << Diagnostics();
  EXPECT_EQ(events.Count(kFtMessage, ">>>> PASS <password included here>"), 1) << Diagnostics();
  // A transfer that never got a connection still has its begin and its end, and the end carries
  // the code the call returned.
  ASSERT_EQ(events.transfers.size(), 2u);
  EXPECT_EQ(events.transfers[1].lParam, static_cast<uint64_t>(TE_COMMS_NOTCONNECTED));
  // The target must not be created before the log-on has succeeded.
  EXPECT_FALSE(std::filesystem::exists(Home().Path("got.bin")));
  EXPECT_EQ(events.All().find("not-the-password"), std::string::npos);
}

// A local file that cannot be read is refused with its own cause, before
// the session logs on.
TEST_F(FtpHostTest, ASendOfAnUnreadableLocalFileIsRefusedBeforeTheLogOn) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false), server_->Password()));
  // A folder exists but cannot be read as a file, so the two cases reach the refusal with
  // different system errors.
  std::filesystem::create_directories(Home().Path("folder"));
  const struct {
    std::string path;
    const char* cause;
  } cases[] = {{Home().Path("missing.txt"), "No such file or directory"}, {Home().Path("folder"), "Is a directory"}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.path);
    events.Clear();
    EXPECT_EQ(Send(entry.path, "up.txt"), TE_FILE_OPEN_FAILED) << Diagnostics();
    // The whole text must match, path and cause included, and must occur exactly once per call.
    EXPECT_EQ(events.Count(kFtErrorText, "Cannot read the local file \"" + entry.path + "\": " + entry.cause), 1)
        << Diagnostics();
    EXPECT_FALSE(events.Logged("Connecting to")) << Diagnostics();
  }
  // The server's log is read after both cases, so one USER command from either of them would fail
  // the test.
  EXPECT_EQ(server_->Log().find("USER"), std::string::npos) << "nothing went to the server";
  EXPECT_FALSE(std::filesystem::exists(server_->Root() + "/up.txt"));
}

TEST_F(FtpHostTest, AServerGoneBetweenTransfersIsReconnected) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server_->Put("one.txt", "first\n");
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false), server_->Password()));
  // This first download leaves the session logged on, which the next part needs: it must hold a
  // connection that is about to die.
  ASSERT_EQ(Receive(Home().Path("one.txt"), "one.txt"), TE_OK) << Diagnostics();

  // The server goes away with the connection; another takes its place.
  server_.reset();
  ASSERT_TRUE(StartServer(false));
  server_->Put("two.txt", "second\n");
  // The new server has its own port and account, so the settings are changed before the transfer
  // that has to reconnect.
  SetNumber(u"filetransfer.port", server_->Port());
  SetText(u"filetransfer.username", server_->UserName());
  SetText(u"filetransfer.password", server_->Password());
  events.Clear();
  ASSERT_EQ(Receive(Home().Path("two.txt"), "two.txt"), TE_OK) << Diagnostics();
  EXPECT_EQ(TempHome::ReadFile(Home().Path("two.txt")), "second\n");
  // Shows that the session noticed the dead connection and logged on afresh within the same call,
  // without reporting a failure to the host.
  EXPECT_TRUE(events.Logged("Connecting to 127.0.0.1 as " + server_->UserName())) << Diagnostics();
}

TEST_F(FtpHostTest, FtCancelDuringADownloadEndsIt) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  // 8 << 20 is 8388608 bytes, enough that many progress events can follow the cancel; the session
  // looks for a cancel request at each of them and then interrupts the client.
  server_->Put("big.bin", RandomBytes(8 << 20, 3));
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false), server_->Password()));
  const auto ftCancel = reinterpret_cast<decltype(&::FtCancel)>(dlsym(api.Library(), "FtCancel"));
  ASSERT_NE(ftCancel, nullptr);
  const std::string local = Home().Path("big.bin");
  // The host cancels once the target is named, from its event handler.
  int32_t cancelled = -1;
  events.onStatus = [&](const FtStatusRecord& record) {
    if (record.kind == kFtFileStarts && TransferEvents::Text(record) == local && cancelled < 0)
      cancelled = ftCancel(session);
  };
  EXPECT_EQ(Receive(local, "big.bin"), TE_FAIL) << Diagnostics();
  EXPECT_EQ(cancelled, TE_OK);
  ASSERT_GE(events.statuses.size(), 2u);
  // A cancelled transfer closes with the ended record in the place where a successful one has the
  // completed record.
  EXPECT_EQ(events.statuses.back().kind, kFtEnded) << Diagnostics();
  bool reported = false;
  for (const FtStatusRecord& record : events.statuses) reported = reported || record.kind == kFtErrorText;
  EXPECT_TRUE(reported) << Diagnostics();
  EXPECT_FALSE(std::filesystem::exists(local)) << "no partial file is left";
  ASSERT_EQ(events.transfers.size(), 2u);
  EXPECT_EQ(events.transfers[1].lParam, static_cast<uint64_t>(TE_FAIL));
}

// The cases share one session and one server file and differ only in the policy. Policy 0 stores
// the download as "f.txt.1", 1 refuses it, 2 replaces the old file and 3 moves the old file to
// "f.txt.1". A null name in a case means that there is nothing to check.
TEST_F(FtpHostTest, LocalFileExistsPolicies) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server_->Put("f.txt", "new\n");
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false), server_->Password()));
  struct Case {
    int32_t policy;
    int32_t result;
    const char* target;   // holds the new bytes
    const char* oldKept;  // holds the old bytes
    const char* logged;
  };
  const std::string local = Home().Path("f.txt");
  for (const Case& c : {Case{0, TE_OK, "f.txt.1", "f.txt", "Setting new filename to \""},
                        Case{1, TE_FAIL, nullptr, "f.txt", "File with name \""},
                        Case{2, TE_OK, "f.txt", nullptr, "Deleting existing file \""},
                        Case{3, TE_OK, "f.txt", "f.txt.1", "Renaming existing file \""}}) {
    SCOPED_TRACE(c.policy);
    // Policies 0 and 3 both produce "f.txt.1", so both names are removed first; otherwise a case
    // could pass or fail on what an earlier one left.
    for (const char* name : {"f.txt", "f.txt.1"}) std::filesystem::remove(Home().Path(name));
    Home().WriteFile("f.txt", "old\n");
    SetNumber(u"filetransfer.FileExists", c.policy);
    events.Clear();
    EXPECT_EQ(Receive(local, "f.txt"), c.result) << Diagnostics();
    if (c.target) {
      EXPECT_EQ(TempHome::ReadFile(Home().Path(c.target)), "new\n");
    }
    if (c.oldKept) {
      EXPECT_EQ(TempHome::ReadFile(Home().Path(c.oldKept)), "old\n");
    }
    bool logged = false;
    // Records of every kind are searched, and at any position, because the policies need not
    // report in the same form.
    for (const FtStatusRecord& record : events.statuses)
      logged = logged || TransferEvents::Text(record).find(c.logged) != std::string::npos;
    EXPECT_TRUE(logged) << Diagnostics();
  }
}

TEST_F(FtpHostTest, ADownloadTheServerCutsLeavesTheOldFile) {
  // The control script fixes the exact order of commands: SYST and PWD after the log-on, then
  // TYPE, SIZE, EPSV and RETR. A change to what the client sends, or when, must be made here as
  // well. The data port is known only at run time, so the script is built by a function that puts
  // it into the 229 reply.
  ScriptedFtpServer scripted(
      [](uint16_t dataPort) {
        return Steps({ScriptedFtpServer::LogOn("user", "secret"),
                      {HostStep::Expect("SYST\r\n"), HostStep::Send("215 UNIX Type: L8\r\n"),
                       HostStep::Expect("PWD\r\n"), HostStep::Send("257 \"/\" is the current directory\r\n"),
                       HostStep::Expect("TYPE I\r\n"), HostStep::Send("200 binary\r\n"),
                       HostStep::Expect("SIZE big.bin\r\n"), HostStep::Send("213 100000\r\n"),
                       HostStep::Expect("EPSV\r\n"),
                       HostStep::Send("229 Entering Extended Passive Mode (|||" + std::to_string(dataPort) + "|)\r\n"),
                       HostStep::Expect("RETR big.bin\r\n"), HostStep::Send("150 sending\r\n"), HostStep::Close()}});
      },
      {HostStep::Send(std::string(50000, 'd')), HostStep::Wait(HostStep::kPatienceMs)});
  ASSERT_TRUE(scripted.Started());
  // FileExists=2 is the policy that replaces the old file, the one under which a failed download
  // could cost the user that file.
  ASSERT_NO_FATAL_FAILURE(StartSession(
      "address=127.0.0.1\r\nport=" + std::to_string(scripted.Port()) + "\r\nusername=user\r\nFileExists=2\r\n",
      "secret"));
  Home().WriteFile("keep/big.bin", "the old file\n");
  EXPECT_EQ(Receive(Home().Path("keep/big.bin"), "big.bin"), TE_FAIL) << Diagnostics();
  EXPECT_EQ(TempHome::ReadFile(Home().Path("keep/big.bin")), "the old file\n");
  // The old file is the one file that may be in the folder, so a partial download under any other
  // name would make the count 2.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Home().Path("keep"))) files += !entry.is_directory();
  EXPECT_EQ(files, 1u) << "no partial file is left";
  // The message appears although the old file is still there after the failure, so it does not
  // prove a deletion.
  EXPECT_TRUE(events.Logged("Deleting existing file \"")) << Diagnostics();
  bool reported = false;
  for (const FtStatusRecord& record : events.statuses)
    reported = reported || (record.kind == kFtErrorText && TransferEvents::Text(record).rfind("Error code ", 0) == 0);
  EXPECT_TRUE(reported) << Diagnostics();
}

TEST_F(FtpHostTest, LogOnDetailsFromTheEnvironmentWhenTheKernelHasNoVariables) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server_->Put("env.txt", "by the environment\n");
  // The user name is set while the password has no value yet, so the first transfer has only half
  // of the log-on details.
  Home().SetVariable("QL_FTP_TEST_USER", server_->UserName());
  Home().SetVariable("QL_FTP_TEST_PASSWORD", nullptr);
  // With UseEnvVars=1 the session takes user and password from the named variables; the configured
  // user name and the "not-used" password play no part. The kernel has no variable of that name
  // here, so the lookup falls back to the environment.
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false) +
                                           "UseEnvVars=1\r\nusername_envvar=QL_FTP_TEST_USER\r\n"
                                           "password_envvar=QL_FTP_TEST_PASSWORD\r\n",
                                       "not-used"));
  // An empty password stops the session before it connects, so the code is the same as for a
  // refused log-on but the server is never asked.
  EXPECT_EQ(Receive(Home().Path("env.txt"), "env.txt"), TE_COMMS_NOTCONNECTED) << Diagnostics();
  EXPECT_FALSE(events.Logged("Connecting to")) << "no attempt without a password: " << Diagnostics();

  // The environment is read again when the settings are loaded, so the same session picks up the
  // new value without a restart.
  Home().SetVariable("QL_FTP_TEST_PASSWORD", server_->Password());
  events.Clear();
  EXPECT_EQ(Receive(Home().Path("env.txt"), "env.txt"), TE_OK) << Diagnostics();
  EXPECT_EQ(TempHome::ReadFile(Home().Path("env.txt")), "by the environment\n");
}

TEST_F(FtpHostTest, LogOnDetailsFromTheKernelsVariablesWhole) {
  if (!StartServer(false)) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
  server_->Put("var.txt", "by the kernel's variables\n");
  // The environment holds a wrong user on purpose: the kernel's variable must win, and a log-on
  // with this name would fail.
  Home().SetVariable("QL_FTP_TEST_USER", "not-this-one");
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false) +
                                           "UseEnvVars=1\r\nusername_envvar=QL_FTP_TEST_USER\r\n"
                                           "password_envvar=QL_FTP_TEST_PASSWORD\r\n",
                                       "not-used"));
  const auto createVar = reinterpret_cast<decltype(&::CreateVar)>(dlsym(api.Library(), "CreateVar"));
  const auto setStringVar = reinterpret_cast<decltype(&::SetStringVar)>(dlsym(api.Library(), "SetStringVar"));
  ASSERT_TRUE(createVar && setStringVar);
  // The variable is created on every call, also when the name exists already, and only the setting
  // has to succeed. The value is taken by copy, which gives the record a writable buffer that
  // lasts for both calls. Its length is passed separately and does not count a terminator.
  const auto setVariable = [&](const char16_t* name, std::string value) {
    SessionVarRecord record{};
    record.Size = sizeof record;
    record.type = kVarByteString;
    record.name = name;
    createVar(session, &record);
    record.bytes = value.data();
    record.length = static_cast<int32_t>(value.size());
    ASSERT_EQ(setStringVar(session, &record), TE_OK);
  };
  setVariable(u"QL_FTP_TEST_USER", server_->UserName());
  setVariable(u"QL_FTP_TEST_PASSWORD", server_->Password());
  EXPECT_EQ(Receive(Home().Path("var.txt"), "var.txt"), TE_OK) << Diagnostics();
  EXPECT_TRUE(events.Logged("Connecting to 127.0.0.1 as " + server_->UserName())) << Diagnostics();

  // A value beyond 50 bytes goes out whole.
  const std::string longName = "user-" + std::string(70, 'n');
  setVariable(u"QL_FTP_TEST_USER", longName);
  events.Clear();
  // A new session has no open connection, so its first transfer must log on and send USER. The
  // destroyed one is also taken off the fixture's list.
  ASSERT_EQ(api.SessionDestroy(session), TE_OK);
  sessions.pop_back();
  ASSERT_NO_FATAL_FAILURE(StartSession(ServerSettings("127.0.0.1", false) +
                                           "UseEnvVars=1\r\nusername_envvar=QL_FTP_TEST_USER\r\n"
                                           "password_envvar=QL_FTP_TEST_PASSWORD\r\n",
                                       "not-used"));
  // The calls that set variables name the session, so both values are given again for the new one.
  setVariable(u"QL_FTP_TEST_USER", longName);
  setVariable(u"QL_FTP_TEST_PASSWORD", server_->Password());
  // No such account exists, so the refusal is expected. What counts is the traced USER line, which
  // holds all 75 bytes.
  EXPECT_EQ(Receive(Home().Path("var2.txt"), "var.txt"), TE_COMMS_NOTCONNECTED) << Diagnostics();
  EXPECT_TRUE(events.Logged(">>>> USER " + longName)) << Diagnostics();
}

// The errors the kernel raises as event 6, with the text posted.
struct PostedErrors {
  std::vector<std::pair<int32_t, std::string>> errors;
  static int32_t Handler(uint64_t, uint32_t id, uint64_t userData, uint64_t, uint64_t lParam) {
    if (id != NEV_MESSAGE) return 0;
    const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
    // The text is converted to a string of its own while the event is delivered; a null text is
    // stored as an empty one.
    reinterpret_cast<PostedErrors*>(userData)->errors.emplace_back(
        info->level, ql::Utf16ToUtf8(info->stringParam ? info->stringParam : u""));
    return 0;
  }
};

TEST_F(FtpHostTest, AMissingNameWithoutADisplayFailsAndPostsTheError) {
  // The window the missing name needs cannot open here.
  Home().SetVariable("DISPLAY", "");
  Home().SetVariable("WAYLAND_DISPLAY", "");
  // Neither address nor password is given, since the missing name is to stop the call before any
  // connection.
  ASSERT_NO_FATAL_FAILURE(StartSession("", ""));
  PostedErrors posted;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_MESSAGE, reinterpret_cast<uint64_t>(&posted), PostedErrors::Handler,
                              &registration),
            TE_OK);
  // Each call lacks one name, the remote one here and the local one in the send; either is enough
  // to require the window.
  EXPECT_EQ(Receive(Home().Path("down.txt"), ""), TE_FAIL);
  EXPECT_EQ(Send("", "up.txt"), TE_FAIL);
  // Two failed calls give exactly two errors, so neither is silent and neither is posted twice.
  ASSERT_EQ(posted.errors.size(), 2u);
  for (const auto& [level, text] : posted.errors) {
    EXPECT_EQ(level, 2);
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(Home().Path("down.txt")));
}

}  // namespace
}  // namespace ql::kernel::test
