// The FTP client against vsftpd, plain and over explicit TLS, with passive
// and active data connections: logons, folders, listings, transfers in
// binary and text mode, and the size of a file beyond 4 GiB.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ftpclient/ftperrors.h"
#include "ftptesting.h"
#include "platform/errors.h"
#include "platform/net/tlscodes.h"
#include "testing/contains.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "testing/vsftpdserver.h"

namespace ql::ftp::test {

namespace {

using ql::testing::Contains;
using ql::testing::LocalhostServer;
using ql::testing::TempHome;
using ql::testing::TestCa;
using ql::testing::TestCredential;
using ql::testing::VsftpdServer;
using ql::testing::VsftpdSettings;

// One combination the whole suite runs in: control and data connections with or without TLS, and
// the side that opens the data connection.
struct Mode {
  bool tls;
  bool passive;
};

// Gives the end of each test's name, for example "TlsActive" for {true, false}. GoogleTest needs
// these names to be unique and free of spaces and punctuation.
std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
  return std::string(info.param.tls ? "Tls" : "Plain") + (info.param.passive ? "Passive" : "Active");
}

// Bytes of every value, CR and LF among them, in an order of their own.
std::string RandomBytes(size_t count, unsigned seed) {
  // The same seed gives the same bytes in every run, so a failure can be repeated. Different seeds
  // keep two files apart, which shows their order after an append.
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// The certificate and key are passed on even when TLS is off, so a caller need not treat the plain
// server differently.
VsftpdSettings ServerSettings(const TestCredential& credential, bool tls) {
  VsftpdSettings settings;
  settings.tls = tls;
  settings.certificatePem = credential.CertificatePem();
  settings.keyPem = credential.KeyPem();
  return settings;
}

// Runs a vsftpd server for each test in the mode given by the parameter, with the client already
// set up for it. Tests put files on the server through server_, act through client_ and compare
// both sides on disk. LogOn is left to the test, so that it can change the settings first.
class FtpVsftpdTest : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    // Makes the test's own authority the one that certificates are checked against. It must be set
    // before the client's first TLS connection, or the server's certificate would be refused.
    home_.SetVariable("SSL_CERT_FILE", home_.WriteFile("ca.pem", ca_.CertificatePem()));
    server_ = std::make_unique<VsftpdServer>(ServerSettings(ca_.Issue(LocalhostServer()), GetParam().tls));
    // Without a usable account there is nothing to test. Skipping in SetUp also keeps the test
    // body from running.
    if (!server_->HasPassword()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
    ASSERT_TRUE(server_->Started());
    FtpClientSettings& settings = client_.Settings();
    settings.host = "localhost";
    settings.port = server_->Port();
    settings.user = server_->UserName();
    settings.password = server_->Password();
    settings.tls = GetParam().tls ? FtpTls::Explicit : FtpTls::None;
    settings.passive = GetParam().passive;
  }

  void LogOn() {
    ASSERT_EQ(client_.LogOn(), 0) << Errors();
    ASSERT_TRUE(client_.Connected());
  }

  // Gathers what both sides know for a failure message: the errors, the whole trace, the last
  // reply and the server's log.
  std::string Errors() const {
    std::string text;
    for (const auto& error : sink_.errors) text += std::to_string(error.code) + " " + error.text + "\n";
    text += "trace:\n";
    for (const auto& line : sink_.trace) text += std::to_string(line.code) + " " + line.text + "\n";
    return text + "last reply: " + client_.LastReply() + "\nlog:\n" + server_->Log();
  }

  std::string Local(const std::string& name) const { return home_.Path(name); }

  // The client is declared last and so destroyed first, while the sink it reports to and the
  // server still exist.
  TempHome home_;
  TestCa ca_;
  std::unique_ptr<VsftpdServer> server_;
  RecordingFtpSink sink_;
  FtpClient client_{sink_};
};

TEST_P(FtpVsftpdTest, LogsOnAndOff) {
  LogOn();
  EXPECT_TRUE(sink_.Sent("USER " + server_->UserName()));
  // Compared with the mode in both directions: the commands must be sent with TLS and must be
  // absent without it. PROT P is what extends the protection to the data connections.
  EXPECT_EQ(sink_.Sent("AUTH TLS"), GetParam().tls);
  EXPECT_EQ(sink_.Sent("PROT P"), GetParam().tls);
  ASSERT_FALSE(sink_.statuses.empty());
  EXPECT_EQ(sink_.statuses.front().code, 0);
  EXPECT_EQ(client_.LogOff(), 0);
  EXPECT_FALSE(client_.Connected());
  EXPECT_TRUE(sink_.Sent("QUIT"));
  // A log-off the caller asked for ends with status 0, unlike a lost connection.
  EXPECT_EQ(sink_.statuses.back().code, 0);
  EXPECT_TRUE(sink_.errors.empty()) << Errors();
  EXPECT_EQ(client_.Command("NOOP"), kFtpNotConnected) << "logged off";
}

TEST_P(FtpVsftpdTest, WrongPasswordIsRefusedWith530AndStaysLoggedOut) {
  // Putting a prefix before the real password makes sure that it differs, whatever that password
  // is.
  client_.Settings().password = "not-" + server_->Password();
  // The server's own reply code is the result, and the client also leaves the connection, so the
  // next command is refused locally.
  EXPECT_EQ(client_.LogOn(), 530);
  EXPECT_FALSE(client_.Connected());
  ASSERT_EQ(sink_.errors.size(), 1u);
  EXPECT_EQ(sink_.errors[0].code, 530);
  EXPECT_EQ(client_.Command("NOOP"), kFtpNotConnected);
}

// Goes through the commands in one session, with failures in between. Each result is checked on
// the server's disk or by asking again, since a success code alone would not show that anything
// happened. The 550 results are the server's codes handed through.
TEST_P(FtpVsftpdTest, FolderAndFileCommands) {
  server_->Put("old.txt", "old");
  server_->Put("gone.txt", "x");
  LogOn();
  EXPECT_EQ(client_.Command("SYST"), 0);
  EXPECT_EQ(client_.LastReply().rfind("215 UNIX", 0), 0u) << client_.LastReply();
  EXPECT_EQ(client_.Command("NOOP"), 0);
  std::string folder;
  ASSERT_EQ(client_.CurrentFolder(folder), 0);
  EXPECT_EQ(folder, server_->Root());
  ASSERT_EQ(client_.MakeFolder("made"), 0) << Errors();
  EXPECT_TRUE(std::filesystem::is_directory(server_->Root() + "/made"));
  ASSERT_EQ(client_.ChangeFolder("made"), 0);
  ASSERT_EQ(client_.CurrentFolder(folder), 0);
  EXPECT_EQ(folder, server_->Root() + "/made");
  EXPECT_EQ(client_.ChangeFolder("missing"), 550);
  ASSERT_EQ(client_.CurrentFolder(folder), 0);
  EXPECT_EQ(folder, server_->Root() + "/made") << "a failed change leaves the folder";
  // Back to the parent first, because the paths that follow are relative to the starting folder.
  ASSERT_EQ(client_.ChangeFolder(".."), 0);
  EXPECT_EQ(client_.RemoveFolder("made"), 0);
  EXPECT_FALSE(std::filesystem::exists(server_->Root() + "/made"));
  EXPECT_EQ(client_.Rename("old.txt", "new.txt"), 0);
  EXPECT_EQ(server_->Read("new.txt"), "old");
  EXPECT_EQ(client_.Rename("missing.txt", "other.txt"), 550);
  EXPECT_EQ(client_.DeleteFile("gone.txt"), 0);
  EXPECT_FALSE(std::filesystem::exists(server_->Root() + "/gone.txt"));
  EXPECT_EQ(client_.DeleteFile("gone.txt"), 550);
  bool exists = false;
  ASSERT_EQ(client_.FileExists("new.txt", exists), 0);
  EXPECT_TRUE(exists);
  // A missing file is an answer and not an error: the call succeeds and exists turns false. It was
  // true from the call before, so the client must really have written it.
  ASSERT_EQ(client_.FileExists("gone.txt", exists), 0);
  EXPECT_FALSE(exists);
  EXPECT_TRUE(client_.Connected());
}

TEST_P(FtpVsftpdTest, ListingGivesFilesAndFolders) {
  server_->Put("notes.txt", "12345");
  server_->Put("src/");
  server_->Put("with space.bin", std::string(70000, 'z'));
  // The link's text is "notes.txt", nine characters, and a listing gives that length as the size
  // of the link. Its name must come without the " -> notes.txt" part.
  std::filesystem::create_symlink("notes.txt", server_->Root() + "/link");
  LogOn();
  ASSERT_EQ(client_.List(), 0) << Errors();
  struct Expected {
    const char* name;
    bool folder;
    uint64_t size;
  };
  // The 4096 for the folder is never compared, because a folder's size depends on the file system.
  for (const Expected& e : {Expected{"notes.txt", false, 5}, Expected{"src", true, 4096},
                            Expected{"with space.bin", false, 70000}, Expected{"link", false, 9}}) {
    SCOPED_TRACE(e.name);
    const DirEntry* entry = sink_.Entry(e.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->isFolder, e.folder);
    if (!e.folder) {
      EXPECT_EQ(entry->size, e.size);
    }
    EXPECT_FALSE(entry->time.empty());
    EXPECT_TRUE(Contains(entry->raw, e.name));
  }
  // The four made above and nothing else.
  EXPECT_EQ(sink_.entries.size(), 4u);
}

// Uploads, appends and downloads one file and compares all its bytes. Random content shows any
// change of line ends, as bare CRs and LFs would be altered in text mode.
TEST_P(FtpVsftpdTest, BinaryTransfersKeepEveryByte) {
  const std::string first = RandomBytes(300000, 1);
  const std::string second = RandomBytes(12345, 2);
  const std::string local = home_.WriteFile("up.bin", first);
  home_.WriteFile("more.bin", second);
  client_.Settings().transferMode = FtpTransferMode::Binary;
  LogOn();
  ASSERT_EQ(client_.Upload(local, "stored.bin"), 0) << Errors();
  EXPECT_EQ(server_->Read("stored.bin"), first);
  ASSERT_FALSE(sink_.progress.empty());
  EXPECT_EQ(sink_.progress.back().direction, kFtpUpload);
  EXPECT_EQ(sink_.progress.back().bytes, first.size());
  // The local file's size is known, so an upload can end at 100 without asking the server.
  EXPECT_EQ(sink_.progress.back().percent, 100);
  ASSERT_EQ(client_.Append(Local("more.bin"), "stored.bin"), 0) << Errors();
  EXPECT_EQ(server_->Read("stored.bin"), first + second);
  // Without this, the checks after the download could pass on the progress of the uploads.
  sink_.progress.clear();
  ASSERT_EQ(client_.Download("stored.bin", Local("down.bin")), 0) << Errors();
  EXPECT_EQ(TempHome::ReadFile(Local("down.bin")), first + second);
  ASSERT_FALSE(sink_.progress.empty());
  EXPECT_EQ(sink_.progress.back().direction, kFtpDownload);
  EXPECT_EQ(sink_.progress.back().percent, 100) << "the size was asked first";
  // An existing local file is never overwritten; the content is compared again to show that it was
  // not touched.
  EXPECT_EQ(client_.Download("stored.bin", Local("down.bin")), kFtpLocalTargetExists);
  EXPECT_EQ(TempHome::ReadFile(Local("down.bin")), first + second) << "the local file stays";
  EXPECT_EQ(client_.Download("missing.bin", Local("missing.bin")), 550);
  // A download the server refuses must not leave an empty local file behind.
  EXPECT_FALSE(std::filesystem::exists(Local("missing.bin")));
  EXPECT_EQ(client_.Upload(Local("no-such-file"), "x.bin"), kFtpLocalFileUnusable);
  // None of the three failures above, local or from the server, may cost the session.
  EXPECT_TRUE(client_.Connected());
}

TEST_P(FtpVsftpdTest, TextModeConvertsLineEndsBothWays) {
  // vsftpd stores and sends the bytes as they are: what is on the server is
  // what crossed the wire.
  server_->Put("server.txt", "one\r\ntwo\r\n");
  // Local files have bare LFs. The upload must add a CR before each one, and the download must
  // take it away again.
  home_.WriteFile("local.txt", "alpha\nbeta\n");
  client_.Settings().transferMode = FtpTransferMode::Ascii;
  LogOn();
  ASSERT_EQ(client_.Upload(Local("local.txt"), "uploaded.txt"), 0) << Errors();
  EXPECT_EQ(server_->Read("uploaded.txt"), "alpha\r\nbeta\r\n");
  ASSERT_EQ(client_.Download("server.txt", Local("downloaded.txt")), 0) << Errors();
  EXPECT_EQ(TempHome::ReadFile(Local("downloaded.txt")), "one\ntwo\n");
  EXPECT_TRUE(sink_.Sent("TYPE A"));
}

// A size kept in 32 bits anywhere on the way would show here.
TEST_P(FtpVsftpdTest, SizeOfASparseFileBeyond4GiBIsExact) {
  // 5 GiB and 7 bytes, which is 5368709127. Cut to 32 bits it would be 1073741831, so a lost upper
  // half cannot pass as the right value.
  const uint64_t size = (5ull << 30) + 7;
  const std::string path = server_->Put("sparse.bin");
  // Lengthening the empty file this way writes no data, so it takes next to no space on a file
  // system with sparse files.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
  LogOn();
  uint64_t reported = 0;
  ASSERT_EQ(client_.FileSize("sparse.bin", reported), 0) << Errors();
  EXPECT_EQ(reported, size);
  EXPECT_EQ(client_.FileSize("missing.bin", reported), 550);
}

// Runs every TEST_P above four times, once for each mode.
INSTANTIATE_TEST_SUITE_P(Modes, FtpVsftpdTest,
                         ::testing::Values(Mode{false, true}, Mode{false, false}, Mode{true, true}, Mode{true, false}),
                         ModeName);

}  // namespace

}  // namespace ql::ftp::test

namespace ql::ftp::test {

namespace {

// Explicit TLS that cannot be had: the log-on fails before the user name
// goes out, and nothing falls back to plain text.
class FtpsRefusalTest : public ::testing::Test {
 protected:
  // The caller chooses the credential and whether the server offers TLS, while the client always
  // asks for explicit TLS and trusts only ca_. Each test makes one of the two sides unfit for the
  // other.
  void Start(const TestCredential& credential, bool tls) {
    home_.SetVariable("SSL_CERT_FILE", home_.WriteFile("ca.pem", ca_.CertificatePem()));
    server_ = std::make_unique<VsftpdServer>(ServerSettings(credential, tls));
    if (!server_->HasPassword()) GTEST_SKIP() << "vsftpd logons need root and an account of their own";
    ASSERT_TRUE(server_->Started());
    FtpClientSettings& settings = client_.Settings();
    settings.host = "localhost";
    settings.port = server_->Port();
    settings.user = server_->UserName();
    settings.password = server_->Password();
    settings.tls = FtpTls::Explicit;
  }

  // Looks from both ends: the sink shows what the client sent, the server's log what arrived. The
  // failure must also be reported once and not again for each step that follows from it.
  void ExpectNoLogon() {
    EXPECT_FALSE(client_.Connected());
    EXPECT_FALSE(sink_.Sent("USER")) << "the user name never goes out";
    EXPECT_FALSE(sink_.Sent("PASS"));
    EXPECT_FALSE(Contains(server_->Log(), "\"USER ")) << server_->Log();
    ASSERT_EQ(sink_.errors.size(), 1u);
  }

  // ca_ is the authority the client trusts; a test that needs an untrusted certificate makes a
  // second one of its own.
  TempHome home_;
  TestCa ca_;
  std::unique_ptr<VsftpdServer> server_;
  RecordingFtpSink sink_;
  FtpClient client_{sink_};
};

TEST_F(FtpsRefusalTest, CertificateOfAnotherAuthorityIsRefusedWithTheVerifiersWords) {
  // The certificate names localhost correctly, so the unknown issuer is the only reason to refuse
  // it.
  const TestCa other("Another Authority");
  Start(other.Issue(LocalhostServer()), true);
  EXPECT_EQ(client_.LogOn(), net::kTlsUntrustedCertificate);
  ExpectNoLogon();
  // The words are OpenSSL's own for a missing issuer, so the owner learns the cause and not just a
  // code.
  EXPECT_TRUE(Contains(sink_.errors[0].text, "unable to get local issuer certificate")) << sink_.errors[0].text;
}

// Here the issuer is trusted and only the name is wrong, as the client connects to localhost. A
// client that checked the chain alone would accept this certificate.
TEST_F(FtpsRefusalTest, CertificateForAnotherNameIsRefused) {
  ql::testing::CertificateRequest request;
  request.commonName = "elsewhere.example";
  request.dnsNames = {"elsewhere.example"};
  Start(ca_.Issue(request), true);
  EXPECT_EQ(client_.LogOn(), net::kTlsHostNameMismatch);
  ExpectNoLogon();
}

TEST_F(FtpsRefusalTest, PlainOnlyServerRefusingAuthTlsEndsTheLogon) {
  // The certificate plays no part here, because the server is started with TLS off and refuses
  // AUTH TLS.
  Start(ca_.Issue(LocalhostServer()), false);
  const int result = client_.LogOn();
  // The result is the server's reply code. Any code from 500 to 599 will do, since the test does
  // not depend on which refusal the server picks.
  EXPECT_GE(result, 500);
  EXPECT_LT(result, 600);
  ExpectNoLogon();
  EXPECT_TRUE(Contains(sink_.errors[0].text, "refused TLS")) << sink_.errors[0].text;
}

}  // namespace

}  // namespace ql::ftp::test
